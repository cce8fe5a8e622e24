// The configuration explorer: tree and views on hand-made and captured machines, status text,
// command-line joining, file errors, saving, the XML report and the single instance.
#include "programs/kv_configexplorer/ArbreConfig.h"
#include "programs/kv_configexplorer/InstanceUnique.h"
#include "programs/kv_configexplorer/RapportXml.h"
#include "programs/kv_configexplorer/Synthese.h"
#include "programs/kv_configexplorer/mdi_msi_Viewer.h"
#include "programs/kv_configexplorer/wnd_msi_Main.h"
#include "programs/kv_configexplorer/wnd_msi_Summary.h"
#include "sysinfo/modele/KVInfoInstantane.h"
#include "sysinfo/modele/KVSmbios.h"
#include "sysinfo/widgets/KVLignesInfo.h"
#include "tests/support/OutilsQt.h"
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
#include <QTreeWidget>
#include <QXmlStreamReader>

using namespace kv::explorateur;
using namespace kv::sysinfo;

namespace {

// A small machine: one processor, PCI functions on two buses, a USB hub with a device behind it.
ModeleMachine Machine(const QString& nom, const QString& systeme = QStringLiteral("Debian 12"))
{
    ModeleMachine m;
    m.entete = {nom, systeme, QStringLiteral("6.1"), QStringLiteral("8.0.2"), QDateTime(QDate(2026, 12, 1), QTime(10, 0))};
    m.sections[section::Ordinateur] = {Element().Ajouter("Nom", nom).Ajouter("Utilisateur", "anne")};
    m.sections[section::Systeme] = {Element().Ajouter("Nom", systeme).Ajouter("Version", "12")};
    m.sections[section::Processeurs] = {Element().Ajouter("Nom", "Core i7").Ajouter("Fabricant", "GenuineIntel")
                                            .Ajouter("Fréquence", "1900 MHz").Ajouter("Coeurs", "4")
                                            .Ajouter("Processeurs logiques", "8")};
    m.sections[section::FonctionsCpu] = {Element().Ajouter("Groupe", "Jeu de base").Ajouter("FPU", "1").Ajouter("PAE", "0"),
                                         Element().Ajouter("Groupe", "SSE")};
    m.sections[section::Memoire] = {Element().Ajouter("Physique total", QString::number(16ull << 30))
                                        .Ajouter("Physique disponible", QString::number(8ull << 30))};
    m.sections[section::Pci] = {
        Element().Ajouter("Adresse", "0000:00:00.0").Ajouter("Classe", "Host bridge").Ajouter("Fabricant", "Intel"),
        Element().Ajouter("Adresse", "0000:00:1f.0").Ajouter("Classe", "ISA bridge").Ajouter("Fabricant", "Intel"),
        Element().Ajouter("Adresse", "0000:00:1f.3").Ajouter("Classe", "Audio device").Ajouter("Fabricant", "Intel"),
        Element().Ajouter("Adresse", "0000:01:00.0").Ajouter("Classe", "VGA").Ajouter("Fabricant", "AMD")};
    m.sections[section::Usb] = {
        Element().Ajouter("Chemin", "usb1").Ajouter("Parent", "").Ajouter("Nom", "xHCI Host Controller").Ajouter("Classe", "09"),
        Element().Ajouter("Chemin", "1-1").Ajouter("Parent", "usb1").Ajouter("Nom", "Hub").Ajouter("Classe", "09"),
        Element().Ajouter("Chemin", "1-1.4").Ajouter("Parent", "1-1").Ajouter("Nom", "Souris").Ajouter("Classe", "00")};
    m.sections[section::Disques] = {Element().Ajouter("Numéro", "0").Ajouter("Nom", "sda").Ajouter("Modèle", "SSD 1")
                                        .Ajouter("Taille", QString::number(512ull << 20)).Ajouter("Amovible", "0")};
    m.sections[section::Partitions] = {Element().Ajouter("Nom", "sda1").Ajouter("Disque", "sda")
                                           .Ajouter("Taille", QString::number(256ull << 20))};
    m.sections[section::Reseau] = {Element().Ajouter("Nom", "eth0").Ajouter("Adresse MAC", "AA:BB:CC:DD:EE:FF")};
    return m;
}

QStringList Textes(const NoeudConfig& n)
{
    QStringList t;
    for (const NoeudConfig& e : n.enfants)
        t << e.texte;
    return t;
}

const NoeudConfig* Trouver(const NoeudConfig& racine, const QStringList& chemin)
{
    const NoeudConfig* n = &racine;
    for (const QString& t : chemin) {
        const auto it = std::find_if(n->enfants.begin(), n->enfants.end(), [&](const NoeudConfig& e) { return e.texte == t; });
        if (it == n->enfants.end())
            return nullptr;
        n = &*it;
    }
    return n;
}

QString Ecrire(const QTemporaryDir& d, const QString& nom, const QByteArray& octets)
{
    QFile f(d.filePath(nom));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(octets);
    return f.fileName();
}

} // namespace

