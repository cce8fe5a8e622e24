#include "KVChart.h"

#include "KVCouleurs.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHorizontalStackedBarSeries>
#include <QLineSeries>
#include <QLinearGradient>
#include <QLocale>
#include <QMap>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

const QColor kTexte(0x1a, 0x1a, 0x1a);
const QColor kTraitAxe(0x70, 0x70, 0x70);
constexpr int kPoliceAxe = 10;       // pixels: independent of the screen's dots per inch
constexpr int kPoliceTitre = 11;
constexpr int kPoliceMarque = 10;
constexpr int kPoliceForme = 11;
constexpr double kRoomForMarks = 1.18;  // value axis reaches past the longest bar for its mark
constexpr int kEcartLibelles = 6;       // between a bar label and the axis line
const QMargins kMarges(6, 8, 14, 4);

QFont police(int pixels, bool gras = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(gras);
    return f;
}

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
                           : axeValeurs(min * kRoomForMarks, max * kRoomForMarks, false);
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
                           : axeValeurs(min * kRoomForMarks, max * kRoomForMarks, false);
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
                                   : axeValeurs(yMin * kRoomForMarks, yMax * kRoomForMarks, false);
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

// The box a label covers once turned by `angle` around its anchor, which sits just under the
// axis: a text turned anticlockwise ends at the anchor, one turned clockwise starts there.
static QRectF boiteTournee(double largeur, double hauteur, double angle)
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
        if (angleBas_ != 0 || plusLong <= espace - 4)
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
