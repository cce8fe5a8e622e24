#pragma once
// The multithread benchmark without windows.
#include "common/noyau/KVBatch.h"
#include "kernels/multithread/MesureMultiThread.h"

namespace kv::mt {

// The batch description of the program; the threads' kernels can be replaced (tests).
ProgrammeBatch ProgrammeBatchMT(std::function<NoyauDhrystone(int numero)> noyaux = {});

} // namespace kv::mt
