#include "kernels/cartemem/MesureCarte.h"

#include "platform/KVEncodage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kv::carte {

namespace {

// The whole of `n` bytes, through interruptions and short writes.
bool EcrireTout(int fd, const char* donnees, std::size_t n)
{
    while (n > 0) {
        const ssize_t ecrit = ::write(fd, donnees, n);
        if (ecrit < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        donnees += ecrit;
        n -= static_cast<std::size_t>(ecrit);
    }
    return true;
}

} // namespace

const std::string& LigneTest()
{
    static const std::string ligne = VersWindows1252(
        "Ceci est un test de débit en écriture sur carte mémoire. C'est un exemple simple de flux "
        "texte. Mais c'est parfaitement suffisant pour être significatif") + "\r\n";
    return ligne;
}

std::string CheminFichierTest(const std::string& point)
{
    if (!point.empty() && point.back() == '/')
        return point + NomFichierTest;
    return point + "/" + NomFichierTest;
}

std::int64_t TailleNominale(std::int64_t mio)
{
    struct Plage {
        std::int64_t min, max, nominale;
    };
    static constexpr Plage plages[] = {
        {14, 18, 16}, {30, 34, 32}, {60, 66, 64}, {100, 132, 128}, {200, 260, 256},
        {480, 530, 512}, {900, 1200, 1024}, {1800, 2300, 2048}, {3800, 5500, 4096}, {6000, 9000, 8192},
    };
    for (const auto& p : plages)
        if (mio > p.min && mio < p.max)
            return p.nominale;
    return mio;
}

bool EspaceSuffisant(std::uint64_t octetsLibres)
{
    return octetsLibres >= static_cast<std::uint64_t>(EspaceMinimum);
}

std::string TexteElement(const std::string& point, std::int64_t tailleMio, std::int64_t libreMio)
{
    return "Unité " + point + ":   " + std::to_string(tailleMio) + " Mo" + " (dont " + std::to_string(libreMio)
        + " Mo libre)";
}

std::int32_t Debit(std::uint32_t t0, std::uint32_t t1)
{
    std::uint64_t ms = static_cast<std::uint32_t>(t1 - t0);
    if (ms == 0)
        ms = 1;
    const auto octets = static_cast<std::uint64_t>(TailleFichier);
    std::uint64_t q = octets / ms;
    const std::uint64_t r = octets % ms;
    if (2 * r > ms || (2 * r == ms && (q & 1)))
        ++q;
    return static_cast<std::int32_t>(q);
}

std::int32_t TestEcriture(const std::string& point, const SourceTicks& ticks, std::uint32_t* dureeMs)
{
    const std::string chemin = CheminFichierTest(point);
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return ErreurOuverture;

    const std::string& ligne = LigneTest();
    std::array<char, TailleTampon> tampon{};
    std::size_t rempli = 0;
    bool ok = true;

    const std::uint32_t t0 = ticks();
    for (int i = 0; i < NombreLignes && ok; ++i) {
        const char* p = ligne.data();
        std::size_t reste = ligne.size();
        while (reste > 0 && ok) {
            const std::size_t n = std::min(reste, TailleTampon - rempli);
            std::memcpy(tampon.data() + rempli, p, n);
            rempli += n;
            p += n;
            reste -= n;
            if (rempli == TailleTampon) {
                ok = EcrireTout(fd, tampon.data(), rempli);
                rempli = 0;
            }
        }
    }
    if (ok && rempli > 0)
        ok = EcrireTout(fd, tampon.data(), rempli);
    if (::fsync(fd) != 0)
        ok = false;
    if (::close(fd) != 0)
        ok = false;
    const std::uint32_t t1 = ticks();
    if (dureeMs)
        *dureeMs = t1 - t0;

    if (!ok) {
        EffacerFichierTest(point);
        return ErreurEntreeSortie;
    }
    return Debit(t0, t1);
}

std::int32_t TestLecture(const std::string& point, const SourceTicks& ticks, std::uint32_t* dureeMs)
{
    const std::string chemin = CheminFichierTest(point);
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return ErreurOuverture;
    // The file was synced when written: its pages are clean and can be dropped, so the read
    // comes from the card even when it was not really taken out.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);

    std::array<char, TailleTampon> tampon{};
    std::int64_t total = 0;
    bool ok = true;

    const std::uint32_t t0 = ticks();
    for (;;) {
        const ssize_t lu = ::read(fd, tampon.data(), tampon.size());
        if (lu < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (lu == 0)
            break;
        total += lu;
    }
    if (::close(fd) != 0)
        ok = false;
    const std::uint32_t t1 = ticks();
    if (dureeMs)
        *dureeMs = t1 - t0;

    if (!ok || total != TailleFichier)
        return ErreurEntreeSortie;
    return Debit(t0, t1);
}

void EffacerFichierTest(const std::string& point)
{
    ::unlink(CheminFichierTest(point).c_str());
}

} // namespace kv::carte
