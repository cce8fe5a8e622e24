#pragma once
// Familles de disques durs de référence de la page de résultats du test disque.
// Données figées du programme : chaînes UTF-8 statiques.
#include <span>

namespace kv::hd {

struct BarreReference {
    int position;
    const char* libelle;
    int valeur;  // indice KV-hd
};

struct FamilleHD {
    const char* radio;         // nom du bouton radio
    const char* legende;       // texte du bouton
    const char* gestionnaire;  // nom du gestionnaire de clic
    const char* titre;         // texte de `Famille`
    std::span<const BarreReference> barres;  // dans l'ordre d'ajout, positions 1, 2, 3…
    int positionVotre;         // position de la barre « Votre disque dur »
};

// Les trois familles, dans l'ordre des boutons (IDE, UDMA/SATA, SCSI/SATA 10k).
std::span<const FamilleHD> FamillesHD();
// La famille dont le bouton porte ce nom ; nullptr si inconnu.
const FamilleHD* FamilleParRadio(const char* radio);
// La famille montrée à l'activation de la page.
inline constexpr const char* RadioParDefaut = "RadioUDMA";

} // namespace kv::hd
