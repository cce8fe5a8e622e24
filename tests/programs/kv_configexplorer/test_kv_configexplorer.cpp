// The configuration explorer's windows: file errors, two machines side by side, saving, the help,
// the XML report, the processor load, the name lists, the summary and the single instance.
#include "sysinfo/arbre/ArbreConfig.h"
#include "programs/kv_configexplorer/InstanceUnique.h"
#include "programs/kv_configexplorer/RapportXml.h"
#include "programs/kv_configexplorer/Synthese.h"
#include "programs/kv_configexplorer/mdi_msi_Viewer.h"
#include "programs/kv_configexplorer/wnd_msi_Main.h"
#include "programs/kv_configexplorer/wnd_msi_Summary.h"
#include "common/KVAide.h"
#include "sysinfo/modele/KVInfoInstantane.h"
#include "sysinfo/modele/KVInfoSources.h"
#include "sysinfo/modele/KVSmbios.h"
#include "sysinfo/widgets/KVLignesInfo.h"
#include "tests/support/OutilsQt.h"
#include "tests/sysinfo/arbre/MachineEssai.h"
#include "tests/sysinfo/modele/FixturesInfos.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QMdiArea>
#include <QProcess>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTabWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <unistd.h>

using namespace kv::explorateur;
using namespace kv::sysinfo;
using kv::test::Machine;

namespace {

// Writes the bytes to nom in d and returns the full path, or an empty string when the file cannot
// be opened, which callers test with isEmpty. The file is closed when f is destroyed on return.
QString Ecrire(const QTemporaryDir& d, const QString& nom, const QByteArray& octets)
{
    QFile f(d.filePath(nom));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(octets);
    return f.fileName();
}

} // namespace

