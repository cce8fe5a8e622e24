/*
 * Wraps a QChart in a view whose whole content lives in one DonneesGraphique copy. Each setter
 * changes that copy, then re-applies only the part it touches: the panel background, the plot-area
 * background, or the series and axes through reconstruire. reconstruire hands the data to
 * graphique::Construire and keeps the axis ranges it returns for VersPixel. It then lays out the
 * left and bottom labels, which may widen the chart's margins. When the plot area moves, the
 * background picture is rescaled and the labels laid out again, and export first settles the
 * layout of a chart that was never shown.
 */
#include "common/KVChart.h"

#include "common/graphique/Constructeurs.h"
#include "common/graphique/Style.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kv {

using namespace kv::graphique;

KVChart::KVChart(QWidget* parent)
    : QChartView(new QChart, parent)
{
    QChart* c = chart();
    c->legend()->hide();
    c->setBackgroundRoundness(0);
    c->setDropShadowEnabled(false);
    c->setAnimationOptions(QChart::NoAnimation);
    // kMarges is the base margin. Each label layout starts again from it and may only widen it.
    c->setMargins(kMarges);
    QLocale francais(QLocale::French, QLocale::France);
    // With a French locale and no group separator, axis numbers read "1234,5".
    francais.setNumberOptions(QLocale::OmitGroupSeparator);
    c->setLocale(francais);
    c->setLocalizeNumbers(true);

    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing);
    setRenderHint(QPainter::TextAntialiasing);


    // The plot area moves on resize and on margin changes. The scaled background picture and the
    // labels depend on it, so both are redone here.
    connect(c, &QChart::plotAreaChanged, this, [this] {
        appliquerImageFond();
        mettreEnPageLibelles();
        viewport()->update();
    });
    // Builds from default data, so the axes exist before any Definir.
    appliquerFond();
    reconstruire();
}

KVChart::~KVChart() = default;

void KVChart::Definir(const DonneesGraphique& donnees)
{
    d_ = donnees;
    // Bar width is clamped to 1..100 percent: 0 becomes 1 and 150 becomes 100.
    d_.largeurBarres = std::clamp(d_.largeurBarres, 1, 100);
    appliquerFond();
    appliquerImageFond();
    reconstruire();
}

QImage KVChart::Image(const DonneesGraphique& donnees, QSize taille)
{
    // A throwaway widget that is never shown. VersImage's preparerRendu sizes its chart to
    // `taille`.
    KVChart g;
    g.resize(taille);
    g.Definir(donnees);
    return g.VersImage();
}

// --- contents -------------------------------------------------------------------------------

void KVChart::Effacer()
{
    d_.barres.clear();
    reconstruire();
}

void KVChart::AjouterBarre(double valeur, int position, const QString& libelle, const QColor& couleur)
{
    d_.AjouterBarre(valeur, position, libelle, couleur);
    reconstruire();
}

void KVChart::DefinirMarquesVisibles(bool visibles)
{
    d_.marques = visibles;
    // Marks are only painted over the chart, so a repaint is enough and no rebuild is needed.
    viewport()->update();
}

void KVChart::DefinirLargeurBarres(int pourcent)
{
    d_.largeurBarres = std::clamp(pourcent, 1, 100);
    reconstruire();
}

void KVChart::EffacerAire()
{
    d_.points.clear();
    reconstruire();
}

void KVChart::AjouterPointAire(double x, double y, const QString& libelle, const QColor& couleur)
{
    d_.AjouterPointAire(x, y, libelle, couleur);
    reconstruire();
}

void KVChart::DefinirStyleAire(StyleAire style)
{
    d_.styleAire = style;
    reconstruire();
}

void KVChart::EffacerFormes()
{
    d_.formes.clear();
    reconstruire();
}

void KVChart::AjouterLigne(QPointF de, QPointF a, const QColor& couleur)
{
    d_.AjouterLigne(de, a, couleur);
    reconstruire();
}

void KVChart::AjouterTexte(QPointF ou, const QString& texte, const QColor& couleur, Qt::Alignment alignement)
{
    d_.AjouterTexte(ou, texte, couleur, alignement);
    reconstruire();
}

