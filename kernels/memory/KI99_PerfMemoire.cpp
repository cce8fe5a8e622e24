// Memory throughput kernel.
//
// Measured: block copies of a source block into a destination block of the same size, nothing
// else inside the timed loops. The copy is CopierBloc, a 32-bit word string move written in
// inline assembly: the compiler can neither replace it (by a vector memcpy) nor drop it (the asm
// is volatile and clobbers memory), and it never sees through it to remove repeated copies.
// Left out on purpose: allocation, filling and the first (warm-up) copy of every block stay
// outside the timing; the copy-rate protocol rests 300 ms before each run and keeps the best.
// Every source block is written before it is read: on Linux a page that was never written reads
// from one shared zero page, and a copy from it would stay in the cache whatever the block size.
// The RAM rate comes from a block beyond the last-level cache (TailleBlocRAM), timed like the
// sweep's sizes over as many bytes as the largest of them.
#include "kernels/memory/KI99_PerfMemoire.h"

#include "platform/KVErreur.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>
#include <utility>

namespace kv {

std::array<std::int32_t, NombreTailles> DebitsBlocs{};
std::int32_t DebitL1 = 0;
std::int32_t DebitL2 = 0;
std::int32_t DebitRAM = 0;
std::size_t BlocDebitRAM = 0;

void ReinitialiserDebits()
{
    DebitsBlocs.fill(0);
    DebitL1 = 0;
    DebitL2 = 0;
    DebitRAM = 0;
    BlocDebitRAM = 0;
}

namespace {

// Blocks start on a cache line: two blocks whose offsets within a line differ copy up to a
// third slower with the string move, and a heap's headers would decide that by chance.
constexpr std::size_t Alignement = 64;

// A block of memory freed with its owner; not copyable.
class Bloc {
public:
    explicit Bloc(std::size_t taille) : taille_(taille)
    {
        const std::size_t arrondie = (taille + Alignement - 1) / Alignement * Alignement;
        octets_ = static_cast<unsigned char*>(std::aligned_alloc(Alignement, arrondie));
        if (!octets_)
            throw Erreur("Mémoire insuffisante");
    }
    ~Bloc() { std::free(octets_); }
    Bloc(const Bloc&) = delete;
    Bloc& operator=(const Bloc&) = delete;

    unsigned char* Octets() const { return octets_; }
    std::size_t Taille() const { return taille_; }
    std::span<std::uint32_t> Mots() const
    {
        return {reinterpret_cast<std::uint32_t*>(octets_), taille_ / sizeof(std::uint32_t)};
    }

private:
    unsigned char* octets_ = nullptr;
    std::size_t taille_ = 0;
};

// The copy-rate buffers, from PreparerTampons to LibererTampons.
Bloc* tamponA = nullptr;
Bloc* tamponB = nullptr;

// Round to nearest, an exact half to the even neighbour (the default rounding mode).
std::int32_t ArrondirPair(long double valeur)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::llrintl(valeur)));
}

