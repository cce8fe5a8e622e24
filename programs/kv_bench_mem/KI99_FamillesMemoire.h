#pragma once
// Reference machines of the memory results page: seven families of KV-mem values.
// Fixed program data: every string is static UTF-8, never freed.
#include <cstdint>
#include <span>

namespace kv::mem {

// One reference bar (the tested machine's bar is not part of it).
struct LigneReference {
    int position;         // 1 = bottom row
    const char* libelle;  // kept as measured then, double spaces included
    double valeur;        // KV-mem
};

struct FamilleMemoire {
    const char* radio;         // radio button name, "RadioAthlon"
    const char* legende;       // its caption, "Duron / Athlon / XP / Barton"
    const char* gestionnaire;  // its click handler, "ButtonAthlonClick"
    const char* nom;           // family name ending the heading, "Duron/Athlon"
    std::uint32_t couleurBGR;  // reference bars, $00BBGGRR
    std::span<const LigneReference> lignes;
    int positionVotre;         // row of the tested machine's bar
};

// Start of every heading; the family name follows.
inline constexpr const char* DebutTitreFamille =
    "Performances de votre sous-système mémoire (RAM/cache/bus) comparées à des machines à base de ";

// The seven families in the order of the radio buttons (Duron/Athlon first, 486 last).
std::span<const FamilleMemoire> FamillesMemoire();

// The family of a radio button; nullptr when unknown.
const FamilleMemoire* FamilleParRadio(const char* radio);

} // namespace kv::mem
