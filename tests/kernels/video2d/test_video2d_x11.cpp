// The X11 canvas on the tests' display: what it draws is read back from the server, pixel by
// pixel, on a connection of the test's own. Skipped when there is no display.
#include "kernels/video2d/KVFenetreX11.h"
#include "kernels/video2d/KVImageTest.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <memory>
#include <set>

namespace {

// The screen's pixels of a window as 0x00RRGGBB (24-bit true colour, as Xvfb gives).
class Releve {
public:
    Releve(unsigned long fenetre, int w, int h)
    {
        dpy_ = XOpenDisplay(nullptr);
        image_ = XGetImage(dpy_, fenetre, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    }
    ~Releve()
    {
        if (image_)
            XDestroyImage(image_);
        XCloseDisplay(dpy_);
    }
    bool Valide() const { return image_ != nullptr; }
    std::uint32_t Pixel(int x, int y) const { return static_cast<std::uint32_t>(XGetPixel(image_, x, y)) & 0xFFFFFFu; }
    // Pixels of the rectangle for which the test holds.
    template <typename F>
    int Compter(int x0, int y0, int x1, int y1, F f) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += f(Pixel(x, y)) ? 1 : 0;
        return n;
    }

private:
    Display* dpy_ = nullptr;
    XImage* image_ = nullptr;
};

constexpr std::uint32_t Fond = 0xECE9D8;  // the window's background as RGB

class FenetreX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "pas d'affichage X11";
        f = std::make_unique<kv::FenetreVideoX11>("Fenêtre de test vidéo", "test_video2d_x11");
        f->Afficher();
        ASSERT_TRUE(f->Visible());
    }
    std::unique_ptr<Releve> Lire()
    {
        f->Synchroniser();
        return std::make_unique<Releve>(f->Identifiant(), f->Largeur(), f->Hauteur());
    }
    std::unique_ptr<kv::FenetreVideoX11> f;
};

TEST_F(FenetreX11, CouvreLEcranEtFinitCachee)
{
    EXPECT_EQ(f->Largeur(), f->LargeurEcran());
    EXPECT_EQ(f->Hauteur(), f->HauteurEcran());
    auto r = Lire();
    ASSERT_TRUE(r->Valide());
    EXPECT_EQ(r->Pixel(f->Largeur() / 2, f->Hauteur() / 2), Fond);
    f->Cacher();
    EXPECT_FALSE(f->Visible());
}

TEST_F(FenetreX11, FormesAuxCouleursDemandees)
{
    f->CouleurPlume(0x00FF0000);  // $00BBGGRR: blue
    f->Polyligne(10, 10, 210, 10);
    f->CouleurPinceau(0x000000FF);  // red
    f->RemplirRectangle(300, 300, 250, 250);  // reversed corners
    f->CouleurPinceau(0x0000FF00);  // green brush, blue pen
    f->Ellipse(500, 400, 400, 300);  // reversed corners
    auto r = Lire();
    EXPECT_EQ(r->Pixel(110, 10), 0x0000FFu);
    EXPECT_EQ(r->Pixel(110, 11), Fond);
    // The normalised rectangle (250, 250)-(300, 300), right and bottom edges excluded.
    EXPECT_EQ(r->Compter(250, 250, 300, 300, [](std::uint32_t p) { return p == 0xFF0000u; }), 2500);
    EXPECT_EQ(r->Pixel(300, 275), Fond);
    EXPECT_EQ(r->Pixel(275, 300), Fond);
    EXPECT_EQ(r->Pixel(450, 350), 0x00FF00u);  // filled with the brush
    EXPECT_EQ(r->Pixel(400, 350), 0x0000FFu);  // outlined with the pen
    EXPECT_EQ(r->Pixel(402, 302), Fond);       // corner of the rectangle, outside the ellipse
}