void Dormir(unsigned ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Frees both buffers if a run is left by an exception.
struct GardeTampons {
    ~GardeTampons() { LibererTampons(); }
};

MesureDebitCopie MesurerCopie(const OutilsDebitCopie& outils, int essais)
{
    PreparerTampons();
    GardeTampons garde;
    std::uint32_t meilleur = 0;
    for (int i = 0; i < essais; ++i) {
        if (outils.traiterMessages)
            outils.traiterMessages();
        if (outils.dormir)
            outils.dormir(300);
        else
            Dormir(300);
        const std::uint32_t t0 = outils.ticks();
        if (outils.passe)
            outils.passe();
        else
            PasseCopie();
        const std::uint32_t t1 = outils.ticks();
        const std::uint32_t d = t1 - t0;  // the tick counter wraps at 2^32
        if (i == 0 || d < meilleur)
            meilleur = d;
    }
    LibererTampons();

    MesureDebitCopie m;
    m.tempsMs = meilleur;
    m.debit = meilleur == 0 ? 0.0L : KioParPasse / meilleur;
    m.indice = CalculerIndiceMem(ArrondirPair(m.debit));
    return m;
}

// A rate that a signed 32-bit entry can hold, or 0 ("not measured") when it cannot.
std::int32_t EntreeDebit(long double octetsParMs)
{
    if (!(octetsParMs >= 0) || octetsParMs >= static_cast<long double>(INT32_MAX) + 0.5L)
        return 0;
    return ArrondirPair(octetsParMs);
}

template <class Copie>
void Balayer(const HorlogeFine& horloge, Copie&& copier, bool rapide, std::size_t tailleBlocRAM,
             std::array<std::int32_t, NombreTailles>* bruts)
{
    const int nombre = rapide ? NombreTaillesRapide : NombreTailles;
    const std::optional<std::int64_t> debut = horloge.lire ? horloge.lire() : std::nullopt;
    const std::optional<std::int64_t> frequence = debut && horloge.frequence ? horloge.frequence() : std::nullopt;
    if (!debut || !frequence || *frequence <= 0) {
        // No high-resolution counter: no measurement, the table keeps its values.
        if (bruts)
            *bruts = DebitsBlocs;
        TraiterDebits(nombre);
        return;
    }
    const long double f = static_cast<long double>(*frequence);
    // A reading that fails after the first one counts as no time elapsed.
    auto lire = [&horloge] { return horloge.lire().value_or(0); };

    // Fresh blocks, the source written and one untimed warm-up copy (every page of both touched),
    // then the timed copies alone. The two counter readings around them.
    auto chronometrer = [&](std::size_t taille, int repetitions) {
        Bloc a(taille), b(taille);
        std::memset(a.Octets(), 0x5A, taille);
        copier(b.Octets(), a.Octets(), taille);
        const std::int64_t t0 = lire();
        for (int i = 0; i < repetitions; ++i)
            copier(b.Octets(), a.Octets(), taille);
        const std::int64_t t1 = lire();
        return std::pair{t0, t1};
    };
    // A rate from the 64-bit difference of the two readings; 0 when no time elapsed.
    auto debit = [f](std::int64_t ecart, int repetitions, std::size_t taille) -> std::int32_t {
        if (ecart <= 0)
            return 0;
        const Real48 ms = static_cast<long double>(ecart) * 1000 / f;
        return EntreeDebit(static_cast<long double>(repetitions) * static_cast<long double>(taille) / ms);
    };

    int repetitions = 200;
    if (!rapide) {
        const auto [t0, t1] = chronometrer(TailleTampon, 1000);
        const Real48 ms = static_cast<long double>(t1 - t0) * 1000 / f;
        repetitions = ms >= 800.0L ? 500 : 2000;
    }

    for (int k = 1; k <= nombre; ++k) {
        const std::size_t taille = TailleBloc(k);
        const auto [t0, t1] = chronometrer(taille, repetitions);
        std::int32_t& entree = DebitsBlocs[static_cast<std::size_t>(k - 1)];
        if (!rapide) {
            entree = debit(t1 - t0, repetitions, taille);
        } else {
            // The low 32 bits of each reading, their difference as a signed 32-bit value.
            const auto ecart = static_cast<std::int32_t>(static_cast<std::uint32_t>(t1) - static_cast<std::uint32_t>(t0));
            Real48 ms = static_cast<long double>(ecart) * 1000 / f;
            if (ms <= 0)
                ms = 1.0L;
            const long double octets = static_cast<long double>(repetitions) * static_cast<long double>(taille);
            entree = EntreeDebit(octets / ms);
        }
    }

    std::int32_t debitRAM = 0;
    if (!rapide && tailleBlocRAM > 0) {
        const int n = RepetitionsBlocRAM(repetitions, tailleBlocRAM);
        const auto [t0, t1] = chronometrer(tailleBlocRAM, n);
        debitRAM = debit(t1 - t0, n, tailleBlocRAM);
    }

    if (bruts)
        *bruts = DebitsBlocs;
    TraiterDebits(nombre);
    if (debitRAM > 0) {
        DebitRAM = debitRAM;
        BlocDebitRAM = tailleBlocRAM;
    }
}

} // namespace

void CopierBloc(void* destination, const void* source, std::size_t taille)
{
    const auto d = reinterpret_cast<std::uintptr_t>(destination);
    const auto s = reinterpret_cast<std::uintptr_t>(source);
    if (taille == 0 || d == s)
        return;
    std::size_t mots = taille / 4;
    std::size_t reste = taille % 4;
    const bool versLeBas = d > s && d - s < taille;
#if defined(__x86_64__) || defined(__i386__)
    std::uintptr_t di = d;
    std::uintptr_t si = s;
    if (!versLeBas) {
        asm volatile("rep movsl" : "+D"(di), "+S"(si), "+c"(mots) : : "memory");
        if (reste)
            asm volatile("rep movsb" : "+D"(di), "+S"(si), "+c"(reste) : : "memory");
    } else {
        // From the last word down, then the first reste bytes, still downward.
        di = d + taille - 4;
        si = s + taille - 4;
        asm volatile("std\n\t"
                     "rep movsl\n\t"
                     "add $3, %0\n\t"
                     "add $3, %1\n\t"
                     "mov %3, %2\n\t"
                     "rep movsb\n\t"
                     "cld"
                     : "+D"(di), "+S"(si), "+c"(mots)
                     : "r"(reste)
                     : "memory", "cc");
    }
#else
    // Other processors have no string move: the C library's memmove stands in.
    (void)mots;
    (void)reste;
    (void)versLeBas;
    std::memmove(destination, source, taille);
#endif
}

// --- copy rate ----------------------------------------------------------------------------------

void PreparerTampons()
{
    LibererTampons();
    tamponA = new Bloc(TailleTampon);
    tamponB = new Bloc(TailleTampon);
    // Word by word through volatile pointers: one load and one store per word, not a block copy.
    auto* a = reinterpret_cast<volatile std::uint32_t*>(tamponA->Octets());
    auto* b = reinterpret_cast<volatile std::uint32_t*>(tamponB->Octets());
    const std::size_t mots = TailleTampon / sizeof(std::uint32_t);
    for (std::size_t i = 0; i < mots; ++i)
        a[i] = static_cast<std::uint32_t>(i + 1);
    for (std::size_t i = 0; i < mots; ++i)
        b[i] = a[i];
}

