/*
 * Builds the live sources as lambdas that capture the roots by value and the display pointer, so
 * every copy of the struct reads the same machine. A null display turns off window counting and
 * makes the window list empty and window details nullopt. The package index is one shared object
 * held by all copies.
 */
#include "programs/kv_processwatch/SourcesProcessWatch.h"

#include <QDBusConnection>

namespace kv::processwatch {

using namespace kv::processus;
using namespace kv::composants;

SourcesProcessWatch SourcesDuSysteme(const Racines& racines, Display* affichage)
{
    SourcesProcessWatch s;
    s.rassembler = [racines, affichage] {
        Instantane i;
        i.processus = PrendreInstantane(racines);
        if (affichage)
            CompterFenetres(affichage, i.processus);
        i.drivers = ListerDrivers(racines);
        i.services = ListerServices(QDBusConnection::systemBus());
        return i;
    };
    s.demarrage = [racines] { return ListerDemarrage(racines); };
    s.extensions = [racines] { return ListerExtensions(racines); };
    s.detailsProcessus = [racines](const Identite& id) { return LireDetails(racines, id); };
    s.fenetres = [affichage](int pid) {
        return affichage ? FenetresDuProcessus(affichage, pid) : std::vector<FenetreX11>{};
    };
    s.detailsFenetre = [affichage](quint64 handle) {
        return affichage ? LireDetailsFenetre(affichage, handle) : std::nullopt;
    };
    // One index for the program: dpkg's lists are read once, on the GUI thread only.
    auto paquets = std::make_shared<IndexPaquets>(racines);
    // Both lambdas copy the shared pointer, so the index lives as long as any copy of the sources.
    s.blocVersion = [paquets](const QString& chemin) { return paquets->BlocDe(chemin); };
    s.paquet = [paquets](const QString& chemin) { return paquets->PaquetDe(chemin); };
    s.detailsDriver = [racines](const Driver& d) { return DetaillerDriver(racines, d); };
    s.detailsService = [](const QList<Service>& liste, const QString& unite) {
        return DetaillerService(QDBusConnection::systemBus(), liste, unite);
    };
    // The stop options are built anew on each call, so the pump given by the caller serves that
    // one stop only.
    s.arreter = [racines, affichage](int pid, quint64 debut, const std::function<void()>& pompe) {
        OptionsArret o;
        o.affichage = affichage;
        o.pompe = pompe;
        return ArreterProcessus(racines, pid, debut, o);
    };
    return s;
}

} // namespace kv::processwatch
