#pragma once
// The hard disk benchmark without windows:
//   kv_bench_hd --batch [--json] [--disque CHEMIN] …
// CHEMIN is a block device or an image file standing for one; by default the first physical drive.
#include "common/noyau/KVBatch.h"
#include "kernels/disk/MesureHD.h"

#include <functional>

namespace kv::hd {

// Makes the measurements for the drives of one run (those of --disque, else the machine's).
using FabriqueNoyauxHD = std::function<NoyauxHD(const TableDisques& disques)>;

// The batch description of the program; the measurements can be replaced (tests).
ProgrammeBatch ProgrammeBatchHD(FabriqueNoyauxHD fabrique = NoyauxReels);

} // namespace kv::hd
