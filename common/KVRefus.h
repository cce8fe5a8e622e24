#pragma once
// "Refuse and end the program": a window that cannot go on says why, its test pages stop their
// run and hide, it closes, and the program ends, in the order the user sees it.
#include <QList>
#include <QString>

class QWidget;

namespace kv {

class TKVPageTest;

// Why the program refuses to go on: shown in an error box with this caption, or through the
// program's error handler (KVApplication::AfficherErreur) when the caption is empty; nothing is
// shown when the text is empty.
struct Refus {
    QString titre;
    QString texte;
};

// A test page's own refusal: the default cursor, the box over the page, the run abandoned, the
// page closed, then the program ends when the page was started from its introduction (another
// program running the page goes on) or, with `toujours`, in any case.
void RefuserEtTerminer(TKVPageTest& page, const Refus& refus, bool toujours = false);

// A chained run's refusal: every page put away first (the box must not sit over a page that no
// longer runs), the default cursor, the box over `parentBoite`, `fenetre` closed, then the program
// ends when `terminer`.
void RefuserEtTerminer(const QList<TKVPageTest*>& pages, QWidget* fenetre, QWidget* parentBoite, const Refus& refus,
                       bool terminer);

} // namespace kv
