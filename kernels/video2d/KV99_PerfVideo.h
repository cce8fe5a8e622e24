#pragma once
// The indexes of the display benchmarks: KV-video2D from the three drawing times, KV-video3D from
// the result that the 3D measurement hands over on the command line, and their class ladders.
#include "kernels/commun/KVClasse.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kv {

// Nearest integer (half to even) of the weighted reference products over the three times, / 4.57.
// A time of 0 ms (or less) counts as 1 ms: the index stays finite.
std::int32_t CalculerIndiceVideo2D(std::int64_t t1, std::int64_t t2, std::int64_t t3);

// KV-video3D of a command-line argument: its integer part (before the first "." or ","), × 100 / 59,
// to the nearest integer (half to even). Nothing when the integer part is not a plain decimal
// number (empty, signs, hexadecimal, "inf", "nan") or when the index would not fit 32 bits.
std::optional<std::int32_t> IndiceVideo3D(const std::string& argument);
// The integer part that IndiceVideo3D converts (what its error message quotes).
std::string PartieEntiere(const std::string& argument);
// "'abc' n'est pas une valeur flottante correcte" (UTF-8); a missing value and a negative one are
// named as such.
std::string MessageValeurIncorrecte(const std::string& argument);

inline constexpr PalierClasse EchelleVideo2DLignes[] = {
    {120, PerformancesExceptionnelles, 4},
    {80, ExcellentesPerformances, 3},
    {45, TresBonnesPerformances, 2},
    {25, BonnesPerformances, 1},
    {SansSeuil, FaiblesPerformances, 0},
};
inline constexpr EchelleClasses EchelleVideo2D{EchelleVideo2DLignes};

inline constexpr PalierClasse EchelleVideo3DLignes[] = {
    {150, PerformancesExceptionnelles, 4},
    {80, ExcellentesPerformances, 3},
    {60, TresBonnesPerformances, 2},
    {40, BonnesPerformances, 1},
    {SansSeuil, PerformancesMoyennes, 0},
};
inline constexpr EchelleClasses EchelleVideo3D{EchelleVideo3DLignes};

} // namespace kv
