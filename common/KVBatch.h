#pragma once
// The batch run of a program with windows: its application object, without any window shown,
// and the star form its reports draw their pictures with. Options,
// output and exit codes are in common/noyau/KVBatch.h.
#include "common/noyau/KVBatch.h"

namespace kv {

// The whole batch run: checks of a program with a `verifier`, application without windows,
// parsing, measurement, output, report, publication. Returns the exit code.
int ExecuterBatch(int argc, char** argv, const ProgrammeBatch& programme);

} // namespace kv