// --- axes -----------------------------------------------------------------------------------

void KVChart::DefinirTitreAxeBas(const QString& titre)
{
    d_.titreAxeBas = titre;
    reconstruire();
}

void KVChart::DefinirAxeGaucheVisible(bool visible)
{
    d_.axeGaucheVisible = visible;
    reconstruire();
}

void KVChart::DefinirAngleEtiquettesBas(int degres)
{
    d_.angleBas = degres;
    reconstruire();
}

void KVChart::DefinirBornesAxes(double xMin, double xMax, double yMin, double yMax)
{
    d_.bornesFixes = DonneesGraphique::Bornes{xMin, xMax, yMin, yMax};
    reconstruire();
}

void KVChart::LibererBornesAxes()
{
    d_.bornesFixes.reset();
    reconstruire();
}

// --- colours --------------------------------------------------------------------------------

void KVChart::DefinirImageFond(const QPixmap& image)
{
    d_.imageFond = image;
    appliquerImageFond();
}

void KVChart::DefinirCouleurPanneau(const QColor& couleur)
{
    d_.couleurPanneau = couleur;
    appliquerFond();
}

void KVChart::DefinirDegrade(const QColor& debut, const QColor& fin)
{
    d_.debutDegrade = debut;
    d_.finDegrade = fin;
    appliquerFond();
}

void KVChart::DefinirCouleurMur(const QColor& couleur)
{
    d_.couleurMur = couleur;
    appliquerImageFond();
}

void KVChart::appliquerFond()
{
    QChart* c = chart();
    c->setBackgroundVisible(true);
    c->setBackgroundPen(Qt::NoPen);
    // When both colours are valid, the gradient is vertical in ObjectMode: 0..1 spans the chart
    // background from top to bottom. Otherwise the plain panel colour is used. The view's own
    // brush is always the panel colour.
    if (d_.debutDegrade.isValid() && d_.finDegrade.isValid()) {
        QLinearGradient degrade(0, 0, 0, 1);
        degrade.setCoordinateMode(QGradient::ObjectMode);
        degrade.setColorAt(0, d_.debutDegrade);
        degrade.setColorAt(1, d_.finDegrade);
        c->setBackgroundBrush(degrade);
    } else {
        c->setBackgroundBrush(d_.couleurPanneau);
    }
    setBackgroundBrush(d_.couleurPanneau);
    viewport()->update();
}

void KVChart::appliquerImageFond()
{
    QChart* c = chart();
    if (d_.imageFond.isNull()) {
        // With no picture, an invalid wall colour hides the plot background, so the panel or
        // gradient shows through.
        c->setPlotAreaBackgroundVisible(d_.couleurMur.isValid());
        if (d_.couleurMur.isValid())
            c->setPlotAreaBackgroundBrush(d_.couleurMur);
        c->setPlotAreaBackgroundPen(Qt::NoPen);
        return;
    }
    const QRectF zone = c->plotArea();
    // Before the first layout the plot area can be empty. Nothing is set then, and plotAreaChanged
    // calls back here once the area has a size.
    if (zone.width() < 1 || zone.height() < 1)
        return;
    // A texture brush starts at the item's origin: move it to the plot area's corner.
    const QSize taille(int(std::ceil(zone.width())), int(std::ceil(zone.height())));
    // The picture is scaled to fill the area exactly, ignoring its aspect ratio. ceil makes a
    // width of 300.4 become 301 px, so no strip is left uncovered.
    QBrush brosse(d_.imageFond.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    brosse.setTransform(QTransform::fromTranslate(zone.left(), zone.top()));
    c->setPlotAreaBackgroundBrush(brosse);
    c->setPlotAreaBackgroundPen(Qt::NoPen);
    c->setPlotAreaBackgroundVisible(true);
}

// --- building ------------------------------------------------------------------------------

void KVChart::reconstruire()
{
    // bornes_ keeps the ranges Construire chose, fixed or taken from the data, for VersPixel and
    // the labels.
    const graphique::AxesConstruits a = graphique::Construire(*chart(), d_);
    bornes_ = a.bornes;
    graduationsBas_ = a.graduationsBas;
    mettreEnPageLibelles();
    viewport()->update();
}

void KVChart::mettreEnPageLibelles()
{
    // setMargins below moves the plot area, which emits plotAreaChanged and comes back here. The
    // flag stops that re-entry.
    if (enMiseEnPage_)
        return;
    enMiseEnPage_ = true;
    QMargins marges = kMarges;
    gauche_ = graphique::MettreEnPageGauche(d_, chart()->plotArea().height(), size(), marges);
    bas_ = graphique::MettreEnPageBas(d_, bornes_, size(), marges);
    // Margins are set only when they differ, because each change triggers plotAreaChanged again.
    if (chart()->margins() != marges)
        chart()->setMargins(marges);
    enMiseEnPage_ = false;
}

// --- geometry and painting ------------------------------------------------------------------

QRectF KVChart::ZoneGraphique() const
{
    return chart()->plotArea();
}

QPointF KVChart::VersPixel(QPointF valeur) const
{
    const QRectF zone = chart()->plotArea();
    const double dx = bornes_.xMax - bornes_.xMin;
    const double dy = bornes_.yMax - bornes_.yMin;
    // A linear map. With x in 0..10 and an area at left 50, width 200, x = 2.5 gives 50 + 0.25 ×
    // 200 = 100. y grows upward from the bottom edge, and a zero-width range pins the point to the
    // left or bottom edge.
    const double x = dx != 0 ? zone.left() + (valeur.x() - bornes_.xMin) / dx * zone.width() : zone.left();
    const double y = dy != 0 ? zone.bottom() - (valeur.y() - bornes_.yMin) / dy * zone.height() : zone.bottom();
    return {x, y};
}

void KVChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    mettreEnPageLibelles();
}

