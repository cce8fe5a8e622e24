#pragma once
// The systemd services, read-only over a D-Bus connection the caller gives (the system bus in
// the program, a private bus in tests). No bus, or no systemd on it, gives an empty list and no
// error. Nothing here starts, stops or loads a unit.
#include <QDBusConnection>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kv::composants {

// Status names, in the order of the service status codes 1 to 7.
inline constexpr const char* NomsStatut[] = {"Stopped", "Start/Pending", "Stop/Pending", "Running",
                                             "Continue/Pending", "Pause/Pending", "Paused"};
// Start mode names, codes 0 to 4.
inline constexpr const char* NomsModeDemarrage[] = {"Boot", "System", "Automatic", "Manual", "Disabled"};
// Service type names.
inline constexpr const char* NomsTypeService[] = {"Kernel Driver", "File System Driver", "Adapter", "Recognizer Driver",
                                                  "Own Process", "Shared Process", "Desktop Interactive Driver"};

// Status from ActiveState, SubState and FreezerState (empty when unknown): active/reloading ->
// "Running", activating -> "Start/Pending", deactivating -> "Stop/Pending", inactive/failed/
// maintenance -> "Stopped"; a frozen unit is "Paused", freezing "Pause/Pending", thawing
// "Continue/Pending". "-" for a state systemd does not document.
QString NomStatut(const QString& actif, const QString& sousEtat, const QString& gel = {});
// Start mode from UnitFileState: enabled(-runtime), generated -> "Automatic"; static, indirect,
// disabled, linked(-runtime), alias, transient -> "Manual" (started on demand or by another
// unit); masked(-runtime) -> "Disabled" (cannot be started); anything else "-". systemd has no
// equivalent of "Boot" and "System": the initramfs is gone and every unit is started by PID 1.
QString NomModeDemarrage(const QString& etatFichier);
// Type from Type=: every kind of systemd service runs in processes of its own -> "Own Process";
// empty -> "-".
QString NomTypeService(const QString& typeSystemd);

struct Service {
    QString unite;        // unit name with its suffix ("cron.service"), the key of the details
    QString nom;          // the unit name without ".service" ("Nom")
    QString nomAffiche;   // Description=, else the unit name
    QString statut;       // NomStatut
    QString modeDemarrage;  // NomModeDemarrage
    // The raw states, for whoever wants more than the names.
    QString etatActif, sousEtat, etatFichier, etatChargement;
};

// The service units known to the manager: the loaded ones (ListUnits; units that are only
// referenced and have no file left out) and the unit files that are not loaded (ListUnitFiles;
// templates left out, display name read from the file), sorted by unit name. The calls block, each
// for `delaiMs` at most: the thread that calls must not be the one serving the bus.
QList<Service> ListerServices(const QDBusConnection& bus, int delaiMs = 5000);

// A service named in another's dependencies, with its display name.
struct ServiceLie {
    QString unite;
    QString nomAffiche;
};

struct DetailsService {
    Service service;
    QString cheminImage;     // path of the first ExecStart= program; empty when none
    QString ligneCommande;   // that ExecStart= line, arguments joined by blanks
    QString utilisateur;     // User=, "root" when unset (the system manager's default)
    QString groupeChargement;  // Slice= ("system.slice"), the nearest thing to a load order group
    QString type;            // NomTypeService
    QString typeSystemd;     // Type= as systemd writes it ("notify")
    QString controleErreur;  // "Ignore" when ExecStart= ignores a failure ("-" prefix), "Critical"
                             // when FailureAction= reboots or powers off, else "Normal"
    QString fichierUnite;    // FragmentPath
    // Requires= + Wants=, and RequiredBy= + WantedBy=: only units that are services of `liste`,
    // each once, sorted by display name.
    QList<ServiceLie> dependances;
    QList<ServiceLie> dependants;
};

// Details of one unit of `liste`, asked of the manager (GetUnit, then the properties of its
// Unit and Service interfaces). A unit that is not loaded gets only what the list knows: the
// other texts stay empty. Empty optional when `unite` is not in `liste`.
std::optional<DetailsService> DetaillerService(const QDBusConnection& bus, const QList<Service>& liste,
                                               const QString& unite, int delaiMs = 5000);

} // namespace kv::composants
