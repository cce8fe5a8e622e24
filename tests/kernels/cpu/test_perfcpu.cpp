/*
 * Checks the formulas that turn benchmark rates into scores: rounding to nearest with ties to
 * even, an ALU index from Dhrystone, an FPU index that weighs Whetstone four to one against
 * Livermore, a CPU index that mixes ALU and FPU 80/20, and a per-thread index left unrounded. Each
 * formula runs over a table of inputs, and one test passes the library's reference constants
 * through the whole chain.
 */
#include "kernels/cpu/KV2000_PerfCPU.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const auto NomCas = [](const auto& info) { return "cas" + std::to_string(info.index); };

struct CasArrondi {
    // Long double, so that inputs such as 12.5000001 keep their small distance from the half.
    long double valeur;
    std::int32_t attendu;
};

std::ostream& operator<<(std::ostream& os, const CasArrondi& c) { return os << static_cast<double>(c.valeur); }

class Arrondir : public testing::TestWithParam<CasArrondi> {};

TEST_P(Arrondir, NearestWithTiesToEven)
{
    // Ties go to the even neighbour for both signs (12.5 gives 12, -1.5 gives -2), while a value
    // just above the half, such as 12.5000001, rounds up.
    EXPECT_EQ(kv::Arrondir(GetParam().valeur), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(Table, Arrondir,
                         testing::Values(CasArrondi{12.5L, 12}, CasArrondi{13.5L, 14}, CasArrondi{0.5L, 0},
                                         CasArrondi{1.5L, 2}, CasArrondi{-0.5L, 0}, CasArrondi{-1.5L, -2},
                                         CasArrondi{12.2L, 12}, CasArrondi{12.5000001L, 13}, CasArrondi{33.3333L, 33},
                                         CasArrondi{66.6667L, 67}), NomCas);

struct CasALU {
    double dhrystones;
    std::int32_t indice;
};

std::ostream& operator<<(std::ostream& os, const CasALU& c) { return os << "d=" << c.dhrystones; }

class IndiceALU : public testing::TestWithParam<CasALU> {};

TEST_P(IndiceALU, PercentOfReferenceOverThree)
{
    // Expected indices fit dhrystones / 1287785.78 * 100 / 3, rounded: twice that base gives 66.67
    // and so 67, and 6666766.5 gives about 172.6 and so 173.
    EXPECT_EQ(kv::CalculerIndiceALU(GetParam().dhrystones), GetParam().indice);
}

INSTANTIATE_TEST_SUITE_P(Table, IndiceALU,
                         testing::Values(CasALU{1287785.78, 33}, CasALU{2 * 1287785.78, 67}, CasALU{3 * 1287785.78, 100},
                                         CasALU{0, 0}, CasALU{6'666'766.5, 173}), NomCas);

struct CasFPU {
    double whetstone;
    double livermore;
    std::int32_t indice;
};

std::ostream& operator<<(std::ostream& os, const CasFPU& c)
{
    return os << "w=" << c.whetstone << " l=" << c.livermore;
}

class IndiceFPU : public testing::TestWithParam<CasFPU> {};

TEST_P(IndiceFPU, WhetstoneWeighsFourTimesLivermore)
{
    // Expected indices fit (4 w / 524779.59 + l / 104.43) / 5 * 100 / 3, rounded: three times the
    // Whetstone base with no Livermore gives 12 / 5 = 2.4 and so 80.
    EXPECT_EQ(kv::CalculerIndiceFPU(GetParam().whetstone, GetParam().livermore), GetParam().indice);
}

INSTANTIATE_TEST_SUITE_P(Table, IndiceFPU,
                         testing::Values(CasFPU{524779.59, 104.43, 33}, CasFPU{2 * 524779.59, 2 * 104.43, 67},
                                         CasFPU{3 * 524779.59, 0, 80}, // the first argument is Whetstone
                                         CasFPU{0, 3 * 104.43, 20}, CasFPU{0, 0, 0}), NomCas);

struct CasCPU {
    std::int32_t alu;
    std::int32_t fpu;
    std::int32_t indice;
};

std::ostream& operator<<(std::ostream& os, const CasCPU& c) { return os << "alu=" << c.alu << " fpu=" << c.fpu; }

class IndiceCPU : public testing::TestWithParam<CasCPU> {};

TEST_P(IndiceCPU, EightyTwentyRounded)
{
    // Expected indices fit 0.8 alu + 0.2 fpu, rounded: 100 and 50 give 90, 12 and 13 give 12.2 and
    // so 12, and 636 and 156 give 508.8 + 31.2 = 540.
    EXPECT_EQ(kv::CalculerIndiceCPU(GetParam().alu, GetParam().fpu), GetParam().indice);
}

INSTANTIATE_TEST_SUITE_P(Table, IndiceCPU,
                         testing::Values(CasCPU{33, 33, 33}, CasCPU{67, 67, 67}, CasCPU{100, 50, 90}, CasCPU{12, 13, 12},
                                         CasCPU{0, 0, 0}, CasCPU{10, 15, 11}, CasCPU{636, 156, 540}), NomCas);

TEST(IndicesCPU, ReferenceMachineEndToEnd)
{
    const auto alu = kv::CalculerIndiceALU(kv::ReferenceDhrystone);
    const auto fpu = kv::CalculerIndiceFPU(kv::ReferenceWhetstone, kv::ReferenceLivermore);
    // The reference constants give a CPU index of 33, the same score that one times the base
    // values gives in the tables above.
    EXPECT_EQ(kv::CalculerIndiceCPU(alu, fpu), 33);
}

struct CasThread {
    double dhrystones;
    double indice;
};

std::ostream& operator<<(std::ostream& os, const CasThread& c) { return os << "d=" << c.dhrystones; }

class IndiceThread : public testing::TestWithParam<CasThread> {};

TEST_P(IndiceThread, PercentOfReferenceOver286NotRounded)
{
    // The same percentage of the base as the ALU index, but divided by 2.86 instead of 3 and kept
    // as a double.
    EXPECT_DOUBLE_EQ(kv::CalculerIndiceThread(GetParam().dhrystones), GetParam().indice);
}

INSTANTIATE_TEST_SUITE_P(Table, IndiceThread,
                         testing::Values(CasThread{1287785.78, 100 / 2.86}, CasThread{2 * 1287785.78, 200 / 2.86},
                                         CasThread{0, 0}, CasThread{1287785.78 / 2, 50 / 2.86}), NomCas);

} // namespace
