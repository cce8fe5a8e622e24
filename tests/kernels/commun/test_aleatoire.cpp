// The suite's pseudo-random generator: a known sequence, and every draw inside its range.
#include "kernels/commun/KVAleatoire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

TEST(Aleatoire, SuiteConnue)
{
    // Values worked out by hand from the generator's definition (seed × 134775813 + 1, high part).
    kv::Aleatoire a(12345);
    EXPECT_EQ(a.Random(640), 246);
    EXPECT_EQ(a.Random(480), 138);
    EXPECT_EQ(a.Random(640), 51);
    EXPECT_EQ(a.Random(480), 265);
    EXPECT_EQ(a.Random(0xFF0000) & 0xFF0000, 10551296);
    const std::uint32_t graine = a.Graine();
    EXPECT_EQ(a.Random(0), 0);  // still advances the seed
    EXPECT_NE(a.Graine(), graine);
}

TEST(Aleatoire, DrawsStayInTheirRange)
{
    kv::Aleatoire h(1);
    std::set<std::int32_t> vus;
    for (int i = 0; i < 10000; ++i) {
        const auto v = h.Random(20);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 20);
        vus.insert(v);
    }
    EXPECT_EQ(vus.size(), 20u);
    EXPECT_EQ(h.Random(0), 0);
    EXPECT_EQ(h.Random(-1), 0);
    EXPECT_EQ(h.Random(1), 0);
}
