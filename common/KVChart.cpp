#include "common/KVChart.h"

#include "common/KVChartStyle.h"
#include "common/KVCouleurs.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHorizontalStackedBarSeries>
#include <QLineSeries>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

using namespace kv::graphique;

namespace {

constexpr double kPlaceMarques = 1.18;  // value axis reaches past the longest bar for its mark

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

void habillerAxe(QAbstractAxis* axe)
{
    axe->setLabelsFont(police(kPoliceAxe));
    axe->setLabelsColor(kTexte);
    axe->setTitleFont(police(kPoliceTitre));
    axe->setTitleBrush(kTexte);
    axe->setLinePen(QPen(kTraitAxe, 1));
    axe->setGridLinePen(QPen(Qt::white, 1));
}

QValueAxis* axeValeurs(double min, double max, bool fixe)
{
    auto* axe = new QValueAxis;
    habillerAxe(axe);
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

} // namespace

KVChart::KVChart(QWidget* parent)
    : QChartView(new QChart, parent)
{
    QChart* c = chart();
    c->legend()->hide();
    c->setBackgroundRoundness(0);
    c->setDropShadowEnabled(false);
    c->setAnimationOptions(QChart::NoAnimation);
    c->setMargins(kMarges);
    QLocale francais(QLocale::French, QLocale::France);
    francais.setNumberOptions(QLocale::OmitGroupSeparator);
    c->setLocale(francais);
    c->setLocalizeNumbers(true);

    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing);
    setRenderHint(QPainter::TextAntialiasing);

    couleurPanneau_ = kv::CouleurGraphique();
    debutDegrade_ = kv::CouleurGraphique();
    finDegrade_ = kv::CouleurGraphique();
    policeLibelles_ = police(kPoliceAxe);

    connect(c, &QChart::plotAreaChanged, this, [this] {
        appliquerImageFond();
        mettreEnPageLibelles();
        viewport()->update();
    });
    appliquerFond();
    reconstruire();
}

KVChart::~KVChart() = default;

// --- contents -------------------------------------------------------------------------------

void KVChart::Effacer()
{
    barres_.clear();
    reconstruire();
}

void KVChart::AjouterBarre(double valeur, int position, const QString& libelle, const QColor& couleur)
{
    barres_.append({valeur, position, libelle, couleur});
    reconstruire();
}

void KVChart::DefinirMarquesVisibles(bool visibles)
{
    marques_ = visibles;
    viewport()->update();
}

void KVChart::DefinirLargeurBarres(int pourcent)
{
    largeurBarres_ = std::clamp(pourcent, 1, 100);
    reconstruire();
}

void KVChart::EffacerAire()
{
    points_.clear();
    reconstruire();
}

void KVChart::AjouterPointAire(double x, double y, const QString& libelle, const QColor& couleur)
{
    points_.append({x, y, libelle, couleur});
    reconstruire();
}

void KVChart::DefinirStyleAire(StyleAire style)
{
    styleAire_ = style;
    reconstruire();
}

void KVChart::EffacerFormes()
{
    formes_.clear();
    reconstruire();
}

void KVChart::AjouterLigne(QPointF de, QPointF a, const QColor& couleur)
{
    formes_.append({Forme::Genre::Ligne, de, a, QString(), couleur, Qt::Alignment()});
    reconstruire();
}

void KVChart::AjouterTexte(QPointF ou, const QString& texte, const QColor& couleur, Qt::Alignment alignement)
{
    formes_.append({Forme::Genre::Texte, ou, ou, texte, couleur, alignement});
    reconstruire();
}

// --- axes -----------------------------------------------------------------------------------

void KVChart::DefinirTitreAxeBas(const QString& titre)
{
    titreAxeBas_ = titre;
    reconstruire();
}

void KVChart::DefinirAxeGaucheVisible(bool visible)
{
    axeGaucheVisible_ = visible;
    reconstruire();
}

void KVChart::DefinirAngleEtiquettesBas(int degres)
{
    angleBas_ = degres;
    reconstruire();
}

void KVChart::DefinirBornesAxes(double xMin, double xMax, double yMin, double yMax)
{
    bornesFixes_ = Bornes{xMin, xMax, yMin, yMax};
    reconstruire();
}

void KVChart::LibererBornesAxes()
{
    bornesFixes_.reset();
    reconstruire();
}

