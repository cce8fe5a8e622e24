#pragma once
// Batch mode: the volume list, or the three grids of one folder, without windows.
//   kv_diskanalyzer --batch [--json] (--disques | --dossier CHEMIN) [--apparent] [--fils N]
//   Sizes count the space taken on the disk; --apparent counts the bytes the files hold.
#include "common/noyau/KVBatch.h"
#include "platform/KVRacines.h"
#include "platform/AnalyseEspace.h"

namespace kv::analyse {

ProgrammeBatch ProgrammeBatchAnalyse();
// The grids as the window shows them (text) and the raw figures (JSON).
ResultatBatch ResultatAnalyseBatch(const ResultatAnalyse& r);
ResultatBatch ListeVolumes(const Racines& racines);

} // namespace kv::analyse
