#pragma once
// The memory measurement as the test pages and the batch mode run it: the copy-rate protocol and
// the cache sweep, replaceable so that a test runs the pages with instant fake results.
#include "kernels/memory/KI99_PerfMemoire.h"
#include "platform/KVRacines.h"

#include <cstddef>
#include <functional>

namespace kv::mem {

// The two measurements, replaceable so that a test can run the page with instant fake results.
struct NoyauxMemoire {
    // The full copy-rate protocol; the argument lets the interface process its messages.
    std::function<MesureDebitCopie(std::function<void()> traiterMessages)> debitCopie;
    // The 14-size sweep and the RAM block (writes DebitsBlocs, DebitL1, DebitL2, DebitRAM,
    // BlocDebitRAM).
    std::function<void()> debitsCache;
    // The weak point finder's 12-size sweep (entries 1 to 12, DebitL1, DebitL2, DebitRAM from the
    // 2 MiB blocks).
    std::function<void()> debitsCacheRapide;
};
// The real kernels; the sweep's RAM block follows the caches the system reports under racines.
NoyauxMemoire NoyauxReels(const Racines& racines = RacinesDuSysteme());

// TailleBlocRAM of the last-level cache the system reports under racines (the assumed one when it
// reports none).
std::size_t TailleBlocRAMDuSysteme(const Racines& racines);

} // namespace kv::mem
