#pragma once
// The memory card benchmark without windows:
//   kv_bench_cartemem --batch [--json] [--publier …] [--volume CHEMIN]
// CHEMIN is a mount point, or a folder standing for one; by default the first removable volume.
// There is no one to take the card out between the write and the read.
#include "common/noyau/KVBatch.h"

namespace kv::carte {

ProgrammeBatch ProgrammeBatchCarte();

} // namespace kv::carte
