// systemd services read from a fake manager on a private bus started by the test.
#include "sysinfo/composants/KVServices.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>

using kv::composants::DetailsService;
using kv::composants::Service;

// What systemd sends: ListUnits a(ssssssouso), ListUnitFiles a(ss), ExecStart a(sasbttttuii).
struct UniteListee {
    // Fields in the order of ListUnits' (ssssssouso): name, description, load, active and sub
    // states, following unit, object path, job id, job type, job path.
    QString nom, description, chargement, actif, sousEtat, suivant;
    QDBusObjectPath chemin;
    uint job = 0;
    QString typeJob;
    // An object path must be valid to be sent, so the no-job path is "/" rather than empty.
    QDBusObjectPath cheminJob{QStringLiteral("/")};
};
struct FichierUnite {
    QString chemin, etat;
};
// Keeps the path, argv and ignore-failure flag; the other seven fields of ExecStart are not kept.
struct Execution {
    QString chemin;
    QStringList arguments;
    bool ignorerEchec = false;
};
Q_DECLARE_METATYPE(UniteListee)
Q_DECLARE_METATYPE(FichierUnite)
Q_DECLARE_METATYPE(Execution)

QDBusArgument& operator<<(QDBusArgument& a, const UniteListee& u)
{
    a.beginStructure();
    // The write order must match the signature exactly; any other order gives the reader values of
    // the wrong types.
    a << u.nom << u.description << u.chargement << u.actif << u.sousEtat << u.suivant << u.chemin << u.job << u.typeJob << u.cheminJob;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, UniteListee& u)
{
    a.beginStructure();
    a >> u.nom >> u.description >> u.chargement >> u.actif >> u.sousEtat >> u.suivant >> u.chemin >> u.job >> u.typeJob >> u.cheminJob;
    a.endStructure();
    return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const FichierUnite& f)
{
    a.beginStructure();
    a << f.chemin << f.etat;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, FichierUnite& f)
{
    a.beginStructure();
    a >> f.chemin >> f.etat;
    a.endStructure();
    return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const Execution& e)
{
    a.beginStructure();
    // Timestamps, pid and exit status are sent as zero; qulonglong, uint and int yield the t, u
    // and i of a(sasbttttuii).
    a << e.chemin << e.arguments << e.ignorerEchec << qulonglong(0) << qulonglong(0) << qulonglong(0) << qulonglong(0) << uint(0) << 0 << 0;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, Execution& e)
{
    // Scratch variables that take the fields Execution does not keep.
    qulonglong t = 0;
    uint pid = 0;
    int code = 0;
    a.beginStructure();
    a >> e.chemin >> e.arguments >> e.ignorerEchec >> t >> t >> t >> t >> pid >> code >> code;
    a.endStructure();
    return a;
}

namespace {

// One unit as the fake manager shows it; the defaults are what most units here share.
struct UniteFactice {
    QString unite = {}, description = {};
    QString chargement = QStringLiteral("loaded"), actif = {}, sousEtat = {}, etatFichier = {}, gel = QStringLiteral("running");
    QString type = {}, utilisateur = {}, tranche = QStringLiteral("system.slice"), actionEchec = QStringLiteral("none");
    QStringList requiert = {}, veut = {}, requisPar = {}, vouluPar = {};
    QList<Execution> execution = {};
    QString fichier = {};  // listed by ListUnitFiles when not empty
    bool chargee = true;   // known to ListUnits and GetUnit
};

// The parts of org.freedesktop.systemd1 that a reader uses, answering from a table.
class SystemdFactice : public QDBusVirtualObject {
public:
    explicit SystemdFactice(QList<UniteFactice> unites) : unites_(std::move(unites)) {}

    QString introspect(const QString&) const override { return {}; }

    // Every message gets a reply, a result or an error, so no caller waits for its timeout.
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& connexion) override
    {
        connexion.send(Repondre(m));
        return true;
    }

private:
    // Units get paths u0, u1... by index in the table; GetUnit, ListUnits and the Properties
    // lookup all use this, so a path always leads back to the same unit.
    static QString Chemin(qsizetype i) { return QStringLiteral("/org/freedesktop/systemd1/unit/u%1").arg(i); }

