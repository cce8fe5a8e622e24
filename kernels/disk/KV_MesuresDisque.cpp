// The timed loops only read; their positions come from the generator or from fixed sequences,
// never from what was read, and each read is a system call the compiler cannot drop.
#include "kernels/disk/KV_MesuresDisque.h"

#include "platform/KVErreur.h"
#include "kernels/commun/Real48.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// 1 MiB: the largest read, 2 048 sectors of 512 bytes in MesurerTauxTransfertMax, fills it
// exactly, and a whole 63-sector track uses 32 256 bytes of it.
constexpr std::size_t TailleTampon = 1024 * 1024;

// The common preparation: drive index, geometry, 1 MiB buffer, one untimed read at (0, 0, 1).
struct Preparation {
    // Members initialise in declaration order, so tampon is built by its default initializer
    // before this body uses it. A failed geometry read throws, with the drive's own diagnosis when
    // there is one and a generic sentence otherwise.
    Preparation(const TableDisques& d, std::uint8_t code) : disques(d), n(NumeroDisque(code))
    {
        if (!LireGeometrie(disques, n, g)) {
            std::string raison = DiagnostiquerDisque(disques, n);
            if (raison.empty())
                raison = "Korvel ne peut pas lire la géométrie du disque " + CheminDisquePhysique(disques, n) + ".";
            throw Erreur(raison);
        }
        // The result is ignored: this read only touches sector 1 before any clock starts.
        LireCHS(disques, n, g, 0, 0, 1, 1, tampon);
    }
    const TableDisques& disques;
    std::uint8_t n;
    GeometrieDisque g;
    TamponAligne tampon{TailleTampon};
};

// Rounds toward zero: 1.5 gives 1, so an access time under 1 ms shows as 0.
std::int32_t Tronquer(long double v)
{
    return static_cast<std::int32_t>(std::trunc(v));
}

// The same quantity as the whole figure, without its truncation, beside the loop's detail.
void GarderNonTronque(const EnvironnementMesure& env, long double v)
{
    if (env.detail)
        env.detail->nonTronque = static_cast<double>(v);
}

std::int32_t Entier32(std::uint32_t v)
{
    return static_cast<std::int32_t>(v);
}

} // namespace

void LireParametresDisque(const TableDisques& disques, std::uint8_t code, TParametresDisque& p)
{
    GeometrieDisque g;
    // Reset whatever the access function left in g, so the screens get zeroes on failure.
    if (!LireGeometrie(disques, NumeroDisque(code), g))
        g = {};
    p.Tetes = static_cast<std::uint16_t>(g.TracksPerCylinder);
    p.Secteurs = static_cast<std::uint8_t>(g.SectorsPerTrack);
    // Going through uint32 keeps the low 32 bits of the 64-bit count.
    p.Cylindres = static_cast<std::int32_t>(static_cast<std::uint32_t>(g.Cylinders));
}

std::int32_t MesurerTempsAccesMoyen(const TableDisques& disques, std::uint8_t code, const EnvironnementMesure& env)
{
    Preparation p(disques, code);
    Aleatoire hasard(env.Graine());
    Chronometre chrono(env);
    chrono.Demarrer();
    for (int i = 0; i < LecturesAccesMoyen; ++i) {
        // Cylinder 0–219, head 0 to heads − 2, sector 1 to sectors per track, 10 sectors per read.
        const std::int32_t cylindre = hasard.Random(220);
        const std::int32_t tete = hasard.Random(Entier32(p.g.TracksPerCylinder) - 1);
        const std::int32_t secteur = hasard.Random(Entier32(p.g.SectorsPerTrack)) + 1;
        chrono.Compter(LireCHS(p.disques, p.n, p.g, static_cast<std::uint32_t>(cylindre),
                               static_cast<std::uint32_t>(tete), static_cast<std::uint8_t>(secteur), 10, p.tampon));
    }
    const std::uint32_t ecoule = chrono.Arreter();
    // 2 000 reads make ecoule × 0.0005 the milliseconds per read: 3 000 ms gives 1.5, returned as
    // 1.
    const Real48 temps = ecoule * 0.0005L;
    GarderNonTronque(env, ecoule * 0.0005L);
    return Tronquer(temps);
}

