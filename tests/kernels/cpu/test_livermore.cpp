/*
 * Checks the Livermore-loops code from several sides: how a size parameter becomes a 16-bit
 * repetition count, the table of operation counts, the MFLOPS formula for one kernel and its mean
 * over fourteen kernels, a complete Executer call driven by a fake clock, and single kernel bodies
 * run on the initial data. HorlogeFactice hands out a prepared list of readings in order and
 * counts how many were taken, so each kernel time of a run follows exactly from the ticks that
 * Lectures puts in. The kernel tests first initialise an EtatLivermore, then read its
 * DonneesLivermore arrays back through accessors such as X(i), Z(i) and PX(r, c).
 */
#include "tests/support/HorlogeFactice.h"
#include "kernels/cpu/KV2000_LLL_MFLOPS.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>

namespace {

// Names each generated case "cas" followed by its index in the Values list, so test names stay
// valid identifiers whatever the parameters hold.
const auto NomCas = [](const auto& info) { return "cas" + std::to_string(info.index); };

using Temps = std::array<std::int64_t, 14>;

// The mean cases below reuse this sum: with one repetition and 1 ms per kernel, each kernel yields
// its operation count divided by 1000, so the fourteen together give 0.001 times this sum.
constexpr double SommeOperations = 21'517; // sum of the operation-count table

// --- repetitions --------------------------------------------------------------------------------

struct CasRepetitions {
    // When true the expected count is 1 whatever x holds.
    bool single;
    double x;
    // Expected count after reduction to 16 bits.
    std::uint16_t iter;
};

std::ostream& operator<<(std::ostream& os, const CasRepetitions& c)
{
    return os << "single=" << c.single << " x=" << c.x << " ITER=" << c.iter;
}

class RepetitionsLivermore : public testing::TestWithParam<CasRepetitions> {};

// Every expected count fits x / 3 + 1, rounded to nearest and then reduced modulo 65536: 15000
// gives 5001, 196605 gives 65536 and so 0, and -6 gives -1 and so 65535, while single forces 1
// even for a negative x.
TEST_P(RepetitionsLivermore, RoundTruncatedTo16Bits)
{
    EXPECT_EQ(kv::RepetitionsLivermore(GetParam().single, GetParam().x), GetParam().iter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RepetitionsLivermore,
    testing::Values(CasRepetitions{true, 15000, 1}, CasRepetitions{true, -3, 1}, CasRepetitions{false, 15000, 5001},
                    CasRepetitions{false, 0, 1}, CasRepetitions{false, -3, 0},
                    CasRepetitions{false, 196605, 0},     // 65 536
                    CasRepetitions{false, 196608, 1},     // 65 537
                    CasRepetitions{false, -6, 65535},     // -1
                    CasRepetitions{false, 4.5, 2},        // 2.5: the even neighbour
                    CasRepetitions{false, 7.5, 4}),       // 3.5
    NomCas);

// Spot-checks five entries, each written as a per-pass operation count times a loop length, and
// checks the total that SommeOperations repeats.
TEST(OperationsLivermore, TableAsPublishedByThisProgram)
{
    EXPECT_EQ(std::accumulate(kv::OperationsLivermore.begin(), kv::OperationsLivermore.end(), 0), 21'517);
    EXPECT_EQ(kv::OperationsLivermore[0], 5 * 400);
    EXPECT_EQ(kv::OperationsLivermore[3], 3 * 343);
    EXPECT_EQ(kv::OperationsLivermore[7], 36 * 40);
    EXPECT_EQ(kv::OperationsLivermore[12], 7 * 128);
    EXPECT_EQ(kv::OperationsLivermore[13], 11 * 150);
}

// --- MFLOPS from kernel times -------------------------------------------------------------------

struct CasMflops {
    std::uint16_t iter;
    // One-based kernel number from 1 to 14, used as an index into the operation table.
    int noyau;
    // Signed, so the tests can feed the zero and negative times that a run's clock subtractions
    // can produce.
    std::int64_t tempsMs;
    double mflops;
};

std::ostream& operator<<(std::ostream& os, const CasMflops& c)
{
    return os << "ITER=" << c.iter << " noyau=" << c.noyau << " ms=" << c.tempsMs;
}

class MflopsNoyau : public testing::TestWithParam<CasMflops> {};

TEST_P(MflopsNoyau, OperationsOverTime)
{
    const auto [iter, noyau, temps, mflops] = GetParam();
    // Expected values follow operations[noyau - 1] * iter / (tempsMs * 1000): kernel 4 with 5001
    // repetitions is 1029 * 5001 = 5146029 operations, which over 100 ms gives 51.46029. A time of
    // zero or below, or no repetition, yields 0 instead of a division.
    EXPECT_DOUBLE_EQ(kv::MflopsNoyauLivermore(iter, noyau, temps), mflops);
}

INSTANTIATE_TEST_SUITE_P(Table, MflopsNoyau,
                         testing::Values(CasMflops{5001, 1, 100, 100.02},  // 10 002 000 operations in 100 ms
                                         CasMflops{5001, 4, 100, 51.46029}, CasMflops{1, 1, 1, 2.0},
                                         CasMflops{65535, 1, 1, 131'070.0}, // the product still fits 32 bits
                                         CasMflops{5001, 1, 0, 0.0},        // too fast for the clock
                                         CasMflops{5001, 1, -1, 0.0},       // made negative by the subtractions
                                         CasMflops{0, 1, 10, 0.0}), NomCas);

struct CasMoyenne {
    const char* nom;
    std::uint16_t iter;
    Temps temps;
    // Sum of the fourteen per-kernel MFLOPS divided by 14.
    double moyenne;
};

std::ostream& operator<<(std::ostream& os, const CasMoyenne& c) { return os << c.nom; }

class MoyenneMflops : public testing::TestWithParam<CasMoyenne> {};

TEST_P(MoyenneMflops, PlainMeanOverFourteen)
{
    // The optional out-pointer receives each kernel's own MFLOPS, which the loop then checks
    // against the single-kernel formula.
    std::array<double, 14> detail{};
    EXPECT_NEAR(kv::MoyenneMflopsLivermore(GetParam().iter, GetParam().temps, &detail), GetParam().moyenne, 1e-12);
    for (int k = 1; k <= 14; ++k)
        EXPECT_DOUBLE_EQ(detail[k - 1], kv::MflopsNoyauLivermore(GetParam().iter, k, GetParam().temps[k - 1]));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MoyenneMflops,
    testing::Values(CasMoyenne{"tousNuls", 5001, {}, 0.0},
                    CasMoyenne{"seulNoyau1", 5001, {100}, 100.02 / 14},
                    CasMoyenne{"tousUneMs", 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0.001 * SommeOperations / 14},
                    CasMoyenne{"unNegatif", 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1}, 0.001 * (SommeOperations - 1650) / 14},
                    CasMoyenne{"aucuneRepetition", 0, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 0.0}),
    [](const auto& info) { return std::string(info.param.nom); });

// --- a whole call with given clock readings -----------------------------------------------------

struct CasHorloge {
    const char* nom;
    std::array<std::uint32_t, 14> noyau;    // ticks of each kernel's timed loop
    std::uint32_t reinit13, reinit14;       // ticks of the re-initialisation-only loops
    std::uint32_t surcout;                  // difference of the two last readings
    Temps attendu;
};

std::ostream& operator<<(std::ostream& os, const CasHorloge& c) { return os << c.nom; }

// Builds the readings one whole run takes: a start and an end reading around each kernel, a third
// reading after kernels 13 and 14 that closes their re-initialisation-only loop, then two last
// readings whose gap is the clock overhead, 14 * 2 + 2 + 2 = 32 in all.
std::vector<std::uint32_t> Lectures(const CasHorloge& c)
{
    std::vector<std::uint32_t> l;
    std::uint32_t t = 0xFFFF'FF00u; // crosses the 32-bit wrap on the way
    for (int k = 1; k <= 14; ++k) {
        l.push_back(t);
        t += c.noyau[k - 1];
        l.push_back(t);
        // The re-initialisation loop is read right after the kernel's end reading, so its ticks
        // are the gap between the second and the third reading.
        if (k >= 13) {
            t += k == 13 ? c.reinit13 : c.reinit14;
            l.push_back(t);
        }
    }
    l.push_back(t);
    l.push_back(t + c.surcout);
    return l;
}

class RunLivermore : public testing::TestWithParam<CasHorloge> {};

TEST_P(RunLivermore, KernelTimesAndMean)
{
    const CasHorloge& c = GetParam();
    auto etat = std::make_unique<kv::EtatLivermore>();
    HorlogeFactice horloge(Lectures(c));

    // The single flag sets the count to one repetition whatever the size argument, so the expected
    // MFLOPS below use iter 1.
    const double moyenne = etat->Executer(true, 15000, horloge.Source());

    EXPECT_EQ(horloge.LecturesFaites(), 32u);
    EXPECT_EQ(etat->Repetitions(), 1);
    EXPECT_EQ(etat->SurcoutHorlogeMs(), c.surcout);
    // Each kernel time is its ticks minus the overhead, and for kernels 13 and 14 also minus their
    // re-initialisation ticks: in tempsNegatifs kernel 1 gives 0 - 1 = -1 and kernel 13 gives 2 -
    // 3 - 1 = -2. TempsMs keeps these negative values, and only the MFLOPS turn them into 0.
    EXPECT_EQ(etat->TempsMs(), c.attendu);
    EXPECT_DOUBLE_EQ(moyenne, kv::MoyenneMflopsLivermore(1, c.attendu));
    for (int k = 1; k <= 14; ++k)
        EXPECT_DOUBLE_EQ(etat->Mflops()[k - 1], kv::MflopsNoyauLivermore(1, k, c.attendu[k - 1])) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunLivermore,
    testing::Values(
        CasHorloge{"uneMsChacun", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 0, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        CasHorloge{"reinitialisationRetiree", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 30}, 4, 12, 0,
                   {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18}},
        CasHorloge{"surcoutRetire", {3, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 5, 5}, 1, 1, 1, {2, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3}},
        CasHorloge{"tempsNegatifs", {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2}, 3, 1, 1,
                   {-1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -2, 0}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(RunLivermore, ZeroTimeKernelStillCountsInTheDivisor)
{
    // With an overhead of 1 tick, kernel 1 keeps 2 - 1 = 1 ms, kernels 2 to 12 keep 0, and kernels
    // 13 and 14 end at 1 - 1 - 1 = -1.
    CasHorloge c{"", {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, {}};
    auto etat = std::make_unique<kv::EtatLivermore>();
    HorlogeFactice horloge(Lectures(c));
    // Only kernel 1 has time left after the overhead: 2000 operations in 1 ms, over 14.
    EXPECT_DOUBLE_EQ(etat->Executer(true, 0, horloge.Source()), 2.0 / 14);
}

TEST(RunLivermore, NoRepetitionGivesZero)
{
    // With single false, x = -3 gives -3 / 3 + 1 = 0 repetitions, so every kernel counts zero
    // operations and the mean is exactly 0.
    CasHorloge c{"", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 0, 0, {}};
    auto etat = std::make_unique<kv::EtatLivermore>();
    HorlogeFactice horloge(Lectures(c));
    EXPECT_EQ(etat->Executer(false, -3, horloge.Source()), 0.0);
    EXPECT_EQ(etat->Repetitions(), 0);
}

// --- kernel bodies on the initial data ----------------------------------------------------------

class Noyaux : public testing::Test {
protected:
    // Each kernel test starts from freshly initialised data, so the expected values can be built
    // from the initial array contents alone.
    void SetUp() override
    {
        etat_ = std::make_unique<kv::EtatLivermore>();
        etat_->Initialiser();
    }
    kv::DonneesLivermore& d() { return etat_->Donnees(); }
    std::unique_ptr<kv::EtatLivermore> etat_;
};

TEST_F(Noyaux, HydroFragment)
{
    etat_->ExecuterNoyau(1);
    // The reference is formed in long double from the initial constants and rounded to double only
    // once, at the end.
    const long double y = 1.123, r = 4.86, t = 276.0, z = 0.321;
    const double attendu = static_cast<double>(y * (r * z + t * z));
    EXPECT_DOUBLE_EQ(d().X(1), attendu);
    EXPECT_DOUBLE_EQ(d().X(400), attendu);
    // X starts at 1.11, so an unchanged X(401) shows that the loop stops at 400.
    EXPECT_EQ(d().X(401), 1.11);
}

TEST_F(Noyaux, InnerProducts)
{
    etat_->ExecuterNoyau(2);
    EXPECT_NEAR(d().Q, 1000 * 0.321 * 1.11, 1e-9);
    // Setting Q to -1 first checks that kernel 3 starts its sum afresh; adding to the value that
    // kernel 2 left would shift the result by that -1.
    d().Q = -1;
    etat_->ExecuterNoyau(3);
    EXPECT_NEAR(d().Q, 1000 * 0.321 * 1.11, 1e-9);
}

TEST_F(Noyaux, BandedLinearEquations)
{
    etat_->ExecuterNoyau(4);
    // 169 terms per band; band 7 reads X[7..175], still 1.11 when it runs.
    EXPECT_NEAR(d().X(6), 1.123 * (1.11 - 169 * 1.11 * 1.123), 1e-9);
    // X(7) is still at its initial 1.11 after the kernel has run.
    EXPECT_EQ(d().X(7), 1.11);
}

TEST_F(Noyaux, TriDiagonalBelow)
{
    etat_->ExecuterNoyau(5);
    const long double z = 0.321;
    // The recurrence reads the X just stored, so X(3) is built from the rounded x2, and the exact
    // equality checks that rounding step. X(998) keeps 1.11, which shows the sweep ends before it.
    const double x2 = static_cast<double>(z * (static_cast<long double>(1.123) - 1.11));
    EXPECT_EQ(d().X(2), x2);
    EXPECT_EQ(d().X(3), static_cast<double>(z * (static_cast<long double>(1.123) - x2)));
    EXPECT_EQ(d().X(998), 1.11);
}

TEST_F(Noyaux, EquationOfState)
{
    etat_->ExecuterNoyau(7);
    const long double r = 4.86, t = 276.0, u = 0.00025;
    const double attendu =
        static_cast<double>(u + r * (0.321 + r * 1.123) + t * (u + r * (u + r * u) + t * (u + r * (u + r * u))));
    EXPECT_DOUBLE_EQ(d().X(1), attendu);
    EXPECT_DOUBLE_EQ(d().X(120), attendu);
    // Only the first 120 elements are written.
    EXPECT_EQ(d().X(121), 1.11);
}

TEST_F(Noyaux, AdiIntegrationWritesTheSecondPlane)
{
    // Sets plane 1 of all three arrays to -1, so that cells the kernel does not write can still be
    // recognised after it runs.
    for (int ky = 0; ky < 22; ++ky)
        for (int kx = 0; kx < 5; ++kx)
            d().U1[ky][kx][1] = d().U2[ky][kx][1] = d().U3[ky][kx][1] = -1;
    etat_->ExecuterNoyau(8);
    // U depends on kx only and linearly: no difference term survives.
    EXPECT_EQ(d().U1[1][1][1], 2.0);  // ky 2, kx 2
    EXPECT_EQ(d().U2[20][2][1], 6.0); // ky 21, kx 3
    EXPECT_EQ(d().U3[10][2][1], 9.0);
    EXPECT_EQ(d().U1[0][1][1], -1.0); // ky 1 is a boundary
    EXPECT_EQ(d().U1[1][3][1], -1.0); // kx 4 too
}

TEST_F(Noyaux, PredictorsSeeZAndUAsPX)
{
    // Z and U are read through PX, whose rows hold 100 elements: Z(907) is PX[10][7], and U begins
    // at row 11, so U(500) is PX[15][100]. Every PX entry checked here holds its column number.
    etat_->PreparerPredicteurs();
    EXPECT_EQ(d().Z(1), 1.0);          // PX[1][1]
    EXPECT_EQ(d().Z(907), 7.0);        // PX[10][7]
    EXPECT_EQ(d().U(1), 1.0);          // PX[11][1]
    EXPECT_EQ(d().U(500), 100.0);      // PX[15][100]
    EXPECT_EQ(d().U(501), 0.00025);
    EXPECT_EQ(d().CX[4][9], 10.0);

    etat_->ExecuterNoyau(9);
    // Because Z is laid over PX row by row, these checks see kernel 9 writing PX[1][i] as 5.4 i.
    for (int i : {1, 50, 100})
        EXPECT_NEAR(d().Z(i), 5.4 * i, 1e-12) << i;

    etat_->ExecuterNoyau(10);
    for (int i : {1, 37, 100}) {
        EXPECT_EQ(d().PX(13, i), -7.0 * i) << i;
        // Kernel 10 writes rows 13 and 14, and the checks read row 14 through U at offset 300.
        EXPECT_EQ(d().U(300 + i), -8.0 * i) << i; // PX[14][i]
    }
}

TEST_F(Noyaux, FirstSumAndFirstDifference)
{
    etat_->ExecuterNoyau(11);
    // Kernel 11 leaves running sums of the constant 1.123, which reach 1123 at X(1000). Kernel 12
    // then takes first differences of an array that is still constant, so X(1) to X(999) become 0
    // while X(1000), outside its range, keeps the sum.
    EXPECT_EQ(d().X(1), 1.123);
    EXPECT_NEAR(d().X(1000), 1123.0, 1e-9);
    etat_->ExecuterNoyau(12);
    EXPECT_EQ(d().X(1), 0.0);
    EXPECT_EQ(d().X(999), 0.0);
    EXPECT_NEAR(d().X(1000), 1123.0, 1e-9);
}

TEST_F(Noyaux, ParticleInCellUsesPOverXYZ)
{
    // These presets show the order of steps: X(1), which lies inside P, is overwritten by the
    // re-initialisation, while Z(49), outside P, keeps 5.
    d().X(1) = 99;
    d().Z(49) = 5;
    etat_->ExecuterNoyau(13);
    EXPECT_EQ(d().Y(25), 1.00025 + 1.00025);  // P[3][1] += B[1][1]
    EXPECT_EQ(d().Y(536 + 1), 1.00025 + 1.00025);  // P[4][1]
    EXPECT_EQ(d().Z(48), 1.00025);           // P[4][512], re-initialised
    EXPECT_EQ(d().Z(49), 5.0);               // outside P
    EXPECT_NEAR(d().X(1), 4.001, 1e-12);     // P[1][1]: re-initialised, then 1.00025 + 2.0005 + Y[35]
    EXPECT_NEAR(d().H[3][3], 1.00025 + 128, 1e-12);
}

struct CasRH {
    double flx;
    // Whether RH[0] is expected to be non-zero after kernel 14 runs with this FLX.
    bool rh0Ecrit;
};

std::ostream& operator<<(std::ostream& os, const CasRH& c) { return os << "FLX=" << c.flx; }

class ParticuleRH : public testing::TestWithParam<CasRH> {};

TEST_P(ParticuleRH, IndexZeroIsPartOfRH)
{
    auto etat = std::make_unique<kv::EtatLivermore>();
    etat->Initialiser();
    auto& d = etat->Donnees();
    // FLX shifts where each particle lands; a non-zero RH[0] shows that index 0 was written for
    // this value.
    d.FLX = GetParam().flx;
    etat->ExecuterNoyau(14);
    if (GetParam().rh0Ecrit)
        EXPECT_NE(d.RH[0], 0.0);
    else
        EXPECT_EQ(d.RH[0], 0.0);
    // Its neighbours in the block are not touched.
    EXPECT_EQ(d.EX[66], 67.0);
    EXPECT_EQ(d.DEX[0], 1.0);
}

// The particle of cell IX lands at 0.002 + 1.001 IX - IX^2 + FLX: with IX = 3, -64.495 and 64.3
// truncate to multiples of 64; the published 4.689 reaches none.
INSTANTIATE_TEST_SUITE_P(Table, ParticuleRH,
                         testing::Values(CasRH{4.689, false}, CasRH{-58.5, true}, CasRH{70.295, true},
                                         CasRH{-57.0, true} /* IX = 9: -128 */, CasRH{-50.0, false}), NomCas);

} // namespace
