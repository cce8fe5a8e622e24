#pragma once
// The launcher's own pictures, drawn in code: entry icons, section button pictures and the
// "ABOUT" picture of the splash screen and the About box.
#include "programs/Korvel/TableLanceur.h"

#include <QPixmap>

namespace kv::lanceur {

// An entry's icon: a coloured rounded tile with a white drawing, `taille` pixels square.
QPixmap IconeEntree(Dessin dessin, int taille);
// A section button's picture: the white drawing alone.
QPixmap IconeSection(Dessin dessin, int taille);
// The "ABOUT" picture, 500 × 260.
const QPixmap& ImageAPropos();

} // namespace kv::lanceur