class TestConfigExplorer : public QObject {
    Q_OBJECT

private slots:
    // Branch order, empty branches left out, PCI functions under function 0, USB ports.
    void arbreBranches()
    {
        const NoeudConfig r = ConstruireArbre(Machine("HOST"));
        QCOMPARE(r.texte, QStringLiteral("HOST"));
        QCOMPARE(Textes(r), (QStringList{"Processeur(s)", "Mémoire", "Carte mère", "Bus", "Vidéo", "Moniteur", "Stockage",
                                         "USB", "Réseau", "Ports"}));
        QCOMPARE(Textes(*Trouver(r, {"Bus"})), (QStringList{"PCI Bus#0", "PCI Bus#1"}));
        QCOMPARE(Textes(*Trouver(r, {"Bus", "PCI Bus#0"})), (QStringList{"Intel Host bridge", "Intel ISA bridge"}));
        QCOMPARE(Textes(*Trouver(r, {"Bus", "PCI Bus#0", "Intel ISA bridge"})), QStringList{"Intel Audio device"});
        QVERIFY(Trouver(r, {"USB", "Contrôleur hôte 1", "Hub racine", "Port[1]: Hub", "Port[4]: Souris"}));
        QCOMPARE(Trouver(r, {"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Caractéristiques"})->enfants.size(), 1);
        QCOMPARE(Textes(*Trouver(r, {"Stockage"})), (QStringList{"Unités Windows", "Unités physiques", "Lecteurs réseau",
                                                                 "Lecteurs amovibles", "Autres lecteurs", "ASPI"}));
        QCOMPARE(Textes(*Trouver(r, {"Stockage", "Unités physiques", "SSD 1 (512 MB)"})), QStringList{"sda1: ( - 256 MB)"});

        ModeleMachine vide;
        const NoeudConfig rv = ConstruireArbre(vide);
        QCOMPARE(rv.texte, QStringLiteral("Ordinateur"));
        for (const char* absent : {"Bus", "USB", "Audio", "Imprimantes"})
            QVERIFY2(!Textes(rv).contains(absent), absent);
    }

    // Banks stop at the physical size, and only when that size is known.
    void arbreBanques()
    {
        ModeleMachine m = Machine("HOST");
        // The captured board with the most modules.
        QList<ModuleMemoire> modules;
        for (const char* nom : {"ASRock-Single-Ryzen", "Beelink-EQ12", "Dell-PowerEdge-R630-Dual-Xeon", "HyperV"}) {
            const QByteArray table = test::LireFixture(QStringLiteral("go-smbios/%1.dmi").arg(nom));
            if (const auto lus = ModulesMemoire(DecouperSmbios(table)); lus.size() > modules.size()) {
                modules = lus;
                m.tableDmi = table;
            }
        }
        QVERIFY(modules.size() >= 2);
        const quint64 un = modules[0].tailleMo;
        m.sections[section::Memoire] = {Element().Ajouter("Physique total", QString::number(un << 20))};
        QCOMPARE(Trouver(ConstruireArbre(m), {"Mémoire"})->enfants.size(), 1);
        m.sections[section::Memoire] = {Element().Ajouter("Physique total", QString::number((un << 20) + (1 << 20)))};
        QCOMPARE(Trouver(ConstruireArbre(m), {"Mémoire"})->enfants.size(), 2);
        m.sections.remove(section::Memoire);
        const NoeudConfig& banques = *Trouver(ConstruireArbre(m), {"Mémoire"});
        QCOMPARE(banques.enfants.size(), modules.size());
        QCOMPARE(banques.enfants[0].texte, QStringLiteral("Banque :0 - %1 MB %2").arg(modules[0].tailleMo).arg(modules[0].type));
    }

