#pragma once
// The processor indices KV-alu, KV-fpu and KV-cpu from the kernels' rates, and the per-thread
// index of the multithread benchmark. Extended precision is long double.
#include "kernels/commun/KVClasse.h"

#include <cstdint>

namespace kv {

// Reference rates (IEEE doubles).
inline constexpr double ReferenceDhrystone = 1287785.78; // Dhrystones/s giving KV-alu 33.33
inline constexpr double ReferenceWhetstone = 524779.59;  // thousands of Whetstone instructions/s
inline constexpr double ReferenceLivermore = 104.43;     // mean MFLOPS

// Round to nearest, an exact half to the even neighbour, as a 32-bit signed integer.
std::int32_t Arrondir(long double valeur);

// Round(d / 1287785.78 * 100 * (1/3)); d in Dhrystones per second.
std::int32_t CalculerIndiceALU(double d);

// Round((w / 524779.59 * 80 + l / 104.43 * 20) * (1/3)); w the Whetstone rate, l the mean
// Livermore MFLOPS (the Whetstone rate comes first).
std::int32_t CalculerIndiceFPU(double w, double l);

// Round(alu * 0.8 + fpu * 0.2).
std::int32_t CalculerIndiceCPU(std::int32_t alu, std::int32_t fpu);

// Classes of KV-cpu.
inline constexpr PalierClasse EchelleCPU[] = {
    {150, PerformancesExceptionnelles, 4},
    {95, ExcellentesPerformances, 3},
    {85, TresBonnesPerformances, 2},
    {70, BonnesPerformances, 1},
    {40, PerformancesMoyennes, 0},
    {SansSeuil, FaiblesPerformances, 0},
};

// (d / 1287785.78 * 100) * (1/2.86), not rounded: one thread's index in the multithread benchmark.
double CalculerIndiceThread(double d);

} // namespace kv
