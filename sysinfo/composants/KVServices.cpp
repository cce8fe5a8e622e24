/*
 * Lists and details systemd services by blocking D-Bus calls to the manager, each through Appeler,
 * which turns every failure into an empty optional. ListerServices first takes ListUnitFiles, so
 * every unit file's state and path is known. It then walks ListUnits for the loaded services and
 * adds the unloaded files last. DetaillerService takes that list as input, asks GetUnit for the
 * unit's object path, then reads the Unit and Service property maps. Lies keeps only dependencies
 * that are services of the list. The Noms* tables in the header give every displayed status, start
 * mode and type.
 */
#include "sysinfo/composants/KVServices.h"

#include "sysinfo/composants/KVLectureFichiers.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace kv::composants {

namespace {

const QString Systemd = QStringLiteral("org.freedesktop.systemd1");
const QString CheminManager = QStringLiteral("/org/freedesktop/systemd1");
const QString Manager = QStringLiteral("org.freedesktop.systemd1.Manager");
const QString InterfaceUnite = QStringLiteral("org.freedesktop.systemd1.Unit");
const QString InterfaceService = QStringLiteral("org.freedesktop.systemd1.Service");
const QString Proprietes = QStringLiteral("org.freedesktop.DBus.Properties");
const QLatin1String SuffixeService(".service");

QString Nom(const char* n)
{
    return QString::fromLatin1(n);
}

// One call; nullopt when there is no answer (no bus, no systemd, an error).
std::optional<QList<QVariant>> Appeler(const QDBusConnection& bus, const QString& chemin, const QString& interface,
                                       const QString& methode, const QList<QVariant>& arguments, int delaiMs)
{
    // With no connection the call is never made, so a missing bus costs no timeout.
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage appel = QDBusMessage::createMethodCall(Systemd, chemin, interface, methode);
    appel.setArguments(arguments);
    const QDBusMessage reponse = bus.call(appel, QDBus::Block, delaiMs);
    // An error reply, a timeout or a reply without arguments all give nullopt. A present result
    // therefore always has a first element, and callers use front() without checking.
    if (reponse.type() != QDBusMessage::ReplyMessage || reponse.arguments().isEmpty())
        return std::nullopt;
    return reponse.arguments();
}

QVariantMap ToutesProprietes(const QDBusConnection& bus, const QString& chemin, const QString& interface, int delaiMs)
{
    // GetAll is sent on the Properties interface, with the wanted interface as its only argument.
    // An empty map on failure makes every later Texte or Liste lookup return an empty value.
    const auto r = Appeler(bus, chemin, Proprietes, QStringLiteral("GetAll"), {interface}, delaiMs);
    if (!r || !r->front().canConvert<QDBusArgument>())
        return {};
    return qdbus_cast<QVariantMap>(r->front().value<QDBusArgument>());
}

QString Texte(const QVariantMap& p, const char* cle)
{
    return p.value(QLatin1String(cle)).toString();
}

QStringList Liste(const QVariantMap& p, const char* cle)
{
    const QVariant v = p.value(QLatin1String(cle));
    // Array properties such as Requires arrive as a QDBusArgument that must be demarshalled; a
    // plain variant falls back to toStringList.
    if (v.canConvert<QDBusArgument>())
        return qdbus_cast<QStringList>(v.value<QDBusArgument>());
    return v.toStringList();
}

// The first ExecStart= entry: a(sasbttttuii), path, argv, ignore failure, times, pid, status.
struct Execution {
    QString chemin;
    QStringList arguments;
    bool ignorerEchec = false;
};

std::optional<Execution> PremiereExecution(const QVariant& v)
{
    if (!v.canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument a = v.value<QDBusArgument>();
    // Any other signature gives nullopt rather than a misread stream.
    if (a.currentSignature() != QLatin1String("a(sasbttttuii)"))
        return std::nullopt;
    std::optional<Execution> premiere;
    a.beginArray();
    while (!a.atEnd()) {
        Execution e;
        qulonglong t1 = 0, t2 = 0, t3 = 0, t4 = 0;
        uint pid = 0;
        int code = 0, statut = 0;
        a.beginStructure();
        // Every field of each structure must be read to move the stream to the next element, even
        // though only path, argv and the failure flag are kept.
        a >> e.chemin >> e.arguments >> e.ignorerEchec >> t1 >> t2 >> t3 >> t4 >> pid >> code >> statut;
        a.endStructure();
        // Later ExecStart entries are read and discarded: only the first one is returned.
        if (!premiere)
            premiere = e;
    }
    a.endArray();
    return premiere;
}

// Description= of a unit file that systemd has not loaded.
QString DescriptionFichier(const QString& chemin)
{
    // Files are read through LignesFichierRegulier with a 256 KiB cap, so a FIFO or a huge file
    // yields no description instead of blocking.
    for (const QString& ligne : LignesFichierRegulier(chemin, 256 * 1024)) {
        const QString t = ligne.trimmed();
        if (t.startsWith(QLatin1String("Description=")))
            return t.mid(12).trimmed();
    }
    return {};
}

QList<ServiceLie> Lies(const QStringList& unites, const QHash<QString, const Service*>& parUnite)
{
    QList<ServiceLie> lies;
    QSet<QString> vus;
    // Units absent from parUnite, such as targets, sockets or services missing from the list, are
    // dropped. vus keeps a unit named in both lists (Requires and Wants) to one entry.
    for (const QString& u : unites)
        if (const Service* s = parUnite.value(u); s && !vus.contains(u)) {
            vus.insert(u);
            lies << ServiceLie{u, s->nomAffiche};
        }
    std::sort(lies.begin(), lies.end(), [](const ServiceLie& a, const ServiceLie& b) {
        const int c = a.nomAffiche.compare(b.nomAffiche, Qt::CaseInsensitive);
        // Names are compared case-insensitively; two equal display names fall back to the unit
        // name, so the order does not depend on input order.
        return c != 0 ? c < 0 : a.unite < b.unite;
    });
    return lies;
}

} // namespace

QString NomStatut(const QString& actif, const QString& sousEtat, const QString& gel)
{
    Q_UNUSED(sousEtat);
    // The freezer is the only pause systemd knows.
    if (gel == QLatin1String("frozen"))
        return Nom(NomsStatut[6]);
    if (gel == QLatin1String("freezing"))
        return Nom(NomsStatut[5]);
    if (gel == QLatin1String("thawing"))
        return Nom(NomsStatut[4]);
    // Index 3 is "Running", 1 "Start/Pending", 2 "Stop/Pending" and 0 "Stopped" in NomsStatut;
    // each name's index is its status code minus one.
    if (actif == QLatin1String("active") || actif == QLatin1String("reloading") || actif == QLatin1String("refreshing"))
        return Nom(NomsStatut[3]);
    if (actif == QLatin1String("activating"))
        return Nom(NomsStatut[1]);
    if (actif == QLatin1String("deactivating"))
        return Nom(NomsStatut[2]);
    if (actif == QLatin1String("inactive") || actif == QLatin1String("failed") || actif == QLatin1String("maintenance"))
        return Nom(NomsStatut[0]);
    return QStringLiteral("-");
}

QString NomModeDemarrage(const QString& e)
{
    // Indices 2, 3 and 4 of NomsModeDemarrage are "Automatic", "Manual" and "Disabled"; "Boot" and
    // "System" are never returned here.
    if (e == QLatin1String("enabled") || e == QLatin1String("enabled-runtime") || e == QLatin1String("generated"))
        return Nom(NomsModeDemarrage[2]);
    if (e == QLatin1String("static") || e == QLatin1String("indirect") || e == QLatin1String("disabled") || e == QLatin1String("linked")
        || e == QLatin1String("linked-runtime") || e == QLatin1String("alias") || e == QLatin1String("transient"))
        return Nom(NomsModeDemarrage[3]);
    if (e == QLatin1String("masked") || e == QLatin1String("masked-runtime"))
        return Nom(NomsModeDemarrage[4]);
    return QStringLiteral("-");
}

QString NomTypeService(const QString& typeSystemd)
{
    // Any non-empty Type= maps to index 4, "Own Process".
    return typeSystemd.isEmpty() ? QStringLiteral("-") : Nom(NomsTypeService[4]);
}

QList<Service> ListerServices(const QDBusConnection& bus, int delaiMs)
{
    QList<Service> services;
    const auto unites = Appeler(bus, CheminManager, Manager, QStringLiteral("ListUnits"), {}, delaiMs);
    // Without ListUnits the whole list is empty, even if ListUnitFiles would answer.
    if (!unites || !unites->front().canConvert<QDBusArgument>())
        return services;

    // File name -> state of every unit file, loaded or not: a(ss), path and state.
    QHash<QString, QString> etatsFichiers;
    QList<QPair<QString, QString>> fichiers;  // (unit, path) in the manager's order
    // ListUnitFiles is read before ListUnits so each loaded unit can find its file state in
    // etatsFichiers. A failure here only leaves those states to the per-unit Get below, and adds
    // no unloaded files.
    if (const auto r = Appeler(bus, CheminManager, Manager, QStringLiteral("ListUnitFiles"), {}, delaiMs);
        r && r->front().canConvert<QDBusArgument>()) {
        const QDBusArgument a = r->front().value<QDBusArgument>();
        if (a.currentSignature() == QLatin1String("a(ss)")) {
            a.beginArray();
            while (!a.atEnd()) {
                QString chemin, etat;
                a.beginStructure();
                a >> chemin >> etat;
                a.endStructure();
                // The last path component is the unit name: "/usr/lib/systemd/system/cron.service"
                // gives "cron.service". A second file with the same name overwrites the state but
                // stays in fichiers.
                const QString unite = chemin.section(QLatin1Char('/'), -1);
                etatsFichiers.insert(unite, etat);
                fichiers.append({unite, chemin});
            }
            a.endArray();
        }
    }

    QSet<QString> chargees;
    const QDBusArgument a = unites->front().value<QDBusArgument>();
    // The signature is checked before any read, so a changed reply gives an empty list rather than
    // garbage.
    if (a.currentSignature() != QLatin1String("a(ssssssouso)"))
        return services;
    // name, description, load, active, sub, following, path, job id, job type, job path.
    a.beginArray();
    while (!a.atEnd()) {
        Service s;
        QString suivant, typeJob;
        QDBusObjectPath chemin, cheminJob;
        uint job = 0;
        a.beginStructure();
        // All ten fields must be extracted to advance the stream; only name, description and the
        // three states are stored on the service.
        a >> s.unite >> s.nomAffiche >> s.etatChargement >> s.etatActif >> s.sousEtat >> suivant >> chemin >> job >> typeJob >> cheminJob;
        a.endStructure();
        // A unit that is only referenced has no file: it is no service of the machine.
        if (!s.unite.endsWith(SuffixeService) || s.etatChargement == QLatin1String("not-found"))
            continue;
        // chargees is filled here so the loop over files below skips units already listed.
        chargees.insert(s.unite);
        // chopped removes the 8 characters of ".service": "cron.service" becomes "cron".
        s.nom = s.unite.chopped(SuffixeService.size());
        if (s.nomAffiche.isEmpty())
            s.nomAffiche = s.nom;
        // No freezer state is known from ListUnits, so a frozen unit shows its ActiveState status
        // here; DetaillerService refines it.
        s.statut = NomStatut(s.etatActif, s.sousEtat);
        if (etatsFichiers.contains(s.unite)) {
            s.etatFichier = etatsFichiers.value(s.unite);
        } else {
            // Instances of templates and generated units: ask the unit itself.
            const auto r = Appeler(bus, chemin.path(), Proprietes, QStringLiteral("Get"), {InterfaceUnite, QStringLiteral("UnitFileState")}, delaiMs);
            if (r)
                s.etatFichier = r->front().value<QDBusVariant>().variant().toString();
        }
        s.modeDemarrage = NomModeDemarrage(s.etatFichier);
        services << s;
    }
    a.endArray();

    for (const auto& [unite, chemin] : fichiers) {
        // Templates ("getty@.service") are no service until instantiated.
        if (!unite.endsWith(SuffixeService) || unite.contains(QLatin1String("@.")) || chargees.contains(unite))
            continue;
        chargees.insert(unite);
        Service s;
        s.unite = unite;
        s.nom = unite.chopped(SuffixeService.size());
        s.nomAffiche = DescriptionFichier(chemin);
        if (s.nomAffiche.isEmpty())
            s.nomAffiche = s.nom;
        // An unloaded file is given fixed states, which map to "Stopped" through NomStatut.
        s.etatActif = QStringLiteral("inactive");
        s.sousEtat = QStringLiteral("dead");
        s.etatChargement = QStringLiteral("not-loaded");
        s.statut = NomStatut(s.etatActif, s.sousEtat);
        s.etatFichier = etatsFichiers.value(unite);
        s.modeDemarrage = NomModeDemarrage(s.etatFichier);
        services << s;
    }
    // Both loaded and unloaded services end up in one order by unit name, which DetaillerService's
    // lookups do not depend on.
    std::sort(services.begin(), services.end(), [](const Service& x, const Service& y) { return x.unite < y.unite; });
    return services;
}

std::optional<DetailsService> DetaillerService(const QDBusConnection& bus, const QList<Service>& liste, const QString& unite, int delaiMs)
{
    QHash<QString, const Service*> parUnite;
    // parUnite holds pointers into liste, valid only while the caller's list is alive for this
    // call. A duplicate unit name keeps the last entry.
    for (const Service& s : liste)
        parUnite.insert(s.unite, &s);
    const Service* service = parUnite.value(unite);
    if (!service)
        return std::nullopt;
    DetailsService d;
    d.service = *service;
    // GetUnit fails for a unit the manager has not loaded, so such a unit returns the copy from
    // the list with every other text empty.
    const auto r = Appeler(bus, CheminManager, Manager, QStringLiteral("GetUnit"), {unite}, delaiMs);
    if (!r)
        return d;  // not loaded: the list says all there is
    const QString chemin = r->front().value<QDBusObjectPath>().path();
    const QVariantMap u = ToutesProprietes(bus, chemin, InterfaceUnite, delaiMs);
    const QVariantMap s = ToutesProprietes(bus, chemin, InterfaceService, delaiMs);

    // The list's states are replaced only when the Unit interface answered; an empty map keeps
    // them. Here the freezer state is passed, so "Paused" can appear.
    if (!Texte(u, "ActiveState").isEmpty()) {
        d.service.etatActif = Texte(u, "ActiveState");
        d.service.sousEtat = Texte(u, "SubState");
        d.service.statut = NomStatut(d.service.etatActif, d.service.sousEtat, Texte(u, "FreezerState"));
    }
    if (!Texte(u, "UnitFileState").isEmpty()) {
        d.service.etatFichier = Texte(u, "UnitFileState");
        d.service.modeDemarrage = NomModeDemarrage(d.service.etatFichier);
    }
    d.fichierUnite = Texte(u, "FragmentPath");
    // Requires and Wants are concatenated before Lies, which removes a unit appearing in both.
    d.dependances = Lies(Liste(u, "Requires") + Liste(u, "Wants"), parUnite);
    d.dependants = Lies(Liste(u, "RequiredBy") + Liste(u, "WantedBy"), parUnite);

    const auto execution = PremiereExecution(s.value(QStringLiteral("ExecStart")));
    if (execution) {
        d.cheminImage = execution->chemin;
        d.ligneCommande = execution->arguments.join(QLatin1Char(' '));
    }
    // An empty Service map leaves user, type and slice empty; the user defaults to "root" only
    // when the map exists but User= is empty.
    if (!s.isEmpty()) {
        d.utilisateur = Texte(s, "User");
        if (d.utilisateur.isEmpty())
            d.utilisateur = QStringLiteral("root");
        d.typeSystemd = Texte(s, "Type");
        d.groupeChargement = Texte(s, "Slice");
    }
    d.type = NomTypeService(d.typeSystemd);
    const QString echec = Texte(u, "FailureAction");
    // Prefix tests also take variants such as "reboot-force" or "poweroff-immediate". This check
    // wins over the ignore flag.
    if (echec.startsWith(QLatin1String("reboot")) || echec.startsWith(QLatin1String("poweroff")) || echec.startsWith(QLatin1String("halt"))
        || echec.startsWith(QLatin1String("kexec")) || echec.startsWith(QLatin1String("soft-reboot")))
        d.controleErreur = QStringLiteral("Critical");
    else if (execution && execution->ignorerEchec)
        d.controleErreur = QStringLiteral("Ignore");
    else if (!s.isEmpty())
        d.controleErreur = QStringLiteral("Normal");
    // controleErreur stays empty when FailureAction is not fatal, ExecStart does not ignore
    // failure and the Service properties could not be read.
    return d;
}

} // namespace kv::composants
