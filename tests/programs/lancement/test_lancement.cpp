// The programs started as a user starts them, each in its own process.
#include "tests/support/ServeurHttpTest.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <optional>

namespace {

// Launches each Korvel program as a separate process, the way a user would, and checks what it
// shows from outside. The Programmes table drives every data-driven test; Trouver maps a row name
// back to its entry. Lance owns each started process, and Environnement gives it a throwaway home.
// The X11 helpers walk the server's window tree to read the titles of the process's visible
// window. The other tests cover behaviour with no display, the help and option errors, a full
// standard output, and publishing results to a local test HTTP server.
struct Programme {
    const char* nom;
    const char* chemin;
    const char* legende;  // caption of its first window
    const char* argument = nullptr;  // what its first window needs on the command line
};

// One row per program; the name is used both as the data-row tag and in the expected messages.
// Only rows with a fourth field pass an argument to the window test, and aideEtOptions_data skips
// its -zzz and extra-argument rows for them.
const Programme Programmes[] = {
    {"kv_bench_cpu", KV_PROG_CPU, "Tester les performances du processeur"},
    {"kv_bench_mem", KV_PROG_MEM, "Tester les performances du sous système mémoire (RAM, cache, bus)"},
    {"kv_bench_multithread", KV_PROG_MT, "Test de performances Multithread"},
    {"kv_bench_hd", KV_PROG_HD, "Tester les performances du disque dur"},
    {"kv_bench_cd", KV_PROG_CD, "Tester les performances du lecteur de CD-ROM"},
    {"kv_bench_cartemem", KV_PROG_CARTEMEM, "Tester les performances d'une carte mémoire"},
    {"kv_bench_internet", KV_PROG_INTERNET, "Tester les performances de la connexion Internet"},
    {"kv_bench_video2D", KV_PROG_VIDEO2D, "Tester les performances de la carte vidéo (mode standard 2D)"},
    {"kv_bench_global", KV_PROG_GLOBAL, "Performances Globales"},
    {"kv_3dchart", KV_PROG_3DCHART, "Performances Vidéo en 3D (OpenGL)", "59"},
    {"kv_expert_config", KV_PROG_CONFIG, "Expert Configuration"},
    {"kv_expert_vista", KV_PROG_VISTA, "Expert Windows Vista : Votre PC est-il prêt pour Windows Vista ?"},
    {"kv_expert_weakpoint", KV_PROG_WEAKPOINT, "Expert Weak Point Finder"},
    {"kv_diskanalyzer", KV_PROG_ANALYSE, "Korvel 2008 : Analyse de l'espace disque"},
    {"kv_nettoyeur", KV_PROG_NETTOYEUR, "Korvel 2008 : Nettoyeur de fichiers"},
    {"kv_configexplorer", KV_PROG_EXPLORATEUR, "Korvel : Explorateur de Configuration", "absent.sis"},
    {"kv_processwatch", KV_PROG_PROCESSWATCH, "Korvel 2008 : Analyse des process actifs et programmes chargés au démarrage"},
    {"Korvel", KV_PROG_KORVEL, "Korvel 2008"},
};

// Linear search by name. An unknown name calls qFatal, which aborts the whole test run instead of
// failing one row, so a typo in a newRow name stops everything.
const Programme& Trouver(const QString& nom)
{
    for (const Programme& p : Programmes) {
        if (nom == QLatin1String(p.nom))
            return p;
    }
    qFatal("programme inconnu");
}

// A process that is always ended (killed if need be) when the test leaves.
class Lance {
public:
    // Starts the process asynchronously; the caller must still wait with waitForStarted or
    // waitForFinished before reading its state.
    Lance(const Programme& p, const QStringList& arguments, const QProcessEnvironment& env)
    {
        processus_.setProcessEnvironment(env);
        processus_.start(QString::fromUtf8(p.chemin), arguments);
    }
    // A QVERIFY failure returns from the test early, so the destructor is what stops a program
    // left running. It waits up to 5 s after kill so the process is reaped before its temporary
    // home is removed.
    ~Lance()
    {
        if (processus_.state() != QProcess::NotRunning) {
            processus_.kill();
            processus_.waitForFinished(5000);
        }
    }
    // Both operators expose the QProcess so tests can write l->state() and so on as if Lance were
    // the process.
    QProcess& operator*() { return processus_; }
    QProcess* operator->() { return &processus_; }

private:
    QProcess processus_;
};

// The environment of a user whose home and runtime folders are ours.
QProcessEnvironment Environnement(const QTemporaryDir& maison)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), maison.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), maison.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), maison.path() + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return env;
}

