#pragma once
// The memory benchmark without windows.
#include "common/noyau/KVBatch.h"
#include "kernels/memory/MesureMemoire.h"

namespace kv::mem {

// The batch description of the program; the measurements can be replaced (tests).
ProgrammeBatch ProgrammeBatchMemoire(NoyauxMemoire noyaux = NoyauxReels());

} // namespace kv::mem
