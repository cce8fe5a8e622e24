#pragma once
// What the two pages of the configuration expert share: their frame.
#include "common/KVFenetreBandeau.h"

namespace kv::config {

inline constexpr int ContexteAide = 801;

// Caption, strip (its text in the label Label12) and help context of the expert's pages.
kv::ConfigFenetreBandeau CadreExpert(QSize taille);

} // namespace kv::config