// A text property of a window: UTF8_STRING as UTF-8, STRING and plain COMPOUND_TEXT as Latin-1.
std::optional<QString> Propriete(Display* d, Window w, Atom nom)
{
    Atom type = None;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* donnees = nullptr;
    if (XGetWindowProperty(d, w, nom, 0, 4096, False, AnyPropertyType, &type, &format, &n, &reste, &donnees) != Success
        || type == None) {
        return std::nullopt;
    }
    const QByteArray octets(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(n));
    XFree(donnees);
    if (type == XInternAtom(d, "UTF8_STRING", False))
        return QString::fromUtf8(octets);
    return QString::fromLatin1(octets);
}

// Reads exactly one CARDINAL from _NET_WM_PID. Xlib returns format-32 data as an array of long,
// which is why the value is read as unsigned long. A missing property, another type or a count
// other than 1 gives nullopt, which never equals a pid.
std::optional<unsigned long> Pid(Display* d, Window w)
{
    Atom type = None;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* donnees = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format, &n,
                           &reste, &donnees) != Success || type != XA_CARDINAL || n != 1) {
        return std::nullopt;
    }
    const unsigned long pid = *reinterpret_cast<unsigned long*>(donnees);
    XFree(donnees);
    return pid;
}

// wmName comes from WM_NAME and netWmName from _NET_WM_NAME, so the test can compare both with the
// caption.
struct TitresX {
    QString wmName, netWmName;
};

// The titles of the visible window of a process, as the X server holds them.
std::optional<TitresX> TitresDuProcessus(Display* d, Window racine, unsigned long pid)
{
    Window r = 0, parent = 0;
    Window* enfants = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, racine, &r, &parent, &enfants, &n))
        return std::nullopt;
    std::optional<TitresX> trouve;
    for (unsigned int i = 0; i < n && !trouve; ++i) {
        XWindowAttributes a{};
        if (Pid(d, enfants[i]) == pid && XGetWindowAttributes(d, enfants[i], &a) && a.map_state == IsViewable) {
            const auto wm = Propriete(d, enfants[i], XA_WM_NAME);
            const auto net = Propriete(d, enfants[i], XInternAtom(d, "_NET_WM_NAME", False));
            if (wm && net)
                trouve = TitresX{*wm, *net};
        }
        if (!trouve)
            trouve = TitresDuProcessus(d, enfants[i], pid);
    }
    // XQueryTree leaves the list null when there are no children, so XFree runs only when there is
    // one.
    if (enfants)
        XFree(enfants);
    return trouve;
}

} // namespace

class TestLancement : public QObject {
    Q_OBJECT

private slots:
    // Covers every program, including each one that needs an argument to open its first window.
    void titresTenusParLeServeurX_data()
    {
        QTest::addColumn<QString>("programme");
        for (const Programme& p : Programmes)
            QTest::newRow(p.nom) << QString::fromUtf8(p.nom);
    }

    // Exactly the window's caption: nothing added by Qt after it.
    void titresTenusParLeServeurX()
    {
        QFETCH(QString, programme);
        const Programme& p = Trouver(programme);
        // The test is skipped rather than failed without a display, because the no-display path is
        // covered by sansAffichage.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("il faut un serveur X (les tests tournent sous Xvfb)");
        QTemporaryDir maison;
        Lance l(p, p.argument ? QStringList{QString::fromUtf8(p.argument)} : QStringList{}, Environnement(maison));
        QVERIFY(l->waitForStarted(5000));
        // The server may refuse a connection for a moment while other tests open and close theirs.
        Display* d = nullptr;
        // At most 50 tries 100 ms apart, about 5 s, before the test gives up on the server.
        for (int essai = 0; !d && essai < 50; ++essai) {
            d = XOpenDisplay(nullptr);
            if (!d)
                QTest::qWait(100);
        }
        QVERIFY(d);
        // Other tests share the display: a window that closes during the walk is simply not
        // this program's, not an error that ends the test.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        std::optional<TitresX> titres;
        QElapsedTimer chrono;
        chrono.start();
        // Polls every 100 ms for at most 15 s. It stops early if the program exits, which would
        // otherwise mean waiting the full time for a window that will never appear.
        while (!titres && chrono.elapsed() < 15000 && l->state() == QProcess::Running) {
            QTest::qWait(100);
            titres = TitresDuProcessus(d, DefaultRootWindow(d), static_cast<unsigned long>(l->processId()));
        }
        XCloseDisplay(d);
        // On failure the program's stderr becomes the message, since a crash or refusal to start
        // usually explains itself there.
        QVERIFY2(titres, qPrintable(QString::fromUtf8(l->readAllStandardError())));
        // Both properties must equal the caption exactly, so any suffix appended to either title
        // makes the row fail.
        QCOMPARE(titres->netWmName, QString::fromUtf8(p.legende));
        QCOMPARE(titres->wmName, QString::fromUtf8(p.legende));
    }

