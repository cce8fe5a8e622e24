#pragma once
// Where web browsers keep their profiles and their caches, in one table that the cleaner (caches,
// cookies) and the extension list read alike, and how to tell that a browser is running.
#include "platform/KVDescripteur.h"
#include "platform/KVRacines.h"

#include <array>
#include <set>
#include <span>
#include <string>

namespace kv::navigateurs {

enum class Famille { Firefox, Chromium };

// The root a location hangs from: $HOME, $XDG_CONFIG_HOME or $XDG_CACHE_HOME.
enum class Origine { Home, ConfigXdg, CacheXdg };

struct Emplacement {
    Origine origine = Origine::Home;
    const char* chemin = nullptr;  // below the origin, folders separated by '/'; none: unused
};

// One installation of a browser: its folders of profiles (Firefox: where profiles.ini lies;
// Chromium: the folder holding "Default", "Profile 1"…) and the folder of its profiles' caches.
struct Installation {
    const char* nom;  // as shown to the user ("Firefox", "Google Chrome")
    Famille famille;
    std::array<Emplacement, 2> profils;
    Emplacement caches;
    // Runs with process numbers of its own (Flatpak): the number a lock names cannot be looked up
    // here, so a lock that is present counts as held.
    bool isole = false;
};

// Firefox first, then the Chromium family; each browser's classic place before its snap and
// Flatpak ones.
std::span<const Installation> Installations();

// How the installation came: "snap", "Flatpak", or empty for the classic places.
std::string Conditionnement(const Installation& n);

// The browser as the window names a store: "Firefox", "Chromium (snap)", "Brave (Flatpak)".
std::string NomAffiche(const Installation& n);

// The snap names and Flatpak ids of the current user's running processes, read from a /proc
// tree: a snap's executable or first argument lies under /snap/<name>/ (or is /snap/bin/<name>),
// a Flatpak's sandbox root holds .flatpak-info naming its application.
struct PaquetsLances {
    std::set<std::string> snaps;
    std::set<std::string> flatpaks;
};
PaquetsLances LancesDepuis(const std::string& proc);

// Whether a process of this snap or Flatpak installation runs; false for a classic one (its lock
// tells).
bool Lance(const PaquetsLances& lances, const Installation& n);

// The folder a location hangs from ($HOME…); empty when unknown.
const std::string& RacineDe(const Racines& racines, Origine origine);

// The location's full path; empty when its origin is unknown.
std::string CheminEmplacement(const Racines& racines, const Emplacement& e);

// The location opened from its origin (an absolute path, its own links followed), each folder
// below it opened without following a link.
Descripteur OuvrirEmplacement(const Racines& racines, const Emplacement& e);

// Firefox in the open profile folder: "lock" is a link to "address:+pid"; ".parentlock" carries
// a POSIX lock while it runs.
bool FirefoxOuvert(int profil, bool isole);

// The Chromium family in its open folder of profiles: "SingletonLock" is a link to "host-pid";
// another host's counts as held.
bool ChromiumOuvert(int dossierProfils, bool isole);

} // namespace kv::navigateurs
