#include "platform/KVBlocs.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

NatureChemin NatureDuMode(mode_t mode)
{
    if (S_ISBLK(mode))
        return NatureChemin::Bloc;
    if (S_ISREG(mode))
        return NatureChemin::Fichier;
    return NatureChemin::Autre;
}

// Alignment of the buffers: enough for any logical block size the kernel hands out.
constexpr std::size_t AlignementMemoire = 4096;
// Room for rounding a read to the logical block at both ends.
constexpr std::size_t MargeArrondi = 2 * 65536;

} // namespace

std::string CheminPeripherique(const Racines& racines, const std::string& nom)
{
    return (std::filesystem::path(racines.dev) / nom).string();
}

// ---------------------------------------------------------------------------------------------

TamponAligne::TamponAligne(std::size_t capacite) : capacite_(capacite)
{
    taille_ = (capacite + MargeArrondi + AlignementMemoire - 1) / AlignementMemoire * AlignementMemoire;
    base_ = static_cast<std::byte*>(std::aligned_alloc(AlignementMemoire, taille_));
    if (!base_)
        throw std::bad_alloc();
    // Touched now, so that no page fault lands inside a timed read.
    std::memset(base_, 0, taille_);
}

TamponAligne::~TamponAligne()
{
    std::free(base_);
}

// ---------------------------------------------------------------------------------------------

PeripheriqueBloc::PeripheriqueBloc(const std::string& chemin, bool sansAttente)
{
    // What the path is, before anything opens it: opening a FIFO waits for a writer, and opening a
    // character device may act on it (a serial line, a tape).
    struct stat st{};
    if (::stat(chemin.c_str(), &st) != 0) {
        erreur_ = errno;
        return;
    }
    nature_ = NatureDuMode(st.st_mode);
    if (nature_ == NatureChemin::Autre) {
        erreur_ = S_ISDIR(st.st_mode) ? EISDIR : ENOTBLK;
        return;
    }
    // O_NONBLOCK whatever the path has become since it was looked at: the opening never waits.
    const int drapeaux = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    fd_.reset(::open(chemin.c_str(), drapeaux | O_DIRECT));
    if (!fd_.valid() && errno == EINVAL && nature_ == NatureChemin::Fichier) {
        // A file system that lacks O_DIRECT: the image is still read, dropping its cached pages
        // before each read.
        fd_.reset(::open(chemin.c_str(), drapeaux));
        directe_ = false;
    }
    if (!fd_.valid()) {
        erreur_ = errno;
        return;
    }
    if (::fstat(fd_.get(), &st) != 0) {
        Refuser(errno);
        return;
    }
    nature_ = NatureDuMode(st.st_mode);
    if (nature_ == NatureChemin::Autre) {
        Refuser(S_ISDIR(st.st_mode) ? EISDIR : ENOTBLK);
        return;
    }
    bloc_ = nature_ == NatureChemin::Bloc;
    if (!bloc_)
        return;  // O_NONBLOCK changes nothing for a regular file
    int taille = 0;
    if (::ioctl(fd_.get(), BLKSSZGET, &taille) == 0 && taille > 0)
        bloc_logique_ = static_cast<std::uint32_t>(taille);
    if (sansAttente)
        return;
    // A disk is read the ordinary way. Opened without O_NONBLOCK, a drive without a medium would
    // have refused to open: so it does here.
    const int actuels = ::fcntl(fd_.get(), F_GETFL);
    if (actuels < 0 || ::fcntl(fd_.get(), F_SETFL, actuels & ~O_NONBLOCK) != 0) {
        Refuser(errno);
        return;
    }
    if (Taille().value_or(0) == 0)
        Refuser(ENOMEDIUM);
}

void PeripheriqueBloc::Refuser(int erreur)
{
    erreur_ = erreur;
    fd_.reset();
    bloc_ = false;
}

