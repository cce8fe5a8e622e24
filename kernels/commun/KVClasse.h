#pragma once
// Performance class of an index: a ladder of strict thresholds from the top class down, each
// with its text and its number of stars (0 to 4). The ladders are plain data beside each index
// formula, so a results page, a batch run and a program that chains several tests rate an index
// the same way.
#include <climits>
#include <span>

namespace kv {

struct PalierClasse {
    int seuil;          // the class applies when the index is strictly greater than this
    const char* texte;  // UTF-8, static; empty for a ladder that only gives stars
    int etoiles;        // 0..4
};

// Class texts shared by the ladders.
inline constexpr const char* PerformancesExceptionnelles = "Performances exceptionnelles";
inline constexpr const char* ExcellentesPerformances = "Excellentes performances";
inline constexpr const char* TresBonnesPerformances = "Très bonnes performances";
inline constexpr const char* BonnesPerformances = "Bonnes performances";
inline constexpr const char* AssezBonnesPerformances = "Assez bonnes performances";
inline constexpr const char* PerformancesMoyennes = "Performances moyennes";
inline constexpr const char* FaiblesPerformances = "Faibles performances";

// The bottom row of every ladder.
inline constexpr int SansSeuil = INT_MIN;

using EchelleClasses = std::span<const PalierClasse>;

struct Classe {
    const char* texte = "";
    int etoiles = 0;
};

// First row whose threshold the index exceeds. A ladder ends with a SansSeuil row; an empty
// ladder gives no text and no star.
Classe ClasserPerformance(int indice, EchelleClasses echelle);

} // namespace kv
