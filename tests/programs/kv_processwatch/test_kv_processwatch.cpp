// The process watch: formats and sorting, the window on snapshots the test makes, the safe stop
// on the test's own children (through the window and the batch mode), the detail dialogs on
// real processes of this test.
#include "programs/kv_processwatch/BatchProcessWatch.h"
#include "programs/kv_processwatch/ListesProcessWatch.h"
#include "programs/kv_processwatch/TextesProcessWatch.h"
#include "programs/kv_processwatch/dlg_DrvDetails.h"
#include "programs/kv_processwatch/dlg_PrcDetails.h"
#include "programs/kv_processwatch/dlg_SvcDetails.h"
#include "programs/kv_processwatch/dlg_WinDetails.h"
#include "programs/kv_processwatch/wnd_Main.h"
#include "programs/kv_processwatch/wnd_Splash.h"
#include "sysinfo/widgets/KVLignesInfo.h"
#include "common/KVAide.h"
#include "common/KVMessages.h"
#include "tests/support/OutilsQt.h"

#include <QGuiApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTreeWidgetItemIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QFile>
#include <QTreeWidget>

#include <QElapsedTimer>

#include <QThread>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <ctime>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using namespace kv::processwatch;
using kv::composants::DetailsDriver;
using kv::composants::DetailsService;
using kv::composants::Driver;
using kv::composants::Extension;
using kv::composants::ListesDemarrage;
using kv::composants::Service;
using kv::processus::FenetreX11;
using kv::processus::Processus;
using kv::processus::ResultatArret;
using kv::sysinfo::ComparerCellules;
using kv::sysinfo::LigneInfo;
using kv::sysinfo::NombreCellule;
using kv::sysinfo::TEtatTri;
using kv::sysinfo::TKVLignesInfo;

namespace {

// Builds a process with only the fields these tests read. The start time is made from the pid, so
// each fake process has its own pid and start-time pair. For pid 100 that gives 1100, the value
// arretRefuse expects the stop callback to receive.
Processus P(int pid, int ppid, const char* nom, qint64 ms, quint64 rss)
{
    Processus p;
    p.pid = pid;
    p.ppid = ppid;
    p.nom = QString::fromUtf8(nom);
    p.debut = 1000 + quint64(pid);
    p.tempsUtilisateur = std::chrono::milliseconds(ms);
    p.memoireResidente = rss;
    p.threads = 2;
    p.executable = QStringLiteral("/nulle/part/") + p.nom;
    return p;
}

// A hand-made machine: three processes, two modules, two services.
Instantane Machine()
{
    Instantane i;
    // These are listed in gathering order: 9, 10, 100. Pid 9 is the parent of the other two. The
    // name with a space and parentheses tests names that are not one plain word. For pid 100,
    // 61000 ms becomes "0:01:01" and 1 << 20 bytes becomes "1024 Ko" in fenetreSurInstantane. For
    // pid 9, 500 ms is 0.5 s and is shown as "0:00:00".
    i.processus.processus = {P(9, 1, "neuf", 500, 4096), P(10, 9, "dix", 1500, 2048), P(100, 9, "cent (x)", 61000, 1 << 20)};
    // The totals are set by hand and are not summed from the list. The status bar shows them as
    // they stand: "Threads: 6", "Handles: 42", "Windows: 3".
    i.processus.totalThreads = 6;
    i.processus.totalDescripteurs = 42;
    i.processus.totalFenetres = 3;
    // Each of the three modules covers one display case. zram has an address and a use count of
    // 10. ext4 has a count of 9 but no address, so its address cell is "-". unix is built in with
    // neither, so its count cell is "-".
    Driver a;
    a.nom = QStringLiteral("zram");
    a.utilisations = 10;
    a.adresse = 0xffffffffc0a00000ull;
    Driver b;
    b.nom = QStringLiteral("ext4");
    b.utilisations = 9;
    Driver c;
    c.nom = QStringLiteral("unix");
    c.integre = true;
    i.drivers = {a, b, c};
    Service s1;
    s1.unite = QStringLiteral("cron.service");
    s1.nom = QStringLiteral("cron");
    s1.nomAffiche = QStringLiteral("Regular background program processing daemon");
    s1.statut = QStringLiteral("Running");
    s1.modeDemarrage = QStringLiteral("Automatic");
    // s2 starts as a copy of s1, so it shares status and start mode; only the unit and the two
    // names are replaced.
    Service s2 = s1;
    s2.unite = QStringLiteral("dbus.service");
    s2.nom = QStringLiteral("dbus");
    s2.nomAffiche = QStringLiteral("D-Bus System Message Bus");
    i.services = {s1, s2};
    return i;
}

// Wraps a fixed snapshot as the window's data sources. Every call to rassembler returns the same
// machine unless a test replaces that callback. The startup and extension lists are constant too.
// The arreter, detailsService and detailsDriver callbacks are left as the struct defaults; tests
// assign them where they are used.
SourcesProcessWatch SourcesFactices(const Instantane& i)
{
    SourcesProcessWatch s;
    // The lambda captures the snapshot by value, so the sources stay valid after the caller's
    // Instantane goes out of scope.
    s.rassembler = [i] { return i; };
    s.demarrage = [] {
        ListesDemarrage d;
        d.session = {{QStringLiteral("agent"), QStringLiteral("/usr/bin/agent --start")}};
        // Two boot entries in this order; fenetreSurInstantane expects ListSystem to show
        // "rc.local" then "@reboot", i.e. unsorted until a header is clicked.
        d.amorcage = {{QStringLiteral("rc.local"), QStringLiteral("/etc/rc.local")}, {QStringLiteral("@reboot"), QStringLiteral("/bin/true")}};
        return d;
    };
    s.extensions = [] { return QList<Extension>{{QStringLiteral("uBlock Origin"), QStringLiteral("/p/ext.xpi"), {}, {}, {}}}; };
    return s;
}

// Reads column c of every top-level row in the order the widget shows them, so sort results can be
// compared as one list.
QStringList TextesColonne(const QTreeWidget* l, int c)
{
    QStringList t;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        t << l->topLevelItem(i)->text(c);
    return t;
}

// Reads the header captions of every column, for comparing a list's titles with the expected ones.
QStringList Titres(const QTreeWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->columnCount(); ++i)
        t << l->headerItem()->text(i);
    return t;
}

// Makes the first top-level row whose text in that column equals texte the current item. The QFAIL
// only happens when no row matches.
void Choisir(QTreeWidget* l, const QString& texte, int colonne)
{
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        if (l->topLevelItem(i)->text(colonne) == texte) {
            l->setCurrentItem(l->topLevelItem(i));
            return;
        }
    }
    QFAIL("ligne absente");
}

// Emits the header's sectionClicked signal directly, so sorting can be triggered on a list that
// was never shown or laid out.
void CliquerEntete(QTreeWidget* l, int colonne)
{
    emit l->header()->sectionClicked(colonne);
}

// A child of this test that lives until it is stopped.
struct Enfant {
    // Started in the constructor and killed in the destructor if still running, so no child
    // outlives its test function.
    QProcess p;
    // Defaults to "sleep 60", long enough to stay alive through any single test. It waits for the
    // start, so Pid() is usable right after construction.
    explicit Enfant(const QString& programme = QStringLiteral("sleep"), const QStringList& arguments = {QStringLiteral("60")})
    {
        p.start(programme, arguments);
        p.waitForStarted();
    }
    // Only a child that is still running is killed, with up to 5 s to reap it; a child already
    // stopped by a test is left alone.
    ~Enfant()
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
        }
    }
    // QProcess gives 0 here once the child is no longer running, so read the pid while it lives.
    int Pid() const { return int(p.processId()); }
    // True at once when the child has already ended, otherwise waits up to ms (8 s by default) for
    // it to finish.
    bool Fini(int ms = 8000) { return p.state() == QProcess::NotRunning || p.waitForFinished(ms); }
};

// The X server of the test when it runs on one.
Display* Affichage()
{
    // Qt returns no X11 native interface on non-X11 platforms, so this yields nullptr there;
    // callers then skip window features.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// "&Oui" to the stop question; any other box (a refusal would be a second one) is closed.
void OuiALaQuestion(QMessageBox* b)
{
    // The stop question is recognised by having a Yes button. done(Ok) closes any other box
    // without needing to know its buttons.
    if (b->button(QMessageBox::Yes))
        b->button(QMessageBox::Yes)->click();
    else
        b->done(QMessageBox::Ok);
}

} // namespace

