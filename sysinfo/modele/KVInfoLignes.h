#pragma once
// The rows of each overview page, built from a model (live or stored alike).
#include "sysinfo/modele/KVInfoModele.h"
#include "sysinfo/modele/KVInfoPages.h"

namespace kv::sysinfo {

LignesPage LignesDuModele(const ModeleMachine& modele, Page page);

// The tab caption of a page, blanks kept (" Machine ", "Heure/zone").
QString TitrePage(Page page);

} // namespace kv::sysinfo
