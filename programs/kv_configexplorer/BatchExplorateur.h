#pragma once
// kv_configexplorer --batch [--json] [--racine DOSSIER | FICHIER.sis …] [--xml FICHIER]: the tree of
// each machine with its rows, without windows.
#include "common/KVBatch.h"

namespace kv::explorateur {

// For the usage text and the window mode's option check (no option of its own with windows).
ProgrammeBatch ProgrammeExplorateur();
int ExecuterBatchExplorateur(int argc, char** argv);

} // namespace kv::explorateur
