#pragma once
// One builder per kind of chart: each puts the series and the two axes of its kind into a Qt
// chart emptied beforehand, and says what it built. Bar and point labels are not Qt's: the
// widget lays them out (MiseEnPageLibelles.h) and draws them.
#include "common/graphique/DonneesGraphique.h"

class QAbstractAxis;
class QAbstractSeries;
class QChart;
class QValueAxis;

namespace kv::graphique {

struct AxesConstruits {
    QAbstractAxis* bas = nullptr;
    QAbstractAxis* gauche = nullptr;
    DonneesGraphique::Bornes bornes{0, 1, 0, 1};  // ranges of the axes as built
    int graduationsBas = 0;  // major ticks of a bottom value axis; 0 when it shows categories
};

// Horizontal bars (one row per position) or vertical bars (one column per rounded x).
AxesConstruits ConstruireBarres(QChart& c, const DonneesGraphique& d, bool horizontales);
// An area under the points' curve, grid lines at the points.
AxesConstruits ConstruireAire(QChart& c, const DonneesGraphique& d);
// Only shapes: two value axes around them.
AxesConstruits ConstruireFormes(QChart& c, const DonneesGraphique& d);

// Removes every series and axis of the chart, then builds the data's kind and the axes' titles
// and visibility.
AxesConstruits Construire(QChart& c, const DonneesGraphique& d);

// Shared by the builders.
void HabillerAxe(QAbstractAxis* axe);
// The series on the chart, the two axes under and left of it, and what was built.
AxesConstruits Attacher(QChart& c, QAbstractSeries* serie, QAbstractAxis* bas, QAbstractAxis* gauche,
                        DonneesGraphique::Bornes bornes);
QValueAxis* AxeValeurs(double min, double max, bool fixe);
inline constexpr double kPlaceMarques = 1.18;  // value axis reaches past the longest bar for its mark

} // namespace kv::graphique
