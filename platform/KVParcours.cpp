/*
 * Opens folders relative to a parent descriptor without following links, and lists a folder's
 * entries with their metadata taken without following links. OuvrirChemin chains
 * OuvrirDossierSous. OuvrirVerifie and RemonterVerifie follow each open with an fstat identity
 * check, so a walk going down or back up stops if it would land on another object. MontageDe
 * records a root's mount once, and MemeMontage compares later folders against it.
 */
#include "platform/KVParcours.h"

#include <algorithm>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>

namespace kv::parcours {

Descripteur OuvrirRacine(const std::string& chemin)
{
    // O_DIRECTORY makes the open fail on anything that is not a folder.
    return Descripteur(::open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK));
}

Descripteur OuvrirDossierSous(int base, const std::string& nom)
{
    return Descripteur(::openat(base, nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
}

Descripteur OuvrirChemin(int base, const std::vector<std::string>& noms)
{
    // Duplicating base first means the result is always a fresh descriptor, even for an empty list
    // of names, and base itself stays open for the caller.
    Descripteur courant(::fcntl(base, F_DUPFD_CLOEXEC, 0));
    for (const std::string& n : noms) {
        // Once one level fails, the invalid descriptor is what gets returned.
        if (!courant.valid())
            break;
        courant = OuvrirDossierSous(courant.get(), n);
    }
    return courant;
}

Descripteur OuvrirVerifie(int base, const std::string& nom, const Identite& attendu)
{
    Descripteur fd = OuvrirDossierSous(base, nom);
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || IdentiteDe(st) != attendu)
        return Descripteur();
    return fd;
}

Descripteur RemonterVerifie(int dossier, const Identite& attendu)
{
    Descripteur fd(::openat(dossier, "..", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    // A parent that was renamed or replaced since it was seen has another device or inode and is
    // refused.
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || IdentiteDe(st) != attendu)
        return Descripteur();
    return fd;
}

namespace {

bool NumeroMontage(int dossier, std::uint64_t& id)
{
    struct statx sx {};
    // The mask is checked as well, because the call can succeed without filling in the mount
    // number.
    if (::statx(dossier, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MNT_ID, &sx) != 0 || !(sx.stx_mask & STATX_MNT_ID))
        return false;
    id = sx.stx_mnt_id;
    return true;
}

} // namespace

Montage MontageDe(int dossier)
{
    Montage m;
    struct stat st {};
    if (::fstat(dossier, &st) == 0)
        m.dev = st.st_dev;
    m.idConnu = NumeroMontage(dossier, m.id);
    return m;
}

bool MemeMontage(const Montage& racine, int dossier)
{
    struct stat st {};
    if (::fstat(dossier, &st) != 0 || st.st_dev != racine.dev)
        return false;
    std::uint64_t id = 0;
    // A bind mount of the same file system.
    return !(racine.idConnu && NumeroMontage(dossier, id) && id != racine.id);
}

std::vector<Entree> Lire(int dossier)
{
    std::vector<Entree> entrees;
    // A copy of the descriptor shares its offset: the listing starts again from the beginning.
    Descripteur copie(::fcntl(dossier, F_DUPFD_CLOEXEC, 0));
    DIR* d = copie.valid() ? ::fdopendir(copie.get()) : nullptr;
    if (!d)
        return entrees;
    // Released only after fdopendir succeeds. On failure the copy is still owned by the
    // Descripteur.
    copie.release();  // closedir closes it
    ::rewinddir(d);
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        Entree en;
        en.nom = e->d_name;
        // Entries are examined through the original descriptor, and an entry whose fstatat fails
        // is left out.
        if (::fstatat(dossier, e->d_name, &en.st, AT_SYMLINK_NOFOLLOW) == 0)
            entrees.push_back(std::move(en));
    }
    ::closedir(d);
    std::sort(entrees.begin(), entrees.end(), [](const Entree& a, const Entree& b) { return a.nom < b.nom; });
    return entrees;
}

std::optional<std::string> CibleLien(int dossier, const std::string& nom)
{
    char tampon[4096];
    // readlinkat adds no terminating null. A target of 4096 bytes or more comes back as its first
    // 4096 bytes.
    const ssize_t n = ::readlinkat(dossier, nom.c_str(), tampon, sizeof tampon);
    if (n < 0)
        return std::nullopt;
    return std::string(tampon, static_cast<std::size_t>(n));
}

bool Special(const struct stat& st)
{
    return S_ISSOCK(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
}

std::string Joindre(std::string_view dossier, std::string_view nom)
{
    std::string r(dossier);
    // Joindre("/", "a") gives "/a" and Joindre("x/", "a") gives "x/a". An empty folder gives the
    // name alone.
    if (!r.empty() && r.back() != '/')
        r += '/';
    r += nom;
    return r;
}

} // namespace kv::parcours
