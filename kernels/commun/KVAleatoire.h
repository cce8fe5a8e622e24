#pragma once
// The suite's one pseudo-random generator: a 32-bit linear congruential generator (multiplier
// 134775813, increment 1) whose Random(n) keeps the high part of seed × n. A given seed always gives
// the same sequence, so the disk and optical read positions and the drawing tests' coordinates and
// colours can be replayed by a test.
#include <cstdint>

namespace kv {

class Aleatoire {
public:
    explicit Aleatoire(std::uint32_t graine = 0) : graine_(graine) {}

    // 0 … n − 1; 0 when n is 0 or negative (the seed advances all the same).
    std::int32_t Random(std::int32_t n);
    void DefinirGraine(std::uint32_t graine) { graine_ = graine; }
    std::uint32_t Graine() const { return graine_; }
    // Seeds from the clock.
    void Randomize();

private:
    std::uint32_t graine_;
};

// The one generator of the drawing tests, seeded from the clock on first use.
Aleatoire& AleatoireProgramme();

} // namespace kv
