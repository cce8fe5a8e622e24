#pragma once
// What the analyzer's windows share.
#include <QString>

namespace kv::analyse {

inline constexpr int ContexteAide = 1801;  // data/aide/1801.html

inline QString Legende()
{
    return QStringLiteral("Korvel 2008 : Analyse de l'espace disque");
}

} // namespace kv::analyse
