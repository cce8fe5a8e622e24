// What the chart draws itself over Qt Charts, where its layout put it: bar and point labels,
// value marks, shapes and the minor ticks.
#include "common/KVChart.h"

#include "common/graphique/Style.h"

#include <QChart>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kv {

using namespace kv::graphique;
using Genre = DonneesGraphique::Genre;

// Places each left-axis label so its right edge sits kEcartLibelles pixels left of the plot area
// and its block of lines is centred on the pixel height of the label's position, mapped through
// VersPixel at bornes_.xMin.
QList<KVChart::LibellePlace> KVChart::LibellesPlaces() const
{
    QList<LibellePlace> places;
    const QRectF zone = chart()->plotArea();
    const QFontMetricsF fm(gauche_.police);
    for (const LibelleMisEnPage& l : gauche_.libelles) {
        const double centre = VersPixel(QPointF(bornes_.xMin, l.position)).y();
        // Height grows with the line count and width is the widest line's: two lines of a 15-pixel
        // font give a 30-pixel box from centre - 15 to centre + 15.
        const double hauteur = l.lignes.size() * fm.height();
        const double largeur = PlusLarge(l.lignes, fm);
        const QRectF rect(zone.left() - kEcartLibelles - largeur, centre - hauteur / 2, largeur, hauteur);
        places.append({l.lignes.join(QLatin1Char('\n')), rect});
    }
    return places;
}

// Bottom labels keep a rectangle relative to their anchor; here it is moved to the anchor, which
// is the pixel x of the label's position and kEcartLibelles below the plot area.
QList<KVChart::LibellePlace> KVChart::LibellesBasPlaces() const
{
    QList<LibellePlace> places;
    const double y = chart()->plotArea().bottom() + kEcartLibelles;
    for (const LibelleMisEnPage& l : bas_.libelles) {
        const QPointF ancre(VersPixel(QPointF(l.position, bornes_.yMin)).x(), y);
        places.append({l.lignes.join(QLatin1Char('\n')), l.relatif.translated(ancre)});
    }
    return places;
}

// --- drawing ---------------------------------------------------------------------------------

void KVChart::drawForeground(QPainter* painter, const QRectF& rect)
{
    // Qt's own foreground is drawn first so the overlay lands above it; save and restore keep the
    // overlay's painter settings from leaking back to the view.
    QChartView::drawForeground(painter, rect);
    painter->save();
    dessinerCalque(*painter);
    painter->restore();
}

// What Qt Charts does not draw for us, over the chart: labels, shapes, marks, minor ticks.
void KVChart::dessinerCalque(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The call order sets the stacking: minor ticks go under everything and value marks are
    // painted last, over labels and shapes.
    dessinerGraduationsSecondaires(p);
    dessinerLibelles(p);
    dessinerLibellesBas(p);
    dessinerFormes(p);
    dessinerMarques(p);
}

void KVChart::dessinerLibelles(QPainter& p) const
{
    p.setFont(gauche_.police);
    p.setPen(kTexte);
    for (const LibellePlace& l : LibellesPlaces())
        p.drawText(l.rect, Qt::AlignRight | Qt::AlignVCenter, l.texte);
}

void KVChart::dessinerLibellesBas(QPainter& p) const
{
    const Genre g = d_.genre();
    if (g != Genre::BarresVerticales && g != Genre::Aire)
        return;
    const QRectF zone = chart()->plotArea();
    p.setFont(bas_.police);
    p.setPen(kTexte);
    const QFontMetricsF fm(bas_.police);
    // Tracks the lowest label edge, measured from each label's relatif rectangle and starting at
    // the plot's bottom, so the axis title goes under the deepest label.
    double bas = zone.bottom();
    for (const LibelleMisEnPage& l : bas_.libelles) {
        const QString& texte = l.lignes.first();
        const QPointF ancre(VersPixel(QPointF(l.position, bornes_.yMin)).x(), zone.bottom() + kEcartLibelles);
        p.save();
        // Each label is drawn in a frame moved to its anchor and turned by bas_.angle, so the
        // BoiteTexte box is laid out in rotated coordinates; save and restore undo both before the
        // next label.
        p.translate(ancre);
        p.rotate(bas_.angle);
        p.drawText(BoiteTexte(fm.horizontalAdvance(texte), fm.height(), bas_.angle), Qt::AlignCenter, texte);
        p.restore();
        bas = std::max(bas, ancre.y() + l.relatif.bottom());
    }
    if (!d_.titreAxeBas.isEmpty()) {
        p.setFont(police(kPoliceTitre));
        const QFontMetricsF fmTitre(p.font());
        // The title row starts 2 pixels under the lowest label and spans the plot width;
        // TextDontClip lets a long title run past that row.
        const QRectF ligne(zone.left(), bas + 2, zone.width(), fmTitre.height());
        p.drawText(ligne, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, d_.titreAxeBas);
    }
}

