#pragma once
// The first fourteen Livermore loops, the second floating-point workload of the processor
// benchmark: each kernel timed on its own, converted to MFLOPS with a fixed operation count, and
// the plain mean of the fourteen returned. All of the kernel's data lives in one EtatLivermore.
#include "platform/KVHorloge.h"

#include <array>
#include <cstdint>

namespace kv {

// Floating-point operations per repetition of kernels 1 to 14 (operations per iteration times
// iterations).
inline constexpr std::array<std::int32_t, 14> OperationsLivermore = {
    2000, 2000, 2000, 1029, 1992, 1992, 1920, 1440, 1700, 900, 999, 999, 896, 1650};

// The data block, in the published order. X, Y, Z and U are one run of 4000 doubles because two
// kernels see them through other shapes: P[1..4][1..512] of kernel 13 starts at X[1], and
// PX[1..15][1..100] of kernels 9 and 10 starts at Z[1] (rows 11 to 15 fall in U).
// The accessors take the published 1-based indices.
struct DonneesLivermore {
    double XYZU[4000] = {};
    double CX[15][100] = {};
    double U1[22][5][2] = {}, U2[22][5][2] = {}, U3[22][5][2] = {};
    double B[64][8] = {}, C[64][8] = {}, H[64][8] = {};
    std::int32_t E[192] = {}, F[192] = {};
    double EX[67] = {};
    double RH[68] = {}; // RH[0..67]: kernel 14 also writes index 0
    double DEX[67] = {};
    double VX[150] = {}, XX[150] = {};

    double R = 0, T = 0, Q = 0;
    double A11 = 0, A12 = 0, A13 = 0, SIG = 0, A21 = 0, A22 = 0, A23 = 0, A31 = 0, A32 = 0, A33 = 0;
    double FLX = 0;
    double DU1 = 0, DU2 = 0, DU3 = 0; // kernel 8
    double AR = 0, BR = 0, CR = 0;    // kernel 10
    double XI = 0, RX = 0;            // kernel 14

    double& X(int k) { return XYZU[k - 1]; }
    double& Y(int k) { return XYZU[999 + k]; }
    double& Z(int k) { return XYZU[1999 + k]; }
    double& U(int k) { return XYZU[2999 + k]; }
    double& P(int r, int i) { return XYZU[512 * (r - 1) + i - 1]; }
    double& PX(int r, int i) { return XYZU[2000 + 100 * (r - 1) + i - 1]; }
    double X(int k) const { return XYZU[k - 1]; }
    double Y(int k) const { return XYZU[999 + k]; }
    double Z(int k) const { return XYZU[1999 + k]; }
    double U(int k) const { return XYZU[2999 + k]; }
    double P(int r, int i) const { return XYZU[512 * (r - 1) + i - 1]; }
    double PX(int r, int i) const { return XYZU[2000 + 100 * (r - 1) + i - 1]; }
};

class EtatLivermore {
public:
    EtatLivermore() = default;
    EtatLivermore(const EtatLivermore&) = delete;
    EtatLivermore& operator=(const EtatLivermore&) = delete;

    // Initialises the data, runs each kernel Repetitions(single, x) times timed by `source`,
    // returns the mean MFLOPS of the fourteen kernels.
    double Executer(bool single, double x, const SourceTicks& source);

    // The data as at the start of a call, and PX and CX as just before kernel 9.
    void Initialiser();
    void PreparerPredicteurs();
    // One repetition of kernel k (1..14); for 13 and 14 their re-initialisation included.
    void ExecuterNoyau(int k);

    const DonneesLivermore& Donnees() const { return d_; }
    // For tests that set up data the published values never reach.
    DonneesLivermore& Donnees() { return d_; }

    // Last call: repetitions, per-kernel time in ms (clock overhead and re-initialisation
    // removed), clock overhead, per-kernel MFLOPS.
    std::uint16_t Repetitions() const { return iter_; }
    const std::array<std::int64_t, 14>& TempsMs() const { return temps_; }
    std::int64_t SurcoutHorlogeMs() const { return t0_; }
    const std::array<double, 14>& Mflops() const { return mflops_; }

private:
    DonneesLivermore d_;
    std::uint16_t iter_ = 0;
    std::array<std::int64_t, 14> temps_ = {};
    std::int64_t t0_ = 0;
    std::array<double, 14> mflops_ = {};
};

// 1 when single, else Round(x / 3 + 1) truncated to 16 bits (15000 gives 5 001).
std::uint16_t RepetitionsLivermore(bool single, double x);

// 0.001 * (iter * operations[k]) / time for kernel k (1..14); 0 when the time is not positive
// (a kernel too fast for the 1 ms clock, or a time made negative by the subtractions).
double MflopsNoyauLivermore(std::uint16_t iter, int k, std::int64_t tempsMs);

// Plain mean of the fourteen kernels' MFLOPS: a kernel at 0 still counts in the divisor.
double MoyenneMflopsLivermore(std::uint16_t iter, const std::array<std::int64_t, 14>& tempsMs,
                              std::array<double, 14>* mflops = nullptr);

// The processor benchmark's entry: the process-wide instance timed by GetTickCount.
// Not reentrant (GUI thread only).
double LivermoreLoops(bool single, double x);

} // namespace kv
