#pragma once
// The launcher's batch mode: the overview pages printed as label/value rows.
#include "platform/KVRacines.h"

#include <QString>

namespace kv::sysinfo {

// The roots of a captured machine unpacked under `dossier` (proc, sys, etc, dpkg…).
Racines RacinesSous(const QString& dossier);

// Called by the launcher's main when --batch is on its command line; returns the exit code.
int ExecuterBatchInfos(int argc, char** argv);

} // namespace kv::sysinfo
