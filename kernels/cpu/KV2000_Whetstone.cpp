// Whetstone, eleven-module double-precision form: floating-point arithmetic on simple variables
// and array elements, conditional jumps, 8-bit integer arithmetic, trigonometric and standard
// functions, procedure calls.
//
// Measured: modules 1 to 4 and 6 to 11 with this program's counts (N1 = 2, N2 = 10, N6 = 95,
// N8 = 800 per loop) and its own P3; every expression is evaluated in extended precision
// (long double, with the extended constants T and 1/T1) and stored as a double.
// Left out on purpose: module 5 (N5 = 0) and the published program's printouts; module 10 is set up
// but its count is 0. Only the modules are timed.
// Kept from the optimiser: every variable lives in a volatile field of the state, so each
// statement really loads its operands and really stores its double result, in program order, and
// no branch of module 4 can be folded away; PA, P3 and P0 are noipa, so every call is made.
// Built with -ffp-contract=off and without -ffast-math.
#include "kernels/cpu/KV2000_Whetstone.h"

#include "platform/KVErreur.h"

#include <cmath>

#include "kernels/cpu/KVAppelReel.h"

namespace kv {

namespace {

using Etendu = long double;

constexpr Etendu T = 0.499975L;
constexpr Etendu UnSurT1 = 1.999000499750125L; // 1 / 0.50025
constexpr double T2 = 2.00010000500025;        // the double nearest to 1 / 0.499975

inline std::uint8_t Octet(int v) { return static_cast<std::uint8_t>(v); }

// 32-bit wrapping arithmetic, as in the 32-bit reference build.
inline std::int32_t Fois32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
inline std::int32_t Plus32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t Moins32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline void Stocker(volatile double& cible, Etendu valeur) { cible = static_cast<double>(valeur); }

// I := 1 before the loop, I := I + 1 after each pass; the body runs n times.
template <typename Corps>
inline void Boucle(DonneesWhetstone& d, std::int32_t n, Corps corps)
{
    d.I = 1;
    for (std::int32_t reste = n; reste > 0; --reste) {
        corps();
        d.I = Plus32(d.I, 1);
    }
}

KV_APPEL_REEL void PA(volatile double* e)
{
    for (int j = 0; j < 6; ++j) {
        Stocker(e[0], (Etendu(e[0]) + e[1] + e[2] - e[3]) * T);
        Stocker(e[1], (Etendu(e[0]) + e[1] - e[2] + e[3]) * T);
        Stocker(e[2], (Etendu(e[0]) - e[1] + e[2] + e[3]) * T);
        Stocker(e[3], (-Etendu(e[0]) + e[1] + e[2] + e[3]) / T2);
    }
}

// This program's P3: computes from its arguments, not from X and Y, and halves instead of
// dividing by T2.
KV_APPEL_REEL void P3(volatile double& z, double a, double b)
{
    volatile double a1 = a;
    volatile double b1 = b;
    Stocker(a1, (Etendu(z) + a1) * T);
    Stocker(b1, (Etendu(a1) + b1) * T);
    Stocker(z, (Etendu(a1) + b1) * 0.5L);
}

KV_APPEL_REEL void P0(DonneesWhetstone& d)
{
    d.E1[d.J8 - 1] = d.E1[d.K8 - 1];
    d.E1[d.K8 - 1] = d.E1[d.L8 - 1];
    d.E1[d.L8 - 1] = d.E1[d.J8 - 1];
}

} // namespace

void EtatWhetstone::Preparer(bool single, double x)
{
    // Round half to even gives a 64-bit value; the 32-bit ITER keeps its low half.
    const long long arrondi = std::llrintl(static_cast<Etendu>(x) * (1.0L / 3) + 1);
    d_.ITER = single ? 1 : static_cast<std::int32_t>(static_cast<std::uint32_t>(arrondi));
    d_.N1 = Fois32(2, d_.ITER);
    d_.N2 = Fois32(10, d_.ITER);
    d_.N3 = Fois32(14, d_.ITER);
    d_.N4 = Fois32(345, d_.ITER);
    d_.N5 = 0;
    d_.N6 = Fois32(95, d_.ITER);
    d_.N7 = Fois32(32, d_.ITER);
    d_.N8 = Fois32(800, d_.ITER);
    d_.N9 = Fois32(616, d_.ITER);
    d_.N10 = 0;
    d_.N11 = Fois32(93, d_.ITER);
}

void EtatWhetstone::Module1(std::int32_t n)
{
    auto& d = d_;
    d.X1 = 1;
    d.X2 = -1;
    d.X3 = -1;
    d.X4 = -1;
    Boucle(d, n, [&] {
        Stocker(d.X1, (Etendu(d.X1) + d.X2 + d.X3 - d.X4) * T);
        Stocker(d.X2, (Etendu(d.X1) + d.X2 - d.X3 + d.X4) * T);
        Stocker(d.X3, (Etendu(d.X1) - d.X2 + d.X3 + d.X4) * T);
        Stocker(d.X4, (-Etendu(d.X1) + d.X2 + d.X3 + d.X4) * T);
    });
}

void EtatWhetstone::Module2(std::int32_t n)
{
    auto& d = d_;
    d.E1[0] = 1;
    d.E1[1] = -1;
    d.E1[2] = -1;
    d.E1[3] = -1;
    Boucle(d, n, [&] {
        Stocker(d.E1[0], (Etendu(d.E1[0]) + d.E1[1] + d.E1[2] - d.E1[3]) * T);
        Stocker(d.E1[1], (Etendu(d.E1[0]) + d.E1[1] - d.E1[2] + d.E1[3]) * T);
        Stocker(d.E1[2], (Etendu(d.E1[0]) - d.E1[1] + d.E1[2] + d.E1[3]) * T);
        Stocker(d.E1[3], (-Etendu(d.E1[0]) + d.E1[1] + d.E1[2] + d.E1[3]) * T);
    });
}

void EtatWhetstone::Module3(std::int32_t n)
{
    auto& d = d_;
    Boucle(d, n, [&] { PA(d.E1); });
}

void EtatWhetstone::Module4(std::int32_t n)
{
    auto& d = d_;
    d.J = 1;
    Boucle(d, n, [&] {
        if (d.J == 1)
            d.J = 2;
        else
            d.J = 3;
        if (d.J > 2)
            d.J = 0;
        else
            d.J = 1;
        if (d.J < 1)
            d.J = 1;
        else
            d.J = 0;
    });
}

void EtatWhetstone::Module6(std::int32_t n)
{
    auto& d = d_;
    d.J8 = 1;
    d.K8 = 2;
    d.L8 = 3;
    Boucle(d, n, [&] {
        d.J8 = Octet(d.J8 * (d.K8 - d.J8) * (d.L8 - d.K8));
        d.K8 = Octet(d.L8 * d.K8 - (d.L8 - d.J8) * d.K8);
        d.L8 = Octet((d.L8 - d.K8) * (d.K8 + d.J8));
        // E1[L - 1] and E1[K - 1], 1-based, computed in 32 bits from the 8-bit values.
        d.E1[d.L8 - 2] = static_cast<double>(d.J8 + d.K8 + d.L8);
        d.E1[d.K8 - 2] = static_cast<double>(d.J8 * d.K8 * d.L8);
    });
}

void EtatWhetstone::Module7(std::int32_t n)
{
    auto& d = d_;
    d.X = 0.5;
    d.Y = 0.5;
    Boucle(d, n, [&] {
        Stocker(d.X, T * std::atan(2 * std::sin(Etendu(d.X)) * std::cos(Etendu(d.X))
                                   / (std::cos(Etendu(d.X) + d.Y) + std::cos(Etendu(d.X) - d.Y) - 1)));
        Stocker(d.Y, T * std::atan(2 * std::sin(Etendu(d.Y)) * std::cos(Etendu(d.Y))
                                   / (std::cos(Etendu(d.X) + d.Y) + std::cos(Etendu(d.X) - d.Y) - 1)));
    });
}

void EtatWhetstone::Module8(std::int32_t n)
{
    auto& d = d_;
    d.X = 1;
    d.Y = 1;
    d.Z = 1;
    Boucle(d, n, [&] {
        P3(d.Z, static_cast<double>(Etendu(d.I) * d.Y), static_cast<double>(Etendu(d.Y) + d.Z));
    });
}

void EtatWhetstone::Module9(std::int32_t n)
{
    auto& d = d_;
    d.J8 = 1;
    d.K8 = 2;
    d.L8 = 3;
    d.E1[0] = 1;
    d.E1[1] = 2;
    d.E1[2] = 3;
    Boucle(d, n, [&] { P0(d); });
}

void EtatWhetstone::Module10(std::int32_t n)
{
    auto& d = d_;
    d.J = 2;
    d.K = 3;
    Boucle(d, n, [&] {
        d.J = Plus32(d.J, d.K);
        d.K = Plus32(d.J, d.K);
        d.J = Moins32(d.K, d.J);
        d.K = Moins32(Moins32(d.K, d.J), d.J);
    });
}

void EtatWhetstone::Module11(std::int32_t n)
{
    auto& d = d_;
    d.X = 0.75;
    Boucle(d, n, [&] { Stocker(d.X, std::sqrt(std::exp(std::log(Etendu(d.X)) * UnSurT1))); });
}

double EtatWhetstone::Executer(bool single, double x, const SourceTicks& source)
{
    Preparer(single, x);
    d_.Debut = source();
    Module1(d_.N1);
    Module2(d_.N2);
    Module3(d_.N3);
    Module4(d_.N4);
    Module6(d_.N6);
    Module7(d_.N7);
    Module8(d_.N8);
    Module9(d_.N9);
    Module10(d_.N10);
    Module11(d_.N11);
    d_.Ecoule = source() - d_.Debut;
    return TauxWhetstone(d_.ITER, d_.Ecoule);
}

double TauxWhetstone(std::int32_t iter, std::uint32_t ecouleMs)
{
    if (ecouleMs == 0)
        throw ErreurDivisionParZero();
    return static_cast<double>(Fois32(iter, 100) / (ecouleMs * 0.001L));
}

double Whetstone(bool single, double x)
{
    static EtatWhetstone etat;
    return etat.Executer(single, x, GetTickCount);
}

} // namespace kv
