#include "sysinfo/composants/KVDemarrage.h"

namespace kv::composants {

ListesDemarrage ListerDemarrage(const Racines&, const QString&) { return {}; }
QString CommandeReboot(const QString&, bool) { return {}; }

} // namespace kv::composants
