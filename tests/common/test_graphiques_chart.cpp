// The chart wrapper: contents, layout of long labels, colours, picture and export.
#include "common/KVChart.h"
#include "common/KVCouleurs.h"
#include "common/KVImages.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>

using kv::KVChart;

namespace {

// One row of a family, as the tables below hold it: the text shown beside the bar and the bar's
// value, read by remplir in table order.
struct Ligne {
    const char* libelle;
    double valeur;
};

// A family of eleven references whose labels are as long as they get.
const Ligne kAthlon64[] = {
    {"Athlon XP 2200+ (1,80 Ghz)  (DDR/SDRAM-Via KT266)", 72},
    {"Barton 2500+    (1,83 Ghz)  (Dual DDR-nForce2)", 78},
    {"Athlon XP 2600+ (2,07 Ghz-333) (DDR2700-Via KT333)", 87},
    {"Barton 3000+ (333Mhz-512K) (DDR3200-Via nForce2 Ultra)", 87},
    {"Athlon64 FX51 (2,2GHz-1024Ko) (DDR3200-Via nForce3)", 95},
    {"Athlon64 3400+ (2,4GHz-512Ko) (DDR3200-Via nForce3 250)", 100},
    {"Athlon64 4600+ (2,4GHz-512Ko) (DDR2-6400-Via nForce 590 SLI)", 104},
    {"Athlon64 3800+ (2,4GHz-512Ko) (DDR3200-Via nForce3 Ultra)", 105},
    {"Athlon64 X2 5000+ (2,6Hz-1024Ko) (DDR2-6400-Via nForce 590 SLI)", 111},
    {"Athlon64 FX57 (2,8Hz-1024Ko) (DDR-400-Via nForce 4 SLI)", 120},
    {"Votre Processeur", 97},
};

// The six-row family used as the second family after Effacer, and by PageAvecGraphique on each
// show. Like the eleven-row table, its last row is the one drawn in the machine colour.
const Ligne kCeleron[] = {
    {"Celeron 500Mhz  (SDRAM100-i810E)", 18}, {"Celeron 633Mhz  (SDRAM100-i815E)", 26},
    {"Celeron 667Mhz  (SDRAM100-i815E)", 27}, {"Celeron 700Mhz  (SDRAM100-i815E)", 29},
    {"Celeron 800Mhz  (SDRAM100-i815E)", 33}, {"Votre Processeur", 31},
};

// Adds every row as one bar at position i + 1, so positions are 1-based and the first row of the
// table lands at position 1, which positionsDeBasEnHaut expects at the bottom. N comes from the
// array type, so the loop can never run past the table.
template <std::size_t N>
void remplir(KVChart& g, const Ligne (&lignes)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        // Only the last element is true: for the eleven-row table that is i = 10 (10 + 1 == 11).
        // Every other row gets the silver colour.
        const bool votre = i + 1 == N;
        g.AjouterBarre(lignes[i].valeur, int(i) + 1, QString::fromUtf8(lignes[i].libelle),
                       votre ? kv::CouleurVotreMachine() : kv::CouleurArgent());
    }
}

