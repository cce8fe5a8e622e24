#pragma once
// The 6-byte real of the memory, disk and optical measurements: one exponent byte biased by 129
// (0 = the value 0), a 39-bit fraction and the sign in the top bit of the last byte, 40 significant
// bits in all. Every value stored into one is rounded from extended precision to 40 bits (an exact
// half away from zero); below 2^-128 it becomes 0, from 2^127 on it is an overflow error.
// Arithmetic happens in long double, as the values are read back into extended precision.
#include <array>
#include <cstdint>

namespace kv {

class Real48 {
public:
    constexpr Real48() = default;
    Real48(long double valeur) : valeur_(Arrondir(valeur)) {}  // NOLINT: stores convert implicitly
    Real48& operator=(long double valeur)
    {
        valeur_ = Arrondir(valeur);
        return *this;
    }

    operator long double() const { return valeur_; }  // NOLINT: reads convert implicitly
    double Valeur() const { return valeur_; }

    // The six bytes as stored (little endian: exponent first).
    std::array<std::uint8_t, 6> Octets() const;
    static Real48 DepuisOctets(const std::array<std::uint8_t, 6>& octets);

    // The rounding of a store, alone: 40 significant bits, ties away from zero, the range rules.
    // Throws kv::Erreur on overflow.
    static double Arrondir(long double valeur);

private:
    double valeur_ = 0;  // always a value with at most 40 significant bits, within the range
};

} // namespace kv
