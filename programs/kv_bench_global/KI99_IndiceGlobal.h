#pragma once
// KV-mark: the weighted sum of the four indices, its performance class, the small stars of each
// component and the reference configurations of the results chart. Plain data and pure functions.
#include "kernels/commun/KVClasse.h"

#include <array>
#include <cstdint>
#include <span>

namespace kv::global {

struct IndicesComposants {
    std::int32_t cpu = 0, mem = 0, hd = 0, video2D = 0;
};

// 0.4 × KV-cpu + 0.2 × KV-mem + 0.3 × KV-hd + 0.1 × KV-video2D in extended precision, stored as a
// double, then rounded half to even.
std::int32_t CalculerIndiceGlobal(const IndicesComposants& i);

inline constexpr PalierClasse EchelleGlobale[] = {
    {150, PerformancesExceptionnelles, 4},
    {100, ExcellentesPerformances, 3},
    {80, BonnesPerformances, 2},
    {60, AssezBonnesPerformances, 1},
    {SansSeuil, PerformancesMoyennes, 0},
};

// Small stars: one per threshold the index is strictly above.
inline constexpr PalierClasse EtoilesCPU[] = {{150, "", 4}, {95, "", 3}, {85, "", 2}, {70, "", 1}, {SansSeuil, "", 0}};
inline constexpr PalierClasse EtoilesMem[] = {{200, "", 4}, {90, "", 3}, {75, "", 2}, {45, "", 1}, {SansSeuil, "", 0}};
inline constexpr PalierClasse EtoilesHD[] = {{160, "", 4}, {120, "", 3}, {90, "", 2}, {70, "", 1}, {SansSeuil, "", 0}};
inline constexpr PalierClasse EtoilesVideo[] = {{100, "", 4}, {80, "", 3}, {45, "", 2}, {25, "", 1}, {SansSeuil, "", 0}};

// Processor, memory, hard disk, video.
std::array<int, 4> PetitesEtoiles(const IndicesComposants& i);

struct ConfigurationReference {
    int position;          // from the bottom
    const char* courte;    // UTF-8, exact
    const char* longue;
    int kvMark;
};
std::span<const ConfigurationReference> ConfigurationsReference();

inline constexpr const char* LibelleVotreConfiguration = "Votre configuration";
inline constexpr int PositionVotreConfiguration = 7;

} // namespace kv::global
