// The configuration explorer's tree and the rows of its nodes on hand-made and captured machines,
// status text, command-line joining and the name lists.
#include "sysinfo/arbre/ArbreConfig.h"
#include "sysinfo/modele/KVInfoSources.h"
#include "sysinfo/modele/KVSmbios.h"
#include "tests/sysinfo/arbre/MachineEssai.h"
#include "tests/sysinfo/modele/FixturesInfos.h"

#include <QTest>

#include <functional>

using namespace kv::explorateur;
using namespace kv::sysinfo;
using kv::test::Machine;

namespace {

// The name lists the views look their names up in.
const ListesNoms& Noms()
{
    // Built on the first call and shared by every test. The PCI text gives a vendor line and,
    // below it, a device line whose numbers match the machine's video card 1002:7340, so with
    // these lists the card is named from the list; the USB text gives a vendor line and a
    // vendor:product line matching the mouse's 046d:c077; the monitor list is empty.
    static const ListesNoms noms = ListesNoms::DepuisTextes("V\t1002\tAMD/ATI\nD\t7340\tNavi 14\n",
                                                            "046D=Logitech\n046D:C077=M105 Optical Mouse\n", {});
    return noms;
}

// Rows as "H label=value", "S", "C label=value" or "N label=value".
QStringList TexteLignes(const LignesPage& lignes)
{
    QStringList t;
    for (const LigneInfo& l : lignes) {
        // Indexed by the enumerator's value, so the letters follow the order of LigneInfo::Style;
        // separators are written as a bare S since they carry no label or value.
        const char* style[] = {"H", "S", "C", "N"};
        t << (l.style == LigneInfo::Style::Separateur ? QStringLiteral("S")
                                                     : QStringLiteral("%1 %2=%3").arg(QLatin1String(style[int(l.style)]), l.libelle, l.valeur));
    }
    return t;
}

// Only the direct children's labels, in tree order, which is what the order checks compare.
QStringList Textes(const NoeudConfig& n)
{
    QStringList t;
    for (const NoeudConfig& e : n.enfants)
        t << e.texte;
    return t;
}

// Walks one level per label, taking the first child whose text matches exactly; an empty path
// returns the root itself, and any missing step gives nullptr.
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

} // namespace

class TestArbreConfig : public QObject {
    Q_OBJECT

private slots:
    // Branch order, empty branches left out, PCI functions under function 0, USB ports.
    void arbreBranches()
    {
        // The root is labelled with the name given to Machine.
        const NoeudConfig r = ConstruireArbre(Machine("HOST"));
        QCOMPARE(r.texte, QStringLiteral("HOST"));
        QCOMPARE(Textes(r), (QStringList{"Processeur(s)", "Mémoire", "Carte mère", "Bus", "Vidéo", "Moniteur", "Stockage",
                                         "USB", "Audio", "Réseau", "Ports", "Imprimantes"}));
        // Buses are numbered from the bus field of each PCI address, 0000:00 and 0000:01.
        QCOMPARE(Textes(*Trouver(r, {"Bus"})), (QStringList{"PCI Bus#0", "PCI Bus#1"}));
        // Function 1f.3 is not on this level because it hangs under 1f.0.
        QCOMPARE(Textes(*Trouver(r, {"Bus", "PCI Bus#0"})), (QStringList{"Intel Host bridge", "Intel ISA bridge"}));
        // The audio function 1f.3 is a child of 1f.0, function 0 of device 1f.
        QCOMPARE(Textes(*Trouver(r, {"Bus", "PCI Bus#0", "Intel ISA bridge"})), QStringList{"Intel Audio device"});
        // A function without its function 0 stays visible, on its bus.
        ModeleMachine seule = Machine("HOST");
        seule.sections[section::Pci] = {Element().Ajouter("Adresse", "0000:00:1f.3").Ajouter("Classe", "Audio device").Ajouter("Fabricant", "Intel")};
        QCOMPARE(Textes(*Trouver(ConstruireArbre(seule), {"Bus", "PCI Bus#0"})), QStringList{"Intel Audio device"});
        // A hub that gives no name of its own is named after its class.
        QVERIFY(Trouver(r, {"USB", "Contrôleur hôte 1", "Hub racine", "Port[1]: Hub externe", "Port[4]: Souris"}));
        // Groups come sorted although the section lists them out of order; the empty Extended-1
        // group and the unknown Jeu de base group do not appear.
        QCOMPARE(Textes(*Trouver(r, {"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Caractéristiques"})),
                 (QStringList{"Standard-1", "Standard-2", "Standard-7"}));
        QCOMPARE(Textes(*Trouver(r, {"Stockage"})), (QStringList{"Unités Windows", "Unités physiques", "Lecteurs réseau",
                                                                 "Lecteurs amovibles", "Autres lecteurs", "ASPI"}));
        // The disk label takes 512 MB from 512ull << 20 bytes; the partition label joins its
        // filesystem, from the volume mounted from /dev/sda1, and its own 256 MB.
        QCOMPARE(Textes(*Trouver(r, {"Stockage", "Unités physiques", "SSD 1 (512 MB)"})), QStringList{"sda1: (ext4 - 256 MB)"});

        // An empty model still yields a root, named Ordinateur since there is no machine name.
        ModeleMachine vide;
        const NoeudConfig rv = ConstruireArbre(vide);
        QCOMPARE(rv.texte, QStringLiteral("Ordinateur"));
        // PCI devices are named from the list when it knows them.
        QVERIFY(Trouver(ConstruireArbre(Machine("HOST"), &Noms()), {"Bus", "PCI Bus#1", "Navi 14"}));
        // Branches fed by sections are left out when those sections are empty.
        for (const char* absent : {"Bus", "USB", "Audio", "Imprimantes"})
            QVERIFY2(!Textes(rv).contains(absent), absent);
    }