// --- export ---------------------------------------------------------------------------------

void KVChart::preparerRendu()
{
    // A chart never shown has not had its resize event yet: size it and lay it out now.
    QChart* c = chart();
    if (c->size() != QSizeF(size())) {
        c->resize(size());
        setSceneRect(QRectF(QPointF(0, 0), QSizeF(size())));
    }
    // Up to three passes are made, because new margins move the plot area and the left labels
    // depend on its height. The loop stops as soon as the margins no longer change.
    for (int i = 0; i < 3; ++i) {
        if (QGraphicsLayout* l = c->layout()) {
            l->invalidate();
            l->activate();
        }
        const QMargins avant = c->margins();
        mettreEnPageLibelles();
        if (c->margins() == avant)
            break;
    }
}

QImage KVChart::VersImage() const
{
    // Laying out changes the widget's chart, although VersImage is const.
    auto* moi = const_cast<KVChart*>(this);
    moi->preparerRendu();
    QImage image(size(), QImage::Format_RGB32);
    // The panel colour, or white when it is invalid, covers the image before the scene is
    // rendered. dessinerCalque then paints the overlay on top.
    image.fill(d_.couleurPanneau.isValid() ? d_.couleurPanneau : QColor(Qt::white));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF tout(QPointF(0, 0), QSizeF(size()));
        scene()->render(&p, tout, tout, Qt::IgnoreAspectRatio);
        dessinerCalque(p);
    }
    // RGB32's unused byte is dropped to give a 24-bit image.
    return image.convertToFormat(QImage::Format_RGB888);
}

QString KVChart::TexteValeur(double valeur)
{
    const QLocale francais(QLocale::French, QLocale::France);
    // Three decimals, then trailing zeros are stripped: 3.5 becomes "3,5", 2 becomes "2", and
    // -0.0001 gives "-0,000", then "-0", then "0".
    QString texte = francais.toString(valeur, 'f', 3);
    const QString virgule = francais.decimalPoint();
    if (texte.contains(virgule)) {
        while (texte.endsWith(QLatin1Char('0')))
            texte.chop(1);
        if (texte.endsWith(virgule))
            texte.chop(virgule.size());
    }
    // Whatever character the locale uses between thousands becomes a no-break space: 1110 is shown
    // as "1 110".
    texte.replace(francais.groupSeparator(), QString(QChar(0x00A0)));
    if (texte == QLatin1String("-0"))
        texte = QStringLiteral("0");
    return texte;
}

} // namespace kv