    void sansAffichage_data()
    {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QString>("display");
        for (const Programme& p : Programmes) {
            // Each program gets two rows: one with no display variable at all, and one with
            // DISPLAY naming a server that nothing listens on.
            QTest::addRow("%s sans DISPLAY", p.nom) << QString::fromUtf8(p.nom) << QString();
            QTest::addRow("%s DISPLAY injoignable", p.nom) << QString::fromUtf8(p.nom) << QStringLiteral(":4711");
        }
    }

    // A French sentence and code 1, not Qt's English abort.
    void sansAffichage()
    {
        QFETCH(QString, programme);
        QFETCH(QString, display);
        const Programme& p = Trouver(programme);
        QTemporaryDir maison;
        QProcessEnvironment env = Environnement(maison);
        // WAYLAND_DISPLAY and QT_QPA_PLATFORM are removed as well, so the program cannot find
        // another way to show a window. XAUTHORITY is removed too, so the unreachable-display row
        // does not depend on the caller's X credentials.
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
            env.remove(QLatin1String(v));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        Lance l(p, {}, env);
        QVERIFY(l->waitForFinished(15000));
        const QString erreur = QString::fromUtf8(l->readAllStandardError());
        QCOMPARE(l->exitStatus(), QProcess::NormalExit);
        QCOMPARE(l->exitCode(), 1);
        // The sentence is compared whole. Its %1 appears twice and arg fills both, for example
        // "kv_nettoyeur : aucun affichage ... : kv_nettoyeur --batch --help".
        QCOMPARE(erreur, QStringLiteral("%1 : aucun affichage n'est disponible (ni X11 ni Wayland) : les fenêtres ne "
                                        "peuvent pas s'ouvrir.\nLe mode --batch fonctionne sans affichage : %1 --batch "
                                        "--help\n")
                             .arg(programme));
        QVERIFY(l->readAllStandardOutput().isEmpty());
    }

    void aideEtOptions_data()
    {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        // Only a prefix is compared, so the usage text may go on; an empty expectation means the
        // stream must stay empty.
        QTest::addColumn<QString>("sortie");   // start of stdout
        QTest::addColumn<QString>("erreur");   // start of stderr
        for (const Programme& p : Programmes) {
            const QString nom = QString::fromUtf8(p.nom);
            const QString usage = QStringLiteral("Utilisation : %1 --batch").arg(nom);
            QTest::addRow("%s --help", p.nom) << nom << QStringList{"--help"} << 0 << usage << QString();
            QTest::addRow("%s --batch --help", p.nom) << nom << QStringList{"--batch", "--help"} << 0 << usage << QString();
            QTest::addRow("%s --inconnue", p.nom) << nom << QStringList{"--inconnue"} << 2 << QString()
                                                  << nom + QStringLiteral(" : option inconnue : --inconnue\n") + usage;
            // The continue also skips the extra-argument row below, since a lone word is a valid
            // argument for these programs.
            if (p.argument)
                continue;  // its argument is the one it needs
            // A one-dash word that is none of Qt's options is not let through to the window.
            QTest::addRow("%s -zzz", p.nom) << nom << QStringList{"-zzz"} << 2 << QString()
                                            << nom + QStringLiteral(" : option inconnue : -zzz\n") + usage;
            if (nom == QLatin1String("kv_diskanalyzer"))  // one folder to analyse, not two
                QTest::addRow("%s deux dossiers", p.nom) << nom << QStringList{"a", "b"} << 2 << QString()
                                                         << nom + QStringLiteral(" : argument inattendu : b\n") + usage;
            else
                QTest::addRow("%s argument seul", p.nom) << nom << QStringList{"tiens"} << 2 << QString()
                                                         << nom + QStringLiteral(" : argument inattendu : tiens\n") + usage;
        }
        const QString usageHD = QStringLiteral("Utilisation : kv_bench_hd --batch");
        const QString attend = QStringLiteral("kv_bench_hd : l'option --disque attend une valeur.\n") + usageHD;
        // An empty value and a missing value must give the same message.
        QTest::newRow("--disque vide") << "kv_bench_hd" << QStringList{"--disque", ""} << 2 << QString() << attend;
        QTest::newRow("--disque sans valeur") << "kv_bench_hd" << QStringList{"--disque"} << 2 << QString() << attend;
        // Help still wins when it follows an option that expects a value: --help is not taken as
        // the disk, and the exit code is 0.
        QTest::newRow("--disque --help") << "kv_bench_hd" << QStringList{"--disque", "--help"} << 0 << usageHD << QString();
        QTest::newRow("--batch --disque vide") << "kv_bench_hd" << QStringList{"--batch", "--disque", ""} << 2
                                               << QString() << attend;
        // A following option is not taken as the value either, which the --materiel row checks
        // again for kv_bench_cpu.
        QTest::newRow("--batch --disque --json") << "kv_bench_hd" << QStringList{"--batch", "--disque", "--json"} << 2
                                                 << QString() << attend;
        QTest::newRow("--lecteur vide") << "kv_bench_cd" << QStringList{"--lecteur", ""} << 2 << QString()
                                        << QStringLiteral("kv_bench_cd : l'option --lecteur attend une valeur.\n"
                                                          "Utilisation : kv_bench_cd --batch");
        QTest::newRow("--materiel avant une option") << "kv_bench_cpu"
                                                     << QStringList{"--batch", "--publier", "--materiel", "--json"} << 2
                                                     << QString()
                                                     << QStringLiteral("kv_bench_cpu : l'option --materiel attend une "
                                                                       "valeur.\nUtilisation : kv_bench_cpu --batch");
    }