    // Banks stop at the physical size, and only when that size is known.
    void arbreBanques()
    {
        ModeleMachine m = Machine("HOST");
        // The captured board with the most modules.
        QList<ModuleMemoire> modules;
        // Keeps the fixture with the most memory modules; the strict comparison keeps the earlier
        // file on a tie, and tableDmi follows the chosen one.
        for (const char* nom : {"ASRock-Single-Ryzen", "Beelink-EQ12", "Dell-PowerEdge-R630-Dual-Xeon", "HyperV"}) {
            const QByteArray table = test::LireFixture(QStringLiteral("go-smbios/%1.dmi").arg(nom));
            if (const auto lus = ModulesMemoire(DecouperSmbios(table)); lus.size() > modules.size()) {
                modules = lus;
                m.tableDmi = table;
            }
        }
        // At least two modules, so a total just above the first module's size can bring in a
        // second bank.
        QVERIFY(modules.size() >= 2);
        const quint64 un = modules[0].tailleMo;
        // A total equal to the first module's size in bytes, tailleMo shifted by 20 (16384 MB
        // gives 17179869184 bytes), stops the banks after one.
        m.sections[section::Memoire] = {Element().Ajouter("Physique total", QString::number(un << 20))};
        QCOMPARE(Trouver(ConstruireArbre(m), {"Mémoire"})->enfants.size(), 1);
        // One MiB more than that module holds needs a second bank.
        m.sections[section::Memoire] = {Element().Ajouter("Physique total", QString::number((un << 20) + (1 << 20)))};
        QCOMPARE(Trouver(ConstruireArbre(m), {"Mémoire"})->enfants.size(), 2);
        // Without the memory section the physical size is unknown, and every module becomes a
        // bank.
        m.sections.remove(section::Memoire);
        const NoeudConfig arbre = ConstruireArbre(m);
        const NoeudConfig& banques = *Trouver(arbre, {"Mémoire"});
        QCOMPARE(banques.enfants.size(), modules.size());
        // The bank number counts every memory device, empty slots included.
        int numero = 0;
        // Counts the type 17 structures met before the first one with a size; an unknown size
        // counts as 0, so as an empty slot.
        for (const StructureSmbios& s : DecouperSmbios(m.tableDmi)) {
            if (s.type != 17)
                continue;
            if (TailleMemoireMo(s).value_or(0) > 0)
                break;
            ++numero;
        }
        // The label joins that count, the module's size in MB and its type, as in Banque :0 -
        // 16384 MB DDR5 of the lignesParGenre data.
        QCOMPARE(banques.enfants[0].texte, QStringLiteral("Banque :%1 - %2 MB %3").arg(numero).arg(modules[0].tailleMo).arg(modules[0].type));
    }

