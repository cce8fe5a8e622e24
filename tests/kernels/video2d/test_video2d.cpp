// The 2D display workloads against a canvas that records the calls, the index formulas, the
// class ladders, the 3D argument and the test picture.
#include "kernels/video2d/KV99_PerfVideo.h"
#include "kernels/video2d/KVCanevasVideo.h"
#include "kernels/video2d/KVImageTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// One recorded canvas call: quoi names the call and a to d hold its integer arguments in order.
// Police puts its height in a; couleur holds a colour or a clock value, and texte holds a string
// argument.
struct Appel {
    std::string quoi;
    int a = 0, b = 0, c = 0, d = 0;
    std::uint32_t couleur = 0;
    std::string texte;
};

// Draws nothing: every override appends an Appel to appels, so tests can compare the exact order
// and arguments of the calls the workloads make.
class CanevasEnregistreur : public kv::CanevasVideo {
public:
    CanevasEnregistreur(int w, int h) : w_(w), h_(h) {}
    std::vector<Appel> appels;

    int Largeur() const override { return w_; }
    int Hauteur() const override { return h_; }
    void CouleurPlume(std::uint32_t c) override { appels.push_back({"plume", 0, 0, 0, 0, c, {}}); }
    void CouleurPinceau(std::uint32_t c) override { appels.push_back({"pinceau", 0, 0, 0, 0, c, {}}); }
    void CouleurZone(std::uint32_t c) override { appels.push_back({"zone", 0, 0, 0, 0, c, {}}); }
    void Polyligne(int x1, int y1, int x2, int y2) override { appels.push_back({"ligne", x1, y1, x2, y2, 0, {}}); }
    void Ellipse(int x1, int y1, int x2, int y2) override { appels.push_back({"ellipse", x1, y1, x2, y2, 0, {}}); }
    void RemplirRectangle(int x1, int y1, int x2, int y2) override { appels.push_back({"rectangle", x1, y1, x2, y2, 0, {}}); }
    void Police(const char* nom, std::uint32_t c, int h) override { appels.push_back({"police", h, 0, 0, 0, c, nom}); }
    void Texte(int x, int y, const char* t) override { appels.push_back({"texte", x, y, 0, 0, 0, t}); }
    void DessinerImage(int x, int y) override { appels.push_back({"image", x, y, 0, 0, 0, {}}); }
    // Only the destination is journalled, and the source must always be (200, 200)-(300, 300) for
    // every copy the image test makes.
    void CopierZone(int g, int h, int d, int b, int sg, int sh, int sd, int sb) override
    {
        appels.push_back({"copie", g, h, d, b, 0, {}});
        EXPECT_EQ(sg, 200);
        EXPECT_EQ(sh, 200);
        EXPECT_EQ(sd, 300);
        EXPECT_EQ(sb, 300);
    }
    void Synchroniser() override { appels.push_back({"synchro", 0, 0, 0, 0, 0, {}}); }

    // Keeps the journal order within one kind of call, so index i is the i-th such call the
    // workload issued.
    std::vector<Appel> De(const std::string& quoi) const
    {
        std::vector<Appel> r;
        for (const Appel& a : appels)
            if (a.quoi == quoi)
                r.push_back(a);
        return r;
    }

private:
    int w_, h_;
};

// An environment whose clock steps by `pas` per reading and which notes the other events in the
// canvas's journal, so their place among the drawing calls is checked too.
kv::EnvironnementVideo2D Environnement(CanevasEnregistreur& c, std::uint32_t debut = 1000, std::uint32_t pas = 250)
{
    kv::EnvironnementVideo2D env;
    // The counter sits in a shared_ptr so that copies of the std::function share one clock. Each
    // reading journals the value it returns and then advances, giving 1000, 1250, 1500 by default.
    auto t = std::make_shared<std::uint32_t>(debut);
    env.ticks = [t, pas, &c] {
        c.appels.push_back({"horloge", 0, 0, 0, 0, *t, {}});
        const std::uint32_t v = *t;
        *t += pas;
        return v;
    };
    env.traiterMessages = [&c] { c.appels.push_back({"messages", 0, 0, 0, 0, 0, {}}); };
    // Reseeding is journalled and forced to 777, so the image test's draws do not depend on the
    // generator's earlier state.
    env.reamorcer = [&c](kv::Aleatoire& a) {
        c.appels.push_back({"graine", 0, 0, 0, 0, 0, {}});
        a.DefinirGraine(777);
    };
    return env;
}

