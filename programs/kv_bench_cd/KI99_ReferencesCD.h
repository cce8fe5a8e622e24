#pragma once
// Lecteurs de CD-ROM de référence de la page de résultats du test CD-ROM.
// Données figées du programme : chaînes UTF-8 statiques.
#include <span>

namespace kv::cd {

struct BarreReference {
    int position;
    const char* libelle;
    int valeur;  // indice KV-cd
};

// Les huit lecteurs, dans l'ordre d'ajout (positions 1 à 8).
std::span<const BarreReference> LecteursReference();
// Position et libellé de la barre du lecteur testé.
inline constexpr int PositionVotreCD = 9;
inline constexpr const char* LibelleVotreCD = "Votre CD-ROM";

} // namespace kv::cd
