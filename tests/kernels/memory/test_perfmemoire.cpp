// The memory kernel with fake clocks and a fake copy: the protocols, the sweep's arithmetic and
// its post-processing. Real copies only where the copy itself is checked.
#include "kernels/memory/KI99_PerfMemoire.h"
#include "kernels/memory/MesureMemoire.h"
#include "platform/KVErreur.h"
#include "tests/support/PeripheriquesTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Table = std::array<std::int32_t, kv::NombreTailles>;

// Every test starts from a fresh process's values.
class Memoire : public ::testing::Test {
protected:
    // Rates and buffers are process-wide state, so each test resets them. TearDown frees the
    // buffers again, so a failing test leaves none for the next one.
    void SetUp() override
    {
        kv::ReinitialiserDebits();
        kv::LibererTampons();
    }
    void TearDown() override { kv::LibererTampons(); }
};

// --- CalculerIndiceMem -------------------------------------------------------------------------

TEST_F(Memoire, IndiceMemDeDebitsTypiques)
{
    struct Cas { std::int32_t debit; std::int32_t indice; const char* quoi; };
    const Cas cas[] = {
        {3277, 468, "t = 1000 ms: 3277 × 100 / 42 × 0.5 / 8.34 = 467.77"},
        {2979, 425, "t = 1100 ms: 425.23"},
        {0, 0, "no tick"},
        {8757, 1250, "8757 / 7.0056 = 1250 less 2e-14, stored as 1250 on 40 bits"},
        {7, 1, "0.999: rounds up"},
        {3, 0, "0.428: rounds down"},
    };
    // Each case's derivation is in its message, which also names the case when it fails.
    for (const Cas& c : cas)
        EXPECT_EQ(kv::CalculerIndiceMem(c.debit), c.indice) << c.quoi;
}