    QDBusMessage Repondre(const QDBusMessage& m) const
    {
        const QList<QVariant> args = m.arguments();
        // Manager methods; anything unknown on this path gets NoSuchUnit.
        if (m.path() == QLatin1String("/org/freedesktop/systemd1") && m.interface() == QLatin1String("org.freedesktop.systemd1.Manager")) {
            if (m.member() == QLatin1String("ListUnits")) {
                QList<UniteListee> liste;
                // Units that are not loaded are skipped but i still counts them, so paths stay
                // aligned with the table.
                for (qsizetype i = 0; i < unites_.size(); ++i)
                    if (unites_[i].chargee)
                        liste << UniteListee{unites_[i].unite, unites_[i].description, unites_[i].chargement, unites_[i].actif,
                                             unites_[i].sousEtat, {}, QDBusObjectPath(Chemin(i)), 0, {}, QDBusObjectPath(QStringLiteral("/"))};
                return m.createReply(QVariant::fromValue(liste));
            }
            if (m.member() == QLatin1String("ListUnitFiles")) {
                QList<FichierUnite> liste;
                // Any unit with a file is listed whether loaded or not, so alpha.service appears
                // both here and in ListUnits.
                for (const UniteFactice& u : unites_)
                    if (!u.fichier.isEmpty())
                        liste << FichierUnite{u.fichier, u.etatFichier};
                return m.createReply(QVariant::fromValue(liste));
            }
            // Only loaded units are found; the rest get the NoSuchUnit error below.
            if (m.member() == QLatin1String("GetUnit") && !args.isEmpty())
                for (qsizetype i = 0; i < unites_.size(); ++i)
                    if (unites_[i].chargee && unites_[i].unite == args[0].toString())
                        return m.createReply(QVariant::fromValue(QDBusObjectPath(Chemin(i))));
            return m.createErrorReply(QStringLiteral("org.freedesktop.systemd1.NoSuchUnit"), QStringLiteral("Unit not loaded."));
        }
        for (qsizetype i = 0; i < unites_.size(); ++i) {
            // A Properties call needs the interface name as its first argument.
            if (m.path() != Chemin(i) || m.interface() != QLatin1String("org.freedesktop.DBus.Properties") || args.isEmpty())
                continue;
            const QVariantMap p = Proprietes(unites_[i], args[0].toString());
            // GetAll on an interface the unit lacks answers an empty map, not an error.
            if (m.member() == QLatin1String("GetAll"))
                return m.createReply(QVariant(p));
            // Get wraps the value in QDBusVariant so it travels as a variant; an unknown property
            // falls through to the UnknownObject error.
            if (m.member() == QLatin1String("Get") && args.size() == 2 && p.contains(args[1].toString()))
                return m.createReply(QVariant::fromValue(QDBusVariant(p.value(args[1].toString()))));
        }
        return m.createErrorReply(QDBusError::UnknownObject, QStringLiteral("inconnu"));
    }

    static QVariantMap Proprietes(const UniteFactice& u, const QString& interface)
    {
        if (interface == QLatin1String("org.freedesktop.systemd1.Unit"))
            return {{"Id", u.unite}, {"Description", u.description}, {"LoadState", u.chargement}, {"ActiveState", u.actif},
                    {"SubState", u.sousEtat}, {"FreezerState", u.gel}, {"UnitFileState", u.etatFichier},
                    {"FragmentPath", u.fichier}, {"Requires", u.requiert}, {"Wants", u.veut}, {"RequiredBy", u.requisPar},
                    {"WantedBy", u.vouluPar}, {"FailureAction", u.actionEchec}};
        // Only names ending in ".service" have the Service interface; a target gets an empty map.
        if (interface == QLatin1String("org.freedesktop.systemd1.Service") && u.unite.endsWith(QLatin1String(".service")))
            return {{"Type", u.type}, {"User", u.utilisateur}, {"Slice", u.tranche}, {"ExecStart", QVariant::fromValue(u.execution)}};
        return {};
    }

    QList<UniteFactice> unites_;
};

// Runs a reader on a thread of its own while this one keeps answering for the fake manager.
template<class F>
auto SansBloquer(F f)
{
    // The reader blocks on D-Bus calls and the fake answers from this thread's event loop; running
    // the reader here would stall both until the call timed out.
    auto resultat = std::async(std::launch::async, std::move(f));
    // Events are processed in 5 ms slices until the result is ready.
    while (resultat.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // get() also rethrows any exception raised by the reader.
    return resultat.get();
}

} // namespace

// QtTest runs the private slots in declaration order between initTestCase and cleanupTestCase, so
// all tests share the bus and fake manager set up once; sansSystemd removes the fake and must stay
// last.
class TestServices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noms_data();
    void noms();
    void liste();
    void details();
    void sansSystemd();

