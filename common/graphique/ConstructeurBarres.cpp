#include "common/graphique/Constructeurs.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalStackedBarSeries>
#include <QLinearGradient>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace kv::graphique {

namespace {

// Lengthwise shading of a bar, following the bar whatever its size.
QBrush brosseBarre(const QColor& c, bool horizontale)
{
    QLinearGradient g = horizontale ? QLinearGradient(0, 0, 0, 1) : QLinearGradient(0, 0, 1, 0);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0.0, c.lighter(135));
    g.setColorAt(0.45, c);
    g.setColorAt(1.0, c.darker(118));
    return QBrush(g);
}

} // namespace

AxesConstruits ConstruireBarres(QChart& c, const DonneesGraphique& d, bool horizontales)
{
    const int n = d.nombreRangs();
    // One set per bar, its value in its own row and 0 elsewhere: per-bar colours on a stacked
    // series, without empty slots beside each bar.
    QAbstractBarSeries* serie = horizontales ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries)
                                             : static_cast<QAbstractBarSeries*>(new QStackedBarSeries);
    serie->setBarWidth(d.largeurBarres / 100.0);  // 1–100, as the widget keeps it
    double min = 0, max = 0;
    const auto ajouter = [&](double valeur, int position, const QString& libelle, const QColor& couleur) {
        if (position < 1)
            return;
        auto* ensemble = new QBarSet(libelle);
        QList<qreal> valeurs(n, 0.0);
        valeurs[position - 1] = valeur;
        ensemble->append(valeurs);
        ensemble->setBrush(brosseBarre(couleur, horizontales));
        ensemble->setPen(Qt::NoPen);
        serie->append(ensemble);
        min = std::min(min, valeur);
        max = std::max(max, valeur);
    };
    if (horizontales) {
        for (const DonneesGraphique::Barre& b : d.barres)
            ajouter(b.valeur, b.position, b.libelle, b.couleur);
    } else {
        for (const DonneesGraphique::PointAire& p : d.points)
            ajouter(p.y, int(std::lround(p.x)), p.libelle, p.couleur);
    }
    // The rows are numbered; their labels are laid out and drawn by the widget.
    auto* categories = new QBarCategoryAxis;
    HabillerAxe(categories);
    categories->setGridLineVisible(false);
    QStringList numeros;
    for (int i = 1; i <= n; ++i)
        numeros << QString::number(i);
    categories->append(numeros);
    categories->setLabelsVisible(false);

    const auto& f = d.bornesFixes;
    if (horizontales) {
        QValueAxis* valeurs = f ? AxeValeurs(f->xMin, f->xMax, true)
                                : AxeValeurs(min * kPlaceMarques, max * kPlaceMarques, false);
        return Attacher(c, serie, valeurs, categories, {valeurs->min(), valeurs->max(), 0.5, n + 0.5});
    }
    QValueAxis* valeurs = f ? AxeValeurs(f->yMin, f->yMax, true) : AxeValeurs(min * kPlaceMarques, max * kPlaceMarques, false);
    return Attacher(c, serie, categories, valeurs, {0.5, n + 0.5, valeurs->min(), valeurs->max()});
}

} // namespace kv::graphique