    void vuesParGenre_data()
    {
        QTest::addColumn<QStringList>("chemin");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<QString>("valeur");
        using S = LigneInfo::Style;
        QTest::newRow("racine") << QStringList{} << int(S::Entete) << "Nom de l'ordinateur" << "HOST";
        QTest::newRow("processeurs") << QStringList{"Processeur(s)"} << int(S::Normale) << "Nombre de processeurs physiques" << "1";
        QTest::newRow("groupe de fonctions") << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Caractéristiques", "Jeu de base"}
                                             << int(S::Coche) << "FPU" << "1";
        QTest::newRow("caractéristiques") << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Caractéristiques"}
                                          << int(S::Normale) << "Jeu de base" << "2";
        QTest::newRow("mémoire") << QStringList{"Mémoire"} << int(S::Entete) << "Physique total"
                                 << QStringLiteral("%1 B (16384 MB)").arg(QLocale(QLocale::French).toString(16ull << 30));
        QTest::newRow("bus") << QStringList{"Bus"} << int(S::Entete) << "Nombre d'éléments" << "2";
        QTest::newRow("bus PCI") << QStringList{"Bus", "PCI Bus#0"} << int(S::Entete) << "Device Count" << "2";
        QTest::newRow("périphérique") << QStringList{"Bus", "PCI Bus#1", "AMD VGA"} << int(S::Entete) << "AMD VGA" << "";
        QTest::newRow("groupe") << QStringList{"Stockage"} << int(S::Entete) << "Nombre d'éléments" << "6";
        QTest::newRow("adaptateur") << QStringList{"Réseau", "eth0"} << int(S::Entete) << "Adapter Nom" << "eth0";
        QTest::newRow("processeur") << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz"} << int(S::Entete)
                                    << "CPU Nom" << "Core i7";
    }

    // The first row of each view, and the rest of the rows for the counting views.
    void vuesParGenre()
    {
        QFETCH(QStringList, chemin);
        QFETCH(int, style);
        QFETCH(QString, libelle);
        QFETCH(QString, valeur);
        const ModeleMachine m = Machine("HOST");
        const NoeudConfig r = ConstruireArbre(m);
        const NoeudConfig* n = Trouver(r, chemin);
        QVERIFY(n);
        const LignesPage l = LignesNoeud(m, *n);
        QVERIFY(!l.isEmpty());
        QCOMPARE(int(l[0].style), style);
        QCOMPARE(l[0].libelle, libelle);
        QCOMPARE(l[0].valeur, valeur);
        if (l[0].libelle == QLatin1String("Nombre d'éléments"))
            QCOMPARE(l.size(), n->enfants.size() + 1);
    }

    void cheminEtat()
    {
        QCOMPARE(TexteChemin({"HOST", "Stockage"}, 6), QStringLiteral("HOST -> Stockage: 6 noeud(s)"));
        QCOMPARE(TexteChemin({"HOST", "Réseau", "eth0"}, 0), QStringLiteral("HOST -> Réseau -> eth0"));
    }

