/*
 * Writes files by building a complete copy beside the target and renaming it over the target, and
 * reads only regular files. FichierProvisoire's constructor creates, fills, syncs and closes the
 * hidden copy. Remplacer() checks the target again and renames the copy. The destructor deletes a
 * copy that was never renamed, so a throw at any step leaves the target untouched. Each failing
 * errno becomes French text through CauseSysteme and is thrown by Echec.
 */
#include "platform/KVFichierSur.h"

#include "platform/KVDescripteur.h"
#include "platform/KVErreur.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

std::string CauseSysteme(int code)
{
    // An unlisted code falls to its number, for example 200 gives "erreur système n° 200"; EINVAL
    // reads as "not a regular file" because OuvrirFichierOrdinaire sets it for that case.
    switch (code) {
    case EACCES:
    case EPERM: return "accès refusé";
    case ENOENT: return "fichier ou dossier introuvable";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case ENOSPC: return "disque plein";
    case EDQUOT: return "quota de disque dépassé";
    case EROFS: return "support en lecture seule";
    case EISDIR: return "un dossier porte ce nom";
    case EEXIST: return "le fichier existe déjà";
    case ELOOP: return "lien symbolique refusé";
    case ENAMETOOLONG: return "nom trop long";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case EBUSY: return "ressource occupée";
    case EIO: return "erreur d'entrée/sortie du support";
    case ENOMEM: return "mémoire insuffisante";
    case EFBIG: return "fichier trop grand";
    case EINVAL: return "ce n'est pas un fichier ordinaire";
    case ENXIO:
    case ENODEV: return "périphérique absent";
    case EPIPE: return "la sortie a été fermée";
    case EBADF: return "sortie fermée";
    case ETIMEDOUT: return "délai dépassé";
    case ECONNREFUSED: return "connexion refusée";
    case EAGAIN: return "ressource momentanément indisponible";
    default: return "erreur système n° " + std::to_string(code);
    }
}

