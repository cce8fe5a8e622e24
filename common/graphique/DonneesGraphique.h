#pragma once
// What a chart shows, apart from any widget: horizontal bars with per-bar colours, an area curve
// (or vertical bars) of labelled points, line and text shapes, the axes' settings, the panel and
// gradient colours and a background picture inside the axes. A results page fills one and the
// chart widget shows it; a report draws the same data into a picture without any page.
//
// One chart shows one kind of series at a time: bars when it holds bars, otherwise area points,
// otherwise only the shapes on two value axes. Shapes are drawn over any kind. Bar positions count
// from 1 at the bottom.
#include "common/KVCouleurs.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QString>

#include <optional>

namespace kv {

struct DonneesGraphique {
    struct Barre {
        double valeur;
        int position;  // 1 = bottom row
        QString libelle;
        QColor couleur;
    };
    struct PointAire {
        double x;
        double y;
        QString libelle;  // shown on the bottom axis at x
        QColor couleur;
    };
    struct Forme {
        enum class Genre { Ligne, Texte };
        Genre genre;
        QPointF de;  // the text's anchor for a text
        QPointF a;   // same as de for a text
        QString texte;
        QColor couleur;
        Qt::Alignment alignement;
    };
    // How the area points are drawn: a filled curve, or one vertical bar per point.
    enum class StyleAire { Aire, Barres };
    // The kind of series the data gives.
    enum class Genre { Vide, BarresHorizontales, BarresVerticales, Aire };
    struct Bornes {
        double xMin, xMax, yMin, yMax;
    };

    QList<Barre> barres;    // in added order
    QList<PointAire> points;
    QList<Forme> formes;    // in value coordinates (x = bottom axis; y = left axis, or bar position)
    bool marques = true;    // value marks on bars and points
    int largeurBarres = 55; // share of a row a bar fills, 1–100
    StyleAire styleAire = StyleAire::Aire;  // the area takes the last point's colour
    QString titreAxeBas;
    bool axeGaucheVisible = true;  // also hides the bar labels
    // Angle of the point labels under the plot area, negative = turned anticlockwise (-90 reads
    // upwards). 0 lets the chart turn them when they would overlap.
    int angleBas = 0;
    std::optional<Bornes> bornesFixes;  // without them the ranges follow the data
    QPixmap imageFond;                  // drawn scaled inside the axes; null = none
    // Panel colour: what lies under the gradient (seen alone when the gradient is switched off
    // with two invalid colours). The three start as the charts' colour.
    QColor couleurPanneau;
    QColor debutDegrade;  // top
    QColor finDegrade;    // bottom
    QColor couleurMur;    // inside the axes without picture; invalid = see-through

    DonneesGraphique();

    Genre genre() const;
    // Rows of a bar chart (the highest position), columns of vertical bars; 1 otherwise.
    int nombreRangs() const;

    void AjouterBarre(double valeur, int position, const QString& libelle, const QColor& couleur);
    void AjouterPointAire(double x, double y, const QString& libelle, const QColor& couleur);
    void AjouterLigne(QPointF de, QPointF a, const QColor& couleur);
    // The text's box is aligned on the point: AlignRight puts its right edge there.
    void AjouterTexte(QPointF ou, const QString& texte, const QColor& couleur,
                      Qt::Alignment alignement = Qt::AlignRight | Qt::AlignVCenter);
    // Colours of a report: white panel, no visible gradient.
    void Blanchir();
};

// An empty chart whose bottom axis has this title.
inline DonneesGraphique GraphiqueTitre(const QString& titreAxeBas)
{
    DonneesGraphique d;
    d.titreAxeBas = titreAxeBas;
    return d;
}

// A bar to place: its value, row and label (its colour comes with the chart's rule).
struct BarreAPlacer {
    double valeur;
    int position;
    QString libelle;
};

// The usual row of a reference table: `valeur`, `position` and a UTF-8 `libelle`.
inline constexpr auto BarreDeReference = [](const auto& r) {
    return BarreAPlacer{double(r.valeur), int(r.position), QString::fromUtf8(r.libelle)};
};

// The bars of a results page: every reference bar in the given colour, then the measured
// machine's bar in its own, over a chart emptied of earlier bars. `versBarre` turns a row of the
// program's reference table into the bar to place.
template <class References, class VersBarre = decltype(BarreDeReference)>
void RemplirBarresReference(DonneesGraphique& d, const References& references, const QColor& couleur,
                            const BarreAPlacer& votre, VersBarre versBarre = BarreDeReference)
{
    d.barres.clear();
    for (const auto& r : references) {
        const BarreAPlacer b = versBarre(r);
        d.AjouterBarre(b.valeur, b.position, b.libelle, couleur);
    }
    d.AjouterBarre(votre.valeur, votre.position, votre.libelle, CouleurVotreMachine());
}

} // namespace kv
