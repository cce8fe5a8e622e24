// What the three builders share: the axes' look, value axes, and the choice of builder.
#include "common/graphique/Constructeurs.h"

#include "common/graphique/Style.h"

#include <QAbstractAxis>
#include <QCategoryAxis>
#include <QAbstractSeries>
#include <QChart>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace kv::graphique {

void HabillerAxe(QAbstractAxis* axe)
{
    axe->setLabelsFont(police(kPoliceAxe));
    axe->setLabelsColor(kTexte);
    axe->setTitleFont(police(kPoliceTitre));
    axe->setTitleBrush(kTexte);
    axe->setLinePen(QPen(kTraitAxe, 1));
    axe->setGridLinePen(QPen(Qt::white, 1));
}

QValueAxis* AxeValeurs(double min, double max, bool fixe)
{
    auto* axe = new QValueAxis;
    HabillerAxe(axe);
    if (!(max > min))
        max = min + 10;
    axe->setRange(min, max);
    if (!fixe)
        axe->applyNiceNumbers();
    const double pas = (axe->max() - axe->min()) / std::max(1, axe->tickCount() - 1);
    const int decimales = pas >= 1 ? 0 : std::clamp(int(std::ceil(-std::log10(pas) - 1e-9)), 0, 3);
    axe->setLabelFormat(QStringLiteral("%.%1f").arg(decimales));
    axe->setMinorTickCount(4);
    axe->setMinorGridLineVisible(false);
    return axe;
}

AxesConstruits Attacher(QChart& c, QAbstractSeries* serie, QAbstractAxis* bas, QAbstractAxis* gauche,
                        DonneesGraphique::Bornes bornes)
{
    c.addSeries(serie);
    c.addAxis(bas, Qt::AlignBottom);
    c.addAxis(gauche, Qt::AlignLeft);
    serie->attachAxis(bas);
    serie->attachAxis(gauche);
    AxesConstruits a;
    a.bas = bas;
    a.gauche = gauche;
    a.bornes = bornes;
    return a;
}

AxesConstruits Construire(QChart& c, const DonneesGraphique& d)
{
    c.removeAllSeries();
    const QList<QAbstractAxis*> anciens = c.axes();
    for (QAbstractAxis* axe : anciens) {
        // On removal Qt Charts hides only the axis item itself: its line, labels, grid and title
        // are its siblings in the scene and stay drawn until the item's deferred deletion, which
        // neither an export without event loop nor a dialog's exec() started from a show event
        // runs. Hiding the axis first hides all of them at once.
        axe->setVisible(false);
        c.removeAxis(axe);
        delete axe;
    }

    using Genre = DonneesGraphique::Genre;
    const Genre g = d.genre();
    AxesConstruits a;
    switch (g) {
    case Genre::BarresHorizontales:
    case Genre::BarresVerticales:
        a = ConstruireBarres(c, d, g == Genre::BarresHorizontales);
        break;
    case Genre::Aire:
        a = ConstruireAire(c, d);
        break;
    case Genre::Vide:
        a = ConstruireFormes(c, d);
        break;
    }
    if (auto* v = qobject_cast<QValueAxis*>(a.bas); v && !qobject_cast<QCategoryAxis*>(a.bas))
        a.graduationsBas = v->tickCount();
    // Under point labels the title is drawn with them, by the widget.
    if (g == Genre::BarresHorizontales || g == Genre::Vide)
        a.bas->setTitleText(d.titreAxeBas);
    a.gauche->setVisible(d.axeGaucheVisible);
    return a;
}

} // namespace kv::graphique
