#pragma once
// The configuration expert without windows: the answers come from the command line, both
// configurations and their prices are printed as the expert page shows them.
//   kv_expert_config --batch [--json] [--windows N] [--applications NOM,...] [--profil N] [--monnaie N]
#include "common/noyau/KVBatch.h"
#include "programs/kv_expert_config/ReponsesConfig.h"

#include <optional>

namespace kv::config {

struct ChoixBatch {
    Reponses reponses;
    int profil = -1;   // -1: the answers count, else this profile alone
    int monnaie = 0;
};

ProgrammeBatch ProgrammeBatchConfig();

// The program's own options read and checked; on error, the French reason.
std::optional<ChoixBatch> LireChoix(const ArgumentsBatch& arguments, QString& erreur);

// The usage text of this program (no --rapport: it writes no report).
QString TexteUsageConfig(const ProgrammeBatch& programme);

// The result of one set of choices: the lines and the JSON object that the batch mode prints.
ResultatBatch Calculer(const ChoixBatch& choix);

} // namespace kv::config
