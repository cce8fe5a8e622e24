#pragma once
// Familles de processeurs de référence de la page de résultats du test processeur.
// Données figées du programme : toutes les chaînes sont du UTF-8 statique, jamais libéré.
#include <cstdint>
#include <span>

namespace kv::cpu {

// Barre d'un processeur de référence (la barre de la machine testée n'en fait pas partie).
struct BarreReference { int position; const char* libelle; int valeur; };

struct FamilleCPU {
    const char* radio;          // nom du bouton radio, "RadioPentium"
    const char* legende;        // légende du bouton, "Pentium"
    const char* gestionnaire;   // nom du gestionnaire de clic, "CompareToPentiumClick"
    int ligne, colonne;         // place du bouton dans le cadre de comparaison (ligne 0 : Pentium..Core Duo ; ligne 1 : Duron/Sempron..Athlon64 / X2)
    const char* titreGeneral;   // texte complet de `Famille`
    const char* titreALU;       // texte complet de `FamilleALU` (celui de Duron/Sempron n'a pas le mot « type »)
    const char* titreFPU;       // texte complet de `FamilleFPU`
    std::uint32_t couleurBGR;   // couleur des barres de référence, $00BBGGRR
    std::span<const BarreReference> general, alu, fpu;   // dans l'ordre des listes, positions 1, 2, 3…
    int positionVotreGeneral, positionVotreALU, positionVotreFPU;  // position de la barre de la machine testée dans chaque liste
};

// Les onze familles dans l'ordre de l'écran.
std::span<const FamilleCPU> FamillesCPU();

// Famille dont le bouton radio porte ce nom ; nullptr si inconnu.
const FamilleCPU* FamilleParRadio(const char* radio);

}  // namespace kv::cpu
