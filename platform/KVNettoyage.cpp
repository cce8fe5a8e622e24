#include "platform/KVNettoyage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <climits>
#include <fnmatch.h>
#include <cstdlib>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kv {

namespace {

constexpr std::time_t UneHeure = 3600;
// Directory descriptors kept open at once while walking down; above, a level is reopened
// through ".." and checked against its recorded identity.
constexpr std::size_t DescripteursOuverts = 64;

// One descriptor, closed with its owner.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Fd& operator=(Fd&& o) noexcept
    {
        if (this != &o) {
            Fermer();
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Fermer(); }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    void Fermer()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

using Identite = std::pair<dev_t, ino_t>;

Identite Id(const struct stat& st)
{
    return {st.st_dev, st.st_ino};
}

// A folder below `base`, one component at a time, never through a link.
Fd OuvrirDossierSous(int base, const std::string& nom)
{
    return Fd(::openat(base, nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
}

Fd OuvrirChemin(int base, const std::vector<std::string>& composants)
{
    Fd courant(::fcntl(base, F_DUPFD_CLOEXEC, 0));
    for (const std::string& c : composants) {
        if (!courant.ok())
            break;
        courant = OuvrirDossierSous(courant.get(), c);
    }
    return courant;
}

// A configured root (the user's own setting): its own links are followed, nothing below it.
Fd OuvrirRacine(const std::string& chemin)
{
    if (chemin.empty() || chemin.front() != '/')
        return Fd();
    return Fd(::open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK));
}

struct Entree {
    std::string nom;
    struct stat st {};
};

// The entries of a folder, each seen with fstatat without following it, in name order.
std::vector<Entree> Lire(int dossier)
{
    std::vector<Entree> entrees;
    const int copie = ::fcntl(dossier, F_DUPFD_CLOEXEC, 0);
    if (copie < 0)
        return entrees;
    DIR* d = ::fdopendir(copie);
    if (!d) {
        ::close(copie);
        return entrees;
    }
    ::rewinddir(d);
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        Entree en;
        en.nom = e->d_name;
        if (::fstatat(dossier, e->d_name, &en.st, AT_SYMLINK_NOFOLLOW) == 0)
            entrees.push_back(std::move(en));
    }
    ::closedir(d);
    std::sort(entrees.begin(), entrees.end(), [](const Entree& a, const Entree& b) { return a.nom < b.nom; });
    return entrees;
}

bool Special(const struct stat& st)
{
    return S_ISSOCK(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
}

std::string Joindre(const std::string& dossier, const std::string& nom)
{
    return dossier.empty() || dossier.back() == '/' ? dossier + nom : dossier + "/" + nom;
}

std::optional<std::string> CibleLien(int dossier, const std::string& nom)
{
    char tampon[4096];
    const ssize_t n = ::readlinkat(dossier, nom.c_str(), tampon, sizeof tampon);
    if (n < 0)
        return std::nullopt;
    return std::string(tampon, static_cast<std::size_t>(n));
}

// Every file that a running program holds: open descriptors, mapped files, executables, working
// and root folders. Processes of other users are seen only as far as /proc lets us.
std::set<Identite> FichiersEnUsage(const std::string& proc)
{
    std::set<Identite> enUsage;
    Fd racine = OuvrirRacine(proc);
    if (!racine.ok())
        return enUsage;
    for (const Entree& p : Lire(racine.get())) {
        if (!S_ISDIR(p.st.st_mode) || p.nom.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string dossier = Joindre(proc, p.nom);
        struct stat st {};
        // stat() on these links reaches the file without opening it (a FIFO never blocks here).
        for (const char* lien : {"exe", "cwd"}) {
            if (::stat(Joindre(dossier, lien).c_str(), &st) == 0)
                enUsage.insert(Id(st));
        }
        Fd fds(::open(Joindre(dossier, "fd").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fds.ok()) {
            for (const Entree& f : Lire(fds.get())) {
                if (::fstatat(fds.get(), f.nom.c_str(), &st, 0) == 0)
                    enUsage.insert(Id(st));
            }
        }
        std::ifstream maps(Joindre(dossier, "maps"));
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

// The well-known live entries that desktop sessions keep directly in the temporary folder.
bool EntreeDeSession(const std::string& nom)
{
    static const char* const Motifs[] = {
        ".X11-unix", ".ICE-unix", ".XIM-unix", ".font-unix", ".Test-unix", ".X*-lock", "ssh-*",
        "tmux-*",    "systemd-private-*", "krb5cc*", "pulse-*", "dbus-*", ".dbus*", "gpg-*",
    };
    for (const char* m : Motifs) {
        if (::fnmatch(m, nom.c_str(), FNM_PERIOD) == 0 || nom == m)
            return true;
    }
    return false;
}

// When an entry last changed. The status change counts too: an archive unpacked a minute ago
// keeps its old modification times. A link's own status cannot be set back, its time can.
std::time_t Date(const struct stat& st)
{
    return S_ISLNK(st.st_mode) ? st.st_mtime : std::max(st.st_mtime, st.st_ctime);
}

// What decides about one entry: the store's owner, file system, clock and the files in use.
struct Regles {
    uid_t utilisateur = ::geteuid();
    dev_t systeme = 0;
    std::time_t maintenant = 0;
    bool regleRecente = true;
    std::set<Identite> enUsage;

    std::optional<RaisonConservation> Garder(const struct stat& st) const
    {
        if (st.st_uid != utilisateur)
            return RaisonConservation::AutreProprietaire;
        if (Special(st))
            return RaisonConservation::FichierSpecial;
        if (st.st_dev != systeme)
            return RaisonConservation::AutreSysteme;
        if (!S_ISLNK(st.st_mode) && enUsage.count(Id(st)))
            return RaisonConservation::EnUsage;
        if (regleRecente && Date(st) > maintenant - UneHeure)
            return RaisonConservation::Recent;
        return std::nullopt;
    }
};

class Balayage {
public:
    Balayage(const Regles& regles, bool simuler, const std::function<void()>& avancer, BilanMagasin& bilan)
        : regles_(regles), simuler_(simuler), avancer_(avancer), bilan_(bilan) {}

    // One entry of an open folder: a file or link is unlinked, a folder emptied then removed.
    // Returns true when it is gone (or would be).
    bool Traiter(int dossier, const std::string& cheminDossier, const Entree& e)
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

private:
    struct Niveau {
        Fd fd;
        Identite id;
        std::string chemin;
        std::string nom;  // its name in the level above
        std::vector<Entree> entrees;
        std::size_t suivant = 0;
        bool vide = true;  // everything in it went
    };

    void Garder(const std::string& chemin, RaisonConservation raison)
    {
        bilan_.conserves.push_back({chemin, raison});
    }

    void Avancer()
    {
        if (avancer_)
            avancer_();
    }

    // A name that is not a folder: still the same object, then unlinked (a link, never its target).
    bool DeleteOneFile(int dossier, const std::string& chemin, const Entree& e)
    {
        struct stat maintenant {};
        if (::fstatat(dossier, e.nom.c_str(), &maintenant, AT_SYMLINK_NOFOLLOW) != 0 || Id(maintenant) != Id(e.st)
            || (maintenant.st_mode & S_IFMT) != (e.st.st_mode & S_IFMT)) {
            Garder(chemin, RaisonConservation::Remplace);
            return false;
        }
        std::optional<std::string> cible;
        if (S_ISLNK(e.st.st_mode))
            cible = CibleLien(dossier, e.nom);
        if (!simuler_ && ::unlinkat(dossier, e.nom.c_str(), 0) != 0) {
            Garder(chemin, RaisonConservation::Echec);
            Avancer();
            return false;
        }
        bilan_.supprimes.push_back(chemin);
        if (cible)
            Garder(*cible, RaisonConservation::CibleDeLien);
        Avancer();
        return true;
    }

    Fd OuvrirVerifie(int dossier, const Entree& e)
    {
        Fd fd = OuvrirDossierSous(dossier, e.nom);
        struct stat st {};
        if (!fd.ok() || ::fstat(fd.get(), &st) != 0 || Id(st) != Id(e.st))
            return Fd();
        return fd;
    }

    // Iterative: files first, then each emptied folder, deepest first. Only the last levels keep
    // their descriptor open; a closed one is reopened through ".." of its child and must still be
    // the same folder, or the walk stops there.
    bool DeleteFolderContent(int parent, const std::string& cheminParent, const Entree& e)
    {
        std::vector<Niveau> pile;
        {
            Fd fd = OuvrirVerifie(parent, e);
            if (!fd.ok()) {
                Garder(Joindre(cheminParent, e.nom), RaisonConservation::Remplace);
                return false;
            }
            Niveau n{std::move(fd), Id(e.st), Joindre(cheminParent, e.nom), e.nom, {}, 0, true};
            n.entrees = Lire(n.fd.get());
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
                Fd fd = OuvrirVerifie(haut.fd.get(), en);
                if (!fd.ok()) {
                    Garder(chemin, RaisonConservation::Remplace);
                    haut.vide = false;
                    continue;
                }
                Niveau n{std::move(fd), Id(en.st), chemin, en.nom, {}, 0, true};
                n.entrees = Lire(n.fd.get());
                if (pile.size() >= DescripteursOuverts)
                    pile[pile.size() - DescripteursOuverts].fd.Fermer();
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
            if (!dessus.fd.ok()) {
                Fd remonte(::openat(fini.fd.get(), "..", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                struct stat st {};
                if (!remonte.ok() || ::fstat(remonte.get(), &st) != 0 || Id(st) != dessus.id) {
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

    bool Retirer(int parent, const Niveau& n)
    {
        if (!n.vide)
            return false;
        if (!simuler_) {
            // Only the same, now empty folder: a swapped name is left alone.
            struct stat st {};
            if (::fstatat(parent, n.nom.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || Id(st) != n.id) {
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
        Avancer();
        return true;
    }

    const Regles& regles_;
    bool simuler_;
    const std::function<void()>& avancer_;
    BilanMagasin& bilan_;
};

// ---- The temporary folder ---------------------------------------------------------------------

struct DossierTemporaire {
    Fd fd;
    std::string chemin;
    std::string refus;
};

bool MemeObjet(const struct stat& a, const std::string& chemin)
{
    struct stat b {};
    return !chemin.empty() && ::stat(chemin.c_str(), &b) == 0 && Id(a) == Id(b);
}

// The path and every folder that holds it.
bool EstOuContient(const struct stat& st, std::string chemin)
{
    if (chemin.empty() || chemin.front() != '/')
        return false;
    while (true) {
        if (MemeObjet(st, chemin))
            return true;
        while (chemin.size() > 1 && chemin.back() == '/')
            chemin.pop_back();
        const auto barre = chemin.find_last_of('/');
        if (chemin.size() <= 1 || barre == std::string::npos)
            return false;
        chemin = barre == 0 ? "/" : chemin.substr(0, barre);
    }
}

// The system's own trees: a temporary folder inside one of them, or holding one, is refused.
constexpr const char* ArbresSysteme[] = {
    "/bin", "/boot", "/dev", "/etc", "/lib", "/lib32", "/lib64", "/libx32", "/proc", "/sbin", "/snap", "/sys", "/usr",
    "/var/lib", "/var/log", "/var/spool", "/var/mail", "/var/cache",
};
// Folders that hold other people's or the system's data: refused as the temporary folder and
// any folder holding them; a folder below them stays allowed ("/var/tmp", "/run/user/1000/tmp").
constexpr const char* DossiersSysteme[] = {"/home", "/root", "/opt", "/srv", "/var", "/run", "/mnt", "/media"};

bool DansSysteme(const struct stat& st, const std::string& chemin)
{
    char reel[PATH_MAX];
    if (!::realpath(chemin.c_str(), reel))
        return false;
    const std::string r = reel;
    for (const char* a : ArbresSysteme) {
        const std::string arbre = a;
        if (r == arbre || r.rfind(arbre + "/", 0) == 0 || EstOuContient(st, arbre))
            return true;
    }
    for (const char* d : DossiersSysteme) {
        if (EstOuContient(st, d))
            return true;
    }
    return false;
}

DossierTemporaire OuvrirTemporaire(const ContexteNettoyeur& c)
{
    DossierTemporaire t;
    const Racines& r = c.racines;
    t.chemin = r.tmpdirDemande.empty() ? r.tmpdir : r.tmpdirDemande;
    const std::string cite = "Le dossier temporaire « " + t.chemin + " » (TMPDIR) ";
    if (t.chemin.front() != '/') {
        t.refus = cite + "n'est pas un chemin absolu : il n'est pas nettoyé.";
        return t;
    }
    t.fd = OuvrirRacine(t.chemin);
    struct stat st {};
    if (!t.fd.ok() || ::fstat(t.fd.get(), &st) != 0) {
        t.fd.Fermer();  // cannot be determined: nothing counted, nothing deleted
        return t;
    }
    if (MemeObjet(st, "/"))
        t.refus = cite + "est la racine du système : il n'est pas nettoyé.";
    else if (EstOuContient(st, r.home))
        t.refus = cite + "est votre dossier personnel ou le contient : il n'est pas nettoyé.";
    else if (EstOuContient(st, c.dossierProgramme))
        t.refus = cite + "contient le programme Korvel : il n'est pas nettoyé.";
    else if (DansSysteme(st, t.chemin))
        t.refus = cite + "est un dossier du système : il n'est pas nettoyé.";
    if (!t.refus.empty())
        t.fd.Fermer();
    return t;
}

Regles ReglesPour(const ContexteNettoyeur& c, int racine, bool avecUsage)
{
    Regles r;
    struct stat st {};
    if (::fstat(racine, &st) == 0)
        r.systeme = st.st_dev;
    r.maintenant = c.maintenant ? c.maintenant() : std::time(nullptr);
    if (avecUsage)
        r.enUsage = FichiersEnUsage(c.racines.proc);
    return r;
}

BilanMagasin Temporaires(const ContexteNettoyeur& c, bool nettoyer, bool simuler)
{
    BilanMagasin bilan;
    DossierTemporaire t = OuvrirTemporaire(c);
    bilan.refus = t.refus;
    if (!t.fd.ok())
        return bilan;
    bilan.dossiers.push_back(t.chemin);
    const Regles regles = ReglesPour(c, t.fd.get(), nettoyer);
    Balayage balayage(regles, simuler, c.avancer, bilan);
    for (const Entree& e : Lire(t.fd.get())) {
        const std::string chemin = Joindre(t.chemin, e.nom);
        // Counted: what is the user's own and may ever be cleaned here.
        const bool session = EntreeDeSession(e.nom);
        const bool compte = !session && e.st.st_uid == regles.utilisateur && !Special(e.st) && e.st.st_dev == regles.systeme;
        if (compte)
            ++bilan.nombre;
        if (!nettoyer)
            continue;
        if (session && e.st.st_uid == regles.utilisateur)
            bilan.conserves.push_back({chemin, RaisonConservation::Session});
        else
            balayage.Traiter(t.fd.get(), t.chemin, e);
    }
    return bilan;
}

// ---- Browsers ---------------------------------------------------------------------------------

bool ProcessusVivant(long pid)
{
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::string NomMachine()
{
    char nom[256] = {};
    ::gethostname(nom, sizeof nom - 1);
    return nom;
}

// Firefox: "lock" is a link to "address:+pid"; ".parentlock" carries a POSIX lock while it runs.
bool FirefoxOuvert(int profil)
{
    struct stat st {};
    if (::fstatat(profil, "lock", &st, AT_SYMLINK_NOFOLLOW) == 0) {
        const auto cible = CibleLien(profil, "lock");
        const auto plus = cible ? cible->rfind(":+") : std::string::npos;
        // An unreadable lock counts as held.
        if (plus == std::string::npos || ProcessusVivant(std::atol(cible->c_str() + plus + 2)))
            return true;
    }
    Fd verrou(::openat(profil, ".parentlock", O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (verrou.ok() && ::fstat(verrou.get(), &st) == 0 && S_ISREG(st.st_mode)) {
        struct flock f {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
        if (::fcntl(verrou.get(), F_GETLK, &f) == 0 && f.l_type != F_UNLCK)
            return true;
    }
    return false;
}

// Chromium family: "SingletonLock" is a link to "host-pid"; another host's counts as held.
bool ChromiumOuvert(int config)
{
    struct stat st {};
    if (::fstatat(config, "SingletonLock", &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    const auto cible = CibleLien(config, "SingletonLock");
    const auto tiret = cible ? cible->rfind('-') : std::string::npos;
    if (tiret == std::string::npos || cible->substr(0, tiret) != NomMachine())
        return true;
    return ProcessusVivant(std::atol(cible->c_str() + tiret + 1));
}

struct Chromium {
    const char* dossier;  // under $XDG_CACHE_HOME and $XDG_CONFIG_HOME alike
    const char* nom;
};
const Chromium Chromiums[] = {
    {"chromium", "Chromium"},
    {"google-chrome", "Google Chrome"},
    {"google-chrome-beta", "Google Chrome"},
    {"BraveSoftware/Brave-Browser", "Brave"},
    {"microsoft-edge", "Microsoft Edge"},
    {"vivaldi", "Vivaldi"},
};

std::vector<std::string> Composants(const std::string& chemin)
{
    std::vector<std::string> c;
    std::string courant;
    for (char ch : chemin + "/") {
        if (ch == '/') {
            if (!courant.empty())
                c.push_back(courant);
            courant.clear();
        } else {
            courant += ch;
        }
    }
    return c;
}

// One folder of a browser: its cache entries or its cookie databases.
struct Profil {
    std::string navigateur;
    bool ouvert = false;
    Fd dossier;           // the profile's cache entries folder, or its profile folder
    std::string chemin;
};

void AjouterNavigateur(BilanMagasin& b, const std::string& nom)
{
    if (std::find(b.navigateursOuverts.begin(), b.navigateursOuverts.end(), nom) == b.navigateursOuverts.end())
        b.navigateursOuverts.push_back(nom);
}

// Firefox profiles: under ~/.mozilla/firefox, and under $XDG_CONFIG_HOME/mozilla/firefox. The
// configured root is followed; the browser folders below it never are.
std::vector<std::pair<Fd, std::string>> ProfilsFirefox(const Racines& r)
{
    std::vector<std::pair<Fd, std::string>> profils;
    const std::pair<std::string, std::vector<std::string>> bases[] = {
        {r.home, {".mozilla", "firefox"}},
        {r.xdgConfigHome, {"mozilla", "firefox"}},
    };
    for (const auto& [origine, composants] : bases) {
        Fd o = OuvrirRacine(origine);
        Fd dossier = o.ok() ? OuvrirChemin(o.get(), composants) : Fd();
        if (!dossier.ok())
            continue;
        const std::string chemin = Joindre(origine, composants[0] + "/" + composants[1]);
        for (const Entree& e : Lire(dossier.get())) {
            if (!S_ISDIR(e.st.st_mode))
                continue;
            Fd p = OuvrirDossierSous(dossier.get(), e.nom);
            if (p.ok())
                profils.emplace_back(std::move(p), Joindre(chemin, e.nom));
        }
    }
    return profils;
}

bool FirefoxOuvertPourProfil(const Racines& r, const std::string& nomProfil)
{
    for (auto& [fd, chemin] : ProfilsFirefox(r)) {
        if (chemin.substr(chemin.find_last_of('/') + 1) == nomProfil && FirefoxOuvert(fd.get()))
            return true;
    }
    return false;
}

std::vector<Profil> DossiersCache(const Racines& r)
{
    std::vector<Profil> dossiers;
    Fd cache = OuvrirRacine(r.xdgCacheHome);
    if (!cache.ok())
        return dossiers;
    Fd config = OuvrirRacine(r.xdgConfigHome);

    Fd firefox = OuvrirChemin(cache.get(), {"mozilla", "firefox"});
    if (firefox.ok()) {
        for (const Entree& e : Lire(firefox.get())) {
            if (!S_ISDIR(e.st.st_mode))
                continue;
            Profil p;
            p.navigateur = "Firefox";
            p.dossier = OuvrirChemin(firefox.get(), {e.nom, "cache2", "entries"});
            p.chemin = Joindre(r.xdgCacheHome, "mozilla/firefox/" + e.nom + "/cache2/entries");
            p.ouvert = FirefoxOuvertPourProfil(r, e.nom);
            if (p.dossier.ok())
                dossiers.push_back(std::move(p));
        }
    }
    for (const Chromium& c : Chromiums) {
        Fd base = OuvrirChemin(cache.get(), Composants(c.dossier));
        if (!base.ok())
            continue;
        Fd conf = config.ok() ? OuvrirChemin(config.get(), Composants(c.dossier)) : Fd();
        const bool ouvert = conf.ok() && ChromiumOuvert(conf.get());
        for (const Entree& e : Lire(base.get())) {
            if (!S_ISDIR(e.st.st_mode))
                continue;
            Profil p;
            p.navigateur = c.nom;
            p.ouvert = ouvert;
            p.dossier = OuvrirChemin(base.get(), {e.nom, "Cache", "Cache_Data"});
            p.chemin = Joindre(r.xdgCacheHome, std::string(c.dossier) + "/" + e.nom + "/Cache/Cache_Data");
            if (p.dossier.ok())
                dossiers.push_back(std::move(p));
        }
    }
    return dossiers;
}

// Cache entries are the regular files of the entries folder; the indexes stay.
bool EntreeCache(const Entree& e)
{
    if (!S_ISREG(e.st.st_mode))
        return false;
    if (e.nom == "index" || e.nom == "the-real-index")
        return false;
    return !(e.nom.rfind("data_", 0) == 0 && e.nom.size() > 5
             && e.nom.find_first_not_of("0123456789", 5) == std::string::npos);
}

BilanMagasin Internet(const ContexteNettoyeur& c, bool nettoyer, bool simuler)
{
    BilanMagasin bilan;
    for (Profil& p : DossiersCache(c.racines)) {
        bilan.dossiers.push_back(p.chemin);
        const Regles regles = ReglesPour(c, p.dossier.get(), nettoyer && !p.ouvert);
        Regles sansAge = regles;
        sansAge.regleRecente = false;  // a closed browser's cache is never "recent" work
        Balayage balayage(sansAge, simuler, c.avancer, bilan);
        if (p.ouvert)
            AjouterNavigateur(bilan, p.navigateur);
        for (const Entree& e : Lire(p.dossier.get())) {
            if (!EntreeCache(e) || e.st.st_uid != regles.utilisateur)
                continue;
            ++bilan.nombre;
            if (!nettoyer)
                continue;
            if (p.ouvert)
                bilan.conserves.push_back({Joindre(p.chemin, e.nom), RaisonConservation::NavigateurOuvert});
            else
                balayage.Traiter(p.dossier.get(), p.chemin, e);
        }
    }
    return bilan;
}

// ---- Cookies ----------------------------------------------------------------------------------

struct BaseCookies {
    std::string chemin;
    std::string table;
    std::string navigateur;
    bool ouvert = false;
    bool lien = false;
};

void AjouterBase(std::vector<BaseCookies>& bases, int dossier, const std::string& chemin, const char* nom,
                 const char* table, const std::string& navigateur, bool ouvert)
{
    struct stat st {};
    if (::fstatat(dossier, nom, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (st.st_uid != ::geteuid() || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
        return;
    bases.push_back({Joindre(chemin, nom), table, navigateur, ouvert, S_ISLNK(st.st_mode)});
}

std::vector<BaseCookies> BasesCookies(const Racines& r)
{
    std::vector<BaseCookies> bases;
    for (auto& [fd, chemin] : ProfilsFirefox(r))
        AjouterBase(bases, fd.get(), chemin, "cookies.sqlite", "moz_cookies", "Firefox", FirefoxOuvert(fd.get()));
    Fd config = OuvrirRacine(r.xdgConfigHome);
    if (!config.ok())
        return bases;
    for (const Chromium& c : Chromiums) {
        Fd base = OuvrirChemin(config.get(), Composants(c.dossier));
        if (!base.ok())
            continue;
        const bool ouvert = ChromiumOuvert(base.get());
        for (const Entree& e : Lire(base.get())) {
            if (!S_ISDIR(e.st.st_mode))
                continue;
            Fd profil = OuvrirDossierSous(base.get(), e.nom);
            if (!profil.ok())
                continue;
            const std::string chemin = Joindre(r.xdgConfigHome, std::string(c.dossier) + "/" + e.nom);
            AjouterBase(bases, profil.get(), chemin, "Cookies", "cookies", c.nom, ouvert);
            Fd reseau = OuvrirDossierSous(profil.get(), "Network");
            if (reseau.ok())
                AjouterBase(bases, reseau.get(), Joindre(chemin, "Network"), "Cookies", "cookies", c.nom, ouvert);
        }
    }
    return bases;
}

// An existing database, never created, never reached through a link in its last name.
class Sqlite {
public:
    Sqlite(const std::string& chemin, bool ecriture)
    {
        const int drapeaux = (ecriture ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOFOLLOW;
        if (::sqlite3_open_v2(chemin.c_str(), &db_, drapeaux, nullptr) != SQLITE_OK) {
            ::sqlite3_close(db_);
            db_ = nullptr;
        }
        if (db_)
            ::sqlite3_busy_timeout(db_, 0);  // a lock is an answer, not something to wait for
    }
    ~Sqlite() { ::sqlite3_close(db_); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;
    explicit operator bool() const { return db_ != nullptr; }
    int Executer(const std::string& sql) { return ::sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    std::optional<std::int64_t> Nombre(const std::string& sql)
    {
        sqlite3_stmt* s = nullptr;
        std::optional<std::int64_t> n;
        if (::sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && ::sqlite3_step(s) == SQLITE_ROW)
            n = ::sqlite3_column_int64(s, 0);
        ::sqlite3_finalize(s);
        return n;
    }
    std::int64_t Changements() const { return ::sqlite3_changes64(db_); }

private:
    sqlite3* db_ = nullptr;
};

BilanMagasin Cookies(const ContexteNettoyeur& c, bool nettoyer, bool simuler)
{
    BilanMagasin bilan;
    for (const BaseCookies& b : BasesCookies(c.racines)) {
        bilan.dossiers.push_back(b.chemin);
        if (b.ouvert)
            AjouterNavigateur(bilan, b.navigateur);
        if (b.lien) {
            if (nettoyer)
                bilan.conserves.push_back({b.chemin, RaisonConservation::LienNonSuivi});
            continue;
        }
        std::optional<std::int64_t> lignes;
        {
            Sqlite lecture(b.chemin, false);
            if (lecture)
                lignes = lecture.Nombre("SELECT COUNT(*) FROM " + b.table);
        }
        bilan.nombre += lignes.value_or(0);
        if (!nettoyer)
            continue;
        if (b.ouvert) {
            bilan.conserves.push_back({b.chemin, RaisonConservation::NavigateurOuvert});
            continue;
        }
        if (!lignes) {
            bilan.conserves.push_back({b.chemin, RaisonConservation::Verrouillee});
            continue;
        }
        if (simuler) {
            if (*lignes > 0)
                bilan.supprimes.push_back(b.chemin + " (" + std::to_string(*lignes) + " cookies)");
            continue;
        }
        Sqlite db(b.chemin, true);
        if (!db || db.Executer("BEGIN IMMEDIATE") != SQLITE_OK) {
            bilan.conserves.push_back({b.chemin, RaisonConservation::Verrouillee});
            continue;
        }
        if (db.Executer("DELETE FROM " + b.table) != SQLITE_OK) {
            db.Executer("ROLLBACK");
            bilan.conserves.push_back({b.chemin, RaisonConservation::Verrouillee});
            continue;
        }
        const std::int64_t n = db.Changements();
        if (db.Executer("COMMIT") != SQLITE_OK) {
            db.Executer("ROLLBACK");
            bilan.conserves.push_back({b.chemin, RaisonConservation::Verrouillee});
            continue;
        }
        if (n > 0)
            bilan.supprimes.push_back(b.chemin + " (" + std::to_string(n) + " cookies)");
        if (c.avancer)
            c.avancer();
    }
    return bilan;
}

} // namespace

const char* TexteRaison(RaisonConservation raison)
{
    switch (raison) {
    case RaisonConservation::EnUsage: return "en cours d'utilisation";
    case RaisonConservation::Recent: return "modifié il y a moins d'une heure";
    case RaisonConservation::AutreProprietaire: return "appartient à un autre utilisateur";
    case RaisonConservation::CibleDeLien: return "cible d'un lien symbolique";
    case RaisonConservation::LienNonSuivi: return "lien symbolique, non suivi";
    case RaisonConservation::AutreSysteme: return "sur un autre système de fichiers";
    case RaisonConservation::NavigateurOuvert: return "navigateur ouvert";
    case RaisonConservation::Verrouillee: return "base verrouillée";
    case RaisonConservation::FichierSpecial: return "socket, tube nommé ou périphérique";
    case RaisonConservation::Session: return "élément d'une session en cours";
    case RaisonConservation::Remplace: return "remplacé pendant le nettoyage";
    case RaisonConservation::Echec: return "suppression impossible";
    }
    return "";
}

Nettoyeur::Nettoyeur(ContexteNettoyeur contexte) : c_(std::move(contexte)) {}

BilanMagasin Nettoyeur::Compter(Magasin magasin) const
{
    switch (magasin) {
    case Magasin::Temporaires: return Temporaires(c_, false, false);
    case Magasin::Internet: return Internet(c_, false, false);
    case Magasin::Cookies: return Cookies(c_, false, false);
    }
    return {};
}

BilanMagasin Nettoyeur::Nettoyer(Magasin magasin, bool simuler) const
{
    switch (magasin) {
    case Magasin::Temporaires: return Temporaires(c_, true, simuler);
    case Magasin::Internet: return Internet(c_, true, simuler);
    case Magasin::Cookies: return Cookies(c_, true, simuler);
    }
    return {};
}

} // namespace kv