namespace {

[[noreturn]] void Echec(const std::string& nom, const std::string& cause)
{
    throw Erreur("Impossible d'écrire le fichier « " + nom + " » : " + cause + ".");
}

// Folder part used for the temporary name: "a/b.txt" gives "a", "/b.txt" gives "/", and a bare
// "b.txt" gives ".".
std::string Dossier(const std::string& chemin)
{
    const auto barre = chemin.rfind('/');
    if (barre == std::string::npos)
        return ".";
    return barre == 0 ? "/" : chemin.substr(0, barre);
}

std::string Base(const std::string& chemin)
{
    const auto barre = chemin.rfind('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// Six random bytes, each reduced modulo 36 to a letter or a digit (byte 37 gives 'b');
// std::random_device fills them when getrandom does not return all six.
std::string Suffixe()
{
    unsigned char octets[6];
    if (::getrandom(octets, sizeof octets, 0) != static_cast<ssize_t>(sizeof octets)) {
        std::random_device r;
        for (auto& o : octets)
            o = static_cast<unsigned char>(r());
    }
    static const char chiffres[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s;
    for (unsigned char o : octets)
        s += chiffres[o % 36];
    return s;
}

} // namespace

bool EcrireTout(int fd, std::string_view donnees)
{
    while (!donnees.empty()) {
        const ssize_t n = ::write(fd, donnees.data(), donnees.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Zero bytes written with no error would make the loop spin forever, so it is reported as
        // EIO.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        donnees.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

namespace {

// Empty only for a regular file; the data comes from lstat, so a link is reported as a link, not
// as what it points at.
std::string RefusDe(const struct stat& etat)
{
    if (S_ISLNK(etat.st_mode))
        return "c'est un lien symbolique, qui ne sera pas suivi";
    if (S_ISDIR(etat.st_mode))
        return "un dossier porte ce nom";
    if (!S_ISREG(etat.st_mode))
        return "ce n'est pas un fichier ordinaire (périphérique, tube ou socket)";
    return {};
}

} // namespace

std::string RefusCible(const std::string& chemin)
{
    struct stat etat{};
    return ::lstat(chemin.c_str(), &etat) == 0 ? RefusDe(etat) : std::string();
}

FichierProvisoire::FichierProvisoire(const std::string& cible, std::string_view contenu, const std::string& nomAffiche)
    : cible_(cible), nomAffiche_(nomAffiche.empty() ? cible : nomAffiche)
{
    if (cible.empty() || cible.back() == '/')
        Echec(nomAffiche_, "nom de fichier vide");
    // The mode of a file replaced is kept; a new one gets the usual 0666 less the umask.
    struct stat etat{};
    const bool existe = ::lstat(cible.c_str(), &etat) == 0;
    if (existe) {
        if (const std::string refus = RefusDe(etat); !refus.empty())
            Echec(nomAffiche_, refus);
    }
    // Only the permission and special bits of the replaced file are kept.
    const mode_t mode = existe ? etat.st_mode & 07777 : 0666;

    Descripteur fd;
    // O_EXCL makes each name new: a collision (EEXIST) retries with a fresh suffix, up to 100
    // tries, and any other error ends at once; target "notes.txt" gives
    // "./.notes.txt.k3x9ab.kvtmp".
    for (int essai = 0; essai < 100 && !fd.valid(); ++essai) {
        provisoire_ = Dossier(cible) + "/." + Base(cible) + "." + Suffixe() + ".kvtmp";
        fd.reset(::open(provisoire_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode));
        if (!fd.valid() && errno != EEXIST) {
            const int code = errno;
            provisoire_.clear();
            Echec(nomAffiche_, code == ENOENT ? std::string("dossier introuvable") : CauseSysteme(code));
        }
    }
    if (!fd.valid()) {
        provisoire_.clear();
        Echec(nomAffiche_, CauseSysteme(EEXIST));
    }
    // A constructor that throws runs no destructor: the new file goes here.
    const auto abandonner = [this](int code) {
        ::unlink(provisoire_.c_str());
        provisoire_.clear();
        Echec(nomAffiche_, CauseSysteme(code));
    };
    if (existe)
        ::fchmod(fd.get(), mode);  // the umask may have narrowed it
    // fsync comes before close, so the bytes are on disk before the rename can show them under the
    // target name.
    if (!EcrireTout(fd.get(), contenu) || ::fsync(fd.get()) != 0)
        abandonner(errno);
    // The descriptor is released first so it is closed only once; a failing close also counts as a
    // failed write and removes the copy.
    if (::close(fd.release()) != 0)
        abandonner(errno);
}

// The source's provisoire_ is emptied, so its destructor deletes nothing that this object now
// owns.
FichierProvisoire::FichierProvisoire(FichierProvisoire&& autre) noexcept
    : cible_(std::move(autre.cible_)), provisoire_(std::exchange(autre.provisoire_, {})),
      nomAffiche_(std::move(autre.nomAffiche_))
{
}

FichierProvisoire::~FichierProvisoire()
{
    if (!provisoire_.empty())
        ::unlink(provisoire_.c_str());
}

void FichierProvisoire::Remplacer()
{
    // Empty after a successful call or after a move, so a second call does nothing.
    if (provisoire_.empty())
        return;
    // Checked again: the target may have become a link or a device since the file was built.
    // rename() itself never follows a link at the target, it replaces it.
    if (const std::string refus = RefusCible(cible_); !refus.empty())
        Echec(nomAffiche_, refus);
    // On failure provisoire_ is kept, so the destructor still deletes the copy.
    if (::rename(provisoire_.c_str(), cible_.c_str()) != 0) {
        const int code = errno;
        Echec(nomAffiche_, CauseSysteme(code));
    }
    provisoire_.clear();
    // The new name reaches the disk with the folder.
    const Descripteur dossier(::open(Dossier(cible_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dossier.valid())
        ::fsync(dossier.get());
}

// If either step throws, the copy is removed, by the constructor itself or by f's destructor, and
// the exception passes on.
void EcrireFichierSur(const std::string& cible, std::string_view contenu)
{
    FichierProvisoire f(cible, contenu);
    f.Remplacer();
}

int OuvrirFichierOrdinaire(const std::string& chemin)
{
    // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer.
    Descripteur fd(::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid())
        return -1;
    struct stat etat{};
    // fstat on the descriptor checks the very file that was opened, not whatever the path names
    // afterwards.
    if (::fstat(fd.get(), &etat) != 0)
        return -1;
    if (!S_ISREG(etat.st_mode)) {
        errno = S_ISDIR(etat.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    // Reads of a regular file never block; the flag is dropped for the callers that do not expect it.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd.release();
}

bool LireFichierOrdinaire(const std::string& chemin, std::string& contenu, std::size_t maximum)
{
    contenu.clear();
    const Descripteur fd(OuvrirFichierOrdinaire(chemin));
    if (!fd.valid())
        return false;
    struct stat etat{};
    // The announced size gives an early refusal; the loop still counts bytes, because a file can
    // grow, and /proc files report size 0.
    if (::fstat(fd.get(), &etat) == 0 && static_cast<std::size_t>(etat.st_size) > maximum) {
        errno = EFBIG;
        return false;
    }
    char tampon[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), tampon, sizeof tampon);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        // For example, with maximum 100000: after 65536 bytes, a second read of 40000 would make
        // 105536, so the read stops with EFBIG.
        if (contenu.size() + static_cast<std::size_t>(n) > maximum) {
            errno = EFBIG;
            return false;
        }
        contenu.append(tampon, static_cast<std::size_t>(n));
    }
}

std::istringstream FluxFichierOrdinaire(const std::string& chemin, std::size_t maximum)
{
    std::string contenu;
    if (!LireFichierOrdinaire(chemin, contenu, maximum))
        contenu.clear();
    return std::istringstream(std::move(contenu));
}

} // namespace kv