    // The firmware branch in order; old memory modules (type 6) make the banks when there are no
    // memory devices, and fill their own group.
    void arbreSmbios()
    {
        ModeleMachine m = Machine("HOST");
        m.tableDmi = test::LireFixture("go-smbios/Beelink-EQ12.dmi");
        const NoeudConfig r = ConstruireArbre(m);
        // The motherboard branch holds the ACPI node, then the firmware group.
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
        // The fixture is replaced by this table, which has no memory devices, so only old-style
        // modules remain to make banks.
        m.tableDmi = module + vide + QByteArray::fromHex("7f0403000000");
        const NoeudConfig anciens = ConstruireArbre(m);
        // Only the populated module becomes a bank; the empty socket does not.
        QCOMPARE(Textes(*Trouver(anciens, {"Mémoire"})), QStringList{"Banque :0 - 128 MB DIMM"});
        // Both structures still appear, by socket name, in their own group.
        QCOMPARE(Textes(*Trouver(anciens, {"Carte mère", "SMBIOS DMI", "Mémoire Modules"})), (QStringList{"DIMM0", "DIMM1"}));
        QCOMPARE(TexteLignes(LignesNoeud(m, *Trouver(anciens, {"Carte mère", "SMBIOS DMI", "Mémoire Modules", "DIMM0"}))),
                 (QStringList{"H Socket Désignation=DIMM0", "N Type=DIMM", "N Taille=128 MB", "N Vitesse=60 ns"}));
        // The empty socket keeps the header and all three rows, with empty values.
        QCOMPARE(TexteLignes(LignesNoeud(m, *Trouver(anciens, {"Carte mère", "SMBIOS DMI", "Mémoire Modules", "DIMM1"}))),
                 (QStringList{"H Socket Désignation=DIMM1", "N Type=", "N Taille=", "N Vitesse="}));
    }

    // A captured laptop read by the collectors: interrupt, ranges, video memory and BIOS, sector
    // size and architecture reach their rows.
    void machineCapturee()
    {
        // A captured file tree of a laptop; Valide fails the test early when it cannot be used.
        test::MachineProcfs machine;
        QVERIFY(machine.Valide());
        auto source = CreerSourceMachine(machine.Racines(), {});
        // Rassembler reads the captured files before Modele is taken; the tree is then built from
        // that model.
        source->Rassembler();
        const ModeleMachine& m = source->Modele();
        const NoeudConfig r = ConstruireArbre(m);
        QStringList toutes;
        // A std::function lets the lambda call itself to walk every node under Bus.
        std::function<void(const NoeudConfig&)> parcourir = [&](const NoeudConfig& n) {
            const QStringList l = TexteLignes(LignesNoeud(m, n));
            // Only the rows of a node whose interrupt line reads IRQ80 are kept, so the two checks
            // below concern that device.
            if (l.contains("N Interrupt Line=IRQ80"))
                toutes << l;
            for (const NoeudConfig& e : n.enfants)
                parcourir(e);
        };
        parcourir(*Trouver(r, {"Bus"}));
        QVERIFY(toutes.contains("N Plage Mémoire=0xfd800000 - 0xfd803fff"));
        QVERIFY(toutes.contains("N PCI Numéro=1"));
        // value(0) gives a default node when the branch has no child, so a missing adapter fails
        // on the row check instead of crashing.
        const QStringList video = TexteLignes(LignesNoeud(m, Trouver(r, {"Vidéo"})->enfants.value(0)));
        // The memory row shows bytes and whole MB: 8573157376 / 1048576 = 8176.
        QVERIFY2(video.contains("N Mémoire=8573157376 B (8176 MB)"), qPrintable(video.join('|')));
        QVERIFY(video.contains("H BIOS Version=115-D050PIL-100"));
        QVERIFY(TexteLignes(LignesNoeud(m, Trouver(r, {"Stockage", "Unités physiques"})->enfants.value(0))).contains("N Octets par Secteur=512"));
        QVERIFY(TexteLignes(LignesNoeud(m, Trouver(r, {"Processeur(s)"})->enfants.value(0))).contains("N Architecture=x64 (AMD or Intel)"));
    }