private:
    QTemporaryDir dossier_;
    // The private dbus-daemon; it keeps running until cleanupTestCase.
    QProcess bus_;
    // The daemon's printed address, used by every connection of the tests.
    QString adresse_;
    // Owned here so the object registered on the bus outlives every call to it.
    std::unique_ptr<SystemdFactice> systemd_;
};

void TestServices::initTestCase()
{
    // Each struct and its list type must be registered before any call marshals them.
    qDBusRegisterMetaType<UniteListee>();
    qDBusRegisterMetaType<QList<UniteListee>>();
    qDBusRegisterMetaType<FichierUnite>();
    qDBusRegisterMetaType<QList<FichierUnite>>();
    qDBusRegisterMetaType<Execution>();
    qDBusRegisterMetaType<QList<Execution>>();

    QVERIFY(dossier_.isValid());
    QFile conf(dossier_.filePath("bus.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    // A session bus listening in the temporary folder whose policy allows everything, so the fake
    // may own the systemd1 name without a system policy.
    conf.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)").arg(dossier_.path()).toUtf8());
    conf.close();
    // --print-address writes the address on stdout; --nofork keeps the daemon as this child, so
    // terminate stops it.
    bus_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + conf.fileName(), QStringLiteral("--print-address"), QStringLiteral("--nofork")});
    QVERIFY2(bus_.waitForStarted(5000), "dbus-daemon introuvable");
    // Waits for a whole line; on timeout the loop ends and the empty address fails the check
    // below.
    while (!bus_.canReadLine() && bus_.waitForReadyRead(5000)) {
    }
    adresse_ = QString::fromUtf8(bus_.readLine()).trimmed();
    QVERIFY(!adresse_.isEmpty());

    // A real unit file, read for units never loaded: the commented Description line must be
    // skipped, giving "Hors ligne".
    const QString off = dossier_.filePath("off.service");
    QFile unite(off);
    QVERIFY(unite.open(QIODevice::WriteOnly));
    unite.write("[Unit]\n# Description=commentaire\nDescription=Hors ligne\n\n[Service]\nExecStart=/bin/true\n");
    unite.close();

    QList<UniteFactice> unites;
    // alpha requires a target and wants an absent unit, both left out of its dependencies; beta is
    // both required and wanted, so it must appear once.
    UniteFactice alpha{.unite = "alpha.service", .description = "Alpha", .actif = "active", .sousEtat = "running", .etatFichier = "enabled",
                       .type = "notify", .requiert = {"beta.service", "basic.target"},
                       .veut = {"gamma.service", "absent.service", "beta.service"},
                       .execution = {{"/usr/sbin/alpha", {"/usr/sbin/alpha", "-f"}, false}, {"/usr/sbin/alpha-post", {"post"}, false}},
                       .fichier = "/lib/systemd/system/alpha.service"};
    // beta is the only unit with a User, so only it shows one other than root.
    UniteFactice beta{.unite = "beta.service", .description = "Bêta", .actif = "inactive", .sousEtat = "dead", .etatFichier = "static",
                      .type = "oneshot", .utilisateur = "beta", .requisPar = {"alpha.service"},
                      .vouluPar = {"alpha.service", "multi-user.target"}, .execution = {{"/usr/bin/beta", {"beta"}, false}},
                      .fichier = "/lib/systemd/system/beta.service"};
    // gamma's ExecStart ignores failure, which details show as "Ignore".
    UniteFactice gamma{.unite = "gamma.service", .description = "Gamma", .actif = "activating", .sousEtat = "start", .etatFichier = "masked",
                       .type = "simple", .vouluPar = {"alpha.service"}, .execution = {{"/usr/bin/gamma", {"gamma"}, true}},
                       .fichier = "/etc/systemd/system/gamma.service"};
    // reboot-force as FailureAction is shown as "Critical" in the details.
    UniteFactice delta{.unite = "delta.service", .description = "Delta", .actif = "deactivating", .sousEtat = "stop-sigterm",
                       .etatFichier = "disabled", .type = "forking", .actionEchec = "reboot-force",
                       .execution = {{"/usr/sbin/delta", {"delta", "-d"}, false}}, .fichier = "/lib/systemd/system/delta.service"};
    // Frozen but without ExecStart: the list shows Running, details show Paused and no image path.
    UniteFactice epsilon{.unite = "epsilon.service", .description = "Epsilon", .actif = "active", .sousEtat = "running",
                         .etatFichier = "enabled-runtime", .gel = "frozen", .type = "exec", .fichier = "/run/systemd/system/epsilon.service"};
    // An instance: no unit file of its own in the list, its state is asked of the unit.
    UniteFactice getty{.unite = "getty@tty1.service", .description = "Getty on tty1", .actif = "active", .sousEtat = "running",
                       .etatFichier = "enabled", .type = "idle"};
    // A not-found unit must not be listed.
    UniteFactice fantome{.unite = "fantome.service", .description = "fantome.service", .chargement = "not-found", .actif = "inactive",
                         .sousEtat = "dead"};
    // A target is not a service and must not be listed.
    UniteFactice cible{.unite = "multi-user.target", .description = "Multi-User System", .actif = "active", .sousEtat = "active",
                       .etatFichier = "static", .fichier = "/lib/systemd/system/multi-user.target"};
    // Known only as a file: its display name comes from reading that file.
    UniteFactice horsLigne{.unite = "off.service", .etatFichier = "disabled", .fichier = off, .chargee = false};
    // A template with nothing after "@" must not be listed.
    UniteFactice modele{.unite = "getty@.service", .etatFichier = "enabled", .fichier = "/lib/systemd/system/getty@.service", .chargee = false};
    // Masked and not loaded: shown as Stopped and Disabled, with the unit name as its display
    // name.
    UniteFactice masque{.unite = "masque.service", .etatFichier = "masked", .fichier = "/etc/systemd/system/masque.service", .chargee = false};
    // Given twice, loaded and as a file: listed once.
    UniteFactice alphaFichier{.unite = "alpha.service", .etatFichier = "enabled", .fichier = "/lib/systemd/system/alpha.service", .chargee = false};
    // Without this alpha would appear twice in ListUnitFiles; its FragmentPath becomes empty too.
    alpha.fichier.clear();
    unites << alpha << beta << gamma << delta << epsilon << getty << fantome << cible << horsLigne << modele << masque << alphaFichier;

    systemd_ = std::make_unique<SystemdFactice>(unites);
    // A separate named connection, so the fake's replies travel over the bus like systemd's.
    QDBusConnection faux = QDBusConnection::connectToBus(adresse_, QStringLiteral("systemd-factice"));
    QVERIFY(faux.isConnected());
    // The reader addresses the well-known name, which this connection must own.
    QVERIFY(faux.registerService(QStringLiteral("org.freedesktop.systemd1")));
    // SubPath routes every unit path below the manager's path to the same object.
    QVERIFY(faux.registerVirtualObject(QStringLiteral("/org/freedesktop/systemd1"), systemd_.get(), QDBusConnection::SubPath));
}

