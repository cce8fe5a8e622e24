// The X11 canvas on the tests' display: what it draws is read back from the server, pixel by
// pixel, on a connection of the test's own. Skipped when there is no display.
#include "kernels/video2d/KVFenetreX11.h"
#include "kernels/video2d/KVImageTest.h"
#include "tests/kernels/video2d/FermetureX11.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <thread>
#include <vector>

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
        // Xvfb starts afresh when its last client leaves and refuses connections meanwhile: the
        // test waits for it, then holds a connection so that it stays up until the end.
        for (int i = 0; i < 100 && !garde_; ++i) {
            garde_ = XOpenDisplay(nullptr);
            if (!garde_)
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        ASSERT_NE(garde_, nullptr);
        f = std::make_unique<kv::FenetreVideoX11>("Fenêtre de test vidéo", "test_video2d_x11");
        f->Afficher();
        ASSERT_TRUE(f->Visible());
    }
    std::unique_ptr<Releve> Lire()
    {
        f->Synchroniser();
        return std::make_unique<Releve>(f->Identifiant(), f->Largeur(), f->Hauteur());
    }
    void TearDown() override
    {
        f.reset();
        if (garde_)
            XCloseDisplay(garde_);
    }
    std::unique_ptr<kv::FenetreVideoX11> f;

private:
    Display* garde_ = nullptr;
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

// The window manager's close (close box, Alt+F4) while each test draws a workload far longer
// than the wait: the test throws the interruption soon after, the window can be hidden at once and
// the process lives on. Without WM_DELETE_WINDOW the server would cut the connection instead.
struct CasFermeture {
    const char* nom;
    kv::ChargeVideo2D charge;
    std::uint32_t (*test)(kv::CanevasVideo&, kv::Aleatoire&, const kv::ChargeVideo2D&, const kv::EnvironnementVideo2D&);
};

TEST_F(FenetreX11, FermetureParLeGestionnaireArreteLeTest)
{
    const CasFermeture cas[] = {
        {"formes", {20'000'000, 0, 0, 0, 0, 0}, kv::TestDessins},
        {"textes", {0, 0, 0, 5'000'000, 0, 0}, kv::TestTextes},
        {"images", {0, 0, 0, 0, 2'000'000, 0}, kv::TestImages},
    };
    for (const CasFermeture& c : cas) {
        SCOPED_TRACE(c.nom);
        f->Afficher();  // forgets the previous case's close
        ASSERT_FALSE(f->FermetureDemandee());
        kv::Aleatoire a(2024);
        kv::EnvironnementVideo2D env;
        const auto debut = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point envoi, arret;
        bool interrompu = false;
        std::string message;
        {
            test::FermetureDifferee fermeture({}, std::chrono::milliseconds(300), f->Identifiant());
            try {
                c.test(*f, a, c.charge, env);
            } catch (const kv::ErreurFenetreFermee& e) {
                interrompu = true;
                message = e.what();
            }
            f->Cacher();
            arret = std::chrono::steady_clock::now();
            ASSERT_TRUE(fermeture.Envoyee());
            envoi = fermeture.Moment();
            EXPECT_TRUE(fermeture.ProtocoleVu());
        }
        EXPECT_TRUE(interrompu);
        EXPECT_EQ(message, kv::TexteFenetreFermee);
        EXPECT_FALSE(f->Visible());
        EXPECT_GE(envoi - debut, std::chrono::milliseconds(250));  // it was drawing when closed
        EXPECT_LT(arret - envoi, std::chrono::milliseconds(1000)) << "arrêt après la fermeture";
        EXPECT_TRUE(f->FermetureDemandee());
    }
}

TEST_F(FenetreX11, LeServeurConnaitLaFermetureDeLaFenetre)
{
    EXPECT_TRUE(test::DemandeLaFermeture(f->Identifiant()));
    EXPECT_EQ(test::FenetreTitree("Fenêtre de test vidéo"), f->Identifiant());
}

// A message of another kind, or for another protocol, is no close.
TEST_F(FenetreX11, AutresMessagesNeFermentPas)
{
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = f->Identifiant();
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_TAKE_FOCUS", False));
    XSendEvent(dpy, f->Identifiant(), False, NoEventMask, &ev);
    ev.xclient.message_type = XInternAtom(dpy, "_NET_WM_STATE", False);
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    XSendEvent(dpy, f->Identifiant(), False, NoEventMask, &ev);
    XSync(dpy, False);
    f->Synchroniser();  // a round trip: what the server sent us before is readable
    EXPECT_FALSE(f->FermetureDemandee());
    EXPECT_NO_THROW(f->ExigerOuverte());
    test::EnvoyerFermeture(f->Identifiant());  // returns once the server has sent it
    f->Synchroniser();
    EXPECT_TRUE(f->FermetureDemandee());
    EXPECT_THROW(f->ExigerOuverte(), kv::ErreurFenetreFermee);
    XCloseDisplay(dpy);
}

