#pragma once
// The multithread run and its results, without any window: one thread three times (the best is
// kept), then 2, 4 and 8 simultaneous threads; KV-mt (efficiency of the 4-thread step in percent
// of one thread, floored at 100) and KV-mcpu (total power of the 4-thread step).
// The test page and the batch mode both call these, so they always agree.
#include "kernels/commun/KVClasse.h"
#include "kernels/multithread/KV_BenchThread.h"

#include <array>
#include <cstdint>
#include <functional>

namespace kv::mt {

// [0] best single thread, [1..2] the 2-thread step, [3..6] the 4-thread step, [7..14] the
// 8-thread step, each step in thread creation order.
using TableThreads = std::array<double, 15>;

// The program-wide table of the last run (the results page rounds it in place).
extern TableThreads ResultatsThreads;

// KV-mt below this is reported as the floor value.
inline constexpr double SeuilPlancherMT = 103;
inline constexpr double PlancherMT = 100;

struct DeroulementMT {
    // The kernel run by the n-th thread created (0..16, creation order). Empty: the real kernel.
    std::function<NoyauDhrystone(int numero)> noyauDuThread;
    double parametre = ParametreDhrystone;
    // At the start of step n (1: one thread three times, 2, 3, 4: 2, 4, 8 threads).
    std::function<void(int etape)> afficherEtape;
    // Before each of the three single threads (the program lets pending messages run, then waits 200 ms).
    std::function<void()> avantThreadSeul;
};

// Steps 1 to 4 and the copy of the 15 indices into `resultats`. Each step waits for all its
// threads before the next starts; an error of a thread is raised once all of its step have ended.
void ExecuterEtapes(const DeroulementMT& deroulement, TableThreads& resultats);

// KV-mt: Round(sum of [3..6] × 100 ÷ [0]) in extended precision, half to even; below 103 it
// becomes 100. A best single-thread index of 0 raises ErreurDivisionParZero.
double CalculerIndiceMT(const TableThreads& resultats);

// The value as fixed-point text with one decimal, read back: the decimal form of the double to
// 15 significant digits, then half away from zero on the first decimal (34.95 gives 35.0).
double ArrondirUneDecimale(double valeur);
void ArrondirResultats(TableThreads& resultats);

// s: [3] + [4] + [5] + [6] (the 4-thread step), in extended precision, as a double.
double SommeEtapeQuatreThreads(const TableThreads& resultats);
// KV-mcpu: Round(s), half to even.
std::int32_t CalculerIndiceMCPU(double s);

// Stars (0..4) of the two indices; the results page shows no class text for them.
inline constexpr PalierClasse EchelleMT[] = {
    {300, "", 4}, {200, "", 3}, {150, "", 2}, {110, "", 1}, {SansSeuil, "", 0},
};
inline constexpr PalierClasse EchelleMCPU[] = {
    {200, "", 4}, {90, "", 3}, {70, "", 2}, {30, "", 1}, {SansSeuil, "", 0},
};
// KV-mt is a whole number (CalculerIndiceMT rounds it).
int EtoilesMT(double indiceMT);
int EtoilesMCPU(std::int32_t indice);

} // namespace kv::mt
