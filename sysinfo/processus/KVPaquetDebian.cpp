#include "sysinfo/processus/KVPaquetDebian.h"

namespace kv::processus {

IndexPaquets::IndexPaquets(Racines racines) : racines_(std::move(racines)) {}
std::optional<BlocVersion> IndexPaquets::BlocDe(const QString&) { return std::nullopt; }
QString IndexPaquets::PaquetDe(const QString&) { return {}; }
void IndexPaquets::Construire() { construit_ = true; }

} // namespace kv::processus
