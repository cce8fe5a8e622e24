#pragma once
// The picture of the bitmap test: 215 × 235 pixels, 8 bits per pixel with a 256-entry palette.
// It is our own drawing, computed here (a sunset of concentric rings over a checked floor), so
// nothing has to be shipped; as an uncompressed BMP it is 51 838 bytes.
#include <array>
#include <cstdint>
#include <vector>

namespace kv {

struct ImageTest {
    static constexpr int Largeur = 215;
    static constexpr int Hauteur = 235;
    std::array<std::uint32_t, 256> palette{};  // 0x00RRGGBB
    std::vector<std::uint8_t> pixels;          // Largeur × Hauteur indexes, top row first
};

// The picture (the same on every call).
const ImageTest& ImageDuTest();

// The picture as a Windows BMP file: 8 bits, 256 colours, uncompressed, rows padded to 4 bytes,
// bottom row first.
std::vector<std::uint8_t> FichierBMP(const ImageTest& image);

} // namespace kv