    // The version from the entry point, 64-bit or 32-bit; anything else gives none.
    void versionSmbios()
    {
        // The fixture's first 24 bytes are read as its entry point.
        QCOMPARE(VersionSmbios(test::LireFixture("go-smbios/Beelink-EQ12.dmi").left(24)), QStringLiteral("3.5"));
        QCOMPARE(VersionSmbios(QByteArray("_SM_") + QByteArray::fromHex("b21f0208")), QStringLiteral("2.8"));
        // The 64-bit anchor with nothing after it, and an unknown anchor, both give an empty
        // version.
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
        // Each row is named by its English text; Video, last, has no entry in the table and must
        // come back unchanged.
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
        // A code outside the table, and an empty code, both map to <unknown>.
        QCOMPARE(ClasseUsbAnglaise("e0"), QStringLiteral("<unknown>"));
        QCOMPARE(ClasseUsbAnglaise(""), QStringLiteral("<unknown>"));
        // Class 00 leaves the class to the interfaces; the first one listed, 08, decides, whatever
        // follows it.
        const Element cle = Element().Ajouter("Classe", "00").Ajouter("Interfaces", "08 usb-storage, 03 usbhid");
        // The flag chooses the translated name or the English one.
        QCOMPARE(NomUsb(cle, true), QStringLiteral("Stockage"));
        QCOMPARE(NomUsb(cle, false), QStringLiteral("Storage"));
        // With a product name present, that name is shown instead of the class.
        QCOMPARE(NomUsb(Element().Ajouter("Classe", "00").Ajouter("Produit", "Clé"), true), QStringLiteral("Clé"));
    }

    void vuesParGenre_data()
    {
        QTest::addColumn<QStringList>("chemin");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<QString>("valeur");
        using S = LigneInfo::Style;
        // The root view opens with the computer name as a header.
        QTest::newRow("racine") << QStringList{} << int(S::Entete) << "Nom de l'ordinateur" << "HOST";
        QTest::newRow("processeurs") << QStringList{"Processeur(s)"} << int(S::Normale) << "Nombre de processeurs physiques" << "1";
        QTest::newRow("groupe de fonctions") << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Caractéristiques", "Standard-1"}
                                             << int(S::Coche) << "FPU - Unité de calcul flottant intégrée" << "1";
        // The features view counts each group's entries: Standard-1 holds two.
        QTest::newRow("caractéristiques") << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Caractéristiques"}
                                          << int(S::Normale) << "Standard-1" << "2";
        QTest::newRow("mémoire") << QStringList{"Mémoire"} << int(S::Entete) << "Application Address Range" << "";
        // Bus reports two items, one per PCI bus of Machine.
        QTest::newRow("bus") << QStringList{"Bus"} << int(S::Entete) << "Nombre d'éléments" << "2";
        // Bus 0 counts two devices, since the audio function sits under its function 0.
        QTest::newRow("bus PCI") << QStringList{"Bus", "PCI Bus#0"} << int(S::Entete) << "Device Count" << "2";
        // vuesParGenre builds the tree without name lists, so the device is named vendor then
        // class.
        QTest::newRow("périphérique") << QStringList{"Bus", "PCI Bus#1", "AMD VGA"} << int(S::Entete) << "Device Nom" << "AMD VGA";
        // Stockage counts its six fixed subgroups.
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
        // Counting views hold one row per child after their header, so two buses give three rows.
        if (l[0].libelle == QLatin1String("Nombre d'éléments"))
            QCOMPARE(l.size(), n->enfants.size() + 1);
    }

