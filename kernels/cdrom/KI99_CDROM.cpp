// The timed loops only read; their positions come from the generator or fixed sequences, never
// from what was read, and each read is a system call the compiler cannot drop.
#include "kernels/cdrom/KI99_CDROM.h"

#include "platform/KVOptique.h"
#include "kernels/commun/Real48.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

namespace {

// Holds the largest read: 40 sectors of 2 048 bytes, 81 920 bytes.
constexpr std::size_t TailleTampon = 1024 * 1024;

// Truncates toward zero: 12.9 gives 12.
std::int32_t Tronquer(long double v)
{
    return static_cast<std::int32_t>(std::trunc(v));
}

// The common part of the four measurements: buffer, untimed warm-up read of one sector, seed.
struct PreparationCD {
    // The warm-up read happens before the caller starts the clock; its result is ignored.
    PreparationCD(const TableLecteursCD& l, char x, std::uint32_t secteurEchauffement, const EnvironnementMesure& env)
        : lecteurs(l), lettre(x), hasard(0)
    {
        LireSecteursCD(lecteurs, lettre, secteurEchauffement, 1, tampon);
        // The seed comes from the environment, so the same seed gives the same sequence of
        // positions.
        hasard = Aleatoire(env.Graine());
    }
    const TableLecteursCD& lecteurs;
    char lettre;
    TamponAligne tampon{TailleTampon};
    Aleatoire hasard;
};

} // namespace

bool PresenceLecteurCD(const TableLecteursCD& lecteurs)
{
    return CompterLecteursCD(lecteurs) > 0;
}

int CompterLecteursCD(const TableLecteursCD& lecteurs)
{
    return static_cast<int>(LettresLecteursCD(lecteurs).size());
}

char PremierLecteurCD(const TableLecteursCD& lecteurs)
{
    const auto lettres = LettresLecteursCD(lecteurs);
    return lettres.empty() ? static_cast<char>('Z' + 1) : lettres.front();
}

bool AttendreCD(const TableLecteursCD& lecteurs, char lettre, const EnvironnementMesure& env)
{
    // A successful read of 10 sectors from sector 100 counts as a readable disc.
    TamponAligne tampon(10 * OctetsParSecteurCD);
    for (int essai = 0; essai < 10; ++essai) {
        if (LireSecteursCD(lecteurs, lettre, 100, 10, tampon))
            return true;
        env.Pause(500);
    }
    return false;
}

bool TailleCD(const TableLecteursCD& lecteurs, char lettre, std::uint32_t& secteurs)
{
    secteurs = 0;
    PeripheriqueBloc p(CheminLecteurCD(lecteurs, lettre), true);
    const auto n = SecteursDuDisque(p);
    // No size, or a size of zero, counts as no disc.
    if (!n || *n == 0)
        return false;
    // Sizes beyond the 32-bit range are capped at its maximum rather than wrapped.
    secteurs = static_cast<std::uint32_t>(std::min<std::uint64_t>(*n, std::numeric_limits<std::uint32_t>::max()));
    return true;
}

std::int32_t MesurerTempsAccesMoyenCD(const TableLecteursCD& lecteurs, char lettre, const EnvironnementMesure& env)
{
    PreparationCD p(lecteurs, lettre, 1, env);
    Chronometre chrono(env);
    chrono.Demarrer();
    for (int i = 0; i < 500; ++i) {
        // Positions run from sector 100 to sector 90 099.
        const auto secteur = static_cast<std::uint32_t>(100 + p.hasard.Random(90000));
        // Each read is timed and counted, whether it succeeds or fails.
        chrono.Compter(LireSecteursCD(lecteurs, lettre, secteur, 10, p.tampon));
    }
    const std::uint32_t ecoule = chrono.Arreter();
    // Multiplying by 0.002 divides by the 500 reads: an elapsed 6 000 gives 12.
    const Real48 temps = ecoule * 0.002L;
    return Tronquer(temps);
}

