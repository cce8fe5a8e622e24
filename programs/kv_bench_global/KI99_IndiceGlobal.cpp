/*
 * Computes KV-mark from the four component indices with fixed weights that sum to one. Each
 * component is graded into small stars through its own threshold table. The six reference
 * configurations of the results chart are exposed as a span over a static table.
 */
#include "programs/kv_bench_global/KI99_IndiceGlobal.h"

#include "kernels/cpu/KV2000_PerfCPU.h"

namespace kv::global {

namespace {

constexpr long double PoidsCPU = 0.4L;
constexpr long double PoidsMem = 0.2L;
constexpr long double PoidsHD = 0.3L;
constexpr long double PoidsVideo = 0.1L;

constexpr ConfigurationReference Configurations[] = {
    {1, "Sempron 2400+", "Sempron 2400+ / 512Mo DDR333 / Desktar T7K250 250 Go / GeForce FX", 74},
    {2, "Athlon XP 2600+", "Athlon XP 2600+ / 512Mo DDR333 / Desktar T7K250 250 Go / GeForce TI 4600", 83},
    {3, "Athlon64 3400+", "Athlon64 3400+ / 1Go DDR400 / Desktar T7K250 250 Go / GeForce 6800 GT DDR3", 100},
    {4, "Athlon64 3800+", "Athlon64 3800+ / 512Mo DDR400 / Desktar T7K250 250 Go / GeForce 6800 GT DDR3", 102},
    {5, "P4 560 3,6 GHz", "P4 560 3,6 GHz / 512Mo DDR400 / Desktar T7K250 250 Go / GeForce 6800 GT DDR3", 104},
    {6, "Core 2 Duo 6600", "Core 2 Duo 6600 / 2 Go DDR800DC / Raptor 36 Go 10K / GeForce 8800 GTS DDR3", 240},
};

} // namespace

std::int32_t CalculerIndiceGlobal(const IndicesComposants& i)
{
    // The sum is kept as a double before rounding: 40.5 (KV-hd 135 alone) must round to 40.
    volatile double somme = static_cast<double>(PoidsCPU * i.cpu + PoidsMem * i.mem + PoidsHD * i.hd
                                                + PoidsVideo * i.video2D);
    // The volatile store forces the extended-precision sum down to a double before rounding. Four
    // indices of 100 give a sum near 100 and a KV-mark of 100.
    return Arrondir(somme);
}

// A KV-cpu of 90 is above 85 and 70 but not above 95, so its tier gives 2 stars. Each component is
// graded against its own table.
std::array<int, 4> PetitesEtoiles(const IndicesComposants& i)
{
    return {ClasserPerformance(i.cpu, EtoilesCPU).etoiles, ClasserPerformance(i.mem, EtoilesMem).etoiles,
            ClasserPerformance(i.hd, EtoilesHD).etoiles, ClasserPerformance(i.video2D, EtoilesVideo).etoiles};
}

std::span<const ConfigurationReference> ConfigurationsReference()
{
    return Configurations;
}

} // namespace kv::global
