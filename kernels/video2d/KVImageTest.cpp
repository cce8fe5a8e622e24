/*
 * Computes the benchmark's test picture once, as a 256-colour palette plus one palette index per
 * pixel, and turns any such picture into the bytes of an 8-bit BMP file. Dessiner fills three
 * palette bands, then picks each pixel's index by region: sun rings, sky, or perspective floor.
 * ImageDuTest keeps the one result in a function-local static. FichierBMP writes the headers, the
 * palette and the padded rows, all little-endian through Ecrire16 and Ecrire32.
 */
#include "kernels/video2d/KVImageTest.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Each channel is clamped to [0, 1], scaled to 255 and rounded, then packed as 0x00RRGGBB; e.g.
// Rvb(1.0, 0.5, 0.0) gives 255, lround(127.5) = 128 and 0, so 0xFF8000.
std::uint32_t Rvb(double r, double v, double b)
{
    auto o = [](double x) { return static_cast<std::uint32_t>(std::lround(std::clamp(x, 0.0, 1.0) * 255.0)); };
    return (o(r) << 16) | (o(v) << 8) | o(b);
}

ImageTest Dessiner()
{
    ImageTest im;
    // 0…127: sky from deep blue to orange; 128…191: sun rings; 192…255: floor in two greens.
    for (int i = 0; i < 128; ++i) {
        const double t = i / 127.0;
        im.palette[i] = Rvb(0.10 + 0.85 * t, 0.12 + 0.45 * t, 0.45 - 0.35 * t);
    }
    for (int i = 0; i < 64; ++i) {
        const double t = i / 63.0;
        im.palette[128 + i] = Rvb(1.0, 0.95 - 0.5 * t, 0.35 - 0.3 * t);
    }
    for (int i = 0; i < 64; ++i) {
        const double t = i / 63.0;
        // Odd entries are dark green and even ones light green, so the floor's index 192 + nuance
        // * 2 + parity picks one of a pair sharing the same shade step.
        im.palette[192 + i] = (i % 2) ? Rvb(0.15, 0.35 + 0.3 * t, 0.15) : Rvb(0.55, 0.75 + 0.2 * t, 0.35);
    }
    im.pixels.resize(ImageTest::Largeur * ImageTest::Hauteur);
    const int horizon = 150;
    for (int y = 0; y < ImageTest::Hauteur; ++y) {
        for (int x = 0; x < ImageTest::Largeur; ++x) {
            int indice;
            const double dx = x - 107.0, dy = y - 140.0;
            const double r = std::sqrt(dx * dx + dy * dy);
            if (y < horizon && r < 60.0) {
                // Bands 4 pixels wide alternate between offset 0 and 40, and the radius adds 0…22;
                // e.g. r = 10 gives 128 + 0 + 3 = 131, r = 5 gives 128 + 40 + 1 = 169, and the
                // largest is 190, still inside the sun band.
                indice = 128 + (static_cast<int>(r) / 4 % 2 ? 40 : 0) + static_cast<int>(r / 60.0 * 23.0);
            } else if (y < horizon) {
                // Row 0 gets index 0 and row 149 gets 149 * 127 / 150 = 126.
                indice = y * 127 / horizon;
            } else {
                // Perspective checks: square size grows towards the bottom.
                const double profondeur = 600.0 / (y - horizon + 4);
                const int u = static_cast<int>(std::floor((x - 107.0) * profondeur / 40.0));
                const int v = static_cast<int>(std::floor(profondeur));
                // Row 150 gets shade 0 and the last row, 234, gets 84 * 31 / 85 = 30.
                const int nuance = std::min(31, (y - horizon) * 31 / (ImageTest::Hauteur - horizon));
                indice = 192 + nuance * 2 + ((u + v) & 1);
            }
            im.pixels[y * ImageTest::Largeur + x] = static_cast<std::uint8_t>(indice);
        }
    }
    return im;
}

// Low byte first, as BMP fields are little-endian.
void Ecrire16(std::vector<std::uint8_t>& f, std::uint32_t v)
{
    f.push_back(v & 0xFF);
    f.push_back((v >> 8) & 0xFF);
}

void Ecrire32(std::vector<std::uint8_t>& f, std::uint32_t v)
{
    Ecrire16(f, v & 0xFFFF);
    Ecrire16(f, v >> 16);
}

} // namespace

const ImageTest& ImageDuTest()
{
    static const ImageTest image = Dessiner();
    return image;
}

std::vector<std::uint8_t> FichierBMP(const ImageTest& im)
{
    // Each row is padded to a multiple of 4 bytes: 215 becomes 216, so the data is 216 × 235 = 50
    // 760 bytes.
    const std::uint32_t ligne = (ImageTest::Largeur + 3) / 4 * 4;
    const std::uint32_t donnees = ligne * ImageTest::Hauteur;
    // 14-byte file header, 40-byte info header and 256 four-byte palette entries: the pixels start
    // at byte 1078.
    const std::uint32_t debut = 14 + 40 + 256 * 4;
    std::vector<std::uint8_t> f;
    f.reserve(debut + donnees);
    f.push_back('B');
    f.push_back('M');
    Ecrire32(f, debut + donnees);
    Ecrire32(f, 0);
    Ecrire32(f, debut);
    Ecrire32(f, 40);
    Ecrire32(f, ImageTest::Largeur);
    // A positive height marks the rows as stored bottom row first, which is why the loop below
    // starts at the last row.
    Ecrire32(f, ImageTest::Hauteur);
    Ecrire16(f, 1);
    Ecrire16(f, 8);
    Ecrire32(f, 0);  // BI_RGB
    Ecrire32(f, donnees);
    Ecrire32(f, 2835);  // 72 dpi
    Ecrire32(f, 2835);
    Ecrire32(f, 256);
    Ecrire32(f, 0);
    for (std::uint32_t c : im.palette)
        Ecrire32(f, c);  // blue, green, red, 0 in file order
    for (int y = ImageTest::Hauteur - 1; y >= 0; --y) {
        for (int x = 0; x < ImageTest::Largeur; ++x)
            f.push_back(im.pixels[y * ImageTest::Largeur + x]);
        for (std::uint32_t p = ImageTest::Largeur; p < ligne; ++p)
            f.push_back(0);
    }
    return f;
}

} // namespace kv
