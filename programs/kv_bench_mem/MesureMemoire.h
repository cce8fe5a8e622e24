#pragma once
// The memory measurement shared by the test page and the batch mode, and the way the program
// writes a rate.
#include "kernels/memory/KI99_PerfMemoire.h"

#include <QString>

#include <functional>

namespace kv::mem {

// The two measurements, replaceable so that a test can run the page with instant fake results.
struct NoyauxMemoire {
    // The full copy-rate protocol; the argument lets the interface process its messages.
    std::function<MesureDebitCopie(std::function<void()> traiterMessages)> debitCopie;
    // The 14-size sweep (writes DebitsBlocs, DebitL1, DebitL2, DebitRAM).
    std::function<void()> debitsCache;
};
NoyauxMemoire NoyauxReels();

// A rate in bytes per ms: above 1024, r × 0.001 with one decimal and a point, then " Mo/s"
// (45 678 gives "45.7 Mo/s"); otherwise the whole number and " Ko/s" ("1024 Ko/s").
QString FormaterDebit(std::int32_t debit);

} // namespace kv::mem
