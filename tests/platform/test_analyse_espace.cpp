// The analyzer's walk and formats, and the mount table of the volume list.
#include "platform/AnalyseEspace.h"
#include "platform/KVErreur.h"
#include "platform/KVVolumes.h"
#include "tests/platform/ArbreAnalyse.h"
#include "tests/platform/EspaceDeMontage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dirent.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sys/mount.h>
#include <sys/wait.h>

using namespace kv::analyse;

namespace {

// Each case divides by 1024, rounds down, then groups the digits by threes with a blank: 1023
// gives 0 Ko, 1234567890 / 1024 = 1205632.3 gives "1 205 632", and the largest 64-bit value gives
// 2^54 − 1 with nothing lost.
TEST(FormatsAnalyse, KoEtNombres)
{
    const struct {
        std::uint64_t octets;
        const char* ko;
    } cas[] = {
        {0, "0 Ko"},
        {1000, "0 Ko"},
        {1023, "0 Ko"},
        {1024, "1 Ko"},
        {1024 * 999, "999 Ko"},
        {1024 * 1000, "1 000 Ko"},
        {1234567890, "1 205 632 Ko"},
        {3500000000ull, "3 417 968 Ko"},
        {~0ull, "18 014 398 509 481 983 Ko"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FormatKo(c.octets), c.ko) << c.octets;
    // FormatCount groups digits the same way, with no division and no unit.
    EXPECT_EQ(FormatCount(0), "0");
    EXPECT_EQ(FormatCount(999), "999");
    EXPECT_EQ(FormatCount(1000), "1 000");
    EXPECT_EQ(FormatCount(123456789), "123 456 789");
}

TEST(FormatsAnalyse, Pourcentages)
{
    const struct {
        std::uint64_t octets, total;
        const char* texte;
    } cas[] = {
        {0, 100, "< 1 %"},       {99, 10000, "< 1 %"},  {1, 100, "1 %"},      {1, 8, "12 %"},  // 12,5: to even
        {3, 8, "38 %"},          {5, 200, "2 %"},       {7, 200, "4 %"},      {1, 3, "33 %"},  // 2,5 and 3,5
        {2, 3, "67 %"},          {100, 100, "100 %"},   {5, 0, "0 %"},        {0, 0, "0 %"},
        {~0ull, ~0ull, "100 %"}, {~0ull / 2, ~0ull, "50 %"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FormatPercent(c.octets, c.total), c.texte) << c.octets << " / " << c.total;
    // The folder grid writes no blank before the sign.
    EXPECT_EQ(FormatPercent(1, 1000, "%"), "< 1%");
    EXPECT_EQ(FormatPercent(1, 4, "%"), "25%");
}

// Only the last extension decides, whatever its case: "a.doc.bak" and a lone "a.tar" are Autres,
// while "a.tar.gz" and "a.TGZ" are Compresses. ".txt" still has an extension though nothing comes
// before the dot, ".bashrc" has none that is known, and "fin." has an empty one.
TEST(FormatsAnalyse, Categories)
{
    const struct {
        const char* nom;
        Categorie c;
    } cas[] = {
        {"photo.jpg", Categorie::Images},      {"PHOTO.JPG", Categorie::Images},     {"x.Jpeg", Categorie::Images},
        {"a.tar.gz", Categorie::Compresses},   {"a.tar", Categorie::Autres},         {"a.TGZ", Categorie::Compresses},
        {"rapport.pdf", Categorie::Documents}, {"notes.txt", Categorie::Documents},  {"film.mp4", Categorie::Videos},
        {"film.MPEG", Categorie::Videos},      {"son.mp3", Categorie::Sons},         {"x.midi", Categorie::Sons},
        {"prog.exe", Categorie::Applications}, {"x.dll", Categorie::Applications},   {"Makefile", Categorie::Autres},
        {".bashrc", Categorie::Autres},        {".txt", Categorie::Documents},       {"fin.", Categorie::Autres},
        {"a.ai", Categorie::Images},           {"a.aif", Categorie::Autres},         {"a.doc.bak", Categorie::Autres},
        {"a.mp2", Categorie::Videos},          {"a.au", Categorie::Sons},            {"a.com", Categorie::Applications},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CategorieFichier(c.nom), c.c) << c.nom;
    // NomCategorie gives C strings, compared by content; OrdreAffichage is the display order,
    // whose third and fourth entries are Sons then Videos.
    EXPECT_STREQ(NomCategorie(Categorie::Images), "Images / photos");
    EXPECT_STREQ(NomCategorie(OrdreAffichage[2]), "Sons / musiques");
    EXPECT_STREQ(NomCategorie(OrdreAffichage[3]), "Vidéos");
}

// The formats of a Linux desktop today, whatever their case.
TEST(FormatsAnalyse, CategoriesActuelles)
{
    using enum Categorie;
    // Shared libraries are matched by ".so" followed by any number of numeric parts,
    // "libQt6Core.so.6.4.2" included; a trailing dot, a non-numeric part or nothing before ".so"
    // falls back to Autres, and "a.7" is not "a.7z", so extensions match whole, not by prefix.
    const struct {
        const char* nom;
        Categorie c;
    } cas[] = {
        {"film.mkv", Videos},          {"clip.WEBM", Videos},          {"a.m4v", Videos},            {"a.ogv", Videos},
        {"morceau.flac", Sons},        {"a.ogg", Sons},                {"voix.Opus", Sons},          {"a.m4a", Sons},
        {"a.aac", Sons},               {"lettre.odt", Documents},      {"compte.ODS", Documents},    {"a.odp", Documents},
        {"a.odg", Documents},          {"livre.epub", Documents},      {"LISEZMOI.md", Documents},   {"a.docx", Documents},
        {"a.xlsx", Documents},         {"a.rtf", Documents},           {"photo.webp", Images},       {"IMG_0001.HEIC", Images},
        {"a.avif", Images},            {"logo.svg", Images},           {"a.svgz", Images},           {"dessin.xcf", Images},
        {"a.7z", Compresses},          {"a.tar.xz", Compresses},       {"a.tar.zst", Compresses},    {"a.tar.bz2", Compresses},
        {"a.lz4", Compresses},         {"debian.iso", Compresses},     {"carte.img", Compresses},    {"vm.qcow2", Compresses},
        {"vm.VDI", Compresses},        {"vm.vmdk", Compresses},        {"paquet.deb", Applications}, {"paquet.rpm", Applications},
        {"Outil.AppImage", Applications}, {"outil.appimage", Applications}, {"OUTIL.APPIMAGE", Applications},
        {"app.flatpak", Applications}, {"core.snap", Applications},    {"libz.so", Applications},    {"libz.so.1", Applications},
        {"libz.so.1.3.1", Applications}, {"libQt6Core.so.6.4.2", Applications},
        // Near misses stay in "Autres".
        {"libz.so.1.", Autres},        {"a.so.x", Autres},             {".so.1", Autres},            {"a.mkv.tmp", Autres},
        {"a.tar", Autres},             {"big.bin", Autres},            {"a.xzz", Autres},            {"a.o", Autres},
        {"module.py", Autres},         {"a.7", Autres},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CategorieFichier(c.nom), c.c) << c.nom;
}

TEST(FormatsAnalyse, GrosFichiersAEgalite)
{
    TableVolumineux t;
    t.InsertLargeFile("b", "/d", 10);
    t.InsertLargeFile("a", "/d", 20);
    t.InsertLargeFile("c", "/d", 10);  // after b, which came first
    t.InsertLargeFile("z", "/d", 0);   // never stored: nothing is smaller than 0
    for (int i = 0; i < 60; ++i)
        t.InsertLargeFile("n" + std::to_string(i), "/e", 5);
    // e is a reference to the table's own storage, so after the later insertion it shows the new
    // order without another call.
    const auto& e = t.Entrees();
    EXPECT_EQ(e[0].nom, "a");
    EXPECT_EQ(e[1].nom, "b");
    EXPECT_EQ(e[2].nom, "c");
    // After a, b and c, slots 3 to 49 hold 47 of the sixty 5-byte files, n0 to n46; n47 to n59 are
    // dropped because an equal size never pushes out one inserted earlier.
    EXPECT_EQ(e[3].nom, "n0");
    EXPECT_EQ(e[49].nom, "n46");  // the later equal ones fell out
    // A 30-byte file goes to the head and shifts every entry down one slot, so n46 leaves and n45
    // becomes the last.
    t.InsertLargeFile("grand", "/f", 30);
    EXPECT_EQ(e[0].nom, "grand");
    EXPECT_EQ(e[49].nom, "n45");
}

// A plain walk, one folder after the other with readdir: the reference of the order.
struct Reference {
    // r gathers the result; gros the largest files; vus the (device, inode) pairs already counted,
    // so a file with several names counts under the first one met; dev is the root's device, and
    // any folder on another device is skipped whole.
    ResultatAnalyse r;
    TableVolumineux gros;
    std::set<std::pair<dev_t, ino_t>> vus;
    dev_t dev = 0;
    Mesure mesure = Mesure::Apparente;
    std::array<std::uint64_t, NombreCategories> categoriesHaut{};  // of the folder under the root being walked

    // stat reports st_blocks in 512-byte units, so Occupe counts only what is allocated: a file
    // with holes weighs less than its length, which is what Apparente counts.
    std::uint64_t Taille(const struct stat& st) const
    {
        return mesure == Mesure::Occupe ? static_cast<std::uint64_t>(st.st_blocks) * 512 : static_cast<std::uint64_t>(st.st_size);
    }

    // Depth 1 is the root and depth 2 a folder right under it; only depth-2 folders get a row,
    // holding the size of their whole subtree and the per-category sizes gathered below them.
    // Returns the bytes of regular files counted in the subtree.
    std::uint64_t Parcourir(const std::string& dossier, int profondeur)
    {
        if (profondeur == 2)
            categoriesHaut = {};
        // Counted before opening, so an unreadable folder still counts as a folder as well as in
        // illisibles.
        ++r.nbDossiers;
        std::uint64_t total = 0;
        if (DIR* d = ::opendir(dossier.c_str())) {
            while (const dirent* e = ::readdir(d)) {
                const std::string nom = e->d_name;
                if (nom == "." || nom == "..")
                    continue;
                const std::string chemin = dossier + "/" + nom;
                struct stat st {};
                // lstat never follows a link, so vers_dehors and vers_gros count as links, never
                // as their targets outside the tree.
                if (::lstat(chemin.c_str(), &st) != 0)
                    continue;
                if (S_ISDIR(st.st_mode)) {
                    // A folder's own size goes into totalArbre but into no row; a folder on
                    // another device adds nothing at all, not even to nbDossiers, since the count
                    // happens inside the call.
                    if (st.st_dev == dev) {
                        r.totalArbre += Taille(st);
                        total += Parcourir(chemin, profondeur + 1);
                    }
                } else if (!S_ISREG(st.st_mode)) {
                    // Symbolic links, FIFOs and sockets count in totalArbre only; one with more
                    // than one name is counted once, like a file.
                    if (st.st_nlink == 1 || vus.insert({st.st_dev, st.st_ino}).second)
                        r.totalArbre += Taille(st);
                } else if (vus.insert({st.st_dev, st.st_ino}).second) {
                    // The first name met of a regular file: it feeds every total, the category
                    // counts and the table of largest files.
                    const auto taille = Taille(st);
                    r.totalArbre += taille;
                    total += taille;
                    r.total += taille;
                    ++r.fichiers;
                    gros.InsertLargeFile(nom, dossier, taille);
                    const auto k = static_cast<std::size_t>(CategorieFichier(nom));
                    ++r.nombres[k];
                    r.tailles[k] += taille;
                    // A file directly in the root counts in the totals and categories but in no
                    // row; deeper files feed the row of the depth-2 folder above them.
                    if (profondeur >= 2)
                        categoriesHaut[k] += taille;
                }
            }
            ::closedir(d);
        } else {
            // Folders opendir refuses, such as ferme while SansPassePartout lives, end up here.
            ++r.illisibles;
        }
        if (profondeur == 2)
            r.dossiers.push_back({dossier, total, categoriesHaut});
        return total;
    }

    // stat, which follows a link, gives the root's device and its own size, which starts
    // totalArbre; the walk starts at depth 1 so that the root's children become the rows.
    static ResultatAnalyse De(const std::string& racine, Mesure mesure = Mesure::Apparente)
    {
        Reference ref;
        struct stat st {};
        ::stat(racine.c_str(), &st);
        ref.dev = st.st_dev;
        ref.mesure = mesure;
        ref.r.mesure = mesure;
        ref.r.totalArbre = ref.Taille(st);
        ref.r.racine = racine;
        ref.Parcourir(racine, 1);
        // The whole table is copied, empty slots included, which is why the tests can read index
        // 49 of a tree of nine files.
        ref.r.volumineux = ref.gros.Entrees();
        return ref.r;
    }
};

// Each test gets a fresh tree in its own QTemporaryDir; members are destroyed after TearDown, so
// ferme has its rights back before dossier_ removes the folder.
class ArbreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier_.isValid());
        arbre_ = test::ConstruireArbre(dossier_.path().toStdString(), prise_);
    }
    void TearDown() override
    {
        test::RouvrirArbre(arbre_);
        ::close(prise_);
    }
    QTemporaryDir dossier_;
    test::ArbreAnalyse arbre_;
    // -1 until ConstruireArbre creates the socket; closed in TearDown.
    int prise_ = -1;
};

