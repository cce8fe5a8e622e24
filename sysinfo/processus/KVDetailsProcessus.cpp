#include "sysinfo/processus/KVDetailsProcessus.h"

namespace kv::processus {

QString ModuleMappe::Nom() const { return chemin.mid(chemin.lastIndexOf(QLatin1Char('/')) + 1); }
QString Descripteur::Acces() const { return {}; }
QString DetailsProcessus::LigneCommande() const { return ligneCommande.join(QLatin1Char(' ')); }
std::optional<DetailsProcessus> LireDetails(const Racines&, const Identite&) { return std::nullopt; }
std::vector<ModuleMappe> AgregerModules(std::string_view) { return {}; }
QString TypeDescripteur(const QString&) { return {}; }
std::optional<CompteursES> AnalyserES(std::string_view) { return std::nullopt; }
std::vector<Privilege> DecoderCapacites(quint64, quint64) { return {}; }
QString NomCapacite(int) { return {}; }

} // namespace kv::processus
