/*
 * Lays out the axis labels that the chart draws itself. Bar labels on the left come one per row,
 * last added wins, and are tried at 11 to 8 px, cut at the best blank when too wide; if none fits,
 * 8 px with an ellipsis is used. Point labels under the axis come one per x, and the font and
 * angle are chosen so that the turned boxes stay within a height limit, else 8 px turned and
 * elided. Both layouts write the room they need into the margins passed by reference. BoiteTournee
 * gives each bottom label's box around its anchor.
 */
#include "common/graphique/MiseEnPageLibelles.h"

#include "common/graphique/Style.h"

#include <QFontMetricsF>
#include <QMap>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>

namespace kv::graphique {

namespace {

// Splits a label at the blank that gives the narrowest pair of lines; empty when it has none.
QStringList couperEnDeux(const QString& texte, const QFontMetricsF& fm)
{
    QStringList meilleur;
    double largeurMeilleure = std::numeric_limits<double>::max();
    // Only inner positions are tried, because a blank at either end would leave one line empty.
    for (int i = 1; i < texte.size() - 1; ++i) {
        // Only the first blank of a run is tried, so "a  b" is cut once.
        if (texte[i] != QLatin1Char(' ') || texte[i - 1] == QLatin1Char(' '))
            continue;
        const QString l1 = texte.left(i).trimmed();
        const QString l2 = texte.mid(i).trimmed();
        if (l1.isEmpty() || l2.isEmpty())
            continue;
        // A pair is as wide as its wider line, so keeping the smallest gives the most balanced
        // cut.
        const double largeur = std::max(fm.horizontalAdvance(l1), fm.horizontalAdvance(l2));
        if (largeur < largeurMeilleure) {
            largeurMeilleure = largeur;
            meilleur = {l1, l2};
        }
    }
    return meilleur;
}

// Tries the fonts of these pixel sizes, largest first, until `essai` lays every label out with
// one (it keeps its layout then); false when none fits.
template <class Essai>
bool PremiereQuiTient(std::initializer_list<int> pixels, Essai essai)
{
    // Sizes are tried in list order. The first that essai accepts ends the search, and essai has
    // already stored its layout in captured state.
    for (int p : pixels) {
        if (essai(police(p)))
            return true;
    }
    return false;
}

} // namespace

double PlusLarge(const QStringList& lignes, const QFontMetricsF& fm)
{
    // Zero for an empty list.
    double l = 0;
    for (const QString& ligne : lignes)
        l = std::max(l, fm.horizontalAdvance(ligne));
    return l;
}

QRectF BoiteTexte(double largeur, double hauteur, double angle)
{
    // Negative angle: the box lies left of the anchor, centred on it vertically. Positive: it
    // starts at the anchor. Zero: it is centred horizontally below the anchor.
    if (angle < 0)
        return QRectF(-largeur, -hauteur / 2, largeur, hauteur);
    if (angle > 0)
        return QRectF(0, -hauteur / 2, largeur, hauteur);
    return QRectF(-largeur / 2, 0, largeur, hauteur);
}

QRectF BoiteTournee(double largeur, double hauteur, double angle)
{
    // Turns the box around the anchor and keeps its bounding rectangle. At -90 a text 50 wide and
    // 12 high goes from (-50,-6,50,12) to x -6 to 6, y 0 to 50, hanging under the anchor.
    return QTransform().rotate(angle).mapRect(BoiteTexte(largeur, hauteur, angle));
}

LibellesGauche MettreEnPageGauche(const DonneesGraphique& d, double hauteurZone, QSize taille, QMargins& marges)
{
    LibellesGauche r;
    r.police = police(kPoliceAxe);
    // Only horizontal bars with a visible left axis get labels; otherwise the margins stay
    // untouched.
    if (d.genre() != DonneesGraphique::Genre::BarresHorizontales || !d.axeGaucheVisible)
        return r;

    const int n = d.nombreRangs();
    QMap<int, QString> parRang;  // the last bar added at a row gives its label
    for (const DonneesGraphique::Barre& b : d.barres) {
        // Positions below 1 have no row and get no label.
        if (b.position >= 1)
            parRang[b.position] = b.libelle;
    }
    // The row height comes from the plot area when it is known. Before layout it is estimated from
    // the widget's height less 60, and is at least 8 px.
    const double hauteurRang = hauteurZone >= 1 ? hauteurZone / n : std::max(8.0, (taille.height() - 60.0) / n);
    // Labels may take up to 45% of the width, and at least 40 px.
    const double largeurMax = std::max(40.0, taille.width() * 0.45 - 2 * kEcartLibelles);

    // Largest font at which every label fits whole, on one line or on two.
    const bool place = PremiereQuiTient({11, 10, 9, 8}, [&](const QFont& f) {
        const QFontMetricsF fm(f);
        // Two lines are allowed only when a row holds two font heights, with one pixel of slack: a
        // 30 px row with a 14 px font gives 31/14, so 2.
        const int lignesMax = std::clamp(int((hauteurRang + 1) / fm.height()), 1, 2);
        QList<LibelleMisEnPage> essai;
        for (auto it = parRang.cbegin(); it != parRang.cend(); ++it) {
            QStringList lignes{it.value()};
            // A label that fits stays on one line, even when two are allowed.
            if (fm.horizontalAdvance(it.value()) > largeurMax) {
                lignes = lignesMax >= 2 ? couperEnDeux(it.value(), fm) : QStringList();
                if (lignes.isEmpty() || PlusLarge(lignes, fm) > largeurMax)
                    return false;
            }
            essai.append({lignes, double(it.key()), QRectF()});
        }
        // Written only on success, so a refused font leaves r as it was.
        r.police = f;
        r.libelles = essai;
        return true;
    });
    if (!place) {
        // Too many rows or too long: the smallest font, cut with an ellipsis.
        r.police = police(8);
        const QFontMetricsF fm(r.police);
        // The same two-line rule as lignesMax, at 8 px.
        const bool deuxLignes = hauteurRang + 1 >= 2 * fm.height();
        for (auto it = parRang.cbegin(); it != parRang.cend(); ++it) {
            QStringList lignes = deuxLignes ? couperEnDeux(it.value(), fm) : QStringList();
            if (lignes.isEmpty())
                lignes = {it.value()};
            // Each line is elided separately to the column's width.
            for (QString& l : lignes)
                l = fm.elidedText(l, Qt::ElideRight, largeurMax);
            r.libelles.append({lignes, double(it.key()), QRectF()});
        }
    }
    const QFontMetricsF fm(r.police);
    for (const LibelleMisEnPage& l : r.libelles)
        r.largeurColonne = std::max(r.largeurColonne, int(std::ceil(PlusLarge(l.lignes, fm))));
    // Replaces the incoming left margin: the column plus the gap plus 4.
    marges.setLeft(r.largeurColonne + kEcartLibelles + 4);
    return r;
}

LibellesBas MettreEnPageBas(const DonneesGraphique& d, const DonneesGraphique::Bornes& bornes, QSize taille,
                            QMargins& marges)
{
    using Genre = DonneesGraphique::Genre;
    LibellesBas r;
    const Genre g = d.genre();
    // Only vertical bars and area points have labels under the axis.
    if (g != Genre::BarresVerticales && g != Genre::Aire)
        return r;

    QMap<double, QString> parAbscisse;  // the last point added at an x gives its label
    for (const DonneesGraphique::PointAire& p : d.points) {
        // Vertical bars use the rounded x and skip columns below 1, as nombreRangs does. Labels
        // outside the x range are dropped.
        const double x = g == Genre::BarresVerticales ? double(std::lround(p.x)) : p.x;
        if ((g == Genre::BarresVerticales && x < 1) || x < bornes.xMin || x > bornes.xMax)
            continue;
        parAbscisse[x] = p.libelle;
    }
    // Room between two neighbours, from the widget's width so that it does not move with the
    // margins it decides.
    double ecartMin = bornes.xMax - bornes.xMin;
    // With one label the gap stays the whole range.
    const QList<double> xs = parAbscisse.keys();
    for (int i = 1; i < xs.size(); ++i)
        ecartMin = std::min(ecartMin, xs[i] - xs[i - 1]);
    // Gap in pixels, taking the plot as the width less 60: 660 px wide, range 0 to 10 and gap 1
    // give 60 px. The 1e-9 guards a zero span.
    const double espace =
        std::max(1.0, (taille.width() - 60.0) * ecartMin / std::max(1e-9, bornes.xMax - bornes.xMin));

    const QFontMetricsF fmTitre(police(kPoliceTitre));
    const double hauteurTitre = d.titreAxeBas.isEmpty() ? 0 : fmTitre.height() + 2;
    // Labels may reach 45% of the height less the title, and at least 20 px.
    const double hauteurMax = std::max(20.0, taille.height() * 0.45 - hauteurTitre);

    const auto angleFor = [&](const QFontMetricsF& fm, double plusLong) {
        // A set angle is kept. Labels narrower than the gap less 8 stay flat; otherwise -45 when
        // 1.45 text heights fit in the gap, else vertical.
        if (d.angleBas != 0 || plusLong <= espace - 8)
            return double(d.angleBas);
        return fm.height() * 1.45 < espace ? -45.0 : -90.0;
    };
    const auto disposer = [&](const QFontMetricsF& fm, double angle, double largeurMax) {
        QList<LibelleMisEnPage> l;
        for (auto it = parAbscisse.cbegin(); it != parAbscisse.cend(); ++it) {
            // A largeurMax of 0 means no eliding.
            const QString texte = largeurMax > 0 ? fm.elidedText(it.value(), Qt::ElideRight, largeurMax) : it.value();
            l.append({{texte}, it.key(), BoiteTournee(fm.horizontalAdvance(texte), fm.height(), angle)});
        }
        return l;
    };
    const auto etendue = [](const QList<LibelleMisEnPage>& l) {
        // The lowest box bottom, i.e. how deep under the axis the labels reach.
        double e = 0;
        for (const LibelleMisEnPage& x : l)
            e = std::max(e, x.relatif.bottom());
        return e;
    };

    const bool place = PremiereQuiTient({kPoliceAxe, 9, 8}, [&](const QFont& f) {
        const QFontMetricsF fm(f);
        double plusLong = 0;
        for (const QString& t : parAbscisse)
            plusLong = std::max(plusLong, fm.horizontalAdvance(t));
        const double angle = angleFor(fm, plusLong);
        QList<LibelleMisEnPage> essai = disposer(fm, angle, 0);
        // A font is refused when its turned labels go deeper than hauteurMax.
        if (etendue(essai) > hauteurMax)
            return false;
        r.police = f;
        r.angle = angle;
        r.libelles = essai;
        return true;
    });
    if (!place) {
        r.police = police(8);
        const QFontMetricsF fm(r.police);
        // Fallback: the set angle, otherwise vertical.
        r.angle = d.angleBas != 0 ? d.angleBas : -90.0;
        const double s = std::abs(std::sin(r.angle * std::numbers::pi / 180));
        // Longest text whose turned depth stays within hauteurMax: at -90, with hauteurMax 100 and
        // font height 10, this gives 90 px. Near-flat angles use the gap less 4; either way at
        // least 10.
        const double largeurMax = s > 0.1 ? (hauteurMax - fm.height()) / s : espace - 4;
        r.libelles = disposer(fm, r.angle, std::max(10.0, largeurMax));
    }

    // Under the axis: the labels, then the title; beside it, room for the first and last label.
    marges.setBottom(kMarges.bottom() + int(std::ceil(etendue(r.libelles) + hauteurTitre)) + 4);
    // The side margins only grow, by how far the first box sticks out left and the last one right.
    if (!r.libelles.isEmpty()) {
        marges.setLeft(std::max(marges.left(), int(std::ceil(-r.libelles.first().relatif.left())) + 2));
        marges.setRight(std::max(marges.right(), int(std::ceil(r.libelles.last().relatif.right())) + 2));
    }
    return r;
}

} // namespace kv::graphique