TEST_F(Memoire, IndiceMemNeDescendJamaisQuandLeDebitMonte)
{
    std::int32_t avant = 0;
    // The index must never fall as the rate grows, in steps of 7 up to 200 000. About 0.1427 index
    // per unit of rate puts the last value past 28 000.
    for (std::int32_t r = 0; r <= 200'000; r += 7) {
        const std::int32_t i = kv::CalculerIndiceMem(r);
        ASSERT_GE(i, avant) << r;
        avant = i;
    }
    EXPECT_GT(avant, 28'000);
}

// --- copy-rate protocols -----------------------------------------------------------------------

// Tick readings given in order; what the protocol did, in order.
struct Scenario {
    // The tick readings are handed out in order. A read past the end fails the test and yields 0,
    // so every case must give exactly the readings its protocol takes.
    explicit Scenario(std::vector<std::uint32_t> l) : lectures(std::move(l)) {}
    std::vector<std::uint32_t> lectures;
    std::size_t lues = 0;
    std::vector<std::string> journal;
    // Stays true only if every pass found both buffers allocated at 524 288 elements: buffers are
    // prepared before the passes, not during them.
    bool tamponsPendantLaPasse = true;

    // Each tool appends its name to the journal, so the test checks the order of the calls as well
    // as the result.
    kv::OutilsDebitCopie Outils()
    {
        kv::OutilsDebitCopie o;
        o.ticks = [this] {
            journal.push_back("ticks");
            EXPECT_LT(lues, lectures.size());
            return lues < lectures.size() ? lectures[lues++] : 0u;
        };
        o.traiterMessages = [this] { journal.push_back("messages"); };
        o.dormir = [this](unsigned ms) { journal.push_back("dormir " + std::to_string(ms)); };
        o.passe = [this] {
            journal.push_back("passe");
            tamponsPendantLaPasse = tamponsPendantLaPasse && kv::TamponA().size() == 524'288
                                    && kv::TamponB().size() == 524'288;
        };
        return o;
    }
};

// The expected journal for n runs. Each run processes messages, sleeps 300 ms, reads the ticks,
// makes one pass and reads the ticks again.
std::vector<std::string> Essais(int n)
{
    std::vector<std::string> j;
    for (int i = 0; i < n; ++i)
        j.insert(j.end(), {"messages", "dormir 300", "ticks", "passe", "ticks"});
    return j;
}

TEST_F(Memoire, ProtocoleCompletGardeLeMeilleurDesTrois)
{
    struct Cas { std::vector<std::uint32_t> lectures; std::uint32_t temps; std::int32_t indice; const char* quoi; };
    const Cas cas[] = {
        {{0, 1200, 5000, 6100, 9000, 10150}, 1100, 425, "1200, 1100, 1150 ms"},
        {{0, 1000, 2000, 3000, 4000, 5000}, 1000, 468, "1000 ms each"},
        {{0, 1300, 2000, 3250, 4000, 5000}, 1000, 468, "the last run is the best"},
        {{0xFFFFFC18u, 0, 10, 2000, 20, 3000}, 1000, 468, "the tick counter wraps during the first run"},
        {{7, 7, 9, 9, 20, 20}, 0, 0, "the counter does not advance"},
        {{0, 900, 1000, 1000, 2000, 2950}, 0, 0, "one run within the same tick"},
    };
    for (const Cas& c : cas) {
        Scenario s{c.lectures};
        const kv::MesureDebitCopie m = kv::MesurerDebitCopie(s.Outils());
        EXPECT_EQ(m.tempsMs, c.temps) << c.quoi;
        EXPECT_EQ(m.indice, c.indice) << c.quoi;
        // The expected rate is 3 276 800 / best time in ms, or 0 when the time is 0. It is then
        // rounded through Real48 like the stored value: 1100 ms gives 2978.9.
        const long double attendu = c.temps == 0 ? 0.0L : 3'276'800.0L / c.temps;
        EXPECT_EQ(m.debit.Valeur(), kv::Real48::Arrondir(attendu)) << c.quoi;
        EXPECT_EQ(s.journal, Essais(3)) << c.quoi;
        EXPECT_TRUE(s.tamponsPendantLaPasse) << c.quoi;
        // The buffers are freed once the protocol ends, whatever its result.
        EXPECT_TRUE(kv::TamponA().empty() && kv::TamponB().empty()) << c.quoi;
    }
}

TEST_F(Memoire, ProtocoleCompletMeilleurDeTroisPasses)
{
    Scenario s{{0, 1200, 5000, 6100, 9000, 10150}};
    const kv::MesureDebitCopie m = kv::MesurerDebitCopie(s.Outils());
    // 3 276 800 / 1100 = 2978.909…. The stored value is close to it, but differs from the double
    // quotient in its last bits.
    EXPECT_NEAR(static_cast<double>(m.debit), 2978.9, 0.05);
    // Held as a 6-byte real: 40 significant bits.
    EXPECT_NE(m.debit.Valeur(), static_cast<double>(3'276'800.0L / 1100));
}

TEST_F(Memoire, ProtocoleCourtUnSeulEssai)
{
    struct Cas { std::vector<std::uint32_t> lectures; std::uint32_t temps; std::int32_t indice; };
    const Cas cas[] = {
        {{100, 1100}, 1000, 468},
        {{100, 1200}, 1100, 425},
        {{55, 55}, 0, 0},
    };
    for (const Cas& c : cas) {
        Scenario s{c.lectures};
        const kv::MesureDebitCopie m = kv::MesurerDebitCopieCourt(s.Outils());
        EXPECT_EQ(m.tempsMs, c.temps);
        EXPECT_EQ(m.indice, c.indice);
        EXPECT_EQ(s.journal, Essais(1));
        EXPECT_TRUE(kv::TamponA().empty());
    }
}

// A throwing pass must still free the buffers, and the error must reach the caller unchanged.
TEST_F(Memoire, UneErreurPendantLaPasseLibereLesTampons)
{
    kv::OutilsDebitCopie o;
    o.ticks = [] { return 0u; };
    o.dormir = [](unsigned) {};
    o.passe = [] { throw kv::Erreur("panne"); };
    EXPECT_THROW(kv::MesurerDebitCopie(o), kv::Erreur);
    EXPECT_TRUE(kv::TamponA().empty());
    EXPECT_TRUE(kv::TamponB().empty());
}

// --- buffers and the copy ----------------------------------------------------------------------

TEST_F(Memoire, TamponsPreparesPuisCopiesPuisLiberes)
{
    // A pass before the buffers exist throws instead of copying.
    EXPECT_THROW(kv::PasseCopie(), kv::Erreur);
    kv::PreparerTampons();
    auto a = kv::TamponA();
    auto b = kv::TamponB();
    ASSERT_EQ(a.size(), std::size_t(524'288));
    ASSERT_EQ(b.size(), std::size_t(524'288));
    // Both buffers start filled with 1, 2, 3 and so on, and both are 64-byte aligned.
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i], i + 1) << i;
        ASSERT_EQ(b[i], i + 1) << i;
    }
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.data()) % 64, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.data()) % 64, 0u);
    // A pass leaves B equal to A, whatever B held.
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<std::uint32_t>(a.size() - i) * 2654435761u;
    // B is zeroed and A is given another pattern, so only a real copy can make them equal.
    std::fill(b.begin(), b.end(), 0u);
    kv::PasseCopie();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
    kv::LibererTampons();
    EXPECT_TRUE(kv::TamponA().empty());
    EXPECT_TRUE(kv::TamponB().empty());
    kv::LibererTampons();  // twice is harmless
    EXPECT_THROW(kv::PasseCopie(), kv::Erreur);
}

// Bit 0x400 of the x86-64 flags register is the direction flag; pushfq/popq copies the flags into
// a register. Other architectures have no such flag and always answer true.
bool DirectionMontante()
{
#if defined(__x86_64__)
    std::uint64_t drapeaux = 0;
    asm volatile("pushfq\n\tpopq %0" : "=r"(drapeaux));
    return (drapeaux & 0x400) == 0;
#else
    return true;
#endif
}

