#pragma once
// The global performance program without windows of the toolkit:
//   kv_bench_global --batch [--json] [--disque CHEMIN] [--rapport] [--publier …]
// The 2D test window still opens on the current X display: without one the run ends at once with
// a French message (exit code 1), as it does when the drive cannot be read.
#include "common/noyau/KVBatch.h"
#include "programs/commun_experts/MesureExperts.h"

#include <functional>

namespace kv::global {

// Makes the measurements for the drives of one run (those of --disque, else the machine's).
using FabriqueNoyauxGlobaux = std::function<kv::experts::NoyauxExperts(const TableDisques& disques)>;

// The batch description of the program; the measurements can be replaced (tests).
ProgrammeBatch ProgrammeBatchGlobal(FabriqueNoyauxGlobaux fabrique = [](const TableDisques& d) {
    return kv::experts::NoyauxReels(d);
});

} // namespace kv::global
