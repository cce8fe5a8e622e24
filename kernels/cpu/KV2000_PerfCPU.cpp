// Index formulas. Each value is computed in extended precision; the quotient part is stored as a
// double (a real, volatile store) before the multiplication by the extended 1/3 or 1/2.86, then
// rounded half to even.
#include "kernels/cpu/KV2000_PerfCPU.h"

#include <cmath>

namespace kv {

namespace {

constexpr long double UnTiers = 1.0L / 3;
constexpr long double UnSur286 = 1.0L / 2.86L;
constexpr long double PoidsALU = 0.8L;
constexpr long double PoidsFPU = 0.2L;

double EnDouble(long double v)
{
    volatile double stocke = static_cast<double>(v);
    return stocke;
}

} // namespace

std::int32_t Arrondir(long double valeur)
{
    // llrintl rounds in the current mode, half to even by default; Round gives a 64-bit value
    // that a 32-bit variable keeps the low half of.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::llrintl(valeur)));
}

std::int32_t CalculerIndiceALU(double d)
{
    const double q = EnDouble(static_cast<long double>(d) / ReferenceDhrystone * 100);
    return Arrondir(q * UnTiers);
}

std::int32_t CalculerIndiceFPU(double w, double l)
{
    const double q = EnDouble(static_cast<long double>(w) / ReferenceWhetstone * 80
                              + static_cast<long double>(l) / ReferenceLivermore * 20);
    return Arrondir(q * UnTiers);
}

std::int32_t CalculerIndiceCPU(std::int32_t alu, std::int32_t fpu)
{
    return Arrondir(alu * PoidsALU + fpu * PoidsFPU);
}

double CalculerIndiceThread(double d)
{
    const double q = EnDouble(static_cast<long double>(d) / ReferenceDhrystone * 100);
    return EnDouble(q * UnSur286);
}

} // namespace kv
