#pragma once
// How a test page that chains several tests starts and ends its run: the first drive is checked
// before any test, an error inside the chain is caught there. Either way the reason is shown, the
// default cursor comes back and the run ends (with the program when the page was started from its
// introduction), so that no result is ever made of a test that did not run.
#include "common/KVRefus.h"
#include "programs/commun_experts/MesureExperts.h"

#include <QString>

#include <functional>
#include <optional>

namespace kv {
class TKVPageTest;
}

namespace kv::experts {

// Why a chain did not run to its end: shown in a box with this title, or through the program's
// error handler when the title is empty.
using RefusEnchainement = kv::Refus;

// Checks the first drive ("Disque dur illisible"), then, when asked, the display for the 2D test
// (before minutes of measurements), then runs `enchainer` with its errors caught. Nothing when
// the chain ran to its end. A stop (kv::TestsInterrompus) goes through.
std::optional<RefusEnchainement> EnchainerVerifie(const NoyauxExperts& noyaux, bool avecAffichage,
                                                  const std::function<void()>& enchainer);

// The same checks for a batch run, in the same order: kv::Erreur with the bare reason.
void ExigerMesurable(const NoyauxExperts& noyaux, bool avecAffichage);

// Ends the page's run: the reason said, the default cursor back, the page closed.
void AbandonnerEnchainement(kv::TKVPageTest& page, const RefusEnchainement& refus);

// EnchainerVerifie on a test page; false when the run was abandoned (the page is then closed).
bool LancerEnchainement(kv::TKVPageTest& page, const NoyauxExperts& noyaux, bool avecAffichage,
                        const std::function<void()>& enchainer);

} // namespace kv::experts