std::vector<std::string> Sequence(const CanevasEnregistreur& c)
{
    std::vector<std::string> s;
    for (const Appel& a : c.appels)
        s.push_back(a.quoi);
    return s;
}

} // namespace

TEST(IndiceVideo2D, ValeursDeReference)
{
    struct Cas {
        std::int64_t t1, t2, t3;
        std::int32_t indice;
    };
    // Each row gives three times in milliseconds and the expected index. The zero rows give the
    // same index as 1, 1, 1, and long times give a small index.
    const Cas cas[] = {
        {1000, 1000, 1000, 218},
        {2486, 1685, 2054, 100},
        {1, 1, 1, 217743},
        {0, 1, 1, 217743},  // 0 ms counts as 1 ms
        {0, 0, 0, 217743},
        {10000, 20000, 30000, 16},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(kv::CalculerIndiceVideo2D(c.t1, c.t2, c.t3), c.indice) << c.t1 << " " << c.t2 << " " << c.t3;
}

TEST(ClassesVideo, SeuilsDesDeuxEchelles)
{
    struct Cas {
        kv::EchelleClasses echelle;
        int indice;
        const char* texte;
        int etoiles;
    };
    // Boundary pairs: the 2D ladder steps up at 26, 46, 81 and 121, and the 3D one at 41, 61, 81
    // and 151, each step adding one star.
    const Cas cas[] = {
        {kv::EchelleVideo2D, 0, "Faibles performances", 0},       {kv::EchelleVideo2D, 25, "Faibles performances", 0},
        {kv::EchelleVideo2D, 26, "Bonnes performances", 1},       {kv::EchelleVideo2D, 45, "Bonnes performances", 1},
        {kv::EchelleVideo2D, 46, "Très bonnes performances", 2},  {kv::EchelleVideo2D, 80, "Très bonnes performances", 2},
        {kv::EchelleVideo2D, 81, "Excellentes performances", 3},  {kv::EchelleVideo2D, 120, "Excellentes performances", 3},
        {kv::EchelleVideo2D, 121, "Performances exceptionnelles", 4},
        {kv::EchelleVideo3D, 40, "Performances moyennes", 0},     {kv::EchelleVideo3D, 41, "Bonnes performances", 1},
        {kv::EchelleVideo3D, 60, "Bonnes performances", 1},       {kv::EchelleVideo3D, 61, "Très bonnes performances", 2},
        {kv::EchelleVideo3D, 80, "Très bonnes performances", 2},  {kv::EchelleVideo3D, 81, "Excellentes performances", 3},
        {kv::EchelleVideo3D, 150, "Excellentes performances", 3}, {kv::EchelleVideo3D, 151, "Performances exceptionnelles", 4},
    };
    for (const Cas& c : cas) {
        const kv::Classe k = kv::ClasserPerformance(c.indice, c.echelle);
        EXPECT_STREQ(k.texte, c.texte) << c.indice;
        EXPECT_EQ(k.etoiles, c.etoiles) << c.indice;
    }
}

TEST(IndiceVideo3D, Arguments)
{
    struct Cas {
        const char* argument;
        std::optional<std::int32_t> indice;
    };
    // Unsigned decimals with a comma or a dot, surrounded by spaces, are accepted. Signs, hex,
    // exponents, inner spaces, a leading dot, empty text and values past the one that maps to
    // 2147483647 give nullopt.
    const Cas cas[] = {
        {"59", 100},   {"41,9", 69},       {"24.79", 41},     {"23", 39},        {"0", 0},
        {" 59 ", 100}, {"1267015352", 2147483647},
        {"", std::nullopt},    {"abc", std::nullopt}, {".5", std::nullopt},  {"-5", std::nullopt},
        {"+5", std::nullopt},  {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x3B", std::nullopt},
        {"1e2", std::nullopt}, {"5 9", std::nullopt}, {"1267015353", std::nullopt}, {"4294967296", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(kv::IndiceVideo3D(c.argument), c.indice) << '"' << c.argument << '"';
}

TEST(IndiceVideo3D, MessageDeConversion)
{
    // Only the text before the comma is quoted ('-3' from '-3,5'), and blank text before the comma
    // asks for a value.
    EXPECT_EQ(kv::MessageValeurIncorrecte("abc"), "'abc' n'est pas une valeur flottante correcte");
    EXPECT_EQ(kv::MessageValeurIncorrecte(""), "aucune valeur : donnez le résultat de la mesure 3D (par exemple 59)");
    EXPECT_EQ(kv::MessageValeurIncorrecte("  ,5"), "aucune valeur : donnez le résultat de la mesure 3D (par exemple 59)");
    EXPECT_EQ(kv::MessageValeurIncorrecte("-3,5"), "'-3' est une valeur négative : le résultat d'une mesure 3D est positif");
    EXPECT_EQ(kv::MessageValeurIncorrecte("x1,5"), "'x1' n'est pas une valeur flottante correcte");
}

TEST(TestsVideo, OrdreEtNombreDesAppels)
{
    CanevasEnregistreur c(640, 480);
    kv::Aleatoire a(12345);
    // Small counts read in the expected sequence as 3 lines, 2 ellipses, 2 rectangles, 3 texts, 2
    // images and 2 copies.
    const kv::ChargeVideo2D n{3, 2, 2, 3, 2, 2};
    const auto env = Environnement(c);
    // Each test returns the gap between its two clock readings, which here is one step of 250.
    EXPECT_EQ(kv::TestDessins(c, a, n, env), 250u);
    EXPECT_EQ(kv::TestTextes(c, a, n, env), 250u);
    EXPECT_EQ(kv::TestImages(c, a, n, env), 250u);

    // Each test synchronises and reads the clock before and after drawing. A rectangle sets zone,
    // brush, then pen, and each text sets a font first. The image test reseeds before its first
    // reading and processes messages between pictures and copies.
    const std::vector<std::string> attendu = {
        "synchro", "horloge",
        "plume", "ligne", "plume", "ligne", "plume", "ligne",
        "plume", "ellipse", "plume", "ellipse",
        "zone", "pinceau", "plume", "rectangle", "zone", "pinceau", "plume", "rectangle",
        "synchro", "horloge",
        "synchro", "horloge",
        "police", "texte", "police", "texte", "police", "texte",
        "synchro", "horloge",
        "graine", "synchro", "horloge",
        "image", "image", "messages", "copie", "copie",
        "synchro", "horloge"};
    EXPECT_EQ(Sequence(c), attendu);

    const Appel premiere = c.De("ligne")[0];
    // Coordinates and colour are pinned for seed 12345 on 640x480, so any change to the draw order
    // or the generator shows here.
    EXPECT_EQ((std::vector<int>{premiere.a, premiere.b, premiere.c, premiere.d}), (std::vector<int>{246, 138, 51, 265}));
    EXPECT_EQ(c.De("plume")[0].couleur, 10551296u);
    for (const Appel& t : c.De("texte"))
        EXPECT_EQ(t.texte, "Test de performances vidéo");
    for (const Appel& p : c.De("police"))
        EXPECT_EQ(p.texte, "Arial");
}

TEST(TestsVideo, MemeGraineMemesDessins)
{
    const kv::ChargeVideo2D n{20, 10, 10, 20, 10, 10};
    auto tracer = [&n] {
        CanevasEnregistreur c(800, 600);
        kv::Aleatoire a(4242);
        const auto env = Environnement(c);
        kv::TestDessins(c, a, n, env);
        kv::TestTextes(c, a, n, env);
        kv::TestImages(c, a, n, env);
        return c.appels;
    };
    // Two runs from seed 4242 on fresh canvases must give identical calls and numbers; the texte
    // field is not compared.
    const auto u = tracer(), v = tracer();
    ASSERT_EQ(u.size(), v.size());
    for (std::size_t i = 0; i < u.size(); ++i) {
        EXPECT_EQ(u[i].quoi, v[i].quoi);
        EXPECT_EQ(std::tie(u[i].a, u[i].b, u[i].c, u[i].d, u[i].couleur), std::tie(v[i].a, v[i].b, v[i].c, v[i].d, v[i].couleur));
    }
}

TEST(TestsVideo, CouleursEtPlagesDeChaqueForme)
{
    CanevasEnregistreur c(1024, 768);
    kv::Aleatoire a(99);
    // With seed 99, these counts must reach every red from 0 to 254 and every font height from 0
    // to 31.
    const kv::ChargeVideo2D n{3000, 3000, 3000, 3000, 500, 500};
    const auto env = Environnement(c);
    kv::TestDessins(c, a, n, env);
    kv::TestTextes(c, a, n, env);

    // Pen colours in drawing order: lines, then ellipses, then rectangles.
    const auto plumes = c.De("plume");
    // One pen per line, ellipse and rectangle, in that order; the index ranges 0, 3000 and 6000
    // below rely on it.
    ASSERT_EQ(plumes.size(), 9000u);
    std::set<std::uint32_t> bleus;
    for (int i = 0; i < 3000; ++i) {
        EXPECT_EQ(plumes[i].couleur & ~0xFF0000u, 0u) << "ligne " << i;  // only the blue byte
        bleus.insert(plumes[i].couleur);
    }
    // More than 200 distinct values over 3000 lines shows that the masked byte varies rather than
    // staying fixed.
    EXPECT_GT(bleus.size(), 200u);
    std::set<std::uint32_t> rouges;
    for (int i = 3000; i < 6000; ++i) {
        EXPECT_LE(plumes[i].couleur, 254u) << "ellipse " << i;  // a red intensity
        rouges.insert(plumes[i].couleur);
    }
    EXPECT_EQ(rouges.size(), 255u);
    const auto pinceaux = c.De("pinceau");
    const auto zones = c.De("zone");
    ASSERT_EQ(pinceaux.size(), 3000u);
    for (int i = 0; i < 3000; ++i) {
        const std::uint32_t p = pinceaux[i].couleur;
        // The brush has only its top byte set, up to 254. The zone and the rectangle's pen reuse
        // the same value, so each rectangle is one colour.
        EXPECT_EQ(p & 0xFFFFu, 0u);
        EXPECT_LE(p >> 16, 254u);
        EXPECT_EQ(zones[i].couleur, p);
        EXPECT_EQ(plumes[6000 + i].couleur, p);
    }
    std::set<int> hauteurs;
    for (const Appel& p : c.De("police")) {
        EXPECT_LE(p.couleur, 0xFFFFFEu);
        hauteurs.insert(p.a);
    }
    // Heights cover exactly 0 to 31: 32 distinct values with those ends.
    EXPECT_EQ(hauteurs.size(), 32u);
    EXPECT_EQ(*hauteurs.begin(), 0);
    EXPECT_EQ(*hauteurs.rbegin(), 31);
    for (const char* forme : {"ligne", "ellipse", "rectangle"}) {
        for (const Appel& f : c.De(forme)) {
            // Both corners of every shape lie in [0, width) and [0, height).
            EXPECT_TRUE(f.a >= 0 && f.a < 1024 && f.c >= 0 && f.c < 1024) << forme;
            EXPECT_TRUE(f.b >= 0 && f.b < 768 && f.d >= 0 && f.d < 768) << forme;
        }
    }
}

TEST(TestsVideo, DestinationsDesCopies)
{
    struct Cas {
        int w, h, gaucheMin, gaucheMax, hautMin, hautMax;
    };
    // A 101-pixel area leaves one place only; otherwise the square stays inside the area.
    const Cas cas[] = {{101, 101, 1, 1, 1, 1}, {101, 400, 1, 1, 1, 299}, {300, 300, 1, 199, 1, 199}, {1024, 768, 1, 923, 1, 667}};
    for (const Cas& k : cas) {
        CanevasEnregistreur c(k.w, k.h);
        kv::Aleatoire a(5);
        // A workload of 4000 copies only, enough for the extremes of the destination to appear.
        // For 300x300, left edges span 1 to 199, so a right edge reaches 299.
        kv::TestImages(c, a, {0, 0, 0, 0, 0, 4000}, Environnement(c));
        int gMin = 1 << 30, gMax = -1, hMin = 1 << 30, hMax = -1;
        for (const Appel& p : c.De("copie")) {
            EXPECT_EQ(p.c - p.a, 100);
            EXPECT_EQ(p.d - p.b, 100);
            gMin = std::min(gMin, p.a);
            gMax = std::max(gMax, p.a);
            hMin = std::min(hMin, p.b);
            hMax = std::max(hMax, p.b);
        }
        EXPECT_EQ(gMin, k.gaucheMin) << k.w;
        EXPECT_EQ(gMax, k.gaucheMax) << k.w;
        EXPECT_EQ(hMin, k.hautMin) << k.h;
        EXPECT_EQ(hMax, k.hautMax) << k.h;
    }
}

TEST(TestsVideo, DureeEntreLesDeuxLectures)
{
    struct Cas {
        std::uint32_t debut, pas;
    };
    // The result is the second reading minus the first, in unsigned arithmetic. From 0xFFFFFFF0
    // the clock wraps to 0x10, and 0x10 - 0xFFFFFFF0 still gives 0x20.
    const Cas cas[] = {{0, 0}, {5000, 1234}, {0xFFFFFFF0u, 0x20}};  // no time, some, across the wrap
    for (const Cas& k : cas) {
        CanevasEnregistreur c(640, 480);
        kv::Aleatoire a(1);
        EXPECT_EQ(kv::TestDessins(c, a, {1, 1, 1, 1, 1, 1}, Environnement(c, k.debut, k.pas)), k.pas);
    }
}

TEST(ImageTest, FichierBMP)
{
    const kv::ImageTest& im = kv::ImageDuTest();
    // 215 x 235 one-byte palette indices, stored row by row from the top.
    ASSERT_EQ(im.pixels.size(), 215u * 235u);
    const std::vector<std::uint8_t> f = kv::FichierBMP(im);
    // 51838 = 1078 header and palette bytes plus 235 rows of 216 bytes, since each 215-pixel row
    // is padded to a multiple of four.
    ASSERT_EQ(f.size(), 51838u);
    // Assembles a little-endian 32-bit field, the way BMP headers store them.
    auto mot = [&f](std::size_t i) { return f[i] | f[i + 1] << 8 | f[i + 2] << 16 | f[i + 3] << 24; };
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    // BMP offsets: file size at 2, pixel data at 10, width at 18, height at 22, bits per pixel at
    // 28 and palette entries at 46; a positive height means rows run bottom-up.
    EXPECT_EQ(mot(2), 51838);
    EXPECT_EQ(mot(10), 1078);  // pixels after the 256-entry palette
    EXPECT_EQ(mot(18), 215);
    EXPECT_EQ(mot(22), 235);
    EXPECT_EQ(f[28], 8);
    EXPECT_EQ(mot(46), 256);
    // Bottom row first: the file's first pixel is the picture's bottom-left one.
    EXPECT_EQ(f[1078], im.pixels[234 * 215]);
    // A picture, not a flat colour.
    std::set<std::uint8_t> couleurs(im.pixels.begin(), im.pixels.end());
    EXPECT_GT(couleurs.size(), 100u);
}
