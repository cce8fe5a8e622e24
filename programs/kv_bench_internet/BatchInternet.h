#pragma once
// The internet benchmark without windows:
//   kv_bench_internet --batch [--json] [--rapport] [--publier …]
// The download server is that of KORVEL_SERVEUR_TESTHTTP, as with windows.
#include "common/noyau/KVBatch.h"
#include "kernels/internet/MesureInternet.h"

namespace kv::internet {

// The batch description of the program; the clock and time-outs can be replaced (tests).
ProgrammeBatch ProgrammeBatchInternet(kv::EnvironnementInternet env = {});

} // namespace kv::internet
