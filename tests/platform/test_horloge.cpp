// The clock conversions on chosen readings: nothing here waits for the clock or measures a time.
#include "platform/KVHorloge.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct CasLecture {
    std::int64_t secondes;
    long nanosecondes;
    std::uint32_t ticks;
    std::int64_t ns;
};

timespec Lecture(const CasLecture& c)
{
    timespec t{};
    t.tv_sec = static_cast<time_t>(c.secondes);
    t.tv_nsec = c.nanosecondes;
    return t;
}

class Conversion : public testing::TestWithParam<CasLecture> {};

TEST_P(Conversion, TicksAndNanosecondsOfOneReading)
{
    const timespec t = Lecture(GetParam());
    EXPECT_EQ(kv::TicksDe(t), GetParam().ticks);
    EXPECT_EQ(kv::NanosecondesDe(t), GetParam().ns);
}

TEST_P(Conversion, BothValuesOfOneReadingAgree)
{
    const timespec t = Lecture(GetParam());
    EXPECT_EQ(kv::TicksDe(t), static_cast<std::uint32_t>(kv::NanosecondesDe(t) / 1'000'000));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Conversion,
    testing::Values(CasLecture{0, 0, 0u, 0},
                    // below a millisecond: truncated, never rounded
                    CasLecture{0, 999'999, 0u, 999'999}, CasLecture{0, 1'000'000, 1u, 1'000'000},
                    CasLecture{1, 1'999'999, 1001u, 1'001'999'999},
                    // 2^32 − 1 ms, exactly 2^32 ms (back to 0), 2^32 + 5 ms
                    CasLecture{4'294'967, 295'999'999, 4'294'967'295u, 4'294'967'295'999'999},
                    CasLecture{4'294'967, 296'000'000, 0u, 4'294'967'296'000'000},
                    CasLecture{4'294'967, 301'000'000, 5u, 4'294'967'301'000'000},
                    // large uptimes: the low 32 bits of the milliseconds
                    CasLecture{1'000'000'000, 0, 3'567'587'328u, 1'000'000'000'000'000'000},
                    CasLecture{3'155'760'000, 123'456'789, 3'254'004'859u, 3'155'760'000'123'456'789},
                    CasLecture{9'223'372'036, 854'775'807, 2'077'252'342u, std::numeric_limits<std::int64_t>::max()}),
    [](const auto& info) { return "cas" + std::to_string(info.index); });

TEST(Horloge, ConversionsAreUsableAtCompileTime)
{
    constexpr timespec t{4'294'967, 301'000'000};
    static_assert(kv::TicksDe(t) == 5u);
    static_assert(kv::NanosecondesDe(t) == 4'294'967'301'000'000);
    static_assert(kv::FrequenceHauteResolution == 1'000'000'000);
}

TEST(Horloge, RealReadingsNeverGoBack)
{
    // Only the order of two readings is checked, never how far apart they are.
    const std::int64_t n0 = kv::CompteurHauteResolution();
    const std::int64_t n1 = kv::CompteurHauteResolution();
    EXPECT_GE(n1, n0);
    const timespec t = kv::LireHorlogeMonotone();
    EXPECT_GE(t.tv_nsec, 0);
    EXPECT_LT(t.tv_nsec, 1'000'000'000);
}

} // namespace