// Each private slot is one QtTest test; most build their own Twnd_msi_Main and temporary folder,
// so no state carries from one test to the next.
class TestConfigExplorer : public QObject {
    Q_OBJECT

private slots:
    // Missing and malformed files: their message, no window left, the good file still opens.
    void fichiersEnErreur()
    {
        QTemporaryDir d;
        const QString bon = d.filePath("machine un.sis");
        QVERIFY(EnregistrerInstantane(Machine("M1"), bon));
        // A korvel-sis header whose "sections" value is a number, which the reader rejects.
        const QString mauvais = Ecrire(d, "mauvais.sis", "{\"format\": \"korvel-sis\", \"version\": 1, \"sections\": 7}");
        const QString absent = d.filePath("absent.sis");
        Twnd_msi_Main w(kv::Racines{}, {});
        QStringList messages;
        // Collects error texts instead of showing them, so their order and wording can be
        // compared.
        w.afficheurErreur = [&](const QString& m) { messages << m; };
        // With no window open, Save, Close and Refresh are all disabled.
        QVERIFY(!w.ActionEnregistrer()->isEnabled());
        QVERIFY(!w.ActionFermer()->isEnabled());
        QVERIFY(!w.ActionRafraichir()->isEnabled());
        // Opened in this order, the missing file and the malformed one each give one message, in
        // that order, and only the good file opens a window.
        w.OpenStoredFiles({absent, mauvais, bon});
        QCOMPARE(messages, (QStringList{QStringLiteral("File %1 does not exist.").arg(absent),
                                        QStringLiteral("Cannot open file %1.").arg(mauvais)}));
        // Retried while events are processed, so any window change that goes through the event
        // loop is settled before counting.
        QTRY_COMPARE(w.Fenetres().size(), 1);
        QCOMPARE(w.Fenetres()[0]->windowTitle(), QStringLiteral("machine un.sis"));
        QVERIFY(w.ActionEnregistrer()->isEnabled());
        messages.clear();
        // Opened alone, the malformed file gives a longer message with a reason after ": ", and
        // the open window count stays at one.
        w.OpenStoredFile(mauvais);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].startsWith(QStringLiteral("Cannot open file %1: ").arg(mauvais)));
        QTRY_COMPARE(w.Fenetres().size(), 1);
    }

    // Two machines side by side: header panel, status text, rows, copy of a value, and saving back.
    void deuxMachinesCoteACote()
    {
        QTemporaryDir d;
        const QString f1 = d.filePath("M1.sis"), f2 = d.filePath("M2.sis");
        QVERIFY(EnregistrerInstantane(Machine("M1"), f1));
        QVERIFY(EnregistrerInstantane(Machine("M2", "Fedora 41"), f2));
        Twnd_msi_Main w(kv::Racines{}, {});
        // Any error message fails the test, since both files are valid.
        w.afficheurErreur = [](const QString& m) { QFAIL(qPrintable(m)); };
        w.show();
        w.OpenStoredFiles({f1, f2});
        QCOMPARE(w.Fenetres().size(), 2);
        Tmdi_msi_Viewer* v = w.Fenetres()[1];
        QVERIFY(v->DataPanel()->isVisible());
        QCOMPARE(v->findChild<QLabel*>("lMachine")->text(), QStringLiteral("M2"));
        QVERIFY(v->Selectionner({"M2", "Stockage"}));
        // The status bar names the machine and node and counts that node's entries; the Stockage
        // node of this fixture has 6.
        QCOMPARE(v->Barre()->currentMessage(), QStringLiteral("M2 -> Stockage: 6 noeud(s)"));
        QVERIFY(v->Selectionner({"M2"}));
        QCOMPARE(v->List()->Lignes()[0].valeur, QStringLiteral("M2"));
        // Double-click copies the value of a row; a separator copies nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        // Index of the first separator row among the displayed rows.
        const int separateur = int(std::find_if(v->List()->Lignes().begin(), v->List()->Lignes().end(), [](const LigneInfo& l) {
                                       return l.style == LigneInfo::Style::Separateur;
                                   }) - v->List()->Lignes().begin());
        v->List()->setCurrentItem(v->List()->topLevelItem(separateur));
        // Emitting the signal calls the connected copy slot directly; the clipboard keeps "avant"
        // because a separator copies nothing.
        emit v->List()->itemDoubleClicked(v->List()->topLevelItem(separateur), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
        v->List()->setCurrentItem(v->List()->topLevelItem(0));
        emit v->List()->itemDoubleClicked(v->List()->topLevelItem(0), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("M2"));
        test::Capturer(&w, "explorateur_deux_machines");

        // The row under the mouse turns blue; a separator is no row to point at; leaving clears it.
        TKVLignesInfo* liste = v->List();
        // Counts strongly blue pixels (blue above 200, red and green below 60) in a grab of the
        // given row, as a measure of the hover highlight.
        const auto bleus = [liste](int ligne) {
            const QRect rect = liste->visualItemRect(liste->topLevelItem(ligne));
            const QImage image = liste->viewport()->grab(rect).toImage();
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    n += c.blue() > 200 && c.red() < 60 && c.green() < 60;
                }
            return n;
        };
        // Before any mouse move, row 1 has no highlight.
        QCOMPARE(bleus(1), 0);
        QTest::mouseMove(liste->viewport(), liste->visualItemRect(liste->topLevelItem(1)).center());
        QTRY_COMPARE(liste->LigneSurvolee(), 1);
        // The hovered row is drawn blue and its neighbour is not.
        QVERIFY(bleus(1) > 0);
        QCOMPARE(bleus(2), 0);
        QTest::mouseMove(liste->viewport(), liste->visualItemRect(liste->topLevelItem(separateur)).center());
        QTRY_COMPARE(liste->LigneSurvolee(), -1);
        QTest::mouseMove(liste->viewport(), liste->visualItemRect(liste->topLevelItem(0)).center());
        QTRY_COMPARE(liste->LigneSurvolee(), 0);
        // sendEvent delivers the Leave event synchronously, so the hover is already cleared at the
        // next line without retrying.
        QEvent sortie(QEvent::Leave);
        QCoreApplication::sendEvent(liste->viewport(), &sortie);
        QCOMPARE(liste->LigneSurvolee(), -1);

        // Activates M2's window, since saving writes the active window.
        w.Zone()->setActiveSubWindow(w.Zone()->subWindowList()[1]);
        const QString copie = d.filePath("copie.sis");
        QString erreur;
        // The second argument chooses the format: 1 writes a snapshot that OuvrirInstantane reads
        // back, 2 (in rapportXml) writes the XML report.
        QVERIFY2(w.Enregistrer(copie, 1, &erreur), qPrintable(erreur));
        QCOMPARE(OuvrirInstantane(copie)->entete.machine, QStringLiteral("M2"));
        // A folder that does not exist makes the save fail and fills the error text.
        QVERIFY(!w.Enregistrer(d.filePath("absent/x.sis"), 1, &erreur));
        QVERIFY(!erreur.isEmpty());

        // A feature group: check boxes with their long labels.
        QVERIFY(v->Selectionner({"M2", "Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Caractéristiques", "Standard-1"}));
        QCOMPARE(v->List()->Lignes().size(), 2);
        QCOMPARE(v->List()->Lignes()[0].style, LigneInfo::Style::Coche);
        // The long label has the whole row.
        QVERIFY(v->List()->topLevelItem(0)->isFirstColumnSpanned());
        test::Capturer(&w, "explorateur_fonctions");
    }

    // F1 opens the main window's page, or the viewer's once a machine is open; both name what they describe.
    void aide()
    {
        QTemporaryDir d;
        QVERIFY(EnregistrerInstantane(Machine("M1"), d.filePath("M1.sis")));
        Twnd_msi_Main w(kv::Racines{}, {});
        w.show();
        // The window must be active so the F1 key press reaches it.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Presses F1, waits for the help window to appear, checks which page it loaded and a word
        // of its text, then closes it.
        const auto page = [&w](const QString& nom, const QString& texte) {
            QTest::keyClick(&w, Qt::Key_F1);
            auto* fenetre = w.findChild<kv::KVFenetreAide*>();
            QVERIFY(fenetre);
            QTRY_VERIFY(fenetre->isVisible());
            QVERIFY2(fenetre->Navigateur()->source().toLocalFile().endsWith(nom), qPrintable(fenetre->Navigateur()->source().toString()));
            QVERIFY(fenetre->Navigateur()->toPlainText().contains(texte));
            fenetre->close();
        };
        page(QStringLiteral("/aide/1601.html"), QStringLiteral("Rapport"));
        w.OpenStoredFiles({d.filePath("M1.sis")});
        // With a viewer open the active help context switches, so F1 then opens the viewer's page.
        QCOMPARE(w.ContexteAideActif(), ContexteAideVue);
        page(QStringLiteral("/aide/1602.html"), QStringLiteral("noeud(s)"));
    }

    // The report read back: special characters and accents intact, the stylesheet beside it.
    void rapportXml()
    {
        // A name with &, <, > and an accented letter, so escaping and encoding are both checked.
        ModeleMachine m = Machine("R&D <poste> été");
        const QByteArray xml = RapportXml(m);
        QXmlStreamReader lecteur(xml);
        QStringList machine, noeud, ligne;
        // Reads only start elements and collects the attribute of interest by element name.
        while (!lecteur.atEnd()) {
            if (lecteur.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = lecteur.attributes();
            if (lecteur.name() == QLatin1String("Rapport"))
                machine << a.value("machine").toString();
            else if (lecteur.name() == QLatin1String("Noeud"))
                noeud << a.value("texte").toString();
            else if (lecteur.name() == QLatin1String("Ligne"))
                ligne << a.value("valeur").toString();
        }
        QVERIFY2(!lecteur.hasError(), qPrintable(lecteur.errorString()));
        QCOMPARE(machine, QStringList{"R&D <poste> été"});
        QCOMPARE(noeud.value(0), QStringLiteral("R&D <poste> été"));
        QCOMPARE(ligne.value(0), QStringLiteral("R&D <poste> été"));
        // The report refers to its stylesheet by a relative name, which is why saving writes the
        // stylesheet beside it.
        QVERIFY(xml.contains("href=\"SIXMLReport.xsl\""));
        // The stylesheet must itself parse as XML without error.
        QXmlStreamReader xsl(FeuilleXsl());
        while (!xsl.atEnd())
            xsl.readNext();
        QVERIFY2(!xsl.hasError(), qPrintable(xsl.errorString()));

        QTemporaryDir d;
        QVERIFY(EnregistrerInstantane(m, d.filePath("r.sis")));
        Twnd_msi_Main w(kv::Racines{}, {});
        w.OpenStoredFiles({d.filePath("r.sis")});
        QString erreur;
        // Format 2 writes the XML report and also places SIXMLReport.xsl in the same folder.
        QVERIFY2(w.Enregistrer(d.filePath("r.xml"), 2, &erreur), qPrintable(erreur));
        QVERIFY(QFile::exists(d.filePath("SIXMLReport.xsl")));
        QFile lu(d.filePath("r.xml"));
        QVERIFY(lu.open(QIODevice::ReadOnly));
        // The saved report is byte for byte what RapportXml produces for the same machine.
        QCOMPARE(lu.readAll(), xml);
    }

    // Loads of the captured machine's /proc: a second reading later gives a percentage.
    void chargesProcessus()
    {
        test::MachineProcfs machine;
        QVERIFY(machine.Valide());
        const auto charge = LireChargeProcesseur(machine.Racines());
        QVERIFY(charge);
        QVERIFY(charge->total > charge->inactif);
        // Worked case: 200 more total and 50 more idle means 150 of 200 busy, that is 75 %.
        ChargeProcesseur apres{charge->total + 200, charge->inactif + 50};
        QCOMPARE(PourcentageCharge(*charge, apres), 75);
        // With no elapsed total there is no percentage, and -1 is returned.
        QCOMPARE(PourcentageCharge(*charge, *charge), -1);
        const int memoire = ChargeMemoire(machine.Racines());
        QVERIFY(memoire >= 0 && memoire <= 100);
        // A missing /proc root gives no processor reading and -1 for memory.
        QVERIFY(!LireChargeProcesseur(kv::Racines{.proc = "/nulle/part"}));
        QCOMPARE(ChargeMemoire(kv::Racines{.proc = "/nulle/part"}), -1);
    }

    // The lists written from hwdata's pci.ids and usb.ids, found by the lookups, the working folder first.
    void listesGenerees()
    {
        QTemporaryDir d;
        // A small pci.ids with a comment, a subsystem line (two tabs) and a class section; only
        // the vendor and device lines must reach the output.
        QVERIFY(!Ecrire(d, "pci.ids", "# commentaire\n10de  NVIDIA Corporation\n\t0020  NV4 [Riva TNT]\n"
                                       "\t\t1043 0200  V3400 TNT\n8086  Intel Corporation\n\ta348  Cannon Lake PCH\n"
                                       "C 00  Unclassified device\n\t00  Non-VGA\n").isEmpty());
        QVERIFY(!Ecrire(d, "usb.ids", "1d6b  Linux Foundation\n\t0002  2.0 root hub\n046d  Logitech, Inc.\n"
                                       "\tc077  M105 Optical Mouse\nC 00  (Defined at Interface level)\n").isEmpty());
        QDir().mkpath(d.filePath("programme"));
        // Runs the list generator script at KV_LISTES_IDS on both files; exit code 0 is required.
        QCOMPARE(QProcess::execute("python3", {KV_LISTES_IDS, d.filePath("pci.ids"), d.filePath("usb.ids"), d.filePath("programme")}), 0);
        QFile pci(d.filePath("programme/PCIDEVS.TXT"));
        QVERIFY(pci.open(QIODevice::ReadOnly));
        // Output uses uppercase hex ids with V for vendors and D for devices; the subsystem line
        // and the class section are dropped.
        QCOMPARE(pci.readAll(), QByteArray("V\t10DE\tNVIDIA Corporation\nD\t0020\tNV4 [Riva TNT]\nV\t8086\tIntel Corporation\n"
                                           "D\tA348\tCannon Lake PCH\n"));
        // Folders are searched in the given order; travail does not exist yet, so the lists come
        // from programme.
        const ListesNoms noms = ListesNoms::Charger({d.filePath("travail"), d.filePath("programme")});
        QCOMPARE(noms.LookupPciName(0x8086, 0xA348), (QPair<QString, QString>{"Intel Corporation", "Cannon Lake PCH"}));
        QCOMPARE(noms.LookupUsbName(0x046D, 0xC077), QStringLiteral("M105 Optical Mouse"));
        // A list in the working folder wins over the program's.
        QDir().mkpath(d.filePath("travail"));
        // Once the working folder holds a list, its single vendor line answers the lookup instead
        // of the program's device name.
        QVERIFY(!Ecrire(d, "travail/USBDEVS.TXT", "046D=Logitech local\n").isEmpty());
        QCOMPARE(ListesNoms::Charger({d.filePath("travail"), d.filePath("programme")}).LookupUsbName(0x046D, 0xC077),
                 QStringLiteral("Logitech local"));
    }

    // The table index follows the order used below: hardware, software, systems, network. Every
    // header line ends in CRLF.
    void csvEntetes_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QByteArray>("entete");
        QTest::newRow("matériel") << 0 << QByteArray("Machine;CPU Count;CPU Vendor;CPU Name;CPU Freq [MHz];Memory [MB];HDD Count;"
                                                     "Capacity [GB];CDROM Count;DVD Count;Tape Count;System;Mainboard;"
                                                     "Graphic Adapter;Network Adapter;Audio Adapter;Operating System;Product Key\r\n");
        QTest::newRow("logiciels") << 1 << QByteArray("Produit;Nombre;Chemin\r\n");
        QTest::newRow("os") << 2 << QByteArray("Nom;Nombre;Chemin\r\n");
        QTest::newRow("réseau") << 3 << QByteArray("Machine;Adresse IP;Adresse MAC\r\n");
    }

    // No machine: the header line alone, byte for byte; the dialog counts 0.
    void csvEntetes()
    {
        QFETCH(int, table);
        QFETCH(QByteArray, entete);
        // A summary built from no machine at all.
        const Synthese s = BuildSummary({});
        const TableSynthese* t[4] = {&s.materiel, &s.logiciels, &s.os, &s.reseau};
        QCOMPARE(ExportListToCsv(*t[table]), entete);
        Twnd_msi_Summary w(s);
        QCOMPARE(w.Compte()->text(), QStringLiteral("Count: 0"));
        // The current tab chooses the table that Exporter writes and NomPropose names.
        w.Pages()->setCurrentIndex(table);
        QTemporaryDir d;
        QVERIFY(w.Exporter(d.filePath(w.NomPropose())));
        QFile f(d.filePath(w.NomPropose()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), entete);
        // Exporting to a missing folder returns false.
        QVERIFY(!w.Exporter(d.filePath("absent/x.csv")));
    }

    // Two machines with the same system: one row, counted twice, named in window order.
    void syntheseDeuxMachines()
    {
        ModeleMachine m1 = Machine("M1"), m2 = Machine("M2");
        // "bash" and "Bash" become one row counted for both machines, with the first machine's
        // spelling.
        m1.sections[section::Logiciels] = {Element().Ajouter("Nom", "bash"), Element().Ajouter("Nom", "outils; R&D")};
        m2.sections[section::Logiciels] = {Element().Ajouter("Nom", "Bash")};
        m1.sections[section::Reseau] = {Element().Ajouter("Nom", "eth0").Ajouter("Adresse MAC", "AA").Ajouter("Adresses IP", "10.0.0.2, 10.0.0.3"),
                                        Element().Ajouter("Nom", "wlan0").Ajouter("Adresse MAC", "BB").Ajouter("Adresses IP", "192.168.1.5"),
                                        Element().Ajouter("Nom", "eth1").Ajouter("Adresse MAC", "CC")};
        m2.sections[section::Reseau] = {Element().Ajouter("Nom", "eth0").Ajouter("Adresse MAC", "DD").Ajouter("Adresses IP", "0.0.0.0")};
        const Synthese s = BuildSummary({&m1, &m2});
        QCOMPARE(s.nombre, 2);
        QCOMPARE(s.os.lignes, (QList<QStringList>{{TexteSysteme(m1), "2", "M1,M2"}}));
        QCOMPARE(s.logiciels.lignes, (QList<QStringList>{{"bash", "2", "M1,M2"}, {"outils; R&D", "1", "M1"}}));
        QCOMPARE(s.reseau.lignes, (QList<QStringList>{{"M1", "10.0.0.2,10.0.0.3,192.168.1.5", "AA,BB"}, {"M2", "", ""}}));
        // Column 14 is the network adapter, 1 the processor count and 17 the product key, per the
        // hardware header.
        QCOMPARE(s.materiel.lignes[0][14], QStringLiteral("wlan0"));
        QCOMPARE(s.materiel.lignes[1][14], QString());
        QCOMPARE(s.materiel.lignes[0][1], QStringLiteral("1"));
        QCOMPARE(s.materiel.lignes[0][17], QString());  // no product key
        // A ";" stays in its column.
        QCOMPARE(ExportListToCsv(s.logiciels),
                 QByteArray("Produit;Nombre;Chemin\r\nbash;2;M1,M2\r\n\"outils; R&D\";1;M1\r\n"));
        // Quotes are doubled inside a quoted value, and a value holding a line break is quoted
        // whole.
        QCOMPARE(ExportListToCsv({{"a"}, {{"dit \"oui\""}, {"deux\nlignes"}}}), QByteArray("a\r\n\"dit \"\"oui\"\"\"\r\n\"deux\nlignes\"\r\n"));
    }

    // Numbers, then dates, then text; empty cells first; a second click reverses.
    void triMateriel()
    {
        // Compared as numbers, not as text, so 9 comes before 10.
        QCOMPARE(ComparerCellules("9", "10"), -1);
        // Dates are read day first: 2 January comes before 1 February.
        QCOMPARE(ComparerCellules("02/01/2007", "01/02/2007"), -1);
        QVERIFY(ComparerCellules("b", "a") > 0);
        QCOMPARE(ComparerCellules("", "a"), -1);
        ModeleMachine a = Machine("A"), b = Machine("B"), c = Machine("C");
        // 9, 10 and 8 MiB for A, B and C, displayed in column 5.
        a.sections[section::Memoire] = {Element().Ajouter("Physique total", QString::number(9ull << 20))};
        b.sections[section::Memoire] = {Element().Ajouter("Physique total", QString::number(10ull << 20))};
        c.sections[section::Memoire] = {Element().Ajouter("Physique total", QString::number(8ull << 20))};
        Twnd_msi_Summary w(BuildSummary({&a, &b, &c}));
        QTreeWidget* l = w.Liste(0);
        const auto ordre = [l] {
            QStringList o;
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                o << l->topLevelItem(i)->text(0);
            return o;
        };
        QCOMPARE(ordre(), (QStringList{"A", "B", "C"}));
        emit l->header()->sectionClicked(5);
        // First click on column 5 sorts ascending (8, 9, 10 MiB); the second below reverses it.
        QCOMPARE(ordre(), (QStringList{"C", "A", "B"}));
        emit l->header()->sectionClicked(5);
        QCOMPARE(ordre(), (QStringList{"B", "A", "C"}));
        // TableActive follows the displayed order, so B's row is now first.
        QCOMPARE(w.TableActive().lignes[0][0], QStringLiteral("B"));
    }

    // The "Rapport" button's window over the open windows, stored ones with their own system text.
    void syntheseDesFenetres()
    {
        QTemporaryDir d;
        QVERIFY(EnregistrerInstantane(Machine("M1", "Debian 12"), d.filePath("M1.sis")));
        QVERIFY(EnregistrerInstantane(Machine("M2", "Fedora 41"), d.filePath("M2.sis")));
        Twnd_msi_Main w(kv::Racines{}, {});
        w.OpenStoredFiles({d.filePath("M1.sis"), d.filePath("M2.sis")});
        const auto synthese = w.CreerSynthese();
        QCOMPARE(synthese->Compte()->text(), QStringLiteral("Count: 2"));
        QTreeWidget* hw = synthese->Liste(0);
        QCOMPARE(hw->topLevelItemCount(), 2);
        // Column 16 holds the system text of each stored machine, in window order.
        QCOMPARE(hw->topLevelItem(0)->text(16), TexteSysteme(Machine("M1", "Debian 12")));
        QCOMPARE(hw->topLevelItem(1)->text(16), TexteSysteme(Machine("M2", "Fedora 41")));
        synthese->show();
        test::Capturer(synthese.get(), "explorateur_synthese");
    }

    // The local machine (here the captured one) twice: two windows with the same caption; closing
    // them all leaves the file actions disabled.
    void machineLocaleDeuxFois()
    {
        test::MachineProcfs machine;
        QVERIFY(machine.Valide());
        Twnd_msi_Main w(machine.Racines(), {});
        w.show();
        // Opening the local machine twice gives two windows with the same caption.
        w.OpenLocalMachine();
        w.OpenLocalMachine();
        const QString legende = QStringLiteral("Local: %1").arg(QSysInfo::machineHostName().toUpper());
        QCOMPARE(w.Fenetres().size(), 2);
        QCOMPARE(w.Zone()->subWindowList()[0]->windowTitle(), legende);
        QCOMPARE(w.Zone()->subWindowList()[1]->windowTitle(), legende);
        // Local windows do not show the header panel that stored machines get.
        QVERIFY(!w.Fenetres()[0]->DataPanel()->isVisible());
        QVERIFY(w.Fenetres()[0]->Tree()->topLevelItem(0)->childCount() > 5);
        QVERIFY(w.ActionRafraichir()->isEnabled());
        // Subwindows are closed through the event loop, so the window count and the actions are
        // polled until they update.
        w.Zone()->closeAllSubWindows();
        QTRY_COMPARE(w.Fenetres().size(), 0);
        QTRY_VERIFY(!w.ActionRafraichir()->isEnabled());
        QVERIFY(!w.ActionEnregistrer()->isEnabled());
        QVERIFY(!w.ActionFermer()->isEnabled());
    }

    // A second start hands its names to the first over the socket, lengths and UTF-8 intact.
    void instanceUnique()
    {
        QTemporaryDir d;
        const QString chemin = CheminSocket(d.path());
        // No server listens yet, so handing over fails after the 200 ms wait.
        QVERIFY(!ConfierAuPremier(chemin, {"x.sis"}, 200));
        TServeurInstance serveur;
        QVERIFY(serveur.Ecouter(chemin));
        QSignalSpy recus(&serveur, &TServeurInstance::FichiersRecus);
        const QStringList noms = {"/tmp/machine été.sis", "/home/a b/c.sis"};
        QVERIFY(ConfierAuPremier(chemin, noms));
        // Passes when the signal arrives during the wait or had already arrived before it.
        QVERIFY(recus.wait(5000) || recus.size() == 1);
        QCOMPARE(recus[0][0].toStringList(), noms);
        // Another instance started without names leaves the running one its socket.
        {
            TServeurInstance autre;
            // A second server cannot listen on the path already in use; leaving its scope leaves
            // the first server reachable, as the next handover shows.
            QVERIFY(!autre.Ecouter(chemin));
        }
        QVERIFY(ConfierAuPremier(chemin, {"/tmp/encore.sis"}));
        QVERIFY(recus.wait(5000) || recus.size() == 2);
        QCOMPARE(recus.size(), 2);
        QCOMPARE(recus[1][0].toStringList(), QStringList{"/tmp/encore.sis"});
        // A truncated message keeps only the whole names.
        QByteArray coupe = CoderNoms(noms);
        coupe.chop(2);
        QCOMPARE(DecoderNoms(coupe), QStringList{noms[0]});
    }
};

// QTEST_MAIN builds the application and runs every slot of TestConfigExplorer.
QTEST_MAIN(TestConfigExplorer)
#include "test_kv_configexplorer.moc"