    void lignesParGenre_data()
    {
        QTest::addColumn<QString>("dmi");
        QTest::addColumn<QStringList>("chemin");
        QTest::addColumn<QStringList>("lignes");
        // Numbers in the expected rows are grouped the French way, as the views write them.
        const QLocale fr(QLocale::French);
        // The program's own rights are told beside the user.
        const QString utilisateur = ::geteuid() == 0 ? QStringLiteral("anne dispose des droits administrateur") : QStringLiteral("anne");
        QTest::newRow("racine") << "" << QStringList{} << QStringList{
            "H Nom de l'ordinateur=HOST", "N Utilisateur connecté=" + utilisateur, "N Dernier Boot=", "N Durée depuis dernier boot=", "S",
            "H BIOS Copyright=AMI", "N BIOS Nom=", "N BIOS Date=", "N BIOS Information étendue=", "S",
            "H Système d'exploitation=Debian 12", "N Edition=12", "N Mises à jour=", "N ID produit=", "N Clé produit=",
            "N Date d'installation=", "N Utilisateur enregistré=", "N Organisation enregistrée="};
        // The subsystem 1462:3832 is written with its halves swapped as 38321462, the vendor and
        // device IDs are followed by their names from the lists, and the I/O port range is padded
        // to eight hex digits.
        QTest::newRow("périphérique PCI") << "" << QStringList{"Bus", "PCI Bus#1", "Navi 14"} << QStringList{
            "H Device Nom=Navi 14", "N Driver Fournisseur=amdgpu", "N Driver Version=", "N Driver Date=", "S",
            "N PCI Numéro=1", "N Device Numéro=0", "N Fonction Numéro=0", "S",
            "N Fabricant ID=1002 (AMD/ATI)", "N Device ID=7340 (Navi 14)", "N Sous-système=38321462", "N Révision=c1", "S",
            // Addresses above 4 GB keep every digit.
            "N Plage Mémoire=0xd0000000 - 0xdfffffff", "N Port Range=0x0000e000 - 0x0000e0ff",
            "N Plage Mémoire=0x3fe0000000 - 0x3fefffffff", "N Interrupt Line=IRQ130"};
        // A bridge with no Identifiant, Sous-système or Révision keeps those rows with empty
        // values.
        QTest::newRow("périphérique sans identifiant") << "" << QStringList{"Bus", "PCI Bus#0", "Intel Host bridge"} << QStringList{
            "H Device Nom=Intel Host bridge", "N Driver Fournisseur=", "N Driver Version=", "N Driver Date=", "S",
            "N PCI Numéro=0", "N Device Numéro=0", "N Fonction Numéro=0", "S",
            "N Fabricant ID=", "N Device ID=", "N Sous-système=", "N Révision="};
        // The bus view holds only its count.
        QTest::newRow("bus PCI") << "" << QStringList{"Bus", "PCI Bus#0"} << QStringList{"H Device Count=2"};
        // 4ull << 30 = 4294967296 bytes is followed by 4096 MB.
        QTest::newRow("adaptateur vidéo") << "" << QStringList{"Vidéo", "Navi 14"} << QStringList{
            "H Vidéo Adapter=Navi 14", "N Chipset=Navi 14", "N DAC=", "N Mémoire=4294967296 B (4096 MB)", "N BIOS String=", "S",
            "H BIOS Version=113-D3", "N BIOS Date=", "S", "H Technologie=", "N Résolution=", "N Physique Taille=",
            "N Pixel Largeur=", "N Pixel Hauteur=", "N Pixel Diagonal=", "N Font Résolution=", "N Taux raffraîchissement vertical="};
        // Only the device behind the hub counts as connected, not the controller and hubs; its
        // vendor and identifier follow its name.
        QTest::newRow("périphériques USB") << "" << QStringList{"USB"} << QStringList{"H Connecté Devices=1", "N Souris=Logitech (046d:c077)"};
        // The class comes from interface 03 since the device's own class is 00; the name comes
        // from the USB list by 046d:c077, the power gains a space, and the version loses its
        // leading space and trailing zero.
        QTest::newRow("périphérique USB") << "" << QStringList{"USB", "Contrôleur hôte 1", "Hub racine", "Port[1]: Hub externe", "Port[4]: Souris"}
                                          << QStringList{
            "H Class=Interface homme-machine", "N Nom=M105 Optical Mouse", "N Fabricant ID=046d", "N Produit ID=c077",
            "N Constructeur=Logitech", "N Produit=Souris", "N Numéro de série=", "N Consommation électrique=100 mA",
            "N Spécification=2.0", "N Featured devices=1", "S", "H Device=Interface homme-machine", "N Nom=usbhid", "N Lecteur="};
        // The root hub lists the external hub as its single item, with an empty value.
        QTest::newRow("hub USB") << "" << QStringList{"USB", "Contrôleur hôte 1", "Hub racine"}
                                 << QStringList{"H Nombre d'éléments=1", "N Port[1]: Hub externe="};
        // Under Unités Windows the disk is named by model alone and shows only its class.
        QTest::newRow("classe d'unité") << "" << QStringList{"Stockage", "Unités Windows", "SSD 1"} << QStringList{"H Class=Lecteurs de disque"};
        // The SCSI address 0:0:1:0 gives Adapter 0, Target 1 and LUN 0 from its first, third and
        // fourth fields.
        QTest::newRow("unité physique") << "" << QStringList{"Stockage", "Unités physiques", "SSD 1 (512 MB)"} << QStringList{
            "N Modèle=SSD 1", "N Révision=1B6Q", "N Numéro de série=S3Z", "N Bus Type=ATA", "N Device Type=Disque", "N Media Type=Fixe",
            "N Adapter=0", "N Target=1", "N LUN=0", "S", "N Capacité=512 MB", "N Nombre de Cylindres=", "N Nombre de Têtes=",
            "N Secteurs par Piste=", "N Octets par Secteur=512", "S", "N ATA Version=", "N ECC Code=", "N Buffer=", "S",
            "H S.M.A.R.T.=", "N Température=36,0 °C"};
        // The sensor's source names hwmon and its driver.
        QTest::newRow("sonde du processeur") << "" << QStringList{"Carte mère", "SMBIOS DMI", "Température Probe", "coretemp Package id 0"}
                                             << QStringList{"H Nom=coretemp Package id 0", "N Genre=Température", "N Valeur=47,0 °C",
                                                            "N Source=hwmon (coretemp)"};
        // After the partition's own rows come those of the volume whose Source is /dev/sda1.
        QTest::newRow("partition") << "" << QStringList{"Stockage", "Unités physiques", "SSD 1 (512 MB)", "sda1: (ext4 - 256 MB)"} << QStringList{
            "H Type=", "C Active=", "N Système=ext4", "N Offset début=1048576 B", "N Taille=256 MB", "S", "N Unité=/", "N Type=Fixe",
            "N Label du volume=Système", "N Numéro de série=abcd-1234", "N Capacité=250 MB", "N Espace disponible=128 MB",
            "N File system=ext4"};
        // A network mount is labelled mount point then source in brackets; its size rows stay
        // empty since the section gives none.
        QTest::newRow("lecteur réseau") << "" << QStringList{"Stockage", "Lecteurs réseau", "/mnt/partage (srv:/export)"} << QStringList{
            "N Drive=/mnt/partage", "N Type=Réseau", "N UNC Path=srv:/export", "N Label du volume=", "N Numéro de série=",
            "N Capacité=", "N Espace disponible=", "N File system=nfs4"};
        // The root volume appears again among the other drives, with the same label, serial number
        // and sizes as in the partition view.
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
        // The address list loses the space after its comma, and 1000 Mbit/s is written as 1000000
        // Kbps with French grouping.
        QTest::newRow("adaptateur réseau") << "" << QStringList{"Réseau", "eth0"} << QStringList{
            "H Adapter Nom=eth0", "N Adresse MAC=AA:BB:CC:DD:EE:FF", "N Adresse IP=10.0.0.2,10.0.0.3", "N Type=Ethernet",
            QStringLiteral("N Max Vitesse=%1 Kbps").arg(fr.toString(1000000)), QStringLiteral("N MTU=%1 B").arg(fr.toString(1500))};
        // Logical par core is 8 logical processors over 4 cores, so 2; the generic name is built
        // from Famille, Modèle and Stepping.
        QTest::newRow("processeur") << "" << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz"} << QStringList{
            "H CPU Nom=Core i7", "N Architecture=x64 (AMD or Intel)", "N Core par package=4", "N Logical par core=2",
            "N Fabricant=GenuineIntel", "N Fréquence=1900 MHz", "N Fréquence de base=1900 MHz", "N Fréquence maximale=4200 MHz",
            "N Température=non disponible sur cette machine", "N Générique Nom=Famille 6 Modèle 142 Révision 10",
            "N Marketing Nom=Core i7", "N Nom de code=", "N Révision=10", "N Technologie="};
        // Group counts: two features in Standard-1, one in Standard-2 shown under the label
        // Standard(Ex)-2, two in Standard-7.
        QTest::newRow("caractéristiques") << "" << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Caractéristiques"}
                                          << QStringList{"N Standard-1=2", "N Standard(Ex)-2=1", "N Standard-7=2"};
        QTest::newRow("groupe de la feuille 7") << "" << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Caractéristiques", "Standard-7"}
                                                << QStringList{"C AVX2 - Instructions AVX2=1", "C SHA - Instructions de hachage SHA=0"};
        QTest::newRow("groupe de fonctions") << "" << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Caractéristiques", "Standard-1"}
                                             << QStringList{"C FPU - Unité de calcul flottant intégrée=1", "C PAE - Extension d'adresse physique=0"};
        // Each level header adds up its caches: 32 K of data plus 32 K of code gives 64 K at level
        // 1, and 1,0 Mo and 8,0 Mo become 1024 K and 8192 K.
        QTest::newRow("cache") << "" << QStringList{"Processeur(s)", "GenuineIntel Core i7 - 1900 MHz", "Cache"} << QStringList{
            "H Level 1=64 K", "N Data=32 K", "N Associativity=8 voies", "N Line Size=64 B", "N Code=32 K", "N Associativity=",
            "N Line Size=", "S", "H Level 2=1024 K", "N Associativity=4 voies", "N Line Size=", "S", "H Level 3=8192 K",
            "N Associativity=", "N Line Size="};
        // 16ull << 30 bytes is written with grouping and followed by 16384 MB; the address range
        // and page file rows stay empty.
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
        // Rows of the system structure in the fixture's firmware table.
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
        // The version row shows the 3.3 set in DmiId, not the 3.5 that versionSmbios reads from
        // the fixture's entry point; 29 is the number of type rows that follow, and types without
        // a name are shown by number.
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
        // Identical slots are counted: five PCI Express x1 slots give 5xPCI Express x1.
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