void TestServices::cleanupTestCase()
{
    // Named connections are closed before the daemon is stopped.
    QDBusConnection::disconnectFromBus(QStringLiteral("systemd-factice"));
    QDBusConnection::disconnectFromBus(QStringLiteral("lecteur"));
    QDBusConnection::disconnectFromBus(QStringLiteral("sans-systemd"));
    // A polite stop first, a kill after three seconds without exit.
    if (bus_.state() != QProcess::NotRunning) {
        bus_.terminate();
        if (!bus_.waitForFinished(3000))
            bus_.kill();
        bus_.waitForFinished(3000);
    }
}

void TestServices::noms_data()
{
    QTest::addColumn<QString>("actif");
    QTest::addColumn<QString>("gel");
    QTest::addColumn<QString>("statut");
    // The second argument of NomStatut, the sub-state, is passed empty; only the active and
    // freezer states drive the result.
    QTest::newRow("actif") << "active" << "running" << "Running";
    QTest::newRow("rechargement") << "reloading" << "" << "Running";
    QTest::newRow("demarrage") << "activating" << "" << "Start/Pending";
    QTest::newRow("arret") << "deactivating" << "" << "Stop/Pending";
    QTest::newRow("inactif") << "inactive" << "" << "Stopped";
    QTest::newRow("echec") << "failed" << "" << "Stopped";
    QTest::newRow("maintenance") << "maintenance" << "" << "Stopped";
    // A freezer state overrides an "active" state.
    QTest::newRow("gele") << "active" << "frozen" << "Paused";
    QTest::newRow("gel en cours") << "active" << "freezing" << "Pause/Pending";
    QTest::newRow("degel") << "active" << "thawing" << "Continue/Pending";
    QTest::newRow("inconnu") << "bizarre" << "" << "-";
}

