#pragma once
// Connexions de référence de la page de résultats du test internet.
// Données figées du programme : chaînes UTF-8 statiques.
#include <span>

namespace kv::internet {

struct BarreReference {
    int position;
    const char* libelle;
    double valeur;  // indice KV-int
};

// Les douze connexions, dans l'ordre d'ajout (positions 1 à 12).
std::span<const BarreReference> ConnexionsReference();
// Position et libellé de la barre de la connexion testée.
inline constexpr int PositionVotreConnexion = 13;
inline constexpr const char* LibelleVotreConnexion = "Votre Connexion Internet";

} // namespace kv::internet
