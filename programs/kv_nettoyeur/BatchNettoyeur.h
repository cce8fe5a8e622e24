#pragma once
// The file cleaner without windows:
//   kv_nettoyeur --batch [--json] [--nettoyer temp,internet,cookies] [--simuler]
// prints the three counts; --nettoyer cleans the named stores in the window's order, recounts and
// lists what was kept and why; --simuler lists what would go and what would stay, deleting nothing.
// A refused store: its French message on stderr and exit code 1, nothing deleted.
#include "common/noyau/KVBatch.h"
#include "platform/KVNettoyage.h"

#include <optional>
#include <vector>

namespace kv::nettoyeur {

ProgrammeBatch ProgrammeBatchNettoyeur();

struct ChoixBatch {
    std::vector<kv::Magasin> magasins;  // to clean, in order; empty: count only
    bool simuler = false;
};

// The program's own options read and checked; on error, the French reason.
std::optional<ChoixBatch> LireChoix(const ArgumentsBatch& arguments, QString& erreur);

// One run on the given stores. Throws kv::Erreur (the refusal) when a store is refused.
ResultatBatch Executer(const kv::ContexteNettoyeur& contexte, const ChoixBatch& choix);

} // namespace kv::nettoyeur