std::int32_t MesurerTempsAccesMax(const TableDisques& disques, std::uint8_t code, const EnvironnementMesure& env)
{
    Preparation p(disques, code);
    Aleatoire hasard(env.Graine());
    // Each call draws a cylinder among the ten from premierCylindre, any head and any sector, then
    // reads 10 sectors.
    auto lire = [&](std::int32_t premierCylindre) {
        const std::int32_t cylindre = hasard.Random(10) + premierCylindre;
        const auto tete = static_cast<std::uint8_t>(hasard.Random(Entier32(p.g.TracksPerCylinder)));
        const std::int32_t secteur = hasard.Random(Entier32(p.g.SectorsPerTrack)) + 1;
        return LireCHS(p.disques, p.n, p.g, static_cast<std::uint32_t>(cylindre), tete,
                       static_cast<std::uint8_t>(secteur), 10, p.tampon);
    };
    Chronometre chrono(env);
    chrono.Demarrer();
    // Cylinders 0–9 and 200–209 alternate, so every read after the first moves at least 191
    // cylinders.
    for (int i = 0; i < PairesAccesMax; ++i) {
        chrono.Compter(lire(0));
        chrono.Compter(lire(200));
    }
    const std::uint32_t ecoule = chrono.Arreter();
    // Per-read average times 1.9: 4 000 ms gives 2 × 1.9 = 3.8, returned as 3.
    const Real48 temps = ecoule * 1.9L * 0.0005L;
    GarderNonTronque(env, ecoule * 1.9L * 0.0005L);
    return Tronquer(temps);
}

std::int32_t MesurerTauxTransfertMoyen(const TableDisques& disques, std::uint8_t code, const EnvironnementMesure& env)
{
    Preparation p(disques, code);
    Aleatoire hasard(env.Graine());
    // One whole track per read: 63 sectors, or 32 256 bytes, with the fixed geometry.
    const std::uint32_t piste = p.g.SectorsPerTrack;
    Chronometre chrono(env);
    chrono.Demarrer();
    std::uint16_t cylindre = 100;
    for (int i = 0; i < PairesTransfertMoyen; ++i) {
        const std::int32_t r = hasard.Random(100);
        // 16-bit unsigned: below 0 wraps to a large value, which the next test sends back to 100.
        if (r % 2 == 1)
            cylindre = static_cast<std::uint16_t>(cylindre + hasard.Random(20));
        else
            cylindre = static_cast<std::uint16_t>(cylindre - hasard.Random(20));
        if (cylindre > 200)
            cylindre = 100;
        // Heads 0 and 1 of one cylinder from sector 1, so each pair reads two consecutive tracks.
        chrono.Compter(LireCHS(p.disques, p.n, p.g, cylindre, 0, 1, piste, p.tampon));
        chrono.Compter(LireCHS(p.disques, p.n, p.g, cylindre, 1, 1, piste, p.tampon));
    }
    const std::uint32_t ecoule = chrono.Arreter();
    // Counts all 2 000 reads, failed or not: 63 × 2 000 × 512 = 64 512 000 bytes.
    const Real48 octets = static_cast<long double>(piste) * 2000 * 512;
    const Real48 secondes = ecoule * 0.001L;
    // A clock that saw 0 ms would divide by zero below, so the rate is 0 instead.
    if (ecoule == 0)
        return 0;
    // Thousands of bytes per second: 5 000 ms gives 64 512 000 / 5 × 0.001 = 12 902 Ko/s.
    const Real48 taux = octets / secondes * 0.001L;
    return Tronquer(taux);
}

