#pragma once
// The file cleaner's three stores on Linux: the temporary folder, the browsers' disk caches and
// their cookie databases. Everything is deleted through directory descriptors (openat with no
// link following, fstatat, unlinkat), never through joined path strings, never after changing a
// file's mode, and only what the current user owns on the store's own file system. Paths in the
// results are for the user to read; they are never used again to act.
#include "platform/KVRacines.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace kv {

enum class Magasin { Temporaires, Internet, Cookies };

enum class RaisonConservation {
    EnUsage,            // open or mapped by a running program, a running executable, a working folder
    Recent,             // changed within the last hour
    AutreProprietaire,  // another user's
    CibleDeLien,        // what a removed symbolic link pointed to
    LienNonSuivi,       // a store file that is a symbolic link
    AutreSysteme,       // on another file system than the store
    NavigateurOuvert,   // its browser is running
    Verrouillee,        // a cookie database locked by another connection
    FichierSpecial,     // socket, FIFO, device
    Session,            // a live entry of a desktop session (X, ICE, ssh agent, tmux…)
    Remplace,           // replaced by something else during the walk
    Echec,              // the deletion itself failed
};

// The French text of a reason ("en cours d'utilisation").
const char* TexteRaison(RaisonConservation raison);

struct Conserve {
    std::string chemin;
    RaisonConservation raison;
};

// What one folder of a store frees: a temporary folder, a profile's cache, a cookie database.
struct Gain {
    std::string dossier;
    std::string navigateur;     // the browser and how it is installed ("Firefox (snap)"); empty for TMPDIR
    std::int64_t elements = 0;  // files deleted (cookies: rows)
    std::int64_t octets = 0;    // disk space given back (allocated blocks of the last links)
};

struct BilanMagasin {
    std::string refus;                       // set: the store is refused (French), nothing deleted
    std::vector<std::string> dossiers;       // where the store lies
    std::int64_t nombre = 0;                 // items present
    std::vector<std::string> supprimes;      // deleted (simulating: would be deleted)
    std::vector<Conserve> conserves;         // kept, with the reason
    std::vector<std::string> navigateursOuverts;  // browsers found running ("Firefox")
    std::vector<Gain> gains;                 // cleaning or simulating: one per folder found, in order
};

struct ContexteNettoyeur {
    Racines racines;
    std::string dossierProgramme;             // never cleaned, nor any folder that holds it
    std::function<std::time_t()> maintenant;  // the clock of the one-hour rule (empty: the system's)
    std::function<void()> avancer;            // after each item while cleaning (progress)
};

class Nettoyeur {
public:
    explicit Nettoyeur(ContexteNettoyeur contexte);

    // Items present: entries of the temporary folder, cache entries, cookie rows.
    BilanMagasin Compter(Magasin magasin) const;
    // Deletes what the rules allow; simulating, lists it and deletes nothing.
    BilanMagasin Nettoyer(Magasin magasin, bool simuler = false) const;

private:
    ContexteNettoyeur c_;
};

} // namespace kv
