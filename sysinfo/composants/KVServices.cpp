#include "sysinfo/composants/KVServices.h"

namespace kv::composants {

QString NomStatut(const QString&, const QString&, const QString&) { return QStringLiteral("-"); }
QString NomModeDemarrage(const QString&) { return QStringLiteral("-"); }
QString NomTypeService(const QString&) { return QStringLiteral("-"); }
QList<Service> ListerServices(const QDBusConnection&, int) { return {}; }
std::optional<DetailsService> DetaillerService(const QDBusConnection&, const QList<Service>&, const QString&, int) { return {}; }

} // namespace kv::composants
