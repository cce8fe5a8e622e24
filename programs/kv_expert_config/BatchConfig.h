#pragma once
// The configuration expert without windows: the answers come from the command line, both
// configurations and their prices are printed as the expert page shows them.
//   kv_expert_config --batch [--json] [--windows N] [--applications NOM,...] [--profil N] [--monnaie N]
#include "common/KVBatch.h"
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

// Checks the whole command line before the run (arguments without the program name): 0 when it
// is good; else 2 (the exit code of a bad option) and, in `message`, the reason and the usage text
// for stderr.
int VerifierLigneDeCommande(const QStringList& arguments, const ProgrammeBatch& programme, QString& message);

// Several --applications add up: the arguments with one --applications, where the first stood,
// holding every name once in the order given (the shared parser keeps only an option's last
// value). The other arguments, and an --applications without a value, are left as they are.
QStringList RegrouperApplications(const QStringList& arguments, const ProgrammeBatch& programme);

// The whole batch run of this program (argv as main received it): the command line checked,
// then the shared batch run. Returns the exit code.
int ExecuterBatchConfig(int argc, char** argv);

// The result of one set of choices: the lines and the JSON object that the batch mode prints.
ResultatBatch Calculer(const ChoixBatch& choix);

} // namespace kv::config
