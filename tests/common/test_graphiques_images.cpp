// Drawn pictures, colours, star forms and the digit picture.
#include "common/KVChiffreAnime.h"
#include "common/KVCouleurs.h"
#include "common/KVImages.h"
#include "common/KV_Etoiles.h"
#include "common/KV_PetitesEtoilesDlg.h"

#include <QLabel>
#include <QTest>

#include <algorithm>
#include <set>

using kv::KVChiffreAnime;
using kv::TEtoileDlg;
using kv::TPetitesEtoilesDlg;

namespace {

// A pixel counts as star blue when blue beats red by more than 60 and green by more than 20, so
// white and grey backgrounds never count.
int pixelsBleus(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > c.red() + 60 && c.blue() > c.green() + 20)
                ++n;
        }
    return n;
}

// The comparison is exact with qRgb, which carries alpha 255, so any partly transparent pixel
// makes the picture not white.
bool toutBlanc(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// These are the ITU-R BT.601 luma weights, giving 0 to 255.
double luminance(QRgb c)
{
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

// Converting to ARGB32 makes pixel reads and QImage equality independent of the pixmap's native
// format.
QImage image(const QPixmap& p)
{
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestGraphiquesImages : public QObject {
    Q_OBJECT
private slots:
    void couleurDepuisBGR_data();
    void couleurDepuisBGR();
    void couleursNommees();

    void tailleEtoiles_data();
    void tailleEtoiles();
    void zeroEtoileBlanc();
    void chaqueEtoileDessinee();
    void etoilesEnCache();

    void fondClairBleuVert();
    void chiffresDistincts();
    void puceVerte();
    void bandeau();

    void formeEtoiles();
    void imagesParReference();
    void formePetitesEtoiles();

    void chiffreAnime();
};

void TestGraphiquesImages::couleurDepuisBGR_data()
{
    QTest::addColumn<quint32>("bgr");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    // The rows show the byte order: the low byte is red, then green, then blue, and the top byte
    // is ignored. For example, 0x009BA512 gives red 0x12 = 18, green 0xA5 = 165 and blue 0x9B =
    // 155.
    QTest::newRow("votre machine") << quint32(0x0050E4C2) << 194 << 228 << 80;
    QTest::newRow("reference") << quint32(0x009BA512) << 18 << 165 << 155;
    QTest::newRow("page") << quint32(0x00D8E9EC) << 236 << 233 << 216;
    QTest::newRow("graphique") << quint32(0x00EDF3F4) << 244 << 243 << 237;
    QTest::newRow("boite") << quint32(0x00EEF3F4) << 244 << 243 << 238;
    QTest::newRow("argent") << quint32(0x00C0C0C0) << 192 << 192 << 192;
    QTest::newRow("courbe memoire") << quint32(0x00CC4000) << 0 << 64 << 204;
    QTest::newRow("blanc") << quint32(0x00FFFFFF) << 255 << 255 << 255;
    QTest::newRow("octet haut ignore") << quint32(0xFF0000FF) << 255 << 0 << 0;
}

void TestGraphiquesImages::couleurDepuisBGR()
{
    QFETCH(quint32, bgr);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QCOMPARE(kv::CouleurDepuisBGR(bgr), QColor(r, g, b));
}

void TestGraphiquesImages::couleursNommees()
{
    QCOMPARE(kv::CouleurPage(), QColor(236, 233, 216));
    QCOMPARE(kv::CouleurGraphique(), QColor(244, 243, 237));
    QCOMPARE(kv::CouleurBoite(), QColor(244, 243, 238));
    QCOMPARE(kv::CouleurVotreMachine(), QColor(194, 228, 80));
    QCOMPARE(kv::CouleurReference(), QColor(18, 165, 155));
    QCOMPARE(kv::CouleurArgent(), QColor(192, 192, 192));
    // The decimal values the pages were given.
    QCOMPARE(kv::BGR_Page, quint32(14215660));
    QCOMPARE(kv::BGR_Graphique, quint32(15594484));
    QCOMPARE(kv::BGR_Boite, quint32(15660020));
}

void TestGraphiquesImages::tailleEtoiles_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QSize>("grande");
    QTest::addColumn<QSize>("petite");
    // Zero stars still gives one cell. Each star adds 30 px of width to the large picture and 12
    // px to the small one.
    QTest::newRow("0") << 0 << QSize(30, 30) << QSize(12, 12);
    QTest::newRow("1") << 1 << QSize(30, 30) << QSize(12, 12);
    QTest::newRow("2") << 2 << QSize(60, 30) << QSize(24, 12);
    QTest::newRow("3") << 3 << QSize(90, 30) << QSize(36, 12);
    QTest::newRow("4") << 4 << QSize(120, 30) << QSize(48, 12);
}

void TestGraphiquesImages::tailleEtoiles()
{
    QFETCH(int, n);
    QFETCH(QSize, grande);
    QFETCH(QSize, petite);
    QCOMPARE(kv::images::Etoiles(n).size(), grande);
    QCOMPARE(kv::images::PetitesEtoiles(n).size(), petite);
}

void TestGraphiquesImages::zeroEtoileBlanc()
{
    // A zero-star picture is white in every pixel, with no transparency.
    QVERIFY(toutBlanc(image(kv::images::Etoiles(0))));
    QVERIFY(toutBlanc(image(kv::images::PetitesEtoiles(0))));
    // The stars themselves stand on white too.
    const QImage quatre = image(kv::images::Etoiles(4));
    QCOMPARE(quatre.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(quatre.pixel(quatre.width() - 1, quatre.height() - 1), qRgb(255, 255, 255));
}

void TestGraphiquesImages::chaqueEtoileDessinee()
{
    // Every 30-pixel cell of an n-star picture holds one blue star of the same size.
    for (const bool petites : {false, true}) {
        // h is the square cell's side: 30 for the large pictures, 12 for the small ones. Cell i
        // starts at x = i·h.
        const int h = petites ? 12 : 30;
        const auto source = [&](int n) { return image(petites ? kv::images::PetitesEtoiles(n) : kv::images::Etoiles(n)); };
        const int une = pixelsBleus(source(1));
        // One star must cover more than a sixth of its cell: more than 150 pixels at 30 px.
        QVERIFY2(une > h * h / 6, "one star covers a fair part of its cell");
        for (int n = 2; n <= 4; ++n) {
            const QImage img = source(n);
            for (int i = 0; i < n; ++i) {
                const int cellule = pixelsBleus(img.copy(i * h, 0, h, h));
                // Each cell must be within 10 % of the single star: with une = 300, between 270
                // and 330.
                QVERIFY2(std::abs(cellule - une) <= une / 10, qPrintable(QStringLiteral("n=%1 cell %2").arg(n).arg(i)));
            }
        }
    }
}

void TestGraphiquesImages::etoilesEnCache()
{
    // The same address on every call shows that each picture is built once and then returned by
    // reference.
    QCOMPARE(&kv::images::Etoiles(2), &kv::images::Etoiles(2));
    QCOMPARE(&kv::images::PetitesEtoiles(3), &kv::images::PetitesEtoiles(3));
    QCOMPARE(&kv::images::Fond(), &kv::images::Fond());
    QCOMPARE(&kv::images::Chiffre(7), &kv::images::Chiffre(7));
    QCOMPARE(&kv::images::Puce(), &kv::images::Puce());
    QVERIFY(&kv::images::Etoiles(1) != &kv::images::Etoiles(2));
    // Out of range is clamped, never out of bounds.
    QCOMPARE(&kv::images::Etoiles(9), &kv::images::Etoiles(4));
    QCOMPARE(&kv::images::Etoiles(-1), &kv::images::Etoiles(0));
    // Digits above 9 are clamped to 9, just as star counts are clamped to 0–4.
    QCOMPARE(&kv::images::Chiffre(10), &kv::images::Chiffre(9));
}

void TestGraphiquesImages::fondClairBleuVert()
{
    const QImage fond = image(kv::images::Fond());
    // The background is 450x281, the size the star dialog's label also expects.
    QCOMPARE(fond.size(), QSize(450, 281));
    double somme = 0, r = 0, g = 0, b = 0, minimum = 255;
    std::set<QRgb> couleurs;
    for (int y = 0; y < fond.height(); ++y)
        for (int x = 0; x < fond.width(); ++x) {
            const QRgb c = fond.pixel(x, y);
            somme += luminance(c);
            minimum = std::min(minimum, luminance(c));
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
            couleurs.insert(c);
        }
    const double n = double(fond.width()) * fond.height();
    // The thresholds are checked in order: bright on average, no dark patch, blue and green each
    // above red by 5, and over 500 distinct colours.
    QVERIFY2(somme / n > 200, "dark text must stay readable over the background");
    QVERIFY2(minimum > 170, "no dark patch in the background");
    QVERIFY2(b / n > r / n + 5 && g / n > r / n + 5, "blue-green");
    QVERIFY2(couleurs.size() > 500, "a picture, not a flat colour");
}

void TestGraphiquesImages::chiffresDistincts()
{
    QCOMPARE(kv::images::TailleChiffre(), QSize(26, 38));
    // Counts opaque bright pixels, which are the lit segments.
    const auto clairs = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (luminance(img.pixel(x, y)) > 180 && qAlpha(img.pixel(x, y)) == 255)
                    ++n;
        return n;
    };
    QList<QImage> images;
    for (int d = 0; d <= 9; ++d) {
        images << image(kv::images::Chiffre(d));
        QCOMPARE(images.last().size(), QSize(26, 38));
    }
    // All 45 pairs of digits must give different pictures.
    for (int a = 0; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
            QVERIFY2(images[a] != images[b], qPrintable(QStringLiteral("%1 vs %2").arg(a).arg(b)));
    // 8 lights all seven segments, 1 only two.
    QVERIFY(clairs(images[8]) > 2 * clairs(images[1]));
    QVERIFY(clairs(images[1]) > 0);
}

void TestGraphiquesImages::puceVerte()
{
    const QImage puce = image(kv::images::Puce());
    QCOMPARE(puce.size(), QSize(14, 14));
    int verts = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            const QColor c = puce.pixelColor(x, y);
            // A pixel counts as green when it is opaque and green beats both red and blue by 40.
            if (c.alpha() == 255 && c.green() > c.red() + 40 && c.green() > c.blue() + 40)
                ++verts;
        }
    QVERIFY(verts > 40);
    QCOMPARE(qAlpha(puce.pixel(0, 0)), 0);  // round: the corners show the page
}

void TestGraphiquesImages::bandeau()
{
    const QSize taille(150, 400);
    // The same strip is drawn with and without text, so any difference comes from the text.
    const QImage avec = image(kv::images::Bandeau(taille, QStringLiteral("•  Performances processeur")));
    const QImage sans = image(kv::images::Bandeau(taille, QString()));
    QCOMPARE(avec.size(), taille);
    // Blue from top to bottom, darker at the top.
    const QColor haut = avec.pixelColor(2, 2);
    const QColor bas = avec.pixelColor(2, taille.height() - 3);
    QVERIFY(haut.blue() > haut.red() + 40 && bas.blue() > bas.red() + 40);
    QVERIFY(luminance(haut.rgb()) < luminance(bas.rgb()));
    // The text sits in the lower part, white on blue; the logotype is the same either way.
    const int moitie = taille.height() / 2;
    // The top quarter, 100 of 400 rows, is identical, so the text never reaches it.
    QCOMPARE(avec.copy(0, 0, taille.width(), moitie / 2), sans.copy(0, 0, taille.width(), moitie / 2));
    int blancs = 0;
    // Lower-half pixels that change with the text and are bright (luma over 200) are counted as
    // text.
    for (int y = moitie; y < taille.height(); ++y)
        for (int x = 0; x < taille.width(); ++x)
            if (avec.pixel(x, y) != sans.pixel(x, y) && luminance(avec.pixel(x, y)) > 200)
                ++blancs;
    QVERIFY(blancs > 50);
    // A long text wraps instead of leaving the strip.
    const QImage etroit = image(kv::images::Bandeau(QSize(110, 300), QStringLiteral("•  Expert Windows Vista et quelques mots de plus")));
    for (int y = 0; y < etroit.height(); ++y)
        QVERIFY(luminance(etroit.pixel(etroit.width() - 1, y)) < 200);
}

void TestGraphiquesImages::formeEtoiles()
{
    TEtoileDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("EtoileDlg"));
    QVERIFY(!dlg.isVisible());
    // Labels are found by object name. ImageFondTest is shown at 377x241 while holding the 450x281
    // picture, scaled to fit.
    const QList<std::pair<QString, QSize>> attendus{
        {"Etoile0", {30, 30}}, {"Etoile1", {30, 30}}, {"Etoile2", {60, 30}},
        {"Etoile3", {90, 30}}, {"Etoile4", {120, 30}}, {"ImageFondTest", {377, 241}},
    };
    for (const auto& [nom, taille] : attendus) {
        auto* label = dlg.findChild<QLabel*>(nom);
        QVERIFY2(label, qPrintable(nom));
        QCOMPARE(label->size(), taille);
    }
    auto* fond = dlg.findChild<QLabel*>(QStringLiteral("ImageFondTest"));
    QVERIFY(fond->hasScaledContents());
    QCOMPARE(fond->pixmap().size(), QSize(450, 281));
    // The Etoile3 member is the same label found by name.
    QCOMPARE(dlg.Etoile3, dlg.findChild<QLabel*>(QStringLiteral("Etoile3")));

    for (int n = 0; n <= 4; ++n) {
        auto* label = dlg.findChild<QLabel*>(QStringLiteral("Etoile%1").arg(n));
        // ImageEtoiles returns the label's own picture, which matches the shared kv::images
        // picture pixel for pixel.
        QCOMPARE(ImageEtoiles(dlg, n).size(), label->size());
        QCOMPARE(image(ImageEtoiles(dlg, n)), image(label->pixmap()));
        QCOMPARE(image(ImageEtoiles(dlg, n)), image(kv::images::Etoiles(n)));
    }
    QCOMPARE(ImageFond(dlg).size(), QSize(450, 281));
    QCOMPARE(image(ImageFond(dlg)), image(kv::images::Fond()));
}

void TestGraphiquesImages::imagesParReference()
{
    TEtoileDlg dlg;
    const QPixmap* premiere = &ImageEtoiles(dlg, 3);
    QCOMPARE(&ImageEtoiles(dlg, 3), premiere);
    QCOMPARE(&ImageFond(dlg), &ImageFond(dlg));
    // The cache key lets the test check later that the picture object was never replaced.
    const qint64 cle = premiere->cacheKey();
    const QImage avant = image(*premiere);

    QLabel a, b;
    // Handing the picture to two labels must leave the dialog's picture and its cache key
    // unchanged.
    a.setPixmap(ImageEtoiles(dlg, 3));
    b.setPixmap(ImageEtoiles(dlg, 3));
    QCOMPARE(image(a.pixmap()), avant);
    QCOMPARE(image(b.pixmap()), avant);
    // The form keeps its picture unchanged.
    QCOMPARE(&ImageEtoiles(dlg, 3), premiere);
    QCOMPARE(ImageEtoiles(dlg, 3).cacheKey(), cle);
    QCOMPARE(image(dlg.Etoile3->pixmap()), avant);
    // Changing a copy leaves the form alone.
    QPixmap copie = ImageEtoiles(dlg, 3);
    copie.fill(Qt::red);
    QCOMPARE(image(ImageEtoiles(dlg, 3)), avant);
}

void TestGraphiquesImages::formePetitesEtoiles()
{
    TPetitesEtoilesDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("PetitesEtoilesDlg"));
    // Small stars use 12 px per star; 0 and 1 stars both give a single cell.
    const QList<QSize> tailles{{12, 12}, {12, 12}, {24, 12}, {36, 12}, {48, 12}};
    for (int n = 0; n <= 4; ++n) {
        auto* label = dlg.findChild<QLabel*>(QStringLiteral("Etoile%1").arg(n));
        QVERIFY(label);
        QCOMPARE(label->size(), tailles[n]);
        QCOMPARE(ImagePetitesEtoiles(dlg, n).size(), tailles[n]);
        QCOMPARE(&ImagePetitesEtoiles(dlg, n), &ImagePetitesEtoiles(dlg, n));
        QCOMPARE(image(ImagePetitesEtoiles(dlg, n)), image(label->pixmap()));
    }
    // The small zero-star picture is white as well.
    QVERIFY(toutBlanc(image(ImagePetitesEtoiles(dlg, 0))));
}

void TestGraphiquesImages::chiffreAnime()
{
    KVChiffreAnime chiffre;
    // The widget is fixed at the digit size: its minimum and maximum sizes are equal.
    QCOMPARE(chiffre.size(), QSize(26, 38));
    QCOMPARE(chiffre.minimumSize(), chiffre.maximumSize());
    QCOMPARE(chiffre.frame(), 0);
    QCOMPARE(image(chiffre.pixmap()), image(kv::images::Chiffre(0)));
    for (int d : {3, 6, 7, 9, 0}) {
        chiffre.setFrame(d);
        QCOMPARE(chiffre.frame(), d);
        QCOMPARE(image(chiffre.pixmap()), image(kv::images::Chiffre(d)));
    }
    // Frames outside 0–9 are clamped: 12 becomes 9, and -3 becomes 0 with the 0 picture shown.
    chiffre.setFrame(12);
    QCOMPARE(chiffre.frame(), 9);
    chiffre.setFrame(-3);
    QCOMPARE(chiffre.frame(), 0);
    QCOMPARE(image(chiffre.pixmap()), image(kv::images::Chiffre(0)));
}

QTEST_MAIN(TestGraphiquesImages)
#include "test_graphiques_images.moc"
