/*
 * Walks a folder tree with several threads, adding up file counts and sizes per category under
 * both measures (allocated blocks and apparent size), and finding the largest files and the bytes
 * under each folder directly below the root. Parcours shares one last-in-first-out stack of work,
 * guarded by one mutex and condition variable; each thread takes an item, reads or opens a folder,
 * and adds only into its own Totaux, so counting needs no lock. Each entry's place in the walk is
 * kept as a key of listing positions, so Fusionner can order candidates and count each hard-linked
 * file once regardless of which thread met it. AnalyserDossier raises the descriptor limit, runs
 * the walk, throws when it was stopped, and merges. The formatting helpers turn counts into
 * digit-grouped text and percentages.
 */
#include "platform/AnalyseEspace.h"

#include "platform/KVErreur.h"
#include "platform/KVFichierSur.h"
#include "platform/KVParcours.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <tuple>

namespace kv::analyse {

namespace {

// One table entry: an extension written in upper case with its dot, and the category it maps to.
struct Extension {
    const char* texte;
    Categorie categorie;
};

// In the order they are tested.
constexpr Extension Extensions[] = {
    {".DOC", Categorie::Documents},    {".XLS", Categorie::Documents},    {".PPT", Categorie::Documents},
    {".PDF", Categorie::Documents},    {".TXT", Categorie::Documents},
    {".JPG", Categorie::Images},       {".PSD", Categorie::Images},       {".PNG", Categorie::Images},
    {".BMP", Categorie::Images},       {".TIF", Categorie::Images},       {".GIF", Categorie::Images},
    {".ICO", Categorie::Images},       {".AI", Categorie::Images},        {".TIFF", Categorie::Images},
    {".EPS", Categorie::Images},       {".JPEG", Categorie::Images},      {".WMF", Categorie::Images},
    {".CDR", Categorie::Images},
    {".MPG", Categorie::Videos},       {".WMV", Categorie::Videos},       {".MP4", Categorie::Videos},
    {".AVI", Categorie::Videos},       {".MOV", Categorie::Videos},       {".MPEG", Categorie::Videos},
    {".MPA", Categorie::Videos},       {".MP2", Categorie::Videos},
    {".WAV", Categorie::Sons},         {".MP3", Categorie::Sons},         {".WMA", Categorie::Sons},
    {".MID", Categorie::Sons},         {".AU", Categorie::Sons},          {".MIDI", Categorie::Sons},
    {".CDA", Categorie::Sons},
    {".EXE", Categorie::Applications}, {".COM", Categorie::Applications}, {".DLL", Categorie::Applications},
    {".ZIP", Categorie::Compresses},   {".RAR", Categorie::Compresses},   {".JAR", Categorie::Compresses},
    {".CAB", Categorie::Compresses},   {".GZ", Categorie::Compresses},    {".TGZ", Categorie::Compresses},
    {".LHA", Categorie::Compresses},   {".ARC", Categorie::Compresses},
    // Formats met on a Linux desktop today, after the ones above.
    {".ODT", Categorie::Documents},    {".ODS", Categorie::Documents},    {".ODP", Categorie::Documents},
    {".ODG", Categorie::Documents},    {".ODF", Categorie::Documents},    {".DOCX", Categorie::Documents},
    {".XLSX", Categorie::Documents},   {".PPTX", Categorie::Documents},   {".RTF", Categorie::Documents},
    {".EPUB", Categorie::Documents},   {".MOBI", Categorie::Documents},   {".DJVU", Categorie::Documents},
    {".MD", Categorie::Documents},     {".TEX", Categorie::Documents},    {".CSV", Categorie::Documents},
    {".WEBP", Categorie::Images},      {".HEIC", Categorie::Images},      {".HEIF", Categorie::Images},
    {".AVIF", Categorie::Images},      {".JXL", Categorie::Images},       {".SVG", Categorie::Images},
    {".SVGZ", Categorie::Images},      {".XCF", Categorie::Images},       {".KRA", Categorie::Images},
    {".DNG", Categorie::Images},       {".CR2", Categorie::Images},       {".NEF", Categorie::Images},
    {".ARW", Categorie::Images},       {".XPM", Categorie::Images},
    {".MKV", Categorie::Videos},       {".WEBM", Categorie::Videos},      {".M4V", Categorie::Videos},
    {".OGV", Categorie::Videos},       {".FLV", Categorie::Videos},       {".3GP", Categorie::Videos},
    {".VOB", Categorie::Videos},       {".M2TS", Categorie::Videos},      {".MTS", Categorie::Videos},
    {".FLAC", Categorie::Sons},        {".OGG", Categorie::Sons},         {".OGA", Categorie::Sons},
    {".OPUS", Categorie::Sons},        {".M4A", Categorie::Sons},         {".AAC", Categorie::Sons},
    {".MKA", Categorie::Sons},         {".WV", Categorie::Sons},          {".APE", Categorie::Sons},
    {".SPX", Categorie::Sons},
    {".SO", Categorie::Applications},  {".APPIMAGE", Categorie::Applications}, {".DEB", Categorie::Applications},
    {".RPM", Categorie::Applications}, {".FLATPAK", Categorie::Applications},  {".SNAP", Categorie::Applications},
    {".APK", Categorie::Applications}, {".MSI", Categorie::Applications},
    {".7Z", Categorie::Compresses},    {".XZ", Categorie::Compresses},    {".ZST", Categorie::Compresses},
    {".BZ2", Categorie::Compresses},   {".LZ4", Categorie::Compresses},   {".LZMA", Categorie::Compresses},
    {".LZ", Categorie::Compresses},    {".TBZ2", Categorie::Compresses},  {".TXZ", Categorie::Compresses},
    {".TZST", Categorie::Compresses},  {".CPIO", Categorie::Compresses},
    // Disk images hold whole file systems, as archives do.
    {".ISO", Categorie::Compresses},   {".IMG", Categorie::Compresses},   {".QCOW2", Categorie::Compresses},
    {".VDI", Categorie::Compresses},   {".VMDK", Categorie::Compresses},  {".VHD", Categorie::Compresses},
    {".VHDX", Categorie::Compresses},
};

// "libx.so.6" or "libx.so.1.2.3": a shared library with its version after ".so".
bool BibliothequeVersionnee(std::string_view nom)
{
    // The last ".so." is used, and one at position 0 has no library name before it; e.g.
    // "libx.so.1.2.3" is accepted, while "libx.so.1." and "libx.so.abc" are not.
    const auto so = nom.rfind(".so.");
    if (so == std::string_view::npos || so == 0)
        return false;
    const std::string_view version = nom.substr(so + 4);
    return !version.empty() && version.back() != '.'
           && std::all_of(version.begin(), version.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// Puts a space before every group of three digits counted from the right: for 1234567 the size is
// 7, so spaces go before i = 1 and i = 4, giving "1 234 567".
std::string Grouper(std::uint64_t n)
{
    std::string chiffres = std::to_string(n);
    std::string r;
    r.reserve(chiffres.size() + chiffres.size() / 3);
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        if (i > 0 && (chiffres.size() - i) % 3 == 0)
            r += ' ';
        r += chiffres[i];
    }
    return r;
}

// ---- The walk ----

using parcours::Joindre;

// A folder to read. Its descriptor stays open while a sub-folder still has to be opened from it,
// so a sub-folder is opened relative to its parent and a renamed or linked path is never followed.
struct Dossier {
    Descripteur fd;
    std::string chemin;               // as shown: the root, then "/" and each name
    std::vector<std::uint32_t> cle;   // place of each name in its parent's listing: the walk order
    int haut = -1;                    // which folder directly under the root holds it (-1: the root)
};

// A sub-folder met but not opened yet.
struct Travail {
    std::shared_ptr<Dossier> parent;  // open until every sub-folder met in it is opened
    std::string nom;
    // Position of the name in the parent's listing, appended to the parent's key when the folder
    // is opened.
    std::uint32_t place = 0;
    int haut = -1;
};

// A candidate of the largest files, with its place in the walk.
struct Candidat {
    TFichiersVolumineux f;
    std::vector<std::uint32_t> cle;
};

// Larger size first; on equal size the smaller key, that is the file met earlier in the walk,
// comes first.
bool AvantCandidat(const Candidat& a, const Candidat& b)
{
    if (a.f.taille != b.f.taille)
        return a.f.taille > b.f.taille;
    return a.cle < b.cle;
}

// Both sizes of one object, indexed by Mesure.
using Tailles = std::array<std::uint64_t, NombreMesures>;

Tailles TaillesDe(const struct statx& sx)
{
    // stx_blocks counts 512-byte units, so the first element is the space used on disk, as du
    // reports it, and the second is the apparent size.
    return {sx.stx_blocks * 512, sx.stx_size};
}

Tailles TaillesDe(const struct stat& st)
{
    return {static_cast<std::uint64_t>(st.st_blocks) * 512, static_cast<std::uint64_t>(st.st_size)};
}

// A file with several names: counted once, under its first name in the walk order. `fichier` is
// false for a link or another entry that is not a regular file: it only adds to the du total.
struct Lien {
    // Device and inode number identify the file whatever name it was met under.
    std::uint64_t dev, ino;
    Tailles tailles;
    std::vector<std::uint32_t> cle;
    std::string nom, dossier;
    int haut;
    bool fichier;
};

// What one thread adds up; merged once the walk is over.
struct Totaux {
    std::uint64_t fichiers = 0, dossiers = 0, illisibles = 0;
    std::array<std::uint64_t, NombreCategories> nombres{};
    Tailles total{}, structure{};  // files; folders, links and the rest
    std::array<std::array<std::uint64_t, NombreCategories>, NombreMesures> tailles{};
    // Bytes per folder under the root, by category.
    std::array<std::vector<std::array<std::uint64_t, NombreCategories>>, NombreMesures> parHaut;
    std::vector<int> hautsExclus;        // folders under the root on another mount
    std::array<std::vector<Candidat>, NombreMesures> volumineux;  // sorted, at most NombreVolumineux
    std::vector<Lien> liens;
    std::vector<std::pair<std::uint32_t, std::string>> sousRacine;  // (place, name) of the root's folders

    // A negative haut means the entry lies directly in the root and belongs to no folder under it.
    // The vectors grow on demand because haut is a listing position, not a dense count: haut 500
    // makes 501 rows, and both measures always grow together.
    void Ajouter(int haut, std::size_t categorie, const Tailles& t)
    {
        if (haut < 0)
            return;
        for (int m = 0; m < NombreMesures; ++m) {
            auto& v = parHaut[static_cast<std::size_t>(m)];
            if (static_cast<std::size_t>(haut) >= v.size())
                v.resize(static_cast<std::size_t>(haut) + 1);
            v[static_cast<std::size_t>(haut)][categorie] += t[static_cast<std::size_t>(m)];
        }
    }

    // Cheap when the file is too small to enter: no allocation then.
    static void Candidater(std::vector<Candidat>& liste, std::string_view nom, const Dossier& d, std::uint32_t place,
                           std::uint64_t taille)
    {
        // A file that takes nothing is not among the largest, as TableVolumineux keeps it out.
        if (taille == 0 || (liste.size() == NombreVolumineux && taille < liste.back().f.taille))
            return;
        Candidat c{{std::string(nom), d.chemin, taille}, d.cle};
        c.cle.push_back(place);
        // upper_bound keeps the list sorted by AvantCandidat; an equal-sized file met later in the
        // walk lands after the one already kept.
        auto ou = std::upper_bound(liste.begin(), liste.end(), c, AvantCandidat);
        // It would land past the last kept entry of a full list, so it is not among the largest.
        if (ou == liste.end() && liste.size() == NombreVolumineux)
            return;
        liste.insert(ou, std::move(c));
        if (liste.size() > NombreVolumineux)
            liste.pop_back();
    }

    void Candidater(std::string_view nom, const Dossier& d, std::uint32_t place, const Tailles& t)
    {
        for (std::size_t m = 0; m < NombreMesures; ++m)
            Candidater(volumineux[m], nom, d, place, t[m]);
    }

    void CompterFichier(std::string_view nom, const Tailles& t, int haut)
    {
        // The category comes from the name's extension only.
        const auto k = static_cast<std::size_t>(CategorieFichier(nom));
        ++nombres[k];
        for (std::size_t m = 0; m < NombreMesures; ++m) {
            tailles[m][k] += t[m];
            total[m] += t[m];
        }
        ++fichiers;
        Ajouter(haut, k, t);
    }

    void CompterStructure(const Tailles& t)
    {
        for (std::size_t m = 0; m < NombreMesures; ++m)
            structure[m] += t[m];
    }
};

class Parcours {
public:
    // At least one thread, and one Totaux per thread; entry 0 belongs to the calling thread.
    Parcours(int fils, Progression* p) : fils_(std::max(1, fils)), progression_(p), totaux_(static_cast<std::size_t>(fils_)) {}

    void Executer(const std::string& racine)
    {
        // The root is the user's choice: a link given as the root is followed, none below it.
        Descripteur fd = parcours::OuvrirRacine(racine);
        if (!fd.valid())
            throw Erreur("Le disque n'est pas prêt. Lecteur vide. (" + racine + " : " + CauseSysteme(errno) + ")");
        // The root's mount is recorded, so that folders on other mounts can be left out.
        montage_ = parcours::MontageDe(fd.get());
        auto d = std::make_shared<Dossier>();
        d->fd = std::move(fd);
        d->chemin = racine;
        {
            std::lock_guard verrou(m_);
            prets_.push_back(std::move(d));
        }
        std::vector<std::thread> threads;
        for (int i = 1; i < fils_; ++i)
            threads.emplace_back([this, i] { Travailler(totaux_[static_cast<std::size_t>(i)]); });
        Travailler(totaux_[0]);
        for (auto& t : threads)
            t.join();
    }

    AnalyseComplete Fusionner(const std::string& racine);

private:
    // Work items: opened folders waiting to be read, and sub-folders waiting to be opened.
    // Last in, first out keeps the number of open descriptors near the depth of the tree.
    struct Element {
        std::shared_ptr<Dossier> ouvert;
        Travail aOuvrir;
    };

    void Travailler(Totaux& t)
    {
        std::vector<char> tampon(1 << 16);
        for (;;) {
            Element e;
            {
                std::unique_lock verrou(m_);
                // Wakes on a stop, on new work, or when no thread is busy any more, the one case
                // where an empty stack means the walk is over.
                cv_.wait(verrou, [this] { return Arrete() || !prets_.empty() || !travaux_.empty() || actifs_ == 0; });
                if (Arrete() || (prets_.empty() && travaux_.empty()))
                    return;  // nothing left and nobody can add work
                // Opened folders are taken before sub-folders still to open, so a descriptor
                // already open is read before more get opened.
                if (!prets_.empty()) {
                    e.ouvert = std::move(prets_.back());
                    prets_.pop_back();
                } else {
                    e.aOuvrir = std::move(travaux_.back());
                    travaux_.pop_back();
                }
                // A thread holding an item counts as busy, so the others keep waiting while it may
                // still push new work.
                ++actifs_;
            }
            if (e.ouvert)
                ScanFolder(e.ouvert, t, tampon);
            else
                Ouvrir(std::move(e.aOuvrir), t);
            // The item's references are dropped before the thread reports itself idle, so the
            // descriptors they keep alive can close now.
            e = {};
            {
                std::lock_guard verrou(m_);
                --actifs_;
            }
            // All waiters are woken, because both new work and the busy count reaching zero change
            // what they must do.
            cv_.notify_all();
        }
    }

    void Ouvrir(Travail w, Totaux& t)
    {
        auto d = std::make_shared<Dossier>();
        d->chemin = Joindre(w.parent->chemin, w.nom);
        d->cle = w.parent->cle;
        d->cle.push_back(w.place);
        d->haut = w.haut;
        // The sub-folder is opened relative to the parent's descriptor rather than by its full
        // path.
        d->fd = parcours::OuvrirDossierSous(w.parent->fd.get(), w.nom);
        if (!d->fd.valid()) {
            // A folder that cannot be opened counts as an empty one; du still counts its own size.
            struct stat st {};
            // Without following a link, and only when the entry is a folder on the root's mount,
            // its own blocks are still counted.
            if (::fstatat(w.parent->fd.get(), w.nom.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)
                && st.st_dev == montage_.dev)
                t.CompterStructure(TaillesDe(st));
            ++t.dossiers;
            ++t.illisibles;
            Signaler(1, 0);
            return;
        }
        // This drops the Travail's share of the parent, so the parent's descriptor closes once
        // every sub-folder met in it has been opened.
        w.parent.reset();  // its descriptor may close now
        if (!parcours::MemeMontage(montage_, d->fd.get())) {
            // A folder on another mount is skipped with everything under it; when it sits directly
            // under the root (a key of length 1), its place is recorded so Fusionner leaves it out
            // of the per-folder list.
            if (d->haut >= 0 && d->cle.size() == 1)
                t.hautsExclus.push_back(d->haut);
            return;
        }
        {
            std::lock_guard verrou(m_);
            prets_.push_back(std::move(d));
        }
        cv_.notify_one();
    }

    // A relaxed load is enough: the stop flag is only polled and orders no other data.
    bool Arrete() const { return progression_ && progression_->arret.load(std::memory_order_relaxed); }

public:
    bool Interrompu() const { return Arrete(); }

private:
    void Signaler(std::uint64_t dossiers, std::uint64_t fichiers)
    {
        if (progression_) {
            progression_->dossiers.fetch_add(dossiers, std::memory_order_relaxed);
            progression_->fichiers.fetch_add(fichiers, std::memory_order_relaxed);
        }
    }

    // One folder: its files are counted here, its sub-folders become new work.
    void ScanFolder(const std::shared_ptr<Dossier>& moi, Totaux& t, std::vector<char>& tampon)
    {
        // The shared pointer is passed on into each new Travail, which is what keeps this folder's
        // descriptor open until its sub-folders are opened.
        const Dossier& d = *moi;
        ++t.dossiers;
        {
            // The folder's own blocks, which du counts too.
            struct stat st {};
            if (::fstat(d.fd.get(), &st) == 0)
                t.CompterStructure(TaillesDe(st));
        }
        // Only the root has an empty key.
        const bool racine = d.cle.empty();
        bool arreteIci = false;
        std::uint32_t place = 0;
        std::uint64_t fichiers = 0;
        std::vector<Travail> nouveaux;
        const bool lu = parcours::ListerNoms(d.fd.get(), tampon, [&](const char* nom, unsigned char type) {
            // Every name the listing reports takes a place, even one skipped below, so a place is
            // its position in the listing.
            const std::uint32_t ici = place++;
            // A stopped walk only drains the listing: no more work, no more stat.
            if ((ici & 255) == 0 && Arrete())
                arreteIci = true;
            if (arreteIci)
                return;
            struct statx sx {};
            bool statFait = false;
            // Names listed as folders need no statx; everything else, including an unknown type,
            // is stat'ed without following links, using the attributes the system has at hand, and
            // its type is taken from the mode.
            if (type != DT_DIR) {
                if (::statx(d.fd.get(), nom, AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC,
                            STATX_TYPE | STATX_SIZE | STATX_NLINK | STATX_INO | STATX_BLOCKS, &sx) != 0)
                    return;  // gone meanwhile
                statFait = true;
                type = S_ISDIR(sx.stx_mode) ? DT_DIR : S_ISREG(sx.stx_mode) ? DT_REG : DT_UNKNOWN;
            }
            if (type == DT_DIR) {
                // A folder directly in the root is tracked by its own place; deeper folders
                // inherit their ancestor's.
                const int haut = racine ? static_cast<int>(ici) : d.haut;
                if (racine)
                    t.sousRacine.emplace_back(ici, nom);
                nouveaux.push_back({moi, nom, ici, haut});
                return;
            }
            if (!statFait)
                return;
            const bool fichier = type == DT_REG;
            const std::string_view vue(nom);
            const Tailles tailles = TaillesDe(sx);
            // A file with several names is set aside for Fusionner, which counts it once; here it
            // only adds to the progress count.
            if (sx.stx_nlink > 1) {
                std::vector<std::uint32_t> cle = d.cle;
                cle.push_back(ici);
                if (fichier)
                    ++fichiers;
                // The device number is built from major and minor, so two names on the same device
                // compare equal.
                t.liens.push_back({(std::uint64_t(sx.stx_dev_major) << 32) | sx.stx_dev_minor, sx.stx_ino, tailles,
                                   std::move(cle), std::string(vue), d.chemin, d.haut, fichier});
                return;
            }
            if (!fichier) {
                t.CompterStructure(tailles);  // links, FIFOs, sockets, devices: never opened
                return;
            }
            ++fichiers;
            t.CompterFichier(vue, tailles, d.haut);
            t.Candidater(vue, d, ici, tailles);
        });
        // A listing that ListerNoms reports as failed counts as unreadable, on top of the folder
        // count already taken.
        if (!lu)
            ++t.illisibles;
        // A stopped walk reports no progress and pushes no sub-folders, so the threads run out of
        // work.
        if (arreteIci)
            return;
        Signaler(1, fichiers);
        if (nouveaux.empty())
            return;
        // Pushed in reverse, so that the first sub-folder is taken first.
        std::lock_guard verrou(m_);
        for (auto it = nouveaux.rbegin(); it != nouveaux.rend(); ++it)
            travaux_.push_back(std::move(*it));
    }

    const int fils_;
    Progression* progression_;
    std::vector<Totaux> totaux_;
    parcours::Montage montage_;

    std::mutex m_;
    std::condition_variable cv_;
    // Folders already opened and waiting to be read.
    std::vector<std::shared_ptr<Dossier>> prets_;
    std::vector<Travail> travaux_;
    // Threads currently handling an item; zero with an empty stack ends the walk.
    int actifs_ = 0;
};

// Each thread's totals are added up here, after the threads have been joined, so no lock is
// needed.
AnalyseComplete Parcours::Fusionner(const std::string& racine)
{
    AnalyseComplete a;
    Totaux tout;
    std::array<std::vector<Candidat>, NombreMesures> candidats;
    std::vector<Lien> liens;
    std::vector<std::pair<std::uint32_t, std::string>> sousRacine;
    std::vector<int> exclus;
    std::uint64_t nbDossiers = 0, illisibles = 0;
    for (Totaux& t : totaux_) {
        tout.fichiers += t.fichiers;
        nbDossiers += t.dossiers;
        illisibles += t.illisibles;
        for (std::size_t m = 0; m < NombreMesures; ++m) {
            tout.total[m] += t.total[m];
            tout.structure[m] += t.structure[m];
            for (int k = 0; k < NombreCategories; ++k)
                tout.tailles[m][k] += t.tailles[m][k];
            std::move(t.volumineux[m].begin(), t.volumineux[m].end(), std::back_inserter(candidats[m]));
        }
        for (int k = 0; k < NombreCategories; ++k)
            tout.nombres[k] += t.nombres[k];
        for (std::size_t h = 0; h < t.parHaut[0].size(); ++h) {
            for (std::size_t k = 0; k < NombreCategories; ++k)
                tout.Ajouter(static_cast<int>(h), k, {t.parHaut[0][h][k], t.parHaut[1][h][k]});
        }
        std::move(t.liens.begin(), t.liens.end(), std::back_inserter(liens));
        std::move(t.sousRacine.begin(), t.sousRacine.end(), std::back_inserter(sousRacine));
        exclus.insert(exclus.end(), t.hautsExclus.begin(), t.hautsExclus.end());
    }
    // Each file with several names counts under the name met first in the walk.
    std::sort(liens.begin(), liens.end(), [](const Lien& a, const Lien& b) {
        return std::tie(a.dev, a.ino, a.cle) < std::tie(b.dev, b.ino, b.cle);
    });
    for (std::size_t i = 0; i < liens.size(); ++i) {
        // Further names of a file already counted are skipped.
        if (i > 0 && liens[i].dev == liens[i - 1].dev && liens[i].ino == liens[i - 1].ino)
            continue;
        Lien& l = liens[i];
        if (!l.fichier) {
            tout.CompterStructure(l.tailles);
            continue;
        }
        tout.CompterFichier(l.nom, l.tailles, l.haut);
        for (std::size_t m = 0; m < NombreMesures; ++m) {
            // Only sizes above zero become candidates, as in Candidater.
            if (l.tailles[m] > 0)
                candidats[m].push_back({{l.nom, l.dossier, l.tailles[m]}, l.cle});
        }
    }
    // Sorting by place restores the root's listing order, whichever thread met each folder.
    std::sort(sousRacine.begin(), sousRacine.end());
    std::sort(exclus.begin(), exclus.end());
    for (std::size_t m = 0; m < NombreMesures; ++m) {
        ResultatAnalyse& r = a.parMesure[m];
        r.racine = racine;
        r.mesure = static_cast<Mesure>(m);
        r.nbDossiers = nbDossiers;
        r.illisibles = illisibles;
        // Each thread kept its own largest files, so the overall largest are all among them; after
        // sorting, the first NombreVolumineux are kept.
        std::sort(candidats[m].begin(), candidats[m].end(), AvantCandidat);
        for (std::size_t i = 0; i < candidats[m].size() && i < NombreVolumineux; ++i)
            r.volumineux[i] = std::move(candidats[m][i].f);
        r.total = tout.total[m];
        // The tree total adds the blocks of folders, links and other entries to the files' total,
        // as du counts them.
        r.totalArbre = tout.total[m] + tout.structure[m];
        r.fichiers = tout.fichiers;
        r.nombres = tout.nombres;
        r.tailles = tout.tailles[m];
        for (const auto& [place, nom] : sousRacine) {
            if (std::binary_search(exclus.begin(), exclus.end(), static_cast<int>(place)))
                continue;
            TInfosDossier d{Joindre(racine, nom)};
            // A folder under which no file was counted has no row and keeps the values
            // TInfosDossier starts with.
            if (place < tout.parHaut[m].size()) {
                d.parCategorie = tout.parHaut[m][place];
                for (std::uint64_t octets : d.parCategorie)
                    d.taille += octets;
            }
            r.dossiers.push_back(std::move(d));
        }
    }
    return a;
}

} // namespace

const char* NomCategorie(Categorie c)
{
    switch (c) {
    case Categorie::Documents: return "Documents";
    case Categorie::Images: return "Images / photos";
    case Categorie::Videos: return "Vidéos";
    case Categorie::Sons: return "Sons / musiques";
    case Categorie::Applications: return "Applications";
    case Categorie::Compresses: return "Compressés";
    case Categorie::Autres: break;
    }
    return "Autres";
}

Categorie CategorieFichier(std::string_view nom)
{
    // The extension runs from the last dot: "archive.tar.gz" gives ".gz".
    const auto point = nom.rfind('.');
    if (point == std::string_view::npos)
        return Categorie::Autres;
    const std::string_view ext = nom.substr(point);
    // Only an extension starting with a digit is checked as a library version, so "libx.so.6"
    // (extension ".6") becomes an application.
    if (ext.size() > 1 && ext[1] >= '0' && ext[1] <= '9' && BibliothequeVersionnee(nom))
        return Categorie::Applications;
    for (const Extension& e : Extensions) {
        const std::string_view t(e.texte);
        if (t.size() == ext.size()
            && std::equal(t.begin(), t.end(), ext.begin(), [](char a, char b) {
                   // Lower-case ASCII letters of the name are raised, so ".jpg" matches ".JPG";
                   // the first matching entry of the table wins.
                   return a == ((b >= 'a' && b <= 'z') ? static_cast<char>(b - 'a' + 'A') : b);
               }))
            return e.categorie;
    }
    return Categorie::Autres;
}

std::string FormatKo(std::uint64_t octets)
{
    // Whole kilobytes, truncated: 1536 bytes shows as "1 Ko".
    return Grouper(octets / 1024) + " Ko";
}

std::string FormatCount(std::uint64_t nombre)
{
    return Grouper(nombre);
}

std::string FormatPercent(std::uint64_t octets, std::uint64_t total, std::string_view suffixe)
{
    if (total == 0)
        return "0" + std::string(suffixe);
    // The product is taken on 128 bits so that sizes near the 64-bit limit cannot overflow when
    // multiplied by 100.
    const unsigned __int128 produit = static_cast<unsigned __int128>(octets) * 100;
    auto q = static_cast<std::uint64_t>(produit / total);
    const auto reste = static_cast<std::uint64_t>(produit % total);
    // A quotient of 0 shows as "< 1".
    if (q == 0)
        return "< 1" + std::string(suffixe);
    // Half to even, exactly.
    const unsigned __int128 double_reste = static_cast<unsigned __int128>(reste) * 2;
    // E.g. 7 of 200: 700 / 200 gives 3 with remainder 100, twice that equals the total and 3 is
    // odd, so 4; 5 of 200 gives 2 with the same tie and stays 2.
    if (double_reste > total || (double_reste == total && (q & 1)))
        ++q;
    return std::to_string(q) + std::string(suffixe);
}

// The table is kept in decreasing size: the new file goes before the first smaller entry, the rest
// shift down one place and the last falls off. A size not above every kept entry that equals or
// exceeds it goes after them, and a size smaller than none is not inserted.
void TableVolumineux::InsertLargeFile(std::string_view nom, std::string_view dossier, std::uint64_t taille)
{
    for (int i = 0; i < NombreVolumineux; ++i) {
        if (t_[static_cast<std::size_t>(i)].taille < taille) {
            std::move_backward(t_.begin() + i, t_.end() - 1, t_.end());
            t_[static_cast<std::size_t>(i)] = {std::string(nom), std::string(dossier), taille};
            return;
        }
    }
}

AnalyseComplete AnalyserDossier(const std::string& racine, int fils, Progression* progression)
{
    // A deep tree with wide folders keeps one descriptor per level open.
    rlimit lim{};
    // The soft limit is raised to the hard limit; a failure leaves it as it was and the walk still
    // runs.
    if (::getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < lim.rlim_max) {
        lim.rlim_cur = lim.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &lim);
    }
    Parcours p(fils, progression);
    p.Executer(racine);
    // A stopped walk yields no result; the partial totals are dropped.
    if (p.Interrompu())
        throw AnalyseInterrompue();
    return p.Fusionner(racine);
}

ResultatAnalyse AnalyseDrive(const std::string& racine, int fils, Progression* progression, Mesure mesure)
{
    return std::move(AnalyserDossier(racine, fils, progression).parMesure[static_cast<std::size_t>(mesure)]);
}

int FilsParDefaut()
{
    // Mostly waiting for the disk when the cache is cold: more threads than cores keep more
    // reads in flight (8 threads walk a cold /usr about three times faster than 2).
    const unsigned n = std::thread::hardware_concurrency();
    // Twice the cores, kept between 8 and 16: 4 cores give 8, 6 give 12, 12 give 16, and an
    // unknown count (0) gives 8.
    return static_cast<int>(std::clamp(2 * n, 8u, 16u));
}

} // namespace kv::analyse
