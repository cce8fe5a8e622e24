#pragma once
// Performance class of an index: each program gives its ladder, from the top class down.
#include <QString>

#include <climits>
#include <span>

namespace kv {

struct PalierClasse {
    int seuil;        // the class applies when the index is strictly greater than this
    const char* texte;
    int etoiles;      // 0..4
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

struct Classe {
    QString texte;
    int etoiles = 0;
};

// First row whose threshold the index exceeds. The ladder must end with a SansSeuil row.
Classe ClasserPerformance(int indice, std::span<const PalierClasse> echelle);

} // namespace kv