TEST_F(Memoire, CopierBlocAuxSemantiquesDeMemmove)
{
    // The sizes cover the small tails up to 9 bytes, sizes around 64 and 1024, and one odd size
    // past 4096.
    const std::size_t tailles[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 63, 64, 65, 1023, 1024, 1027, 4099};
    // Offsets of source and destination inside one buffer: apart, overlapping either way, equal.
    struct Place { std::ptrdiff_t source; std::ptrdiff_t destination; const char* quoi; };
    const Place places[] = {
        {0, 8192, "apart, destination above"},
        {8192, 0, "apart, destination below"},
        {100, 101, "overlap, destination 1 byte above"},
        {100, 102, "overlap, 2 above"},
        {100, 103, "overlap, 3 above"},
        {100, 104, "overlap, 4 above"},
        {100, 105, "overlap, 5 above"},
        {101, 100, "overlap, destination 1 byte below"},
        {104, 100, "overlap, 4 below"},
        {107, 100, "overlap, 7 below"},
        {300, 300, "same place"},
    };
    std::vector<unsigned char> depart(16384);
    for (std::size_t i = 0; i < depart.size(); ++i)
        depart[i] = static_cast<unsigned char>(i * 7 + i / 256);
    for (std::size_t taille : tailles) {
        for (const Place& p : places) {
            std::vector<unsigned char> attendu = depart;
            std::vector<unsigned char> obtenu = depart;
            // memmove on the same starting bytes gives the expected result for every overlap,
            // including equal source and destination.
            std::memmove(attendu.data() + p.destination, attendu.data() + p.source, taille);
            kv::CopierBloc(obtenu.data() + p.destination, obtenu.data() + p.source, taille);
            ASSERT_EQ(obtenu, attendu) << p.quoi << ", " << taille << " bytes";
            // The copy must leave the direction flag clear after each call.
            ASSERT_TRUE(DirectionMontante()) << "direction flag left set: " << p.quoi;
        }
    }
}

// --- the sweep with a fake counter and a fake copy ---------------------------------------------

// The counter only moves when the fake copy says so: each copy of a block of `taille` bytes
// takes duree(taille, calibration) counter ticks.
struct FauxBalayage {
    // The fake counter: only copies advance it, so every tick in a measurement comes from `duree`.
    std::int64_t compteur = 0;
    std::int64_t frequence = 1'000'000;  // 1 tick = 1 µs
    bool disponible = true;
    bool frequenceDisponible = true;
    // Given a block size and whether the copy is a calibration copy, returns the ticks that copy
    // takes.
    std::function<std::int64_t(std::size_t, bool)> duree;
    std::map<std::size_t, int> copies;  // copies made per size, outside the calibration
    int copiesCalibration = 0;
    bool sweepCommence = false;
    bool sourcesEcrites = true;  // every source held the written pattern when copied

    kv::HorlogeFine Horloge()
    {
        // A clock whose counter or frequency can be made unavailable, each one on its own.
        return {[this]() -> std::optional<std::int64_t> {
                    if (!disponible)
                        return std::nullopt;
                    return compteur;
                },
                [this]() -> std::optional<std::int64_t> {
                    if (!frequenceDisponible)
                        return std::nullopt;
                    return frequence;
                }};
    }
    kv::FonctionCopie Copie()
    {
        return [this](void* d, const void* s, std::size_t taille) {
            // Source and destination must be distinct buffers, and the destination must be 64-byte
            // aligned.
            EXPECT_NE(d, s);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(d) % 64, 0u);
            const auto* octets = static_cast<const unsigned char*>(s);
            // The source is sampled at its first, middle and last byte; any copy from an unwritten
            // source clears the flag for good.
            sourcesEcrites = sourcesEcrites && octets[0] == 0x5A && octets[taille / 2] == 0x5A && octets[taille - 1] == 0x5A;
            // Full-buffer copies count as calibration only until the first smaller copy. After
            // that, a TailleTampon-sized copy belongs to the sweep.
            const bool calibration = taille == kv::TailleTampon && !sweepCommence;
            if (taille < kv::TailleTampon)
                sweepCommence = true;
            if (calibration)
                ++copiesCalibration;
            else
                ++copies[taille];
            compteur += duree(taille, calibration);
        };
    }
};

// Rates of a machine with two cache levels, in bytes per ms: 1 KiB … 16 KiB at 102 400,
// 32 KiB … 512 KiB at 64 000, 1 MiB and more at 25 600.
std::int64_t DureeTroisNiveaux(std::size_t taille)
{
    // Ticks per copy at 1 tick per µs: 10 per KiB gives 1024 / 10 bytes per µs, 102 400 per ms. 16
    // per KiB gives 64 000 and 40 per KiB gives 25 600.
    const std::int64_t kio = static_cast<std::int64_t>(taille / 1024);
    if (taille <= 16 * 1024)
        return kio * 10;  // taille × 1000 / (kio × 10) = 102 400 bytes per ms at 1 tick per µs
    if (taille <= 512 * 1024)
        return kio * 16;
    return kio * 40;
}

