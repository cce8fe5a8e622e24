/*
 * Checks the Whetstone code: how the size parameter sets ITER and the loop count of each module,
 * the rate formula and its division-by-zero error, single modules against references that evaluate
 * each statement in long double and store it as a double, and a full Executer call timed by a fake
 * clock. EtatWhetstone keeps its shared values (E1, X, Y, Z, I, J and the counts) in Donnees().
 * Several tests run modules one after another on one state, because a module can start from what
 * an earlier one left.
 */
#include "tests/support/HorlogeFactice.h"
#include "kernels/cpu/KV2000_Whetstone.h"
#include "platform/KVErreur.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <array>
#include <cmath>
#include <memory>
#include <utility>

namespace {

const auto NomCas = [](const auto& info) { return "cas" + std::to_string(info.index); };

// The factor used in every statement of the module references below.
constexpr long double T = 0.499975L;

// --- loop counts ------------------------------------------------------------------------------

struct CasIter {
    // When true ITER is 1 whatever x holds.
    bool single;
    double x;
    std::int32_t iter;
};

std::ostream& operator<<(std::ostream& os, const CasIter& c)
{
    return os << "single=" << c.single << " x=" << c.x << " ITER=" << c.iter;
}

class IterWhetstone : public testing::TestWithParam<CasIter> {};

TEST_P(IterWhetstone, IterAndModuleCounts)
{
    // ITER follows x / 3 + 1 rounded to nearest: 100000 gives 33334.33 and so 33334, and 2 gives
    // 1.67 and so 2.
    const auto [single, x, iter] = GetParam();
    auto etat = std::make_unique<kv::EtatWhetstone>();
    etat->Preparer(single, x);
    const auto& d = etat->Donnees();
    // Each module count is a fixed multiple of ITER, and modules 5 and 10 get no passes.
    EXPECT_EQ(d.ITER, iter);
    EXPECT_EQ(d.N1, 2 * iter);
    EXPECT_EQ(d.N2, 10 * iter);
    EXPECT_EQ(d.N3, 14 * iter);
    EXPECT_EQ(d.N4, 345 * iter);
    EXPECT_EQ(d.N5, 0);
    EXPECT_EQ(d.N6, 95 * iter);
    EXPECT_EQ(d.N7, 32 * iter);
    EXPECT_EQ(d.N8, 800 * iter);
    EXPECT_EQ(d.N9, 616 * iter);
    EXPECT_EQ(d.N10, 0);
    EXPECT_EQ(d.N11, 93 * iter);
}

INSTANTIATE_TEST_SUITE_P(Table, IterWhetstone,
                         testing::Values(CasIter{true, 100000, 1}, CasIter{true, -5, 1}, CasIter{false, 100000, 33'334},
                                         CasIter{false, 0, 1}, CasIter{false, 2, 2},
                                         CasIter{false, 4.5, 2},  // 2.5: the even neighbour
                                         CasIter{false, 7.5, 4}), // 3.5
                         NomCas);

TEST(IterWhetstone, BenchmarkParameterGivesN8)
{
    auto etat = std::make_unique<kv::EtatWhetstone>();
    etat->Preparer(false, 100000);
    // 800 passes of module 8 per iteration, times 33334 iterations.
    EXPECT_EQ(etat->Donnees().N8, 26'667'200);
}

// --- rate ---------------------------------------------------------------------------------------

struct CasTaux {
    // Iteration count fed to the rate formula.
    std::int32_t iter;
    // Unsigned elapsed time, so zero is the only degenerate value tested.
    std::uint32_t ecouleMs;
    double taux;
};

std::ostream& operator<<(std::ostream& os, const CasTaux& c)
{
    return os << "ITER=" << c.iter << " ms=" << c.ecouleMs << " taux=" << c.taux;
}

class TauxWhetstone : public testing::TestWithParam<CasTaux> {};

TEST_P(TauxWhetstone, HundredLoopsPerSecond)
{
    // Expected rates fit 100000 * iter / ecouleMs: 33334 iterations in 4000 ms give 833350.
    EXPECT_DOUBLE_EQ(kv::TauxWhetstone(GetParam().iter, GetParam().ecouleMs), GetParam().taux);
}

INSTANTIATE_TEST_SUITE_P(Table, TauxWhetstone,
                         testing::Values(CasTaux{33'334, 4000, 833'350}, CasTaux{33'334, 2000, 1'666'700},
                                         CasTaux{1, 1, 100'000}, CasTaux{1, 4000, 25}, CasTaux{3, 7, 300'000.0 / 7}), NomCas);

TEST(TauxWhetstone, ZeroElapsedIsADivisionByZero)
{
    // Zero elapsed time raises the error even when there is no iteration to count.
    EXPECT_THROW(kv::TauxWhetstone(33'334, 0), kv::ErreurDivisionParZero);
    EXPECT_THROW(kv::TauxWhetstone(0, 0), kv::ErreurDivisionParZero);
}

// --- modules ------------------------------------------------------------------------------------

class Module6 : public testing::TestWithParam<std::int32_t> {};

TEST_P(Module6, EightBitJKLStayAndE1HoldsSix)
{
    auto etat = std::make_unique<kv::EtatWhetstone>();
    etat->Module6(GetParam());
    const auto& d = etat->Donnees();
    EXPECT_EQ(d.J8, 1);
    EXPECT_EQ(d.K8, 2);
    EXPECT_EQ(d.L8, 3);
    EXPECT_EQ(d.E1[0], 6.0);
    EXPECT_EQ(d.E1[1], 6.0);
    EXPECT_EQ(d.E1[2], 0.0);
    EXPECT_EQ(d.E1[3], 0.0);
    EXPECT_EQ(d.I, GetParam() + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, Module6, testing::Values(1, 2, 95, 95 * 33'334), NomCas);

struct CasModule9 {
    std::int32_t appels;
    double e1, e2, e3;
};

std::ostream& operator<<(std::ostream& os, const CasModule9& c) { return os << "appels=" << c.appels; }

class Module9 : public testing::TestWithParam<CasModule9> {};

TEST_P(Module9, E1AlternatesWithTheParityOfP0Calls)
{
    const auto [appels, e1, e2, e3] = GetParam();
    auto etat = std::make_unique<kv::EtatWhetstone>();
    etat->Module6(1); // leaves E1[4] alone: module 9 must too
    // A call count of 0 leaves E1 at (1, 2, 3); each call moves (a, b, c) to (b, c, b), so the
    // first three elements then alternate between (2, 3, 2) after an odd count and (3, 2, 3) after
    // an even one.
    etat->Module9(appels);
    const auto& d = etat->Donnees();
    EXPECT_EQ(d.E1[0], e1);
    EXPECT_EQ(d.E1[1], e2);
    EXPECT_EQ(d.E1[2], e3);
    EXPECT_EQ(d.E1[3], 0.0);
    EXPECT_EQ(d.J8, 1);
    EXPECT_EQ(d.K8, 2);
    EXPECT_EQ(d.L8, 3);
}

INSTANTIATE_TEST_SUITE_P(Table, Module9,
                         testing::Values(CasModule9{0, 1, 2, 3}, CasModule9{1, 2, 3, 2}, CasModule9{2, 3, 2, 3},
                                         CasModule9{3, 2, 3, 2}, CasModule9{616, 3, 2, 3}, CasModule9{617, 2, 3, 2},
                                         CasModule9{616 * 3, 3, 2, 3}), NomCas);

struct CasModule4 {
    std::int32_t n;
    std::int32_t j;
};

std::ostream& operator<<(std::ostream& os, const CasModule4& c) { return os << "n=" << c.n << " J=" << c.j; }

class Module4 : public testing::TestWithParam<CasModule4> {};

TEST_P(Module4, JAlternatesBetweenZeroAndOne)
{
    auto etat = std::make_unique<kv::EtatWhetstone>();
    etat->Module4(GetParam().n);
    // J starts at 1 and flips on each pass, so an odd count leaves 0 and an even count leaves 1.
    EXPECT_EQ(etat->Donnees().J, GetParam().j);
}

INSTANTIATE_TEST_SUITE_P(Table, Module4,
                         testing::Values(CasModule4{0, 1}, CasModule4{1, 0}, CasModule4{2, 1}, CasModule4{345, 0},
                                         CasModule4{690, 1}), NomCas);

class Module8 : public testing::TestWithParam<std::int32_t> {};

TEST_P(Module8, ThisProgramsP3FromZAndTheArguments)
{
    // P3(Z, I * Y, Y + Z): a := (z + a) * T; b := (a + b) * T; z := (a + b) * 0.5, each a double.
    const std::int32_t n = GetParam();
    double z = 1;
    for (std::int32_t i = 1; i <= n; ++i) {
        // Each argument is rounded to double before it enters the extended-precision sum; with X =
        // Y = 1 the arguments reduce to i and 1 + z.
        const double a = static_cast<double>((static_cast<long double>(z) + static_cast<double>(i * 1.0L)) * T);
        const double b = static_cast<double>((static_cast<long double>(a) + static_cast<double>(1.0L + z)) * T);
        z = static_cast<double>((static_cast<long double>(a) + b) * 0.5L);
    }
    auto etat = std::make_unique<kv::EtatWhetstone>();
    etat->Module8(n);
    // Compared exactly, so the reference must round at the same points as the module does.
    EXPECT_EQ(etat->Donnees().Z, z);
    EXPECT_EQ(etat->Donnees().Y, 1.0);
    EXPECT_EQ(etat->Donnees().X, 1.0);
    EXPECT_EQ(etat->Donnees().I, n + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, Module8, testing::Values(1, 2, 10, 800), NomCas);

TEST(Module1, FirstPassUsesTheValuesJustStored)
{
    auto etat = std::make_unique<kv::EtatWhetstone>();
    // One pass from X1..X4 = (1, -1, -1, -1); x2 is computed from the x1 just stored, not from the
    // starting 1, and so on down the four statements.
    etat->Module1(1);
    const auto& d = etat->Donnees();
    const double x1 = static_cast<double>((1.0L - 1 - 1 + 1) * T);
    const double x2 = static_cast<double>((static_cast<long double>(x1) - 1 + 1 - 1) * T);
    const double x3 = static_cast<double>((static_cast<long double>(x1) - x2 - 1 - 1) * T);
    const double x4 = static_cast<double>((-static_cast<long double>(x1) + x2 + x3 - 1) * T);
    EXPECT_EQ(d.X1, x1);
    EXPECT_EQ(d.X2, x2);
    EXPECT_EQ(d.X3, x3);
    EXPECT_EQ(d.X4, x4);
}

// --- modules 2, 3 and 7 against references written from their statements -----------------------

// Module 2 from (1, -1, -1, -1): n passes of the four statements, each evaluated in extended
// precision and stored as a double before the next one reads it.
std::array<double, 4> Module2Attendu(std::int32_t n)
{
    std::array<double, 4> e{1, -1, -1, -1};
    for (std::int32_t i = 0; i < n; ++i) {
        e[0] = static_cast<double>((static_cast<long double>(e[0]) + e[1] + e[2] - e[3]) * T);
        e[1] = static_cast<double>((static_cast<long double>(e[0]) + e[1] - e[2] + e[3]) * T);
        e[2] = static_cast<double>((static_cast<long double>(e[0]) - e[1] + e[2] + e[3]) * T);
        e[3] = static_cast<double>((-static_cast<long double>(e[0]) + e[1] + e[2] + e[3]) * T);
    }
    return e;
}

// Module 3: n calls of PA, six passes each, the fourth statement divided by T2.
std::array<double, 4> Module3Attendu(std::array<double, 4> e, std::int32_t n)
{
    constexpr double T2 = 2.00010000500025;
    for (std::int32_t appel = 0; appel < n; ++appel) {
        for (int j = 0; j < 6; ++j) {
            e[0] = static_cast<double>((static_cast<long double>(e[0]) + e[1] + e[2] - e[3]) * T);
            e[1] = static_cast<double>((static_cast<long double>(e[0]) + e[1] - e[2] + e[3]) * T);
            e[2] = static_cast<double>((static_cast<long double>(e[0]) - e[1] + e[2] + e[3]) * T);
            e[3] = static_cast<double>((-static_cast<long double>(e[0]) + e[1] + e[2] + e[3]) / T2);
        }
    }
    return e;
}

class Module2et3 : public testing::TestWithParam<std::int32_t> {};

TEST_P(Module2et3, ArrayElementsThenArrayAsParameter)
{
    const std::int32_t n = GetParam();
    auto etat = std::make_unique<kv::EtatWhetstone>();
    // The counts follow N2 = 10 ITER and N3 = 14 ITER for ITER = n.
    etat->Module2(10 * n);
    const auto& d = etat->Donnees();
    const auto apres2 = Module2Attendu(10 * n);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(d.E1[i], apres2[i]) << "module 2, E1[" << i + 1 << "]";
    EXPECT_EQ(d.I, 10 * n + 1);

    // Module 1 runs the same statements on X1..X4 from the same start.
    etat->Module1(10 * n);
    EXPECT_EQ(d.X1, d.E1[0]);
    EXPECT_EQ(d.X2, d.E1[1]);
    EXPECT_EQ(d.X3, d.E1[2]);
    EXPECT_EQ(d.X4, d.E1[3]);

    // Module 3 starts from what module 2 left in E1.
    etat->Module3(14 * n);
    // The module 3 reference starts from the module 2 reference, so an error in module 2 also
    // shows up in this second check.
    const auto apres3 = Module3Attendu(apres2, 14 * n);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(d.E1[i], apres3[i]) << "module 3, E1[" << i + 1 << "]";
    EXPECT_EQ(d.I, 14 * n + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, Module2et3, testing::Values(1, 2, 7), NomCas);

TEST(Module3, OneCallIsSixPassesEndingWithTheDivisionByT2)
{
    auto etat = std::make_unique<kv::EtatWhetstone>();
    etat->Module2(0);  // E1 = (1, -1, -1, -1)
    etat->Module3(1);
    // The reference is given the same starting values directly, so only one PA call is checked.
    const auto attendu = Module3Attendu({1, -1, -1, -1}, 1);
    const auto& d = etat->Donnees();
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(d.E1[i], attendu[i]) << "E1[" << i + 1 << "]";
}

// Module 7 through the identities 2 sin X cos X = sin 2X and cos(X + Y) + cos(X - Y) = 2 cos X cos Y:
// X := T atan(sin 2X / (2 cos X cos Y - 1)), then Y likewise with the new X.
std::pair<double, double> Module7Attendu(std::int32_t n)
{
    double x = 0.5, y = 0.5;
    for (std::int32_t i = 0; i < n; ++i) {
        x = static_cast<double>(T * std::atan(std::sin(2.0L * x) / (2 * std::cos(static_cast<long double>(x))
                                                                        * std::cos(static_cast<long double>(y)) - 1)));
        y = static_cast<double>(T * std::atan(std::sin(2.0L * y) / (2 * std::cos(static_cast<long double>(x))
                                                                        * std::cos(static_cast<long double>(y)) - 1)));
    }
    return {x, y};
}

class Module7 : public testing::TestWithParam<std::int32_t> {};

TEST_P(Module7, TrigonometricFunctionsWithTheFactorTwo)
{
    const std::int32_t n = GetParam();
    auto etat = std::make_unique<kv::EtatWhetstone>();
    etat->Module7(n);
    const auto [x, y] = Module7Attendu(n);
    // The reference rewrites the statements through trigonometric identities, which changes the
    // rounding, so results are compared within 1e-14 rather than exactly.
    EXPECT_NEAR(etat->Donnees().X, x, 1e-14);
    EXPECT_NEAR(etat->Donnees().Y, y, 1e-14);
    EXPECT_EQ(etat->Donnees().I, n + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, Module7, testing::Values(1, 2, 32, 64), NomCas);

TEST(Module7, FirstXIsT)
{
    // With X = Y = 0.5 the quotient is tan 1, so the first X is T atan(tan 1) = T.
    auto etat = std::make_unique<kv::EtatWhetstone>();
    etat->Module7(1);
    EXPECT_NEAR(etat->Donnees().X, 0.499975, 1e-15);
}

TEST(Module11, PowerThroughLnAndExp)
{
    auto etat = std::make_unique<kv::EtatWhetstone>();
    etat->Module11(1);
    // Compared within 1e-15 because the module reaches the power through a logarithm and an
    // exponential, which round differently from std::pow.
    EXPECT_NEAR(etat->Donnees().X, std::pow(0.75, 1.999000499750125 / 2), 1e-15);
}

// --- a whole call ---------------------------------------------------------------------------------

TEST(RunWhetstone, SinglePassRateAndFinalState)
{
    auto etat = std::make_unique<kv::EtatWhetstone>();
    // Two readings 4000 ms apart; with ITER 1 the rate is 100000 * 1 / 4000 = 25.
    HorlogeFactice horloge({1000, 5000});
    EXPECT_DOUBLE_EQ(etat->Executer(true, 100000, horloge.Source()), 25.0);
    EXPECT_EQ(horloge.LecturesFaites(), 2u);

    const auto& d = etat->Donnees();
    EXPECT_EQ(d.ITER, 1);
    EXPECT_EQ(d.Ecoule, 4000u);
    // 616 calls is an even count, hence (3, 2, 3) as in the Module9 table.
    EXPECT_EQ(d.E1[0], 3.0); // module 9, 616 calls
    EXPECT_EQ(d.E1[1], 2.0);
    EXPECT_EQ(d.E1[2], 3.0);
    EXPECT_EQ(d.J, 2); // module 10 set up, never run
    EXPECT_EQ(d.K, 3);
    EXPECT_EQ(d.I, 94); // module 11 ran 93 times
    EXPECT_GT(d.X, 0.0);
    EXPECT_LT(d.X, 1.0);
}

TEST(RunWhetstone, ZeroElapsedRaisesTheFloatingPointError)
{
    auto etat = std::make_unique<kv::EtatWhetstone>();
    // Equal readings give 0 ms elapsed, so the run raises the same error that TauxWhetstone raises
    // when called directly.
    HorlogeFactice horloge({7, 7});
    EXPECT_THROW(etat->Executer(true, 0, horloge.Source()), kv::ErreurDivisionParZero);
}

} // namespace
