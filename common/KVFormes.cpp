/*
 * Gives the one shared FormesProgramme and ends the event loop with code 0.
 */
#include "KVFormes.h"

#include <QCoreApplication>

namespace kv {

FormesProgramme& Formes()
{
    static FormesProgramme f;
    return f;
}

void TerminerProgramme()
{
    QCoreApplication::exit(0);
}

} // namespace kv
