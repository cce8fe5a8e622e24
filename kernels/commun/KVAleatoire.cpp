#include "kernels/commun/KVAleatoire.h"

#include "platform/KVHorloge.h"

namespace kv {

std::int32_t Aleatoire::Random(std::int32_t n)
{
    graine_ = graine_ * 134775813u + 1u;
    if (n <= 0)
        return 0;
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(graine_) * static_cast<std::uint32_t>(n)) >> 32);
}

void Aleatoire::Randomize()
{
    // Nanoseconds rather than milliseconds: two seedings in the same millisecond still differ.
    graine_ = static_cast<std::uint32_t>(CompteurHauteResolution());
}

Aleatoire& AleatoireProgramme()
{
    static Aleatoire a = [] {
        Aleatoire g;
        g.Randomize();
        return g;
    }();
    return a;
}

} // namespace kv