std::int32_t MesurerTauxTransfertMax(const TableDisques& disques, std::uint8_t code, const EnvironnementMesure& env)
{
    Preparation p(disques, code);
    Chronometre chrono(env);
    chrono.Demarrer();
    // 1 MiB blocks back to back from sector 1: sectors 1, 2 049, 4 097 and on. No generator is
    // used, so the positions never vary.
    for (std::uint32_t i = 1; i <= LecturesTransfertMax; ++i)
        chrono.Compter(LireSecteurs(p.disques, p.n, (i - 1) * 2048 + 1, 2048, p.tampon));
    const std::uint32_t ecoule = chrono.Arreter();
    if (ecoule == 0)
        return 0;
    const Real48 secondes = ecoule * 0.001L;
    // 83 886 080 is 80 × 2 048 × 512 bytes; 400 ms gives 209 715 Ko/s.
    const Real48 taux = 83886080.0L / secondes * 0.001L;
    return Tronquer(taux);
}

std::int32_t CalculerIndiceHD(std::int32_t a, std::int32_t t)
{
    // t × 0.024 and (20 − a) × 4, each stored as a Real48; an access time above 20 ms makes
    // partieA negative.
    const Real48 partieT = t * 0.6L * 0.04L;
    const Real48 partieA = (20 - static_cast<long double>(a)) * 0.05L * 0.4L * 200;
    const Real48 x = (static_cast<long double>(partieA) + partieT) * 0.3333333333333333L;
    // Example: a = 8, t = 12 902 gives (48 + 309.648) / 3 = 119.216, and llrintl makes 119 under
    // the default rounding mode.
    return static_cast<std::int32_t>(std::llrintl(x));
}

int CompterDisquesPhysiques(const TableDisques& disques)
{
    TamponAligne tampon(TailleTampon);
    int nombre = 0;
    // Indices are 8-bit, so at most 256 drives are probed. The first drive that cannot read sector
    // 1 ends the count, even when later ones would read.
    for (int n = 0; n < 256; ++n) {
        if (!LireSecteurs(disques, static_cast<std::uint8_t>(n), 1, 1, tampon))
            break;
        ++nombre;
    }
    return nombre;
}

std::uint64_t FinDesLectures(const GeometrieDisque& g)
{
    const std::uint64_t h = g.TracksPerCylinder;
    const std::uint64_t s = g.SectorsPerTrack;
    const std::uint64_t teteMaxMoyen = h >= 2 ? h - 2 : 0;  // heads drawn in [0, heads − 1)
    const std::uint64_t teteMax = h >= 1 ? h - 1 : 0;
    // The farthest start is cylinder 219, head heads − 2 and sector s; the read's 10 sectors are
    // added to it.
    const std::uint64_t accesMoyen = (219 * h + teteMaxMoyen) * s + s + 10;
    const std::uint64_t accesMax = (209 * h + teteMax) * s + s + 10;
    const std::uint64_t transfertMoyen = (200 * h + 1) * s + 1 + s;
    const std::uint64_t transfertMax = std::uint64_t{LecturesTransfertMax - 1} * 2048 + 1 + 2048;
    // With 255 × 63, average access wins: 3 534 247 sectors, or 1 809 534 464 bytes.
    return std::max({accesMoyen, accesMax, transfertMoyen, transfertMax});
}

std::string VerifierDisque(const TableDisques& disques, std::uint8_t code)
{
    const std::uint8_t n = NumeroDisque(code);
    const std::string chemin = CheminDisquePhysique(disques, n);
    // Too small comes first: an empty image opens, and only its size says what is wrong with it.
    GeometrieDisque g;
    const auto taille = TailleDisque(disques, n);
    const bool geometrie = LireGeometrie(disques, n, g);
    if (taille && geometrie) {
        // Skipped when the size or the geometry is unknown, leaving that case to the checks below.
        if (const std::uint64_t besoin = FinDesLectures(g) * OctetsParSecteur; *taille < besoin)
            return TexteDisqueTropPetit(chemin, *taille, besoin);
    }
    if (std::string raison = DiagnostiquerDisque(disques, n); !raison.empty())
        return raison;
    // The drive opened and read sector 1, yet its size or geometry could not be had.
    if (!taille || !geometrie)
        return "Korvel ne peut pas lire la géométrie du disque " + chemin + ".";
    return {};
}

} // namespace kv
