#pragma once
// Clocks of the suite: a 32-bit millisecond tick counter and a nanosecond counter, both on
// CLOCK_MONOTONIC (no jump at midnight or when the wall clock is set).
#include <cstdint>
#include <functional>

namespace kv {

// Milliseconds since an arbitrary origin, wrapping at 2^32 like the classic tick counter.
std::uint32_t GetTickCount();

// Nanoseconds since an arbitrary origin; frequency 1 000 000 000.
std::int64_t CompteurHauteResolution();
constexpr std::int64_t FrequenceHauteResolution = 1'000'000'000;

// Millisecond tick source that kernels take so tests can hand them exact elapsed times.
using SourceTicks = std::function<std::uint32_t()>;

} // namespace kv
