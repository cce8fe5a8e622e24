#pragma once
// Result variables of one process: written by the test pages, read by programs that chain
// several tests. They start at 0 and live as long as the process.
#include <cstdint>

namespace kv {

extern std::int32_t IndiceCPU;
extern std::int32_t IndiceMem;
extern std::int32_t IndiceHD;
extern std::int32_t IndiceVideo2D;
extern std::int32_t IndiceCD;
extern std::int32_t IndiceGlobal;

} // namespace kv