TEST_F(ArbreFixture, CompteCeQuiDoitLEtre)
{
    // Must live through the walk so that ferme stays closed even when the test runs as root.
    test::SansPassePartout sansDroits;
    Progression p;
    const ResultatAnalyse r = AnalyseDrive(arbre_.racine, 3, &p);
    const std::uint64_t attendu = 100 + 5000 + test::ArbreAnalyse::Docs + test::ArbreAnalyse::Dur + test::ArbreAnalyse::Creux;
    EXPECT_EQ(r.total, attendu);  // not the 1 000 000 bytes outside, the 7000 once, the hole by apparent size
    EXPECT_EQ(r.fichiers, 9u);
    // The root and its five children; vers_dehors is a link to lstat, not a folder to enter.
    EXPECT_EQ(r.nbDossiers, 6u);
    EXPECT_EQ(r.illisibles, 1u);
    // The progress counter reaches the same count, the unreadable folder included.
    EXPECT_EQ(p.dossiers.load(), r.nbDossiers);
    EXPECT_EQ(r.racine, arbre_.racine);

    std::map<std::string, std::uint64_t> dossiers;
    for (const TInfosDossier& d : r.dossiers)
        dossiers[d.chemin.substr(arbre_.racine.size())] = d.taille;
    // Five rows, one per folder under the root: a.txt lies in the root itself and gives none.
    ASSERT_EQ(dossiers.size(), 5u);
    EXPECT_EQ(dossiers["/.cache"], 5000u);
    EXPECT_EQ(dossiers["/creux"], test::ArbreAnalyse::Creux);
    EXPECT_EQ(dossiers["/ferme"], 0u);
    // The shared file counts under whichever of its names the walk met first.
    EXPECT_EQ(dossiers["/docs"] + dossiers["/liens"], test::ArbreAnalyse::Docs + test::ArbreAnalyse::Dur);
    EXPECT_TRUE(dossiers["/liens"] == 0 || dossiers["/liens"] == test::ArbreAnalyse::Dur);

    const auto n = [&](Categorie c) { return r.nombres[static_cast<std::size_t>(c)]; };
    // Documents are r.pdf and a.txt; Autres are big.bin, x.tar, the hard-linked file and
    // creux.dat.
    EXPECT_EQ(n(Categorie::Documents), 2u);
    EXPECT_EQ(n(Categorie::Images), 2u);
    EXPECT_EQ(n(Categorie::Compresses), 1u);
    EXPECT_EQ(n(Categorie::Autres), 4u);
    EXPECT_EQ(r.tailles[static_cast<std::size_t>(Categorie::Compresses)], 4000u);

    // Nine stored entries in descending size, creux.dat first and x.tar, 10 bytes, last at index
    // 8; from index 9 on, the slots are empty with size 0.
    EXPECT_EQ(r.volumineux[0].nom, "creux.dat");
    EXPECT_EQ(r.volumineux[0].dossier, arbre_.racine + "/creux");
    EXPECT_EQ(r.volumineux[8].taille, 10u);
    EXPECT_TRUE(r.volumineux[9].nom.empty());
    EXPECT_EQ(r.volumineux[49].taille, 0u);
    for (const auto& f : r.volumineux)
        EXPECT_NE(f.nom, "gros");
}

