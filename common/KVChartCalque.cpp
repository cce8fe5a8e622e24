// Layout and drawing of what the chart draws itself over Qt Charts: bar and point labels (kept
// whole: smaller font, two lines, turned), value marks, shapes and the minor ticks.
#include "common/KVChart.h"

#include "common/KVChartStyle.h"

#include <QChart>
#include <QFontMetricsF>
#include <QMap>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kv {

using namespace kv::graphique;

namespace {

// Splits a label at the blank that gives the narrowest pair of lines; empty when it has none.
QStringList couperEnDeux(const QString& texte, const QFontMetricsF& fm)
{
    QStringList meilleur;
    double largeurMeilleure = std::numeric_limits<double>::max();
    for (int i = 1; i < texte.size() - 1; ++i) {
        if (texte[i] != QLatin1Char(' ') || texte[i - 1] == QLatin1Char(' '))
            continue;
        const QString l1 = texte.left(i).trimmed();
        const QString l2 = texte.mid(i).trimmed();
        if (l1.isEmpty() || l2.isEmpty())
            continue;
        const double largeur = std::max(fm.horizontalAdvance(l1), fm.horizontalAdvance(l2));
        if (largeur < largeurMeilleure) {
            largeurMeilleure = largeur;
            meilleur = {l1, l2};
        }
    }
    return meilleur;
}

double plusLarge(const QStringList& lignes, const QFontMetricsF& fm)
{
    double l = 0;
    for (const QString& ligne : lignes)
        l = std::max(l, fm.horizontalAdvance(ligne));
    return l;
}

// The box a label covers once turned by `angle` around its anchor, which sits just under the
// axis: a text turned anticlockwise ends at the anchor, one turned clockwise starts there.
QRectF boiteTournee(double largeur, double hauteur, double angle)
{
    QRectF texte;
    if (angle < 0)
        texte = QRectF(-largeur, -hauteur / 2, largeur, hauteur);
    else if (angle > 0)
        texte = QRectF(0, -hauteur / 2, largeur, hauteur);
    else
        texte = QRectF(-largeur / 2, 0, largeur, hauteur);
    return QTransform().rotate(angle).mapRect(texte);
}

} // namespace

// --- bar labels -----------------------------------------------------------------------------

void KVChart::mettreEnPageLibelles()
{
    if (enMiseEnPage_)
        return;
    enMiseEnPage_ = true;
    QMargins marges = kMarges;
    mettreEnPageLibellesGauche(marges);
    mettreEnPageLibellesBas(marges);
    if (chart()->margins() != marges)
        chart()->setMargins(marges);
    enMiseEnPage_ = false;
}

void KVChart::mettreEnPageLibellesGauche(QMargins& marges)
{
    libelles_.clear();
    largeurColonneLibelles_ = 0;
    if (genre() != Genre::BarresHorizontales || !axeGaucheVisible_)
        return;

    const int n = nombreRangs();
    QMap<int, QString> parRang;  // the last bar added at a row gives its label
    for (const Barre& b : barres_) {
        if (b.position >= 1)
            parRang[b.position] = b.libelle;
    }
    const QRectF zone = chart()->plotArea();
    const double hauteurRang = zone.height() >= 1 ? zone.height() / n : std::max(8.0, (height() - 60.0) / n);
    const double largeurMax = std::max(40.0, width() * 0.45 - 2 * kEcartLibelles);

    // Largest font at which every label fits whole, on one line or on two.
    bool place = false;
    for (int pixels : {11, 10, 9, 8}) {
        const QFont f = police(pixels);
        const QFontMetricsF fm(f);
        const int lignesMax = std::clamp(int((hauteurRang + 1) / fm.height()), 1, 2);
        QList<LibelleMisEnPage> essai;
        bool tout = true;
        for (auto it = parRang.cbegin(); it != parRang.cend() && tout; ++it) {
            QStringList lignes{it.value()};
            if (fm.horizontalAdvance(it.value()) > largeurMax) {
                lignes = lignesMax >= 2 ? couperEnDeux(it.value(), fm) : QStringList();
                tout = !lignes.isEmpty() && plusLarge(lignes, fm) <= largeurMax;
            }
            essai.append({lignes, double(it.key()), QRectF()});
        }
        if (tout) {
            policeLibelles_ = f;
            libelles_ = essai;
            place = true;
            break;
        }
    }
    if (!place) {
        // Too many rows or too long: the smallest font, cut with an ellipsis.
        policeLibelles_ = police(8);
        const QFontMetricsF fm(policeLibelles_);
        const bool deuxLignes = hauteurRang + 1 >= 2 * fm.height();
        for (auto it = parRang.cbegin(); it != parRang.cend(); ++it) {
            QStringList lignes = deuxLignes ? couperEnDeux(it.value(), fm) : QStringList();
            if (lignes.isEmpty())
                lignes = {it.value()};
            for (QString& l : lignes)
                l = fm.elidedText(l, Qt::ElideRight, largeurMax);
            libelles_.append({lignes, double(it.key()), QRectF()});
        }
    }
    const QFontMetricsF fm(policeLibelles_);
    for (const LibelleMisEnPage& l : libelles_)
        largeurColonneLibelles_ = std::max(largeurColonneLibelles_, int(std::ceil(plusLarge(l.lignes, fm))));
    marges.setLeft(largeurColonneLibelles_ + kEcartLibelles + 4);
}

