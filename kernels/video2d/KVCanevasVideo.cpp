/*
 * Times three 2D workloads on a canvas with random coordinates and colours, each between two clock
 * readings that first synchronise with the display server. TestDessins issues lines, ellipses and
 * filled rectangles, TestTextes draws text in random colours and heights, and TestImages draws
 * pictures and then copies window zones. All three consume the caller's Aleatoire, so what is
 * drawn depends on the order of the calls.
 */
#include "kernels/video2d/KVCanevasVideo.h"

namespace kv {

namespace {

std::uint32_t Lecture(CanevasVideo& c, const EnvironnementVideo2D& env)
{
    // Synchronising before reading the clock puts the server's pending drawing inside the
    // interval, both at its start and at its end.
    c.Synchroniser();
    return env.ticks();
}

} // namespace

std::uint32_t TestDessins(CanevasVideo& c, Aleatoire& a, const ChargeVideo2D& n, const EnvironnementVideo2D& env)
{
    const int w = c.Largeur(), h = c.Hauteur();
    const std::uint32_t debut = Lecture(c, env);
    for (int i = 0; i < n.lignes; ++i) {
        const int x1 = a.Random(w), y1 = a.Random(h), x2 = a.Random(w), y2 = a.Random(h);
        // The mask keeps only bits 16–23, the blue byte of 0x00BBGGRR.
        c.CouleurPlume(static_cast<std::uint32_t>(a.Random(0xFF0000)) & 0xFF0000u);
        c.Polyligne(x1, y1, x2, y2);
    }
    for (int i = 0; i < n.ellipses; ++i) {
        const int x1 = a.Random(w), y1 = a.Random(h), x2 = a.Random(w), y2 = a.Random(h);
        c.CouleurPlume(static_cast<std::uint32_t>(a.Random(255)));
        c.Ellipse(x1, y1, x2, y2);
    }
    for (int i = 0; i < n.rectangles; ++i) {
        const int x1 = a.Random(w), y1 = a.Random(h), x2 = a.Random(w), y2 = a.Random(h);
        // The shift moves the value into the blue byte, and the same colour goes to the area, the
        // brush and the pen.
        const auto couleur = static_cast<std::uint32_t>(a.Random(255)) << 16;
        c.CouleurZone(couleur);
        c.CouleurPinceau(couleur);
        c.CouleurPlume(couleur);
        c.RemplirRectangle(x1, y1, x2, y2);
    }
    // Unsigned subtraction keeps the elapsed count right across one wrap of the 32-bit tick
    // counter.
    return Lecture(c, env) - debut;
}

std::uint32_t TestTextes(CanevasVideo& c, Aleatoire& a, const ChargeVideo2D& n, const EnvironnementVideo2D& env)
{
    // Freed after the return value's clock reading, and on an error too.
    struct Polices {
        CanevasVideo& c;
        ~Polices() { c.OublierPolices(); }
    } polices{c};
    const int w = c.Largeur(), h = c.Hauteur();
    const std::uint32_t debut = Lecture(c, env);
    for (int i = 0; i < n.textes; ++i) {
        const int x = a.Random(w), y = a.Random(h);
        const auto couleur = static_cast<std::uint32_t>(a.Random(0xFFFFFF));
        const int hauteur = a.Random(32);
        c.Police("Arial", couleur, hauteur);
        c.Texte(x, y, TexteTestVideo);
    }
    return Lecture(c, env) - debut;
}

std::uint32_t TestImages(CanevasVideo& c, Aleatoire& a, const ChargeVideo2D& n, const EnvironnementVideo2D& env)
{
    const int w = c.Largeur(), h = c.Hauteur();
    // The reseed comes before the first clock reading, so its cost stays outside the time.
    env.reamorcer(a);
    const std::uint32_t debut = Lecture(c, env);
    for (int i = 0; i < n.images; ++i) {
        const int x = a.Random(w), y = a.Random(h);
        c.DessinerImage(x, y);
    }
    // Pending messages run between the two loops, inside the measured time.
    env.traiterMessages();
    for (int i = 0; i < n.copies; ++i) {
        // At the minimal 300 × 300 area, w − 101 and h − 101 are still 199.
        const int gauche = a.Random(w - 101) + 1;
        const int haut = a.Random(h - 101) + 1;
        c.CopierZone(gauche, haut, gauche + 100, haut + 100, 200, 200, 300, 300);
    }
    return Lecture(c, env) - debut;
}

} // namespace kv
