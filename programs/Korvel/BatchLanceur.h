#pragma once
// The launcher's batch mode: the overview pages printed as label/value rows.

namespace kv::lanceur {

// Called by the launcher's main when --batch is on its command line; returns the exit code.
int ExecuterBatchInfos(int argc, char** argv);

} // namespace kv::lanceur
