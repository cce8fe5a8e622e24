#pragma once
// The CD-ROM benchmark without windows:
//   kv_bench_cd --batch [--json] [--lecteur CHEMIN] …
// CHEMIN is an optical drive's device or a disc image standing for one; by default the first
// optical drive.
#include "common/noyau/KVBatch.h"
#include "kernels/cdrom/MesureCD.h"

#include <functional>

namespace kv::cd {

// Makes the measurements for the drives of one run (that of --lecteur, else the machine's).
using FabriqueNoyauxCD = std::function<NoyauxCD(const TableLecteursCD& lecteurs)>;

// The batch description of the program; the measurements can be replaced (tests).
ProgrammeBatch ProgrammeBatchCD(FabriqueNoyauxCD fabrique = NoyauxReels);

} // namespace kv::cd
