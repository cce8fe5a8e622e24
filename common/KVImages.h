#pragma once
// The suite's own pictures, drawn in code: stars, chart background, digit frames, bullet and
// the left strip of the introduction and test pages.
// The cached ones are built on first use (a QApplication must exist by then) and live until
// the program ends; callers copy them (QPixmap copies share the pixels).
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;
class QRectF;

namespace kv::images {

// n blue stars side by side, 30 px high and 30·n wide; n = 0 gives a blank white 30×30.
// n outside 0..4 is clamped.
const QPixmap& Etoiles(int n);
// The same stars at 12 px (12·n wide, blank 12×12 for n = 0).
const QPixmap& PetitesEtoiles(int n);
// Blue-green background drawn behind the charts, 450×281, light enough for dark text on it.
const QPixmap& Fond();
// Frame d (0..9, clamped) of the digit strip: a light digit on a dark rounded frame.
const QPixmap& Chiffre(int d);
// Size of one digit frame.
QSize TailleChiffre();
// 14×14 bullet (a green tick) shown next to a finished test.
const QPixmap& Puce();
// Left strip of the introduction and test pages: blue gradient, logotype at the top and the
// given text (e.g. "•  Performances processeur") wrapped near the bottom. Not cached.
QPixmap Bandeau(QSize taille, const QString& texte);
// The suite's logotype laid out in a line (dial, then "Korvel 2008"), white on a transparent
// background, for the launcher and the banners above it. Not cached.
QPixmap Logo(QSize taille);
// The launcher's horizontal gradient, blue (#486DA2) on the left to green (#68BC66) on the right.
void PeindreDegradeLanceur(QPainter& p, const QRectF& zone);

} // namespace kv::images