// Equality covers the order of rows and of equal-sized large files, so every thread count must
// give exactly the order of the sequential readdir walk.
TEST_F(ArbreFixture, MemeResultatQuelQueSoitLeNombreDeThreads)
{
    test::SansPassePartout sansDroits;
    const ResultatAnalyse reference = Reference::De(arbre_.racine);
    for (int fils : {1, 2, 4, 16})
        EXPECT_EQ(AnalyseDrive(arbre_.racine, fils), reference) << fils << " threads";
    // The same walk gives both measures, each as the reference counts it.
    const ResultatAnalyse occupe = Reference::De(arbre_.racine, Mesure::Occupe);
    for (int fils : {1, 3}) {
        // One AnalyserDossier walk holds both measures; De picks one of them.
        const AnalyseComplete a = AnalyserDossier(arbre_.racine, fils);
        EXPECT_EQ(a.De(Mesure::Occupe), occupe) << fils << " threads";
        EXPECT_EQ(a.De(Mesure::Apparente), reference) << fils << " threads";
    }
}

// du's own total of `dossier` (`-x`, hard links once), in bytes.
std::uint64_t TotalDu(const std::string& options, const std::string& dossier)
{
    // -s prints a single total and -x stays on one file system; -B1 gives allocated bytes and -b
    // apparent bytes. Only du's first number is read; a failed popen or an unreadable answer fails
    // the test and returns 0.
    const std::string commande = "du " + options + " '" + dossier + "' 2>/dev/null";
    FILE* f = ::popen(commande.c_str(), "r");
    unsigned long long n = 0;
    const bool lu = f && std::fscanf(f, "%llu", &n) == 1;
    if (f)
        ::pclose(f);
    EXPECT_TRUE(lu) << commande;
    return n;
}

