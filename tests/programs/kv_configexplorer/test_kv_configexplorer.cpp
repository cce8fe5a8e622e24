// The configuration explorer: tree and views on hand-made and captured machines, status text,
// command-line joining, file errors, saving, the XML report and the single instance.
#include "programs/kv_configexplorer/ArbreConfig.h"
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

namespace {

// A small machine: one processor, PCI functions on two buses, a USB hub with a device behind it,
// a disk with a mounted partition, a network share, a printer, a sound card.
ModeleMachine Machine(const QString& nom, const QString& systeme = QStringLiteral("Debian 12"))
{
    ModeleMachine m;
    m.entete = {nom, systeme, QStringLiteral("6.1"), QStringLiteral("8.0.2"), QDateTime(QDate(2026, 12, 1), QTime(10, 0))};
    m.sections[section::Ordinateur] = {Element().Ajouter("Nom", nom).Ajouter("Utilisateur", "anne")};
    m.sections[section::Systeme] = {Element().Ajouter("Nom", systeme).Ajouter("Version", "12")};
    m.sections[section::Processeurs] = {Element().Ajouter("Nom", "Core i7").Ajouter("Fabricant", "GenuineIntel")
                                            .Ajouter("Famille", "6").Ajouter("Modèle", "142").Ajouter("Stepping", "10")
                                            .Ajouter("Fréquence", "1900 MHz").Ajouter("Coeurs", "4")
                                            .Ajouter("Processeurs logiques", "8").Ajouter("Architecture", "x64 (AMD or Intel)")};
    m.sections[section::CachesCpu] = {
        Element().Ajouter("Niveau", "L1").Ajouter("Type", "Données").Ajouter("Taille", "32 Ko").Ajouter("Associativité", "8 voies")
            .Ajouter("Taille de ligne", "64 octets"),
        Element().Ajouter("Niveau", "L1").Ajouter("Type", "Instructions").Ajouter("Taille", "32 Ko"),
        Element().Ajouter("Niveau", "L2").Ajouter("Type", "Unifié").Ajouter("Taille", "1,0 Mo").Ajouter("Associativité", "4 voies"),
        Element().Ajouter("Niveau", "L3").Ajouter("Type", "Unifié").Ajouter("Taille", "8,0 Mo")};
    // Out of order, one empty group and one the explorer does not know.
    m.sections[section::FonctionsCpu] = {Element().Ajouter("Groupe", "Standard-2").Ajouter("SSE3 - Instructions SSE3", "1"),
                                         Element().Ajouter("Groupe", "Standard-1").Ajouter("FPU - Unité de calcul flottant intégrée", "1")
                                             .Ajouter("PAE - Extension d'adresse physique", "0"),
                                         Element().Ajouter("Groupe", "Extended-1"), Element().Ajouter("Groupe", "Jeu de base").Ajouter("X", "1")};
    m.sections[section::Memoire] = {Element().Ajouter("Physique total", QString::number(16ull << 30))
                                        .Ajouter("Physique disponible", QString::number(8ull << 30))};
    m.sections[section::Pci] = {
        Element().Ajouter("Adresse", "0000:00:00.0").Ajouter("Classe", "Host bridge").Ajouter("Fabricant", "Intel"),
        Element().Ajouter("Adresse", "0000:00:1f.0").Ajouter("Classe", "ISA bridge").Ajouter("Fabricant", "Intel"),
        Element().Ajouter("Adresse", "0000:00:1f.3").Ajouter("Classe", "Audio device").Ajouter("Fabricant", "Intel"),
        Element().Ajouter("Adresse", "0000:01:00.0").Ajouter("Classe", "VGA").Ajouter("Fabricant", "AMD")
            .Ajouter("Identifiant", "1002:7340").Ajouter("Sous-système", "1462:3832").Ajouter("Révision", "c1")
            .Ajouter("Pilote", "amdgpu").Ajouter("IRQ", "130")
            .Ajouter("Ressources", "mem 0xd0000000-0xdfffffff, io 0xe000-0xe0ff, mem 0x3fe0000000-0x3fefffffff")};
    m.sections[section::Affichage] = {Element().Ajouter("Nom", "card0").Ajouter("Fabricant", "AMD/ATI").Ajouter("Identifiant", "1002:7340")
                                          .Ajouter("Mémoire", QString::number(4ull << 30)).Ajouter("Version du BIOS", "113-D3")};
    m.sections[section::Usb] = {
        Element().Ajouter("Chemin", "usb1").Ajouter("Parent", "").Ajouter("Nom", "xHCI Host Controller").Ajouter("Classe", "09"),
        Element().Ajouter("Chemin", "1-1").Ajouter("Parent", "usb1").Ajouter("Nom", "Concentrateur USB").Ajouter("Classe", "09"),
        Element().Ajouter("Chemin", "1-1.4").Ajouter("Parent", "1-1").Ajouter("Nom", "Souris").Ajouter("Produit", "Souris")
            .Ajouter("Fabricant", "Logitech").Ajouter("Identifiant", "046d:c077").Ajouter("Version USB", " 2.00")
            .Ajouter("Classe", "00").Ajouter("Puissance max.", "100mA").Ajouter("Interfaces", "03 usbhid")};
    m.sections[section::Disques] = {Element().Ajouter("Numéro", "0").Ajouter("Nom", "sda").Ajouter("Modèle", "SSD 1")
                                        .Ajouter("Taille", QString::number(512ull << 20)).Ajouter("Amovible", "0")
                                        .Ajouter("Numéro de série", "S3Z").Ajouter("Révision", "1B6Q").Ajouter("Bus", "ATA")
                                        .Ajouter("Adresse SCSI", "0:0:1:0").Ajouter("Octets par secteur", "512")};
    m.sections[section::Partitions] = {Element().Ajouter("Nom", "sda1").Ajouter("Disque", "sda").Ajouter("Début", "1048576")
                                           .Ajouter("Taille", QString::number(256ull << 20)).Ajouter("Etiquette", "Système")
                                           .Ajouter("UUID", "abcd-1234")};
    m.sections[section::Volumes] = {Element().Ajouter("Point de montage", "/").Ajouter("Source", "/dev/sda1")
                                        .Ajouter("Système de fichiers", "ext4").Ajouter("Taille", QString::number(250ull << 20))
                                        .Ajouter("Libre", QString::number(128ull << 20))};
    m.sections[section::Reseau_] = {Element().Ajouter("Point de montage", "/mnt/partage").Ajouter("Source", "srv:/export")
                                        .Ajouter("Système de fichiers", "nfs4")};
    m.sections[section::Reseau] = {Element().Ajouter("Nom", "eth0").Ajouter("Adresse MAC", "AA:BB:CC:DD:EE:FF")
                                       .Ajouter("Genre", "Ethernet").Ajouter("Adresses IP", "10.0.0.2, 10.0.0.3")
                                       .Ajouter("Vitesse", "1000 Mbit/s").Ajouter("MTU", "1500")};
    m.sections[section::Imprimantes] = {Element().Ajouter("Nom", "Laser").Ajouter("Modèle", "HP LaserJet 4")
                                            .Ajouter("Connexion", "usb://HP/LaserJet").Ajouter("Description", "Bureau 2")};
    m.sections[section::Audio] = {Element().Ajouter("Nom", "HDA Intel PCH").Ajouter("Carte", "0")
                                      .Ajouter("Sortie", "ALC3246 Analog").Ajouter("Entrée", "ALC3246 Mic")};
    return m;
}

// The name lists the views look their names up in.
const ListesNoms& Noms()
{
    static const ListesNoms noms = ListesNoms::DepuisTextes("V\t1002\tAMD/ATI\nD\t7340\tNavi 14\n",
                                                            "046D=Logitech\n046D:C077=M105 Optical Mouse\n", {});
    return noms;
}

// Rows as "H label=value", "S", "C label=value" or "N label=value".
QStringList TexteLignes(const LignesPage& lignes)
{
    QStringList t;
    for (const LigneInfo& l : lignes) {
        const char* style[] = {"H", "S", "C", "N"};
        t << (l.style == LigneInfo::Style::Separateur ? QStringLiteral("S")
                                                     : QStringLiteral("%1 %2=%3").arg(QLatin1String(style[int(l.style)]), l.libelle, l.valeur));
    }
    return t;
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
                                         "USB", "Audio", "Réseau", "Ports", "Imprimantes"}));
        QCOMPARE(Textes(*Trouver(r, {"Bus"})), (QStringList{"PCI Bus#0", "PCI Bus#1"}));
        QCOMPARE(Textes(*Trouver(r, {"Bus", "PCI Bus#0"})), (QStringList{"Intel Host bridge", "Intel ISA bridge"}));
        QCOMPARE(Textes(*Trouver(r, {"Bus", "PCI Bus#0", "Intel ISA bridge"})), QStringList{"Intel Audio device"});
        // A function without its function 0 stays visible, on its bus.
        ModeleMachine seule = Machine("HOST");
        seule.sections[section::Pci] = {Element().Ajouter("Adresse", "0000:00:1f.3").Ajouter("Classe", "Audio device").Ajouter("Fabricant", "Intel")};
        QCOMPARE(Textes(*Trouver(ConstruireArbre(seule), {"Bus", "PCI Bus#0"})), QStringList{"Intel Audio device"});
        // A hub that gives no name of its own is named after its class.
        QVERIFY(Trouver(r, {"USB", "Contrôleur hôte 1", "Hub racine", "Port[1]: Hub externe", "Port[4]: Souris"}));
        QCOMPARE(Textes(*Trouver(r, {"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Caractéristiques"})),
                 (QStringList{"Standard-1", "Standard-2"}));
        QCOMPARE(Textes(*Trouver(r, {"Stockage"})), (QStringList{"Unités Windows", "Unités physiques", "Lecteurs réseau",
                                                                 "Lecteurs amovibles", "Autres lecteurs", "ASPI"}));
        QCOMPARE(Textes(*Trouver(r, {"Stockage", "Unités physiques", "SSD 1 (512 MB)"})), QStringList{"sda1: (ext4 - 256 MB)"});

        ModeleMachine vide;
        const NoeudConfig rv = ConstruireArbre(vide);
        QCOMPARE(rv.texte, QStringLiteral("Ordinateur"));
        // PCI devices are named from the list when it knows them.
        QVERIFY(Trouver(ConstruireArbre(Machine("HOST"), &Noms()), {"Bus", "PCI Bus#1", "Navi 14"}));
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
        const NoeudConfig arbre = ConstruireArbre(m);
        const NoeudConfig& banques = *Trouver(arbre, {"Mémoire"});
        QCOMPARE(banques.enfants.size(), modules.size());
        // The bank number counts every memory device, empty slots included.
        int numero = 0;
        for (const StructureSmbios& s : DecouperSmbios(m.tableDmi)) {
            if (s.type != 17)
                continue;
            if (TailleMemoireMo(s).value_or(0) > 0)
                break;
            ++numero;
        }
        QCOMPARE(banques.enfants[0].texte, QStringLiteral("Banque :%1 - %2 MB %3").arg(numero).arg(modules[0].tailleMo).arg(modules[0].type));
    }

    // The firmware branch in order; old memory modules (type 6) make the banks when there are no
    // memory devices, and fill their own group.
    void arbreSmbios()
    {
        ModeleMachine m = Machine("HOST");
        m.tableDmi = test::LireFixture("go-smbios/Beelink-EQ12.dmi");
        const NoeudConfig r = ConstruireArbre(m);
        QCOMPARE(Textes(*Trouver(r, {"Carte mère"})), (QStringList{"Périphériques ACPI", "SMBIOS DMI"}));
        QCOMPARE(Textes(*Trouver(r, {"Carte mère", "SMBIOS DMI"})),
                 (QStringList{"BIOS", "Système", "Carte mère", "Chassis", "Processeurr(s)", "Mémoire Contrôleur", "Mémoire Modules",
                              "Mémoire Devices", "Cache", "Port Connectors", "Système Slots", "On-Board Devices", "Température Probe"}));
        // One type 10 structure with one device, then fifteen type 41.
        QCOMPARE(Trouver(r, {"Carte mère", "SMBIOS DMI", "On-Board Devices"})->enfants.size(), 16);
        QCOMPARE(Textes(*Trouver(r, {"Carte mère", "SMBIOS DMI", "Mémoire Devices"})),
                 (QStringList{"Controller0-ChannelA-DIMM0", "Controller1-ChannelA-DIMM0"}));

        // Two old modules: 128 MB (2^7) in a DIMM, and an empty socket; then the end of the table.
        const QByteArray module = QByteArray::fromHex("060c0100" "01" "01" "3c" "0001" "07" "07" "00") + "DIMM0" + QByteArray(2, 0);
        const QByteArray vide = QByteArray::fromHex("060c0200" "01" "02" "00" "0000" "7f" "7f" "00") + "DIMM1" + QByteArray(2, 0);
        m.tableDmi = module + vide + QByteArray::fromHex("7f0403000000");
        const NoeudConfig anciens = ConstruireArbre(m);
        QCOMPARE(Textes(*Trouver(anciens, {"Mémoire"})), QStringList{"Banque :0 - 128 MB DIMM"});
        QCOMPARE(Textes(*Trouver(anciens, {"Carte mère", "SMBIOS DMI", "Mémoire Modules"})), (QStringList{"DIMM0", "DIMM1"}));
        QCOMPARE(TexteLignes(LignesNoeud(m, *Trouver(anciens, {"Carte mère", "SMBIOS DMI", "Mémoire Modules", "DIMM0"}))),
                 (QStringList{"H Socket Désignation=DIMM0", "N Type=DIMM", "N Taille=128 MB", "N Vitesse=60 ns"}));
        QCOMPARE(TexteLignes(LignesNoeud(m, *Trouver(anciens, {"Carte mère", "SMBIOS DMI", "Mémoire Modules", "DIMM1"}))),
                 (QStringList{"H Socket Désignation=DIMM1", "N Type=", "N Taille=", "N Vitesse="}));
    }

    // A captured laptop read by the collectors: interrupt, ranges, video memory and BIOS, sector
    // size and architecture reach their rows.
    void machineCapturee()
    {
        test::MachineProcfs machine;
        QVERIFY(machine.Valide());
        auto source = CreerSourceMachine(machine.Racines(), {});
        source->Rassembler();
        const ModeleMachine& m = source->Modele();
        const NoeudConfig r = ConstruireArbre(m);
        QStringList toutes;
        std::function<void(const NoeudConfig&)> parcourir = [&](const NoeudConfig& n) {
            const QStringList l = TexteLignes(LignesNoeud(m, n));
            if (l.contains("N Interrupt Line=IRQ80"))
                toutes << l;
            for (const NoeudConfig& e : n.enfants)
                parcourir(e);
        };
        parcourir(*Trouver(r, {"Bus"}));
        QVERIFY(toutes.contains("N Plage Mémoire=0xfd800000 - 0xfd803fff"));
        QVERIFY(toutes.contains("N PCI Numéro=1"));
        const QStringList video = TexteLignes(LignesNoeud(m, Trouver(r, {"Vidéo"})->enfants.value(0)));
        QVERIFY2(video.contains("N Mémoire=8573157376 B (8176 MB)"), qPrintable(video.join('|')));
        QVERIFY(video.contains("H BIOS Version=115-D050PIL-100"));
        QVERIFY(TexteLignes(LignesNoeud(m, Trouver(r, {"Stockage", "Unités physiques"})->enfants.value(0))).contains("N Octets par Secteur=512"));
        QVERIFY(TexteLignes(LignesNoeud(m, Trouver(r, {"Processeur(s)"})->enfants.value(0))).contains("N Architecture=x64 (AMD or Intel)"));
    }

    // The version from the entry point, 64-bit or 32-bit; anything else gives none.
    void versionSmbios()
    {
        QCOMPARE(VersionSmbios(test::LireFixture("go-smbios/Beelink-EQ12.dmi").left(24)), QStringLiteral("3.5"));
        QCOMPARE(VersionSmbios(QByteArray("_SM_") + QByteArray::fromHex("b21f0208")), QStringLiteral("2.8"));
        QCOMPARE(VersionSmbios("_SM3_"), QString());
        QCOMPARE(VersionSmbios("bidon"), QString());
    }

    void classesUsb_data()
    {
        QTest::addColumn<QString>("anglais");
        QTest::addColumn<QString>("francais");
        const char* const table[][2] = {
            {"Reserved", "Réservé"}, {"Audio", "Audio"}, {"Communications", "Communication"},
            {"Human interface", "Interface homme-machine"}, {"Monitor", "Moniteur"}, {"Physical interface", "Interface physique"},
            {"Power", "Puissance"}, {"Printer", "Imprimante"}, {"Storage", "Stockage"}, {"Root Hub", "Hub racine"},
            {"Vendor Specific", "Spécifique"}, {"External Hub", "Hub externe"}, {"Host Controller", "Contrôleur hôte"},
            {"<error>", "<Erreur>"}, {"<unknown>", "<Inconnu>"}, {"Video", "Video"}};
        for (const auto& [a, f] : table)
            QTest::newRow(a) << QString::fromUtf8(a) << QString::fromUtf8(f);
    }

    // The class names shown in the tree; a name the table does not hold is shown as it is.
    void classesUsb()
    {
        QFETCH(QString, anglais);
        QFETCH(QString, francais);
        QCOMPARE(NomClasseUsb(anglais), francais);
    }

    // Class codes: a device that leaves its class to its interfaces takes its first one's.
    void codesClassesUsb()
    {
        QCOMPARE(ClasseUsbAnglaise("08"), QStringLiteral("Storage"));
        QCOMPARE(ClasseUsbAnglaise("09"), QStringLiteral("External Hub"));
        QCOMPARE(ClasseUsbAnglaise("ff"), QStringLiteral("Vendor Specific"));
        QCOMPARE(ClasseUsbAnglaise("e0"), QStringLiteral("<unknown>"));
        QCOMPARE(ClasseUsbAnglaise(""), QStringLiteral("<unknown>"));
        const Element cle = Element().Ajouter("Classe", "00").Ajouter("Interfaces", "08 usb-storage, 03 usbhid");
        QCOMPARE(NomUsb(cle, true), QStringLiteral("Stockage"));
        QCOMPARE(NomUsb(cle, false), QStringLiteral("Storage"));
        QCOMPARE(NomUsb(Element().Ajouter("Classe", "00").Ajouter("Produit", "Clé"), true), QStringLiteral("Clé"));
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
        QTest::newRow("groupe de fonctions") << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Caractéristiques", "Standard-1"}
                                             << int(S::Coche) << "FPU - Unité de calcul flottant intégrée" << "1";
        QTest::newRow("caractéristiques") << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Caractéristiques"}
                                          << int(S::Normale) << "Standard-1" << "2";
        QTest::newRow("mémoire") << QStringList{"Mémoire"} << int(S::Entete) << "Application Address Range" << "";
        QTest::newRow("bus") << QStringList{"Bus"} << int(S::Entete) << "Nombre d'éléments" << "2";
        QTest::newRow("bus PCI") << QStringList{"Bus", "PCI Bus#0"} << int(S::Entete) << "Device Count" << "2";
        QTest::newRow("périphérique") << QStringList{"Bus", "PCI Bus#1", "AMD VGA"} << int(S::Entete) << "Device Nom" << "AMD VGA";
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

    void lignesParGenre_data()
    {
        QTest::addColumn<QString>("dmi");
        QTest::addColumn<QStringList>("chemin");
        QTest::addColumn<QStringList>("lignes");
        const QLocale fr(QLocale::French);
        // The program's own rights are told beside the user.
        const QString utilisateur = ::geteuid() == 0 ? QStringLiteral("anne dispose des droits administrateur") : QStringLiteral("anne");
        QTest::newRow("racine") << "" << QStringList{} << QStringList{
            "H Nom de l'ordinateur=HOST", "N Utilisateur connecté=" + utilisateur, "N Dernier Boot=", "N Durée depuis dernier boot=", "S",
            "H BIOS Copyright=AMI", "N BIOS Nom=", "N BIOS Date=", "N BIOS Information étendue=", "S",
            "H Système d'exploitation=Debian 12", "N Edition=12", "N Mises à jour=", "N ID produit=", "N Clé produit=",
            "N Date d'installation=", "N Utilisateur enregistré=", "N Organisation enregistrée="};
        QTest::newRow("périphérique PCI") << "" << QStringList{"Bus", "PCI Bus#1", "Navi 14"} << QStringList{
            "H Device Nom=Navi 14", "N Driver Fournisseur=amdgpu", "N Driver Version=", "N Driver Date=", "S",
            "N PCI Numéro=1", "N Device Numéro=0", "N Fonction Numéro=0", "S",
            "N Fabricant ID=1002 (AMD/ATI)", "N Device ID=7340 (Navi 14)", "N Sous-système=38321462", "N Révision=c1", "S",
            // Addresses above 4 GB keep every digit.
            "N Plage Mémoire=0xd0000000 - 0xdfffffff", "N Port Range=0x0000e000 - 0x0000e0ff",
            "N Plage Mémoire=0x3fe0000000 - 0x3fefffffff", "N Interrupt Line=IRQ130"};
        QTest::newRow("périphérique sans identifiant") << "" << QStringList{"Bus", "PCI Bus#0", "Intel Host bridge"} << QStringList{
            "H Device Nom=Intel Host bridge", "N Driver Fournisseur=", "N Driver Version=", "N Driver Date=", "S",
            "N PCI Numéro=0", "N Device Numéro=0", "N Fonction Numéro=0", "S",
            "N Fabricant ID=", "N Device ID=", "N Sous-système=", "N Révision="};
        QTest::newRow("bus PCI") << "" << QStringList{"Bus", "PCI Bus#0"} << QStringList{"H Device Count=2"};
        QTest::newRow("adaptateur vidéo") << "" << QStringList{"Vidéo", "Navi 14"} << QStringList{
            "H Vidéo Adapter=Navi 14", "N Chipset=Navi 14", "N DAC=", "N Mémoire=4294967296 B (4096 MB)", "N BIOS String=", "S",
            "H BIOS Version=113-D3", "N BIOS Date=", "S", "H Technologie=", "N Résolution=", "N Physique Taille=",
            "N Pixel Largeur=", "N Pixel Hauteur=", "N Pixel Diagonal=", "N Font Résolution=", "N Taux raffraîchissement vertical="};
        QTest::newRow("périphériques USB") << "" << QStringList{"USB"} << QStringList{"H Connecté Devices=1", "N Souris=Logitech (046d:c077)"};
        QTest::newRow("périphérique USB") << "" << QStringList{"USB", "Contrôleur hôte 1", "Hub racine", "Port[1]: Hub externe", "Port[4]: Souris"}
                                          << QStringList{
            "H Class=Interface homme-machine", "N Nom=M105 Optical Mouse", "N Fabricant ID=046d", "N Produit ID=c077",
            "N Constructeur=Logitech", "N Produit=Souris", "N Numéro de série=", "N Consommation électrique=100 mA",
            "N Spécification=2.0", "N Featured devices=1", "S", "H Device=Interface homme-machine", "N Nom=usbhid", "N Lecteur="};
        QTest::newRow("hub USB") << "" << QStringList{"USB", "Contrôleur hôte 1", "Hub racine"}
                                 << QStringList{"H Nombre d'éléments=1", "N Port[1]: Hub externe="};
        QTest::newRow("classe d'unité") << "" << QStringList{"Stockage", "Unités Windows", "SSD 1"} << QStringList{"H Class=Lecteurs de disque"};
        QTest::newRow("unité physique") << "" << QStringList{"Stockage", "Unités physiques", "SSD 1 (512 MB)"} << QStringList{
            "N Modèle=SSD 1", "N Révision=1B6Q", "N Numéro de série=S3Z", "N Bus Type=ATA", "N Device Type=Disque", "N Media Type=Fixe",
            "N Adapter=0", "N Target=1", "N LUN=0", "S", "N Capacité=512 MB", "N Nombre de Cylindres=", "N Nombre de Têtes=",
            "N Secteurs par Piste=", "N Octets par Secteur=512", "S", "N ATA Version=", "N ECC Code=", "N Buffer=", "S",
            "H S.M.A.R.T.="};
        QTest::newRow("partition") << "" << QStringList{"Stockage", "Unités physiques", "SSD 1 (512 MB)", "sda1: (ext4 - 256 MB)"} << QStringList{
            "H Type=", "C Active=", "N Système=ext4", "N Offset début=1048576 B", "N Taille=256 MB", "S", "N Unité=/", "N Type=Fixe",
            "N Label du volume=Système", "N Numéro de série=abcd-1234", "N Capacité=250 MB", "N Espace disponible=128 MB",
            "N File system=ext4"};
        QTest::newRow("lecteur réseau") << "" << QStringList{"Stockage", "Lecteurs réseau", "/mnt/partage (srv:/export)"} << QStringList{
            "N Drive=/mnt/partage", "N Type=Réseau", "N UNC Path=srv:/export", "N Label du volume=", "N Numéro de série=",
            "N Capacité=", "N Espace disponible=", "N File system=nfs4"};
        QTest::newRow("autre lecteur") << "" << QStringList{"Stockage", "Autres lecteurs", "/"} << QStringList{
            "N Drive=/", "N Type=Fixe", "N Label du volume=Système", "N Numéro de série=abcd-1234", "N Capacité=250 MB",
            "N Espace disponible=128 MB", "N File system=ext4"};
        QTest::newRow("imprimante") << "" << QStringList{"Imprimantes", "Laser"} << QStringList{
            "N Driver=HP LaserJet 4", "N Driver Chemin=", "N Driver Version=", "N Port=usb://HP/LaserJet", "N Moniteur=",
            "N Commentaire=Bureau 2"};
        QTest::newRow("audio") << "" << QStringList{"Audio", "HDA Intel PCH"} << QStringList{
            "H Audio Adapter=HDA Intel PCH", "N WAVE Out=ALC3246 Analog", "N WAVE In=ALC3246 Mic", "N Mixer=HDA Intel PCH"};
        QTest::newRow("composants réseau") << "" << QStringList{"Réseau"} << QStringList{
            "H Protocoles=1", "N IPv4=", "S", "H Clients=1", "N nfs4=", "S", "H Services="};
        QTest::newRow("adaptateur réseau") << "" << QStringList{"Réseau", "eth0"} << QStringList{
            "H Adapter Nom=eth0", "N Adresse MAC=AA:BB:CC:DD:EE:FF", "N Adresse IP=10.0.0.2,10.0.0.3", "N Type=Ethernet",
            QStringLiteral("N Max Vitesse=%1 Kbps").arg(fr.toString(1000000)), QStringLiteral("N MTU=%1 B").arg(fr.toString(1500))};
        QTest::newRow("processeur") << "" << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz"} << QStringList{
            "H CPU Nom=Core i7", "N Architecture=x64 (AMD or Intel)", "N Core par package=4", "N Logical par core=2",
            "N Fabricant=GenuineIntel", "N Fréquence=1900 MHz", "N Générique Nom=Famille 6 Modèle 142 Révision 10",
            "N Marketing Nom=Core i7", "N Nom de code=", "N Révision=10", "N Technologie="};
        QTest::newRow("caractéristiques") << "" << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Caractéristiques"}
                                          << QStringList{"N Standard-1=2", "N Standard(Ex)-2=1"};
        QTest::newRow("groupe de fonctions") << "" << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Caractéristiques", "Standard-1"}
                                             << QStringList{"C FPU - Unité de calcul flottant intégrée=1", "C PAE - Extension d'adresse physique=0"};
        QTest::newRow("cache") << "" << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Cache"} << QStringList{
            "H Level 1=64 K", "N Data=32 K", "N Associativity=8 voies", "N Line Size=64 B", "N Code=32 K", "N Associativity=",
            "N Line Size=", "S", "H Level 2=1024 K", "N Associativity=4 voies", "N Line Size=", "S", "H Level 3=8192 K",
            "N Associativity=", "N Line Size="};
        QTest::newRow("mémoire") << "" << QStringList{"Mémoire"} << QStringList{
            "H Application Address Range=", "N Allocation Granularity=", "N Taille de page=", "S",
            QStringLiteral("H Physique total=%1 B (16384 MB)").arg(fr.toString(16ull << 30)),
            QStringLiteral("N Physique disponible=%1 B (8192 MB)").arg(fr.toString(8ull << 30)), "N PageFile Total=", "N PageFile Free=",
            "N Virtuelle Total=", "N Virtuelle Disponible="};

        // The firmware table of a captured mini PC.
        QTest::newRow("banc mémoire") << "Beelink-EQ12" << QStringList{"Mémoire", "Banque :0 - 16384 MB DDR5"} << QStringList{
            "H Device=Controller0-ChannelA-DIMM0", "N Bank=BANK 0", "N Device Type=DDR5", "N Type Détails=Synchrone",
            "N Form Factor=SODIMM", "N Taille=16384 MB", "N Vitesse=5600 MHz", "N Total Largeur=64 b", "N Données Largeur=64 b",
            "N Constructeur=Crucial Technology", "N Numéro de série=E8FBFFE2", "N Asset Tag=9876543210",
            "N Part Numéro=CT16G56C46S5.M8G1"};
        QTest::newRow("système") << "Beelink-EQ12" << QStringList{"Carte mère", "SMBIOS DMI", "Système"} << QStringList{
            "N Modèle=EQ", "N Constructeur=AZW", "N Version=Default string", "N Numéro de série=BN1004GH10075",
            "N Universal Unique ID=03000200-0400-0500-0006-000700080009"};
        QTest::newRow("carte") << "Beelink-EQ12" << QStringList{"Carte mère", "SMBIOS DMI", "Carte mère"} << QStringList{
            "N Modèle=EQ", "N Constructeur=AZW", "N Version=Default string", "N Numéro de série=Default string",
            "N Asset Tag=Default string", "N Localisation dans le Chassis=Default string"};
        QTest::newRow("processeur SMBIOS") << "Beelink-EQ12" << QStringList{"Carte mère", "SMBIOS DMI", "Processeurr(s)", "U3E1"}
                                           << QStringList{
            "H Constructeur=Intel(R) Corporation", "N Socket Désignation=U3E1", "N Upgrade=Autre", "N Interface=Processeur central",
            "N Voltage=1.0 V", "N Fréquence=2871 MHz", "N Horloge externe=100 MHz",
            "N Numéro de série=To Be Filled By O.E.M.", "N Asset Tag=To Be Filled By O.E.M.", "N Part Numéro=To Be Filled By O.E.M."};
        QTest::newRow("tables") << "Beelink-EQ12" << QStringList{"Carte mère", "SMBIOS DMI"} << QStringList{
            "H Version=3.3", "S", "H Table Count=29", "N Informations BIOS=", "N Système=", "N Carte de base=", "N Boîtier=",
            "N Processeur=", "N Cache=", "N Connecteur de port=", "N Emplacement système=", "N Périphériques intégrés=",
            "N Chaînes OEM=", "N Options de configuration=", "N Langue du BIOS=", "N Ensemble de mémoire physique=",
            "N Périphérique mémoire=", "N Adresses de l'ensemble mémoire=", "N Adresses du périphérique mémoire=",
            "N Sonde de tension=", "N Refroidissement=", "N Sonde de température=", "N Sonde de courant=",
            "N Démarrage du système=", "N Périphérique de gestion=", "N Alimentation=", "N Périphérique intégré étendu=",
            "N Module TPM=", "N Processeur (supplément)=", "N Micrologiciel=", "N Type 131=", "N Type 221="};
        QTest::newRow("BIOS") << "Beelink-EQ12" << QStringList{"Carte mère", "SMBIOS DMI", "BIOS"} << QStringList{
            "N Fabricant=American Megatrends International, LLC.", "N Version=N95V106", "N Date=12/15/2023", "N Taille="};
        QTest::newRow("boîtier") << "Beelink-EQ12" << QStringList{"Carte mère", "SMBIOS DMI", "Chassis"} << QStringList{
            "H Modèle=Desktop", "N Constructeur=Default string", "N Version=Default string", "N Numéro de série=Default string",
            "N Asset Tag=Default string"};
        QTest::newRow("contrôleur mémoire") << "Beelink-EQ12" << QStringList{"Carte mère", "SMBIOS DMI", "Mémoire Contrôleur"} << QStringList{
            "N Nombre de Slots=2", "N Courant Interleave=", "N Supporté Interleave=", "N Vitesses=", "N Types=", "N Voltages=",
            "N Maximum Slot Taille="};
        QTest::newRow("cache SMBIOS") << "Beelink-EQ12" << QStringList{"Carte mère", "SMBIOS DMI", "Cache", "L2 Cache"} << QStringList{
            "H Socket Désignation=L2 Cache", "N Type=Unifié", "N Associativité=16 voies", "N SRAM=Synchrone", "N Taille=2048 KB",
            "N Maximum=2048 KB", "N Vitesse="};
        QTest::newRow("connecteur") << "Beelink-EQ12" << QStringList{"Carte mère", "SMBIOS DMI", "Port Connectors", "Aucun"} << QStringList{
            "H Type=Aucun", "N Interne Désignation=Internal Connector 1", "N Interne Connecteur=Aucun",
            "N Externe Désignation=External Connector 1", "N Externe Connecteur=Aucun"};
        QTest::newRow("emplacement") << "Beelink-EQ12" << QStringList{"Carte mère", "SMBIOS DMI", "Système Slots", "PCI Express x1"} << QStringList{
            "H Désignation=Slot 1", "N Type=PCI Express x1", "N Données Bus=32 bits", "N Courant Usage=Libre", "N Longueur=Courte"};
        QTest::newRow("intégré") << "Beelink-EQ12" << QStringList{"Carte mère", "SMBIOS DMI", "On-Board Devices", "Onboard - Video"} << QStringList{
            "H Device=Onboard - Video", "N Type=Vidéo", "N Statut=Activé"};
        QTest::newRow("sonde") << "Beelink-EQ12" << QStringList{"Carte mère", "SMBIOS DMI", "Température Probe", "Voltage Probe #1"} << QStringList{
            "H Description=Voltage Probe #1", "N Type=Sonde de tension - Carte mère", "N Statut=OK", "N Min=", "N Max=",
            "N Résolution=", "N Tolérance=", "N Accuracy=", "N Value="};
        QTest::newRow("carte mère") << "Beelink-EQ12" << QStringList{"Carte mère"} << QStringList{
            "H Système Modèle=EQ", "N Système Constructeur=AZW", "H Carte mère Modèle=EQ", "N Carte mère Constructeur=AZW",
            "N Slots=5xPCI Express x1", "H BIOS Fabricant=American Megatrends International, LLC.", "N BIOS Version=N95V106",
            "N BIOS Date=12/15/2023", "N BIOS Taille="};
        // Without the table (it is root's only), the identity the kernel shows to everyone.
        QTest::newRow("carte mère sans table") << "" << QStringList{"Carte mère"} << QStringList{
            "H Système Modèle=EQ", "N Système Constructeur=AZW", "H Carte mère Modèle=", "N Carte mère Constructeur=", "N Slots=",
            "H BIOS Fabricant=AMI", "N BIOS Version=", "N BIOS Date=", "N BIOS Taille="};
        QTest::newRow("système sans table") << "" << QStringList{"Carte mère", "SMBIOS DMI", "Système"} << QStringList{
            "N Modèle=EQ", "N Constructeur=AZW", "N Version=", "N Numéro de série=", "N Universal Unique ID="};
    }

    // Every row of a view, in order, with its style and value.
    void lignesParGenre()
    {
        QFETCH(QString, dmi);
        QFETCH(QStringList, chemin);
        QFETCH(QStringList, lignes);
        ModeleMachine m = Machine("HOST");
        if (!dmi.isEmpty()) {
            m.tableDmi = test::LireFixture(QStringLiteral("go-smbios/%1.dmi").arg(dmi));
            m.sections[section::DmiId] = {Element().Ajouter("Version SMBIOS", "3.3")};
        } else {
            m.sections[section::DmiId] = {Element().Ajouter("Fabricant du système", "AZW").Ajouter("Modèle du système", "EQ")
                                              .Ajouter("Fabricant du BIOS", "AMI")};
        }
        const NoeudConfig r = ConstruireArbre(m, &Noms());
        const NoeudConfig* n = Trouver(r, chemin);
        QVERIFY2(n, qPrintable(chemin.join(" -> ")));
        QCOMPARE(TexteLignes(LignesNoeud(m, *n, &Noms())), lignes);
    }

    // The serial number row of a processor stands only when its serial-number feature is set.
    void numeroDeSerieProcesseur_data()
    {
        QTest::addColumn<QString>("psn");  // the feature's value, "" when the group lacks it
        QTest::addColumn<bool>("ligne");
        QTest::newRow("absente") << "" << false;
        QTest::newRow("à 0") << "0" << false;
        QTest::newRow("à 1") << "1" << true;
    }

    void numeroDeSerieProcesseur()
    {
        QFETCH(QString, psn);
        QFETCH(bool, ligne);
        ModeleMachine m = Machine("HOST");
        if (!psn.isEmpty())
            m.sections[section::FonctionsCpu][1].Ajouter("PSN - Numéro de série du processeur", psn);
        const NoeudConfig r = ConstruireArbre(m, &Noms());
        const NoeudConfig* n = Trouver(r, {"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz"});
        QVERIFY(n);
        const QStringList lignes = TexteLignes(LignesNoeud(m, *n, &Noms()));
        QCOMPARE(lignes.contains(QStringLiteral("N Numéro de série=")), ligne);
        // Right after "Technologie", as the last row of a single processor.
        QCOMPARE(lignes.last(), ligne ? QStringLiteral("N Numéro de série=") : QStringLiteral("N Technologie="));
    }

    void lecteurs_data()
    {
        QTest::addColumn<QString>("unites");
        QTest::addColumn<QString>("lecture");
        QTest::addColumn<QString>("ecriture");
        QTest::addColumn<QStringList>("chemin");
        QTest::addColumn<QStringList>("debut");  // the first rows of the view, or its last ones
        QTest::addColumn<QStringList>("fin");
        const QStringList cle{"USB", "Contrôleur hôte 1", "Hub racine", "Port[2]: Clé"};
        const QStringList optique{"Stockage", "Unités physiques", "DVD-RW AD-7280S"};
        QTest::newRow("clé avec son disque") << "0=sdb" << "" << "" << cle << QStringList{} << QStringList{
            "S", "H Device=Stockage", "N Nom=usb-storage", "N Lecteur=sdb:", "H Device=Interface homme-machine",
            "N Nom=usbhid", "N Lecteur="};
        QTest::newRow("clé sans disque") << "" << "" << "" << cle << QStringList{} << QStringList{
            "S", "H Device=Stockage", "N Nom=usb-storage", "N Lecteur=", "H Device=Interface homme-machine", "N Nom=usbhid",
            "N Lecteur="};
        QTest::newRow("lecteur de cartes") << "0=sdb, 0=sdc, 1=sdd" << "" << "" << cle << QStringList{} << QStringList{
            "S", "H Device=Stockage", "N Nom=usb-storage", "N Lecteur=sdb:, sdc:", "H Device=Interface homme-machine",
            "N Nom=usbhid", "N Lecteur=sdd:"};
        const QStringList identite{"N Modèle=DVD-RW AD-7280S", "N Révision=", "N Numéro de série=", "N Bus Type="};
        QTest::newRow("graveur de DVD") << "" << "CD-R, CD-RW, DVD-ROM, DVD-R" << "CD-R, CD-RW" << optique
                                        << identite + QStringList{"N Device Type=DVD", "N Media Type=Amovible",
                                                                  "N Read Caps=CD-R,CD-RW,DVD-ROM,DVD-R,", "N Write Caps=CD-R,CD-RW,", "S"}
                                        << QStringList{};
        // A mounted disc: one volume, no partition rows.
        QTest::newRow("disque monté") << "" << "DVD-ROM" << "" << optique + QStringList{"sr0: (iso9660 - 4096 MB)"}
                                      << QStringList{"N Unité=/media/cdrom0", "N Type=Amovible", "N Label du volume=",
                                                     "N Numéro de série=", "N Capacité=4096 MB", "N Espace disponible=0 MB",
                                                     "N File system=iso9660"}
                                      << QStringList{};
        QTest::newRow("lecteur sans table du noyau") << "" << "" << "" << optique
                                                     << identite + QStringList{"N Device Type=CD-ROM", "N Media Type=Amovible",
                                                                               "N Read Caps=", "N Write Caps=", "S"}
                                                     << QStringList{};
    }

    // The disk a USB function gives, and what an optical drive reads and writes.
    void lecteurs()
    {
        QFETCH(QString, unites);
        QFETCH(QString, lecture);
        QFETCH(QString, ecriture);
        QFETCH(QStringList, chemin);
        QFETCH(QStringList, debut);
        QFETCH(QStringList, fin);
        ModeleMachine m = Machine("HOST");
        Element cle = Element().Ajouter("Chemin", "1-2").Ajouter("Parent", "usb1").Ajouter("Produit", "Clé").Ajouter("Classe", "00")
                          .Ajouter("Identifiant", "0781:5581").Ajouter("Interfaces", "08 usb-storage, 03 usbhid");
        Element lecteur = Element().Ajouter("Lettre", "D").Ajouter("Nom", "sr0").Ajouter("Modèle", "DVD-RW AD-7280S");
        cle.AjouterSiPresent("Unités", unites);
        lecteur.AjouterSiPresent("Lecture", lecture).AjouterSiPresent("Ecriture", ecriture);
        m.sections[section::Usb] << cle;
        m.sections[section::Optiques] = {lecteur};
        const bool monte = !lecture.isEmpty() && ecriture.isEmpty();  // a disc in the drive, mounted
        if (monte)
            m.sections[section::Volumes] << Element().Ajouter("Point de montage", "/media/cdrom0").Ajouter("Source", "/dev/sr0")
                                                .Ajouter("Système de fichiers", "iso9660")
                                                .Ajouter("Taille", QString::number(4096ull << 20)).Ajouter("Libre", "0");
        const NoeudConfig r = ConstruireArbre(m);
        // A mounted disc is a removable drive too.
        QCOMPARE(Textes(*Trouver(r, {"Stockage", "Lecteurs amovibles"})).contains(QStringLiteral("/media/cdrom0")),
                 monte);
        // The optical drive comes after the disk.
        QCOMPARE(Textes(*Trouver(r, {"Stockage", "Unités physiques"})), (QStringList{"SSD 1 (512 MB)", "DVD-RW AD-7280S"}));
        const NoeudConfig* n = Trouver(r, chemin);
        QVERIFY(n);
        const QStringList lignes = TexteLignes(LignesNoeud(m, *n));
        QCOMPARE(lignes.mid(0, debut.size()), debut);
        QCOMPARE(lignes.mid(lignes.size() - fin.size()), fin);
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

        // The row under the mouse turns blue; a separator is no row to point at; leaving clears it.
        TKVLignesInfo* liste = v->List();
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
        QCOMPARE(bleus(1), 0);
        QTest::mouseMove(liste->viewport(), liste->visualItemRect(liste->topLevelItem(1)).center());
        QTRY_COMPARE(liste->LigneSurvolee(), 1);
        QVERIFY(bleus(1) > 0);
        QCOMPARE(bleus(2), 0);
        QTest::mouseMove(liste->viewport(), liste->visualItemRect(liste->topLevelItem(separateur)).center());
        QTRY_COMPARE(liste->LigneSurvolee(), -1);
        QTest::mouseMove(liste->viewport(), liste->visualItemRect(liste->topLevelItem(0)).center());
        QTRY_COMPARE(liste->LigneSurvolee(), 0);
        QEvent sortie(QEvent::Leave);
        QCoreApplication::sendEvent(liste->viewport(), &sortie);
        QCOMPARE(liste->LigneSurvolee(), -1);

        w.Zone()->setActiveSubWindow(w.Zone()->subWindowList()[1]);
        const QString copie = d.filePath("copie.sis");
        QString erreur;
        QVERIFY2(w.Enregistrer(copie, 1, &erreur), qPrintable(erreur));
        QCOMPARE(OuvrirInstantane(copie)->entete.machine, QStringLiteral("M2"));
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
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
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
        QCOMPARE(w.ContexteAideActif(), ContexteAideVue);
        page(QStringLiteral("/aide/1602.html"), QStringLiteral("noeud(s)"));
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