void PasseCopie()
{
    if (!tamponA || !tamponB)
        throw Erreur("Les tampons de copie ne sont pas préparés");
    unsigned char* const b = tamponB->Octets();
    const unsigned char* const a = tamponA->Octets();
    for (int i = 0; i < CopiesParPasse; ++i)
        CopierBloc(b, a, TailleTampon);
}

void LibererTampons()
{
    delete tamponB;
    tamponB = nullptr;
    delete tamponA;
    tamponA = nullptr;
}

std::span<std::uint32_t> TamponA()
{
    return tamponA ? tamponA->Mots() : std::span<std::uint32_t>{};
}

std::span<std::uint32_t> TamponB()
{
    return tamponB ? tamponB->Mots() : std::span<std::uint32_t>{};
}

std::int32_t CalculerIndiceMem(std::int32_t debit)
{
    Real48 x = static_cast<long double>(debit) * 100 / DiviseurIndiceMem;
    x = static_cast<long double>(x) * 0.5L;
    x = static_cast<long double>(x) * 0.11990407673860911L;  // 1 / 8.34
    return ArrondirPair(x);
}

MesureDebitCopie MesurerDebitCopie(const OutilsDebitCopie& outils)
{
    return MesurerCopie(outils, 3);
}

MesureDebitCopie MesurerDebitCopieCourt(const OutilsDebitCopie& outils)
{
    return MesurerCopie(outils, 1);
}

// --- cache-level sweep --------------------------------------------------------------------------

HorlogeFine HorlogeFineSysteme()
{
    return {[]() -> std::optional<std::int64_t> { return CompteurHauteResolution(); },
            []() -> std::optional<std::int64_t> { return FrequenceHauteResolution; }};
}

std::size_t TailleBlocRAM(std::optional<std::uint64_t> cacheDernierNiveau)
{
    const std::uint64_t cache = cacheDernierNiveau.value_or(CacheDernierNiveauSuppose);
    if (cache < TailleBloc(NombreTailles))
        return 0;
    constexpr std::uint64_t Mio = std::uint64_t(1) << 20;
    // A cache too large for four times it to be addressed gives the largest whole MiB.
    const std::uint64_t plafond = std::numeric_limits<std::size_t>::max() / Mio * Mio;
    if (cache > plafond / 4)
        return static_cast<std::size_t>(plafond);
    return static_cast<std::size_t>((4 * cache + Mio - 1) / Mio * Mio);
}

int RepetitionsBlocRAM(int repetitionsBalayage, std::size_t tailleBlocRAM)
{
    constexpr int Minimum = 4;
    if (tailleBlocRAM == 0)
        return Minimum;
    const std::uint64_t octets = static_cast<std::uint64_t>(repetitionsBalayage) * TailleBloc(NombreTailles);
    const std::uint64_t n = (octets + tailleBlocRAM - 1) / tailleBlocRAM;
    return static_cast<int>(std::max<std::uint64_t>(n, Minimum));
}

void MesurerDebitsCache(std::size_t tailleBlocRAM, std::array<std::int32_t, NombreTailles>* bruts)
{
    Balayer(HorlogeFineSysteme(), CopierBloc, false, tailleBlocRAM, bruts);
}

void MesurerDebitsCache(const HorlogeFine& horloge, const FonctionCopie& copier, std::size_t tailleBlocRAM,
                        std::array<std::int32_t, NombreTailles>* bruts)
{
    Balayer(horloge, copier, false, tailleBlocRAM, bruts);
}

void MesurerDebitsCacheRapide()
{
    Balayer(HorlogeFineSysteme(), CopierBloc, true, 0, nullptr);
}

void MesurerDebitsCacheRapide(const HorlogeFine& horloge, const FonctionCopie& copier)
{
    Balayer(horloge, copier, true, 0, nullptr);
}

void TraiterDebits(int nombreTailles)
{
    if (nombreTailles < 1 || nombreTailles > NombreTailles)
        return;
    auto& t = DebitsBlocs;
    const auto n = static_cast<std::size_t>(nombreTailles);
    // Levelling: from the next-to-last entry down, each takes the larger size's rate if it is higher.
    for (std::size_t k = n - 1; k >= 1; --k) {
        if (t[k - 1] < t[k])
            t[k - 1] = t[k];
    }
    DebitL1 = t[0];
    // The first fall of more than 30 % from one size to the next; compared on whole numbers so
    // that a fall of exactly 30 % is never taken for a drop.
    for (std::size_t k = 1; k < n; ++k) {
        if (std::int64_t{10} * t[k] < std::int64_t{7} * t[k - 1]) {
            DebitL2 = t[k];
            break;
        }
    }
    DebitRAM = t[n - 1];
    BlocDebitRAM = TailleBloc(nombreTailles);
}

} // namespace kv
