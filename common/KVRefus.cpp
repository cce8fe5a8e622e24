/*
 * Ends a benchmark run after a refusal. The refusal's message is shown, the test pages are
 * stopped, and the window is closed, with the program possibly ending afterwards.
 */
#include "common/KVRefus.h"

#include "common/KVApplication.h"
#include "common/KVCurseur.h"
#include "common/noyau/KVFormes.h"
#include "common/KVMessages.h"
#include "common/KVPageTest.h"

namespace kv {

namespace {

void DireRefus(QWidget* parent, const Refus& refus)
{
    // An empty text means nothing is shown. An empty title falls back to the application's own
    // error display.
    if (refus.texte.isEmpty())
        return;
    if (refus.titre.isEmpty())
        KVApplication::AfficherErreur(refus.texte);
    else
        MessageErreur(parent, refus.titre, refus.texte);
}

} // namespace

void RefuserEtTerminer(TKVPageTest& page, const Refus& refus, bool toujours)
{
    // The cursor is reset first so the message box does not appear under the busy cursor.
    CurseurParDefaut();
    DireRefus(&page, refus);
    page.AbandonnerTests();
    // Only after AbandonnerTests can the page be closed again.
    page.close();
    if (toujours || page.AfficherGraphique())
        TerminerProgramme();
}

void RefuserEtTerminer(const QList<TKVPageTest*>& pages, QWidget* fenetre, QWidget* parentBoite, const Refus& refus,
                       bool terminer)
{
    // Every page stops before the message is shown.
    for (TKVPageTest* page : pages)
        page->AbandonnerTests();
    CurseurParDefaut();
    DireRefus(parentBoite, refus);
    if (fenetre)
        fenetre->close();
    if (terminer)
        TerminerProgramme();
}

} // namespace kv
