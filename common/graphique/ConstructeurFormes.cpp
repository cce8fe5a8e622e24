/*
 * Builds the chart for data with neither bars nor points. It takes the fixed ranges or computes
 * them from the shapes' endpoints, makes two value axes from them with AxeValeurs, and attaches an
 * empty line series so that the axes show.
 */
#include "common/graphique/Constructeurs.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace kv::graphique {

AxesConstruits ConstruireFormes(QChart& c, const DonneesGraphique& d)
{
    // Both axes run from 0 to 10 when there are no shapes and no fixed ranges.
    DonneesGraphique::Bornes b{0, 10, 0, 10};
    const bool fixe = d.bornesFixes.has_value();
    if (fixe) {
        b = *d.bornesFixes;
    } else if (!d.formes.isEmpty()) {
        const QPointF premier = d.formes.first().de;
        b = {premier.x(), premier.x(), premier.y(), premier.y()};
        for (const DonneesGraphique::Forme& f : d.formes) {
            for (const QPointF& pt : {f.de, f.a}) {
                b.xMin = std::min(b.xMin, pt.x());
                b.xMax = std::max(b.xMax, pt.x());
                b.yMin = std::min(b.yMin, pt.y());
                b.yMax = std::max(b.yMax, pt.y());
            }
        }
        // The margin is a tenth of each span, at least 1. Shapes from x 2 to 32 span 30, so the
        // margin is 3 and the range is -1 to 35; a single point gets ±1, so the range is never
        // empty.
        const double mx = std::max(1.0, (b.xMax - b.xMin) * 0.1);
        const double my = std::max(1.0, (b.yMax - b.yMin) * 0.1);
        b = {b.xMin - mx, b.xMax + mx, b.yMin - my, b.yMax + my};
    }
    // Fixed ranges skip the nice-number rounding. The returned bornes are read back from the axes,
    // so they include any rounding.
    QValueAxis* x = AxeValeurs(b.xMin, b.xMax, fixe);
    QValueAxis* y = AxeValeurs(b.yMin, b.yMax, fixe);
    // Axes only show once a series uses them; this one stays empty.
    return Attacher(c, new QLineSeries, x, y, {x->min(), x->max(), y->min(), y->max()});
}

} // namespace kv::graphique
