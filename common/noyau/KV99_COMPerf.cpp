/*
 * Definitions of the shared result variables, each starting at 0.
 */
#include "common/noyau/KV99_COMPerf.h"

namespace kv {

std::int32_t IndiceCPU = 0;
std::int32_t IndiceMem = 0;
std::int32_t IndiceHD = 0;
std::int32_t IndiceVideo2D = 0;
std::int32_t IndiceCD = 0;
std::int32_t IndiceGlobal = 0;

} // namespace kv