// Each private slot is a QTest case run in declaration order. A slot with the _data suffix
// supplies the rows for the slot of the same name, which reads them with QFETCH.
class TestProcessWatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The program's own type (common/KVApplication), so widths are checked as users see them.
        QFont police(QStringLiteral("Arial"), 9);
        // The sans-serif hint lets the font system pick a close substitute when the named family
        // is missing, so the width checks still get a proportional font.
        police.setStyleHint(QFont::SansSerif);
        QApplication::setFont(police);
    }

    // Rows of (ticks, ticks per second, expected text). Seconds are rounded half to even: 0.49 s
    // and 0.5 s give 0, 0.51 s gives 1, 1.5 s and 2.5 s both give 2. Under a day the hours are
    // unpadded ("1:00:00"). From 86400 s on, a day count with "j" comes first and the hours get
    // two digits.
    void tempsCPU_data()
    {
        QTest::addColumn<quint64>("tics");
        QTest::addColumn<quint64>("parSeconde");
        QTest::addColumn<QString>("texte");
        QTest::newRow("zéro") << quint64(0) << quint64(100) << "0:00:00";
        QTest::newRow("0,49 s") << quint64(49) << quint64(100) << "0:00:00";
        QTest::newRow("0,5 s pair") << quint64(50) << quint64(100) << "0:00:00";
        QTest::newRow("0,51 s") << quint64(51) << quint64(100) << "0:00:01";
        QTest::newRow("1,5 s vers 2") << quint64(150) << quint64(100) << "0:00:02";
        QTest::newRow("2,5 s vers 2") << quint64(250) << quint64(100) << "0:00:02";
        // 59500 ticks at 1000 per second is 59.5 s, rounded to the even 60, which carries into the
        // minutes: "0:01:00".
        QTest::newRow("59,5 s") << quint64(59500) << quint64(1000) << "0:01:00";
        QTest::newRow("une heure") << quint64(3600) << quint64(1) << "1:00:00";
        QTest::newRow("23:59:59") << quint64(86399) << quint64(1) << "23:59:59";
        QTest::newRow("un jour") << quint64(86400) << quint64(1) << "1 j 00:00:00";
        // 10 × 86400 + 3 × 3600 + 4 × 60 + 5 = 877445 s, shown as "10 j 03:04:05".
        QTest::newRow("long") << quint64(10 * 86400 + 3 * 3600 + 4 * 60 + 5) << quint64(1) << "10 j 03:04:05";
        // A rate of zero ticks per second gives "0:00:00" instead of a division by zero.
        QTest::newRow("sans base") << quint64(5) << quint64(0) << "0:00:00";
    }
    void tempsCPU()
    {
        QFETCH(quint64, tics);
        QFETCH(quint64, parSeconde);
        QFETCH(QString, texte);
        // The second check ties the formatter to the sort's parser: the text must read back
        // through NombreCellule as exactly the rounded seconds, so the CPU time column sorts by
        // the value shown.
        QCOMPARE(TexteTempsCPU(tics, parSeconde), texte);
        // What is written reads back as the same number of seconds.
        QCOMPARE(NombreCellule(texte).value_or(-1), static_cast<long double>(SecondesArrondies(tics, parSeconde)));
    }

    void autresFormats()
    {
        // Memory with no value is "-", and bytes are shown divided by 1024: 17633280 / 1024 =
        // 17220 Ko.
        QCOMPARE(TexteMemoire(std::nullopt), QStringLiteral("-"));
        QCOMPARE(TexteMemoire(0), QStringLiteral("0 Ko"));
        QCOMPARE(TexteMemoire(17633280), QStringLiteral("17220 Ko"));
        QCOMPARE(Hexa(0xffffffffc0a00000ull), QStringLiteral("0xffffffffc0a00000"));
        QCOMPARE(LirePid(QStringLiteral("123")).value_or(-1), 123);
        // "123" reads as decimal 123, not hex, while "1f" reads as 31. So decimal is tried first
        // and hex digits are accepted when decimal fails; "zz" fits neither and gives no value.
        QCOMPARE(LirePid(QStringLiteral("1f")).value_or(-1), 0x1f);
        QVERIFY(!LirePid(QStringLiteral("zz")));
        // The stop question, once wrapped, has four line breaks, i.e. five lines; arretRefuse
        // checks the same text in the box.
        QCOMPARE(kv::AvecSautsDeLigne(TexteQuestionArret).count(QLatin1Char('\n')), 4);
    }

    // Each row gives two cells and the expected sign of ComparerCellules. Rows cover decimal and
    // hex numbers, durations, sizes with a unit, dates and plain text, and how these kinds order
    // against each other.
    void triCellules_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("ordre");
        QTest::newRow("9 < 10") << "9" << "10" << -1;
        QTest::newRow("10 < 100") << "10" << "100" << -1;
        QTest::newRow("égaux") << "42" << "42" << 0;
        QTest::newRow("hexa") << "0x1f" << "0x100" << -1;
        // Two 64-bit hex values one apart must still compare as different, so the comparison may
        // not lose their low bits.
        QTest::newRow("hexa 64 bits") << "0xffffffffffffffff" << "0xfffffffffffffffe" << 1;
        // 2^53 + 1 and 2^53 are the same value as a double; the expected 1 requires the comparison
        // to keep them apart.
        QTest::newRow("entiers au-delà de 2^53") << "9007199254740993" << "9007199254740992" << 1;
        QTest::newRow("durées") << "0:00:59" << "0:01:00" << -1;
        QTest::newRow("durée d'heures") << "9:59:59" << "10:00:00" << -1;
        QTest::newRow("durée de jours") << "23:59:59" << "1 j 00:00:00" << -1;
        QTest::newRow("Ko") << "999 Ko" << "1000 Ko" << -1;
        // Units are scaled before comparing: 2000 Ko is 2048000 bytes and 1 Mo is 1048576, so the
        // Ko cell is the larger one.
        QTest::newRow("Ko et Mo") << "2000 Ko" << "1 Mo" << 1;
        QTest::newRow("octets") << "512 B" << "4096 B" << -1;
        // Dates read day first: 02/01/2007 is 2 January and comes before 01/02/2007, 1 February,
        // although it is larger as text.
        QTest::newRow("dates") << "02/01/2007" << "01/02/2007" << -1;
        QTest::newRow("texte") << "b" << "a" << 1;
        QTest::newRow("texte et nombre") << "abc" << "10" << 1;
        QTest::newRow("vide d'abord") << "" << "a" << -1;
        QTest::newRow("tiret après les nombres") << "-" << "0 Ko" << 1;
        QTest::newRow("date après les nombres") << "01/01/2007" << "5" << 1;
        QTest::newRow("texte après les dates") << "1a" << "01/01/2007" << 1;
        // "nan" and "inf" are not parsed as special floating values. They compare as text, and 'n'
        // sorts after 'i'.
        QTest::newRow("nan est un nom") << "nan" << "inf" << 1;
    }
    void triCellules()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, ordre);
        QCOMPARE(ComparerCellules(a, b), ordre);
        // Swapping the arguments must negate the result; a comparison that fails this would make a
        // sort inconsistent.
        QCOMPARE(ComparerCellules(b, a), -ordre);
    }

    // Mixed kinds in one column still give one order (a sort needs a transitive comparison).
    void triMelangeTransitif()
    {
        // Ten cells of every kind at once: empty, decimal, hex, size, duration, date, dash, text.
        QStringList cellules{"2", "10", "1a", "-", "", "0x10", "3 Ko", "01/02/2007", "b", "1:00:00"};
        std::sort(cellules.begin(), cellules.end(), [](const QString& a, const QString& b) { return ComparerCellules(a, b) < 0; });
        // In the expected order, numbers of every kind are ordered by value: 2, 10, 0x10 = 16, 3
        // Ko = 3072 bytes, 1:00:00 = 3600 s. Then come dates, the dash and text.
        QCOMPARE(cellules, (QStringList{"", "2", "10", "0x10", "3 Ko", "1:00:00", "01/02/2007", "-", "1a", "b"}));
        // All 1000 ordered triples are checked: if a < b and b < c then a < c. std::sort needs
        // this, or its result is undefined.
        for (const QString& a : cellules)
            for (const QString& b : cellules)
                for (const QString& c : cellules)
                    QVERIFY(!(ComparerCellules(a, b) < 0 && ComparerCellules(b, c) < 0) || ComparerCellules(a, c) < 0);
    }

    // Captions with the counts, status totals, columns and widths, rows of every list.
    void fenetreSurInstantane()
    {
        // The window is never shown here. Building it already gathers once and fills every list,
        // so captions, status panels and rows can be read at once.
        Twnd_Main w(SourcesFactices(Machine()));
        QCOMPARE(w.windowTitle(), QStringLiteral("Korvel 2008 : Analyse des process actifs et programmes chargés au démarrage"));
        QCOMPARE(w.size(), QSize(569, 636));
        auto* pc = w.findChild<QTabWidget*>(QStringLiteral("pc"));
        QCOMPARE(pc->count(), 5);
        QCOMPARE(pc->currentIndex(), 0);
        // Captions of the first three pages carry the row counts of the snapshot: three processes,
        // three modules, two services.
        const QStringList legendes{QStringLiteral(" Process (3)"), QStringLiteral(" Drivers (3)"), QStringLiteral(" Services (2)"),
                                   QStringLiteral("Démarrage"), QStringLiteral("Browser")};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(pc->tabText(i), legendes[i]);
        QCOMPARE(test::Texte(&w, QStringLiteral("sbPanneau1")), QStringLiteral("Threads: 6"));
        QCOMPARE(test::Texte(&w, QStringLiteral("sbPanneau2")), QStringLiteral("Handles: 42"));
        QCOMPARE(test::Texte(&w, QStringLiteral("sbPanneau3")), QStringLiteral("Windows: 3"));

        // For each list: its object name, its column titles and the width each column is given.
        const struct {
            const char* liste;
            QStringList titres;
            QList<int> largeurs;
        } listes[] = {
            {"PrcList", {"Nom", "PID", "Temps CPU", "Usage mémoire", "% CPU"}, {120, 80, 90, 110, 60}},
            {"DrvList", {"Nom", "Adresse base", "Load Cnt", "Localisation"}, {150, 80, 60, 150}},
            {"SvcList", {"Nom", "Statut", "Mode démarrage"}, {220, 80, 95}},
            {"ListReg", {"Programme", "Localisation"}, {150, 330}},
            {"ListWin", {"Programme", "Localisation"}, {150, 330}},
            {"ListSystem", {"Programme", "Localisation"}, {150, 330}},
            {"ListBHO", {"Nom du composant", "Localisation"}, {240, 285}},
        };
        for (const auto& l : listes) {
            auto* liste = w.findChild<QTreeWidget*>(QString::fromUtf8(l.liste));
            QVERIFY2(liste, l.liste);
            QCOMPARE(Titres(liste), l.titres);
            // The given width, wider only where the title would be cut.
            const QFontMetrics fm(liste->header()->font());
            // A width is accepted if it is the given one, or if it is wider and equals the title's
            // text width plus 16. Example: a 100 px title keeps a 110 px column, but a 120 px
            // title would make it 136 px. In every case the title must fit.
            for (int c = 0; c < l.largeurs.size(); ++c) {
                const int largeur = liste->header()->sectionSize(c);
                QVERIFY(largeur == l.largeurs[c] || (largeur > l.largeurs[c] && fm.horizontalAdvance(l.titres[c]) + 16 == largeur));
                QVERIFY(fm.horizontalAdvance(l.titres[c]) < largeur);
            }
        }
        auto* prc = w.findChild<QTreeWidget*>(QStringLiteral("PrcList"));
        // Before any header click the rows keep gathering order, so row 2 is pid 100. The PID
        // column is right-aligned like a number.
        QCOMPARE(prc->topLevelItem(2)->text(0), QStringLiteral("cent (x)"));
        QCOMPARE(prc->topLevelItem(2)->text(2), QStringLiteral("0:01:01"));
        QCOMPARE(prc->topLevelItem(2)->text(3), QStringLiteral("1024 Ko"));
        QVERIFY(prc->topLevelItem(2)->textAlignment(1) & Qt::AlignRight);
        auto* drv = w.findChild<QTreeWidget*>(QStringLiteral("DrvList"));
        QCOMPARE(drv->topLevelItem(0)->text(1), QStringLiteral("0xffffffffc0a00000"));
        QCOMPARE(drv->topLevelItem(1)->text(1), QStringLiteral("-"));
        // Built into the kernel: no use count, never a made-up 0.
        QCOMPARE(drv->topLevelItem(2)->text(2), QStringLiteral("-"));
        // Startup and browser rows appear in the order the sources return them.
        QCOMPARE(TextesColonne(w.findChild<QTreeWidget*>(QStringLiteral("ListSystem")), 0), (QStringList{"rc.local", "@reboot"}));
        QCOMPARE(TextesColonne(w.findChild<QTreeWidget*>(QStringLiteral("ListBHO")), 0), QStringList{"uBlock Origin"});
        // FindProcessByPid gives the row index in the window's snapshot (pid 100 is at index 2),
        // or -1 for a pid that is not there.
        QCOMPARE(w.FindProcessByPid(100), 2);
        QCOMPARE(w.FindProcessByPid(11), -1);
        for (const char* b : {"Button1", "Button2", "Button7", "Button3", "Button6", "Button4", "Button5"})
            QVERIFY2(w.findChild<QPushButton*>(QString::fromUtf8(b)), b);
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("Button7"))->text(), QStringLiteral("&Stopper"));
        QCOMPARE(test::Texte(&w, QStringLiteral("TabSheet5_Libelle")), QStringLiteral("Liste des composants \"tiers\" ajoutés au navigateur :"));
    }

    // One state for every list: gathering order first, a click sorts, the same header again
    // reverses, and the second list's click on the same column continues from the first's.
    void triPartage()
    {
        // Both lists are read through one sort state kept by the window, shown by EtatTri().
        Twnd_Main w(SourcesFactices(Machine()));
        auto* prc = w.findChild<QTreeWidget*>(QStringLiteral("PrcList"));
        auto* drv = w.findChild<QTreeWidget*>(QStringLiteral("DrvList"));
        QCOMPARE(TextesColonne(drv, 0), (QStringList{"zram", "ext4", "unix"}));
        // Column 1 sorts as numbers: 9, 10, 100, not the text order "10", "100", "9". The second
        // click on the same column reverses it.
        CliquerEntete(prc, 1);
        QCOMPARE(TextesColonne(prc, 1), (QStringList{"9", "10", "100"}));
        CliquerEntete(prc, 1);
        QCOMPARE(TextesColonne(prc, 1), (QStringList{"100", "10", "9"}));
        // A new column starts ascending: 500, 1500 and 61000 ms round to 0, 2 and 61 s, which
        // gives neuf, dix, cent (x). Clicking column 0 then sorts the names ascending: c < d < n.
        CliquerEntete(prc, 2);
        QCOMPARE(TextesColonne(prc, 0), (QStringList{"neuf", "dix", "cent (x)"}));
        CliquerEntete(prc, 0);
        QCOMPARE(TextesColonne(prc, 0), (QStringList{"cent (x)", "dix", "neuf"}));
        // Column 2 of the process list, then column 2 of the driver list: descending there.
        CliquerEntete(prc, 2);
        // The state already holds column 2 ascending from the process list, so this click on the
        // driver list's column 2 reverses it. Counts 10 and 9 then come after the "-" of the
        // built-in module, since the dash sorts above numbers.
        CliquerEntete(drv, 2);
        QCOMPARE(w.EtatTri()->Colonne(), 2);
        QVERIFY(!w.EtatTri()->Croissant());
        QCOMPARE(TextesColonne(drv, 2), (QStringList{"-", "10", "9"}));
        // A refill keeps the order of the state.
        w.FillLists(true);
        // FillLists(true) gathers again and reapplies the shared state to every list. The process
        // list, never clicked on column 2 since, is now descending there too.
        QCOMPARE(TextesColonne(drv, 2), (QStringList{"-", "10", "9"}));
        QCOMPARE(TextesColonne(prc, 2), (QStringList{"0:01:01", "0:00:02", "0:00:00"}));
    }

    // The button, F5 and the timer gather again; the sort and the selected process stay, unless
    // its pid now belongs to another process (another start time).
    void rafraichissement_data()
    {
        // Six rows: each of the three ways to refresh, with and without pid 100 taking a new start
        // time.
        QTest::addColumn<QString>("moyen");
        QTest::addColumn<bool>("pidRepris");
        // For pidRepris, pid 100 keeps its number but its start time moves on each gather, like a
        // pid reused by a new process.
        for (const char* m : {"bouton", "F5", "minuterie"}) {
            QTest::newRow(m) << QString::fromUtf8(m) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, pid repris").arg(QString::fromUtf8(m)))) << QString::fromUtf8(m) << true;
        }
    }
    void rafraichissement()
    {
        QFETCH(QString, moyen);
        QFETCH(bool, pidRepris);
        // The call counter is shared with the lambda through a shared_ptr, so the lambda stays
        // valid wherever the window keeps its copy of the sources.
        auto appels = std::make_shared<int>(0);
        SourcesProcessWatch s = SourcesFactices(Machine());
        s.rassembler = [appels, pidRepris] {
            Instantane i = Machine();
            // The counter is 0 on the first call, so the first snapshot is the plain machine. Each
            // later one adds 10 ms to pid 10's user time, giving a nonzero CPU delta between two
            // snapshots.
            i.processus.processus[1].tempsUtilisateur += std::chrono::milliseconds(10 * *appels);
            if (pidRepris)
                i.processus.processus[2].debut += quint64(*appels);
            ++*appels;
            return i;
        };
        Twnd_Main w(s);
        // The window must be shown and active for the F5 key click to reach it.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* prc = w.findChild<QTreeWidget*>(QStringLiteral("PrcList"));
        // One gather so far, from building the window. With no earlier snapshot, every % CPU cell
        // is "-".
        QCOMPARE(*appels, 1);
        QCOMPARE(TextesColonne(prc, 4), (QStringList{"-", "-", "-"}));
        // Two clicks on column 1 leave pids descending (100, 10, 9), so the checks below can tell
        // whether the order survives.
        CliquerEntete(prc, 1);
        CliquerEntete(prc, 1);
        Choisir(prc, QStringLiteral("100"), 1);
        if (moyen == QLatin1String("bouton")) {
            w.findChild<QPushButton*>(QStringLiteral("BoutonRafraichir"))->click();
        } else if (moyen == QLatin1String("F5")) {
            QTest::keyClick(&w, Qt::Key_F5);
        } else {
            // A 50 ms period lets the timer gather again. QTRY_VERIFY waits for the second call,
            // then the long period stops further gathers during the checks.
            w.DefinirPeriode(50);
            QTRY_VERIFY(*appels >= 2);
            w.DefinirPeriode(60000);
        }
        QVERIFY(*appels >= 2);
        // After the refresh the order and the state are unchanged: column 1, descending.
        QCOMPARE(TextesColonne(prc, 1), (QStringList{"100", "10", "9"}));
        QCOMPARE(w.EtatTri()->Colonne(), 1);
        QVERIFY(!w.EtatTri()->Croissant());
        // The selection is kept only when pid and start time both match. A pid with a new start
        // time counts as another process, so nothing stays selected.
        const QTreeWidgetItem* e = prc->currentItem();
        if (pidRepris) {
            QVERIFY(!e || !e->isSelected());
        } else {
            QVERIFY(e && e->isSelected());
            QCOMPARE(e->text(1), QStringLiteral("100"));
        }
        // Two snapshots of the same processes: a value; a process seen once: "-".
        const QStringList cpu = TextesColonne(prc, 4);
        // Row 0 is pid 100 in the descending order. It has a percentage only when the same process
        // was seen in both snapshots. Pids 9 and 10 always get a number, even if it is zero.
        QCOMPARE(cpu[0] == QLatin1String("-"), pidRepris);
        QVERIFY(NombreCellule(cpu[1]).has_value());
        QVERIFY(NombreCellule(cpu[2]).has_value());
        test::Capturer(&w, QStringLiteral("processwatch_rafraichi"));
    }

    // Per processor: CPU time over elapsed time; a reused pid or no elapsed time gives nothing.
    void pourcentsCpu_data()
    {
        // Each row gives the user time before and after in ms, the wall seconds between, whether
        // the start time is unchanged, and the expected percentage.
        QTest::addColumn<qint64>("avantMs");
        QTest::addColumn<qint64>("apresMs");
        QTest::addColumn<double>("secondes");
        QTest::addColumn<bool>("memeDebut");
        QTest::addColumn<double>("attendu");  // negative: no value
        // Percent is CPU time over wall time, times 100: (3000 − 1000) ms over 2 s is 100. It is
        // not divided by the processor count, so two busy processors give 200 in the next rows.
        QTest::newRow("un processeur plein") << qint64(1000) << qint64(3000) << 2.0 << true << 100.0;
        QTest::newRow("moitié") << qint64(0) << qint64(500) << 1.0 << true << 50.0;
        QTest::newRow("deux processeurs") << qint64(0) << qint64(4000) << 2.0 << true << 200.0;
        QTest::newRow("au repos") << qint64(700) << qint64(700) << 2.0 << true << 0.0;
        QTest::newRow("pid repris") << qint64(0) << qint64(500) << 1.0 << false << -1.0;
        // Zero elapsed seconds gives no value instead of a division by zero.
        QTest::newRow("sans écart") << qint64(0) << qint64(500) << 0.0 << true << -1.0;
    }
    void pourcentsCpu()
    {
        QFETCH(qint64, avantMs);
        QFETCH(qint64, apresMs);
        QFETCH(double, secondes);
        QFETCH(bool, memeDebut);
        QFETCH(double, attendu);
        Instantane avant, apres;
        avant.processus.processus = {P(100, 1, "cent", avantMs, 4096)};
        apres.processus.processus = {P(100, 1, "cent", apresMs, 4096)};
        // A start time one tick later makes the second snapshot's process a different one for the
        // calculation.
        if (!memeDebut)
            apres.processus.processus[0].debut += 1;
        // The result is keyed by pid and start time; an empty result means no process got a value.
        const PourcentsCpu c = CalculerPourcentsCpu(avant.processus, apres.processus, secondes);
        // Column 4 of the first row built from the later snapshot and the result is the text the %
        // CPU column shows.
        const QString cellule = LignesProcessus(apres, c).at(0).at(4);
        if (attendu < 0) {
            QVERIFY(c.empty());
            QCOMPARE(cellule, QStringLiteral("-"));
        } else {
            // The lookup uses the later snapshot's start time, the same key the calculation
            // produced.
            QCOMPARE(c.at({100, apres.processus.processus[0].debut}), attendu);
            QCOMPARE(NombreCellule(cellule).value_or(-1), static_cast<long double>(attendu));
        }
    }

    // A spinning child of this test: about one processor's worth between two refreshes. On a
    // loaded machine it gets less, so the expected value is the child's own CPU clock over the
    // same wall time (about 100 on an idle machine).
    void cpuEnfantOccupe()
    {
        // A shell in an endless loop keeps one processor busy until the destructor kills it.
        Enfant e(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        clockid_t horlogeEnfant;
        // The child's own CPU-time clock gives the CPU it really used, to compare with the value
        // the window shows.
        QCOMPARE(::clock_getcpuclockid(pid_t(e.Pid()), &horlogeEnfant), 0);
        auto cpuEnfant = [horlogeEnfant] {
            timespec t{};
            ::clock_gettime(horlogeEnfant, &t);
            return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
        };
        // Wall time starts before the window's first gather and is read after the second, so it
        // covers the window's own interval.
        QElapsedTimer mur;
        mur.start();
        const double cpuAvant = cpuEnfant();
        // Real system sources with no X display; window features are not needed here.
        Twnd_Main w(SourcesDuSysteme(kv::RacinesDuSysteme(), nullptr));
        // A 60 s period keeps the timer from gathering during the test, so the only second
        // snapshot is the explicit Rafraichir.
        w.DefinirPeriode(60000);
        auto* prc = w.findChild<QTreeWidget*>(QStringLiteral("PrcList"));
        Choisir(prc, QString::number(e.Pid()), 1);
        // After a single gather the child has no percentage yet.
        QCOMPARE(prc->currentItem()->text(4), QStringLiteral("-"));
        // About 1.5 s of spinning between the two snapshots.
        QTest::qWait(1500);
        w.Rafraichir();
        // Expected percent is the child's CPU seconds over the wall seconds, times 100; for 1.5 s
        // of CPU in 1.5 s that is 100.
        const double attendu = (cpuEnfant() - cpuAvant) * 100.0 / (double(mur.nsecsElapsed()) / 1e9);
        QVERIFY(prc->currentItem() && prc->currentItem()->isSelected());
        QCOMPARE(prc->currentItem()->text(1), QString::number(e.Pid()));
        const auto v = NombreCellule(prc->currentItem()->text(4));
        QVERIFY(v.has_value());
        qInfo("%% CPU de l'enfant : %s affiché, %.1f attendu", qPrintable(prc->currentItem()->text(4)), attendu);
        // A margin of 10 points allows for the difference between the window's interval and the
        // one measured here.
        QVERIFY2(qAbs(double(*v) - attendu) <= 10, qPrintable(QStringLiteral("%1 / %2").arg(prc->currentItem()->text(4)).arg(attendu)));
        // It spins: far above an idle process.
        QVERIFY(*v > 20);
    }

    // "Usage mémoire" sorted either way: the kernel thread's "-" last.
    void memoireTiretsEnFin()
    {
        Instantane i = Machine();
        // A kernel thread with rss 0 is shown as "-" in the memory column, not "0 Ko".
        Processus k = P(2, 0, "kthreadd", 0, 0);
        k.threadNoyau = true;
        // Inserted first so that gathering order alone would put the dash at the top.
        i.processus.processus.insert(i.processus.processus.begin(), k);
        Twnd_Main w(SourcesFactices(i));
        auto* prc = w.findChild<QTreeWidget*>(QStringLiteral("PrcList"));
        // The expected memory column after the first click (ascending) and the second
        // (descending). The dash stays last in both, unlike the driver count column in triPartage,
        // where descending puts it first.
        const QStringList ordres[] = {{"2 Ko", "4 Ko", "1024 Ko", "-"}, {"1024 Ko", "4 Ko", "2 Ko", "-"}};
        for (const QStringList& ordre : ordres) {
            CliquerEntete(prc, 3);
            QCOMPARE(TextesColonne(prc, 3), ordre);
        }
        // And after a refresh.
        w.Rafraichir();
        // After a new gather the descending order from the second click still holds, with the dash
        // still last.
        QCOMPARE(TextesColonne(prc, 3), ordres[1]);
    }

    // "Détails..." closed: the same process is still selected.
    void detailsGardeSelection()
    {
        // A child of this test, so a real process with a known pid is in the list.
        Enfant e;
        Twnd_Main w(SourcesDuSysteme(kv::RacinesDuSysteme(), nullptr));
        w.DefinirPeriode(60000);
        auto* prc = w.findChild<QTreeWidget*>(QStringLiteral("PrcList"));
        Choisir(prc, QString::number(e.Pid()), 1);
        // Watches for process detail dialogs; Vus() gives how many appeared.
        test::Guetteur<Tdlg_PrcDetails> dialogues;
        // Opens the details of the selected row; once the call returns, the dialog has been seen
        // and closed.
        w.DetailsProcess();
        QCOMPARE(dialogues.Vus(), 1);
        // The row of the same pid is still current and selected.
        QVERIFY(prc->currentItem() && prc->currentItem()->isSelected());
        QCOMPARE(prc->currentItem()->text(1), QString::number(e.Pid()));
    }

    // The startup pages say what Linux starts, in the window and in the batch mode alike.
    void demarrageLegendes()
    {
        // The three inner startup tabs must have these captions in this order.
        const QStringList legendes{QStringLiteral("Démarrage de la session"), QStringLiteral("Fichiers de session"),
                                   QStringLiteral("Démarrage du système")};
        // Words that must not occur, in any case, in any startup caption, label or batch output.
        const QStringList anciens{QStringLiteral("Windows"), QStringLiteral("registre"), QStringLiteral("win.ini"), QStringLiteral("system.ini")};
        Twnd_Main w(SourcesFactices(Machine()));
        auto* interieur = w.findChild<QTabWidget*>(QStringLiteral("pcDemarrage"));
        QVERIFY(interieur);
        QStringList textes{test::Texte(&w, QStringLiteral("TabSheet4_Libelle"))};
        // legendes.value(i) gives an empty string past its end, so an extra tab fails here. The
        // count check after it catches a missing one.
        for (int i = 0; i < interieur->count(); ++i) {
            QCOMPARE(interieur->tabText(i), legendes.value(i));
            textes << interieur->tabText(i);
        }
        QCOMPARE(interieur->count(), legendes.size());
        for (const char* nom : {"ListReg_Page_Libelle", "ListWin_Page_Libelle", "ListSystem_Page_Libelle"})
            textes << test::Texte(&w, QString::fromUtf8(nom));
        // The batch mode's "demarrage" list, as text lines, must carry the same captions as the
        // window.
        const QStringList batch = ResultatListes(SourcesFactices(Machine()), {QStringLiteral("demarrage")}).texte;
        for (const QString& l : legendes)
            QVERIFY2(batch.contains(l), qPrintable(l));
        textes << batch;
        for (const QString& t : textes)
            for (const QString& a : anciens)
                QVERIFY2(!t.contains(a, Qt::CaseInsensitive), qPrintable(t));
        w.findChild<QTabWidget*>(QStringLiteral("pc"))->setCurrentIndex(3);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        test::Capturer(&w, QStringLiteral("processwatch_demarrage"));
    }

    // F1 opens the program's help page; the page is listed in the help's index.
    void aideF1()
    {
        Twnd_Main w(SourcesFactices(Machine()));
        w.DefinirPeriode(60000);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // F1 is sent to the active main window.
        QTest::keyClick(&w, Qt::Key_F1);
        kv::KVFenetreAide* aide = nullptr;
        // The help window may be its own active top-level or a child of the main window, so either
        // is accepted. QTRY_VERIFY retries until one is found.
        QTRY_VERIFY((aide = qobject_cast<kv::KVFenetreAide*>(QApplication::activeWindow()))
                    || (aide = w.findChild<kv::KVFenetreAide*>()));
        QVERIFY(aide->isVisible());
        // Both the page the help browser loaded and that page's title are checked.
        QCOMPARE(aide->Navigateur()->source().fileName(), QStringLiteral("1701.html"));
        QCOMPARE(aide->Navigateur()->documentTitle(), QStringLiteral("Surveillance des process"));
        // The help index in the help folder must link to the same page, so it can be reached
        // without F1 too.
        QFile index(kv::DossierAide() + QStringLiteral("index.html"));
        QVERIFY(index.open(QIODevice::ReadOnly));
        QVERIFY(index.readAll().contains("href=\"1701.html\""));
        test::Capturer(aide, QStringLiteral("processwatch_aide"));
        aide->close();
    }

    // "Propriétés..." on a module built into the kernel says it has no file.
    void proprietesModuleIntegre()
    {
        Twnd_Main w(SourcesFactices(Machine()));
        w.DefinirPeriode(60000);
        // "unix" is the built-in module of the fake machine.
        Choisir(w.findChild<QTreeWidget*>(QStringLiteral("DrvList")), QStringLiteral("unix"), 0);
        test::BoiteVue vue;
        // Arms an answer for the next message box and records its title, text and icon into vue.
        test::RepondreBoite(&vue);
        // With no file to show, the action reports it in a box instead of opening a dialog.
        w.ProprietesDriver();
        QVERIFY(vue.vue);
        QCOMPARE(vue.texte, QStringLiteral("Le module « unix » est intégré au noyau : il n'a pas de fichier."));
    }

    // The sort column is painted light grey, the others white.
    void colonneTriPeinte()
    {
        Twnd_Main w(SourcesFactices(Machine()));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* prc = w.findChild<QTreeWidget*>(QStringLiteral("PrcList"));
        // Column 1 becomes the sort column.
        CliquerEntete(prc, 1);
        // A short wait lets the list repaint before its viewport is grabbed.
        QTest::qWait(50);
        const QImage image = prc->viewport()->grab().toImage();
        // The first row's rectangle gives the height to sample. The PID number is right-aligned,
        // so a spot 4 px into its column is background.
        const QRect pid = prc->visualItemRect(prc->topLevelItem(0));
        // Left of the right-aligned number and right of the name: background only.
        QCOMPARE(image.pixelColor(prc->header()->sectionPosition(1) + 4, pid.center().y()), QColor(0xEE, 0xEE, 0xEE));
        // The name column is 120 px wide, so 115 px into it lies right of a short name like
        // "neuf". There the background is white, lightness 255, because it is not the sort column.
        QCOMPARE(image.pixelColor(prc->header()->sectionPosition(0) + 115, pid.center().y()).lightness(), 255);
        test::Capturer(&w, QStringLiteral("processwatch_tri"));
    }

    // No selection, PID 9 or less, a pid gone from the snapshot: "&Stopper" asks nothing.
    void arretSansQuestion()
    {
        // The stub counts calls, so any stop that reached the sources would show up.
        int arrets = 0;
        SourcesProcessWatch s = SourcesFactices(Machine());
        // Returns success so that a call, if one happened, would leave no error box behind.
        s.arreter = [&arrets](int, quint64, const std::function<void()>&) {
            ++arrets;
            return ResultatArret::ArreteParTerme;
        };
        Twnd_Main w(s);
        auto* prc = w.findChild<QTreeWidget*>(QStringLiteral("PrcList"));
        test::Guetteur<QMessageBox> boites;
        // No row is selected yet, so there is nothing to ask about.
        w.StopperProcess();
        // Pid 9 is one of the pids the action refuses without asking.
        Choisir(prc, QStringLiteral("9"), 1);
        w.StopperProcess();
        // Waits so that any box posted by either call would have had time to appear before the
        // count.
        QTest::qWait(100);
        QCOMPARE(boites.Vus(), 0);
        QCOMPARE(arrets, 0);
    }

    // "Non" is the default answer and stops nothing; a refusal of the library is reported.
    void arretRefuse()
    {
        // Records each stop request as pid then start time, in one list.
        QList<int> demandes;
        SourcesProcessWatch s = SourcesFactices(Machine());
        // AutreProcessus makes the stop fail as if the pid were gone, so the error report can be
        // checked.
        s.arreter = [&demandes](int pid, quint64 debut, const std::function<void()>&) {
            demandes << pid << int(debut);
            return ResultatArret::AutreProcessus;
        };
        Twnd_Main w(s);
        Choisir(w.findChild<QTreeWidget*>(QStringLiteral("PrcList")), QStringLiteral("100"), 1);
        QString titre, texte, question;
        QAbstractButton* parDefaut = nullptr;
        // The next modal box has its title and texts recorded and is answered with its default
        // button, which must be "&Non".
        test::QuandModal<QMessageBox>([&](QMessageBox* b) {
            titre = b->windowTitle();
            // The process named first, the warning under it.
            question = b->text();
            texte = b->informativeText();
            parDefaut = b->defaultButton();
            QCOMPARE(parDefaut->text(), QStringLiteral("&Non"));
            parDefaut->click();
        });
        // Answered "&Non": the stop callback must not be called.
        w.StopperProcess();
        QCOMPARE(titre, QStringLiteral("Warning"));
        QCOMPARE(texte, QStringLiteral("ATTENTION: Vous êtes sur le point de stopper un programme.\nCeci peut avoir pour effet de faire planter "
                                       "une application.\nSi vous avez des documents ouverts, sauvegardez les avant\nde stopper ce "
                                       "programme.\nSouhaitez vous stopper ce programme immédiatement ?"));
        QCOMPARE(question, QStringLiteral("Stopper « cent (x) » (PID 100) ?"));
        QVERIFY(demandes.isEmpty());

        test::BoiteVue vue;
        // This time "&Oui" is clicked, and the following box, the failure report, is recorded into
        // vue.
        test::QuandModal<QMessageBox>([&vue](QMessageBox* b) {
            b->button(QMessageBox::Yes)->click();
            test::RepondreBoite(&vue);
        });
        // The callback gets pid 100 and its snapshot start time, 1000 + 100 = 1100, so the library
        // can tell whether the pid still names the same process.
        w.StopperProcess();
        // The snapshot's start time goes with the pid.
        QCOMPARE(demandes, (QList<int>{100, 1100}));
        QVERIFY(vue.vue);
        QCOMPARE(vue.titre, QStringLiteral("Warning"));
        QCOMPARE(vue.texte, QStringLiteral("Impossible de stopper ce process."));
        QCOMPARE(vue.icone, QMessageBox::Warning);
    }

    // A refusal says why, in the box and in the batch mode's words.
    void arretRaisons_data()
    {
        // Each row is a refusal result and the reason the user is told.
        QTest::addColumn<int>("resultat");
        QTest::addColumn<QString>("raison");
        // Init and kernel threads both give the same system reason.
        QTest::newRow("init") << int(ResultatArret::RefusInit) << "C'est un process du système.";
        QTest::newRow("thread noyau") << int(ResultatArret::RefusThreadNoyau) << "C'est un process du système.";
        QTest::newRow("soi-même") << int(ResultatArret::RefusSoiMeme) << "C'est le process de ce programme.";
        // The reason for another user's process includes the owner's name from the snapshot row,
        // which arretRaisons sets on pid 100.
        QTest::newRow("autre utilisateur") << int(ResultatArret::RefusAutreUtilisateur)
                                           << "Ce process appartient à un autre utilisateur (marie).";
        QTest::newRow("disparu") << int(ResultatArret::AutreProcessus)
                                 << "Ce process n'existe plus, ou son PID désigne maintenant un autre process.";
        QTest::newRow("signal refusé") << int(ResultatArret::EchecSignal) << "Le système refuse l'accès à ce process.";
    }
    // Each refusal must produce exactly two boxes, the question and the failure. The failure
    // carries the reason as its informative text.
    void arretRaisons()
    {
        QFETCH(int, resultat);
        QFETCH(QString, raison);
        Instantane i = Machine();
        // Sets the owner name that the other-user reason quotes.
        i.processus.processus[2].utilisateur = QStringLiteral("marie");
        SourcesProcessWatch s = SourcesFactices(i);
        // The stub returns the row's result whatever pid and start time it is given.
        s.arreter = [resultat](int, quint64, const std::function<void()>&) { return ResultatArret(resultat); };
        Twnd_Main w(s);
        w.DefinirPeriode(60000);
        Choisir(w.findChild<QTreeWidget*>(QStringLiteral("PrcList")), QStringLiteral("100"), 1);
        QStringList vus;
        // The question is answered "&Oui". Any other box has its text and informative text
        // recorded, then is closed.
        test::Guetteur<QMessageBox> boites([&vus](QMessageBox* b) {
            if (b->button(QMessageBox::Yes)) {
                b->button(QMessageBox::Yes)->click();
            } else {
                vus << b->text() << b->informativeText();
                b->done(QMessageBox::Ok);
            }
        });
        w.StopperProcess();
        QCOMPARE(boites.Vus(), 2);
        QCOMPARE(vus, (QStringList{QStringLiteral("Impossible de stopper ce process."), raison}));
        // The batch mode gets its wording from RaisonArret with the same owner name, so both
        // places say the same.
        QCOMPARE(RaisonArret(ResultatArret(resultat), QStringLiteral("marie")), raison);
    }

    // The stop's waits run off the GUI thread: the window's timers run and it paints meanwhile.
    void arretSansGel()
    {
        SourcesProcessWatch s = SourcesFactices(Machine());
        // Atomic, since the stop callback writes these on another thread while the GUI thread
        // reads them in its timer slot.
        std::atomic<QThread*> filArret{nullptr};
        std::atomic<bool> enCours{false};
        // Records the thread it runs on and sleeps 800 ms, standing in for the time a real stop
        // waits for the process to end.
        s.arreter = [&filArret, &enCours](int, quint64, const std::function<void()>&) {
            filArret = QThread::currentThread();
            enCours = true;
            QThread::msleep(800);
            enCours = false;
            return ResultatArret::ArreteParTerme;
        };
        Twnd_Main w(s);
        w.DefinirPeriode(60000);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Choisir(w.findChild<QTreeWidget*>(QStringLiteral("PrcList")), QStringLiteral("100"), 1);
        // Ticks counted only while the stop is in progress; a GUI thread blocked in the stop would
        // leave them at zero.
        int tics = 0;
        QImage vue;
        QTimer pendant;
        pendant.setInterval(50);
        // The slot runs on the GUI thread through the event loop. It fires only if that loop keeps
        // running while the stop waits.
        connect(&pendant, &QTimer::timeout, &w, [&] {
            if (!enCours)
                return;
            // On the fourth tick during the stop the window is grabbed, which proves it can paint
            // meanwhile.
            if (++tics == 4) {
                vue = w.grab().toImage();
                test::Capturer(&w, QStringLiteral("processwatch_arret"));
            }
        });
        pendant.start();
        // Answers the stop question with "&Oui"; any later box would just be closed.
        test::Guetteur<QMessageBox> boites(OuiALaQuestion);
        // Returns only after the stop has ended, so the checks below see the callback's results.
        w.StopperProcess();
        pendant.stop();
        // The callback did run, and on a thread other than the GUI thread.
        QVERIFY(filArret.load() && filArret.load() != QThread::currentThread());
        QCOMPARE(boites.Vus(), 1);
        // 800 ms of waiting, a tick every 50 ms on the GUI thread.
        QVERIFY2(tics >= 8, qPrintable(QString::number(tics)));
        // 800 ms gives room for about 16 ticks of 50 ms; requiring 8 leaves a margin for a loaded
        // machine. The grab is non-empty and window-sized.
        QVERIFY(!vue.isNull());
        QCOMPARE(vue.size(), w.size());
    }

    // Through the window's action with "&Oui": a child of this test, found by pid and start time.
    void arretEnfantParLaFenetre()
    {
        Enfant e;
        // Real system sources, so the child is found and stopped through the real library.
        Twnd_Main w(SourcesDuSysteme(kv::RacinesDuSysteme(), nullptr));
        auto* prc = w.findChild<QTreeWidget*>(QStringLiteral("PrcList"));
        Choisir(prc, QString::number(e.Pid()), 1);
        // Answers the question with "&Oui". A failure would add a second box, which the count of
        // one excludes.
        test::Guetteur<QMessageBox> boites(OuiALaQuestion);
        w.StopperProcess();
        // The child ends within 8 s of the action.
        QVERIFY(e.Fini());
        QCOMPARE(boites.Vus(), 1);
        // A new gather no longer finds the stopped child's pid.
        w.FillLists(true);
        QCOMPARE(w.FindProcessByPid(e.Pid()), -1);
        // Init and this program are never stopped.
        QVERIFY(!w.StopProcess(1));
        // Init and this test's own pid are refused by StopProcess, and this process is still
        // listed.
        QVERIFY(!w.StopProcess(int(::getpid())));
        QVERIFY(w.FindProcessByPid(int(::getpid())) >= 0);
    }

    // The batch mode: the same rules, no question, the exit code says what happened.
    void arretEnBatch()
    {
        // Runs the built program in batch mode with the given arguments and gives its exit code,
        // plus its error output when asked. The 30 s wait bounds a hung run.
        auto lancer = [](const QStringList& arguments, QString* erreur = nullptr) {
            QProcess p;
            // The program's path comes from the build as a macro.
            p.start(QStringLiteral(KV_PROG_PROCESSWATCH), QStringList{QStringLiteral("--batch")} + arguments);
            p.waitForFinished(30000);
            if (erreur)
                *erreur = QString::fromUtf8(p.readAllStandardError());
            return p.exitCode();
        };
        Enfant e;
        QString erreur;
        // A start time that is not the child's: another process now holds the pid.
        QCOMPARE(lancer({QStringLiteral("--stopper"), QString::number(e.Pid()), QStringLiteral("--debut"), QStringLiteral("1")}, &erreur), 1);
        // Exit code 1 is a refusal, reported on standard error as the general message followed by
        // the reason.
        QVERIFY2(erreur.contains(QStringLiteral("Impossible de stopper ce process.")), qPrintable(erreur));
        // The batch mode says why as well.
        QVERIFY2(erreur.contains(QStringLiteral("Ce process n'existe plus, ou son PID désigne maintenant un autre process.")), qPrintable(erreur));
        // The child must survive a refused stop.
        QCOMPARE(e.p.state(), QProcess::Running);
        // Without --debut the current start time of that pid is used, so the child is stopped and
        // the code is 0.
        QCOMPARE(lancer({QStringLiteral("--stopper"), QString::number(e.Pid())}), 0);
        QVERIFY(e.Fini());
        // Pid 1 is refused with code 1.
        QCOMPARE(lancer({QStringLiteral("--stopper"), QStringLiteral("1")}, &erreur), 1);
        QVERIFY(erreur.contains(QStringLiteral("Impossible de stopper ce process.")));
        // Its own pid: the shell becomes the program.
        QProcess soi;
        // The shell's own pid ($$) is passed as --stopper. exec then replaces the shell with the
        // program, so that pid is the program's own, and it must refuse with code 1.
        soi.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" --batch --stopper $$"), QStringLiteral(KV_PROG_PROCESSWATCH)});
        QVERIFY(soi.waitForFinished(30000));
        QCOMPARE(soi.exitCode(), 1);
        QVERIFY(soi.readAllStandardError().contains("Impossible de stopper ce process."));
        // Argument sets that must be rejected with code 2: the pid "abc", --stopper together with
        // --details, --debut without --stopper, and an unknown list name.
        for (const QStringList& mauvais : {QStringList{QStringLiteral("--stopper"), QStringLiteral("abc")},
                                           QStringList{QStringLiteral("--stopper"), QStringLiteral("5"), QStringLiteral("--details"), QStringLiteral("5")},
                                           QStringList{QStringLiteral("--debut"), QStringLiteral("5")},
                                           QStringList{QStringLiteral("--liste"), QStringLiteral("process,registre")}})
            QCOMPARE(lancer(mauvais), 2);
    }

    // The lists and one process's details as JSON.
    void batchJson()
    {
        // A live child, so the batch output has a known process to find.
        Enfant e;
        QProcess p;
        // --liste takes a comma-separated list of names. Only those lists appear as keys in the
        // JSON object.
        p.start(QStringLiteral(KV_PROG_PROCESSWATCH), {QStringLiteral("--batch"), QStringLiteral("--json"), QStringLiteral("--liste"), QStringLiteral("process,demarrage")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        QVERIFY(o.contains(QStringLiteral("demarrage")));
        // "drivers" was not asked for, so it is absent.
        QVERIFY(!o.contains(QStringLiteral("drivers")));
        bool trouve = false;
        // Each process entry has a "pid" and a "nom"; the child must be among them as "sleep".
        for (const QJsonValue v : o.value(QStringLiteral("process")).toArray())
            trouve = trouve || (v[QStringLiteral("pid")].toInt() == e.Pid() && v[QStringLiteral("nom")].toString() == QStringLiteral("sleep"));
        QVERIFY(trouve);
        // --details with a pid prints that one process's details as one JSON object.
        p.start(QStringLiteral(KV_PROG_PROCESSWATCH), {QStringLiteral("--batch"), QStringLiteral("--json"), QStringLiteral("--details"), QString::number(e.Pid())});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QJsonObject d = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        QCOMPARE(d.value(QStringLiteral("nom")).toString(), QStringLiteral("sleep"));
        // The sleep child has one thread and some mapped modules.
        QCOMPARE(d.value(QStringLiteral("threads")).toArray().size(), 1);
        QVERIFY(!d.value(QStringLiteral("modules")).toArray().isEmpty());
    }

    // The process dialog on a child of this test: pages and counts, the parent (this test) and
    // back, and "&Rafraîchir" once the child has ended closes the dialog.
    void detailsProcessReel()
    {
        Enfant e;
        // Real sources with the X display if there is one; the snapshot is gathered once and
        // passed to the dialog.
        const SourcesProcessWatch s = SourcesDuSysteme(kv::RacinesDuSysteme(), Affichage());
        const Instantane i = s.rassembler();
        const int index = i.FindProcessByPid(e.Pid());
        QVERIFY(index >= 0);
        TEtatTri tri;
        // The dialog gets the sources, the snapshot, the row index of the child and a sort state
        // of its own.
        Tdlg_PrcDetails d(s, i, index, &tri);
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Détails du process"));
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("eName"))->text(), QStringLiteral("sleep"));
        auto* pc = d.findChild<QTabWidget*>(QStringLiteral("pc"));
        // Eight pages, the first one open. The thread page caption carries the child's single
        // thread, and the children page shows zero.
        QCOMPARE(pc->count(), 8);
        QCOMPARE(pc->currentIndex(), 0);
        QCOMPARE(pc->tabText(3), QStringLiteral(" Threads (1) "));
        QCOMPARE(pc->tabText(7), QStringLiteral(" Process enfants (0) "));
        QVERIFY(pc->tabText(2) != QStringLiteral(" Modules (0) "));
        // General rows by position: 5 is the PID, 6 the parent pid (this test, which started the
        // child), 8 the command line, ending in "sleep 60".
        const auto general = d.findChild<TKVLignesInfo*>(QStringLiteral("GenList"))->Lignes();
        QCOMPARE(general[5].libelle, QStringLiteral("PID"));
        QCOMPARE(general[5].valeur, QString::number(e.Pid()));
        QCOMPARE(general[6].valeur, QString::number(::getpid()));
        QVERIFY(general[8].valeur.endsWith(QStringLiteral("sleep 60")));
        auto* cnt = d.findChild<TKVLignesInfo*>(QStringLiteral("CntList"));
        // Row 1 of the counters is kernel time, and its column 2 holds "-".
        QCOMPARE(cnt->topLevelItem(1)->text(0), QStringLiteral("Temps noyau"));
        QCOMPARE(cnt->topLevelItem(1)->text(2), QStringLiteral("-"));
        for (int p = 0; p < pc->count(); ++p) {
            pc->setCurrentIndex(p);
            test::Capturer(&d, QStringLiteral("processwatch_process_%1").arg(p));
        }

        // AllerAuParent moves the dialog to the parent's row, i.e. this test's process.
        d.AllerAuParent();
        QCOMPARE(d.Index(), i.FindProcessByPid(int(::getpid())));
        auto* enfants = d.findChild<QTreeWidget*>(QStringLiteral("CPList"));
        // From the children list of this test's process, picking the child and following it leads
        // back to the child's row.
        Choisir(enfants, QString::number(e.Pid()), 0);
        d.AllerAuProcess();
        QCOMPARE(d.Index(), index);

        // Once the child has ended, the dialog's refresh finds it gone. It then closes as
        // accepted, and its new data lacks the pid.
        e.p.kill();
        QVERIFY(e.Fini());
        d.findChild<QPushButton*>(QStringLiteral("bRefresh"))->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Donnees().FindProcessByPid(e.Pid()), -1);
    }

    // A window of this test, found by its pid, in the process dialog's tree and its own dialog.
    void detailsFenetreReelle()
    {
        Display* x = Affichage();
        if (!x)
            QSKIP("pas d'affichage X11");
        // A small titled window of this test, so this test's pid owns a known X11 window.
        QWidget temoin;
        temoin.setWindowTitle(QStringLiteral("Témoin"));
        temoin.resize(120, 80);
        temoin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&temoin));
        const SourcesProcessWatch s = SourcesDuSysteme(kv::RacinesDuSysteme(), x);
        // Lists the X11 windows owned by this test's pid; the witness is matched by its window id.
        std::vector<FenetreX11> fenetres = s.fenetres(int(::getpid()));
        const auto f = std::find_if(fenetres.begin(), fenetres.end(), [&](const FenetreX11& f) { return f.handle == temoin.winId(); });
        QVERIFY(f != fenetres.end());
        // Window details are read by handle. No value means the window was not found.
        const auto details = s.detailsFenetre(f->handle);
        QVERIFY(details);
        Tdlg_WinDetails d(*details);
        QCOMPARE(d.windowTitle(), QStringLiteral("Window Details"));
        QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("bClose"))->text(), QStringLiteral("Close"));
        // The name field shows the window title in quotes, then the window class.
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("eName"))->text(), QStringLiteral("\"Témoin\": %1").arg(f->classe));
        const auto general = d.findChild<TKVLignesInfo*>(QStringLiteral("GenList"))->Lignes();
        // Row 0 is the handle in hex, the same format as module addresses.
        QCOMPARE(general[0].valeur, Hexa(temoin.winId()));
        // Row 8 ends with the window size, 120x80.
        QVERIFY(general[8].valeur.endsWith(QStringLiteral(", 120x80")));
        QCOMPARE(general[3].valeur, QString());  // no thread owns an X11 window
        d.show();
        auto* pc = d.findChild<QTabWidget*>(QStringLiteral("pc"));
        for (int p = 0; p < pc->count(); ++p) {
            pc->setCurrentIndex(p);
            test::Capturer(&d, QStringLiteral("processwatch_fenetre_%1").arg(p));
        }

        // A fresh snapshot, for the process dialog of this test itself.
        const Instantane i = s.rassembler();
        TEtatTri tri;
        // The dialog's window tree lists this process's windows, nested ones included.
        Tdlg_PrcDetails prc(s, i, i.FindProcessByPid(int(::getpid())), &tri);
        auto* arbre = prc.findChild<QTreeWidget*>(QStringLiteral("WinTree"));
        QStringList noeuds;
        for (QTreeWidgetItemIterator it(arbre); *it; ++it)
            noeuds << (*it)->text(0);
        // Each tree node reads "(handle) "title": class".
        QVERIFY2(noeuds.contains(QStringLiteral("(%1) \"Témoin\": %2").arg(Hexa(temoin.winId()), f->classe)), qPrintable(noeuds.join('\n')));
        // The Windows page caption counts every node of the tree, not just the top-level ones.
        QCOMPARE(prc.findChild<QTabWidget*>(QStringLiteral("pc"))->tabText(5), QStringLiteral(" Windows (%1) ").arg(noeuds.size()));
    }

    // Dependencies both ways, each node expanded on demand; a node with none loses its mark.
    void dependancesService()
    {
        Instantane i = Machine();
        SourcesProcessWatch s = SourcesFactices(i);
        // The stub answers for any unit. For a unit in the list it fills in that service; the
        // other fields are the same for all.
        s.detailsService = [](const QList<Service>& liste, const QString& unite) -> std::optional<DetailsService> {
            DetailsService d;
            for (const Service& x : liste)
                if (x.unite == unite)
                    d.service = x;
            d.cheminImage = QStringLiteral("/nulle/part/cron");
            d.utilisateur = QStringLiteral("root");
            d.type = QStringLiteral("Own Process");
            d.controleErreur = QStringLiteral("Normal");
            // cron depends on dbus and on a.service, which is not among the machine's services.
            // dbus depends back on cron, a cycle that only on-demand expansion can show without
            // looping.
            if (unite == QLatin1String("cron.service"))
                d.dependances = {{QStringLiteral("dbus.service"), QStringLiteral("D-Bus System Message Bus")},
                                 {QStringLiteral("a.service"), QStringLiteral("Avant tout")}};
            if (unite == QLatin1String("dbus.service"))
                d.dependances = {{QStringLiteral("cron.service"), QStringLiteral("Regular background program processing daemon")}};
            return d;
        };
        // The dialog opens on cron.service from the machine's service list.
        Tdlg_SvcDetails d(s, i.services, QStringLiteral("cron.service"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Détails du service"));
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("eName"))->text(), QStringLiteral("Regular background program processing daemon"));
        const auto general = d.findChild<TKVLignesInfo*>(QStringLiteral("GenList"))->Lignes();
        QCOMPARE(general[5].libelle, QStringLiteral("Nom du service"));
        QCOMPARE(general[5].valeur, QStringLiteral("cron.service"));
        QCOMPARE(general[7].libelle, QStringLiteral("Loggué en tant que "));
        QCOMPARE(general[11].valeur, QStringLiteral("Running"));
        auto* dep1 = d.findChild<QTreeWidget*>(QStringLiteral("Dep1Tree"));
        auto* dep2 = d.findChild<QTreeWidget*>(QStringLiteral("Dep2Tree"));
        // cron's two dependencies sit at the top level of the first tree.
        QCOMPARE(dep1->topLevelItemCount(), 2);
        // "Avant tout" comes first, ahead of the D-Bus entry, although the stub lists it second.
        QCOMPARE(dep1->topLevelItem(0)->text(0), QStringLiteral("Avant tout"));
        // The second tree has no entries for cron.
        QCOMPARE(dep2->topLevelItemCount(), 0);
        QTreeWidgetItem* dbus = dep1->topLevelItem(1);
        // Children are not built up front; the dbus node is empty until it is expanded.
        QCOMPARE(dbus->childCount(), 0);
        // Expanding it asks the stub for dbus's dependencies, which adds cron as one child.
        dbus->setExpanded(true);
        QCOMPARE(dbus->childCount(), 1);
        QCOMPARE(dbus->child(0)->text(0), QStringLiteral("Regular background program processing daemon"));
        QTreeWidgetItem* avant = dep1->topLevelItem(0);
        // a.service has no dependencies, so expanding it adds nothing and its expand indicator is
        // removed.
        avant->setExpanded(true);
        QCOMPARE(avant->childCount(), 0);
        QCOMPARE(avant->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    }

    // The driver dialog: the module's file in the name field, its version block, an empty
    // " Handles " page.
    void detailsDriver()
    {
        Instantane i = Machine();
        SourcesProcessWatch s = SourcesFactices(i);
        // The stub derives details from the module it is given: the same name and a description,
        // plus a fixed author.
        s.detailsDriver = [](const Driver& d) {
            DetailsDriver r;
            r.nom = d.nom;
            r.description = QStringLiteral("Compressed RAM block device");
            r.auteur = QStringLiteral("Nitin Gupta");
            return r;
        };
        // zram from the machine, given a file path so the dialog has one to show.
        Driver d = i.drivers[0];
        d.chemin = QStringLiteral("/lib/modules/x/zram.ko");
        TEtatTri tri;
        // The dialog gets the sources, the module and a sort state for its lists.
        Tdlg_DrvDetails dlg(s, d, &tri);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Détails du driver"));
        QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("eName"))->text(), d.chemin);
        const auto general = dlg.findChild<TKVLignesInfo*>(QStringLiteral("GenList"))->Lignes();
        // Row 0 is a heading row that shows the module's description; row 3 is the author.
        QCOMPARE(general[0].style, LigneInfo::Style::Entete);
        QCOMPARE(general[0].valeur, QStringLiteral("Compressed RAM block device"));
        QCOMPARE(general[3].valeur, QStringLiteral("Nitin Gupta"));
        auto* h = dlg.findChild<QTreeWidget*>(QStringLiteral("HList"));
        QCOMPARE(Titres(h), (QStringList{"Handle", "Type", "Access", "Name"}));
        QCOMPARE(h->topLevelItemCount(), 0);
        QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("Button4")));
    }

    void splash()
    {
        Twnd_Splash s;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCOMPARE(s.size(), QSize(289, 41));
        QVERIFY(s.windowFlags() & Qt::FramelessWindowHint);
        // The step changes within 200 ms, so the splash animates without the test doing anything.
        const int etape = s.Etape();
        QTest::qWait(200);
        QVERIFY(s.Etape() != etape);
        // AvecSplash runs the given function while the splash is up and returns that function's
        // value.
        test::Capturer(&s, QStringLiteral("processwatch_splash"));
        // The work runs beside the splash and its result comes back.
        QCOMPARE(AvecSplash([] { return 42; }), 42);
    }

    // The machine as it is: every page, pictures when asked.
    void fenetreReelle()
    {
        // Real sources and the display, if any: every page is built from the running machine.
        Twnd_Main w(SourcesDuSysteme(kv::RacinesDuSysteme(), Affichage()));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.FindProcessByPid(int(::getpid())) >= 0);
        auto* pc = w.findChild<QTabWidget*>(QStringLiteral("pc"));
        // The process tab caption counts the rows of the window's own snapshot.
        QCOMPARE(pc->tabText(0), QStringLiteral(" Process (%1)").arg(w.Donnees().processus.processus.size()));
        for (int p = 0; p < pc->count(); ++p) {
            pc->setCurrentIndex(p);
            test::Capturer(&w, QStringLiteral("processwatch_page_%1").arg(p));
        }
        // Double-click on a startup or browser row opens nothing.
        test::Guetteur<QDialog> dialogues;
        // A fake row is added to each startup and browser list and double-clicked by emitting the
        // signal.
        for (const char* nom : {"ListReg", "ListWin", "ListSystem", "ListBHO"}) {
            auto* l = w.findChild<QTreeWidget*>(QString::fromUtf8(nom));
            QTreeWidgetItem* e = new QTreeWidgetItem(l, {QStringLiteral("x"), QStringLiteral("y")});
            emit l->itemDoubleClicked(e, 0);
        }
        // Gives any dialog time to appear before checking that none did.
        QTest::qWait(100);
        QCOMPARE(dialogues.Vus(), 0);
    }
};

// QTEST_MAIN creates the application object and runs every private slot of the class. The moc file
// included after it supplies the meta-object code for the class declared in this file.
QTEST_MAIN(TestProcessWatch)
#include "test_kv_processwatch.moc"
