#pragma once
// Every root of the system trees the suite reads, in one value that the caller builds once and
// hands down, so that a test points the layers at its own fixture tree.
#include <functional>
#include <optional>
#include <string>

namespace kv {

// The defaults are the system's own paths. home and the XDG folders have none: they come from the
// environment (RacinesDuSysteme). Every member has a default, so a test names only the roots its
// fixture replaces: Racines{.sys = d + "/sys", .dev = d + "/dev"}.
struct Racines {
    std::string proc = "/proc";
    std::string sys = "/sys";
    std::string dev = "/dev";
    std::string run = "/run";
    std::string home = {};           // $HOME; empty when unknown
    std::string xdgConfigHome = {};  // $XDG_CONFIG_HOME, else <home>/.config
    std::string xdgCacheHome = {};   // $XDG_CACHE_HOME, else <home>/.cache
    std::string xdgDataHome = {};    // $XDG_DATA_HOME, else <home>/.local/share
    std::string xdgRuntimeDir = {};  // $XDG_RUNTIME_DIR; empty when unset (it has no fallback)
    std::string tmpdir = "/tmp";     // $TMPDIR, else /tmp
    std::string tmpdirDemande = {};  // $TMPDIR exactly as set, a relative one included; empty when unset
    std::string dpkg = "/var/lib/dpkg";
    std::string modules = "/lib/modules";
    std::string etc = "/etc";
    std::string var = "/var";          // cron spool of the users' crontabs

    bool operator==(const Racines&) const = default;
};

// Value of an environment variable; nullopt when it is not set.
using LecteurEnvironnement = std::function<std::optional<std::string>(const char* nom)>;

// The roots as the environment gives them, following the XDG base-directory rules: a variable
// counts only when it holds an absolute path; a relative or empty one is ignored. Without a home
// the XDG folders that derive from it stay empty. Reads nothing but the variables.
Racines RacinesDepuisEnvironnement(const LecteurEnvironnement& lire);

// The roots of this process: its environment, and the account's home folder from the password
// database when $HOME is not an absolute path.
Racines RacinesDuSysteme();

} // namespace kv