// --- colours --------------------------------------------------------------------------------

void KVChart::DefinirImageFond(const QPixmap& image)
{
    imageFond_ = image;
    appliquerImageFond();
}

void KVChart::DefinirCouleurPanneau(const QColor& couleur)
{
    couleurPanneau_ = couleur;
    appliquerFond();
}

void KVChart::DefinirDegrade(const QColor& debut, const QColor& fin)
{
    debutDegrade_ = debut;
    finDegrade_ = fin;
    appliquerFond();
}

void KVChart::DefinirCouleurMur(const QColor& couleur)
{
    couleurMur_ = couleur;
    appliquerImageFond();
}

void KVChart::appliquerFond()
{
    QChart* c = chart();
    c->setBackgroundVisible(true);
    c->setBackgroundPen(Qt::NoPen);
    if (debutDegrade_.isValid() && finDegrade_.isValid()) {
        QLinearGradient degrade(0, 0, 0, 1);
        degrade.setCoordinateMode(QGradient::ObjectMode);
        degrade.setColorAt(0, debutDegrade_);
        degrade.setColorAt(1, finDegrade_);
        c->setBackgroundBrush(degrade);
    } else {
        c->setBackgroundBrush(couleurPanneau_);
    }
    setBackgroundBrush(couleurPanneau_);
    viewport()->update();
}

