#pragma once
// The Windows Vista readiness expert without windows:
//   kv_expert_vista --batch [--json] [--disque CHEMIN]
// The three tests, the installed memory, the four verdicts, the conclusion and which readiness
// statements hold. A drive or a memory size that cannot be read ends the run before any test with
// a French message (exit code 1).
#include "common/noyau/KVBatch.h"
#include "programs/commun_experts/MesureExperts.h"
#include "platform/KVRacines.h"

#include <functional>

namespace kv::vista {

// Makes the measurements for the drives of one run (those of --disque, else the machine's).
using FabriqueNoyauxVista = std::function<kv::experts::NoyauxExperts(const TableDisques& disques)>;

// The batch description of the program; the measurements and the system roots can be replaced
// (tests).
ProgrammeBatch ProgrammeBatchVista(
    FabriqueNoyauxVista fabrique = [](const TableDisques& d) { return kv::experts::NoyauxReels(d); },
    std::function<Racines()> racines = RacinesDuSysteme);

} // namespace kv::vista
