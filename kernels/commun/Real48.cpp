/*
 * Converts between long double and the 6-byte real: Arrondir applies the 40-bit precision and
 * range rules on every store, Octets packs a stored value into exponent, fraction and sign bytes,
 * and DepuisOctets rebuilds a value from six bytes through the same rounding.
 */
#include "kernels/commun/Real48.h"

#include "platform/KVErreur.h"

#include <cmath>

namespace kv {

namespace {
constexpr int BitsSignificatifs = 40;
}

double Real48::Arrondir(long double valeur)
{
    // NaN stores as 0 instead of failing; only infinity counts as an overflow here.
    if (valeur == 0 || std::isnan(valeur))
        return 0;
    if (std::isinf(valeur))
        throw Erreur("Dépassement de capacité en virgule flottante");
    int exposant = 0;
    const long double mantisse = std::frexp(valeur, &exposant);  // 0.5 <= |mantisse| < 1
    // roundl rounds an exact half away from zero.
    const long double entiere = std::round(std::ldexp(mantisse, BitsSignificatifs));
    const long double arrondie = std::ldexp(entiere, exposant - BitsSignificatifs);
    const long double grandeur = std::fabs(arrondie);
    // The range is checked after rounding, so a value just under 2^127 that rounds up to 2^127
    // overflows.
    if (grandeur >= std::ldexp(1.0L, 127))
        throw Erreur("Dépassement de capacité en virgule flottante");
    if (grandeur < std::ldexp(1.0L, -128))
        return 0;
    return static_cast<double>(arrondie);
}

std::array<std::uint8_t, 6> Real48::Octets() const
{
    std::array<std::uint8_t, 6> o{};
    if (valeur_ == 0)
        return o;
    int exposant = 0;
    const double mantisse = std::frexp(std::fabs(valeur_), &exposant);  // value = mantisse * 2^exposant
    // value = 1.f * 2^(e - 1): biased exponent e - 1 + 129; fraction = (2m - 1) * 2^39.
    o[0] = static_cast<std::uint8_t>(exposant - 1 + 129);
    // The stored value has at most 40 significant bits, so (2m − 1) × 2^39 is an exact integer.
    // Example: 1.0 gives mantisse 0.5 and exposant 1, so exponent byte 129 and fraction 0.
    const auto fraction = static_cast<std::uint64_t>(std::ldexp(2 * mantisse - 1, 39));
    for (int i = 0; i < 5; ++i)
        o[static_cast<std::size_t>(i + 1)] = static_cast<std::uint8_t>(fraction >> (8 * i));
    // The fraction is below 2^39, so bit 7 of the last byte is free for the sign.
    if (valeur_ < 0)
        o[5] |= 0x80;
    return o;
}

Real48 Real48::DepuisOctets(const std::array<std::uint8_t, 6>& o)
{
    if (o[0] == 0)
        return {};
    std::uint64_t fraction = 0;
    for (int i = 0; i < 5; ++i)
        fraction |= static_cast<std::uint64_t>(o[static_cast<std::size_t>(i + 1)]) << (8 * i);
    // Drops the sign bit; the leading 1 of the magnitude is implicit and added back below.
    fraction &= (std::uint64_t(1) << 39) - 1;
    const long double grandeur = std::ldexp(1.0L + std::ldexp(static_cast<long double>(fraction), -39), o[0] - 129);
    return Real48((o[5] & 0x80) ? -grandeur : grandeur);
}

} // namespace kv
