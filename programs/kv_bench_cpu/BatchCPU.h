#pragma once
// The processor benchmark without windows.
#include "common/noyau/KVBatch.h"
#include "kernels/cpu/MesureCPU.h"

namespace kv::cpu {

// The batch description of the program; the kernels can be replaced (tests).
ProgrammeBatch ProgrammeBatchCPU(NoyauxCPU noyaux = NoyauxReels());

} // namespace kv::cpu
