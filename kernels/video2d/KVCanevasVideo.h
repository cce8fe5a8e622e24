#pragma once
// The three timed workloads of the 2D display benchmark, over a drawing canvas.
// What is measured: every primitive issued one call at a time to the visible window, with the
// pen, brush and font changes inside the loops. What is left out: nothing is batched, clipped,
// cached or drawn off screen by us, but for the fonts: one per height, opened on its first use
// inside the time and kept until the end of the text test, as a toolkit's font cache keeps them;
// the canvas synchronises with the display server before each clock reading, so the server's
// drawing is inside the time and none of it is left pending.
// The canvas is an interface so that a test records the calls instead of drawing them.
#include "kernels/commun/KVAleatoire.h"
#include "platform/KVHorloge.h"

#include <cstdint>
#include <functional>

namespace kv {

// Colours are 0x00BBGGRR.
class CanevasVideo {
public:
    virtual ~CanevasVideo() = default;

    // The drawing area's size at run time (the range of every random coordinate).
    virtual int Largeur() const = 0;
    virtual int Hauteur() const = 0;

    virtual void CouleurPlume(std::uint32_t couleur) = 0;
    virtual void CouleurPinceau(std::uint32_t couleur) = 0;
    // The drawing area's own colour property (kept, nothing is repainted with it).
    virtual void CouleurZone(std::uint32_t couleur) = 0;
    // A two-point polyline with the pen.
    virtual void Polyligne(int x1, int y1, int x2, int y2) = 0;
    // The ellipse inscribed in the rectangle, outlined with the pen, filled with the brush.
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // The rectangle filled with the brush.
    virtual void RemplirRectangle(int x1, int y1, int x2, int y2) = 0;
    // The font's face, colour and height set, then the font given to the canvas. Height 0 is the
    // font's default size.
    virtual void Police(const char* nom, std::uint32_t couleur, int hauteur) = 0;
    // Text with its top-left corner at (x, y), on the brush.
    virtual void Texte(int x, int y, const char* texteUtf8) = 0;
    // The test picture with its top-left corner at (x, y).
    virtual void DessinerImage(int x, int y) = 0;
    // A copy from the window itself (source rectangle) onto the drawing area.
    virtual void CopierZone(int gauche, int haut, int droite, int bas, int sGauche, int sHaut, int sDroite, int sBas) = 0;
    // Waits until the display server has executed every call issued so far.
    virtual void Synchroniser() = 0;
    // Frees the fonts that Police keeps: the end of the text test, after its last clock reading.
    // The next run opens them again, so it times the same work.
    virtual void OublierPolices() {}
};

// The counts of the workloads; tests run reduced ones.
struct ChargeVideo2D {
    int lignes = 50000;
    int ellipses = 10000;
    int rectangles = 10000;
    int textes = 50000;
    int images = 20000;
    int copies = 20000;
};

struct EnvironnementVideo2D {
    SourceTicks ticks = GetTickCount;
    std::function<void()> traiterMessages = [] {};  // pending messages of the program
    std::function<void(Aleatoire&)> reamorcer = [](Aleatoire& a) { a.Randomize(); };  // before the bitmap test
};

inline constexpr const char* TexteTestVideo = "Test de performances vidéo";

// Each returns the elapsed milliseconds between its two clock readings.
std::uint32_t TestDessins(CanevasVideo& c, Aleatoire& a, const ChargeVideo2D& n, const EnvironnementVideo2D& env);
std::uint32_t TestTextes(CanevasVideo& c, Aleatoire& a, const ChargeVideo2D& n, const EnvironnementVideo2D& env);
std::uint32_t TestImages(CanevasVideo& c, Aleatoire& a, const ChargeVideo2D& n, const EnvironnementVideo2D& env);

// The smallest drawing area the tests accept: the copy source (200, 200)-(300, 300) must lie in it.
inline constexpr int LargeurMinimale = 300;
inline constexpr int HauteurMinimale = 300;

} // namespace kv