TEST_F(FenetreX11, TexteVisibleAToutesLesHauteurs)
{
    f->CouleurPinceau(0x00FFFFFF);
    for (int hauteur : {0, 1, 12, 31}) {
        const int y = 100 + hauteur * 3;
        f->Police("Arial", 0x00000000, hauteur);
        f->Texte(20, y, "Test de performances vidéo");
    }
    auto r = Lire();
    // Height 0 is the default size: a line of text, not nothing.
    const int noirs0 = r->Compter(20, 100, 400, 120, [](std::uint32_t p) { return p == 0; });
    const int blancs0 = r->Compter(20, 100, 400, 120, [](std::uint32_t p) { return p == 0xFFFFFFu; });
    EXPECT_GT(noirs0, 100);
    EXPECT_GT(blancs0, 500);  // the cell is filled with the brush
    const int noirs31 = r->Compter(20, 193, 500, 230, [](std::uint32_t p) { return p == 0; });
    EXPECT_GT(noirs31, 3 * noirs0);
    EXPECT_GT(r->Compter(20, 103, 400, 106, [](std::uint32_t p) { return p != Fond; }), 0);
}

TEST_F(FenetreX11, ImageEtCopie)
{
    const kv::ImageTest& im = kv::ImageDuTest();
    f->DessinerImage(40, 30);
    f->CopierZone(600, 500, 700, 600, 200, 200, 300, 300);
    auto r = Lire();
    int egaux = 0;
    for (int y = 0; y < kv::ImageTest::Hauteur; y += 7)
        for (int x = 0; x < kv::ImageTest::Largeur; x += 5)
            egaux += r->Pixel(40 + x, 30 + y) == im.palette[im.pixels[y * kv::ImageTest::Largeur + x]];
    EXPECT_EQ(egaux, ((kv::ImageTest::Hauteur + 6) / 7) * ((kv::ImageTest::Largeur + 4) / 5));
    // (200, 200)-(300, 300) lies inside the picture: the copy shows the same pixels.
    EXPECT_EQ(r->Compter(600, 500, 700, 600, [&](std::uint32_t) { return true; }), 10000);
    int copies = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            copies += r->Pixel(600 + x, 500 + y) == r->Pixel(200 + x, 200 + y);
    EXPECT_EQ(copies, 10000);
}

TEST_F(FenetreX11, ChargesReduitesDessinentVraiment)
{
    kv::Aleatoire a(2024);
    kv::EnvironnementVideo2D env;
    env.reamorcer = [](kv::Aleatoire& g) { g.DefinirGraine(7); };
    kv::TestDessins(*f, a, {200, 0, 0, 0, 0, 0}, env);
    auto r = Lire();
    // Lines: blue only.
    EXPECT_GT(r->Compter(0, 0, f->Largeur(), f->Hauteur(), [](std::uint32_t p) { return p != Fond && (p & 0xFFFF00u) == 0 && p; }), 1000);
    kv::TestDessins(*f, a, {0, 50, 0, 0, 0, 0}, env);
    r = Lire();
    // Ellipses: red outlines around white (the canvas's first brush).
    EXPECT_GT(r->Compter(0, 0, f->Largeur(), f->Hauteur(), [](std::uint32_t p) { return (p & 0x00FFFFu) == 0 && p; }), 500);
    EXPECT_GT(r->Compter(0, 0, f->Largeur(), f->Hauteur(), [](std::uint32_t p) { return p == 0xFFFFFFu; }), 10000);
    kv::TestTextes(*f, a, {0, 0, 0, 50, 0, 0}, env);
    kv::TestImages(*f, a, {0, 0, 0, 0, 5, 0}, env);
    r = Lire();
    const kv::ImageTest& im = kv::ImageDuTest();
    std::set<std::uint32_t> palette(im.palette.begin(), im.palette.end());
    EXPECT_GT(r->Compter(0, 0, f->Largeur(), f->Hauteur(), [&](std::uint32_t p) { return palette.count(p) > 0; }), 20000);
}

} // namespace