void KVChart::mettreEnPageLibellesBas(QMargins& marges)
{
    libellesBas_.clear();
    const Genre g = genre();
    if (g != Genre::BarresVerticales && g != Genre::Aire)
        return;

    QMap<double, QString> parAbscisse;  // the last point added at an x gives its label
    for (const PointAire& p : points_) {
        const double x = g == Genre::BarresVerticales ? double(std::lround(p.x)) : p.x;
        if ((g == Genre::BarresVerticales && x < 1) || x < bornes_.xMin || x > bornes_.xMax)
            continue;
        parAbscisse[x] = p.libelle;
    }
    // Room between two neighbours, from the widget's width so that it does not move with the
    // margins it decides.
    double ecartMin = bornes_.xMax - bornes_.xMin;
    const QList<double> xs = parAbscisse.keys();
    for (int i = 1; i < xs.size(); ++i)
        ecartMin = std::min(ecartMin, xs[i] - xs[i - 1]);
    const double espace = std::max(1.0, (width() - 60.0) * ecartMin / std::max(1e-9, bornes_.xMax - bornes_.xMin));

    const QFontMetricsF fmTitre(police(kPoliceTitre));
    const double hauteurTitre = titreAxeBas_.isEmpty() ? 0 : fmTitre.height() + 2;
    const double hauteurMax = std::max(20.0, height() * 0.45 - hauteurTitre);

    const auto angleFor = [&](const QFontMetricsF& fm, double plusLong) {
        if (angleBas_ != 0 || plusLong <= espace - 8)
            return double(angleBas_);
        return fm.height() * 1.45 < espace ? -45.0 : -90.0;
    };
    const auto disposer = [&](const QFontMetricsF& fm, double angle, double largeurMax) {
        QList<LibelleMisEnPage> l;
        for (auto it = parAbscisse.cbegin(); it != parAbscisse.cend(); ++it) {
            const QString texte = largeurMax > 0 ? fm.elidedText(it.value(), Qt::ElideRight, largeurMax) : it.value();
            l.append({{texte}, it.key(), boiteTournee(fm.horizontalAdvance(texte), fm.height(), angle)});
        }
        return l;
    };
    const auto etendue = [](const QList<LibelleMisEnPage>& l) {
        double e = 0;
        for (const LibelleMisEnPage& x : l)
            e = std::max(e, x.relatif.bottom());
        return e;
    };

    bool place = false;
    for (int pixels : {kPoliceAxe, 9, 8}) {
        const QFont f = police(pixels);
        const QFontMetricsF fm(f);
        double plusLong = 0;
        for (const QString& t : parAbscisse)
            plusLong = std::max(plusLong, fm.horizontalAdvance(t));
        const double angle = angleFor(fm, plusLong);
        QList<LibelleMisEnPage> essai = disposer(fm, angle, 0);
        if (etendue(essai) <= hauteurMax) {
            policeLibellesBas_ = f;
            angleLibellesBas_ = angle;
            libellesBas_ = essai;
            place = true;
            break;
        }
    }
    if (!place) {
        policeLibellesBas_ = police(8);
        const QFontMetricsF fm(policeLibellesBas_);
        angleLibellesBas_ = angleBas_ != 0 ? angleBas_ : -90.0;
        const double s = std::abs(std::sin(angleLibellesBas_ * std::numbers::pi / 180));
        const double largeurMax = s > 0.1 ? (hauteurMax - fm.height()) / s : espace - 4;
        libellesBas_ = disposer(fm, angleLibellesBas_, std::max(10.0, largeurMax));
    }

    // Under the axis: the labels, then the title; beside it, room for the first and last label.
    marges.setBottom(kMarges.bottom() + int(std::ceil(etendue(libellesBas_) + hauteurTitre)) + 4);
    if (!libellesBas_.isEmpty()) {
        marges.setLeft(std::max(marges.left(), int(std::ceil(-libellesBas_.first().relatif.left())) + 2));
        marges.setRight(std::max(marges.right(), int(std::ceil(libellesBas_.last().relatif.right())) + 2));
    }
}

