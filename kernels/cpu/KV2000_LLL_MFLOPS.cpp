// Livermore loops 1 to 14: hydro fragment, inner products, banded and tri-diagonal equations,
// equation of state, ADI integration, predictors, sums and differences, particle in cell.
//
// Measured: each kernel repeated ITER times between two tick readings; every expression is
// evaluated in extended precision (long double) and stored as a double, on one data block with
// the published storage association of P (kernel 13) and PX (kernels 9 and 10).
// Left out on purpose: the published checksums and the other ten kernels. The re-initialisation
// of kernels 13 and 14 is timed alone and subtracted; the clock overhead is subtracted.
// Kept from the optimiser: each repetition is a noipa call, so repetitions can be neither merged
// nor hoisted and all of the block is in memory before and after each one; every floating-point
// result is written with a volatile double store, so no store is dropped, merged or reordered.
// Built with -ffp-contract=off and without -ffast-math.
#include "kernels/cpu/KV2000_LLL_MFLOPS.h"

#include <cmath>
#include <cstdlib>

#include "kernels/cpu/KVAppelReel.h"

namespace kv {

namespace {

using Etendu = long double;
using D = DonneesLivermore;

// Scale factor of kernel 6's final pass over X(2..997).
constexpr Etendu Facteur6 = 0.6666L;

// Every kernel result goes through here. The long double expression is rounded to double only at
// the store, so the intermediate terms keep extended precision while each stored value is a
// double.
inline void Stocker(double& cible, Etendu valeur)
{
    *static_cast<volatile double*>(&cible) = static_cast<double>(valeur);
}

// Trunc toward zero, then to 32 bits.
inline std::int32_t Tronquer(double v) { return static_cast<std::int32_t>(static_cast<std::int64_t>(v)); }

// Hydro fragment over X(1..400), reading Z up to Z(411); Q is reset to 0 and used as the additive
// term.
KV_APPEL_REEL void Noyau1(D& d)
{
    Stocker(d.Q, 0);
    for (int k = 1; k <= 400; ++k)
        Stocker(d.X(k), d.Q + d.Y(k) * (Etendu(d.R) * d.Z(k + 10) + Etendu(d.T) * d.Z(k + 11)));
}

// Inner product of Z and X over 1..1000, five terms per step (k = 1, 6, …, 996), with Q rounded
// back to double after each group of five.
KV_APPEL_REEL void Noyau2(D& d)
{
    Stocker(d.Q, 0);
    for (int k = 1; k <= 996; k += 5)
        Stocker(d.Q, Etendu(d.Q) + Etendu(d.Z(k)) * d.X(k) + Etendu(d.Z(k + 1)) * d.X(k + 1)
                         + Etendu(d.Z(k + 2)) * d.X(k + 2) + Etendu(d.Z(k + 3)) * d.X(k + 3)
                         + Etendu(d.Z(k + 4)) * d.X(k + 4));
}

KV_APPEL_REEL void Noyau3(D& d)
{
    Stocker(d.Q, 0);
    // Same inner product one term at a time, so Q is rounded to double after every term and the
    // result can differ from Noyau2's.
    for (int k = 1; k <= 1000; ++k)
        Stocker(d.Q, Etendu(d.Q) + Etendu(d.Z(k)) * d.X(k));
}

KV_APPEL_REEL void Noyau4(D& d)
{
    // Banded equations: l takes 7, 57 and 107, updating X(6), X(56) and X(106). Each pass takes
    // 169 products (j = 30..870 step 5) while lw walks X(l), X(l + 1), … up to X(l + 168), then
    // scales by Y(5).
    for (int l = 7; l <= 107; l += 50) {
        int lw = l;
        for (int j = 30; j <= 870; j += 5) {
            Stocker(d.X(l - 1), Etendu(d.X(l - 1)) - Etendu(d.X(lw)) * d.Y(j));
            ++lw;
        }
        Stocker(d.X(l - 1), Etendu(d.Y(5)) * d.X(l - 1));
    }
}

KV_APPEL_REEL void Noyau5(D& d)
{
    // Tri-diagonal elimination unrolled by three: i = 2, 5, …, 995 covers X(2..997), each X(i)
    // using the X(i − 1) just stored.
    for (int i = 2; i <= 995; i += 3) {
        Stocker(d.X(i), Etendu(d.Z(i)) * (Etendu(d.Y(i)) - d.X(i - 1)));
        Stocker(d.X(i + 1), Etendu(d.Z(i + 1)) * (Etendu(d.Y(i + 1)) - d.X(i)));
        Stocker(d.X(i + 2), Etendu(d.Z(i + 2)) * (Etendu(d.Y(i + 2)) - d.X(i + 1)));
    }
}

KV_APPEL_REEL void Noyau6(D& d)
{
    // Backward sweep: k runs from 997 down to 4 in steps of 3, each step updating X(k), X(k − 1)
    // and X(k − 2), so X(998) is read and X(2) is the last one written.
    for (int j = 3; j <= 996; j += 3) {
        const int k = 1000 - j;
        Stocker(d.X(k), Etendu(d.X(k)) - Etendu(d.Z(k)) * d.X(k + 1));
        Stocker(d.X(k - 1), Etendu(d.X(k - 1)) - Etendu(d.Z(k - 1)) * d.X(k));
        Stocker(d.X(k - 2), Etendu(d.X(k - 2)) - Etendu(d.Z(k - 2)) * d.X(k - 1));
    }
    for (int j = 2; j <= 997; ++j)
        Stocker(d.X(j), Facteur6 * d.X(j));
}

KV_APPEL_REEL void Noyau7(D& d)
{
    // R and T are read into extended precision once, outside the loop; U is read up to U(126).
    const Etendu r = d.R;
    const Etendu t = d.T;
    for (int m = 1; m <= 120; ++m)
        Stocker(d.X(m), d.U(m) + r * (d.Z(m) + r * d.Y(m))
                            + t * (d.U(m + 3) + r * (d.U(m + 2) + r * d.U(m + 1))
                                   + t * (d.U(m + 6) + r * (d.U(m + 5) + r * d.U(m + 4)))));
}

// U[ky][kx][nl], 1-based.
inline double& Ui(double (&u)[22][5][2], int ky, int kx, int nl) { return u[ky - 1][kx - 1][nl - 1]; }

// ADI integration on columns kx = 2, 3 and rows ky = 2..21. It reads only plane nl = 1 and writes
// only plane nl = 2, so every repetition computes the same values.
KV_APPEL_REEL void Noyau8(D& d)
{
    constexpr int nl1 = 1;
    constexpr int nl2 = 2;
    for (int kx = 2; kx <= 3; ++kx) {
        for (int ky = 2; ky <= 21; ++ky) {
            // DU1..DU3 are stored and then read back below, so each difference is rounded to
            // double before use.
            Stocker(d.DU1, Etendu(Ui(d.U1, ky + 1, kx, nl1)) - Ui(d.U1, ky - 1, kx, nl1));
            Stocker(d.DU2, Etendu(Ui(d.U2, ky + 1, kx, nl1)) - Ui(d.U2, ky - 1, kx, nl1));
            Stocker(d.DU3, Etendu(Ui(d.U3, ky + 1, kx, nl1)) - Ui(d.U3, ky - 1, kx, nl1));
            Stocker(Ui(d.U1, ky, kx, nl2), Ui(d.U1, ky, kx, nl1) + Etendu(d.A11) * d.DU1 + Etendu(d.A12) * d.DU2
                                               + Etendu(d.A13) * d.DU3
                                               + Etendu(d.SIG) * (Ui(d.U1, ky, kx + 1, nl1) - 2 * Etendu(Ui(d.U1, ky, kx, nl1))
                                                                  + Ui(d.U1, ky, kx - 1, nl1)));
            Stocker(Ui(d.U2, ky, kx, nl2), Ui(d.U2, ky, kx, nl1) + Etendu(d.A21) * d.DU1 + Etendu(d.A22) * d.DU2
                                               + Etendu(d.A23) * d.DU3
                                               + Etendu(d.SIG) * (Ui(d.U2, ky, kx + 1, nl1) - 2 * Etendu(Ui(d.U2, ky, kx, nl1))
                                                                  + Ui(d.U2, ky, kx - 1, nl1)));
            Stocker(Ui(d.U3, ky, kx, nl2), Ui(d.U3, ky, kx, nl1) + Etendu(d.A31) * d.DU1 + Etendu(d.A32) * d.DU2
                                               + Etendu(d.A33) * d.DU3
                                               + Etendu(d.SIG) * (Ui(d.U3, ky, kx + 1, nl1) - 2 * Etendu(Ui(d.U3, ky, kx, nl1))
                                                                  + Ui(d.U3, ky, kx - 1, nl1)));
        }
    }
}

KV_APPEL_REEL void Noyau9(D& d)
{
    // PX(1, i) is rebuilt from rows 3 and 5..13 of the same column, for columns 1..100.
    for (int i = 1; i <= 100; ++i)
        Stocker(d.PX(1, i), 0.1L * d.PX(13, i) + 0.2L * d.PX(12, i) + 0.3L * d.PX(11, i) + 0.4L * d.PX(10, i)
                                + 0.5L * d.PX(9, i) + 0.6L * d.PX(8, i) + 0.7L * d.PX(7, i)
                                + 0.8L * (Etendu(d.PX(5, i)) + d.PX(6, i)) + d.PX(3, i));
}

// Rows 5..13 of each column are replaced by successive differences carried through AR, BR and CR,
// and row 14 receives the last one. PX changes on each repetition, so a repetition starts from the
// previous one's output.
KV_APPEL_REEL void Noyau10(D& d)
{
    for (int i = 1; i <= 100; ++i) {
        // CX[4] is row 5 in the 1-based row numbering PX uses.
        Stocker(d.AR, d.CX[4][i - 1]);
        Stocker(d.BR, Etendu(d.AR) - d.PX(5, i));
        Stocker(d.PX(5, i), d.AR);
        Stocker(d.CR, Etendu(d.BR) - d.PX(6, i));
        Stocker(d.PX(6, i), d.BR);
        Stocker(d.AR, Etendu(d.CR) - d.PX(7, i));
        Stocker(d.PX(7, i), d.CR);
        Stocker(d.BR, Etendu(d.AR) - d.PX(8, i));
        Stocker(d.PX(8, i), d.AR);
        Stocker(d.CR, Etendu(d.BR) - d.PX(9, i));
        Stocker(d.PX(9, i), d.BR);
        Stocker(d.AR, Etendu(d.CR) - d.PX(10, i));
        Stocker(d.PX(10, i), d.CR);
        Stocker(d.BR, Etendu(d.AR) - d.PX(11, i));
        Stocker(d.PX(11, i), d.AR);
        Stocker(d.CR, Etendu(d.BR) - d.PX(12, i));
        Stocker(d.PX(12, i), d.BR);
        Stocker(d.PX(14, i), Etendu(d.CR) - d.PX(13, i));
        Stocker(d.PX(13, i), d.CR);
    }
}

KV_APPEL_REEL void Noyau11(D& d)
{
    Stocker(d.X(1), d.Y(1));
    // Running sum X(k) = X(k − 1) + Y(k): each step depends on the double just stored.
    for (int k = 2; k <= 1000; ++k)
        Stocker(d.X(k), Etendu(d.X(k - 1)) + d.Y(k));
}

KV_APPEL_REEL void Noyau12(D& d)
{
    // First differences X(k) = Y(k + 1) − Y(k) for k = 1..999.
    for (int k = 1; k <= 999; ++k)
        Stocker(d.X(k), Etendu(d.Y(k + 1)) - d.Y(k));
}

// Resets rows 1..4 of P over 512 columns. Noyau13 calls it first so every repetition starts from
// the same particles, and Executer times it again alone to subtract its cost.
KV_APPEL_REEL void Reinit13(D& d)
{
    for (int r = 1; r <= 4; ++r)
        for (int i = 1; i <= 512; ++i)
            d.P(r, i) = 1.00025;
}

KV_APPEL_REEL void Noyau13(D& d)
{
    Reinit13(d);
    for (int ip = 1; ip <= 128; ++ip) {
        // With the initialised data: P(1, ip) = 1.00025 truncates to i1 = 1, so B and C are read
        // at [0][0]. P(3) becomes 2.0005 and P(1) becomes 3.00075, so i2 = 3. With E = F = 1, the
        // cell incremented is H[3][3].
        const std::int32_t i1 = Tronquer(d.P(1, ip));
        const std::int32_t j1 = Tronquer(d.P(2, ip));
        Stocker(d.P(3, ip), Etendu(d.P(3, ip)) + d.B[i1 - 1][j1 - 1]);
        Stocker(d.P(4, ip), Etendu(d.P(4, ip)) + d.C[i1 - 1][j1 - 1]);
        Stocker(d.P(1, ip), Etendu(d.P(1, ip)) + d.P(3, ip));
        Stocker(d.P(2, ip), Etendu(d.P(2, ip)) + d.P(4, ip));
        std::int32_t i2 = Tronquer(d.P(1, ip));
        std::int32_t j2 = Tronquer(d.P(2, ip));
        Stocker(d.P(1, ip), Etendu(d.P(1, ip)) + d.Y(i2 + 32));
        Stocker(d.P(2, ip), Etendu(d.P(2, ip)) + d.Z(j2 + 32));
        // E and F are read at 0-based offset i2 + 31, the 1-based index i2 + 32 used for Y and Z
        // above.
        i2 += d.E[i2 + 31];
        j2 += d.F[j2 + 31];
        Stocker(d.H[i2 - 1][j2 - 1], Etendu(d.H[i2 - 1][j2 - 1]) + 1);
    }
}

// Resets the 150 positions and velocities. Like Reinit13 it runs inside the kernel and is timed
// separately in Executer.
KV_APPEL_REEL void Reinit14(D& d)
{
    for (int k = 0; k < 150; ++k) {
        d.VX[k] = 0.001;
        d.XX[k] = 0.001;
    }
}

KV_APPEL_REEL void Noyau14(D& d)
{
    Reinit14(d);
    for (int k = 1; k <= 150; ++k) {
        // ix goes from 3 (k = 1) to 21 (k = 150), so EX and DEX are read within their first 21
        // entries.
        const std::int32_t ix = k / 8 + 3;
        Stocker(d.XI, ix);
        Stocker(d.VX[k - 1], Etendu(d.VX[k - 1]) + d.EX[ix - 1] + (Etendu(d.XX[k - 1]) - d.XI) * d.DEX[ix - 1]);
        Stocker(d.XX[k - 1], Etendu(d.XX[k - 1]) + d.VX[k - 1] + d.FLX);
        // ir is the integer part of the position and RX its fractional part; XX is rebuilt as ir +
        // RX.
        std::int32_t ir = Tronquer(d.XX[k - 1]);
        Stocker(d.RX, Etendu(d.XX[k - 1]) - ir);
        Stocker(d.XX[k - 1], ir + Etendu(d.RX));
        // Folding ir into 0..63 keeps RH[ir + 1] within the 68 entries Initialiser fills.
        ir = std::abs(ir) % 64;
        // One unit of charge is split between cells ir and ir + 1 by the fractional part: RX =
        // 0.25 adds 0.75 to RH[ir] and 0.25 to RH[ir + 1].
        Stocker(d.RH[ir], Etendu(d.RH[ir]) + 1 - d.RX);
        Stocker(d.RH[ir + 1], Etendu(d.RH[ir + 1]) + d.RX);
    }
}

using Noyau = void (*)(D&);
// Indexed by kernel number − 1; Executer and ExecuterNoyau both depend on this order.
constexpr Noyau Noyaux[14] = {Noyau1, Noyau2, Noyau3, Noyau4, Noyau5, Noyau6, Noyau7,
                              Noyau8, Noyau9, Noyau10, Noyau11, Noyau12, Noyau13, Noyau14};

} // namespace

// With single set there is one repetition, whatever x is. Otherwise x / 3 + 1 is rounded to
// nearest: x = 30 gives 11, x = 4 gives 2.333, rounded to 2.
std::uint16_t RepetitionsLivermore(bool single, double x)
{
    if (single)
        return 1;
    return static_cast<std::uint16_t>(std::llrintl(static_cast<Etendu>(x) * (1.0L / 3) + 1));
}

// Work is iter times the kernel's operation count, scaled by 0.001 and divided by milliseconds:
// iter 10 and a count of 800 in 4 ms give 0.001 × 8000 / 4 = 2 MFLOPS. A zero or negative time,
// which the overhead subtractions in Executer can produce, gives 0.
double MflopsNoyauLivermore(std::uint16_t iter, int k, std::int64_t tempsMs)
{
    if (tempsMs <= 0)
        return 0;
    const std::int32_t operations = static_cast<std::int32_t>(iter) * OperationsLivermore[k - 1];
    return static_cast<double>(0.001L * operations / tempsMs);
}

// Arithmetic mean over all fourteen kernels. A kernel reported as 0 still counts in the division
// by 14, and the running sum is rounded to double after each addition.
double MoyenneMflopsLivermore(std::uint16_t iter, const std::array<std::int64_t, 14>& tempsMs,
                              std::array<double, 14>* mflops)
{
    double somme = 0;
    for (int k = 1; k <= 14; ++k) {
        const double m = MflopsNoyauLivermore(iter, k, tempsMs[k - 1]);
        // mflops may be null when only the mean is wanted.
        if (mflops != nullptr)
            (*mflops)[k - 1] = m;
        somme = static_cast<double>(Etendu(somme) + m);
    }
    return static_cast<double>(Etendu(somme) / 14);
}

// Gives the block fixed starting values, so each run starts from the same data; PX and CX are set
// separately by PreparerPredicteurs.
void EtatLivermore::Initialiser()
{
    auto& d = d_;
    for (int k = 1; k <= 1000; ++k) {
        d.X(k) = 1.11;
        d.Y(k) = 1.123;
        d.Z(k) = 0.321;
        d.U(k) = 0.00025;
    }
    for (int ky = 0; ky < 22; ++ky)
        for (int kx = 0; kx < 5; ++kx)
            for (int nl = 0; nl < 2; ++nl) {
                // The values are linear in kx and do not depend on ky. In Noyau8 both the ky
                // differences and the kx second difference are therefore zero, and plane 2
                // receives plane 1's values.
                d.U1[ky][kx][nl] = kx + 1;
                d.U2[ky][kx][nl] = 2 * (kx + 1);
                d.U3[ky][kx][nl] = 3 * (kx + 1);
            }
    for (int i = 0; i < 64; ++i)
        for (int j = 0; j < 8; ++j) {
            d.B[i][j] = 1.00025;
            d.C[i][j] = 1.00025;
            d.H[i][j] = 1.00025;
        }
    for (int i = 0; i < 192; ++i) {
        d.E[i] = 1;
        d.F[i] = 1;
    }
    for (int i = 1; i <= 67; ++i) {
        // EX and DEX hold 1..67 at indices 0..66.
        d.EX[i - 1] = i;
        d.DEX[i - 1] = i;
    }
    for (int i = 0; i <= 67; ++i)
        d.RH[i] = i;
    for (int k = 0; k < 150; ++k) {
        d.VX[k] = 0.001;
        d.XX[k] = 0.001;
    }
    d.R = 4.86;
    d.T = 276.0;
    d.Q = 0;
    d.A11 = 0.5;
    d.A12 = 0.33;
    d.A13 = 0.25;
    d.SIG = 0.8;
    d.A21 = 0.2;
    d.A22 = 0.167;
    d.A23 = 0.141;
    d.A31 = 0.125;
    d.A32 = 0.111;
    d.A33 = 0.1;
    d.FLX = 4.689;
    d.DU1 = d.DU2 = d.DU3 = 0;
    d.AR = d.BR = d.CR = 0;
    d.XI = d.RX = 0;
}

// Sets every PX(r, i) and CX entry of rows 1..15 to i. Executer calls it just before kernel 9,
// outside any timed interval.
void EtatLivermore::PreparerPredicteurs()
{
    for (int r = 1; r <= 15; ++r)
        for (int i = 1; i <= 100; ++i) {
            d_.PX(r, i) = i;
            d_.CX[r - 1][i - 1] = i;
        }
}

// k is the kernel number, 1..14.
void EtatLivermore::ExecuterNoyau(int k)
{
    Noyaux[k - 1](d_);
}

double EtatLivermore::Executer(bool single, double x, const SourceTicks& source)
{
    iter_ = RepetitionsLivermore(single, x);
    Initialiser();
    std::array<std::int64_t, 14> ticks{};
    for (int k = 1; k <= 14; ++k) {
        // Kernels 9 and 10 start from freshly prepared predictors, after kernels 1..8 have run.
        if (k == 9)
            PreparerPredicteurs();
        const Noyau noyau = Noyaux[k - 1];
        const std::uint32_t debut = source();
        // The repetitions run back to back, each on the data the previous one left, between two
        // readings of the tick source.
        for (std::uint32_t r = 0; r < iter_; ++r)
            noyau(d_);
        const std::uint32_t fin = source();
        // The unsigned difference of two 32-bit readings stays correct across one counter wrap.
        ticks[k - 1] = static_cast<std::uint32_t>(fin - debut);
        // For kernels 13 and 14, the same number of bare re-initialisations is timed right after
        // and subtracted, leaving only the kernel's own work.
        if (k >= 13) {
            const Noyau reinit = k == 13 ? Reinit13 : Reinit14;
            for (std::uint32_t r = 0; r < iter_; ++r)
                reinit(d_);
            const std::uint32_t fin2 = source();
            ticks[k - 1] -= static_cast<std::uint32_t>(fin2 - fin);
        }
    }
    // Two back-to-back readings measure the cost of one clock read, which is then taken off every
    // kernel's time.
    const std::uint32_t t = source();
    t0_ = static_cast<std::uint32_t>(source() - t);
    // A time can end up zero or negative here; MflopsNoyauLivermore then reports 0 for that
    // kernel.
    for (int k = 0; k < 14; ++k)
        temps_[k] = ticks[k] - t0_;
    return MoyenneMflopsLivermore(iter_, temps_, &mflops_);
}

double LivermoreLoops(bool single, double x)
{
    // Built on the first call and reused; each call re-runs Initialiser on the same block before
    // measuring.
    static EtatLivermore etat;
    return etat.Executer(single, x, GetTickCount);
}

} // namespace kv