// Forwards to the window and notes the heights asked and the frees of the fonts.
class Espion : public kv::CanevasVideo {
public:
    explicit Espion(kv::FenetreVideoX11& f, bool policeParTexte = false) : f_(f), policeParTexte_(policeParTexte) {}
    std::vector<int> hauteurs;
    int oublis = 0;

    int Largeur() const override { return f_.Largeur(); }
    int Hauteur() const override { return f_.Hauteur(); }
    void CouleurPlume(std::uint32_t c) override { f_.CouleurPlume(c); }
    void CouleurPinceau(std::uint32_t c) override { f_.CouleurPinceau(c); }
    void CouleurZone(std::uint32_t c) override { f_.CouleurZone(c); }
    void Polyligne(int a, int b, int c, int d) override { f_.Polyligne(a, b, c, d); }
    void Ellipse(int a, int b, int c, int d) override { f_.Ellipse(a, b, c, d); }
    void RemplirRectangle(int a, int b, int c, int d) override { f_.RemplirRectangle(a, b, c, d); }
    void Police(const char* nom, std::uint32_t c, int h) override
    {
        hauteurs.push_back(h);
        if (policeParTexte_)
            f_.OublierPolices();  // a font matched and opened for every text
        f_.Police(nom, c, h);
    }
    void Texte(int x, int y, const char* t) override { f_.Texte(x, y, t); }
    void DessinerImage(int x, int y) override { f_.DessinerImage(x, y); }
    void CopierZone(int a, int b, int c, int d, int e, int g, int h, int i) override { f_.CopierZone(a, b, c, d, e, g, h, i); }
    void Synchroniser() override { f_.Synchroniser(); }
    void OublierPolices() override
    {
        ++oublis;
        f_.OublierPolices();
    }

private:
    kv::FenetreVideoX11& f_;
    bool policeParTexte_;
};

// The text test opens one font per height it meets, not one per change of height; every run
// opens them again (nothing kept from the run before).
TEST_F(FenetreX11, UnePoliceOuverteParHauteur)
{
    const kv::ChargeVideo2D charge{0, 0, 0, 2000, 0, 0};
    kv::EnvironnementVideo2D env;
    for (std::uint32_t graine : {2024u, 7u, 2024u}) {
        SCOPED_TRACE(graine);
        Espion e(*f);
        kv::Aleatoire a(graine);
        const int avant = f->OuverturesPolice();
        kv::TestTextes(e, a, charge, env);
        ASSERT_EQ(e.hauteurs.size(), 2000u);
        const std::set<int> distinctes(e.hauteurs.begin(), e.hauteurs.end());
        int changements = 1;
        for (std::size_t i = 1; i < e.hauteurs.size(); ++i)
            changements += e.hauteurs[i] != e.hauteurs[i - 1];
        EXPECT_EQ(distinctes.size(), 32u);
        EXPECT_GT(changements, 1000);  // the heights change on most texts
        EXPECT_EQ(f->OuverturesPolice() - avant, static_cast<int>(distinctes.size()));
        EXPECT_EQ(e.oublis, 1);  // freed at the end of the test
    }
}

// The cache changes nothing on screen: the same run drawn with a font opened for every text
// gives the same pixels.
TEST_F(FenetreX11, MemesPixelsQuAvecUnePoliceParTexte)
{
    const kv::ChargeVideo2D charge{0, 0, 0, 300, 0, 0};
    kv::EnvironnementVideo2D env;
    std::vector<std::uint32_t> images[2];
    int ouvertures[2] = {};
    for (int passe = 0; passe < 2; ++passe) {
        f->CouleurPinceau(0x00ECE9D8);
        f->RemplirRectangle(0, 0, f->Largeur(), f->Hauteur());
        f->CouleurPinceau(0x00FFFFFF);
        Espion e(*f, passe == 1);
        kv::Aleatoire a(99);
        const int avant = f->OuverturesPolice();
        kv::TestTextes(e, a, charge, env);
        ouvertures[passe] = f->OuverturesPolice() - avant;
        auto r = Lire();
        ASSERT_TRUE(r->Valide());
        for (int y = 0; y < f->Hauteur(); ++y)
            for (int x = 0; x < f->Largeur(); ++x)
                images[passe].push_back(r->Pixel(x, y));
    }
    EXPECT_LE(ouvertures[0], 32);
    EXPECT_EQ(ouvertures[1], 300);
    ASSERT_EQ(images[0].size(), images[1].size());
    std::size_t differents = 0, dessines = 0;
    for (std::size_t i = 0; i < images[0].size(); ++i) {
        differents += images[0][i] != images[1][i];
        dessines += images[0][i] != Fond;
    }
    EXPECT_EQ(differents, 0u);
    EXPECT_GT(dessines, 50000u);  // the texts are there
}

} // namespace
