#pragma once
// Walking a tree of the user's files through directory descriptors: every folder below a root is
// opened relative to its parent with O_NOFOLLOW, every entry is seen with fstatat without
// following it, and an object is recognised by its device and inode, never by its path. The
// cleaner deletes and the disk analyzer counts on these steps; each keeps its own rules on top.
#include "platform/KVDescripteur.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace kv::parcours {

using Identite = std::pair<dev_t, ino_t>;

inline Identite IdentiteDe(const struct stat& st)
{
    return {st.st_dev, st.st_ino};
}

// A root the user chose: its own links are followed (the choice is theirs), nothing below it.
Descripteur OuvrirRacine(const std::string& chemin);

// A folder directly below `base`, never through a link; a FIFO is never opened.
Descripteur OuvrirDossierSous(int base, const std::string& nom);

// Several folders down from `base`, one name at a time, each by OuvrirDossierSous.
Descripteur OuvrirChemin(int base, const std::vector<std::string>& noms);

// A folder below `base` that must still be the object `attendu` seen when it was listed.
Descripteur OuvrirVerifie(int base, const std::string& nom, const Identite& attendu);

// The folder holding `dossier`, reopened through "..": only if it is still `attendu`.
Descripteur RemonterVerifie(int dossier, const Identite& attendu);

// The mount an open folder is on: its device, and the mount's own number where the kernel gives
// it (a bind mount of the same file system has the same device, not the same mount).
struct Montage {
    dev_t dev = 0;
    std::uint64_t id = 0;
    bool idConnu = false;
};
Montage MontageDe(int dossier);  // a folder that cannot be looked at: device 0
// Whether `dossier` lies on `racine`'s mount: the same device, and the same mount number when the
// kernel gives both.
bool MemeMontage(const Montage& racine, int dossier);

struct Entree {
    std::string nom;
    struct stat st {};
};

// The entries of an open folder from its start, each seen with fstatat without following it, in
// name order; entries gone meanwhile are left out.
std::vector<Entree> Lire(int dossier);

// The names of an open folder straight from the kernel (getdents64) from its current offset,
// "." and ".." left out, each with its d_type; `tampon` is the caller's, reused between folders.
// Returns false when the listing failed part way (what was read before has been given).
template <class F>
bool ListerNoms(int dossier, std::vector<char>& tampon, F&& chaque)
{
    struct Brute {
        std::uint64_t ino;
        std::int64_t off;
        unsigned short reclen;
        unsigned char type;
        char nom[1];  // longer: up to reclen
    };
    for (;;) {
        const long n = ::syscall(SYS_getdents64, dossier, tampon.data(), tampon.size());
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        for (long pos = 0; pos < n;) {
            const auto* e = reinterpret_cast<const Brute*>(tampon.data() + pos);
            pos += e->reclen;
            const char* nom = e->nom;
            if (nom[0] == '.' && (nom[1] == 0 || (nom[1] == '.' && nom[2] == 0)))
                continue;
            chaque(nom, e->type);
        }
    }
}

// What a symbolic link points to, read without following it.
std::optional<std::string> CibleLien(int dossier, const std::string& nom);

// Socket, FIFO or device: never opened, never walked.
bool Special(const struct stat& st);

// "dossier/nom" for the user to read (a path is never used again to act).
std::string Joindre(std::string_view dossier, std::string_view nom);

} // namespace kv::parcours
