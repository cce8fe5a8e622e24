/*
 * Converts text written with "\r" line breaks to "\n" breaks.
 */
#include "common/noyau/KVTexte.h"

namespace kv {

QString AvecSautsDeLigne(QString texte)
{
    // Pairs first, so "\r\n" gives one break, not two.
    texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texte;
}

} // namespace kv
