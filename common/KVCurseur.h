#pragma once
// The screen cursor of the test pages: a clock of our own while tests run, the default one after.
#include <QCursor>

namespace kv {

// The clock cursor (drawn once).
const QCursor& CurseurHorloge();

// Shows the clock cursor everywhere in the program; repeated calls do not stack.
void ActiverCurseurHorloge();
// Back to the default cursor, whatever was set before.
void CurseurParDefaut();
bool CurseurHorlogeActif();

} // namespace kv
