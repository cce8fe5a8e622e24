/*
 * Knows where each browser keeps its profiles and cache in classic, snap and Flatpak
 * installations, and whether one is running. Paquet reads the snap name or Flatpak id from a row's
 * first profiles path, and Conditionnement, NomAffiche and Lance build on it. LancesDepuis scans a
 * process tree for the current user's running snaps and Flatpaks. The path functions resolve a
 * row's places against the user's roots, and FirefoxOuvert and ChromiumOuvert read the lock files
 * of a profile folder the caller has opened.
 */
#include "platform/KVNavigateurs.h"

#include "platform/KVFichierSur.h"
#include "platform/KVParcours.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::navigateurs {

namespace {

using enum Famille;
using enum Origine;

// One row per installation. A snap keeps the browser's folders under ~/snap/<name>/common (its
// numbered folders are reached through the "current" link, which is never followed); a Flatpak
// under ~/.var/app/<id>, with config/ and cache/ for the XDG folders.
constexpr Installation Table[] = {
    {"Firefox", Firefox, {{{Home, ".mozilla/firefox"}, {ConfigXdg, "mozilla/firefox"}}}, {CacheXdg, "mozilla/firefox"}},
    {"Firefox", Firefox, {{{Home, "snap/firefox/common/.mozilla/firefox"}}}, {Home, "snap/firefox/common/.cache/mozilla/firefox"}},
    {"Firefox", Firefox, {{{Home, ".var/app/org.mozilla.firefox/.mozilla/firefox"}}}, {Home, ".var/app/org.mozilla.firefox/cache/mozilla/firefox"}, true},
    {"Chromium", Chromium, {{{ConfigXdg, "chromium"}}}, {CacheXdg, "chromium"}},
    {"Chromium", Chromium, {{{Home, "snap/chromium/common/chromium"}}}, {Home, "snap/chromium/common/.cache/chromium"}},
    {"Chromium", Chromium, {{{Home, ".var/app/org.chromium.Chromium/config/chromium"}}}, {Home, ".var/app/org.chromium.Chromium/cache/chromium"}, true},
    {"Google Chrome", Chromium, {{{ConfigXdg, "google-chrome"}}}, {CacheXdg, "google-chrome"}},
    {"Google Chrome", Chromium, {{{ConfigXdg, "google-chrome-beta"}}}, {CacheXdg, "google-chrome-beta"}},
    {"Google Chrome", Chromium, {{{Home, ".var/app/com.google.Chrome/config/google-chrome"}}}, {Home, ".var/app/com.google.Chrome/cache/google-chrome"}, true},
    {"Brave", Chromium, {{{ConfigXdg, "BraveSoftware/Brave-Browser"}}}, {CacheXdg, "BraveSoftware/Brave-Browser"}},
    {"Brave", Chromium, {{{Home, ".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser"}}}, {Home, ".var/app/com.brave.Browser/cache/BraveSoftware/Brave-Browser"}, true},
    {"Microsoft Edge", Chromium, {{{ConfigXdg, "microsoft-edge"}}}, {CacheXdg, "microsoft-edge"}},
    {"Microsoft Edge", Chromium, {{{Home, ".var/app/com.microsoft.Edge/config/microsoft-edge"}}}, {Home, ".var/app/com.microsoft.Edge/cache/microsoft-edge"}, true},
    {"Vivaldi", Chromium, {{{ConfigXdg, "vivaldi"}}}, {CacheXdg, "vivaldi"}},
    {"Vivaldi", Chromium, {{{Home, ".var/app/com.vivaldi.Vivaldi/config/vivaldi"}}}, {Home, ".var/app/com.vivaldi.Vivaldi/cache/vivaldi"}, true},
};

// Splits on '/' and drops empty parts: "a//b/" gives {"a", "b"}; the appended '/' flushes the last
// part.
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

bool ProcessusVivant(long pid)
{
    // Zero and negative values are refused because kill() would then address process groups rather
    // than one process.
    if (pid <= 0)
        return false;
    // Signal 0 only checks existence; EPERM means the process exists but belongs to another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The snap name or Flatpak id in a profiles path of the table ("snap/<name>/…",
// ".var/app/<id>/…"); empty for the classic places.
std::string Paquet(const Installation& n, const char* debut)
{
    // Only the first profiles place is read, and only a Home-relative one can name a package.
    const Emplacement& e = n.profils[0];
    if (e.origine != Home || !e.chemin)
        return {};
    const std::vector<std::string> c = Composants(e.chemin);
    const std::string d = debut;
    // "snap/firefox/common/.mozilla/firefox" gives "firefox";
    // ".var/app/org.mozilla.firefox/.mozilla/firefox" with "flatpak" gives "org.mozilla.firefox".
    if (d == "snap" && c.size() > 1 && c[0] == "snap")
        return c[1];
    if (d == "flatpak" && c.size() > 2 && c[0] == ".var" && c[1] == "app")
        return c[2];
    return {};
}

// "/snap/firefox/4567/usr/lib/firefox/firefox" and "/snap/bin/firefox": "firefox".
std::string SnapDe(const std::string& chemin)
{
    const std::string prefixe = "/snap/";
    if (chemin.rfind(prefixe, 0) != 0)
        return {};
    std::string reste = chemin.substr(prefixe.size());
    // After "bin/" the name stops at the first '.' or '/', so "/snap/bin/firefox.geckodriver" also
    // gives "firefox"; a path outside /snap/ gives an empty name.
    if (reste.rfind("bin/", 0) == 0) {
        reste = reste.substr(4);
        return reste.substr(0, reste.find_first_of("./"));
    }
    return reste.substr(0, reste.find('/'));
}

// The [Application] name of a sandbox's .flatpak-info.
std::string FlatpakDe(const std::string& infos)
{
    std::istringstream lignes(infos);
    std::string ligne;
    bool application = false;
    // A line starting with '[' opens a section; only "name=" lines inside [Application] count, and
    // the first one wins.
    while (std::getline(lignes, ligne)) {
        if (!ligne.empty() && ligne.front() == '[')
            application = ligne == "[Application]";
        else if (application && ligne.rfind("name=", 0) == 0)
            return ligne.substr(5);
    }
    return {};
}

std::string NomMachine()
{
    // Zero-filled, and the last byte is never written, so a truncated or failed gethostname still
    // leaves a terminated string.
    char nom[256] = {};
    ::gethostname(nom, sizeof nom - 1);
    return nom;
}

} // namespace

std::span<const Installation> Installations()
{
    return Table;
}

std::string Conditionnement(const Installation& n)
{
    if (!Paquet(n, "snap").empty())
        return "snap";
    if (!Paquet(n, "flatpak").empty())
        return "Flatpak";
    return {};
}

std::string NomAffiche(const Installation& n)
{
    const std::string c = Conditionnement(n);
    return c.empty() ? std::string(n.nom) : std::string(n.nom) + " (" + c + ")";
}

PaquetsLances LancesDepuis(const std::string& proc)
{
    PaquetsLances lances;
    if (proc.empty() || proc.front() != '/')
        return lances;
    Descripteur racine = parcours::OuvrirRacine(proc);
    if (!racine.valid())
        return lances;
    // Process folders are the entries whose names are made only of digits.
    for (const parcours::Entree& p : parcours::Lire(racine.get())) {
        // Another user's browser never uses this user's profiles.
        if (!S_ISDIR(p.st.st_mode) || p.nom.find_first_not_of("0123456789") != std::string::npos
            || p.st.st_uid != ::geteuid())
            continue;
        Descripteur d = parcours::OuvrirDossierSous(racine.get(), p.nom);
        if (!d.valid())
            continue;
        const std::string dossier = parcours::Joindre(proc, p.nom);
        // Both the executable link and the first NUL-separated argument of cmdline are checked;
        // either one under /snap/ names the snap.
        if (const auto exe = parcours::CibleLien(d.get(), "exe"); exe && !SnapDe(*exe).empty())
            lances.snaps.insert(SnapDe(*exe));
        std::string ligne;
        // cmdline and .flatpak-info are read up to 64 KiB; a larger or unreadable one is skipped.
        if (LireFichierOrdinaire(parcours::Joindre(dossier, "cmdline"), ligne, 1u << 16)) {
            const std::string premier = ligne.substr(0, ligne.find('\0'));
            if (!SnapDe(premier).empty())
                lances.snaps.insert(SnapDe(premier));
        }
        // "root" is the process's own root: inside a sandbox, the sandbox's.
        std::string infos;
        if (LireFichierOrdinaire(parcours::Joindre(dossier, "root/.flatpak-info"), infos, 1u << 16)
            && !FlatpakDe(infos).empty())
            lances.flatpaks.insert(FlatpakDe(infos));
    }
    return lances;
}

bool Lance(const PaquetsLances& lances, const Installation& n)
{
    // A snap row matches only a running snap of that name and a Flatpak row only that Flatpak id;
    // a classic row is never reported as launched.
    const std::string snap = Paquet(n, "snap");
    if (!snap.empty())
        return lances.snaps.count(snap) > 0;
    const std::string flatpak = Paquet(n, "flatpak");
    return !flatpak.empty() && lances.flatpaks.count(flatpak) > 0;
}

const std::string& RacineDe(const Racines& r, Origine o)
{
    // CacheXdg, like any value outside the switch, maps to the cache root.
    switch (o) {
    case Home: return r.home;
    case ConfigXdg: return r.xdgConfigHome;
    case CacheXdg: break;
    }
    return r.xdgCacheHome;
}

std::string CheminEmplacement(const Racines& racines, const Emplacement& e)
{
    const std::string& origine = RacineDe(racines, e.origine);
    // An unknown root or a row without that place gives an empty path rather than a relative one.
    if (origine.empty() || !e.chemin)
        return {};
    return parcours::Joindre(origine, e.chemin);
}

Descripteur OuvrirEmplacement(const Racines& racines, const Emplacement& e)
{
    const std::string& origine = RacineDe(racines, e.origine);
    // The root must be absolute; the place is then opened one component at a time from it.
    if (!e.chemin || origine.empty() || origine.front() != '/')
        return Descripteur();
    Descripteur o = parcours::OuvrirRacine(origine);
    return o.valid() ? parcours::OuvrirChemin(o.get(), Composants(e.chemin)) : Descripteur();
}

bool FirefoxOuvert(int profil, bool isole)
{
    struct stat st {};
    // The lock is looked at without following it, and its link target is then read as text.
    if (::fstatat(profil, "lock", &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (isole)
            return true;
        const auto cible = parcours::CibleLien(profil, "lock");
        // The pid follows the last ":+" of the target: "host:+4321" gives 4321.
        const auto plus = cible ? cible->rfind(":+") : std::string::npos;
        // An unreadable lock counts as held.
        if (plus == std::string::npos || ProcessusVivant(std::atol(cible->c_str() + plus + 2)))
            return true;
    }
    // .parentlock is opened without following links or blocking, and it is used only if it is a
    // regular file.
    Descripteur verrou(::openat(profil, ".parentlock", O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (verrou.valid() && ::fstat(verrou.get(), &st) == 0 && S_ISREG(st.st_mode)) {
        struct flock f {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
        // F_GETLK reports a lock that another process holds on the file; F_UNLCK means there is
        // none.
        if (::fcntl(verrou.get(), F_GETLK, &f) == 0 && f.l_type != F_UNLCK)
            return true;
    }
    return false;
}

bool ChromiumOuvert(int dossierProfils, bool isole)
{
    struct stat st {};
    if (::fstatat(dossierProfils, "SingletonLock", &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (isole)
        return true;
    const auto cible = parcours::CibleLien(dossierProfils, "SingletonLock");
    // The target reads "<host>-<pid>" and is split at the last '-', since a host name may contain
    // dashes.
    const auto tiret = cible ? cible->rfind('-') : std::string::npos;
    // A lock from another machine, or one whose target cannot be read, counts as held, because its
    // pid cannot be checked here.
    if (tiret == std::string::npos || cible->substr(0, tiret) != NomMachine())
        return true;
    return ProcessusVivant(std::atol(cible->c_str() + tiret + 1));
}

} // namespace kv::navigateurs
