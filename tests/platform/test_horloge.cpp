#include "platform/KVHorloge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(Horloge, TicksAndNanosecondsAdvanceTogether)
{
    const auto t0 = kv::GetTickCount();
    const auto n0 = kv::CompteurHauteResolution();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const auto dt = static_cast<std::uint32_t>(kv::GetTickCount() - t0);
    const auto dn = kv::CompteurHauteResolution() - n0;
    EXPECT_GE(dt, 29u);
    EXPECT_GE(dn, 29'000'000);
    // Both read the same monotonic clock: they agree to within a tick or two.
    EXPECT_LE(static_cast<std::int64_t>(dt) - dn / 1'000'000, 2);
    EXPECT_GE(static_cast<std::int64_t>(dt) - dn / 1'000'000, -2);
}
