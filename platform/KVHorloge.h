#pragma once
// Clocks of the suite: a 32-bit millisecond tick counter and a nanosecond counter, both on
// CLOCK_MONOTONIC (no jump at midnight or when the wall clock is set). The conversions of one
// reading are plain functions, so they are checked without waiting for the clock.
#include <cstdint>
#include <ctime>
#include <functional>

namespace kv {

// Milliseconds of a reading, wrapping at 2^32 like the classic tick counter; the sub-millisecond
// part is dropped. Computed modulo 2^64 first, which 2^32 divides: the low 32 bits stay exact.
constexpr std::uint32_t TicksDe(const timespec& t)
{
    const auto ms = static_cast<std::uint64_t>(t.tv_sec) * 1000u + static_cast<std::uint64_t>(t.tv_nsec) / 1'000'000u;
    return static_cast<std::uint32_t>(ms);
}

// Nanoseconds of a reading.
constexpr std::int64_t NanosecondesDe(const timespec& t)
{
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// One reading of CLOCK_MONOTONIC.
timespec LireHorlogeMonotone();

// Milliseconds since an arbitrary origin, wrapping at 2^32.
std::uint32_t GetTickCount();

// Nanoseconds since an arbitrary origin; frequency 1 000 000 000.
std::int64_t CompteurHauteResolution();
constexpr std::int64_t FrequenceHauteResolution = 1'000'000'000;

// Millisecond tick source that kernels take so tests can hand them exact elapsed times.
using SourceTicks = std::function<std::uint32_t()>;

} // namespace kv