    // The probe group says when the machine gives no sensor at all, and only then.
    void sondesAbsentes()
    {
        const QStringList chemin{"Carte mère", "SMBIOS DMI", "Température Probe"};
        ModeleMachine m = Machine("HOST");
        const NoeudConfig* n = nullptr;
        NoeudConfig r = ConstruireArbre(m, &Noms());
        // The assignment inside QVERIFY keeps the node found for the next line.
        QVERIFY(n = Trouver(r, chemin));
        QVERIFY(!TexteLignes(LignesNoeud(m, *n, &Noms())).join('|').contains("non disponible"));
        // With no sensor at all, the group reports 0 items and the not-available row.
        m.sections[section::SondesCpu] = {};
        r = ConstruireArbre(m, &Noms());
        QVERIFY(n = Trouver(r, chemin));
        QCOMPARE(TexteLignes(LignesNoeud(m, *n, &Noms())),
                 (QStringList{"H Nombre d'éléments=0", "N Température du processeur=non disponible sur cette machine"}));
    }

    // Every row of a view, in order, with its style and value.
    void lignesParGenre()
    {
        QFETCH(QString, dmi);
        QFETCH(QStringList, chemin);
        QFETCH(QStringList, lignes);
        ModeleMachine m = Machine("HOST");
        // With a fixture, DmiId carries only the version; without one, it carries the identity
        // fields the root and motherboard views fall back on.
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
        // Index 1 is the Standard-1 group, the second entry of the section.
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
        // The key's path 1-2 puts it on port 2 of the root hub.
        const QStringList cle{"USB", "Contrôleur hôte 1", "Hub racine", "Port[2]: Clé"};
        const QStringList optique{"Stockage", "Unités physiques", "DVD-RW AD-7280S"};
        // Unités maps interface numbers to disks: interface 0, usb-storage, gets sdb, shown as
        // sdb:.
        QTest::newRow("clé avec son disque") << "0=sdb" << "" << "" << cle << QStringList{} << QStringList{
            "S", "H Device=Stockage", "N Nom=usb-storage", "N Lecteur=sdb:", "H Device=Interface homme-machine",
            "N Nom=usbhid", "N Lecteur="};
        QTest::newRow("clé sans disque") << "" << "" << "" << cle << QStringList{} << QStringList{
            "S", "H Device=Stockage", "N Nom=usb-storage", "N Lecteur=", "H Device=Interface homme-machine", "N Nom=usbhid",
            "N Lecteur="};
        // Interface 0 gets two disks, joined by a comma; interface 1 gets sdd.
        QTest::newRow("lecteur de cartes") << "0=sdb, 0=sdc, 1=sdd" << "" << "" << cle << QStringList{} << QStringList{
            "S", "H Device=Stockage", "N Nom=usb-storage", "N Lecteur=sdb:, sdc:", "H Device=Interface homme-machine",
            "N Nom=usbhid", "N Lecteur=sdd:"};
        const QStringList identite{"N Modèle=DVD-RW AD-7280S", "N Révision=", "N Numéro de série=", "N Bus Type="};
        // Read and write lists are written without spaces, each item followed by a comma; DVD
        // formats make the device type DVD.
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
        // With no read list the drive is typed CD-ROM and the capability rows are empty.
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
        // Only the disque monté row has a read list and no write list, so only it adds the volume
        // below.
        const bool monte = !lecture.isEmpty() && ecriture.isEmpty();  // a disc in the drive, mounted
        // A volume mounted from /dev/sr0 appears under the drive as sr0 with its filesystem and
        // 4096 MB, and 0 free bytes gives 0 MB.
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
        // An empty debut or fin compares two empty lists, so each row checks only the end it
        // fills.
        QCOMPARE(lignes.mid(0, debut.size()), debut);
        QCOMPARE(lignes.mid(lignes.size() - fin.size()), fin);
    }

