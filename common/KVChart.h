#pragma once
// The chart of the results pages, on Qt Charts: horizontal bars with per-bar colours, an area
// curve (or vertical bars) of labelled points, line and text shapes, a background picture inside
// the axes, panel and gradient colours, and export to a 24-bit image.
//
// One chart shows one kind of series at a time: bars when it holds bars, otherwise area points,
// otherwise only the shapes on two value axes. Shapes are drawn over any kind.
// Bar positions count from 1 at the bottom. Bar labels and value marks are laid out by the chart
// itself so that long labels stay whole (smaller font, then two lines).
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

#include <optional>

namespace kv {

class KVChart : public QChartView {
    Q_OBJECT
public:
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
    // A bar label as laid out on the left of the plot area (widget coordinates).
    struct LibellePlace {
        QString texte;  // the lines shown, joined by '\n'
        QRectF rect;
    };

    explicit KVChart(QWidget* parent = nullptr);
    ~KVChart() override;

    // --- horizontal bars ---
    void Effacer();
    void AjouterBarre(double valeur, int position, const QString& libelle, const QColor& couleur);
    QList<Barre> Barres() const { return barres_; }  // in added order
    void DefinirMarquesVisibles(bool visibles);  // value marks on bars and points (default on)
    bool MarquesVisibles() const { return marques_; }
    void DefinirLargeurBarres(int pourcent);  // share of a row a bar fills (default 55)
    int LargeurBarres() const { return largeurBarres_; }

    // --- area points (x along the bottom axis, labelled there) ---
    void EffacerAire();
    void AjouterPointAire(double x, double y, const QString& libelle, const QColor& couleur);
    QList<PointAire> PointsAire() const { return points_; }
    void DefinirStyleAire(StyleAire style);  // default Aire; the area takes the last point's colour
    StyleAire StyleDesPoints() const { return styleAire_; }

    // --- shapes, in value coordinates (x = bottom axis; y = left axis, or bar position) ---
    void EffacerFormes();
    void AjouterLigne(QPointF de, QPointF a, const QColor& couleur);
    // The text's box is aligned on the point: AlignRight puts its right edge there.
    void AjouterTexte(QPointF ou, const QString& texte, const QColor& couleur,
                      Qt::Alignment alignement = Qt::AlignRight | Qt::AlignVCenter);
    QList<Forme> Formes() const { return formes_; }

    // --- axes ---
    void DefinirTitreAxeBas(const QString& titre);
    QString TitreAxeBas() const { return titreAxeBas_; }
    void DefinirAxeGaucheVisible(bool visible);  // also hides the bar labels (default visible)
    bool AxeGaucheVisible() const { return axeGaucheVisible_; }
    // Angle of the point labels under the plot area, negative = turned anticlockwise (-90 reads
    // upwards). 0 (default) lets the chart turn them when they would overlap.
    void DefinirAngleEtiquettesBas(int degres);
    int AngleEtiquettesBas() const { return angleBas_; }
    // Fixed ranges of the value axes (x: bottom, y: left). Without them the ranges follow the data.
    void DefinirBornesAxes(double xMin, double xMax, double yMin, double yMax);
    void LibererBornesAxes();

    // --- colours and picture ---
    void DefinirImageFond(const QPixmap& image);  // drawn scaled inside the axes; null = none
    QPixmap ImageFond() const { return imageFond_; }
    // Panel colour: what lies under the gradient (seen alone when the gradient is switched off
    // with two invalid colours).
    void DefinirCouleurPanneau(const QColor& couleur);
    QColor CouleurPanneau() const { return couleurPanneau_; }
    void DefinirDegrade(const QColor& debut, const QColor& fin);  // top to bottom
    QColor DebutDegrade() const { return debutDegrade_; }
    QColor FinDegrade() const { return finDegrade_; }
    // Colour inside the axes when there is no background picture; invalid = see-through.
    void DefinirCouleurMur(const QColor& couleur);
    QColor CouleurMur() const { return couleurMur_; }

    // --- export and geometry ---
    // The chart as shown, at the widget's current size, in a 24-bit image.
    QImage VersImage() const;
    // The chart laid out again at another size (labels, bars and fonts placed for that size), as a
    // page that shows it smaller would; the widget gets its size back afterwards.
    QImage VersImage(const QSize& taille) const;
    // Plot area (inside the axes) and the place of a value point, in widget coordinates.
    QRectF ZoneGraphique() const;
    QPointF VersPixel(QPointF valeur) const;
    // Bar labels as they are laid out now (bottom row first) and their font.
    QList<LibellePlace> LibellesPlaces() const;
    QFont PoliceLibelles() const { return policeLibelles_; }
    // Point labels under the plot area (area and vertical bars), their font and angle; rect is
    // the box the turned text covers.
    QList<LibellePlace> LibellesBasPlaces() const;
    QFont PoliceLibellesBas() const { return policeLibellesBas_; }
    double AngleLibellesBas() const { return angleLibellesBas_; }

    // A value as the marks show it: French decimals, at most three, no trailing zeros,
    // thousands separated by a no-break space ("1 110", "3,5").
    static QString TexteValeur(double valeur);

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Genre { Vide, BarresHorizontales, BarresVerticales, Aire };
    struct Bornes {
        double xMin, xMax, yMin, yMax;
    };
    struct LibelleMisEnPage {
        QStringList lignes;
        double position;  // row (bars) or x value (points)
        QRectF relatif;   // bottom labels: the turned text's box around its anchor
    };

    Genre genre() const;
    int nombreRangs() const;
    void reconstruire();
    void appliquerFond();
    void appliquerImageFond();
    void mettreEnPageLibelles();
    void mettreEnPageLibellesGauche(QMargins& marges);
    void mettreEnPageLibellesBas(QMargins& marges);
    void preparerRendu();
    Bornes bornesCourantes() const;
    void dessinerLibelles(QPainter& p) const;
    void dessinerLibellesBas(QPainter& p) const;
    void dessinerGraduationsSecondaires(QPainter& p) const;
    void dessinerCalque(QPainter& p) const;
    void dessinerMarques(QPainter& p) const;
    void dessinerFormes(QPainter& p) const;
    void dessinerMarque(QPainter& p, const QString& texte, QPointF ancre, bool horizontal) const;

    QList<Barre> barres_;
    QList<PointAire> points_;
    QList<Forme> formes_;
    bool marques_ = true;
    int largeurBarres_ = 55;
    StyleAire styleAire_ = StyleAire::Aire;
    QString titreAxeBas_;
    bool axeGaucheVisible_ = true;
    int angleBas_ = 0;
    std::optional<Bornes> bornesFixes_;
    QPixmap imageFond_;
    QColor couleurPanneau_;
    QColor debutDegrade_;
    QColor finDegrade_;
    QColor couleurMur_;
    Bornes bornes_{0, 1, 0, 1};  // ranges of the axes as last built
    int graduationsBas_ = 0;     // major ticks of the bottom value axis; 0 when it shows categories

    QFont policeLibelles_;
    QList<LibelleMisEnPage> libelles_;
    int largeurColonneLibelles_ = 0;
    QFont policeLibellesBas_;
    QList<LibelleMisEnPage> libellesBas_;
    double angleLibellesBas_ = 0;
    bool enMiseEnPage_ = false;
};

} // namespace kv
