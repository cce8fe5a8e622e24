#include "sysinfo/composants/KVExtensions.h"

namespace kv::composants {

QList<Extension> ListerExtensions(const Racines&) { return {}; }

} // namespace kv::composants
