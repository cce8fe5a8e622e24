/*
 * Builds the area chart: the points form a line series filled by a vertical gradient in the last
 * point's colour, a category axis draws grid lines at the points, and a value axis spans the data
 * or the fixed bounds; Attacher joins them to the chart.
 */
#include "common/graphique/Constructeurs.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QLinearGradient>
#include <QValueAxis>

#include <algorithm>

namespace kv::graphique {

AxesConstruits ConstruireAire(QChart& c, const DonneesGraphique& d)
{
    auto* ligne = new QLineSeries;
    // d.points must hold at least one point, since first() and last() are read; x bounds start at
    // the first point, while y bounds start at 0 so the range always includes zero.
    double xMin = d.points.first().x, xMax = xMin, yMin = 0, yMax = 0;
    for (const DonneesGraphique::PointAire& p : d.points) {
        ligne->append(p.x, p.y);
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    // The fill uses only the last point's colour, lighter at the top.
    const QColor couleur = d.points.last().couleur;
    auto* aire = new QAreaSeries(ligne);
    QLinearGradient remplissage(0, 0, 0, 1);
    remplissage.setCoordinateMode(QGradient::ObjectMode);
    remplissage.setColorAt(0, couleur.lighter(125));
    remplissage.setColorAt(1, couleur);
    aire->setBrush(remplissage);
    aire->setPen(QPen(couleur.darker(120), 1.5));
    aire->setColor(couleur);

    const auto& f = d.bornesFixes;
    if (f) {
        xMin = f->xMin;
        xMax = f->xMax;
    } else if (!(xMax > xMin)) {
        xMin -= 1;
        xMax += 1;
    }
    // Grid lines at the points; their labels are laid out and drawn by the widget.
    auto* etiquettes = new QCategoryAxis;
    HabillerAxe(etiquettes);
    etiquettes->setLabelsVisible(false);
    etiquettes->setRange(xMin, xMax);
    etiquettes->setStartValue(xMin);
    QList<double> abscisses;
    for (const DonneesGraphique::PointAire& p : d.points)
        abscisses << p.x;
    std::sort(abscisses.begin(), abscisses.end());
    double precedent = xMin;
    for (double x : abscisses) {
        // Duplicates, points at or before xMin and points beyond xMax get no grid line; each label
        // is just a running number.
        if (x > precedent && x <= xMax) {
            etiquettes->append(QString::number(etiquettes->count() + 1), x);
            precedent = x;
        }
    }
    // Without fixed bounds the y range comes from the data scaled by kPlaceMarques; the last
    // argument tells AxeValeurs whether the bounds are fixed.
    QValueAxis* valeurs = f ? AxeValeurs(f->yMin, f->yMax, true) : AxeValeurs(yMin * kPlaceMarques, yMax * kPlaceMarques, false);
    // The y bounds returned are read back from the axis as AxeValeurs set it, not the values
    // passed to it.
    return Attacher(c, aire, etiquettes, valeurs, {xMin, xMax, valeurs->min(), valeurs->max()});
}

} // namespace kv::graphique