// Compares each channel on its own and ignores alpha. For example, (192, 192, 192) against (197,
// 190, 192) with tolerance 6 is a match, because the largest gap is 5.
bool proche(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of colour c inside a rectangle of the image.
int compter(const QImage& image, QRect zone, const QColor& c, int tolerance)
{
    // Clipping lets callers pass boxes that overhang the image. A box that lies wholly outside
    // gives an empty intersection, where top > bottom, so neither loop runs and the count is 0.
    zone = zone.intersected(image.rect());
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (proche(image.pixelColor(x, y), c, tolerance))
                ++n;
    return n;
}

// Layout may break a long label over several lines. Turning the breaks into spaces and then
// simplifying makes the placed text comparable with the source label. simplified() also collapses
// the double spaces inside the source labels, which is why both sides of each comparison go
// through it.
QString sansCoupure(QString t)
{
    return t.replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

// Sums the bar sets of every bar series on the chart. Non-bar series fail the qobject_cast and add
// nothing, so after Effacer, or on a chart with no bars, the result is 0.
int nombreEnsembles(const KVChart& g)
{
    int n = 0;
    for (QAbstractSeries* s : g.chart()->series())
        if (auto* barres = qobject_cast<QAbstractBarSeries*>(s))
            n += barres->count();
    return n;
}

// The same title that reglages, onzeBarresSurImage and libellesLongsLisibles spell out as
// literals.
const QString kTitreCpu = QStringLiteral("Indice de performances générales Processeur KV-cpu");

// As a results page sets up its charts when it is built.
void preparer(KVChart& g)
{
    // Panel and both gradient ends get the same colour, so the surround renders flat, as
    // couleursDuRapport checks at pixel (1, 1).
    g.DefinirCouleurPanneau(kv::CouleurGraphique());
    g.DefinirDegrade(kv::CouleurGraphique(), kv::CouleurGraphique());
    g.DefinirTitreAxeBas(kTitreCpu);
    // The width is given in percent: reglages shows that 80 becomes barWidth 0.8, so 55 here means
    // 0.55.
    g.DefinirLargeurBarres(55);
    g.DefinirMarquesVisibles(true);
}

// A page that fills its chart when it is shown, clearing it first.
class PageAvecGraphique : public QDialog {
public:
    // The chart is fixed at 600x300, the same size as the standalone charts, so
    // pageModaleSansResteDesAxes can compare ZoneGraphique and pixels directly against a second
    // page.
    PageAvecGraphique()
    {
        graphique = new KVChart(this);
        graphique->setFixedSize(600, 300);
        preparer(*graphique);
        resize(600, 300);
    }
    // Owned by the dialog through the parent passed to KVChart.
    KVChart* graphique;

protected:
    // Each show clears the chart and refills it, so showing the page again never stacks a second
    // family on the first. This is the path that exec() drives in pageModaleSansResteDesAxes.
    void showEvent(QShowEvent* e) override
    {
        // The base handler runs first; the chart is rebuilt afterwards, while the show is already
        // under way.
        QDialog::showEvent(e);
        graphique->Effacer();
        remplir(*graphique, kCeleron);
    }
};

// Where two pictures of the same size differ: how many pixels, and the box around them.
QString ecarts(const QImage& a, const QImage& b)
{
    // Different sizes return a message at once, so the pixel loop never reads outside the smaller
    // image.
    if (a.size() != b.size())
        return QStringLiteral("tailles %1x%2 et %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    int n = 0;
    QRect boite;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!proche(a.pixelColor(x, y), b.pixelColor(x, y), 2)) {
                ++n;
                // boite starts as a null QRect, and uniting it with the first 1x1 rectangle gives
                // exactly that pixel. Each later pixel grows the box to cover it.
                boite |= QRect(x, y, 1, 1);
            }
    // An empty string means the two images agree within tolerance 2 everywhere; callers test
    // isEmpty().
    if (n == 0)
        return QString();
    return QStringLiteral("%1 pixels différents dans (%2,%3) %4x%5")
        .arg(n).arg(boite.x()).arg(boite.y()).arg(boite.width()).arg(boite.height());
}

} // namespace

// The slots fall into three groups: the model and settings, checks on rendered pixels, and the
// area, vertical-bar and free-shape modes.
class TestGraphiquesChart : public QObject {
    Q_OBJECT
private slots:
    void barresRendues();
    void effacerNeLaisseRien();
    void positionsDeBasEnHaut();
    void reglages();
    void texteValeur_data();
    void texteValeur();

    void onzeBarresSurImage();
    void imageFondDansLesAxes();
    void libellesLongsLisibles();
    void marques();
    void couleursDuRapport();
    void memeImageAvantEtApresAffichage();
    void nouvelleFamilleSansResteDesAxes();
    void pageModaleSansResteDesAxes();

    void aire();
    void barresVerticales();
    void formes();
};

void TestGraphiquesChart::barresRendues()
{
    KVChart g;
    g.AjouterBarre(3, 1, QStringLiteral("Pentium 90Mhz  (EDO60-i430TX)"), kv::CouleurReference());
    g.AjouterBarre(13.5, 2, QStringLiteral("Connexion RNIS 128K"), kv::CouleurArgent());
    g.AjouterBarre(42, 3, QStringLiteral("Votre Processeur"), kv::CouleurVotreMachine());
    const QList<KVChart::Barre> b = g.Barres();
    QCOMPARE(b.size(), 3);
    QCOMPARE(b[0].valeur, 3.0);
    QCOMPARE(b[0].position, 1);
    QCOMPARE(b[0].libelle, QStringLiteral("Pentium 90Mhz  (EDO60-i430TX)"));  // spacing kept
    // QColor(18, 165, 155) is the value couleursNommees gives for CouleurReference, so the colour
    // passed in is stored unchanged.
    QCOMPARE(b[0].couleur, QColor(18, 165, 155));
    QCOMPARE(b[1].valeur, 13.5);
    QCOMPARE(b[1].position, 2);
    QCOMPARE(b[2].libelle, QStringLiteral("Votre Processeur"));
    QCOMPARE(b[2].couleur, QColor(194, 228, 80));
    // One coloured set per bar, holding its value at its own row only.
    QCOMPARE(nombreEnsembles(g), 3);
    // All bars live in the first series. barSets().at(2) is the set of the third bar added.
    auto* serie = qobject_cast<QAbstractBarSeries*>(g.chart()->series().first());
    QVERIFY(serie);
    const QBarSet* troisieme = serie->barSets().at(2);
    // Every set has one slot per row, here 3, and holds zero except at its own row.
    QCOMPARE(troisieme->count(), 3);
    QCOMPARE(troisieme->at(0), 0.0);
    QCOMPARE(troisieme->at(1), 0.0);
    // The value sits at index 2 because position 3 maps to 0-based index 3 - 1.
    QCOMPARE(troisieme->at(2), 42.0);
}

void TestGraphiquesChart::effacerNeLaisseRien()
{
    KVChart g;
    // The chart is given a size so that layout and rendering have room, as in every test that
    // renders.
    g.resize(600, 300);
    remplir(g, kAthlon64);
    QCOMPARE(g.Barres().size(), 11);
    g.Effacer();
    QVERIFY(g.Barres().isEmpty());
    QCOMPARE(nombreEnsembles(g), 0);
    // Effacer also empties the placed-label list, not only the bars and sets.
    QVERIFY(g.LibellesPlaces().isEmpty());

    remplir(g, kCeleron);
    (void)g.VersImage();
    QCOMPARE(g.Barres().size(), 6);
    QCOMPARE(nombreEnsembles(g), 6);
    for (const KVChart::Barre& b : g.Barres())
        QVERIFY2(!b.libelle.contains(QStringLiteral("Athlon")), qPrintable(b.libelle));
    // Six rows, not the eleven of the previous family.
    const QList<QAbstractAxis*> gauche = g.chart()->axes(Qt::Vertical);
    // Exactly one vertical axis: refilling must replace the old category axis, not add a second
    // one beside it.
    QCOMPARE(gauche.size(), 1);
    auto* categories = qobject_cast<QBarCategoryAxis*>(gauche.first());
    QVERIFY(categories);
    QCOMPARE(categories->count(), 6);
    const QList<KVChart::LibellePlace> libelles = g.LibellesPlaces();
    QCOMPARE(libelles.size(), 6);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(sansCoupure(libelles[i].texte), QString::fromUtf8(kCeleron[i].libelle).simplified());
}

void TestGraphiquesChart::positionsDeBasEnHaut()
{
    KVChart g;
    g.resize(600, 300);
    remplir(g, kAthlon64);
    (void)g.VersImage();
    auto* serie = g.chart()->series().first();
    for (int p = 1; p <= 11; ++p) {
        // VersPixel takes the 1-based position, while Qt's mapToPosition takes the 0-based
        // category index p - 1. For p = 1 that is category 0; both must land within a pixel of
        // each other on every row.
        const QPointF nous = g.VersPixel(QPointF(50, p));
        const QPointF qt = g.chart()->mapToPosition(QPointF(50, p - 1), serie);
        QVERIFY2(std::abs(nous.x() - qt.x()) < 1.0 && std::abs(nous.y() - qt.y()) < 1.0,
                 qPrintable(QStringLiteral("position %1").arg(p)));
    }
    // Position 1 is the bottom row.
    QVERIFY(g.VersPixel(QPointF(0, 1)).y() > g.VersPixel(QPointF(0, 11)).y());
    const QList<KVChart::LibellePlace> l = g.LibellesPlaces();
    // Placed labels follow the same order: the first label, at position 1, has the larger y, so it
    // is lower on screen.
    QVERIFY(l.first().rect.center().y() > l.last().rect.center().y());
}

void TestGraphiquesChart::reglages()
{
    KVChart g;
    // A fresh chart already carries the settings preparer applies, so calling preparer on a new
    // chart changes nothing visible.
    QCOMPARE(g.MarquesVisibles(), true);
    QCOMPARE(g.LargeurBarres(), 55);
    QCOMPARE(g.CouleurPanneau(), kv::CouleurGraphique());
    QCOMPARE(g.DebutDegrade(), kv::CouleurGraphique());
    QCOMPARE(g.FinDegrade(), kv::CouleurGraphique());
    // There is no background picture by default; the wall colour shows inside the axes.
    QVERIFY(g.ImageFond().isNull());
    QVERIFY(!g.chart()->legend()->isVisible());

    // A bar is added first so that a bar series exists whose barWidth can be read.
    g.AjouterBarre(10, 1, QStringLiteral("a"), Qt::red);
    g.DefinirLargeurBarres(80);
    auto* serie = qobject_cast<QAbstractBarSeries*>(g.chart()->series().first());
    QCOMPARE(serie->barWidth(), 0.8);
    g.DefinirTitreAxeBas(QStringLiteral("Indice de performances générales Processeur KV-cpu"));
    QCOMPARE(g.TitreAxeBas(), QStringLiteral("Indice de performances générales Processeur KV-cpu"));
    const QList<QAbstractAxis*> bas = g.chart()->axes(Qt::Horizontal);
    QCOMPARE(bas.size(), 1);
    auto* valeurs = qobject_cast<QValueAxis*>(bas.first());
    QVERIFY(valeurs);
    QCOMPARE(valeurs->titleText(), g.TitreAxeBas());
    // The value axis shows 4 minor ticks and a white grid, while the category axis has no grid.
    QCOMPARE(valeurs->minorTickCount(), 4);
    QVERIFY(valeurs->isGridLineVisible());
    QCOMPARE(valeurs->gridLinePen().color(), QColor(Qt::white));
    QVERIFY(!g.chart()->axes(Qt::Vertical).first()->isGridLineVisible());
    // The title survives a new family.
    g.Effacer();
    g.AjouterBarre(5, 1, QStringLiteral("b"), Qt::blue);
    // After Effacer and a new bar, the stored title is copied onto the newly built horizontal
    // axis.
    QCOMPARE(g.chart()->axes(Qt::Horizontal).first()->titleText(), g.TitreAxeBas());
}

void TestGraphiquesChart::texteValeur_data()
{
    // The rows show a decimal comma, at most three decimals with trailing zeros dropped, and a
    // no-break space between thousands. Worked case: 2.00049 rounds to 2.000 and prints as "2".
    // Values that round to zero print without a sign, as -0.0001 does.
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("texte");
    QTest::newRow("entier") << 97.0 << QStringLiteral("97");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    QTest::newRow("une decimale") << 3.5 << QStringLiteral("3,5");
    QTest::newRow("139,9") << 139.9 << QStringLiteral("139,9");
    QTest::newRow("trois decimales") << 8.725 << QStringLiteral("8,725");
    QTest::newRow("arrondi a 3") << 2.00049 << QStringLiteral("2");
    QTest::newRow("milliers") << 1110.0 << QStringLiteral("1\u00A0110");
    QTest::newRow("negatif") << -2.5 << QStringLiteral("-2,5");
    QTest::newRow("presque zero negatif") << -0.0001 << QStringLiteral("0");
}

void TestGraphiquesChart::texteValeur()
{
    QFETCH(double, valeur);
    QFETCH(QString, texte);
    // TexteValeur is static, so no chart is needed to format a value.
    QCOMPARE(KVChart::TexteValeur(valeur), texte);
}

void TestGraphiquesChart::onzeBarresSurImage()
{
    KVChart g;
    g.resize(600, 300);
    // A background picture is set to check that the bars still show over it.
    g.DefinirImageFond(kv::images::Fond());
    g.DefinirTitreAxeBas(QStringLiteral("Indice de performances générales Processeur KV-cpu"));
    remplir(g, kAthlon64);
    const QImage image = g.VersImage();
    // Exports are 24-bit RGB at exactly the widget size, with no alpha channel.
    QCOMPARE(image.format(), QImage::Format_RGB888);
    QCOMPARE(image.depth(), 24);
    QCOMPARE(image.size(), QSize(600, 300));

    // Each bar shows its colour along its row, from the axis to its value.
    for (int p = 1; p <= 11; ++p) {
        const Ligne& l = kAthlon64[p - 1];
        const QColor c = p == 11 ? kv::CouleurVotreMachine() : kv::CouleurArgent();
        // debut is value 0 on row p, that is the axis; fin is the bar's own value on the same row.
        const QPointF debut = g.VersPixel(QPointF(0, p));
        const QPointF fin = g.VersPixel(QPointF(l.valeur, p));
        // The box keeps 2 px inside each end and spans 4 px above and below the row's centre. More
        // matching pixels than its width means at least one full line of bar colour, at tolerance
        // 6.
        const QRect barre(QPoint(int(debut.x()) + 2, int(debut.y()) - 4), QPoint(int(fin.x()) - 2, int(debut.y()) + 4));
        QVERIFY2(compter(image, barre, c, 6) > barre.width(), qPrintable(QString::fromUtf8(l.libelle)));
        // and nothing of it past its end
        const QRect apres(QPoint(int(fin.x()) + 40, int(debut.y()) - 2), QPoint(int(g.ZoneGraphique().right()) - 2, int(debut.y()) + 2));
        QCOMPARE(compter(image, apres, c, 6), 0);
    }
    // The longest bar ends inside the plot area, with room for its mark.
    QVERIFY(g.VersPixel(QPointF(120, 10)).x() < g.ZoneGraphique().right() - 20);
}

void TestGraphiquesChart::imageFondDansLesAxes()
{
    KVChart avec;
    avec.resize(600, 300);
    avec.DefinirImageFond(kv::images::Fond());
    remplir(avec, kCeleron);
    KVChart sans;
    sans.resize(600, 300);
    remplir(sans, kCeleron);
    const QImage a = avec.VersImage();
    const QImage s = sans.VersImage();
    // The picture must not change the layout: both charts get the same plot area.
    QCOMPARE(avec.ZoneGraphique(), sans.ZoneGraphique());
    const QRectF zone = avec.ZoneGraphique();

    // The picture covers the plot area, scaled to it: its corners at the plot area's corners.
    const QImage fond = kv::images::Fond()
                            .scaled(QSize(int(std::ceil(zone.width())), int(std::ceil(zone.height()))),
                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .toImage();
    const QList<QPoint> coins{{3, 2}, {fond.width() - 4, 2}, {3, fond.height() - 3}, {fond.width() - 4, fond.height() - 3}};
    for (const QPoint& coin : coins) {
        const QPoint ecran = zone.topLeft().toPoint() + coin;
        QVERIFY2(proche(a.pixelColor(ecran), fond.pixelColor(coin), 24),
                 qPrintable(QStringLiteral("(%1,%2)").arg(coin.x()).arg(coin.y())));
    }
    // Inside the axes the two charts differ; outside they are the same.
    int differents = 0;
    // Sampling every third pixel inside a 2 px margin, more than 500 samples must differ when the
    // picture is present.
    for (int y = int(zone.top()) + 2; y < int(zone.bottom()) - 2; y += 3)
        for (int x = int(zone.left()) + 2; x < int(zone.right()) - 2; x += 3)
            if (a.pixel(x, y) != s.pixel(x, y))
                ++differents;
    QVERIFY(differents > 500);
    // Everything above the plot area, rows 0 to top − 2, is identical with and without the
    // picture, so the picture stays inside the axes.
    QCOMPARE(a.copy(0, 0, a.width(), int(zone.top()) - 1), s.copy(0, 0, s.width(), int(zone.top()) - 1));

    // Follows the plot area when the chart changes size.
    avec.resize(500, 260);
    const QImage petite = avec.VersImage();
    const QRectF zone2 = avec.ZoneGraphique();
    QVERIFY(zone2 != zone);
    const QImage fond2 = kv::images::Fond()
                             .scaled(QSize(int(std::ceil(zone2.width())), int(std::ceil(zone2.height()))),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .toImage();
    const QPoint coin(fond2.width() - 4, fond2.height() - 3);
    QVERIFY(proche(petite.pixelColor(zone2.topLeft().toPoint() + coin), fond2.pixelColor(coin), 24));
}

void TestGraphiquesChart::libellesLongsLisibles()
{
    // 596x234 is the shortest case. Every size must keep all eleven labels whole and separate.
    for (const QSize taille : {QSize(600, 300), QSize(596, 234), QSize(620, 300)}) {
        KVChart g;
        g.resize(taille);
        g.DefinirTitreAxeBas(QStringLiteral("Indice de performances générales Processeur KV-cpu"));
        remplir(g, kAthlon64);
        (void)g.VersImage();
        const QString cas = QStringLiteral("%1x%2").arg(taille.width()).arg(taille.height());
        const QList<KVChart::LibellePlace> libelles = g.LibellesPlaces();
        QCOMPARE(libelles.size(), 11);
        // The label font must not shrink below 8 px to make the labels fit.
        QVERIFY2(g.PoliceLibelles().pixelSize() >= 8, qPrintable(cas));
        const QRectF zone = g.ZoneGraphique();
        QVERIFY2(zone.width() > taille.width() * 0.4, qPrintable(cas));  // the bars keep room too
        for (int i = 0; i < 11; ++i) {
            const KVChart::LibellePlace& l = libelles[i];
            // Whole: the same words, no ellipsis.
            QCOMPARE(sansCoupure(l.texte), QString::fromUtf8(kAthlon64[i].libelle).simplified());
            // Each label lies inside the widget and wholly to the left of the plot area.
            QVERIFY2(l.rect.left() >= 0 && l.rect.right() <= zone.left(), qPrintable(cas + ' ' + l.texte));
            QVERIFY2(l.rect.top() >= 0 && l.rect.bottom() <= taille.height(), qPrintable(cas + ' ' + l.texte));
            // On its bar's row.
            QVERIFY(std::abs(l.rect.center().y() - g.VersPixel(QPointF(0, i + 1)).y()) < 1.0);
            // Consecutive labels must not overlap, whatever their line breaks.
            if (i > 0)
                QVERIFY2(!l.rect.intersects(libelles[i - 1].rect), qPrintable(cas + ' ' + l.texte));
        }
    }
}

void TestGraphiquesChart::marques()
{
    KVChart g;
    g.resize(600, 300);
    remplir(g, kCeleron);
    // The same chart is exported once with marks, the default, and once without, so VersPixel
    // refers to one and the same layout.
    const QImage avec = g.VersImage();
    g.DefinirMarquesVisibles(false);
    QVERIFY(!g.MarquesVisibles());
    const QImage sans = g.VersImage();
    // A mark sits just after each bar's end.
    for (int p = 1; p <= 6; ++p) {
        const QPointF fin = g.VersPixel(QPointF(kCeleron[p - 1].valeur, p));
        // The box runs from 3 to 20 px right of the bar end and 5 px above and below the row; it
        // must differ between the two renders.
        const QRect apres(QPoint(int(fin.x()) + 3, int(fin.y()) - 5), QPoint(int(fin.x()) + 20, int(fin.y()) + 5));
        QVERIFY(avec.copy(apres) != sans.copy(apres));
    }
}

void TestGraphiquesChart::couleursDuRapport()
{
    KVChart g;
    g.resize(400, 200);
    g.AjouterBarre(10, 1, QStringLiteral("a"), kv::CouleurReference());
    // Pixel (1, 1) lies in the surround, which shows the flat chart colour set by default.
    QCOMPARE(g.VersImage().pixelColor(1, 1), kv::CouleurGraphique());
    // With both gradient ends and the panel white, both opposite corners of the 400x200 chart
    // render pure white.
    g.DefinirDegrade(Qt::white, Qt::white);
    g.DefinirCouleurPanneau(Qt::white);
    QCOMPARE(g.CouleurPanneau(), QColor(Qt::white));
    QCOMPARE(g.VersImage().pixelColor(1, 1), QColor(Qt::white));
    QCOMPARE(g.VersImage().pixelColor(398, 198), QColor(Qt::white));
    g.DefinirDegrade(kv::CouleurGraphique(), kv::CouleurGraphique());
    g.DefinirCouleurPanneau(kv::CouleurGraphique());
    QCOMPARE(g.VersImage().pixelColor(1, 1), kv::CouleurGraphique());
    // A real gradient runs from top to bottom.
    g.DefinirDegrade(QColor(0, 0, 255), QColor(255, 0, 0));
    const QImage d = g.VersImage();
    // Top-left takes the first gradient colour (blue), and bottom-left the second (red).
    QVERIFY(d.pixelColor(1, 1).blue() > 200 && d.pixelColor(1, 198).red() > 200);
    // Without gradient the panel colour shows.
    g.DefinirDegrade(QColor(), QColor());
    // Invalid QColors for both ends turn the gradient off, so the panel colour is what (1, 1)
    // shows.
    g.DefinirCouleurPanneau(QColor(10, 20, 30));
    QCOMPARE(g.VersImage().pixelColor(1, 1), QColor(10, 20, 30));
    // Inside the axes: the wall colour when there is no picture.
    g.DefinirCouleurMur(QColor(250, 0, 250));
    const QImage m = g.VersImage();
    // The sample is 3 px inside the plot area's top-left corner, off the axis lines.
    const QPoint dedans = g.ZoneGraphique().topLeft().toPoint() + QPoint(3, 3);
    QCOMPARE(m.pixelColor(dedans), QColor(250, 0, 250));
}

void TestGraphiquesChart::memeImageAvantEtApresAffichage()
{
    KVChart g;
    g.resize(600, 300);
    g.DefinirImageFond(kv::images::Fond());
    remplir(g, kAthlon64);
    const QImage avant = g.VersImage();
    QCOMPARE(g.VersImage(), avant);  // the same each time
    g.show();
    // After the window is shown and exposed, the export is unchanged: rendering does not depend on
    // whether the widget is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QCOMPARE(g.VersImage(), avant);
    // and what the screen shows is what is exported
    const QImage ecran = g.grab().toImage().convertToFormat(QImage::Format_RGB888);
    if (ecran.size() == avant.size()) {
        int differents = 0;
        for (int y = 0; y < ecran.height(); ++y)
            for (int x = 0; x < ecran.width(); ++x)
                if (!proche(ecran.pixelColor(x, y), avant.pixelColor(x, y), 2))
                    ++differents;
        QVERIFY2(differents < ecran.width() * ecran.height() / 100, qPrintable(QString::number(differents)));
    }
}

void TestGraphiquesChart::nouvelleFamilleSansResteDesAxes()
{
    // Exported, then refilled with another family and exported again, with no event loop in
    // between (as the report does): nothing of the first family's axes may remain.
    KVChart g;
    g.resize(600, 300);
    preparer(g);
    remplir(g, kAthlon64);
    (void)g.VersImage();
    g.Effacer();
    remplir(g, kCeleron);
    const QImage apres = g.VersImage();

    // This reference chart only ever held the six-row family, so it shows what the refilled chart
    // must look like.
    KVChart propre;
    propre.resize(600, 300);
    preparer(propre);
    remplir(propre, kCeleron);
    const QImage attendu = propre.VersImage();
    // Same plot area first, then pixels within tolerance 2; ecarts reports the count and box of
    // any leftover from the first family.
    QCOMPARE(g.ZoneGraphique(), propre.ZoneGraphique());
    const QString e = ecarts(apres, attendu);
    QVERIFY2(e.isEmpty(), qPrintable(e));
}

void TestGraphiquesChart::pageModaleSansResteDesAxes()
{
    // The clean way: shown, then the events run to their end.
    PageAvecGraphique reference;
    reference.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reference));
    // The extra wait lets pending layout and paint events finish before the reference is captured.
    QTest::qWait(50);
    const QImage attendu = reference.graphique->VersImage();
    const QImage ecranAttendu = reference.graphique->grab().toImage().convertToFormat(QImage::Format_RGB888);
    // The reference is hidden before exec() so that only the modal page is on screen.
    reference.hide();

    // Run by exec(): filled in its show event, looked at from inside its own event loop.
    PageAvecGraphique page;
    QImage image;
    QImage ecran;
    // The lambda runs 300 ms into the page's own event loop. It captures export and screen, then
    // accept() ends exec(). With page as context, the timer cannot fire after the page is gone.
    QTimer::singleShot(300, &page, [&] {
        image = page.graphique->VersImage();
        ecran = page.graphique->grab().toImage().convertToFormat(QImage::Format_RGB888);
        page.accept();
    });
    page.exec();
    // A non-null image proves the timer fired before exec() returned.
    QVERIFY(!image.isNull());
    // Six bars: the show event's clear-and-fill left exactly one family.
    QCOMPARE(page.graphique->Barres().size(), 6);
    QCOMPARE(page.graphique->ZoneGraphique(), reference.graphique->ZoneGraphique());
    const QString e = ecarts(image, attendu);
    QVERIFY2(e.isEmpty(), qPrintable(QStringLiteral("export : ") + e));
    const QString eEcran = ecarts(ecran, ecranAttendu);
    QVERIFY2(eEcran.isEmpty(), qPrintable(QStringLiteral("écran : ") + eEcran));
}

void TestGraphiquesChart::aire()
{
    KVChart g;
    g.resize(600, 300);
    g.DefinirAxeGaucheVisible(false);
    // Per the couleurDepuisBGR data, 0x00CC4000 gives RGB (0, 64, 204).
    const QColor bleu = kv::CouleurDepuisBGR(0x00CC4000);
    const double debits[] = {9800, 9750, 9900, 9600, 9500, 6100, 6000, 5900, 5800, 2500, 2400, 2300, 2300, 2200};
    // x runs from 1 to 14, and the label doubles each step: k = 14 gives 1 << 13, that is "8192
    // Ko".
    for (int k = 1; k <= 14; ++k)
        g.AjouterPointAire(k, debits[k - 1], QStringLiteral("%1 Ko").arg(1 << (k - 1)), bleu);
    QCOMPARE(g.PointsAire().size(), 14);
    QCOMPARE(g.PointsAire().at(13).libelle, QStringLiteral("8192 Ko"));
    QCOMPARE(g.PointsAire().at(2).y, 9900.0);
    const QImage image = g.VersImage();
    // Hiding the left axis hides the vertical axis object; it is not removed.
    QVERIFY(!g.chart()->axes(Qt::Vertical).first()->isVisible());

    // Every label under the axis, whole, inside the chart, in x order.
    const QList<KVChart::LibellePlace> l = g.LibellesBasPlaces();
    QCOMPARE(l.size(), 14);
    for (int k = 0; k < 14; ++k) {
        QCOMPARE(l[k].texte, QStringLiteral("%1 Ko").arg(1 << k));
        QVERIFY2(QRectF(0, 0, 600, 300).contains(l[k].rect), qPrintable(l[k].texte));
        // Bottom labels start at or below the plot area's bottom edge.
        QVERIFY(l[k].rect.top() >= g.ZoneGraphique().bottom());
        if (k > 0)
            QVERIFY(l[k].rect.center().x() > l[k - 1].rect.center().x());
    }
    // The curve is filled in its colour under the points.
    const QPointF sous = g.VersPixel(QPointF(3, 9900 / 2.0));
    QVERIFY(compter(image, QRect(sous.toPoint() - QPoint(3, 3), QSize(7, 7)), bleu, 60) > 0);
    // At x = 12 the curve is at 2300, so 8000 is above it and shows no fill.
    const QPointF dessus = g.VersPixel(QPointF(12, 8000));
    QCOMPARE(compter(image, QRect(dessus.toPoint() - QPoint(3, 3), QSize(7, 7)), bleu, 60), 0);

    // EffacerAire clears both the points and the bottom labels. Refilling with two points and
    // rendering places exactly two labels.
    g.EffacerAire();
    QVERIFY(g.PointsAire().isEmpty());
    QVERIFY(g.LibellesBasPlaces().isEmpty());
    g.AjouterPointAire(1, 5, QStringLiteral("1 Ko"), bleu);
    g.AjouterPointAire(2, 4, QStringLiteral("2 Ko"), bleu);
    (void)g.VersImage();
    QCOMPARE(g.LibellesBasPlaces().size(), 2);
}

void TestGraphiquesChart::barresVerticales()
{
    KVChart g;
    g.resize(600, 300);
    // In bar style each point becomes a vertical bar, and -90 turns the bottom labels to read
    // upward.
    g.DefinirStyleAire(KVChart::StyleAire::Barres);
    g.DefinirAngleEtiquettesBas(-90);
    g.DefinirAxeGaucheVisible(false);
    g.DefinirTitreAxeBas(QStringLiteral("Puissance cpu par thread"));
    QStringList noms{QStringLiteral("Mono thread (thread 1)")};
    // 1 + 2 + 4 + 8 gives 15 names in all.
    for (int t : {2, 4, 8})
        for (int k = 1; k <= t; ++k)
            noms << QStringLiteral("%1 threads (thread %2)").arg(t).arg(k);
    for (int i = 0; i < noms.size(); ++i)
        g.AjouterPointAire(i + 1, 35.0 - i, noms[i], kv::CouleurVotreMachine());
    const QImage image = g.VersImage();
    // One bar set per point, as with horizontal bars: 15.
    QCOMPARE(nombreEnsembles(g), 15);
    QCOMPARE(g.AngleLibellesBas(), -90.0);
    const QList<KVChart::LibellePlace> l = g.LibellesBasPlaces();
    QCOMPARE(l.size(), 15);
    for (int i = 0; i < 15; ++i) {
        QCOMPARE(l[i].texte, noms[i]);  // whole
        QVERIFY2(QRectF(0, 0, 600, 300).contains(l[i].rect), qPrintable(noms[i]));
        if (i > 0)
            QVERIFY(!l[i].rect.intersects(l[i - 1].rect));
    }
    // Each bar stands at its slot in its colour.
    for (int i = 0; i < 15; ++i) {
        // The foot is at value 1. The 5x3 box sits 2–4 px above it, inside the bar, at tolerance
        // 40.
        const QPointF pied = g.VersPixel(QPointF(i + 1, 1));
        QVERIFY(compter(image, QRect(pied.toPoint() - QPoint(2, 4), QSize(5, 3)), kv::CouleurVotreMachine(), 40) > 0);
    }
}

void TestGraphiquesChart::formes()
{
    KVChart g;
    g.resize(500, 400);
    g.DefinirDegrade(Qt::white, Qt::white);
    g.DefinirCouleurMur(Qt::white);
    // Fixed bounds of ±200 on both axes put (0, 0) at the plot area's centre.
    g.DefinirBornesAxes(-200, 200, -200, 200);
    g.AjouterLigne(QPointF(0, 0), QPointF(120, 0), Qt::red);
    g.AjouterLigne(QPointF(-75, 0), QPointF(0, 95), Qt::red);
    g.AjouterLigne(QPointF(0, 0), QPointF(260, 0), Qt::red);  // leaves the axes
    g.AjouterTexte(QPointF(160, 10), QStringLiteral("Mémoire"), Qt::black);
    // Shapes keep the order in which they were added, so the text is the fourth entry.
    QCOMPARE(g.Formes().size(), 4);
    QCOMPARE(g.Formes().at(3).texte, QStringLiteral("Mémoire"));
    QCOMPARE(g.Formes().at(3).genre, KVChart::Forme::Genre::Texte);

    const QImage image = g.VersImage();
    const QRectF zone = g.ZoneGraphique();
    // Fixed axes: (0, 0) in the middle of the plot area.
    QVERIFY((g.VersPixel(QPointF(0, 0)) - zone.center()).manhattanLength() < 1.5);
    // (60, 0) is the midpoint of the first, horizontal line.
    const QPointF milieu = g.VersPixel(QPointF(60, 0));
    QVERIFY(compter(image, QRect(milieu.toPoint() - QPoint(1, 1), QSize(3, 3)), Qt::red, 40) > 0);
    // The oblique line's midpoint is ((-75 + 0) / 2, (0 + 95) / 2) = (-37.5, 47.5).
    const QPointF oblique = g.VersPixel(QPointF(-37.5, 47.5));
    QVERIFY(compter(image, QRect(oblique.toPoint() - QPoint(2, 2), QSize(5, 5)), Qt::red, 60) > 0);
    // Clipped at the plot area.
    QCOMPARE(compter(image, QRect(QPoint(int(zone.right()) + 2, int(milieu.y()) - 2), QSize(10, 5)), Qt::red, 60), 0);
    // Right-aligned text: it ends at its point.
    const QPointF ancre = g.VersPixel(QPointF(160, 10));
    // Dark pixels must lie between 40 and 2 px left of the anchor, and none from 3 to 33 px right
    // of it.
    QVERIFY(compter(image, QRect(QPoint(int(ancre.x()) - 40, int(ancre.y()) - 6), QSize(38, 12)), Qt::black, 90) > 5);
    QCOMPARE(compter(image, QRect(QPoint(int(ancre.x()) + 3, int(ancre.y()) - 6), QSize(30, 12)), Qt::black, 90), 0);

    g.EffacerFormes();
    QVERIFY(g.Formes().isEmpty());
    const QImage vide = g.VersImage();
    // After EffacerFormes, no red remains anywhere in the plot area.
    QCOMPARE(compter(vide, zone.toRect(), Qt::red, 60), 0);
}

QTEST_MAIN(TestGraphiquesChart)
#include "test_graphiques_chart.moc"
