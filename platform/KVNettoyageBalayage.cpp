// The deleting walk of the cleaner and the rules that keep an entry.
#include "platform/KVNettoyageMagasins.h"
#include "platform/KVFichierSur.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <sys/sysmacros.h>

namespace kv::nettoyage {

namespace {

constexpr std::time_t UneHeure = 3600;
// Directory descriptors kept open at once while walking down; above, a level is reopened
// through ".." and checked against its recorded identity.
constexpr std::size_t DescripteursOuverts = 64;

// Every file that a running program holds: open descriptors, mapped files, executables, working
// and root folders. Processes of other users are seen only as far as /proc lets us.
std::set<Identite> FichiersEnUsage(const std::string& proc)
{
    std::set<Identite> enUsage;
    Descripteur racine = OuvrirRacineConfiguree(proc);
    if (!racine.valid())
        return enUsage;
    for (const Entree& p : parcours::Lire(racine.get())) {
        if (!S_ISDIR(p.st.st_mode) || p.nom.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string dossier = Joindre(proc, p.nom);
        struct stat st {};
        // stat() on these links reaches the file without opening it (a FIFO never blocks here).
        for (const char* lien : {"exe", "cwd"}) {
            if (::stat(Joindre(dossier, lien).c_str(), &st) == 0)
                enUsage.insert(parcours::IdentiteDe(st));
        }
        Descripteur fds(::open(Joindre(dossier, "fd").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fds.valid()) {
            for (const Entree& f : parcours::Lire(fds.get())) {
                if (::fstatat(fds.get(), f.nom.c_str(), &st, 0) == 0)
                    enUsage.insert(parcours::IdentiteDe(st));
            }
        }
        std::istringstream maps = FluxFichierOrdinaire(Joindre(dossier, "maps"));
        std::string ligne;
        while (std::getline(maps, ligne)) {
            // address perms offset major:minor inode path
            std::istringstream l(ligne);
            std::string adresse, droits, decalage, periph;
            unsigned long long inode = 0;
            if (!(l >> adresse >> droits >> decalage >> periph >> inode) || inode == 0)
                continue;
            unsigned int majeur = 0, mineur = 0;
            if (std::sscanf(periph.c_str(), "%x:%x", &majeur, &mineur) == 2)
                enUsage.insert({makedev(majeur, mineur), static_cast<ino_t>(inode)});
        }
    }
    return enUsage;
}

// When an entry last changed. The status change counts too: an archive unpacked a minute ago
// keeps its old modification times. A link's own status cannot be set back, its time can.
std::time_t Date(const struct stat& st)
{
    return S_ISLNK(st.st_mode) ? st.st_mtime : std::max(st.st_mtime, st.st_ctime);
}

} // namespace

std::optional<RaisonConservation> Regles::Garder(const struct stat& st) const
{
    if (st.st_uid != utilisateur)
        return RaisonConservation::AutreProprietaire;
    if (parcours::Special(st))
        return RaisonConservation::FichierSpecial;
    if (st.st_dev != systeme)
        return RaisonConservation::AutreSysteme;
    if (!S_ISLNK(st.st_mode) && enUsage.count(parcours::IdentiteDe(st)))
        return RaisonConservation::EnUsage;
    if (Date(st) > maintenant - UneHeure)
        return RaisonConservation::Recent;
    return std::nullopt;
}

Regles ReglesPour(const ContexteNettoyeur& c, int racine, bool avecUsage)
{
    Regles r;
    r.montage = parcours::MontageDe(racine);
    r.systeme = r.montage.dev;
    r.maintenant = c.maintenant ? c.maintenant() : std::time(nullptr);
    if (avecUsage)
        r.enUsage = FichiersEnUsage(c.racines.proc);
    return r;
}

Descripteur OuvrirRacineConfiguree(const std::string& chemin)
{
    if (chemin.empty() || chemin.front() != '/')
        return Descripteur();
    return parcours::OuvrirRacine(chemin);
}

void AjouterNavigateur(BilanMagasin& b, const std::string& nom)
{
    if (std::find(b.navigateursOuverts.begin(), b.navigateursOuverts.end(), nom) == b.navigateursOuverts.end())
        b.navigateursOuverts.push_back(nom);
}

struct Balayage::Niveau {
    Descripteur fd;
    Identite id;
    std::string chemin;
    std::string nom;  // its name in the level above
    std::vector<Entree> entrees;
    std::size_t suivant = 0;
    bool vide = true;  // everything in it went
    struct stat st {};
};

bool Balayage::Traiter(int dossier, const std::string& cheminDossier, const Entree& e)
{
    const std::string chemin = Joindre(cheminDossier, e.nom);
    if (const auto raison = regles_.Garder(e.st)) {
        Garder(chemin, *raison);
        return false;
    }
    if (S_ISDIR(e.st.st_mode))
        return DeleteFolderContent(dossier, cheminDossier, e);
    return DeleteOneFile(dossier, chemin, e);
}

void Balayage::Garder(const std::string& chemin, RaisonConservation raison)
{
    bilan_.conserves.push_back({chemin, raison});
}

void Balayage::Avancer()
{
    if (avancer_)
        avancer_();
}

void Balayage::Compter(const struct stat& st)
{
    if (bilan_.gains.empty())
        return;
    Gain& g = bilan_.gains.back();
    if (!S_ISDIR(st.st_mode))
        ++g.elements;
    // A file with other hard links gives no space back.
    if (S_ISDIR(st.st_mode) || st.st_nlink <= 1)
        g.octets += static_cast<std::int64_t>(st.st_blocks) * 512;
}

// A name that is not a folder: still the same object, then unlinked (a link, never its target).
bool Balayage::DeleteOneFile(int dossier, const std::string& chemin, const Entree& e)
{
    struct stat maintenant {};
    if (::fstatat(dossier, e.nom.c_str(), &maintenant, AT_SYMLINK_NOFOLLOW) != 0
        || parcours::IdentiteDe(maintenant) != parcours::IdentiteDe(e.st)
        || (maintenant.st_mode & S_IFMT) != (e.st.st_mode & S_IFMT)) {
        Garder(chemin, RaisonConservation::Remplace);
        return false;
    }
    std::optional<std::string> cible;
    if (S_ISLNK(e.st.st_mode))
        cible = parcours::CibleLien(dossier, e.nom);
    if (!simuler_ && ::unlinkat(dossier, e.nom.c_str(), 0) != 0) {
        Garder(chemin, RaisonConservation::Echec);
        Avancer();
        return false;
    }
    bilan_.supprimes.push_back(chemin);
    Compter(maintenant);
    if (cible)
        Garder(*cible, RaisonConservation::CibleDeLien);
    Avancer();
    return true;
}

// The folder as it was listed, and on the store's own mount: a bind mount of the same file
// system has the store's device, yet its files belong elsewhere.
Descripteur Balayage::OuvrirVerifie(int dossier, const std::string& chemin, const Entree& e)
{
    Descripteur fd = parcours::OuvrirVerifie(dossier, e.nom, parcours::IdentiteDe(e.st));
    if (!fd.valid()) {
        Garder(chemin, RaisonConservation::Remplace);
        return fd;
    }
    if (!parcours::MemeMontage(regles_.montage, fd.get())) {
        Garder(chemin, RaisonConservation::AutreSysteme);
        return Descripteur();
    }
    return fd;
}

// Iterative: files first, then each emptied folder, deepest first. Only the last levels keep
// their descriptor open; a closed one is reopened through ".." of its child and must still be
// the same folder, or the walk stops there.
bool Balayage::DeleteFolderContent(int parent, const std::string& cheminParent, const Entree& e)
{
    std::vector<Niveau> pile;
    {
        const std::string chemin = Joindre(cheminParent, e.nom);
        Descripteur fd = OuvrirVerifie(parent, chemin, e);
        if (!fd.valid())
            return false;
        Niveau n{std::move(fd), parcours::IdentiteDe(e.st), chemin, e.nom, {}, 0, true, e.st};
        n.entrees = parcours::Lire(n.fd.get());
        pile.push_back(std::move(n));
    }
    bool racineVide = false;
    while (!pile.empty()) {
        Niveau& haut = pile.back();
        if (haut.suivant < haut.entrees.size()) {
            const Entree& en = haut.entrees[haut.suivant++];
            const std::string chemin = Joindre(haut.chemin, en.nom);
            if (const auto raison = regles_.Garder(en.st)) {
                Garder(chemin, *raison);
                haut.vide = false;
                continue;
            }
            if (!S_ISDIR(en.st.st_mode)) {
                if (!DeleteOneFile(haut.fd.get(), chemin, en))
                    haut.vide = false;
                continue;
            }
            Descripteur fd = OuvrirVerifie(haut.fd.get(), chemin, en);
            if (!fd.valid()) {
                haut.vide = false;
                continue;
            }
            Niveau n{std::move(fd), parcours::IdentiteDe(en.st), chemin, en.nom, {}, 0, true, en.st};
            n.entrees = parcours::Lire(n.fd.get());
            if (pile.size() >= DescripteursOuverts)
                pile[pile.size() - DescripteursOuverts].fd.reset();
            pile.push_back(std::move(n));
            continue;
        }

        // This level is done: remove it from the level above.
        Niveau fini = std::move(pile.back());
        pile.pop_back();
        if (pile.empty()) {
            racineVide = Retirer(parent, fini);
            break;
        }
        Niveau& dessus = pile.back();
        if (!dessus.fd.valid()) {
            Descripteur remonte = parcours::RemonterVerifie(fini.fd.get(), dessus.id);
            if (!remonte.valid()) {
                // The tree moved under us: nothing more is deleted in it.
                Garder(dessus.chemin, RaisonConservation::Remplace);
                return false;
            }
            dessus.fd = std::move(remonte);
        }
        if (!Retirer(dessus.fd.get(), fini))
            dessus.vide = false;
    }
    return racineVide;
}

bool Balayage::Retirer(int parent, const Niveau& n)
{
    if (!n.vide)
        return false;
    if (!simuler_) {
        // Only the same, now empty folder: a swapped name is left alone.
        struct stat st {};
        if (::fstatat(parent, n.nom.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || parcours::IdentiteDe(st) != n.id) {
            Garder(n.chemin, RaisonConservation::Remplace);
            return false;
        }
        if (::unlinkat(parent, n.nom.c_str(), AT_REMOVEDIR) != 0) {
            Garder(n.chemin, RaisonConservation::Echec);
            Avancer();
            return false;
        }
    }
    bilan_.supprimes.push_back(n.chemin);
    Compter(n.st);
    Avancer();
    return true;
}

} // namespace kv::nettoyage