TEST_F(Memoire, BalayageCalibrationChoisitLesRepetitions)
{
    struct Cas { std::int64_t ticksCalibration; int repetitions; const char* quoi; };
    // 1000 timed calibration copies taking 800 ms or more choose 500 repetitions; anything less,
    // even 0, chooses 2000.
    const Cas cas[] = {
        {800, 500, "1 000 copies in exactly 800 ms"},
        {1500, 500, "in 1 500 ms"},
        {799, 2000, "in 799 ms"},
        {0, 2000, "in no time"},
    };
    for (const Cas& c : cas) {
        kv::ReinitialiserDebits();
        FauxBalayage f;
        // 1 000 calibration copies of ticksCalibration µs in all.
        f.duree = [&c](std::size_t taille, bool calibration) {
            return calibration ? c.ticksCalibration : DureeTroisNiveaux(taille);
        };
        kv::MesurerDebitsCache(f.Horloge(), f.Copie());
        // One untimed warm-up copy plus the 1000 timed ones.
        EXPECT_EQ(f.copiesCalibration, 1001) << c.quoi << ": one warm-up, 1 000 timed";
        ASSERT_EQ(f.copies.size(), std::size_t(14)) << c.quoi;
        // Each of the 14 sizes gets one untimed warm-up copy besides its repetitions.
        for (int k = 1; k <= 14; ++k)
            EXPECT_EQ(f.copies[kv::TailleBloc(k)], c.repetitions + 1) << c.quoi << ", size " << k;
    }
}

TEST_F(Memoire, BalayageDebitsPuisPostTraitement)
{
    FauxBalayage f;
    // 1000 µs per calibration copy, 1 s in all, chooses 500 repetitions. The rates depend only on
    // µs per KiB, so the raw table already falls step by step and levelling leaves it as it is.
    f.duree = [](std::size_t taille, bool calibration) {
        return calibration ? std::int64_t{1000} : DureeTroisNiveaux(taille);
    };
    Table bruts{};
    kv::MesurerDebitsCache(f.Horloge(), f.Copie(), 0, &bruts);
    const Table attendu{102400, 102400, 102400, 102400, 102400, 64000, 64000,
                        64000,  64000,  64000,  25600,  25600,  25600, 25600};
    EXPECT_EQ(bruts, attendu);
    EXPECT_EQ(kv::DebitsBlocs, attendu);
    EXPECT_EQ(kv::DebitL1, 102400);
    EXPECT_EQ(kv::DebitL2, 64000);  // 102 400 → 64 000 is the first fall of more than 30 %
    EXPECT_EQ(kv::DebitRAM, 25600);
    EXPECT_EQ(kv::BlocDebitRAM, kv::TailleBloc(14)) << "no RAM block asked for: the 8 MiB entry";
    EXPECT_EQ(f.copies.size(), std::size_t(14));
    EXPECT_TRUE(f.sourcesEcrites);
}

