#include "sysinfo/processus/KVArretProcessus.h"

namespace kv::processus {

bool Reussi(ResultatArret r)
{
    return r == ResultatArret::ArreteParFermeture || r == ResultatArret::ArreteParTerme || r == ResultatArret::ArreteParTuer;
}

ResultatArret ArreterProcessus(const Racines&, int, quint64, const OptionsArret&) { return ResultatArret::EchecOuverture; }

} // namespace kv::processus
