/*
 * Tests the Dhrystone kernel: NombreDeRunsDhrystone turns x into a run count, TauxDhrystone turns
 * runs and elapsed milliseconds into a rate, and EtatDhrystone::Executer does both around a run
 * timed by a HorlogeFactice. The whole-call tests read the final state through Donnees, Arr_1_Glob
 * and Arr_2_Glob, then check resets between calls and two states running on two threads.
 */
#include "tests/support/HorlogeFactice.h"
#include "kernels/cpu/KV2000_Dhrystone.h"
#include "platform/KVErreur.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <thread>

namespace {

// Names each instance cas0, cas1 and so on, because a name built from values such as -1.5 would
// hold characters gtest does not allow in test names.
const auto NomCas = [](const auto& info) { return "cas" + std::to_string(info.index); };

// Copies exactly Longueur characters from Car, so the text need not end with a zero byte.
std::string Texte(const kv::ChaineDhrystone& c) { return std::string(c.Car, c.Longueur); }

// --- run count from the parameter -------------------------------------------------------------

struct CasRuns {
    double x;
    std::int32_t runs;
};

std::ostream& operator<<(std::ostream& os, const CasRuns& c) { return os << "x=" << c.x << " runs=" << c.runs; }

class NombreDeRuns : public testing::TestWithParam<CasRuns> {};

TEST_P(NombreDeRuns, RoundOfXThirdPlusOneTimes200)
{
    EXPECT_EQ(kv::NombreDeRunsDhrystone(GetParam().x), GetParam().runs);
}

// The table fits round((x/3 + 1) × 200), rounded after the multiply. For 250000 that gives
// 83334.33 × 200 = 16666866.67, so 16666867. For 1.5 it gives 300, where rounding x/3 + 1 first
// would give 400. x = -3 gives 0, and below that the count goes negative.
INSTANTIATE_TEST_SUITE_P(Table, NombreDeRuns,
                         testing::Values(CasRuns{0, 200}, CasRuns{-3, 0}, CasRuns{200000, 13'333'533},
                                         CasRuns{250000, 16'666'867}, CasRuns{3, 400}, CasRuns{1.5, 300},
                                         CasRuns{-1.5, 100}, CasRuns{-6, -200}, CasRuns{30, 2200}), NomCas);

// --- rate from the elapsed time ---------------------------------------------------------------

struct CasTaux {
    std::int32_t runs;
    std::uint32_t ecouleMs;
    double taux;
};

std::ostream& operator<<(std::ostream& os, const CasTaux& c)
{
    return os << "runs=" << c.runs << " ms=" << c.ecouleMs << " taux=" << c.taux;
}

class TauxDhrystone : public testing::TestWithParam<CasTaux> {};

TEST_P(TauxDhrystone, ThousandOverElapsedTimesRuns)
{
    EXPECT_DOUBLE_EQ(kv::TauxDhrystone(GetParam().runs, GetParam().ecouleMs), GetParam().taux);
}

// The rate is runs × 1000 / milliseconds, for example 13333533 × 1000 / 2000 = 6666766.5.
INSTANTIATE_TEST_SUITE_P(Table, TauxDhrystone,
                         testing::Values(CasTaux{13'333'533, 2000, 6'666'766.5}, CasTaux{16'666'867, 4000, 4'166'716.75},
                                         CasTaux{16'666'867, 1000, 16'666'867.0}, CasTaux{200, 1, 200'000},
                                         CasTaux{200, 3, 200'000.0 / 3}, CasTaux{0, 7, 0}), NomCas);

TEST(TauxDhrystone, ZeroElapsedIsADivisionByZero)
{
    // Zero milliseconds throws whatever runs is, 0 included.
    for (std::int32_t runs : {0, 200, 13'333'533})
        EXPECT_THROW(kv::TauxDhrystone(runs, 0), kv::ErreurDivisionParZero) << runs;
}

// --- a whole call: rate and final state -------------------------------------------------------

class RunDhrystone : public testing::TestWithParam<CasRuns> {};

TEST_P(RunDhrystone, FinalStateIsThePublishedOne)
{
    const auto [x, runs] = GetParam();
    auto etat = std::make_unique<kv::EtatDhrystone>();
    // Readings of 1000 and then 1250 give 250 ms, so the rate is runs × 1000 / 250 = 4 × runs.
    HorlogeFactice horloge({1000, 1250});

    EXPECT_DOUBLE_EQ(etat->Executer(x, horloge.Source()), 4.0 * runs);
    // The call reads the clock exactly twice, one reading per listed value.
    EXPECT_EQ(horloge.LecturesFaites(), 2u);

    const auto& d = etat->Donnees();
    EXPECT_EQ(d.Number_Of_Runs, runs);
    EXPECT_EQ(d.Run_Index, runs);
    EXPECT_EQ(d.User_Time, 250u);
    EXPECT_EQ(d.Int_Glob, 5);
    EXPECT_TRUE(d.Bool_Glob);
    EXPECT_EQ(d.Ch_1_Glob, 'A');
    EXPECT_EQ(d.Ch_2_Glob, 'B');
    EXPECT_EQ(etat->Arr_1_Glob(8), 7);
    EXPECT_EQ(etat->Arr_1_Glob(9), 7);
    EXPECT_EQ(etat->Arr_1_Glob(38), 8);
    // Arr_2_Glob(8, 7) ends at runs + 10, so this cell tracks the run count; the other cells
    // checked here hold fixed values.
    EXPECT_EQ(etat->Arr_2_Glob(8, 7), runs + 10);
    EXPECT_EQ(etat->Arr_2_Glob(8, 8), 8);
    EXPECT_EQ(etat->Arr_2_Glob(8, 9), 8);
    EXPECT_EQ(etat->Arr_2_Glob(28, 8), 7);
    EXPECT_EQ(d.Int_1_Loc, 5);
    EXPECT_EQ(d.Int_2_Loc, 13);
    EXPECT_EQ(d.Int_3_Loc, 7);
    EXPECT_EQ(d.Enum_Loc, kv::Enumeration::Ident_2);
    EXPECT_EQ(Texte(d.Str_1_Loc), "DHRYSTONE PROGRAM, 1'ST STRING");
    EXPECT_EQ(Texte(d.Str_2_Loc), "DHRYSTONE PROGRAM, 2'ND STRING");

    ASSERT_NE(d.Ptr_Glob, nullptr);
    ASSERT_NE(d.Next_Ptr_Glob, nullptr);
    EXPECT_EQ(d.Ptr_Glob->Int_Comp, 17);
    EXPECT_EQ(d.Ptr_Glob->Discr, 0);
    EXPECT_EQ(d.Ptr_Glob->Enum_Comp, kv::Enumeration::Ident_3);
    EXPECT_EQ(Texte(d.Ptr_Glob->Str_Comp), "DHRYSTONE PROGRAM, SOME STRING");
    // Next_Ptr_Glob^ is the copy made by Proc_1, then changed field by field.
    EXPECT_EQ(d.Next_Ptr_Glob->Int_Comp, 18);
    EXPECT_EQ(d.Next_Ptr_Glob->Discr, 0);
    EXPECT_EQ(d.Next_Ptr_Glob->Enum_Comp, kv::Enumeration::Ident_2);
    EXPECT_EQ(Texte(d.Next_Ptr_Glob->Str_Comp), "DHRYSTONE PROGRAM, SOME STRING");
    // Both links lead to Next_Ptr_Glob^.
    EXPECT_EQ(d.Next_Ptr_Glob->Ptr_Comp, d.Ptr_Glob->Ptr_Comp);
    // Ptr_Comp is an unsigned, 1-based index into Enregistrements; the ASSERT keeps Ptr_Comp - 1
    // from wrapping around before it is used.
    ASSERT_GE(d.Ptr_Glob->Ptr_Comp, 1u);
    EXPECT_EQ(&d.Enregistrements[d.Ptr_Glob->Ptr_Comp - 1], d.Next_Ptr_Glob);
}

INSTANTIATE_TEST_SUITE_P(Table, RunDhrystone,
                         testing::Values(CasRuns{0, 200}, CasRuns{-1.5, 100}, CasRuns{1.5, 300}, CasRuns{3, 400},
                                         CasRuns{30, 2200}), NomCas);

TEST(RunDhrystone, NoRunLeavesTheSetUpState)
{
    auto etat = std::make_unique<kv::EtatDhrystone>();
    HorlogeFactice horloge({500, 501});

    // x = -3 gives zero runs: the rate is 0 and the state stays as set up, with Arr_2_Glob(8, 7)
    // at 10, the value the runs then raise.
    EXPECT_EQ(etat->Executer(-3, horloge.Source()), 0.0);

    const auto& d = etat->Donnees();
    EXPECT_EQ(d.Number_Of_Runs, 0);
    EXPECT_EQ(etat->Arr_2_Glob(8, 7), 10);
    EXPECT_EQ(d.Int_Glob, 0);
    EXPECT_FALSE(d.Bool_Glob);
    EXPECT_EQ(d.Ptr_Glob->Int_Comp, 40);
    EXPECT_EQ(d.Int_1_Loc, 0);
}

TEST(RunDhrystone, ZeroElapsedRaisesTheFloatingPointError)
{
    // Even with no runs (x = -3), the equal readings 42 and 42 make the elapsed time zero and the
    // call throws.
    for (double x : {0.0, -3.0}) {
        auto etat = std::make_unique<kv::EtatDhrystone>();
        HorlogeFactice horloge({42, 42});
        EXPECT_THROW(etat->Executer(x, horloge.Source()), kv::ErreurDivisionParZero) << x;
    }
}

TEST(RunDhrystone, ElapsedTimeAcrossTheTickCounterWrap)
{
    auto etat = std::make_unique<kv::EtatDhrystone>();
    // The two spans add up to 2000 ms; x = 0 means 200 runs, so the rate is 200 × 1000 / 2000 =
    // 100.
    HorlogeFactice horloge({0xFFFF'FF38u, 0x0000'0708u}); // 200 ms before the wrap, 1800 after
    EXPECT_DOUBLE_EQ(etat->Executer(0, horloge.Source()), 100.0);
    EXPECT_EQ(etat->Donnees().User_Time, 2000u);
}

TEST(RunDhrystone, SecondCallStartsAgainFromTheSetUp)
{
    auto etat = std::make_unique<kv::EtatDhrystone>();
    // Four readings, two per call. The first call does 400 runs, yet afterwards Arr_2_Glob(8, 7)
    // is 210, which is the 200 runs of the second call plus 10, so the second call restarted from
    // the set-up state.
    HorlogeFactice horloge({0, 10, 20, 30});
    etat->Executer(3, horloge.Source());
    etat->Executer(0, horloge.Source());
    EXPECT_EQ(etat->Arr_2_Glob(8, 7), 210);
    EXPECT_EQ(etat->Donnees().Ptr_Glob->Int_Comp, 17);
    EXPECT_EQ(etat->Donnees().Int_1_Loc, 5);
}

TEST(RunDhrystone, InstancesShareNothing)
{
    // What the multithread benchmark relies on: two states running at once on two threads.
    auto a = std::make_unique<kv::EtatDhrystone>();
    auto b = std::make_unique<kv::EtatDhrystone>();
    double ta = 0;
    double tb = 0;
    // Each temporary clock lives until the end of its full expression, which covers the whole
    // Executer call. The rates are 20000 runs over 100 ms giving 200000 and 10000 runs over 200 ms
    // giving 50000, and each state's Arr_2_Glob(8, 7) must show only its own runs + 10.
    std::thread fa([&] { ta = a->Executer(297, HorlogeFactice({0, 100}).Source()); });  // 20 000 runs
    std::thread fb([&] { tb = b->Executer(147, HorlogeFactice({0, 200}).Source()); });  // 10 000 runs
    fa.join();
    fb.join();
    EXPECT_DOUBLE_EQ(ta, 200'000.0);
    EXPECT_DOUBLE_EQ(tb, 50'000.0);
    EXPECT_EQ(a->Arr_2_Glob(8, 7), 20'010);
    EXPECT_EQ(b->Arr_2_Glob(8, 7), 10'010);
    EXPECT_EQ(a->Donnees().Ptr_Glob->Int_Comp, 17);
    EXPECT_EQ(b->Donnees().Ptr_Glob->Int_Comp, 17);
}

TEST(Dhrystone, RecordIsTheFortyByteRecord)
{
    // The sizes are pinned here, so a change to either layout fails this test.
    EXPECT_EQ(sizeof(kv::EnregistrementDhrystone), 40u);
    EXPECT_EQ(sizeof(kv::ChaineDhrystone), 31u);
}

} // namespace