// The totals agree with du, both ways, over a sparse file, a file with holes, hard links, links,
// a FIFO and a socket.
TEST_F(ArbreFixture, TotauxCommeDu)
{
    test::RouvrirArbre(arbre_);  // du reads every folder here: so does the walk
    const std::string r = arbre_.racine;
    ::mkdir((r + "/disque").c_str(), 0755);
    {
        // 4 MiB apparent, one byte written.
        const int fd = ::open((r + "/disque/epars.img").c_str(), O_WRONLY | O_CREAT, 0644);
        // ftruncate lengthens without writing; the single byte at 2 MiB is the only data, so the
        // occupied size stays far below the apparent 4194304.
        ASSERT_EQ(::ftruncate(fd, 4 << 20), 0);
        ASSERT_EQ(::pwrite(fd, "x", 1, 2 << 20), 1);
        ::close(fd);
    }
    {
        // Written, a hole, written again, a hole at the end.
        const int fd = ::open((r + "/disque/trous.bin").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string bloc(70000, 'k');
        ASSERT_EQ(::pwrite(fd, bloc.data(), bloc.size(), 0), static_cast<ssize_t>(bloc.size()));
        // Two runs of 70000 bytes at 0 and at 3 MiB, then ftruncate to 5 MiB leaves a hole at the
        // end: 5242880 bytes apparent.
        ASSERT_EQ(::pwrite(fd, bloc.data(), bloc.size(), 3 << 20), static_cast<ssize_t>(bloc.size()));
        ASSERT_EQ(::ftruncate(fd, 5 << 20), 0);
        ::close(fd);
    }
    // A second name in the root: the file must still count once in both measures.
    ASSERT_EQ(::link((r + "/disque/trous.bin").c_str(), (r + "/trous_bis.bin").c_str()), 0);
    // A relative link inside disque: lstat counts the link itself in totalArbre, not epars.img a
    // second time.
    ASSERT_EQ(::symlink("epars.img", (r + "/disque/vers_epars").c_str()), 0);

    const AnalyseComplete a = AnalyserDossier(r, 3);
    const ResultatAnalyse& occupe = a.De(Mesure::Occupe);
    const ResultatAnalyse& apparent = a.De(Mesure::Apparente);
    // totalArbre, which includes folders and links, is the figure that matches du.
    EXPECT_EQ(occupe.totalArbre, TotalDu("-sxB1", r));
    EXPECT_EQ(apparent.totalArbre, TotalDu("-sxb", r));
    EXPECT_EQ(occupe.mesure, Mesure::Occupe);
    EXPECT_EQ(apparent.mesure, Mesure::Apparente);
    // The sparse file holds 4 MiB and takes a few blocks; the hard-linked file counts once.
    std::map<std::string, std::uint64_t> dossiersOccupe, dossiersApparent;
    for (const TInfosDossier& d : occupe.dossiers)
        dossiersOccupe[d.chemin.substr(r.size())] = d.taille;
    for (const TInfosDossier& d : apparent.dossiers)
        dossiersApparent[d.chemin.substr(r.size())] = d.taille;
    // dedans.txt's 50 bytes count now that the tree is reopened; the new files add 4 MiB and 5 MiB
    // apparent, trous.bin once whichever name is met first.
    EXPECT_EQ(apparent.total, 100 + 5000 + 50 + test::ArbreAnalyse::Docs + test::ArbreAnalyse::Dur + test::ArbreAnalyse::Creux
                                  + (4u << 20) + (5u << 20));
    // disque holds a few blocks for epars.img and about 140000 bytes for trous.bin when its name
    // there is met first: well under 1 MiB.
    EXPECT_LT(dossiersOccupe["/disque"], 1u << 20);
    EXPECT_EQ(dossiersOccupe["/creux"], 0u);
    EXPECT_EQ(dossiersApparent["/creux"], test::ArbreAnalyse::Creux);
    EXPECT_EQ(apparent.volumineux[0].nom, "creux.dat");
    EXPECT_NE(occupe.volumineux[0].nom, "creux.dat");  // takes nothing on the disk
    // Both measures come from one walk, so counts and categories agree; only sizes differ.
    EXPECT_EQ(occupe.fichiers, apparent.fichiers);
    EXPECT_EQ(occupe.nombres, apparent.nombres);
    // The rows count the files only; du also counts the folders and links themselves.
    EXPECT_GT(occupe.totalArbre, occupe.total);
    EXPECT_GT(apparent.totalArbre, apparent.total);
}

// In each folder f0, f3 … f18, seven of the twenty f-files, weigh 300 bytes: 56 in all, more than
// the 50 kept, so which six drop depends on walk order alone, and every thread count must drop the
// same six as the reference.
TEST(ParcoursAnalyse, EgalitesDansLOrdreDuParcours)
{
    // Many files of equal sizes in several folders: the 50 kept are the first ones of the walk.
    QTemporaryDir dossier;
    const std::string r = dossier.path().toStdString();
    for (int d = 0; d < 8; ++d) {
        const std::string sous = r + "/d" + std::to_string(d);
        ::mkdir(sous.c_str(), 0755);
        ::mkdir((sous + "/s").c_str(), 0755);
        for (int f = 0; f < 20; ++f) {
            test::EcrireFichier(sous + "/f" + std::to_string(f), f % 3 == 0 ? 300 : 100);
            test::EcrireFichier(sous + "/s/g" + std::to_string(f), 100);
        }
    }
    const ResultatAnalyse reference = Reference::De(r);
    for (int fils : {1, 3, 8})
        EXPECT_EQ(AnalyseDrive(r, fils), reference) << fils << " threads";
}

// The folder `niveau` levels down the chain of "dossier_profond" under `racine`, opened by
// relative steps (its path is longer than PATH_MAX).
int OuvrirNiveau(const QString& racine, int niveau)
{
    // Each step opens the next level from the previous descriptor, then closes that one, so only
    // one is held; a failed step leaves -1, which ends the loop and is returned.
    int fd = ::open(racine.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < niveau && fd >= 0; ++i) {
        const int suivant = ::openat(fd, "dossier_profond", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = suivant;
    }
    return fd;
}

TEST(ParcoursAnalyse, ArbreTresProfond)
{
    // Deeper than PATH_MAX, with a wide folder half way: no recursion limit, no path too long.
    QTemporaryDir dossier;
    constexpr int Profondeur = 1000;
    constexpr int Large = 300;
    // At iteration i, fd is level i: the wide folders go into level 500, beside the next
    // dossier_profond.
    int fd = OuvrirNiveau(dossier.path(), 0);
    for (int i = 0; i < Profondeur; ++i) {
        ::mkdirat(fd, "dossier_profond", 0755);
        if (i == Profondeur / 2) {
            for (int j = 0; j < Large; ++j)
                ::mkdirat(fd, ("large" + std::to_string(j)).c_str(), 0755);
        }
        const int suivant = ::openat(fd, "dossier_profond", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = suivant;
    }
    // fond.txt sits in level 1000, the deepest folder.
    const int f = ::openat(fd, "fond.txt", O_WRONLY | O_CREAT, 0644);
    ASSERT_EQ(::write(f, "12345", 5), 5);
    ::close(f);
    ::close(fd);
    const ResultatAnalyse r = AnalyseDrive(dossier.path().toStdString(), 4);
    EXPECT_EQ(r.fichiers, 1u);
    EXPECT_EQ(r.total, 5u);
    // The root, 1000 chained folders and the 300 wide ones.
    EXPECT_EQ(r.nbDossiers, 1u + Profondeur + Large);
    EXPECT_EQ(r.illisibles, 0u);
    // Only the first dossier_profond lies directly under the root, and its row holds the 5 bytes
    // found 1000 levels down.
    ASSERT_EQ(r.dossiers.size(), 1u);
    EXPECT_EQ(r.dossiers[0].taille, 5u);
    // Each level adds "/dossier_profond", 16 characters, so the deepest folder's path is the
    // root's plus 16000.
    EXPECT_EQ(r.volumineux[0].dossier.size(), dossier.path().size() + 16u * Profondeur);

    // Removed from the bottom by relative steps: QTemporaryDir cannot name such paths. The walk
    // has raised the limit of open descriptors.
    std::vector<int> niveaux{OuvrirNiveau(dossier.path(), 0)};
    // niveaux[i] holds level i, all 1001 open at once; each folder is then removed from its
    // parent's descriptor once its own is closed.
    for (int i = 0; i < Profondeur; ++i)
        niveaux.push_back(::openat(niveaux.back(), "dossier_profond", O_RDONLY | O_DIRECTORY));
    ::unlinkat(niveaux.back(), "fond.txt", 0);
    for (int j = 0; j < Large; ++j)
        ::unlinkat(niveaux[Profondeur / 2], ("large" + std::to_string(j)).c_str(), AT_REMOVEDIR);
    for (int niveau = Profondeur; niveau > 0; --niveau) {
        ::close(niveaux[static_cast<std::size_t>(niveau)]);
        EXPECT_EQ(::unlinkat(niveaux[static_cast<std::size_t>(niveau) - 1], "dossier_profond", AT_REMOVEDIR), 0) << niveau;
    }
    ::close(niveaux[0]);
}

TEST(ParcoursAnalyse, RacineAbsente)
{
    QTemporaryDir dossier;
    // A missing path and a regular file both throw kv::Erreur; a root with one file and no
    // subfolder gives no row yet still counts the file in total.
    EXPECT_THROW(AnalyseDrive(dossier.path().toStdString() + "/absent", 2), kv::Erreur);
    test::EcrireFichier(dossier.path().toStdString() + "/fichier", 10);
    EXPECT_THROW(AnalyseDrive(dossier.path().toStdString() + "/fichier", 2), kv::Erreur);
    const ResultatAnalyse vide = AnalyseDrive(dossier.path().toStdString(), 2);
    EXPECT_TRUE(vide.dossiers.empty());
    EXPECT_EQ(vide.total, 10u);
}

// In a child with its own mount namespace (and user namespace when not root): a bind mount of a
// folder outside and a tmpfs inside the tree must not be entered.
TEST(ParcoursAnalyse, NeTraversePasLesMontages)
{
    QTemporaryDir dossier;
    const std::string base = dossier.path().toStdString();
    const std::string r = base + "/racine";
    for (const char* d : {"/racine", "/racine/lie", "/racine/tmp", "/racine/normal", "/dehors"})
        ::mkdir((base + d).c_str(), 0755);
    test::EcrireFichier(base + "/dehors/gros", 100000);
    test::EcrireFichier(r + "/normal/petit", 10);
    // The bind mount shows a folder of the same file system as the tree, so its device number need
    // not differ, yet the expected answer leaves it out like the tmpfs.
    const auto lu = test::DansUnEspaceDeMontage(
        [&] {
            if (::mount((base + "/dehors").c_str(), (r + "/lie").c_str(), nullptr, MS_BIND, nullptr) != 0
                || ::mount("tmpfs", (r + "/tmp").c_str(), "tmpfs", 0, nullptr) != 0)
                return false;
            // Written after mounting, inside the child: the file exists only in the tmpfs of that
            // namespace.
            test::EcrireFichier(r + "/tmp/dans_tmpfs", 5000);
            return true;
        },
        [&] {
            // Any exception becomes "erreur", so the parent reads a text instead of a child that
            // died.
            try {
                const ResultatAnalyse a = AnalyseDrive(r, 2);
                return std::to_string(a.total) + " " + std::to_string(a.fichiers) + " " + std::to_string(a.dossiers.size());
            } catch (...) {
                return std::string("erreur");
            }
        });
    // nullopt comes only from exit code 77: unshare, the private remount of / or monter failed.
    if (!lu)
        GTEST_SKIP() << "pas d'espace de noms de montage ici";
    // An empty answer means the child wrote nothing, as when it dies before corps returns.
    ASSERT_FALSE(lu->empty());
    // Only normal/petit; the two mount points give no folder row.
    EXPECT_EQ(*lu, "10 1 1");
}

TEST(VolumesMontes, TableDesMontages)
{
    QTemporaryDir dossier;
    const std::string proc = dossier.path().toStdString() + "/proc";
    ::mkdir(proc.c_str(), 0755);
    ::mkdir((proc + "/self").c_str(), 0755);
    // In mountinfo, \040 stands for a blank and each octal triple for one raw byte, which gives
    // the accented names expected below.
    std::ofstream(proc + "/self/mountinfo")
        << "22 28 0:21 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw\n"
           "23 28 0:22 / /sys rw,nosuid shared:2 - sysfs sysfs rw\n"
           "24 23 0:23 / /sys/fs/cgroup rw shared:3 - cgroup2 cgroup2 rw\n"
           "27 28 0:25 / /run rw shared:5 - tmpfs tmpfs rw,mode=755\n"
           "28 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
           "30 28 259:1 / /boot/efi rw shared:7 - vfat /dev/nvme0n1p1 rw\n"
           "31 28 7:0 / /snap/core/1 ro shared:8 - squashfs /dev/loop0 ro\n"
           "32 28 0:40 / /mnt/partage\\040r\\303\\251seau rw shared:9 - nfs4 serveur:/export/partage rw\n"
           "33 28 0:41 / /home/moi/distant rw shared:10 - fuse.sshfs moi@hote:/srv rw\n"
           "34 28 0:42 /@home /home rw shared:11 - btrfs /dev/sdb1 rw\n"
           "35 28 259:2 /var/lib/docker/hosts /etc/hosts rw - ext4 /dev/nvme0n1p2 rw\n"
           "36 28 8:17 / /media/cle rw - vfat /dev/sdc1 rw\n"
           "37 28 0:43 / /media/cle rw - tmpfs tmpfs rw\n"
           "38 28 8:33 / /media/Ma\\040cl\\303\\251 rw - exfat /dev/sdd1 rw\n";
    const std::vector<kv::Volume> v = kv::VolumesMontes(kv::Racines{.proc = proc});
    std::vector<std::string> points;
    for (const kv::Volume& x : v)
        points.push_back(x.point);
    // Kept and sorted by mount point: the proc, sysfs, cgroup2, tmpfs and squashfs mounts are left
    // out, as are the /etc/hosts entry and both /media/cle mounts, where a tmpfs is stacked over
    // the vfat one; /home keeps its btrfs root /@home.
    EXPECT_EQ(points, (std::vector<std::string>{"/", "/boot/efi", "/home", "/home/moi/distant", "/media/Ma clé",
                                                "/mnt/partage réseau"}));
    ASSERT_FALSE(v.empty());
    // v[0] is /, and v.back() is the NFS share, whose source is host:path rather than a device.
    EXPECT_EQ(v[0].source, "/dev/nvme0n1p2");
    EXPECT_EQ(v[0].type, "ext4");
    EXPECT_EQ(v.back().source, "serveur:/export/partage");
    // The triples \011 and \134 give a tab and a backslash; "\04", only two digits, stays as
    // written.
    EXPECT_EQ(kv::DecoderEchappements("a\\011b\\134c\\04"), "a\tb\\c\\04");

    // No table at all: no volume, no error.
    EXPECT_TRUE(kv::VolumesMontes(kv::Racines{.proc = dossier.path().toStdString() + "/rien"}).empty());
}

TEST(VolumesMontes, Pret)
{
    QTemporaryDir dossier;
    // VolumePret holds for an existing folder and not for a missing path.
    EXPECT_TRUE(kv::VolumePret(dossier.path().toStdString()));
    EXPECT_FALSE(kv::VolumePret(dossier.path().toStdString() + "/absent"));
}

} // namespace
