#pragma once
// The 2D display benchmark without windows of the toolkit:
//   kv_bench_video2D --batch [--json] [--rapport] [--publier …]
// The test window still opens, on the current X display (no resolution question): the drawing
// is what is measured.
#include "common/noyau/KVBatch.h"
#include "kernels/video2d/KVCanevasVideo.h"

namespace kv::video2d {

// The batch description of the program; the workload can be reduced (tests).
ProgrammeBatch ProgrammeBatchVideo2D(ChargeVideo2D charge = {});

} // namespace kv::video2d