void KVChart::dessinerGraduationsSecondaires(QPainter& p) const
{
    if (graduationsBas_ < 2)
        return;
    const QRectF zone = chart()->plotArea();
    // Width of one major interval in data units: xMin 0, xMax 100 and 6 major ticks give pas 20,
    // so minor ticks fall at 4, 8, 12, 16, then 24 and so on.
    const double pas = (bornes_.xMax - bornes_.xMin) / (graduationsBas_ - 1);
    p.setPen(QPen(kTraitAxe, 1));
    for (int i = 0; i < graduationsBas_ - 1; ++i) {
        for (int k = 1; k <= 4; ++k) {
            // Four ticks per interval at fifths of pas, 3 pixels long; the pixel x is rounded and
            // shifted half a pixel so each 1-pixel line fills one pixel column instead of blurring
            // over two.
            const double x = std::round(VersPixel(QPointF(bornes_.xMin + (i + k / 5.0) * pas, 0)).x()) + 0.5;
            p.drawLine(QPointF(x, zone.bottom()), QPointF(x, zone.bottom() + 3));
        }
    }
}

void KVChart::dessinerMarque(QPainter& p, const QString& texte, QPointF ancre, bool horizontal) const
{
    const QRectF zone = chart()->plotArea();
    const QFontMetricsF fm(p.font());
    const QSizeF taille(fm.horizontalAdvance(texte) + 6, fm.height() + 2);
    QRectF boite(QPointF(), taille);
    if (horizontal) {
        // After the bar's end; inside it when the plot area ends first.
        boite.moveCenter(QPointF(0, ancre.y()));
        boite.moveLeft(ancre.x() + 4);
        // Example: a bar ending at x 580, a plot right edge of 600 and a 40-pixel box first give
        // 584..624, which passes 599, so the box moves to end at 577, inside the bar.
        if (boite.right() > zone.right() - 1)
            boite.moveRight(ancre.x() - 3);
        if (boite.left() < zone.left() + 1)
            boite.moveLeft(zone.left() + 1);
    } else {
        boite.moveCenter(QPointF(ancre.x(), 0));
        // Vertical marks sit 4 pixels above the point; when that leaves the plot at the top they
        // drop to 3 pixels below it.
        boite.moveBottom(ancre.y() - 4);
        if (boite.top() < zone.top() + 1)
            boite.moveTop(ancre.y() + 3);
    }
    p.setPen(QPen(QColor(0x8a, 0x8a, 0x8a), 1));
    p.setBrush(QColor(255, 255, 236));
    p.drawRoundedRect(boite.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.setPen(kTexte);
    p.drawText(boite, Qt::AlignCenter, texte);
}

void KVChart::dessinerMarques(QPainter& p) const
{
    if (!d_.marques)
        return;
    p.setFont(police(kPoliceMarque));
    switch (d_.genre()) {
    case Genre::BarresHorizontales:
        for (const Barre& b : d_.barres) {
            if (b.position >= 1)
                dessinerMarque(p, TexteValeur(b.valeur), VersPixel(QPointF(b.valeur, b.position)), true);
        }
        break;
    case Genre::BarresVerticales:
        for (const PointAire& pt : d_.points) {
            // Point x is rounded to the nearest whole slot for both the test and the anchor, so a
            // point at 2.4 is marked above slot 2.
            if (std::lround(pt.x) >= 1)
                dessinerMarque(p, TexteValeur(pt.y), VersPixel(QPointF(double(std::lround(pt.x)), pt.y)), false);
        }
        break;
    case Genre::Aire:
        for (const PointAire& pt : d_.points)
            dessinerMarque(p, TexteValeur(pt.y), VersPixel(QPointF(pt.x, pt.y)), false);
        break;
    case Genre::Vide:
        break;
    }
}

void KVChart::dessinerFormes(QPainter& p) const
{
    const QRectF zone = chart()->plotArea();
    p.setFont(police(kPoliceForme));
    const QFontMetricsF fm(p.font());
    for (const Forme& f : d_.formes) {
        if (f.genre == Forme::Genre::Ligne) {
            // Lines stay inside the axes, as the series do.
            p.save();
            p.setClipRect(zone);
            p.setPen(QPen(f.couleur, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(VersPixel(f.de), VersPixel(f.a));
            p.restore();
            continue;
        }
        const QPointF ancre = VersPixel(f.de);
        QRectF boite(QPointF(), QSizeF(fm.horizontalAdvance(f.texte) + 2, fm.height()));
        // The alignment flags say which box edge touches the anchor: AlignRight | AlignBottom puts
        // the box's bottom-right corner on it, so the text sits up and left of the point; with no
        // flag on an axis the box is centred there.
        if (f.alignement & Qt::AlignRight)
            boite.moveRight(ancre.x());
        else if (f.alignement & Qt::AlignLeft)
            boite.moveLeft(ancre.x());
        else
            boite.moveCenter(QPointF(ancre.x(), boite.center().y()));
        if (f.alignement & Qt::AlignTop)
            boite.moveTop(ancre.y());
        else if (f.alignement & Qt::AlignBottom)
            boite.moveBottom(ancre.y());
        else
            boite.moveCenter(QPointF(boite.center().x(), ancre.y()));
        p.setPen(f.couleur);
        p.drawText(boite, Qt::AlignCenter, f.texte);
    }
}

} // namespace kv
