/*
 * Checks Real48, which keeps 40 significant bits. Arrondir rounds with ties away from zero, sends
 * magnitudes below 2^-128 to zero and throws kv::Erreur from 2^127 up. Every assignment rounds,
 * and Octets and DepuisOctets convert to and from six bytes.
 */
#include "platform/KVErreur.h"
#include "kernels/commun/Real48.h"

#include <gtest/gtest.h>

#include <cmath>

using kv::Real48;

TEST(Real48, RoundsToFortySignificantBitsTiesAwayFromZero)
{
    // For 1 ≤ v < 2 the 40 bits are the leading 1 and 39 fraction bits, so 2^-39 is one step.
    const long double u = std::ldexp(1.0L, -39);  // one unit in the last place of a value in [1, 2)
    struct Cas { long double entree; long double attendu; const char* quoi; };
    const Cas cas[] = {
        {1.0L, 1.0L, "exact"},
        {1.0L + u, 1.0L + u, "40 bits kept"},
        {1.0L + u / 4, 1.0L, "below half: down"},
        {1.0L + 3 * u / 4, 1.0L + u, "above half: up"},
        {1.0L + u / 2, 1.0L + u, "exact half: away from zero (not to even)"},
        {1.0L + 3 * u / 2, 1.0L + 2 * u, "exact half, odd: away from zero"},
        {-(1.0L + u / 2), -(1.0L + u), "negative half: away from zero"},
        {2.0L - u / 2, 2.0L, "rounds up into the next binade"},
    };
    for (const Cas& c : cas) {
        // Results are compared as double: 40 bits fit in a double's 53, so the expected values
        // convert exactly.
        EXPECT_EQ(Real48::Arrondir(c.entree), static_cast<double>(c.attendu)) << c.quoi;
    }
    // 0.1 has more than 40 significant bits: it loses the low ones, by less than half a unit.
    const double dixieme = Real48::Arrondir(0.1L);
    EXPECT_NE(dixieme, 0.1);
    EXPECT_LE(std::fabs(dixieme - 0.1L), std::ldexp(1.0L, -44) / 2);
    // A stored value keeps at most 40 significant bits.
    const Real48 r = 1234.5678L;
    int e = 0;
    const long double mant = std::frexp(static_cast<long double>(r), &e);
    const long double entier = std::ldexp(mant, 40);
    // frexp puts the mantissa in [0.5, 1); scaled by 2^40 it is a whole number only if no bit lies
    // past the 40th.
    EXPECT_EQ(entier, std::floor(entier));
}

TEST(Real48, RangeUnderflowToZeroOverflowRaises)
{
    EXPECT_EQ(Real48::Arrondir(std::ldexp(1.0L, -128)), std::ldexp(1.0, -128));  // smallest kept
    EXPECT_EQ(Real48::Arrondir(std::ldexp(1.0L, -129)), 0.0);                    // below: 0
    // EXPECT_EQ treats -0.0 as equal to 0.0, so the sign of a flushed negative value is not
    // checked.
    EXPECT_EQ(Real48::Arrondir(-std::ldexp(1.0L, -130)), 0.0);
    // Largest kept: a 40-bit mantissa of all ones at the top exponent, one step below 2^127.
    const long double plusGrand = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
    EXPECT_EQ(Real48::Arrondir(plusGrand), static_cast<double>(plusGrand));      // largest kept
    EXPECT_THROW(Real48::Arrondir(std::ldexp(1.0L, 127)), kv::Erreur);
    EXPECT_THROW(Real48::Arrondir(-std::ldexp(1.0L, 127)), kv::Erreur);
    // Just under 2^127 but rounding up to it is an overflow too.
    EXPECT_THROW(Real48::Arrondir(std::ldexp(2.0L - std::ldexp(1.0L, -41), 126)), kv::Erreur);
    EXPECT_EQ(Real48::Arrondir(0.0L), 0.0);
}

TEST(Real48, StoresRoundEveryAssignment)
{
    Real48 r;
    EXPECT_EQ(static_cast<long double>(r), 0.0L);
    // 2^-41 is a quarter step above 1, so the store rounds it down to exactly 1.
    r = 1.0L + std::ldexp(1.0L, -41);
    EXPECT_EQ(r.Valeur(), 1.0);
    r = r * 3;  // computed in extended precision, rounded on the store
    EXPECT_EQ(r.Valeur(), 3.0);
    const long double tiers = 1.0L / 3;
    r = tiers;
    EXPECT_EQ(r.Valeur(), Real48::Arrondir(tiers));
}

TEST(Real48, ByteLayout)
{
    struct Cas { long double valeur; std::array<std::uint8_t, 6> octets; };
    const Cas cas[] = {
        {0.0L, {0, 0, 0, 0, 0, 0}},
        {1.0L, {0x81, 0, 0, 0, 0, 0x00}},
        {-1.0L, {0x81, 0, 0, 0, 0, 0x80}},
        {2.0L, {0x82, 0, 0, 0, 0, 0x00}},
        {0.5L, {0x80, 0, 0, 0, 0, 0x00}},
        {1.5L, {0x81, 0, 0, 0, 0, 0x40}},
        {-10.0L, {0x84, 0, 0, 0, 0, 0xA0}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Real48(c.valeur).Octets(), c.octets) << static_cast<double>(c.valeur);
        EXPECT_EQ(Real48::DepuisOctets(c.octets).Valeur(), static_cast<double>(c.valeur));
    }
    const Real48 r = 3.14159265358979L;
    // A value not exact in 40 bits still comes back from its bytes equal to its stored, already
    // rounded value.
    EXPECT_EQ(Real48::DepuisOctets(r.Octets()).Valeur(), r.Valeur());
}