void KVChart::appliquerImageFond()
{
    QChart* c = chart();
    if (imageFond_.isNull()) {
        c->setPlotAreaBackgroundVisible(couleurMur_.isValid());
        if (couleurMur_.isValid())
            c->setPlotAreaBackgroundBrush(couleurMur_);
        c->setPlotAreaBackgroundPen(Qt::NoPen);
        return;
    }
    const QRectF zone = c->plotArea();
    if (zone.width() < 1 || zone.height() < 1)
        return;
    // A texture brush starts at the item's origin: move it to the plot area's corner.
    const QSize taille(int(std::ceil(zone.width())), int(std::ceil(zone.height())));
    QBrush brosse(imageFond_.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    brosse.setTransform(QTransform::fromTranslate(zone.left(), zone.top()));
    c->setPlotAreaBackgroundBrush(brosse);
    c->setPlotAreaBackgroundPen(Qt::NoPen);
    c->setPlotAreaBackgroundVisible(true);
}

// --- building the series and axes -----------------------------------------------------------

KVChart::Genre KVChart::genre() const
{
    if (!barres_.isEmpty())
        return Genre::BarresHorizontales;
    if (!points_.isEmpty())
        return styleAire_ == StyleAire::Barres ? Genre::BarresVerticales : Genre::Aire;
    return Genre::Vide;
}

int KVChart::nombreRangs() const
{
    int n = 1;
    if (genre() == Genre::BarresHorizontales) {
        for (const Barre& b : barres_)
            n = std::max(n, b.position);
    } else if (genre() == Genre::BarresVerticales) {
        for (const PointAire& p : points_)
            n = std::max(n, int(std::lround(p.x)));
    }
    return n;
}

void KVChart::reconstruire()
{
    QChart* c = chart();
    c->removeAllSeries();
    const QList<QAbstractAxis*> anciens = c->axes();
    for (QAbstractAxis* axe : anciens) {
        // On removal Qt Charts hides only the axis item itself: its line, labels, grid and title
        // are its siblings in the scene and stay drawn until the item's deferred deletion, which
        // neither an export without event loop nor a dialog's exec() started from a show event
        // runs. Hiding the axis first hides all of them at once.
        axe->setVisible(false);
        c->removeAxis(axe);
        delete axe;
    }

    const bool fixe = bornesFixes_.has_value();
    const Genre g = genre();
    const int n = nombreRangs();
    QAbstractAxis* axeBas = nullptr;
    QAbstractAxis* axeGauche = nullptr;

    if (g == Genre::BarresHorizontales || g == Genre::BarresVerticales) {
        const bool horizontal = g == Genre::BarresHorizontales;
        // One set per bar, its value in its own row and 0 elsewhere: per-bar colours on a
        // stacked series, without empty slots beside each bar.
        QAbstractBarSeries* serie = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries)
                                               : static_cast<QAbstractBarSeries*>(new QStackedBarSeries);
        serie->setBarWidth(largeurBarres_ / 100.0);
        double min = 0, max = 0;
        const auto ajouter = [&](double valeur, int position, const QString& libelle, const QColor& couleur) {
            if (position < 1)
                return;
            auto* ensemble = new QBarSet(libelle);
            QList<qreal> valeurs(n, 0.0);
            valeurs[position - 1] = valeur;
            ensemble->append(valeurs);
            ensemble->setBrush(brosseBarre(couleur, horizontal));
            ensemble->setPen(Qt::NoPen);
            serie->append(ensemble);
            min = std::min(min, valeur);
            max = std::max(max, valeur);
        };
        if (horizontal) {
            for (const Barre& b : barres_)
                ajouter(b.valeur, b.position, b.libelle, b.couleur);
        } else {
            for (const PointAire& p : points_)
                ajouter(p.y, int(std::lround(p.x)), p.libelle, p.couleur);
        }
        c->addSeries(serie);

        auto* categories = new QBarCategoryAxis;
        habillerAxe(categories);
        categories->setGridLineVisible(false);
        QValueAxis* valeurs = nullptr;
        if (horizontal) {
            // The bar labels are laid out by this class (see mettreEnPageLibelles).
            QStringList numeros;
            for (int i = 1; i <= n; ++i)
                numeros << QString::number(i);
            categories->append(numeros);
            categories->setLabelsVisible(false);
            valeurs = fixe ? axeValeurs(bornesFixes_->xMin, bornesFixes_->xMax, true)
                           : axeValeurs(min * kPlaceMarques, max * kPlaceMarques, false);
            axeBas = valeurs;
            axeGauche = categories;
            bornes_ = {valeurs->min(), valeurs->max(), 0.5, n + 0.5};
        } else {
            // The point labels are laid out by this class too (see mettreEnPageLibellesBas).
            QStringList numeros;
            for (int i = 1; i <= n; ++i)
                numeros << QString::number(i);
            categories->append(numeros);
            categories->setLabelsVisible(false);
            valeurs = fixe ? axeValeurs(bornesFixes_->yMin, bornesFixes_->yMax, true)
                           : axeValeurs(min * kPlaceMarques, max * kPlaceMarques, false);
            axeBas = categories;
            axeGauche = valeurs;
            bornes_ = {0.5, n + 0.5, valeurs->min(), valeurs->max()};
        }
        c->addAxis(axeBas, Qt::AlignBottom);
        c->addAxis(axeGauche, Qt::AlignLeft);
        serie->attachAxis(axeBas);
        serie->attachAxis(axeGauche);
    } else if (g == Genre::Aire) {
        auto* ligne = new QLineSeries;
        double xMin = points_.first().x, xMax = xMin, yMin = 0, yMax = 0;
        for (const PointAire& p : points_) {
            ligne->append(p.x, p.y);
            xMin = std::min(xMin, p.x);
            xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y);
            yMax = std::max(yMax, p.y);
        }
        const QColor couleur = points_.last().couleur;
        auto* aire = new QAreaSeries(ligne);
        QLinearGradient remplissage(0, 0, 0, 1);
        remplissage.setCoordinateMode(QGradient::ObjectMode);
        remplissage.setColorAt(0, couleur.lighter(125));
        remplissage.setColorAt(1, couleur);
        aire->setBrush(remplissage);
        aire->setPen(QPen(couleur.darker(120), 1.5));
        aire->setColor(couleur);
        c->addSeries(aire);

        if (fixe) {
            xMin = bornesFixes_->xMin;
            xMax = bornesFixes_->xMax;
        } else if (!(xMax > xMin)) {
            xMin -= 1;
            xMax += 1;
        }
        // Grid lines at the points; their labels are laid out by this class.
        auto* etiquettes = new QCategoryAxis;
        habillerAxe(etiquettes);
        etiquettes->setLabelsVisible(false);
        etiquettes->setRange(xMin, xMax);
        etiquettes->setStartValue(xMin);
        QList<double> abscisses;
        for (const PointAire& p : points_)
            abscisses << p.x;
        std::sort(abscisses.begin(), abscisses.end());
        double precedent = xMin;
        for (double x : abscisses) {
            if (x > precedent && x <= xMax) {
                etiquettes->append(QString::number(etiquettes->count() + 1), x);
                precedent = x;
            }
        }
        QValueAxis* valeurs = fixe ? axeValeurs(bornesFixes_->yMin, bornesFixes_->yMax, true)
                                   : axeValeurs(yMin * kPlaceMarques, yMax * kPlaceMarques, false);
        axeBas = etiquettes;
        axeGauche = valeurs;
        c->addAxis(axeBas, Qt::AlignBottom);
        c->addAxis(axeGauche, Qt::AlignLeft);
        aire->attachAxis(axeBas);
        aire->attachAxis(axeGauche);
        bornes_ = {xMin, xMax, valeurs->min(), valeurs->max()};
    } else {
        Bornes b{0, 10, 0, 10};
        if (fixe) {
            b = *bornesFixes_;
        } else if (!formes_.isEmpty()) {
            b = {formes_.first().de.x(), formes_.first().de.x(), formes_.first().de.y(), formes_.first().de.y()};
            for (const Forme& f : formes_) {
                for (const QPointF& pt : {f.de, f.a}) {
                    b.xMin = std::min(b.xMin, pt.x());
                    b.xMax = std::max(b.xMax, pt.x());
                    b.yMin = std::min(b.yMin, pt.y());
                    b.yMax = std::max(b.yMax, pt.y());
                }
            }
            const double mx = std::max(1.0, (b.xMax - b.xMin) * 0.1);
            const double my = std::max(1.0, (b.yMax - b.yMin) * 0.1);
            b = {b.xMin - mx, b.xMax + mx, b.yMin - my, b.yMax + my};
        }
        QValueAxis* x = axeValeurs(b.xMin, b.xMax, fixe);
        QValueAxis* y = axeValeurs(b.yMin, b.yMax, fixe);
        // Axes only show once a series uses them; this one stays empty.
        auto* support = new QLineSeries;
        c->addSeries(support);
        axeBas = x;
        axeGauche = y;
        c->addAxis(axeBas, Qt::AlignBottom);
        c->addAxis(axeGauche, Qt::AlignLeft);
        support->attachAxis(axeBas);
        support->attachAxis(axeGauche);
        bornes_ = {x->min(), x->max(), y->min(), y->max()};
    }

    graduationsBas_ = 0;
    if (auto* v = qobject_cast<QValueAxis*>(axeBas); v && !qobject_cast<QCategoryAxis*>(axeBas))
        graduationsBas_ = v->tickCount();
    // Under point labels the title is drawn with them (see dessinerLibellesBas).
    if (g == Genre::BarresHorizontales || g == Genre::Vide)
        axeBas->setTitleText(titreAxeBas_);
    axeGauche->setVisible(axeGaucheVisible_);

    mettreEnPageLibelles();
    viewport()->update();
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

