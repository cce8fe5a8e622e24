#pragma once
// The launcher's batch mode: the overview pages printed as label/value rows.
#include "common/KVBatch.h"

namespace kv::lanceur {

// Korvel --batch [--json] [--pages N] [--racine DOSSIER] [--enregistrer F.sis] [--ouvrir F.sis]
ProgrammeBatch ProgrammeBatchLanceur();
// Called by the launcher's main when --batch is on its command line; returns the exit code.
int ExecuterBatchInfos(int argc, char** argv);

} // namespace kv::lanceur