void TestServices::noms()
{
    QFETCH(QString, actif);
    QFETCH(QString, gel);
    QFETCH(QString, statut);
    QCOMPARE(kv::composants::NomStatut(actif, QString(), gel), statut);

    // The start modes and types do not depend on the row: checked once, on the first.
    if (QByteArray(QTest::currentDataTag()) != "actif")
        return;
    const std::pair<const char*, const char*> modes[] = {
        {"enabled", "Automatic"}, {"enabled-runtime", "Automatic"}, {"generated", "Automatic"}, {"static", "Manual"},
        {"indirect", "Manual"}, {"disabled", "Manual"}, {"linked", "Manual"}, {"alias", "Manual"}, {"transient", "Manual"},
        {"masked", "Disabled"}, {"masked-runtime", "Disabled"}, {"bad", "-"}, {"", "-"},
    };
    for (const auto& [etat, mode] : modes)
        QCOMPARE(kv::composants::NomModeDemarrage(QString::fromLatin1(etat)), QString::fromLatin1(mode));
    for (const char* type : {"simple", "exec", "forking", "oneshot", "dbus", "notify", "notify-reload", "idle"})
        QCOMPARE(kv::composants::NomTypeService(QString::fromLatin1(type)), QStringLiteral("Own Process"));
    QCOMPARE(kv::composants::NomTypeService(QString()), QStringLiteral("-"));
}

void TestServices::liste()
{
    // A named connection of its own, so the reader's calls go through the daemon to the fake.
    const QDBusConnection lecteur = QDBusConnection::connectToBus(adresse_, QStringLiteral("lecteur"));
    QVERIFY(lecteur.isConnected());
    // Run off this thread so the fake can answer.
    const QList<Service> services = SansBloquer([&] { return kv::composants::ListerServices(lecteur); });
    struct Ligne {
        const char* unite;
        const char* nom;
        const char* nomAffiche;
        const char* statut;
        const char* mode;
    };
    // Sorted by unit name; not-found, target, template and duplicate units are absent.
    const Ligne attendues[] = {
        {"alpha.service", "alpha", "Alpha", "Running", "Automatic"},
        {"beta.service", "beta", "Bêta", "Stopped", "Manual"},
        {"delta.service", "delta", "Delta", "Stop/Pending", "Manual"},
        // The list does not ask for the freezer: a frozen unit shows as running until its details.
        {"epsilon.service", "epsilon", "Epsilon", "Running", "Automatic"},
        {"gamma.service", "gamma", "Gamma", "Start/Pending", "Disabled"},
        {"getty@tty1.service", "getty@tty1", "Getty on tty1", "Running", "Automatic"},
        // Unit files never loaded: the description read from the file, or the unit name.
        {"masque.service", "masque", "masque", "Stopped", "Disabled"},
        {"off.service", "off", "Hors ligne", "Stopped", "Manual"},
    };
    QCOMPARE(services.size(), qsizetype(std::size(attendues)));
    for (qsizetype i = 0; i < services.size(); ++i) {
        const Ligne& a = attendues[i];
        QCOMPARE(services[i].unite, QString::fromUtf8(a.unite));
        QCOMPARE(services[i].nom, QString::fromUtf8(a.nom));
        QCOMPARE(services[i].nomAffiche, QString::fromUtf8(a.nomAffiche));
        QCOMPARE(services[i].statut, QString::fromUtf8(a.statut));
        QCOMPARE(services[i].modeDemarrage, QString::fromUtf8(a.mode));
    }
}