std::int32_t MesurerTempsAccesMaxCD(const TableLecteursCD& lecteurs, char lettre, const EnvironnementMesure& env)
{
    PreparationCD p(lecteurs, lettre, 100, env);
    Chronometre chrono(env);
    chrono.Demarrer();
    std::uint32_t position = 200000;
    for (std::uint32_t i = 1; i <= 100; ++i) {
        // Each pass reads far out (200 000 down to 150 500), then near the start (100 up to 10
        // 000), so every read follows a long jump.
        chrono.Compter(LireSecteursCD(lecteurs, lettre, position, 10, p.tampon));
        chrono.Compter(LireSecteursCD(lecteurs, lettre, i * 100, 10, p.tampon));
        position -= 500;
    }
    const std::uint32_t ecoule = chrono.Arreter();
    // Multiplying by 0.005 divides by the 200 reads.
    const Real48 temps = ecoule * 0.005L;
    return Tronquer(temps);
}

std::int32_t MesurerTauxTransfertMoyenCD(const TableLecteursCD& lecteurs, char lettre, const EnvironnementMesure& env)
{
    PreparationCD p(lecteurs, lettre, 100, env);
    Chronometre chrono(env);
    chrono.Demarrer();
    std::int32_t position = 100000;
    for (int i = 0; i < 500; ++i) {
        // The parity of this draw decides the direction of a step of 0 to 1 499 sectors.
        const std::int32_t r = p.hasard.Random(100);
        if (r % 2 == 1)
            position += p.hasard.Random(1500);
        else
            position -= p.hasard.Random(1500);
        // Leaving [100, 100 000] sends the position back to 100 000.
        if (position > 100000 || position < 100)
            position = 100000;
        chrono.Compter(LireSecteursCD(lecteurs, lettre, static_cast<std::uint32_t>(position), 40, p.tampon));
    }
    const std::uint32_t ecoule = chrono.Arreter();
    // A zero elapsed time gives 0 rather than dividing by zero.
    if (ecoule == 0)
        return 0;
    // 500 reads × 40 sectors × 2 048 bytes; bytes per second × 0.001 gives Ko/s, so 8 000 ms gives
    // 5 120.
    const Real48 octets = 40960000.0L;
    const Real48 secondes = ecoule * 0.001L;
    const Real48 taux = octets / secondes * 0.001L;
    return Tronquer(taux);
}

std::int32_t MesurerTauxTransfertMaxCD(const TableLecteursCD& lecteurs, char lettre, const EnvironnementMesure& env)
{
    PreparationCD p(lecteurs, lettre, 100, env);
    Chronometre chrono(env);
    chrono.Demarrer();
    // 250 consecutive reads cover sectors 90 000 to 99 999.
    std::uint32_t position = 90000;
    for (int i = 0; i < 250; ++i) {
        chrono.Compter(LireSecteursCD(lecteurs, lettre, position, 40, p.tampon));
        position += 40;
    }
    const std::uint32_t ecoule = chrono.Arreter();
    if (ecoule == 0)
        return 0;
    // 250 × 40 × 2 048 bytes.
    const Real48 octets = 20480000.0L;
    const Real48 secondes = ecoule * 0.001L;
    const Real48 taux = octets / secondes * 0.001L;
    return Tronquer(taux);
}

std::int32_t CalculerIndiceCD(std::int32_t a, std::int32_t b, std::int32_t c)
{
    // Clamping to 1 also covers a negative access time.
    const long double acces = std::max(a, 1);
    // a = 85, b = 1 200, c = 1 500 give 40 + 40 + 20 = 100.
    const long double x = 7225.0L / (acces * acces) * 100 * 0.4L + b * 0.08333333333333333L * 0.4L
                          + c * 0.06666666666666667L * 0.2L;
    // Rounds in the current rounding mode, which is to nearest by default.
    return static_cast<std::int32_t>(std::llrintl(x));
}

} // namespace kv
