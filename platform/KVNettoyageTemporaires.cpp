// The temporary folder store: its own entries, with the desktop sessions' live ones left alone,
// and a folder that is not a temporary one refused as a whole.
#include "platform/KVNettoyageMagasins.h"

#include "platform/KVFichierSur.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <fnmatch.h>

namespace kv::nettoyage {

namespace {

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

struct DossierTemporaire {
    Descripteur fd;
    std::string chemin;
    std::string refus;
};

bool MemeObjet(const struct stat& a, const std::string& chemin)
{
    struct stat b {};
    return !chemin.empty() && ::stat(chemin.c_str(), &b) == 0 && parcours::IdentiteDe(a) == parcours::IdentiteDe(b);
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

// The user's own folders from xdg-user-dirs ("$HOME/Documents"…), and their usual names in
// French and English when the file does not name them: documents there are never temporary.
std::vector<std::string> DossiersPersonnels(const Racines& r)
{
    std::vector<std::string> dossiers;
    if (r.home.empty())
        return dossiers;
    for (const char* nom : {"Desktop", "Bureau", "Documents", "Downloads", "Téléchargements", "Music", "Musique",
                            "Pictures", "Images", "Videos", "Vidéos"})
        dossiers.push_back(Joindre(r.home, nom));
    const std::string config = r.xdgConfigHome.empty() ? Joindre(r.home, ".config") : r.xdgConfigHome;
    std::string contenu;
    if (!LireFichierOrdinaire(Joindre(config, "user-dirs.dirs"), contenu, 1u << 16))
        return dossiers;
    std::istringstream lignes(contenu);
    std::string ligne;
    while (std::getline(lignes, ligne)) {
        // XDG_DOCUMENTS_DIR="$HOME/Documents"
        static const char* const Cles[] = {"XDG_DESKTOP_DIR=", "XDG_DOCUMENTS_DIR=", "XDG_DOWNLOAD_DIR=",
                                           "XDG_MUSIC_DIR=", "XDG_PICTURES_DIR=", "XDG_VIDEOS_DIR="};
        for (const char* cle : Cles) {
            if (ligne.rfind(cle, 0) != 0)
                continue;
            std::string v = ligne.substr(std::strlen(cle));
            if (v.size() < 2 || v.front() != '"' || v.back() != '"')
                continue;
            v = v.substr(1, v.size() - 2);
            if (v.rfind("$HOME", 0) == 0)
                v = r.home + v.substr(5);
            if (!v.empty() && v.front() == '/')
                dossiers.push_back(v);
        }
    }
    return dossiers;
}

// `reel` (a resolved path) is `dossier` or lies inside it.
bool Dans(const std::string& reel, const std::string& dossier)
{
    char d[PATH_MAX];
    if (!::realpath(dossier.c_str(), d))
        return false;
    const std::string base = d;
    return reel == base || reel.rfind(base == "/" ? base : base + "/", 0) == 0;
}

// The personal folder `st` (at `chemin`) is, lies in or holds; empty when none.
std::string DossierPersonnelTouche(const Racines& r, const struct stat& st, const std::string& chemin)
{
    char reel[PATH_MAX];
    const std::string resolu = ::realpath(chemin.c_str(), reel) ? std::string(reel) : std::string();
    for (const std::string& d : DossiersPersonnels(r)) {
        if ((!resolu.empty() && Dans(resolu, d)) || EstOuContient(st, d))
            return d;
    }
    return {};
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
    t.fd = OuvrirRacineConfiguree(t.chemin);
    struct stat st {};
    if (!t.fd.valid() || ::fstat(t.fd.get(), &st) != 0) {
        // Cannot be looked at: nothing counted, nothing deleted, and the user is told.
        t.refus = cite + "ne peut pas être ouvert (" + CauseSysteme(errno) + ") : il n'est pas nettoyé.";
        t.fd.reset();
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
    else if (const std::string perso = DossierPersonnelTouche(r, st, t.chemin); !perso.empty())
        t.refus = cite + "est, contient ou se trouve dans votre dossier « " + perso + " » : il n'est pas nettoyé.";
    if (!t.refus.empty())
        t.fd.reset();
    return t;
}


} // namespace

BilanMagasin Temporaires(const ContexteNettoyeur& c, bool nettoyer, bool simuler)
{
    BilanMagasin bilan;
    DossierTemporaire t = OuvrirTemporaire(c);
    bilan.refus = t.refus;
    if (!t.fd.valid())
        return bilan;
    bilan.dossiers.push_back(t.chemin);
    if (nettoyer)
        bilan.gains.push_back({t.chemin, {}, 0, 0});
    const Regles regles = ReglesPour(c, t.fd.get(), nettoyer);
    Balayage balayage(regles, simuler, c.avancer, bilan);
    for (const Entree& e : parcours::Lire(t.fd.get())) {
        const std::string chemin = Joindre(t.chemin, e.nom);
        // Counted: what is the user's own and may ever be cleaned here.
        const bool session = EntreeDeSession(e.nom);
        const bool compte = !session && e.st.st_uid == regles.utilisateur && !parcours::Special(e.st) && e.st.st_dev == regles.systeme;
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

} // namespace kv::nettoyage