    // Answered before any window or measurement, with or without a display.
    void aideEtOptions()
    {
        QFETCH(QString, programme);
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, sortie);
        QFETCH(QString, erreur);
        QTemporaryDir maison;
        QProcessEnvironment env = Environnement(maison);
        // DISPLAY is removed so that these answers are shown to come before any display is needed.
        env.remove(QStringLiteral("DISPLAY"));
        Lance l(Trouver(programme), arguments, env);
        QVERIFY(l->waitForFinished(15000));
        const QString out = QString::fromUtf8(l->readAllStandardOutput());
        const QString err = QString::fromUtf8(l->readAllStandardError());
        QCOMPARE(l->exitCode(), code);
        QVERIFY2(sortie.isEmpty() ? out.isEmpty() : out.startsWith(sortie), qPrintable(out));
        QVERIFY2(erreur.isEmpty() ? err.isEmpty() : err.startsWith(erreur), qPrintable(err));
        // Checking for an indented "--help" line makes sure the help text lists its options, not
        // just the usage line.
        if (code == 0)
            QVERIFY(out.contains(QStringLiteral("  --help")));
    }

    void sortiePleine_data()
    {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QStringList>("arguments");
        for (const Programme& p : Programmes) {
            QTest::addRow("%s --help", p.nom) << QString::fromUtf8(p.nom) << QStringList{"--help"};
            QTest::addRow("%s --batch --help", p.nom) << QString::fromUtf8(p.nom) << QStringList{"--batch", "--help"};
        }
        // A batch run that writes results, not just help, must also report the full output.
        QTest::newRow("kv_3dchart --batch 59") << "kv_3dchart" << QStringList{"--batch", "59"};
        QTest::newRow("kv_3dchart --batch --json 59") << "kv_3dchart" << QStringList{"--batch", "--json", "59"};
    }

    // What a script reads must have been written: a full output is a failure with its cause.
    void sortiePleine()
    {
        QFETCH(QString, programme);
        QFETCH(QStringList, arguments);
        QTemporaryDir maison;
        QProcessEnvironment env = Environnement(maison);
        env.remove(QStringLiteral("DISPLAY"));
        // A plain QProcess is used because its stdout goes to a file, and nothing here needs
        // reading back except stderr.
        QProcess l;
        l.setProcessEnvironment(env);
        // Every write to /dev/full fails as if the disk were full, which is the cause the expected
        // message names.
        l.setStandardOutputFile(QStringLiteral("/dev/full"));
        l.start(QString::fromUtf8(Trouver(programme).chemin), arguments);
        // This wait is 30 s rather than 15, since the kv_3dchart rows run a batch measurement.
        QVERIFY(l.waitForFinished(30000));
        QCOMPARE(l.exitStatus(), QProcess::NormalExit);
        QCOMPARE(l.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(l.readAllStandardError()),
                 programme + QStringLiteral(" : la sortie standard n'a pas pu être écrite : disque plein.\n"));
    }

    void resultatsAvantLaPublication_data()
    {
        QTest::addColumn<bool>("json");
        QTest::newRow("texte") << false;
        QTest::newRow("json") << true;
    }

    // The server takes the request and never answers: the results are already out.
    void resultatsAvantLaPublication()
    {
        QFETCH(bool, json);
        // The server records requests but is built never to answer during the test. The program
        // therefore stays blocked in publication, and only output written before that can arrive.
        kv::ServeurHttpTest muet(kv::ReponseHttpTest{200, {}, "", std::chrono::minutes(5)});
        QTemporaryDir maison;
        QProcessEnvironment env = Environnement(maison);
        env.insert(QStringLiteral("KORVEL_SERVEUR_RESULTATS"), QString::fromStdString(muet.url("")));
        // A single multithread run with publication requested; the hardware name is ordinary
        // ASCII, so it passes the character check in the last test.
        QStringList arguments{"--batch", "--parametre", "15000", "--publier", "--materiel", "Core 2 Duo"};
        if (json)
            arguments << QStringLiteral("--json");
        Lance l(Trouver(QStringLiteral("kv_bench_multithread")), arguments, env);
        QVERIFY(l->waitForStarted(5000));
        QByteArray sortie;
        QElapsedTimer chrono;
        chrono.start();
        // Drains stdout every 100 ms until the server has seen a request, the process exits, or 60
        // s pass, so nothing written before the send is lost.
        while (muet.requetes().empty() && chrono.elapsed() < 60000 && l->state() == QProcess::Running) {
            l->waitForReadyRead(100);
            sortie += l->readAllStandardOutput();
        }
        // Exactly one request shows that publication was attempted once; zero means the loop ended
        // on timeout or exit.
        QCOMPARE(muet.requetes().size(), std::size_t(1));
        // The 200 ms pause gives output that was written just before the request time to reach the
        // pipe.
        QTest::qWait(200);
        sortie += l->readAllStandardOutput();
        // The process is still running here, so the output read so far was produced before any
        // reply, which is the point of the test.
        QCOMPARE(l->state(), QProcess::Running);  // still waiting for the server
        if (json) {
            // The JSON must be a whole object ending with a newline, already written.
            QVERIFY(sortie.endsWith('\n'));
            QJsonParseError e{};
            const QJsonObject o = QJsonDocument::fromJson(sortie.trimmed(), &e).object();
            QCOMPARE(e.error, QJsonParseError::NoError);
            // kv_mt of at least 100 shows a real result was measured. The publication key is
            // absent because publication had not finished when the object was written.
            QVERIFY(o.value(QStringLiteral("kv_mt")).toInt() >= 100);
            QVERIFY(!o.contains(QStringLiteral("publication")));
        } else {
            const QString texte = QString::fromUtf8(sortie);
            QVERIFY2(texte.contains(QStringLiteral("\nIndice KV-mt : ")), qPrintable(texte));
            // In text mode both index lines must already be on stdout.
            QVERIFY(texte.contains(QStringLiteral("\nIndice KV-mcpu : ")));
        }
    }

    // Characters the server cannot receive are refused before measuring or sending anything.
    void texteNonTransmissibleRefuse()
    {
        kv::ServeurHttpTest serveur;
        QTemporaryDir maison;
        QProcessEnvironment env = Environnement(maison);
        env.insert(QStringLiteral("KORVEL_SERVEUR_RESULTATS"), QString::fromStdString(serveur.url("")));
        // The hardware name and e-mail carry CJK and Cyrillic letters, which the program must
        // refuse.
        Lance l(Trouver(QStringLiteral("kv_bench_multithread")),
                {"--batch", "--publier", "--materiel", QStringLiteral("酷睿 2 Duo"), "--email", QStringLiteral("Ян@example.org")},
                env);
        QVERIFY(l->waitForFinished(15000));
        QCOMPARE(l->exitCode(), 2);
        const QString err = QString::fromUtf8(l->readAllStandardError());
        // Every refused character is quoted, in order, and both fields are reported in one run
        // instead of stopping at the first.
        QVERIFY2(err.startsWith(QStringLiteral(
                     "kv_bench_multithread : Le matériel testé contient des caractères qui ne peuvent pas être "
                     "envoyés : « 酷 », « 睿 ».\nL'e-mail contient des caractères qui ne peuvent pas être envoyés : "
                     "« Я », « н ».\n")),
                 qPrintable(err));
        // Empty stdout and no request show that nothing was measured or sent before the refusal.
        QVERIFY(l->readAllStandardOutput().isEmpty());
        QVERIFY(serveur.requetes().empty());
    }
};

// The test process itself opens no Qt windows and reaches the X server only through Xlib, so no
// GUI application object is needed.
QTEST_GUILESS_MAIN(TestLancement)

#include "test_lancement.moc"