    void jonctionArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("fichiers");
        QTest::newRow("nom coupé") << QStringList{"a", "b.sis"} << QStringList{"a b.sis"};
        QTest::newRow("mot perdu puis nom") << QStringList{"nope", "y.sis"} << QStringList{"y.sis"};
        QTest::newRow("deux noms") << QStringList{"y.sis", "a", "b.sis"} << QStringList{"y.sis", "a b.sis"};
        QTest::newRow("rien") << QStringList{"nope"} << QStringList{};
    }

    void jonctionArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, fichiers);
        const QStringList existants = {"a b.sis", "y.sis"};
        QCOMPARE(JoindreArguments(arguments, [&](const QString& n) { return existants.contains(n); }), fichiers);
    }

    // Missing and malformed files: their message, no window left, the good file still opens.
    void fichiersEnErreur()
    {
        QTemporaryDir d;
        const QString bon = d.filePath("machine un.sis");
        QVERIFY(EnregistrerInstantane(Machine("M1"), bon));
        const QString mauvais = Ecrire(d, "mauvais.sis", "{\"format\": \"korvel-sis\", \"version\": 1, \"sections\": 7}");
        const QString absent = d.filePath("absent.sis");
        Twnd_msi_Main w(kv::Racines{}, {});
        QStringList messages;
        w.afficheurErreur = [&](const QString& m) { messages << m; };
        QVERIFY(!w.ActionEnregistrer()->isEnabled());
        QVERIFY(!w.ActionFermer()->isEnabled());
        QVERIFY(!w.ActionRafraichir()->isEnabled());
        w.OpenStoredFiles({absent, mauvais, bon});
        QCOMPARE(messages, (QStringList{QStringLiteral("File %1 does not exist.").arg(absent),
                                        QStringLiteral("Cannot open file %1.").arg(mauvais)}));
        QTRY_COMPARE(w.Fenetres().size(), 1);
        QCOMPARE(w.Fenetres()[0]->windowTitle(), QStringLiteral("machine un.sis"));
        QVERIFY(w.ActionEnregistrer()->isEnabled());
        messages.clear();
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
        w.afficheurErreur = [](const QString& m) { QFAIL(qPrintable(m)); };
        w.show();
        w.OpenStoredFiles({f1, f2});
        QCOMPARE(w.Fenetres().size(), 2);
        Tmdi_msi_Viewer* v = w.Fenetres()[1];
        QVERIFY(v->DataPanel()->isVisible());
        QCOMPARE(v->findChild<QLabel*>("lMachine")->text(), QStringLiteral("M2"));
        QVERIFY(v->Selectionner({"M2", "Stockage"}));
        QCOMPARE(v->Barre()->currentMessage(), QStringLiteral("M2 -> Stockage: 6 noeud(s)"));
        QVERIFY(v->Selectionner({"M2"}));
        QCOMPARE(v->List()->Lignes()[0].valeur, QStringLiteral("M2"));
        // Double-click copies the value of a row; a separator copies nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        const int separateur = int(std::find_if(v->List()->Lignes().begin(), v->List()->Lignes().end(), [](const LigneInfo& l) {
                                       return l.style == LigneInfo::Style::Separateur;
                                   }) - v->List()->Lignes().begin());
        v->List()->setCurrentItem(v->List()->topLevelItem(separateur));
        emit v->List()->itemDoubleClicked(v->List()->topLevelItem(separateur), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
        v->List()->setCurrentItem(v->List()->topLevelItem(0));
        emit v->List()->itemDoubleClicked(v->List()->topLevelItem(0), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("M2"));
        test::Capturer(&w, "explorateur_deux_machines");

        w.Zone()->setActiveSubWindow(w.Zone()->subWindowList()[1]);
        const QString copie = d.filePath("copie.sis");
        QString erreur;
        QVERIFY2(w.Enregistrer(copie, 1, &erreur), qPrintable(erreur));
        QCOMPARE(OuvrirInstantane(copie)->entete.machine, QStringLiteral("M2"));
        QVERIFY(!w.Enregistrer(d.filePath("absent/x.sis"), 1, &erreur));
        QVERIFY(!erreur.isEmpty());
    }

    // The report read back: special characters and accents intact, the stylesheet beside it.
    void rapportXml()
    {
        ModeleMachine m = Machine("R&D <poste> été");
        const QByteArray xml = RapportXml(m);
        QXmlStreamReader lecteur(xml);
        QStringList machine, noeud, ligne;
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
        QVERIFY(xml.contains("href=\"SIXMLReport.xsl\""));
        QXmlStreamReader xsl(FeuilleXsl());
        while (!xsl.atEnd())
            xsl.readNext();
        QVERIFY2(!xsl.hasError(), qPrintable(xsl.errorString()));

        QTemporaryDir d;
        QVERIFY(EnregistrerInstantane(m, d.filePath("r.sis")));
        Twnd_msi_Main w(kv::Racines{}, {});
        w.OpenStoredFiles({d.filePath("r.sis")});
        QString erreur;
        QVERIFY2(w.Enregistrer(d.filePath("r.xml"), 2, &erreur), qPrintable(erreur));
        QVERIFY(QFile::exists(d.filePath("SIXMLReport.xsl")));
        QFile lu(d.filePath("r.xml"));
        QVERIFY(lu.open(QIODevice::ReadOnly));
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
        ChargeProcesseur apres{charge->total + 200, charge->inactif + 50};
        QCOMPARE(PourcentageCharge(*charge, apres), 75);
        QCOMPARE(PourcentageCharge(*charge, *charge), -1);
        const int memoire = ChargeMemoire(machine.Racines());
        QVERIFY(memoire >= 0 && memoire <= 100);
        QVERIFY(!LireChargeProcesseur(kv::Racines{.proc = "/nulle/part"}));
        QCOMPARE(ChargeMemoire(kv::Racines{.proc = "/nulle/part"}), -1);
    }

    void lookupPci_data()
    {
        QTest::addColumn<int>("fabricant");
        QTest::addColumn<int>("peripherique");
        QTest::addColumn<QString>("nomFabricant");
        QTest::addColumn<QString>("nomPeripherique");
        QTest::newRow("les deux") << 0x10DE << 0x0020 << "NVIDIA Corporation" << "NV4 [Riva TNT]";
        QTest::newRow("bornée par le fabricant") << 0x10DE << 0x5159 << "NVIDIA Corporation" << "";
        QTest::newRow("fabricant suivant") << 0x1002 << 0x5159 << "AMD/ATI" << "RV100 [Radeon 7000]";
        QTest::newRow("fabricant seul") << 0x1002 << 0 << "AMD/ATI" << "";
        QTest::newRow("inconnu") << 0x1234 << 0x0020 << "" << "";
        QTest::newRow("fabricant nul") << 0 << 0x0020 << "" << "";
        QTest::newRow("chiffres minuscules ignorés") << 0xABCD << 0x0001 << "" << "";
    }

    // Capital hex digits, the device searched only among its vendor's lines.
    void lookupPci()
    {
        QFETCH(int, fabricant);
        QFETCH(int, peripherique);
        QFETCH(QString, nomFabricant);
        QFETCH(QString, nomPeripherique);
        const ListesNoms noms = ListesNoms::DepuisTextes(
            "V\t10DE\tNVIDIA Corporation\r\nD\t0020\tNV4 [Riva TNT]\r\nV\t1002\tAMD/ATI\r\nD\t5159\tRV100 [Radeon 7000]\r\n"
            "V\tabcd\tMinuscules\nD\t0001\tX\n", {}, {});
        const auto [v, d] = noms.LookupPciName(quint16(fabricant), quint16(peripherique));
        QCOMPARE(v, nomFabricant);
        QCOMPARE(d, nomPeripherique);
    }

    void lookupUsbEtMoniteur()
    {
        const ListesNoms noms = ListesNoms::DepuisTextes({}, "1D6B=Linux Foundation\n1d6b:0002=2.0 root hub\n",
                                                         "DEL4026=Dell 2407WFP\n");
        QCOMPARE(noms.LookupUsbName(0x1D6B, 0x0002), QStringLiteral("2.0 root hub"));
        QCOMPARE(noms.LookupUsbName(0x1D6B, 0x0003), QStringLiteral("Linux Foundation"));
        QCOMPARE(noms.LookupUsbName(0x1D6B, 0), QStringLiteral("Linux Foundation"));
        QCOMPARE(noms.LookupUsbName(0x046D, 0xC077), QString());
        QCOMPARE(noms.LookupMonitorName("del4026"), QStringLiteral("Dell 2407WFP"));
        QCOMPARE(noms.LookupMonitorName("SAM0001"), QString());
        QVERIFY(ListesNoms::Charger({"/nulle/part"}).Vide());
    }

    // The lists written from hwdata's pci.ids and usb.ids, found by the lookups, the working folder first.
    void listesGenerees()
    {
        QTemporaryDir d;
        QVERIFY(!Ecrire(d, "pci.ids", "# commentaire\n10de  NVIDIA Corporation\n\t0020  NV4 [Riva TNT]\n"
                                       "\t\t1043 0200  V3400 TNT\n8086  Intel Corporation\n\ta348  Cannon Lake PCH\n"
                                       "C 00  Unclassified device\n\t00  Non-VGA\n").isEmpty());
        QVERIFY(!Ecrire(d, "usb.ids", "1d6b  Linux Foundation\n\t0002  2.0 root hub\n046d  Logitech, Inc.\n"
                                       "\tc077  M105 Optical Mouse\nC 00  (Defined at Interface level)\n").isEmpty());
        QDir().mkpath(d.filePath("programme"));
        QCOMPARE(QProcess::execute("python3", {KV_LISTES_IDS, d.filePath("pci.ids"), d.filePath("usb.ids"), d.filePath("programme")}), 0);
        QFile pci(d.filePath("programme/PCIDEVS.TXT"));
        QVERIFY(pci.open(QIODevice::ReadOnly));
        QCOMPARE(pci.readAll(), QByteArray("V\t10DE\tNVIDIA Corporation\nD\t0020\tNV4 [Riva TNT]\nV\t8086\tIntel Corporation\n"
                                           "D\tA348\tCannon Lake PCH\n"));
        const ListesNoms noms = ListesNoms::Charger({d.filePath("travail"), d.filePath("programme")});
        QCOMPARE(noms.LookupPciName(0x8086, 0xA348), (QPair<QString, QString>{"Intel Corporation", "Cannon Lake PCH"}));
        QCOMPARE(noms.LookupUsbName(0x046D, 0xC077), QStringLiteral("M105 Optical Mouse"));
        // A list in the working folder wins over the program's.
        QDir().mkpath(d.filePath("travail"));
        QVERIFY(!Ecrire(d, "travail/USBDEVS.TXT", "046D=Logitech local\n").isEmpty());
        QCOMPARE(ListesNoms::Charger({d.filePath("travail"), d.filePath("programme")}).LookupUsbName(0x046D, 0xC077),
                 QStringLiteral("Logitech local"));
    }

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
        const Synthese s = BuildSummary({});
        const TableSynthese* t[4] = {&s.materiel, &s.logiciels, &s.os, &s.reseau};
        QCOMPARE(ExportListToCsv(*t[table]), entete);
        Twnd_msi_Summary w(s);
        QCOMPARE(w.Compte()->text(), QStringLiteral("Count: 0"));
        w.Pages()->setCurrentIndex(table);
        QTemporaryDir d;
        QVERIFY(w.Exporter(d.filePath(w.NomPropose())));
        QFile f(d.filePath(w.NomPropose()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), entete);
        QVERIFY(!w.Exporter(d.filePath("absent/x.csv")));
    }

    // Two machines with the same system: one row, counted twice, named in window order.
    void syntheseDeuxMachines()
    {
        ModeleMachine m1 = Machine("M1"), m2 = Machine("M2");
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
        QCOMPARE(s.materiel.lignes[0][14], QStringLiteral("wlan0"));
        QCOMPARE(s.materiel.lignes[1][14], QString());
        QCOMPARE(s.materiel.lignes[0][1], QStringLiteral("1"));
        QCOMPARE(s.materiel.lignes[0][17], QString());  // no product key
        // A ";" stays in its column.
        QCOMPARE(ExportListToCsv(s.logiciels),
                 QByteArray("Produit;Nombre;Chemin\r\nbash;2;M1,M2\r\n\"outils; R&D\";1;M1\r\n"));
        QCOMPARE(ExportListToCsv({{"a"}, {{"dit \"oui\""}, {"deux\nlignes"}}}), QByteArray("a\r\n\"dit \"\"oui\"\"\"\r\n\"deux\nlignes\"\r\n"));
    }

    // Numbers, then dates, then text; empty cells first; a second click reverses.
    void triMateriel()
    {
        QCOMPARE(ComparerCellules("9", "10"), -1);
        QCOMPARE(ComparerCellules("02/01/2007", "01/02/2007"), -1);
        QVERIFY(ComparerCellules("b", "a") > 0);
        QCOMPARE(ComparerCellules("", "a"), -1);
        ModeleMachine a = Machine("A"), b = Machine("B"), c = Machine("C");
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
        QCOMPARE(ordre(), (QStringList{"C", "A", "B"}));
        emit l->header()->sectionClicked(5);
        QCOMPARE(ordre(), (QStringList{"B", "A", "C"}));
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
        w.OpenLocalMachine();
        w.OpenLocalMachine();
        const QString legende = QStringLiteral("Local: %1").arg(QSysInfo::machineHostName().toUpper());
        QCOMPARE(w.Fenetres().size(), 2);
        QCOMPARE(w.Zone()->subWindowList()[0]->windowTitle(), legende);
        QCOMPARE(w.Zone()->subWindowList()[1]->windowTitle(), legende);
        QVERIFY(!w.Fenetres()[0]->DataPanel()->isVisible());
        QVERIFY(w.Fenetres()[0]->Tree()->topLevelItem(0)->childCount() > 5);
        QVERIFY(w.ActionRafraichir()->isEnabled());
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
        QVERIFY(!ConfierAuPremier(chemin, {"x.sis"}, 200));
        TServeurInstance serveur;
        QVERIFY(serveur.Ecouter(chemin));
        QSignalSpy recus(&serveur, &TServeurInstance::FichiersRecus);
        const QStringList noms = {"/tmp/machine été.sis", "/home/a b/c.sis"};
        QVERIFY(ConfierAuPremier(chemin, noms));
        QVERIFY(recus.wait(5000) || recus.size() == 1);
        QCOMPARE(recus[0][0].toStringList(), noms);
        // Another instance started without names leaves the running one its socket.
        {
            TServeurInstance autre;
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

QTEST_MAIN(TestConfigExplorer)
#include "test_kv_configexplorer.moc"
