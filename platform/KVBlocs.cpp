#include "platform/KVBlocs.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/hdreg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

// Alignment of the buffers: enough for any logical block size the kernel hands out.
constexpr std::size_t AlignementMemoire = 4096;
// Room for rounding a read to the logical block at both ends.
constexpr std::size_t MargeArrondi = 2 * 65536;

bool CommencePar(const std::string& texte, const char* prefixe)
{
    return texte.rfind(prefixe, 0) == 0;
}

bool EstDisqueEntier(const std::string& nom)
{
    static const char* const familles[] = {"sd", "nvme", "vd", "hd", "mmcblk"};
    bool famille = false;
    for (const char* f : familles)
        famille = famille || CommencePar(nom, f);
    if (!famille)
        return false;
    // The boot and replay-protected areas of an eMMC are listed as disks of their own.
    if (CommencePar(nom, "mmcblk") && (nom.find("boot") != std::string::npos || nom.find("rpmb") != std::string::npos))
        return false;
    return true;
}

// Paths of a multipath NVMe disk are listed too, marked hidden.
bool EstCache(const std::filesystem::path& dossier)
{
    std::ifstream f(dossier / "hidden");
    int v = 0;
    return f >> v && v != 0;
}

} // namespace

std::vector<std::string> DisquesEntiers(const Racines& racines)
{
    std::vector<std::string> noms;
    std::error_code ec;
    const std::filesystem::path bloc = std::filesystem::path(racines.sys) / "block";
    for (const auto& e : std::filesystem::directory_iterator(bloc, ec)) {
        const std::string nom = e.path().filename().string();
        if (EstDisqueEntier(nom) && !EstCache(e.path()))
            noms.push_back(nom);
    }
    std::sort(noms.begin(), noms.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return noms;
}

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
    const int drapeaux = O_RDONLY | O_CLOEXEC | (sansAttente ? O_NONBLOCK : 0);
    fd_ = ::open(chemin.c_str(), drapeaux | O_DIRECT);
    if (fd_ < 0 && errno == EINVAL) {
        // O_DIRECT refused: by what is not a device at all, or by a file system that lacks it (an
        // image file on it is still read, dropping its cached pages before each read).
        struct stat st{};
        if (::stat(chemin.c_str(), &st) != 0) {
            // errno is the reason
        } else if (S_ISREG(st.st_mode)) {
            fd_ = ::open(chemin.c_str(), drapeaux);
            directe_ = false;
        } else {
            errno = S_ISDIR(st.st_mode) ? EISDIR : S_ISBLK(st.st_mode) ? EINVAL : ENOTBLK;
        }
    }
    if (fd_ < 0) {
        erreur_ = errno;
        return;
    }
    struct stat st{};
    if (::fstat(fd_, &st) != 0 || !(S_ISBLK(st.st_mode) || S_ISREG(st.st_mode))) {
        erreur_ = S_ISDIR(st.st_mode) ? EISDIR : ENOTBLK;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    bloc_ = S_ISBLK(st.st_mode);
    if (bloc_) {
        int taille = 0;
        if (::ioctl(fd_, BLKSSZGET, &taille) == 0 && taille > 0)
            bloc_logique_ = static_cast<std::uint32_t>(taille);
    }
}

PeripheriqueBloc::~PeripheriqueBloc()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<std::uint64_t> PeripheriqueBloc::Taille() const
{
    if (fd_ < 0)
        return std::nullopt;
    if (bloc_) {
        std::uint64_t octets = 0;
        if (::ioctl(fd_, BLKGETSIZE64, &octets) != 0)
            return std::nullopt;
        return octets;
    }
    struct stat st{};
    if (::fstat(fd_, &st) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

std::optional<GeometrieSysteme> PeripheriqueBloc::Geometrie() const
{
    if (fd_ < 0 || !bloc_)
        return std::nullopt;
    hd_geometry g{};
    if (::ioctl(fd_, HDIO_GETGEO, &g) != 0 || g.heads == 0 || g.sectors == 0)
        return std::nullopt;
    return GeometrieSysteme{g.heads, g.sectors};
}

bool PeripheriqueBloc::Lire(std::uint64_t octet, std::size_t longueur, TamponAligne& tampon)
{
    if (fd_ < 0)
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
            ::posix_fadvise(fd_, static_cast<off_t>(debut), static_cast<off_t>(total), POSIX_FADV_DONTNEED);
        std::size_t lus = 0;
        bool invalide = false;
        while (lus < total) {
            const ssize_t n = ::pread(fd_, tampon.base_ + lus, total - lus, static_cast<off_t>(debut + lus));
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

std::string ExpliquerErreurPeripherique(const std::string& chemin, int erreur, GenrePeripherique genre)
{
    const bool disque = genre == GenrePeripherique::Disque;
    std::string raison;
    switch (erreur) {
    case EACCES:
        raison = disque ? "la lecture d'un disque physique demande les droits du groupe « disk ». Ajoutez votre "
                          "compte à ce groupe (sudo adduser $USER disk), ouvrez une nouvelle session et relancez le test."
                        : "la lecture d'un lecteur de CD-ROM demande les droits du groupe « cdrom ». Ajoutez votre "
                          "compte à ce groupe (sudo adduser $USER cdrom), ouvrez une nouvelle session et relancez le test.";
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
        raison = "le lecteur ne contient aucun disque.";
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

} // namespace kv
