#pragma once
// Batch mode: the lists, one process's details, or the safe stop of one process, without windows.
//   kv_processwatch --batch [--json] [--liste process,drivers,services,demarrage,navigateur]
//   kv_processwatch --batch [--json] --details PID
//   kv_processwatch --batch --stopper PID [--debut DEBUT]
#include "common/noyau/KVBatch.h"
#include "programs/kv_processwatch/SourcesProcessWatch.h"

namespace kv::processwatch {

ProgrammeBatch ProgrammeBatchProcessWatch();

// The parts of the run, on any sources (the tests give theirs).
ResultatBatch ResultatListes(const SourcesProcessWatch& sources, const QStringList& listes);
ResultatBatch ResultatDetails(const SourcesProcessWatch& sources, int pid);
// Throws kv::Erreur("Impossible de stopper ce process.") when the process is not stopped.
ResultatBatch ResultatStopper(const SourcesProcessWatch& sources, int pid, std::optional<quint64> debut);

} // namespace kv::processwatch
