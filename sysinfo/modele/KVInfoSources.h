#pragma once
// Sources over a model: the running machine (gathered on demand) and a stored snapshot.
#include "sysinfo/modele/KVInfoCollecte.h"
#include "sysinfo/modele/KVInfoModele.h"
#include "sysinfo/modele/KVInfoPages.h"

namespace kv::sysinfo {

// A source that also hands out its whole model (the configuration viewer reads it directly).
class SourceModele : public SourceInfos {
public:
    virtual const ModeleMachine& Modele() const = 0;
    LignesPage Lignes(Page page) const override;
};

// The running machine under `racines`, with the given probes (tests leave them empty).
std::unique_ptr<SourceModele> CreerSourceMachine(const Racines& racines, const SondesVivantes& sondes);
// A stored model: always gathered, Rassembler() keeps it as it is.
std::unique_ptr<SourceModele> CreerSourceInstantane(ModeleMachine modele);

// The roots of a captured machine unpacked under `dossier` (proc, sys, etc, dpkg…).
Racines RacinesSous(const QString& dossier);

} // namespace kv::sysinfo
