#pragma once
// The CD-ROM benchmark without windows:
//   kv_bench_cd --batch [--json] [--lecteur CHEMIN] …
// CHEMIN is an optical drive's device or a disc image standing for one; by default the first
// optical drive.
#include "common/KVBatch.h"
#include "programs/kv_bench_cd/MesureCD.h"

namespace kv::cd {

// The batch description of the program; the measurements can be replaced (tests).
ProgrammeBatch ProgrammeBatchCD(NoyauxCD noyaux = NoyauxReels());

} // namespace kv::cd