QList<KVChart::LibellePlace> KVChart::LibellesPlaces() const
{
    QList<LibellePlace> places;
    const QRectF zone = chart()->plotArea();
    const QFontMetricsF fm(policeLibelles_);
    for (const LibelleMisEnPage& l : libelles_) {
        const double centre = VersPixel(QPointF(bornes_.xMin, l.position)).y();
        const double hauteur = l.lignes.size() * fm.height();
        const double largeur = plusLarge(l.lignes, fm);
        const QRectF rect(zone.left() - kEcartLibelles - largeur, centre - hauteur / 2, largeur, hauteur);
        places.append({l.lignes.join(QLatin1Char('\n')), rect});
    }
    return places;
}

QList<KVChart::LibellePlace> KVChart::LibellesBasPlaces() const
{
    QList<LibellePlace> places;
    const double y = chart()->plotArea().bottom() + kEcartLibelles;
    for (const LibelleMisEnPage& l : libellesBas_) {
        const QPointF ancre(VersPixel(QPointF(l.position, bornes_.yMin)).x(), y);
        places.append({l.lignes.join(QLatin1Char('\n')), l.relatif.translated(ancre)});
    }
    return places;
}

// --- drawing ---------------------------------------------------------------------------------

void KVChart::drawForeground(QPainter* painter, const QRectF& rect)
{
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
    dessinerGraduationsSecondaires(p);
    dessinerLibelles(p);
    dessinerLibellesBas(p);
    dessinerFormes(p);
    dessinerMarques(p);
}

void KVChart::dessinerLibelles(QPainter& p) const
{
    p.setFont(policeLibelles_);
    p.setPen(kTexte);
    for (const LibellePlace& l : LibellesPlaces())
        p.drawText(l.rect, Qt::AlignRight | Qt::AlignVCenter, l.texte);
}

void KVChart::dessinerLibellesBas(QPainter& p) const
{
    const Genre g = genre();
    if (g != Genre::BarresVerticales && g != Genre::Aire)
        return;
    const QRectF zone = chart()->plotArea();
    p.setFont(policeLibellesBas_);
    p.setPen(kTexte);
    const QFontMetricsF fm(policeLibellesBas_);
    double bas = zone.bottom();
    for (const LibelleMisEnPage& l : libellesBas_) {
        const QString& texte = l.lignes.first();
        const QPointF ancre(VersPixel(QPointF(l.position, bornes_.yMin)).x(), zone.bottom() + kEcartLibelles);
        const double largeur = fm.horizontalAdvance(texte);
        QRectF boite;
        if (angleLibellesBas_ < 0)
            boite = QRectF(-largeur, -fm.height() / 2, largeur, fm.height());
        else if (angleLibellesBas_ > 0)
            boite = QRectF(0, -fm.height() / 2, largeur, fm.height());
        else
            boite = QRectF(-largeur / 2, 0, largeur, fm.height());
        p.save();
        p.translate(ancre);
        p.rotate(angleLibellesBas_);
        p.drawText(boite, Qt::AlignCenter, texte);
        p.restore();
        bas = std::max(bas, ancre.y() + l.relatif.bottom());
    }
    if (!titreAxeBas_.isEmpty()) {
        p.setFont(police(kPoliceTitre));
        const QFontMetricsF fmTitre(p.font());
        const QRectF ligne(zone.left(), bas + 2, zone.width(), fmTitre.height());
        p.drawText(ligne, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, titreAxeBas_);
    }
}

void KVChart::dessinerGraduationsSecondaires(QPainter& p) const
{
    if (graduationsBas_ < 2)
        return;
    const QRectF zone = chart()->plotArea();
    const double pas = (bornes_.xMax - bornes_.xMin) / (graduationsBas_ - 1);
    p.setPen(QPen(kTraitAxe, 1));
    for (int i = 0; i < graduationsBas_ - 1; ++i) {
        for (int k = 1; k <= 4; ++k) {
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
        if (boite.right() > zone.right() - 1)
            boite.moveRight(ancre.x() - 3);
        if (boite.left() < zone.left() + 1)
            boite.moveLeft(zone.left() + 1);
    } else {
        boite.moveCenter(QPointF(ancre.x(), 0));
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
    if (!marques_)
        return;
    p.setFont(police(kPoliceMarque));
    switch (genre()) {
    case Genre::BarresHorizontales:
        for (const Barre& b : barres_) {
            if (b.position >= 1)
                dessinerMarque(p, TexteValeur(b.valeur), VersPixel(QPointF(b.valeur, b.position)), true);
        }
        break;
    case Genre::BarresVerticales:
        for (const PointAire& pt : points_) {
            if (std::lround(pt.x) >= 1)
                dessinerMarque(p, TexteValeur(pt.y), VersPixel(QPointF(double(std::lround(pt.x)), pt.y)), false);
        }
        break;
    case Genre::Aire:
        for (const PointAire& pt : points_)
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
    for (const Forme& f : formes_) {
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
