#include "sysinfo/composants/KVDrivers.h"

namespace kv::composants {

QString ReleaseNoyau(const Racines&) { return {}; }
QList<Driver> ListerDrivers(const Racines&, const QString&) { return {}; }
QString CheminModule(const Racines&, const QString&, const QString&) { return {}; }
QList<QPair<QString, QString>> InfosModule(const QString&) { return {}; }
DetailsDriver DetaillerDriver(const Racines&, const Driver&) { return {}; }

} // namespace kv::composants
