#pragma once
// The reference cards of the display results charts, in the order the bars are added (the 2D
// table is not sorted by value: rows 13 and 14 are out of order).
#include <span>

namespace kv::video {

struct CarteReference {
    int position;         // from the bottom
    const char* libelle;  // UTF-8, exact
    int indice;
};

std::span<const CarteReference> CartesVideo2D();
std::span<const CarteReference> CartesVideo3D();

inline constexpr const char* LibelleVotreCarte = "Votre Carte vidéo";

} // namespace kv::video
