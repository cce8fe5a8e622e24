#include "common/noyau/KVFormes.h"

#include <QCoreApplication>

namespace kv {

FormesProgramme& Formes()
{
    static FormesProgramme f;
    return f;
}

void TerminerProgramme()
{
    // quit() only acts once the main loop runs, so pages driven without it (tests) are unaffected.
    QCoreApplication::quit();
}

} // namespace kv
