#pragma once
// How a test page that chains several tests starts and ends its run: the first drive is checked
// before any test, an error inside the chain is caught there. Either way the reason is shown, the
// default cursor comes back and the run ends (with the program when the page was started from its
// introduction), so that no result is ever made of a test that did not run.
#include "programs/commun_experts/MesureExperts.h"

#include <QString>

#include <functional>

namespace kv {
class TKVPageTest;
}

namespace kv::experts {

// Ends the page's run: the reason in a box with this title, or through the program's error
// handler when the title is empty.
void AbandonnerEnchainement(kv::TKVPageTest& page, const QString& titre, const QString& texte);

// Checks the first drive ("Disque dur illisible" box), then runs `enchainer`. False when the run
// was abandoned; the page is then hidden and closed.
bool LancerEnchainement(kv::TKVPageTest& page, const NoyauxExperts& noyaux, const std::function<void()>& enchainer);

} // namespace kv::experts
