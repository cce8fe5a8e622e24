#include "sysinfo/processus/KVFenetresProcessus.h"

namespace kv::processus {

std::vector<FenetreX11> FenetresDuProcessus(Display*, int) { return {}; }
void CompterFenetres(Display*, Instantane&) {}
std::optional<DetailsFenetreX11> LireDetailsFenetre(Display*, quint64) { return std::nullopt; }
int DemanderFermeture(Display*, int) { return 0; }

} // namespace kv::processus