TEST_F(Memoire, BalayageArrondiDuDebit)
{
    // 3 µs per 1 KiB copy: 2 000 × 1024 bytes in 6 ms = 341 333.33 bytes per ms.
    FauxBalayage f;
    // The rate does not depend on the repetition count: 1024 bytes per 3 µs is 341 333.33 bytes
    // per ms for every size, 8 MiB included, and is stored as 341 333.
    f.duree = [](std::size_t taille, bool calibration) {
        return calibration ? std::int64_t{1000} : static_cast<std::int64_t>(taille / 1024) * 3;
    };
    Table bruts{};
    kv::MesurerDebitsCache(f.Horloge(), f.Copie(), 0, &bruts);
    for (int k = 1; k <= 14; ++k)
        EXPECT_EQ(bruts[static_cast<std::size_t>(k - 1)], 341'333) << k;
    // A rate of exactly 62.5 bytes per ms (2 000 copies of 1 KiB in 32 768 ms) goes to the even
    // neighbour, 62, not away from zero.
    f = FauxBalayage{};
    f.duree = [](std::size_t taille, bool calibration) -> std::int64_t {
        if (calibration)
            return 1000;
        // 16 384 µs per KiB is exactly 62.5 bytes per ms: a tie broken towards the even integer.
        return static_cast<std::int64_t>(taille / 1024) * 16384;
    };
    kv::MesurerDebitsCache(f.Horloge(), f.Copie(), 0, &bruts);
    for (int k = 1; k <= 14; ++k)
        EXPECT_EQ(bruts[static_cast<std::size_t>(k - 1)], 62) << k;
}

TEST_F(Memoire, BalayageTempsNulPourUneTaille)
{
    FauxBalayage f;
    f.duree = [](std::size_t taille, bool calibration) -> std::int64_t {
        if (calibration)
            return 1000;
        // The 4096-byte block takes no time, so its raw rate is 0, not a division by zero.
        // Levelling then raises it to the 8192-byte block's 102 400.
        return taille == 4096 ? 0 : DureeTroisNiveaux(taille);
    };
    Table bruts{};
    kv::MesurerDebitsCache(f.Horloge(), f.Copie(), 0, &bruts);
    EXPECT_EQ(bruts[2], 0) << "not measured";
    EXPECT_EQ(bruts[1], 102400);
    EXPECT_EQ(kv::DebitsBlocs[2], 102400) << "levelled from the next size";
}

TEST_F(Memoire, BalayageDebitHorsDesEntiers32BitsNonMesure)
{
    FauxBalayage f;
    // 1 tick is 1 ns. Other sizes take one tick per byte, 1 000 000 bytes per ms. The 8 MiB copy
    // in 1 ns would be far past 32 bits, so it stays 0. Levelling never lowers the earlier
    // entries, and DebitRAM takes that 0.
    f.frequence = 1'000'000'000;
    f.duree = [](std::size_t taille, bool calibration) -> std::int64_t {
        if (calibration)
            return 1000;
        return taille == 8 * 1024 * 1024 ? 1 : static_cast<std::int64_t>(taille);
    };
    Table bruts{};
    kv::MesurerDebitsCache(f.Horloge(), f.Copie(), 0, &bruts);
    EXPECT_EQ(bruts[13], 0);
    EXPECT_EQ(bruts[12], 1'000'000);
    EXPECT_EQ(kv::DebitRAM, 0);
}

TEST_F(Memoire, BalayageSansCompteurNeMesureRien)
{
    // The first pass lacks the counter and the second lacks the frequency. Either lack stops the
    // sweep before any copy.
    for (bool sansFrequence : {false, true}) {
        kv::ReinitialiserDebits();
        FauxBalayage f;
        f.disponible = sansFrequence;
        f.frequenceDisponible = !sansFrequence;
        f.duree = [](std::size_t, bool) { return std::int64_t{1}; };
        kv::MesurerDebitsCache(f.Horloge(), f.Copie());
        EXPECT_EQ(f.copiesCalibration + static_cast<int>(f.copies.size()), 0);
        EXPECT_EQ(kv::DebitL1, 0);
        EXPECT_EQ(kv::DebitL2, 0);
        EXPECT_EQ(kv::DebitRAM, 0);
        EXPECT_EQ(kv::DebitsBlocs, Table{});

        // An earlier table stays, and is post-processed again.
        kv::DebitsBlocs = Table{100, 200, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 50};
        kv::MesurerDebitsCache(f.Horloge(), f.Copie());
        EXPECT_EQ(kv::DebitsBlocs[0], 200);
        EXPECT_EQ(kv::DebitL1, 200);
        EXPECT_EQ(kv::DebitRAM, 50);
    }
}

TEST_F(Memoire, BalayageRapide)
{
    FauxBalayage f;
    f.duree = [](std::size_t taille, bool) { return DureeTroisNiveaux(taille); };
    // The quick sweep covers only 12 sizes, up to 2 MiB. Entries 13 and 14 are neither written nor
    // used: 888 888 888 would otherwise level the whole table up to itself.
    kv::DebitsBlocs[12] = 999;
    kv::DebitsBlocs[13] = 888'888'888;
    kv::MesurerDebitsCacheRapide(f.Horloge(), f.Copie());
    EXPECT_EQ(f.copiesCalibration, 0) << "no calibration";
    ASSERT_EQ(f.copies.size(), std::size_t(12));
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(f.copies[kv::TailleBloc(k)], 201) << k;
    const Table attendu{102400, 102400, 102400, 102400, 102400, 64000, 64000,
                        64000,  64000,  64000,  25600,  25600,  999,   888'888'888};
    EXPECT_EQ(kv::DebitsBlocs, attendu);
    EXPECT_EQ(kv::DebitL1, 102400);
    EXPECT_EQ(kv::DebitL2, 64000);
    EXPECT_EQ(kv::DebitRAM, 25600);
    EXPECT_EQ(kv::BlocDebitRAM, kv::TailleBloc(12));
}

TEST_F(Memoire, BalayageRapideSurLesBas32BitsDuCompteur)
{
    // The readings cross 2^32: the low halves still give the right difference.
    FauxBalayage f;
    // The counter starts 256 ticks below a multiple of 2^32, so the readings cross it during the
    // first sizes.
    f.compteur = 0x1'FFFF'FF00;
    f.duree = [](std::size_t taille, bool) { return static_cast<std::int64_t>(taille / 1024) * 10; };
    kv::MesurerDebitsCacheRapide(f.Horloge(), f.Copie());
    EXPECT_EQ(kv::DebitsBlocs[0], 102400);
    EXPECT_EQ(kv::DebitsBlocs[11], 102400);

    // No time at all: taken as 1 ms, so each rate is the bytes copied, 200 × the size; the
    // levelling then gives every entry the 2 MiB one.
    kv::ReinitialiserDebits();
    FauxBalayage g;
    g.duree = [](std::size_t, bool) { return std::int64_t{0}; };
    kv::MesurerDebitsCacheRapide(g.Horloge(), g.Copie());
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(kv::DebitsBlocs[static_cast<std::size_t>(k - 1)], 200 * 2'097'152) << k;
    EXPECT_EQ(kv::DebitRAM, 200 * 2'097'152);
    EXPECT_EQ(kv::DebitsBlocs[12], 0);
}

// --- post-processing ---------------------------------------------------------------------------

struct CasTraitement {
    const char* quoi;
    // How many leading entries take part: 14 after the full sweep, 12 after the quick one.
    int nombre;
    Table avant;
    // DebitL2 before the call, to show whether it is kept when no drop is found.
    std::int32_t l2Avant;
    Table apres;
    std::int32_t l1, l2, ram;
};

TEST_F(Memoire, PostTraitement)
{
    // Each entry is levelled to the largest value from it to entry `nombre`. DebitL1 is the
    // levelled first entry and DebitRAM the levelled entry `nombre`. DebitL2 is the first entry
    // that falls by more than 30 % from the one before; a fall of exactly 30 % does not count.
    const CasTraitement cas[] = {
        {"rising at the second size, drop at the fourth", 14,
         {30000, 31000, 30500, 12000, 11000, 11000, 10000, 9000, 8000, 8000, 8000, 7000, 7000, 6000}, 0,
         {31000, 31000, 30500, 12000, 11000, 11000, 10000, 9000, 8000, 8000, 8000, 7000, 7000, 6000},
         31000, 12000, 6000},
        {"no step falls by more than 30 %: DebitL2 stays 0", 14,
         {10000, 8000, 6000, 5000, 4000, 3000, 2500, 2000, 1500, 1100, 800, 600, 500, 400}, 0,
         {10000, 8000, 6000, 5000, 4000, 3000, 2500, 2000, 1500, 1100, 800, 600, 500, 400},
         10000, 0, 400},
        {"no drop keeps an earlier DebitL2", 14,
         {10000, 9000, 8000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000}, 4321,
         {10000, 9000, 8000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000},
         10000, 4321, 7000},
        {"a fall of exactly 30 % is no drop", 14,
         {10000, 7000, 4900, 4900, 4900, 4900, 4900, 4900, 4900, 4900, 4900, 4900, 4900, 4900}, 0,
         {10000, 7000, 4900, 4900, 4900, 4900, 4900, 4900, 4900, 4900, 4900, 4900, 4900, 4900},
         10000, 0, 4900},
        {"a fall of just over 30 % is a drop", 14,
         {10000, 6999, 6999, 6999, 6999, 6999, 6999, 6999, 6999, 6999, 6999, 6999, 6999, 6999}, 0,
         {10000, 6999, 6999, 6999, 6999, 6999, 6999, 6999, 6999, 6999, 6999, 6999, 6999, 6999},
         10000, 6999, 6999},
        {"only the first drop counts", 14,
         {90000, 90000, 90000, 40000, 40000, 40000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000}, 0,
         {90000, 90000, 90000, 40000, 40000, 40000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000},
         90000, 40000, 10000},
        {"the largest block fastest: every entry levelled to it", 14,
         {5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 9}, 0,
         {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},
         9, 0, 9},
        {"twelve sizes: entries 13 and 14 play no part", 12,
         {3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 2500, 2400, 99999, 1}, 77,
         {3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 2500, 2400, 99999, 1},
         3000, 77, 2400},
        {"all zero", 14, {}, 0, {}, 0, 0, 0},
    };
    for (const CasTraitement& c : cas) {
        kv::ReinitialiserDebits();
        kv::DebitsBlocs = c.avant;
        kv::DebitL2 = c.l2Avant;
        kv::TraiterDebits(c.nombre);
        EXPECT_EQ(kv::DebitsBlocs, c.apres) << c.quoi;
        EXPECT_EQ(kv::DebitL1, c.l1) << c.quoi;
        EXPECT_EQ(kv::DebitL2, c.l2) << c.quoi;
        EXPECT_EQ(kv::DebitRAM, c.ram) << c.quoi;
    }
}

TEST_F(Memoire, PostTraitementNiveleSansMonter)
{
    // After levelling, the table never rises with the block size.
    kv::DebitsBlocs = Table{10, 50, 20, 80, 30, 30, 100, 5, 5, 60, 1, 2, 3, 4};
    kv::TraiterDebits(14);
    for (std::size_t k = 0; k + 1 < kv::DebitsBlocs.size(); ++k)
        EXPECT_GE(kv::DebitsBlocs[k], kv::DebitsBlocs[k + 1]) << k;
    EXPECT_EQ(kv::DebitL1, 100);
    EXPECT_EQ(kv::DebitL2, 60);  // 100 → 60 falls by 40 %
    EXPECT_EQ(kv::DebitRAM, 4);
}

// --- the RAM block -----------------------------------------------------------------------------

constexpr std::uint64_t Mio = 1024 * 1024;

TEST_F(Memoire, BlocRAMSelonLeCacheDeDernierNiveau)
{
    struct Cas { std::optional<std::uint64_t> cache; std::size_t bloc; const char* quoi; };
    // The block is four times the last-level cache, rounded up to a whole MiB, when that cache is
    // at least 8 MiB. With no report, 32 MiB is assumed. A smaller cache gives 0, which keeps the
    // 8 MiB block. 18 MiB + 1 gives 72 MiB + 4 bytes, rounded up to 73 MiB.
    const Cas cas[] = {
        {32 * Mio, 128 * Mio, "32 MiB: the 8 MiB block sits in it"},
        {std::nullopt, 128 * Mio, "no cache reported: 32 MiB assumed"},
        {8 * Mio, 32 * Mio, "exactly 8 MiB: the 8 MiB block fits"},
        {12 * Mio, 48 * Mio, "12 MiB"},
        {18 * Mio, 72 * Mio, "18 MiB"},
        {96 * Mio, 384 * Mio, "96 MiB (a stacked cache)"},
        {18 * Mio + 1, 73 * Mio, "four times the cache rounded up to a whole MiB"},
        {6 * Mio, 0, "6 MiB: the 8 MiB block is already beyond it"},
        {8 * Mio - 1, 0, "just under 8 MiB"},
        {1024 * 1024, 0, "1 MiB"},
        {std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::size_t>::max() / Mio * Mio,
         "an absurd report: the largest whole MiB, no wrap-around"},
    };
    for (const Cas& c : cas) {
        const std::size_t bloc = kv::TailleBlocRAM(c.cache);
        EXPECT_EQ(bloc, c.bloc) << c.quoi;
        // The four-times rule is only checked below 2^60, where the cap on the largest size cannot
        // apply.
        if (bloc != 0 && c.cache && *c.cache < std::uint64_t(1) << 60) {
            EXPECT_GE(bloc, 4 * *c.cache) << c.quoi;
        }
    }
}

TEST_F(Memoire, RepetitionsDuBlocRAM)
{
    struct Cas { int repetitions; std::size_t bloc; int attendu; };
    // The repetitions are 8 MiB × repetitions / block, rounded up and at least 4: 2000 × 8 / 72 =
    // 222.2 gives 223, and 500 × 8 / 2048 = 1.95 gives 4. A zero block also gives 4.
    const Cas cas[] = {
        {2000, 128 * Mio, 125},  // 2 000 × 8 MiB = 125 × 128 MiB
        {500, 128 * Mio, 32},    // 31.25, rounded up
        {2000, 32 * Mio, 500},
        {2000, 72 * Mio, 223},   // 222.2
        {2000, 2048 * Mio, 8},
        {500, 2048 * Mio, 4},    // 2: at least 4
        {500, 8192 * Mio, 4},
        {2000, 0, 4},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(kv::RepetitionsBlocRAM(c.repetitions, c.bloc), c.attendu) << c.repetitions << " × " << c.bloc;
        if (c.bloc != 0) {
            // The RAM block never copies fewer bytes in all than the sweep's 8 MiB entry.
            EXPECT_GE(std::uint64_t(kv::RepetitionsBlocRAM(c.repetitions, c.bloc)) * c.bloc,
                      std::uint64_t(c.repetitions) * kv::TailleBloc(14));
        }
    }
}

// The three-level machine, with memory beyond 8 MiB: 10 240 bytes per ms.
std::int64_t DureeAvecMemoire(std::size_t taille)
{
    // Past 8 MiB, 100 µs per KiB gives 10 240 bytes per ms.
    if (taille > kv::TailleBloc(14))
        return static_cast<std::int64_t>(taille / 1024) * 100;
    return DureeTroisNiveaux(taille);
}

TEST_F(Memoire, BalayageAvecBlocRAM)
{
    // Ticks of one calibration copy: 1 000 copies under 800 ms, then at 900 ms.
    struct Cas { std::int64_t ticksCalibration; int repetitions; int repetitionsRAM; };
    // 799 µs per calibration copy chooses 2000 repetitions, 2000 × 8 / 128 = 125 for the RAM
    // block. 900 µs chooses 500, and 31.25 is rounded up to 32.
    for (const Cas& c : {Cas{799, 2000, 125}, Cas{900, 500, 32}}) {
        kv::ReinitialiserDebits();
        FauxBalayage f;
        f.duree = [&c](std::size_t taille, bool calibration) { return calibration ? c.ticksCalibration : DureeAvecMemoire(taille); };
        Table bruts{};
        kv::MesurerDebitsCache(f.Horloge(), f.Copie(), 128 * Mio, &bruts);
        // The 14 sweep sizes plus the 128 MiB block.
        ASSERT_EQ(f.copies.size(), std::size_t(15)) << c.repetitions;
        for (int k = 1; k <= 14; ++k)
            EXPECT_EQ(f.copies[kv::TailleBloc(k)], c.repetitions + 1) << k;
        // One untimed warm-up copy, then the timed ones, on a written source.
        EXPECT_EQ(f.copies[128 * Mio], c.repetitionsRAM + 1);
        EXPECT_TRUE(f.sourcesEcrites);
        // The chart's table is the sweep's, 14 entries, untouched by the RAM block.
        const Table attendu{102400, 102400, 102400, 102400, 102400, 64000, 64000,
                            64000,  64000,  64000,  25600,  25600,  25600, 25600};
        EXPECT_EQ(bruts, attendu);
        EXPECT_EQ(kv::DebitsBlocs, attendu);
        EXPECT_EQ(kv::DebitL1, 102400);
        EXPECT_EQ(kv::DebitL2, 64000);
        // The warm-up copy is outside the timing: exactly the block's rate, not 125/126 of it.
        EXPECT_EQ(kv::DebitRAM, 10240);
        // The block that gave DebitRAM is recorded as the 128 MiB one.
        EXPECT_EQ(kv::BlocDebitRAM, 128 * Mio);
    }
}

TEST_F(Memoire, BlocRAMNonMesureLaisseLeDebitDuBlocDe8Mio)
{
    FauxBalayage f;
    f.duree = [](std::size_t taille, bool calibration) -> std::int64_t {
        if (calibration)
            return 1000;
        // Blocks past 8 MiB take no time, so the RAM block yields no rate. DebitRAM and its block
        // fall back to the 8 MiB entry.
        return taille > kv::TailleBloc(14) ? 0 : DureeTroisNiveaux(taille);
    };
    kv::MesurerDebitsCache(f.Horloge(), f.Copie(), 32 * Mio);
    // 1000 µs per calibration copy chooses 500 repetitions: 500 × 8 / 32 = 125, plus the warm-up
    // copy.
    EXPECT_EQ(f.copies[32 * Mio], 126) << "500 repetitions of 8 MiB: 125 of 32 MiB";
    EXPECT_EQ(kv::DebitRAM, 25600);
    EXPECT_EQ(kv::BlocDebitRAM, kv::TailleBloc(14));

    // Without a counter nothing is copied, the RAM block neither.
    kv::ReinitialiserDebits();
    FauxBalayage g;
    g.disponible = false;
    g.duree = [](std::size_t, bool) { return std::int64_t{1}; };
    kv::MesurerDebitsCache(g.Horloge(), g.Copie(), 32 * Mio);
    EXPECT_TRUE(g.copies.empty());
    EXPECT_EQ(kv::DebitRAM, 0);
}

// What the real system would report: the caches of four real machines, one made up with a 6 MiB
// cache, and a tree without caches.
TEST_F(Memoire, BlocRAMDesCachesDuSysteme)
{
    struct Cas { const char* machine; std::size_t bloc; };
    const Cas cas[] = {
        {"linux-arm64-c288e0776090cd558ef793b2a4e61939", 128 * Mio},  // Graviton2, 32 MiB
        {"linux-amd64-415ee03b8c4d1c4f07ae2e9d8b3d3d6d", 72 * Mio},   // i7-1270P, 18 MiB
        {"linux-amd64-8581cf3a529e5d8b97ea876eade2f60d", 48 * Mio},   // Xeon L5640, 12 MiB
        {"linux-amd64-61797caf7c0b6bca1725ad7975ed4773", 32 * Mio},   // Ryzen 5 1600, 8 MiB
    };
    for (const Cas& c : cas) {
        // Each fixture holds a recorded sys tree; only its cache description decides the block.
        const kv::Racines r{.sys = std::string(KV_FIXTURES "/ghw/") + c.machine + "/sys"};
        EXPECT_EQ(kv::mem::TailleBlocRAMDuSysteme(r), c.bloc) << c.machine;
    }

    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    // An empty temporary tree reports no cache, so 32 MiB is assumed and the block is 128 MiB.
    const kv::Racines r{.sys = d / "sys"};
    EXPECT_EQ(kv::mem::TailleBlocRAMDuSysteme(r), 128 * Mio) << "no cache reported";
    const std::string cache = d / "sys/devices/system/cpu/cpu0/cache";
    // Each cache index is a directory of level, type and size files. The largest last-level cache
    // here is level 3, 6144K, which is 6 MiB.
    const std::pair<const char*, std::array<const char*, 3>> index[] = {
        {"index0", {"1", "Data", "32K"}}, {"index1", {"1", "Instruction", "32K"}},
        {"index2", {"2", "Unified", "256K"}}, {"index3", {"3", "Unified", "6144K"}}};
    for (const auto& [nom, fichiers] : index) {
        std::filesystem::create_directories(cache + "/" + nom);
        std::ofstream(cache + "/" + nom + "/level") << fichiers[0] << "\n";
        std::ofstream(cache + "/" + nom + "/type") << fichiers[1] << "\n";
        std::ofstream(cache + "/" + nom + "/size") << fichiers[2] << "\n";
    }
    EXPECT_EQ(kv::mem::TailleBlocRAMDuSysteme(r), 0u) << "6 MiB: the 8 MiB block stays";
}

TEST_F(Memoire, TaillesDesBlocs)
{
    // Sizes double from 1 KiB: TailleBloc(k) is 1024 × 2^(k−1), so entry 12 is 2 MiB and entry 14
    // is 8 MiB.
    EXPECT_EQ(kv::TailleBloc(1), 1024u);
    EXPECT_EQ(kv::TailleBloc(2), 2048u);
    EXPECT_EQ(kv::TailleBloc(12), 2u * 1024 * 1024);
    EXPECT_EQ(kv::TailleBloc(14), 8u * 1024 * 1024);
}

} // namespace
