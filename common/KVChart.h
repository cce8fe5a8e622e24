#pragma once
// The chart widget of the results pages, on Qt Charts: it shows a chart's data
// (graphique/DonneesGraphique.h), built by the builder of its kind (graphique/Constructeurs.h),
// with the bar and point labels laid out so that they stay whole (graphique/MiseEnPageLibelles.h),
// value marks and shapes drawn over it, and export to a 24-bit image. The setters below change
// one part of its data and show it again.
#include "common/graphique/DonneesGraphique.h"
#include "common/graphique/MiseEnPageLibelles.h"

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace kv {

class KVChart : public QChartView {
    Q_OBJECT
public:
    using Barre = DonneesGraphique::Barre;
    using PointAire = DonneesGraphique::PointAire;
    using Forme = DonneesGraphique::Forme;
    using StyleAire = DonneesGraphique::StyleAire;
    // A bar label as laid out on the left of the plot area (widget coordinates).
    struct LibellePlace {
        QString texte;  // the lines shown, joined by '\n'
        QRectF rect;
    };

    explicit KVChart(QWidget* parent = nullptr);
    ~KVChart() override;

    // --- the whole data ---
    void Definir(const DonneesGraphique& donnees);
    const DonneesGraphique& Donnees() const { return d_; }
    // Changes the data in place (`f(DonneesGraphique&)`), then shows it once.
    template <class F>
    void Modifier(F&& f)
    {
        DonneesGraphique d = d_;
        f(d);
        Definir(d);
    }
    // A chart of that data drawn at that size, with no page and nothing shown.
    static QImage Image(const DonneesGraphique& donnees, QSize taille);

    // --- horizontal bars ---
    void Effacer();
    void AjouterBarre(double valeur, int position, const QString& libelle, const QColor& couleur);
    QList<Barre> Barres() const { return d_.barres; }  // in added order
    void DefinirMarquesVisibles(bool visibles);  // value marks on bars and points (default on)
    bool MarquesVisibles() const { return d_.marques; }
    void DefinirLargeurBarres(int pourcent);  // share of a row a bar fills (default 55)
    int LargeurBarres() const { return d_.largeurBarres; }

    // --- area points (x along the bottom axis, labelled there) ---
    void EffacerAire();
    void AjouterPointAire(double x, double y, const QString& libelle, const QColor& couleur);
    QList<PointAire> PointsAire() const { return d_.points; }
    void DefinirStyleAire(StyleAire style);  // default Aire; the area takes the last point's colour
    StyleAire StyleDesPoints() const { return d_.styleAire; }

    // --- shapes, in value coordinates (x = bottom axis; y = left axis, or bar position) ---
    void EffacerFormes();
    void AjouterLigne(QPointF de, QPointF a, const QColor& couleur);
    // The text's box is aligned on the point: AlignRight puts its right edge there.
    void AjouterTexte(QPointF ou, const QString& texte, const QColor& couleur,
                      Qt::Alignment alignement = Qt::AlignRight | Qt::AlignVCenter);
    QList<Forme> Formes() const { return d_.formes; }

    // --- axes ---
    void DefinirTitreAxeBas(const QString& titre);
    QString TitreAxeBas() const { return d_.titreAxeBas; }
    void DefinirAxeGaucheVisible(bool visible);  // also hides the bar labels (default visible)
    bool AxeGaucheVisible() const { return d_.axeGaucheVisible; }
    // Angle of the point labels under the plot area, negative = turned anticlockwise (-90 reads
    // upwards). 0 (default) lets the chart turn them when they would overlap.
    void DefinirAngleEtiquettesBas(int degres);
    int AngleEtiquettesBas() const { return d_.angleBas; }
    // Fixed ranges of the value axes (x: bottom, y: left). Without them the ranges follow the data.
    void DefinirBornesAxes(double xMin, double xMax, double yMin, double yMax);
    void LibererBornesAxes();

    // --- colours and picture ---
    void DefinirImageFond(const QPixmap& image);  // drawn scaled inside the axes; null = none
    QPixmap ImageFond() const { return d_.imageFond; }
    // Panel colour: what lies under the gradient (seen alone when the gradient is switched off
    // with two invalid colours).
    void DefinirCouleurPanneau(const QColor& couleur);
    QColor CouleurPanneau() const { return d_.couleurPanneau; }
    void DefinirDegrade(const QColor& debut, const QColor& fin);  // top to bottom
    QColor DebutDegrade() const { return d_.debutDegrade; }
    QColor FinDegrade() const { return d_.finDegrade; }
    // Colour inside the axes when there is no background picture; invalid = see-through.
    void DefinirCouleurMur(const QColor& couleur);
    QColor CouleurMur() const { return d_.couleurMur; }

    // --- export and geometry ---
    // The chart as shown, at the widget's current size, in a 24-bit image. At another size, the
    // data is drawn by Image().
    QImage VersImage() const;
    // Plot area (inside the axes) and the place of a value point, in widget coordinates.
    QRectF ZoneGraphique() const;
    QPointF VersPixel(QPointF valeur) const;
    // Bar labels as they are laid out now (bottom row first) and their font.
    QList<LibellePlace> LibellesPlaces() const;
    QFont PoliceLibelles() const { return gauche_.police; }
    // Point labels under the plot area (area and vertical bars), their font and angle; rect is
    // the box the turned text covers.
    QList<LibellePlace> LibellesBasPlaces() const;
    QFont PoliceLibellesBas() const { return bas_.police; }
    double AngleLibellesBas() const { return bas_.angle; }

    // A value as the marks show it: French decimals, at most three, no trailing zeros,
    // thousands separated by a no-break space ("1 110", "3,5").
    static QString TexteValeur(double valeur);

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reconstruire();
    void appliquerFond();
    void appliquerImageFond();
    void mettreEnPageLibelles();
    void preparerRendu();
    void dessinerLibelles(QPainter& p) const;
    void dessinerLibellesBas(QPainter& p) const;
    void dessinerGraduationsSecondaires(QPainter& p) const;
    void dessinerCalque(QPainter& p) const;
    void dessinerMarques(QPainter& p) const;
    void dessinerFormes(QPainter& p) const;
    void dessinerMarque(QPainter& p, const QString& texte, QPointF ancre, bool horizontal) const;

    DonneesGraphique d_;
    DonneesGraphique::Bornes bornes_{0, 1, 0, 1};  // ranges of the axes as last built
    int graduationsBas_ = 0;  // major ticks of the bottom value axis; 0 when it shows categories
    graphique::LibellesGauche gauche_;
    graphique::LibellesBas bas_;
    bool enMiseEnPage_ = false;
};

} // namespace kv