void TestServices::details()
{
    // Without isConnected check: a name already in use returns the connection opened earlier.
    const QDBusConnection lecteur = QDBusConnection::connectToBus(adresse_, QStringLiteral("lecteur"));
    const QList<Service> services = SansBloquer([&] { return kv::composants::ListerServices(lecteur); });
    // The service list is passed so the details can give display names of related services.
    const auto detailler = [&](const char* unite) {
        return SansBloquer([&] { return kv::composants::DetaillerService(lecteur, services, QString::fromLatin1(unite)); });
    };
    const auto unites = [](const QList<kv::composants::ServiceLie>& l) {
        QStringList u;
        for (const auto& s : l)
            u << s.unite + '=' + s.nomAffiche;
        return u;
    };

    const auto alpha = detailler("alpha.service");
    QVERIFY(alpha);
    QCOMPARE(alpha->service.nomAffiche, QStringLiteral("Alpha"));
    QCOMPARE(alpha->cheminImage, QStringLiteral("/usr/sbin/alpha"));
    QCOMPARE(alpha->ligneCommande, QStringLiteral("/usr/sbin/alpha -f"));
    // A unit without User is shown as root.
    QCOMPARE(alpha->utilisateur, QStringLiteral("root"));
    QCOMPARE(alpha->type, QStringLiteral("Own Process"));
    QCOMPARE(alpha->typeSystemd, QStringLiteral("notify"));
    QCOMPARE(alpha->groupeChargement, QStringLiteral("system.slice"));
    QCOMPARE(alpha->controleErreur, QStringLiteral("Normal"));
    // Targets and units that are not services of the list are left out; each service once.
    QCOMPARE(unites(alpha->dependances), QStringList({"beta.service=Bêta", "gamma.service=Gamma"}));
    QVERIFY(alpha->dependants.isEmpty());

    const auto beta = detailler("beta.service");
    QVERIFY(beta);
    QCOMPARE(unites(beta->dependants), QStringList({"alpha.service=Alpha"}));
    QVERIFY(beta->dependances.isEmpty());
    QCOMPARE(beta->utilisateur, QStringLiteral("beta"));
    QCOMPARE(beta->service.statut, QStringLiteral("Stopped"));

    const auto gamma = detailler("gamma.service");
    QVERIFY(gamma);
    QCOMPARE(gamma->controleErreur, QStringLiteral("Ignore"));
    QCOMPARE(unites(gamma->dependants), QStringList({"alpha.service=Alpha"}));
    QCOMPARE(gamma->service.modeDemarrage, QStringLiteral("Disabled"));

    const auto delta = detailler("delta.service");
    QVERIFY(delta);
    QCOMPARE(delta->controleErreur, QStringLiteral("Critical"));
    // The command line joins argv, so it starts with "delta" and not with the image path.
    QCOMPARE(delta->ligneCommande, QStringLiteral("delta -d"));

    const auto epsilon = detailler("epsilon.service");
    QVERIFY(epsilon);
    // The details ask for FreezerState, which turns this Running unit into Paused.
    QCOMPARE(epsilon->service.statut, QStringLiteral("Paused"));
    QVERIFY(epsilon->cheminImage.isEmpty());

    // Not loaded: what the list knows, nothing made up.
    const auto off = detailler("off.service");
    QVERIFY(off);
    QCOMPARE(off->service.nomAffiche, QStringLiteral("Hors ligne"));
    QVERIFY(off->cheminImage.isEmpty());
    // No unit object answers for it, so no error control is made up.
    QVERIFY(off->controleErreur.isEmpty());
    QVERIFY(off->dependances.isEmpty() && off->dependants.isEmpty());

    // Unknown names and units that are not listed services give an empty result.
    QVERIFY(!detailler("inconnu.service"));
    QVERIFY(!detailler("multi-user.target"));
}

void TestServices::sansSystemd()
{
    // A bus on which nobody answers for systemd, and no bus at all: empty, no error.
    const QDBusConnection vide = QDBusConnection::connectToBus(adresse_, QStringLiteral("sans-systemd"));
    QVERIFY(vide.isConnected());
    // Closing the fake's connection frees the systemd1 name, so calls to it fail.
    QDBusConnection::disconnectFromBus(QStringLiteral("systemd-factice"));
    // A shorter timeout is passed for calls nobody answers.
    QVERIFY(SansBloquer([&] { return kv::composants::ListerServices(vide, 2000); }).isEmpty());
    // No socket exists at that path, so the connection never opens.
    const QDBusConnection aucun = QDBusConnection::connectToBus(QStringLiteral("unix:path=") + dossier_.filePath("aucun-bus"), QStringLiteral("aucun"));
    QVERIFY(!aucun.isConnected());
    // Returns empty right away, with no call made on a closed connection.
    QVERIFY(kv::composants::ListerServices(aucun).isEmpty());
    QVERIFY(!kv::composants::DetaillerService(aucun, {}, QStringLiteral("alpha.service")));
    QDBusConnection::disconnectFromBus(QStringLiteral("aucun"));
}

// A QCoreApplication without GUI is enough for the event loop that SansBloquer drives.
QTEST_GUILESS_MAIN(TestServices)
#include "test_services.moc"
