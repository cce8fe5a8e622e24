#pragma once
// The hard disk benchmark without windows:
//   kv_bench_hd --batch [--json] [--disque CHEMIN] …
// CHEMIN is a block device or an image file standing for one; by default the first physical drive.
#include "common/KVBatch.h"
#include "programs/kv_bench_hd/MesureHD.h"

namespace kv::hd {

// The batch description of the program; the measurements can be replaced (tests).
ProgrammeBatch ProgrammeBatchHD(NoyauxHD noyaux = NoyauxReels());

} // namespace kv::hd
