#include "platform/KVNavigateurs.h"

#include "platform/KVParcours.h"

#include <cerrno>
#include <cstdlib>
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

} // namespace

std::span<const Installation> Installations()
{
    return Table;
}

const std::string& RacineDe(const Racines& r, Origine o)
{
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
    if (origine.empty() || !e.chemin)
        return {};
    return parcours::Joindre(origine, e.chemin);
}

Descripteur OuvrirEmplacement(const Racines& racines, const Emplacement& e)
{
    const std::string& origine = RacineDe(racines, e.origine);
    if (!e.chemin || origine.empty() || origine.front() != '/')
        return Descripteur();
    Descripteur o = parcours::OuvrirRacine(origine);
    return o.valid() ? parcours::OuvrirChemin(o.get(), Composants(e.chemin)) : Descripteur();
}

bool FirefoxOuvert(int profil, bool isole)
{
    struct stat st {};
    if (::fstatat(profil, "lock", &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (isole)
            return true;
        const auto cible = parcours::CibleLien(profil, "lock");
        const auto plus = cible ? cible->rfind(":+") : std::string::npos;
        // An unreadable lock counts as held.
        if (plus == std::string::npos || ProcessusVivant(std::atol(cible->c_str() + plus + 2)))
            return true;
    }
    Descripteur verrou(::openat(profil, ".parentlock", O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (verrou.valid() && ::fstat(verrou.get(), &st) == 0 && S_ISREG(st.st_mode)) {
        struct flock f {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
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
    const auto tiret = cible ? cible->rfind('-') : std::string::npos;
    if (tiret == std::string::npos || cible->substr(0, tiret) != NomMachine())
        return true;
    return ProcessusVivant(std::atol(cible->c_str() + tiret + 1));
}

} // namespace kv::navigateurs
