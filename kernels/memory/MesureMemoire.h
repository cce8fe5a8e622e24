#pragma once
// The memory measurement as the test pages and the batch mode run it: the copy-rate protocol and
// the cache sweep, replaceable so that a test runs the pages with instant fake results.
#include "kernels/memory/KI99_PerfMemoire.h"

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

} // namespace kv::mem