    void cheminEtat()
    {
        // The node count is added only when it is not zero.
        QCOMPARE(TexteChemin({"HOST", "Stockage"}, 6), QStringLiteral("HOST -> Stockage: 6 noeud(s)"));
        QCOMPARE(TexteChemin({"HOST", "Réseau", "eth0"}, 0), QStringLiteral("HOST -> Réseau -> eth0"));
    }

    void jonctionArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("fichiers");
        // Arguments are rejoined with spaces while the joined text names an existing file: a and
        // b.sis become a b.sis.
        QTest::newRow("nom coupé") << QStringList{"a", "b.sis"} << QStringList{"a b.sis"};
        // A word that begins no existing name is dropped.
        QTest::newRow("mot perdu puis nom") << QStringList{"nope", "y.sis"} << QStringList{"y.sis"};
        QTest::newRow("deux noms") << QStringList{"y.sis", "a", "b.sis"} << QStringList{"y.sis", "a b.sis"};
        QTest::newRow("rien") << QStringList{"nope"} << QStringList{};
    }

    void jonctionArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, fichiers);
        const QStringList existants = {"a b.sis", "y.sis"};
        // Existence is decided by the list existants.
        QCOMPARE(JoindreArguments(arguments, [&](const QString& n) { return existants.contains(n); }), fichiers);
    }

    void lookupPci_data()
    {
        QTest::addColumn<int>("fabricant");
        QTest::addColumn<int>("peripherique");
        QTest::addColumn<QString>("nomFabricant");
        QTest::addColumn<QString>("nomPeripherique");
        QTest::newRow("les deux") << 0x10DE << 0x0020 << "NVIDIA Corporation" << "NV4 [Riva TNT]";
        // 0x5159 is listed only under the next vendor, so the search ends at that vendor's line
        // and finds no device name.
        QTest::newRow("bornée par le fabricant") << 0x10DE << 0x5159 << "NVIDIA Corporation" << "";
        QTest::newRow("fabricant suivant") << 0x1002 << 0x5159 << "AMD/ATI" << "RV100 [Radeon 7000]";
        QTest::newRow("fabricant seul") << 0x1002 << 0 << "AMD/ATI" << "";
        QTest::newRow("inconnu") << 0x1234 << 0x0020 << "" << "";
        // Vendor 0 finds nothing.
        QTest::newRow("fabricant nul") << 0 << 0x0020 << "" << "";
        // The lowercase vendor line abcd is not matched by 0xABCD.
        QTest::newRow("chiffres minuscules ignorés") << 0xABCD << 0x0001 << "" << "";
    }

    // Capital hex digits, the device searched only among its vendor's lines.
    void lookupPci()
    {
        QFETCH(int, fabricant);
        QFETCH(int, peripherique);
        QFETCH(QString, nomFabricant);
        QFETCH(QString, nomPeripherique);
        // Most lines end in \r\n and the last two in \n; both endings are read.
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
        // The product key is written in lowercase here and still found.
        QCOMPARE(noms.LookupUsbName(0x1D6B, 0x0002), QStringLiteral("2.0 root hub"));
        // An unknown product, or product 0, falls back to the vendor's name.
        QCOMPARE(noms.LookupUsbName(0x1D6B, 0x0003), QStringLiteral("Linux Foundation"));
        QCOMPARE(noms.LookupUsbName(0x1D6B, 0), QStringLiteral("Linux Foundation"));
        // A vendor absent from the list gives an empty name.
        QCOMPARE(noms.LookupUsbName(0x046D, 0xC077), QString());
        // Monitor identifiers are matched whatever their case.
        QCOMPARE(noms.LookupMonitorName("del4026"), QStringLiteral("Dell 2407WFP"));
        QCOMPARE(noms.LookupMonitorName("SAM0001"), QString());
        // Loading from a path that does not exist gives lists that report Vide.
        QVERIFY(ListesNoms::Charger({"/nulle/part"}).Vide());
    }
};

QTEST_MAIN(TestArbreConfig)
#include "test_arbre_config.moc"
