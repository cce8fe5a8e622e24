#pragma once
// The layout of the labels the chart draws itself, so that long labels stay whole: bar labels on
// the left (largest font at which all fit, on one line or two, else the smallest font cut with an
// ellipsis) and point labels under the plot area (smaller font, then turned). Each layout also
// widens the chart's margins to make room for it.
#include "common/graphique/DonneesGraphique.h"

#include <QFont>
#include <QList>
#include <QMargins>
#include <QRectF>
#include <QSize>
#include <QStringList>

class QFontMetricsF;

namespace kv::graphique {

struct LibelleMisEnPage {
    QStringList lignes;
    double position;  // row (bars) or x value (points)
    QRectF relatif;   // bottom labels: the turned text's box around its anchor
};

struct LibellesGauche {
    QFont police;
    QList<LibelleMisEnPage> libelles;
    int largeurColonne = 0;
};

struct LibellesBas {
    QFont police;
    double angle = 0;
    QList<LibelleMisEnPage> libelles;
};

// Bar labels of a chart of `taille` whose plot area is `hauteurZone` high (less than 1: not laid
// out yet); sets the left margin.
LibellesGauche MettreEnPageGauche(const DonneesGraphique& d, double hauteurZone, QSize taille, QMargins& marges);
// Point labels under the plot area of an x range `bornes`; sets the bottom margin, and the side
// margins for the first and last label.
LibellesBas MettreEnPageBas(const DonneesGraphique& d, const DonneesGraphique::Bornes& bornes, QSize taille,
                            QMargins& marges);

// The widest of the lines.
double PlusLarge(const QStringList& lignes, const QFontMetricsF& fm);
// The box a label covers once turned by `angle` around its anchor, which sits just under the
// axis: a text turned anticlockwise ends at the anchor, one turned clockwise starts there.
QRectF BoiteTexte(double largeur, double hauteur, double angle);
QRectF BoiteTournee(double largeur, double hauteur, double angle);

} // namespace kv::graphique