std::optional<std::uint64_t> PeripheriqueBloc::Taille() const
{
    if (!fd_.valid())
        return std::nullopt;
    if (bloc_) {
        std::uint64_t octets = 0;
        if (::ioctl(fd_.get(), BLKGETSIZE64, &octets) != 0)
            return std::nullopt;
        return octets;
    }
    struct stat st{};
    if (::fstat(fd_.get(), &st) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

bool PeripheriqueBloc::Lire(std::uint64_t octet, std::size_t longueur, TamponAligne& tampon)
{
    if (!fd_.valid())
        return false;
    for (int essai = 0; essai < 2; ++essai) {
        const std::uint64_t a = directe_ ? bloc_logique_ : 1;
        const std::uint64_t debut = octet / a * a;
        const std::uint64_t fin = (octet + longueur + a - 1) / a * a;
        const std::size_t total = static_cast<std::size_t>(fin - debut);
        erreur_ = 0;
        if (total > tampon.taille_) {
            erreur_ = ENOBUFS;
            return false;
        }
        if (!directe_)
            ::posix_fadvise(fd_.get(), static_cast<off_t>(debut), static_cast<off_t>(total), POSIX_FADV_DONTNEED);
        std::size_t lus = 0;
        bool invalide = false;
        while (lus < total) {
            const ssize_t n = ::pread(fd_.get(), tampon.base_ + lus, total - lus, static_cast<off_t>(debut + lus));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                erreur_ = errno;
                invalide = errno == EINVAL;
                break;
            }
            if (n == 0)
                break;  // end of the device or file
            lus += static_cast<std::size_t>(n);
        }
        // An image file on a file system whose direct reads need whole 4 KiB blocks: once more,
        // rounded to them, and from then on.
        if (invalide && !bloc_ && bloc_logique_ < 4096 && lus == 0) {
            bloc_logique_ = 4096;
            continue;
        }
        tampon.decalage_ = static_cast<std::size_t>(octet - debut);
        if (lus >= tampon.decalage_ + longueur)
            return true;
        if (!invalide && erreur_ == 0)
            erreur_ = ENXIO;  // the range lies beyond the end
        return false;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------

std::string ExpliquerErreurPeripherique(const std::string& chemin, int erreur, GenrePeripherique genre,
                                        NatureChemin nature)
{
    const bool disque = genre == GenrePeripherique::Disque;
    std::string raison;
    switch (erreur) {
    case EACCES:
        if (nature != NatureChemin::Bloc) {
            // An image file, or a folder on the way: its own permissions, not a group of devices.
            raison = "votre compte n'a pas le droit de lire ce fichier. Vérifiez ses droits et ceux des dossiers "
                     "qui le contiennent (ls -l), ou choisissez un fichier que vous pouvez lire.";
        } else {
            raison = disque ? "la lecture d'un disque physique demande les droits du groupe « disk ». Ajoutez votre "
                              "compte à ce groupe (sudo adduser $USER disk), ouvrez une nouvelle session et relancez le test."
                            : "la lecture d'un lecteur de CD-ROM demande les droits du groupe « cdrom ». Ajoutez votre "
                              "compte à ce groupe (sudo adduser $USER cdrom), ouvrez une nouvelle session et relancez le test.";
        }
        break;
    case EPERM:
        raison = "le système refuse de l'ouvrir, même à l'administrateur (c'est le cas de certains disques virtuels "
                 "et des conteneurs).";
        break;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        raison = "ce périphérique n'existe pas.";
        break;
    case ENOMEDIUM:
        raison = disque ? "aucun support n'est inséré dans ce lecteur (carte mémoire, disque amovible)."
                        : "le lecteur ne contient aucun disque.";
        break;
    case ENOTBLK:
        raison = "ce n'est ni un périphérique de type bloc ni un fichier image.";
        break;
    case EISDIR:
        raison = "c'est un dossier, pas un périphérique.";
        break;
    case EIO:
        raison = "erreur d'entrée/sortie (le support est peut-être endommagé).";
        break;
    case EINVAL:
        raison = "il refuse les lectures directes, sans passer par le cache du système.";
        break;
    case EBUSY:
        raison = "il est occupé par un autre programme.";
        break;
    default:
        raison = "erreur système n° " + std::to_string(erreur) + ".";
        break;
    }
    return std::string("Korvel ne peut pas lire ") + (disque ? "le disque " : "le lecteur ") + chemin + " : " + raison;
}

std::string ExpliquerErreurPeripherique(const std::string& chemin, const PeripheriqueBloc& peripherique,
                                        GenrePeripherique genre)
{
    return ExpliquerErreurPeripherique(chemin, peripherique.Erreur(), genre, peripherique.Nature());
}

} // namespace kv