QImage KVChart::VersImage(const QSize& taille) const
{
    if (!taille.isValid() || taille == size())
        return VersImage();
    auto* moi = const_cast<KVChart*>(this);
    const QSize avant = size();
    const QSize minimum = minimumSize();
    const QSize maximum = maximumSize();
    moi->setMinimumSize(0, 0);
    moi->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    moi->resize(taille);
    QImage image = VersImage();
    moi->resize(avant);
    moi->setMinimumSize(minimum);
    moi->setMaximumSize(maximum);
    moi->preparerRendu();
    return image;
}

QImage KVChart::VersImage() const
{
    auto* moi = const_cast<KVChart*>(this);
    moi->preparerRendu();
    QImage image(size(), QImage::Format_RGB32);
    image.fill(couleurPanneau_.isValid() ? couleurPanneau_ : QColor(Qt::white));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF tout(QPointF(0, 0), QSizeF(size()));
        scene()->render(&p, tout, tout, Qt::IgnoreAspectRatio);
        dessinerCalque(p);
    }
    return image.convertToFormat(QImage::Format_RGB888);
}

QString KVChart::TexteValeur(double valeur)
{
    const QLocale francais(QLocale::French, QLocale::France);
    QString texte = francais.toString(valeur, 'f', 3);
    const QString virgule = francais.decimalPoint();
    if (texte.contains(virgule)) {
        while (texte.endsWith(QLatin1Char('0')))
            texte.chop(1);
        if (texte.endsWith(virgule))
            texte.chop(virgule.size());
    }
    texte.replace(francais.groupSeparator(), QString(QChar(0x00A0)));
    if (texte == QLatin1String("-0"))
        texte = QStringLiteral("0");
    return texte;
}

} // namespace kv
