// Collectors on the captured trees of real machines, and the pages built from them.
#include "FixturesInfos.h"

#include "platform/KVDisques.h"
#include "sysinfo/modele/KVInfoCollecte.h"
#include "sysinfo/modele/KVInfoLignes.h"
#include "sysinfo/modele/KVInfoSources.h"
#include "sysinfo/modele/KVSmbios.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

using namespace kv::sysinfo;

namespace {

// Counts the lines of a file that match a pattern. An unreadable file gives -1 rather than 0, so a
// test that compares the count with a collected value fails instead of agreeing on an empty
// result.
int CompterLignes(const QString& fichier, const QRegularExpression& motif)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int n = 0;
    // The file is split on '\n', so a final newline leaves one empty piece. That piece adds
    // nothing as long as the pattern cannot match an empty line, which holds for the anchored
    // patterns used here.
    for (const QByteArray& l : f.readAll().split('\n'))
        n += motif.match(QString::fromUtf8(l)).hasMatch();
    return n;
}

// Gives the labels of a page in row order. Tests use it to count how many times a label appears.
QStringList Libelles(const LignesPage& lignes)
{
    QStringList t;
    for (const LigneInfo& l : lignes)
        t << l.libelle;
    return t;
}

// Returns the value of the first row with that label, so a later row with the same label is never
// seen.
QString ValeurDe(const LignesPage& lignes, const QString& libelle)
{
    for (const LigneInfo& l : lignes)
        if (l.libelle == libelle)
            return l.valeur;
    // A missing label gives an empty string. A test that expects an empty value therefore cannot
    // tell a missing row from an empty one.
    return {};
}

} // namespace

TEST(Collecteurs, ProcessorsMemoryAndProcessesOfTheProcfsCapture)
{
    test::MachineProcfs m;
    ASSERT_TRUE(m.Valide());
    // Passing {} as the second argument means no live probes, so everything comes from the
    // unpacked tree alone.
    const ModeleMachine modele = RassemblerMachine(m.Racines(), {});

    const Elements& cpu = modele.Section(section::Processeurs);
    ASSERT_EQ(cpu.size(), 1);
    EXPECT_EQ(cpu[0].Valeur("Nom"), "Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz");
    EXPECT_EQ(cpu[0].Valeur("Fabricant"), "GenuineIntel");
    // The logical processor count is taken from the captured cpuinfo, not written as a literal.
    // The check keeps holding if the capture changes, and the next check makes sure the count is
    // not trivially 1.
    const int logiques = CompterLignes(m.Chemin() + "/proc/cpuinfo", QRegularExpression("^processor\\s*:"));
    EXPECT_EQ(cpu[0].Valeur("Processeurs logiques"), QString::number(logiques));
    EXPECT_GT(logiques, 1);

    // No SMBIOS table here: the size comes from /proc/meminfo.
    QString source;
    // The capture's meminfo total is 15666184 kB. Integer division by 1024 gives 15299 Mo, because
    // 1024 × 15299 = 15666176 and the remainder of 8 is dropped.
    EXPECT_EQ(MemoireTotaleMo(modele, &source), 15666184u / 1024);
    EXPECT_EQ(source, "/proc/meminfo");

    const Elements& processus = modele.Section(section::Processus);
    // The process with PID 26231 is looked up by value. The Processus section carries no order
    // that the test relies on.
    const auto vim = std::find_if(processus.begin(), processus.end(), [](const Element& e) { return e.Valeur("PID") == "26231"; });
    ASSERT_NE(vim, processus.end());
    EXPECT_EQ(vim->Valeur("Nom"), "vim");
    EXPECT_EQ(vim->Valeur("Parent"), "5392");
    EXPECT_EQ(vim->Valeur("Threads"), "1");

    // The same numbering of whole disks as the disk benchmark.
    QStringList attendus, lus;
    // Disk names listed by DisquesEntiers are the reference. Each Disques element must carry its
    // position, counted from 0, as "Numéro", in the same order.
    for (const std::string& d : kv::DisquesEntiers(m.Racines()))
        attendus << QString::fromStdString(d);
    for (const Element& e : modele.Section(section::Disques)) {
        EXPECT_EQ(e.Valeur("Numéro"), QString::number(lus.size()));
        lus << e.Valeur("Nom");
    }
    EXPECT_EQ(lus, attendus);
    EXPECT_FALSE(lus.isEmpty());
}

TEST(Collecteurs, MemoryFromSmbiosOrFallingBackToProc)
{
    // A zero in "mo" means the expected size is computed from the table itself, not written out.
    const struct {
        const char* table;
        quint64 mo;
        const char* source;
    } cas[] = {
        {"go-smbios/ASRock-Single-Ryzen.dmi", 0, "SMBIOS"},  // sum of the modules, counted below
        {"go-smbios/Beelink-EQ12.dmi", 16384, "SMBIOS"},
        {"go-smbios/HyperV.dmi", 15666184 / 1024, "/proc/meminfo"},  // no memory device at all
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.table);
        test::MachineProcfs m;
        ASSERT_TRUE(m.Valide());
        // Each case unpacks a fresh tree, so the DMI table copied in here is the only one that
        // collector sees.
        ASSERT_TRUE(m.Ajouter(c.table, "sys/firmware/dmi/tables/DMI"));
        const auto source = CreerSourceMachine(m.Racines(), {});
        source->Rassembler();
        QString d;
        const quint64 mo = MemoireTotaleMo(source->Modele(), &d);
        // Nonzero cases are compared directly. For the zero case, the next branch multiplies the
        // number of memory modules decoded from the same table by 32768 Mo each.
        if (c.mo) {
            EXPECT_EQ(mo, c.mo);
        } else {
            // The expected total rests on the decoded module list. Adding or removing a module in
            // that table keeps this branch consistent without editing the case.
            EXPECT_EQ(mo, 32768u * ModulesMemoire(DecouperSmbios(source->Modele().tableDmi)).size());
        }
        EXPECT_EQ(d, c.source);
        const LignesPage memoire = source->Lignes(Page::Memory);
        // The Memory page must show the same figure as MemoireTotaleMo with the suffix " Mo", for
        // example "16384 Mo" for the second table.
        EXPECT_EQ(ValeurDe(memoire, "Mémoire installée"), QStringLiteral("%1 Mo").arg(mo));
    }
}

TEST(Collecteurs, MonitorPageFromEdid)
{
    test::MachineProcfs m;
    ASSERT_TRUE(m.Valide());
    // The monitor's EDID is placed under a DVI connector of card0, next to the capture's own DP
    // connector on card1.
    ASSERT_TRUE(m.Ajouter("edid-decode/dell-3007wfp-dvi", "sys/class/drm/card0-DVI-D-1/edid"));
    const auto source = CreerSourceMachine(m.Racines(), {});
    source->Rassembler();
    // The capture's own EDID was mangled on its way into text (its 0xFF bytes became U+FFFD):
    // kept raw, but no monitor is made of it.
    QStringList connecteurs;
    for (const EdidBrut& e : source->Modele().edids)
        connecteurs << e.connecteur;
    // Both EDIDs are kept raw, in this connector order, even though only one of them yields a
    // monitor.
    EXPECT_EQ(connecteurs, (QStringList{"card0-DVI-D-1", "card1-DP-5"}));
    const LignesPage p = source->Lignes(Page::Monitor);
    ASSERT_FALSE(p.isEmpty());
    // A monitor page opens with a header row whose label is the monitor's name.
    EXPECT_EQ(p[0].style, LigneInfo::Style::Entete);
    EXPECT_EQ(p[0].libelle, "DELL 3007WFP");
    EXPECT_EQ(ValeurDe(p, "Constructeur"), "DEL");
    EXPECT_EQ(ValeurDe(p, "Taille"), "(64 x 40) cm");
    EXPECT_EQ(ValeurDe(p, "Date"), "34/2006");
    // Exactly one "Connecteur" row shows that only the readable EDID produced a monitor.
    EXPECT_EQ(Libelles(p).count("Connecteur"), 1);
}

TEST(Collecteurs, UsbTreeWithItsNames)
{
    test::MachineUsb m;
    ASSERT_TRUE(m.Valide());
    ModeleMachine modele;
    // Only the bus collector runs on an empty model, so the USB page depends on nothing else.
    CollecterBus(m.Racines(), modele);
    const LignesPage p = LignesDuModele(modele, Page::USB);
    QStringList arbre;
    // Only Normale rows are kept, so headers and separators drop out. Four leading spaces per
    // level in the labels carry the tree depth.
    for (const LigneInfo& l : p)
        if (l.style == LigneInfo::Style::Normale)
            arbre << l.libelle + " = " + l.valeur;
    const QStringList attendu = {
        "EHCI Host Controller = 1d6b:0002 - Linux 3.13.0-48-generic ehci_hcd",
        "    Concentrateur USB = 8087:0024",
        "        USB Optical Mouse = 0461:4d22",
        "        Biometric Coprocessor = 147e:2020 - Auth",
        "        BCM20702A0 = 0a5c:21e6 - Broadcom Corp",
        "        Integrated Camera = 5986:0266 - SunplusIT INC.",
        "EHCI Host Controller = 1d6b:0002 - Linux 3.13.0-48-generic ehci_hcd",
        "    Concentrateur USB = 8087:0024",
        "xHCI Host Controller = 1d6b:0002 - Linux 3.13.0-48-generic xhci_hcd",
        "    Concentrateur USB = 0409:005a",
        "        FT232R USB UART = 0403:6001 - FTDI",
        "        FT232R USB UART = 0403:6001 - FTDI",
        "        FT232R USB UART = 0403:6001 - FTDI",
        "        FT232R USB UART = 0403:6001 - FTDI",
        "    H5321 gw = 0bdb:1926 - Lenovo",
        "xHCI Host Controller = 1d6b:0003 - Linux 3.13.0-48-generic xhci_hcd",
    };
    // The expected list pins both the order of the controllers and the nesting of each device
    // under its hub, including repeated identical devices.
    EXPECT_EQ(arbre, attendu);
}

TEST(Collecteurs, InstalledPackagesFromDpkg)
{
    test::MachineProcfs m;
    ASSERT_TRUE(m.Valide());
    ASSERT_TRUE(m.Ajouter("trivy/dpkg", "var/lib/dpkg/status"));
    ModeleMachine modele;
    CollecterLogiciels(m.Racines(), modele);
    const Elements& paquets = modele.Section(section::Logiciels);
    // The package count must equal the number of stanzas whose status line says the package is
    // installed. Stanzas in any other state are not counted.
    EXPECT_EQ(paquets.size(), CompterLignes(test::Fixture("trivy/dpkg"), QRegularExpression("^Status: install ok installed$")));
    // The fixed count of 90 guards against the regular expression and the collector drifting
    // together.
    EXPECT_EQ(paquets.size(), 90);
    const auto bash = std::find_if(paquets.begin(), paquets.end(), [](const Element& e) { return e.Valeur("Nom") == "bash"; });
    ASSERT_NE(bash, paquets.end());
    EXPECT_FALSE(bash->Valeur("Version").isEmpty());
    EXPECT_FALSE(bash->Valeur("Description").isEmpty());
    // Runtimes are picked among the packages.
    const Elements& moteurs = modele.Section(section::Moteurs);
    // libc6 must appear among the runtimes picked from the installed packages.
    EXPECT_TRUE(std::any_of(moteurs.begin(), moteurs.end(), [](const Element& e) { return e.Valeur("Paquet") == "libc6"; }));
}

TEST(Collecteurs, ServicesComeFromTheProbeOnly)
{
    test::MachineProcfs m;
    ASSERT_TRUE(m.Valide());
    SondesVivantes sondes;
    // The probe is a callable that returns ready-made elements, standing in for the live service
    // query.
    sondes.services = [] {
        return Elements{Element().Ajouter("Nom", "cron").Ajouter("Description", "Ordonnanceur").Ajouter("Etat", "active").Ajouter("Sous-état", "running")};
    };
    // Row 0 is not checked. The first service is expected at index 1, after a leading row of the
    // page.
    EXPECT_EQ(LignesDuModele(RassemblerMachine(m.Racines(), sondes), Page::Services)[1].libelle, "cron");
    // Without a services probe the page is empty, even though the tree is a full capture: services
    // are never read from files.
    EXPECT_TRUE(LignesDuModele(RassemblerMachine(m.Racines(), {}), Page::Services).isEmpty());
}

TEST(Collecteurs, NetworkAdaptersWithTheirAddresses)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const auto ecrire = [&](const QString& relatif, const QByteArray& contenu) {
        QDir().mkpath(d.filePath(relatif).section('/', 0, -2));
        QFile f(d.filePath(relatif));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    };
    // Three interfaces are written. lo carries type 772, and the collector leaves that one out of
    // the adapter list.
    for (const auto& [nom, type, mac] : {std::tuple{"eth0", "1", "02:fc:00:00:00:01"}, {"lo", "772", "00:00:00:00:00:00"},
                                        {"wlan0", "1", "a0:b1:c2:d3:e4:f5"}}) {
        ecrire(QStringLiteral("sys/class/net/%1/type").arg(nom), QByteArray(type) + "\n");
        ecrire(QStringLiteral("sys/class/net/%1/address").arg(nom), QByteArray(mac) + "\n");
    }
    // An empty phy80211 folder is all that marks wlan0 as wireless.
    QDir().mkpath(d.filePath("sys/class/net/wlan0/phy80211"));
    // Only eth0 gets a speed file, so wlan0 shows no speed.
    ecrire("sys/class/net/eth0/speed", "1000\n");
    // The tables of a machine whose eth0 holds 192.0.2.2/24 (route fields are little-endian).
    ecrire("proc/net/route", "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                             "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
                             "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n");
    ecrire("proc/net/fib_trie", "Main:\n  +-- 0.0.0.0/0 3 0 5\n     |-- 127.0.0.1\n        /32 host LOCAL\n"
                                "     +-- 192.0.2.0/24 2 0 2\n        |-- 192.0.2.0\n           /24 link UNICAST\n"
                                "        |-- 192.0.2.2\n           /32 host LOCAL\n"
                                "Local:\n        |-- 192.0.2.2\n           /32 host LOCAL\n");
    // The third field is the prefix length in hex: 40 gives /64 and 80 gives /128. The name at the
    // end ties each address to its interface.
    ecrire("proc/net/if_inet6", "00000000000000000000000000000001 01 80 10 80       lo\n"
                                "fd000000000000000000000000000002 04 40 00 82     eth0\n"
                                "fe8000000000000000fc00fffe000001 04 40 20 80     eth0\n");
    ModeleMachine modele;
    const std::string r = d.path().toStdString();
    // Only proc and sys are set. Roots left unset are not needed by the network collector.
    CollecterReseau(kv::Racines{.proc = r + "/proc", .sys = r + "/sys"}, modele);
    const Elements& cartes = modele.Section(section::Reseau);
    // The adapters come out in name order here, eth0 then wlan0, and the loopback is absent.
    ASSERT_EQ(cartes.size(), 2);  // not the loopback
    EXPECT_EQ(cartes[0].Valeur("Nom"), "eth0");
    EXPECT_EQ(cartes[0].Valeur("Genre"), "Ethernet");
    // The MAC address comes back in upper case even though the address file holds lower case.
    EXPECT_EQ(cartes[0].Valeur("Adresse MAC"), "02:FC:00:00:00:01");
    EXPECT_EQ(cartes[0].Valeur("Adresses IP"), "192.0.2.2");
    // fd00…0002 compresses to fd00::2 and the link-local address to fe80::fc:ff:fe00:1. Both keep
    // their /64 and are joined with ", ".
    EXPECT_EQ(cartes[0].Valeur("Adresses IPv6"), "fd00::2/64, fe80::fc:ff:fe00:1/64");
    EXPECT_EQ(cartes[0].Valeur("Vitesse"), "1000 Mbit/s");
    EXPECT_EQ(cartes[1].Valeur("Nom"), "wlan0");
    EXPECT_EQ(cartes[1].Valeur("Genre"), "Sans fil");
    // wlan0 has no LOCAL address in the tables, so its IPv4 list is an empty string.
    EXPECT_EQ(cartes[1].Valeur("Adresses IP"), "");
}

TEST(Collecteurs, NoSystemBusGivesNoServices)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    // A bus address where no bus listens: the list is empty at once, without an error.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + d.filePath("aucun-bus")).toUtf8());
    // argc outlives the call because QCoreApplication keeps a reference to it for its whole life.
    int argc = 1;
    char nom[] = "test";
    char* argv[] = {nom, nullptr};
    // An application object exists before ServicesSystemd runs, as Qt's D-Bus layer expects.
    QCoreApplication application(argc, argv);
    // A bus that cannot be reached yields an empty list rather than an exception or a wait.
    EXPECT_TRUE(ServicesSystemd().isEmpty());
}

TEST(Collecteurs, MissingSourcesGiveEmptyPages)
{
    QTemporaryDir vide;
    ASSERT_TRUE(vide.isValid());
    const std::string d = vide.path().toStdString();
    const auto source = CreerSourceMachine(kv::Racines{.proc = d + "/proc", .sys = d + "/sys", .dev = d + "/dev", .run = d + "/run",
                                                       .dpkg = d + "/dpkg", .modules = d + "/modules", .etc = d + "/etc"}, {});
    // Nothing is gathered when the source is created. DejaRassemble turns true only after
    // Rassembler.
    EXPECT_FALSE(source->DejaRassemble());
    source->Rassembler();
    EXPECT_TRUE(source->DejaRassemble());
    for (int p = 0; p < NombrePages; ++p) {
        // About is the one page allowed to have rows when every root is an empty folder.
        if (Page(p) != Page::About) {
            EXPECT_TRUE(source->Lignes(Page(p)).isEmpty()) << TitrePage(Page(p)).toStdString();
        }
    }
}

TEST(Collecteurs, EveryPageIsWellFormed)
{
    test::MachineProcfs m;
    ASSERT_TRUE(m.Valide());
    ASSERT_TRUE(m.Ajouter("go-smbios/Dell-PowerEdge-R630-Dual-Xeon.dmi", "sys/firmware/dmi/tables/DMI"));
    ASSERT_TRUE(m.Ajouter("trivy/dpkg", "var/lib/dpkg/status"));
    const auto source = CreerSourceMachine(m.Racines(), {});
    source->Rassembler();
    int pleines = 0;
    // Every page index from 0 to NombrePages − 1 is built from a tree holding a server's DMI table
    // and a dpkg status file.
    for (int p = 0; p < NombrePages; ++p) {
        SCOPED_TRACE(TitrePage(Page(p)).toStdString());
        const LignesPage l = source->Lignes(Page(p));
        pleines += !l.isEmpty();
        if (l.isEmpty())
            continue;
        // A page that has rows must neither start nor end with a separator.
        EXPECT_NE(l.front().style, LigneInfo::Style::Separateur);
        EXPECT_NE(l.back().style, LigneInfo::Style::Separateur);
        for (qsizetype i = 0; i < l.size(); ++i) {
            if (l[i].style == LigneInfo::Style::Coche) {
                // A check row stores its state twice, as the coche flag and as the text "1" or
                // "0", and the two must agree.
                EXPECT_EQ(l[i].valeur, l[i].coche ? "1" : "0");
            }
            if (l[i].style == LigneInfo::Style::Separateur || l[i].style == LigneInfo::Style::Entete) {
                EXPECT_TRUE(l[i].valeur.isEmpty());
            }
            // Two separators in a row are not allowed. Together with the rules on the first and
            // last rows, this keeps every separator between content rows.
            if (i > 0 && l[i].style == LigneInfo::Style::Separateur) {
                EXPECT_NE(l[i - 1].style, LigneInfo::Style::Separateur);
            }
        }
    }
    // Machine (SMBIOS), OS, CPU, memory, display, storage, software, engines, processes, about, drives…
    EXPECT_GE(pleines, 10);
    // The Machine page's model must come from the DMI table copied into the tree.
    EXPECT_EQ(ValeurDe(source->Lignes(Page::Machine), "Modèle"), "PowerEdge R630");
}

TEST(Collecteurs, PageCaptionsKeepTheirBlanks)
{
    // Page titles are compared with their leading and trailing spaces, which belong to the title
    // and must not be trimmed.
    EXPECT_EQ(TitrePage(Page::Machine), " Machine ");
    EXPECT_EQ(TitrePage(Page::OS), " Système d'exploitation");
    EXPECT_EQ(TitrePage(Page::TimeZone), "Heure/zone");
    EXPECT_EQ(TitrePage(Page::About), "About");
    EXPECT_EQ(TitrePage(Page::Services), " Services ");
}

namespace {

// A tree of a few files under a temporary folder, the machine's roots pointing into it.
class Arbre {
public:
    // The parent folders are created first, and an empty content gives an empty file. The result
    // is true only when the file opened and every byte was written.
    bool Ecrire(const QString& relatif, const QByteArray& contenu = {}) const
    {
        const QString chemin = dossier_.path() + '/' + relatif;
        QDir().mkpath(chemin.section('/', 0, -2));
        QFile f(chemin);
        // A short write counts as a failure, so ASSERT_TRUE on Ecrire also catches a partly
        // written file.
        return f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size();
    }
    bool Dossier(const QString& relatif) const { return QDir().mkpath(dossier_.path() + '/' + relatif); }
    // The link is created at the path inside the tree. A relative target is resolved from the
    // link's own folder, as any symbolic link is.
    bool Lien(const QString& relatif, const QString& cible) const
    {
        return QFile::link(cible, dossier_.path() + '/' + relatif);
    }
    kv::Racines Racines() const
    {
        const std::string d = dossier_.path().toStdString();
        // Unlike MachineProcfs, no dpkg or modules root is given, so collectors that need those
        // read nothing.
        return kv::Racines{.proc = d + "/proc", .sys = d + "/sys", .dev = d + "/dev", .run = d + "/run", .etc = d + "/etc"};
    }

private:
    QTemporaryDir dossier_;
};

// Group name, then "label=value" of each feature.
QStringList Groupes(const ModeleMachine& m)
{
    // Gives the groups of the FonctionsCpu section in the order the collector produced them.
    QStringList t;
    for (const Element& g : m.Section(section::FonctionsCpu))
        t << g.Valeur("Groupe");
    return t;
}

// Looks up a feature's value in the first group with that name.
QString Fonction(const ModeleMachine& m, const QString& groupe, const QString& libelle)
{
    for (const Element& g : m.Section(section::FonctionsCpu))
        if (g.Valeur("Groupe") == groupe)
            return g.Valeur(libelle);
    // A missing group gives "absent", so the expectations can tell "no such group" apart from a
    // feature reported as "0".
    return QStringLiteral("absent");
}

} // namespace

namespace {

// Recorded CPUID answers by leaf and subleaf; the others are "not there".
kv::LecteurCpuid LecteurTable(QMap<QPair<quint32, quint32>, kv::RegistresCpuid> table)
{
    // The table is captured by value, so the reader stays valid after the map passed in is gone.
    return [table](std::uint32_t feuille, std::uint32_t sous) -> std::optional<kv::RegistresCpuid> {
        const auto i = table.constFind({feuille, sous});
        // A leaf or subleaf missing from the table reads as nullopt, which stands for a CPUID
        // answer that is not there.
        if (i == table.constEnd())
            return std::nullopt;
        return *i;
    };
}

// The leaf-0 registers handed to the probe in the cache test. The first register is 0x10 and the
// other three are used as they stand.
constexpr kv::RegistresCpuid FeuilleZeroAmd{0x10, 0x68747541, 0x444D4163, 0x69746E65};

} // namespace

// Without a cache folder (this kind of virtual machine) the caches come from CPUID, when the probe
// answers; a captured tree without one stays without caches.
TEST(Collecteurs, CachesFromCpuidWhenTheSystemReportsNone)
{
    Arbre a;
    ASSERT_TRUE(a.Ecrire("proc/cpuinfo", "processor\t: 0\nflags\t\t: fpu lm\n"));
    ASSERT_TRUE(a.Dossier("sys/devices/system/cpu/cpu0"));
    SondesVivantes sondes;
    // Subleaf 4 is given with default registers, and the expected list below stops at four caches.
    sondes.cpuid = LecteurTable({{{0, 0}, FeuilleZeroAmd},
                                 {{0x8000001D, 0}, {0x00004121, 0x02C0003F, 63, 0}},    // 12 x 64 x 64: 48 K
                                 {{0x8000001D, 1}, {0x00004122, 0x01C0003F, 63, 0}},    // 8 x 64 x 64: 32 K
                                 {{0x8000001D, 2}, {0x00004143, 0x03C0003F, 1023, 0}},  // 16 x 1024 x 64: 1 M
                                 {{0x8000001D, 3}, {0x00004363, 0x0000003F, 0, 0}},     // fully associative, 64 bytes
                                 {{0x8000001D, 4}, {}}});
    // With the probe, the caches come from the CPUID table because the cpu0 folder has no cache
    // subfolder.
    ModeleMachine avec;
    CollecterProcesseurs(a.Racines(), sondes, avec);
    const Elements& caches = avec.Section(section::CachesCpu);
    const struct { const char* niveau; const char* type; const char* taille; const char* voies; } attendus[] = {
        {"L1", "Données", "48 Ko", "12 voies"},
        {"L1", "Instructions", "32 Ko", "8 voies"},
        {"L2", "Unifié", "1,0 Mo", "16 voies"},
        {"L3", "Unifié", "64 octets", "Totale"},
    };
    // Exactly four caches are expected, so the default-register subleaf 4 adds no entry.
    ASSERT_EQ(caches.size(), qsizetype(std::size(attendus)));
    for (qsizetype i = 0; i < caches.size(); ++i) {
        EXPECT_EQ(caches[i].Valeur("Niveau"), attendus[i].niveau) << i;
        EXPECT_EQ(caches[i].Valeur("Type"), QString::fromUtf8(attendus[i].type)) << i;
        EXPECT_EQ(caches[i].Valeur("Taille"), attendus[i].taille) << i;
        EXPECT_EQ(caches[i].Valeur("Associativité"), attendus[i].voies) << i;
        EXPECT_EQ(caches[i].Valeur("Taille de ligne"), "64 octets") << i;
    }

    // The same tree without a probe gets no caches at all, since neither cpufreq nor CPUID can
    // supply them.
    ModeleMachine sans;
    CollecterProcesseurs(a.Racines(), sans);
    EXPECT_TRUE(sans.Section(section::CachesCpu).isEmpty());

    // A cache folder wins over CPUID.
    ASSERT_TRUE(a.Ecrire("sys/devices/system/cpu/cpu0/cache/index0/level", "2\n"));
    ASSERT_TRUE(a.Ecrire("sys/devices/system/cpu/cpu0/cache/index0/type", "Unified\n"));
    ASSERT_TRUE(a.Ecrire("sys/devices/system/cpu/cpu0/cache/index0/size", "2048K\n"));
    ModeleMachine systeme;
    CollecterProcesseurs(a.Racines(), sondes, systeme);
    ASSERT_EQ(systeme.Section(section::CachesCpu).size(), 1);
    // "2048K" is 2048 K, shown as "2,0 Mo" with a decimal comma. The same form gives "1,0 Mo" for
    // the 1 M cache from CPUID.
    EXPECT_EQ(systeme.Section(section::CachesCpu)[0].Valeur("Taille"), "2,0 Mo");
}

// Leaf 7 gives one more group after the five; with a probe its bits come from the registers and
// OSXSAVE from leaf 1 ECX bit 27, without one from the flags.
TEST(Collecteurs, Leaf7GroupAndOsxsaveFromCpuid)
{
    const QString g7 = QStringLiteral("Standard-7");
    const QString avx2 = QStringLiteral("AVX2 - Instructions AVX2");
    const QString avx512f = QStringLiteral("AVX-512F - AVX-512, fondation");
    const QString sha = QStringLiteral("SHA - Instructions de hachage SHA");
    const QString bmi2 = QStringLiteral("BMI2 - Manipulation de bits, groupe 2");
    const QString vaes = QStringLiteral("VAES - AES sur vecteurs");
    const QString gfni = QStringLiteral("GFNI - Calculs dans le corps de Galois");
    const QString fsrm = QStringLiteral("FSRM - REP MOVSB court rapide");
    const QString vnni = QStringLiteral("AVX-512VNNI - AVX-512, réseaux de neurones");
    const QString osxsave = QStringLiteral("OSXSAVE - XSAVE activé par le système");
    using Table = QMap<QPair<quint32, quint32>, kv::RegistresCpuid>;
    // In each case the group list must match exactly. Each listed value is then looked up in
    // Standard-7, except OSXSAVE, which is looked up in Standard-2.
    const struct {
        const char* nom;
        const char* flags;
        std::optional<Table> cpuid;  // nullopt: no probe
        QStringList groupes;
        QList<std::pair<QString, const char*>> valeurs;  // label, value ("absent": no group)
    } cas[] = {
        {"registres: EBX 5, 8, 16, 29; ECX 8, 9, 11; EDX 4; OSXSAVE",
         "fpu avx",
         Table{{{1, 0}, {0, 0, 1u << 27, 0}},
               {{7, 0}, {0, (1u << 5) | (1u << 8) | (1u << 16) | (1u << 29), (1u << 8) | (1u << 9) | (1u << 11), 1u << 4}}},
         {"Standard-1", "Standard-2", "Standard-7"},
         {{avx2, "1"}, {bmi2, "1"}, {avx512f, "1"}, {sha, "1"}, {gfni, "1"}, {vaes, "1"}, {vnni, "1"}, {fsrm, "1"},
          {QStringLiteral("BMI1 - Manipulation de bits, groupe 1"), "0"}, {osxsave, "1"}}},
        {"les registres l'emportent sur les drapeaux",
         "fpu osxsave avx2 sha_ni",
         Table{{{1, 0}, {0, 0, 0, 0}}, {{7, 0}, {0, 1u << 8, 0, 0}}},
         {"Standard-1", "Standard-7"},
         {{avx2, "0"}, {sha, "0"}, {bmi2, "1"}, {osxsave, "absent"}}},
        {"sans feuille 7: pas de groupe", "fpu avx2", Table{{{1, 0}, {0, 0, 1u << 27, 0}}},
         {"Standard-1", "Standard-2"}, {{avx2, "absent"}, {osxsave, "1"}}},
        {"sans sonde: les drapeaux", "fpu osxsave avx2 avx512f vaes", std::nullopt,
         {"Standard-1", "Standard-2", "Standard-7"}, {{avx2, "1"}, {avx512f, "1"}, {vaes, "1"}, {sha, "0"}, {osxsave, "1"}}},
        {"sans sonde ni drapeau de la feuille 7", "fpu", std::nullopt, {"Standard-1"}, {{avx2, "absent"}}},
    };
    // Each case gets a fresh tree and a fresh probe, so no case sees another's registers or flags.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Arbre a;
        ASSERT_TRUE(a.Ecrire("proc/cpuinfo", QByteArray("processor\t: 0\nflags\t\t: ") + c.flags + "\n"));
        SondesVivantes sondes;
        // When a table is given, the flags line still exists, so cases 1 to 3 show the registers
        // overriding the flags.
        if (c.cpuid)
            sondes.cpuid = LecteurTable(*c.cpuid);
        ModeleMachine modele;
        CollecterProcesseurs(a.Racines(), sondes, modele);
        EXPECT_EQ(Groupes(modele), c.groupes);
        for (const auto& [libelle, valeur] : c.valeurs) {
            // OSXSAVE belongs to Standard-2. In case 2 that group is missing because leaf 1 ECX is
            // all clear, so the answer is "absent".
            const QString groupe = libelle == osxsave ? QStringLiteral("Standard-2") : g7;
            EXPECT_EQ(Fonction(modele, groupe, libelle), QString::fromUtf8(valeur)) << libelle.toStdString();
        }
    }
}

// Base and maximum frequency from cpufreq (kHz), not the momentary "cpu MHz"; a value the tree
// does not give says so.
TEST(Collecteurs, ProcessorFrequenciesFromCpufreq)
{
    // A frequency the tree cannot give is shown with this sentence rather than left empty.
    const QString nd = QStringLiteral("non disponible sur cette machine");
    // "Fréquence" takes the base value when there is one, then the maximum, then the "cpu MHz" of
    // the moment. For example, the AMD case has only a maximum, so it shows 3500 MHz.
    const struct {
        const char* nom;
        const char* base;     // null: no file
        const char* maximum;
        QString frequence, frequenceBase, frequenceMax;
    } cas[] = {
        {"les deux", "2100000\n", "4700000\n", "2100 MHz", "2100 MHz", "4700 MHz"},
        {"maximum seul (AMD)", nullptr, "3500000\n", "3500 MHz", nd, "3500 MHz"},
        {"arrondi au MHz", "1899999\n", "1900400\n", "1900 MHz", "1900 MHz", "1900 MHz"},
        {"sans cpufreq: la valeur du moment", nullptr, nullptr, "800 MHz", nd, nd},
        {"illisible", "beaucoup\n", "0\n", "800 MHz", nd, nd},
    };
    // The cpufreq folder exists in every case, so what changes between cases is only which files
    // sit inside it.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Arbre a;
        ASSERT_TRUE(a.Ecrire("proc/cpuinfo", "processor\t: 0\ncpu MHz\t\t: 800.123\nflags\t\t: fpu\n"));
        // The files hold kHz. For example 1899999 kHz is 1899.999 MHz, which rounds to 1900, and
        // 1900400 kHz is 1900.4 MHz, which also gives 1900.
        ASSERT_TRUE(a.Dossier("sys/devices/system/cpu/cpu0/cpufreq"));
        if (c.base) {
            ASSERT_TRUE(a.Ecrire("sys/devices/system/cpu/cpu0/cpufreq/base_frequency", c.base));
        }
        if (c.maximum) {
            ASSERT_TRUE(a.Ecrire("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", c.maximum));
        }
        ModeleMachine modele;
        // Without probes, only cpuinfo and cpufreq feed the frequencies.
        CollecterProcesseurs(a.Racines(), modele);
        // Unique reads the one processor element, since cpuinfo lists processor 0 only.
        const Element cpu = modele.Unique(section::Processeurs);
        // In the "illisible" case, an unparsable base and a zero maximum both count as not given,
        // so Fréquence falls back to 800.123 rounded to 800 MHz.
        EXPECT_EQ(cpu.Valeur("Fréquence"), c.frequence);
        EXPECT_EQ(cpu.Valeur("Fréquence de base"), c.frequenceBase);
        EXPECT_EQ(cpu.Valeur("Fréquence maximale"), c.frequenceMax);
    }
}

// The processor's sensors of hwmon (k10temp, coretemp; millidegrees), the others left out.
TEST(Collecteurs, ProcessorTemperaturesFromHwmon)
{
    // Sensors are kept only from hwmon folders whose name file reads k10temp or coretemp.
    const QString nd = QStringLiteral("non disponible sur cette machine");
    using Fichiers = QList<std::pair<const char*, const char*>>;
    // Millidegrees are shown with one decimal and a comma. For example 52125 becomes "52,1 °C" and
    // -5000 becomes "-5,0 °C".
    const struct {
        const char* nom;
        Fichiers fichiers;      // under sys/class/hwmon
        QStringList sondes;     // "name=value"
        QString temperature;    // the processor's row
    } cas[] = {
        {"k10temp, deux entrées dans l'ordre des numéros",
         {{"hwmon0/name", "nvme\n"}, {"hwmon0/temp1_input", "38000\n"},
          {"hwmon1/name", "k10temp\n"}, {"hwmon1/temp3_input", "48000\n"}, {"hwmon1/temp3_label", "Tccd1\n"},
          {"hwmon1/temp1_input", "52125\n"}, {"hwmon1/temp1_label", "Tctl\n"}},
         {"k10temp Tctl=52,1 °C", "k10temp Tccd1=48,0 °C"}, "52,1 °C"},
        {"coretemp sans étiquette, sous zéro",
         {{"hwmon3/name", "coretemp\n"}, {"hwmon3/temp2_input", "-5000\n"}}, {"coretemp temp2=-5,0 °C"}, "-5,0 °C"},
        {"une entrée illisible",
         {{"hwmon2/name", "coretemp\n"}, {"hwmon2/temp1_input", "\n"}, {"hwmon2/temp2_input", "61000\n"}},
         {"coretemp temp1=" + nd, "coretemp temp2=61,0 °C"}, "61,0 °C"},
        {"d'autres capteurs seulement", {{"hwmon0/name", "acpitz\n"}, {"hwmon0/temp1_input", "27800\n"}}, {}, nd},
        {"pas de hwmon", {}, {}, nd},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Arbre a;
        ASSERT_TRUE(a.Ecrire("proc/cpuinfo", "processor\t: 0\nflags\t\t: fpu\n"));
        // In the first case, temp3 is written before temp1, yet the expected order is temp1 first,
        // so entries are sorted by their number.
        for (const auto& [chemin, texte] : c.fichiers)
            ASSERT_TRUE(a.Ecrire(QStringLiteral("sys/class/hwmon/") + chemin, texte));
        ModeleMachine modele;
        CollecterProcesseurs(a.Racines(), modele);
        QStringList sondes;
        for (const Element& e : modele.Section(section::SondesCpu)) {
            EXPECT_EQ(e.Valeur("Genre"), QStringLiteral("Température"));
            sondes << e.Valeur("Nom") + '=' + e.Valeur("Valeur");
        }
        EXPECT_EQ(sondes, c.sondes);
        // The processor's temperature is its first kept sensor: Tctl in the first case, and temp2
        // when temp1 is unreadable.
        EXPECT_EQ(modele.Unique(section::Processeurs).Valeur("Température"), c.temperature);
    }
}

// A drive's temperature: the NVMe controller's hwmon, drivetemp's under a SATA disk.
TEST(Collecteurs, DriveTemperaturesFromHwmon)
{
    const QString nd = QStringLiteral("non disponible sur cette machine");
    using Fichiers = QList<std::pair<const char*, const char*>>;
    const struct {
        const char* disque;
        Fichiers fichiers;  // under sys/block/<disque>/device
        QString temperature;
    } cas[] = {
        {"nvme0n1", {{"hwmon1/name", "nvme\n"}, {"hwmon1/temp1_input", "38900\n"}, {"hwmon1/temp2_input", "45000\n"}}, "38,9 °C"},
        {"sda", {{"hwmon/hwmon3/name", "drivetemp\n"}, {"hwmon/hwmon3/temp1_input", "41000\n"}}, "41,0 °C"},
        {"sdb", {{"hwmon/hwmon4/name", "drivetemp\n"}}, nd},                                    // no reading
        {"sdc", {{"hwmon/hwmon5/name", "acpitz\n"}, {"hwmon/hwmon5/temp1_input", "30000\n"}}, nd},  // not the drive's
        {"sdd", {{"vendor", "ATA\n"}}, nd},                                                      // no hwmon
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.disque);
        Arbre a;
        // Each case builds a single block device with a size file, so exactly one disk is
        // expected.
        const QString bloc = QStringLiteral("sys/block/%1/").arg(QLatin1String(c.disque));
        ASSERT_TRUE(a.Ecrire(bloc + "size", "2000000\n"));
        for (const auto& [chemin, texte] : c.fichiers)
            ASSERT_TRUE(a.Ecrire(bloc + "device/" + chemin, texte));
        ModeleMachine modele;
        // An NVMe disk's hwmon sits directly under device/, while a SATA disk's drivetemp sits
        // under device/hwmon/. Both layouts must be found.
        CollecterStockage(a.Racines(), {}, modele);
        ASSERT_EQ(modele.Section(section::Disques).size(), 1);
        EXPECT_EQ(modele.Section(section::Disques)[0].Valeur("Nom"), QLatin1String(c.disque));
        // The NVMe disk shows temp1 (38900 → "38,9 °C") and ignores temp2. A drivetemp folder with
        // no reading, a sensor with another name, or no hwmon at all gives the unavailable text.
        EXPECT_EQ(modele.Section(section::Disques)[0].Valeur("Température"), c.temperature);
    }
}

// The flags of /proc/cpuinfo fall in the group of the CPUID register they come from.
TEST(Collecteurs, ProcessorFeaturesGroupedByRegister)
{
    test::MachineProcfs m;
    ASSERT_TRUE(m.Valide());
    ModeleMachine captee;
    CollecterProcesseurs(m.Racines(), captee);
    // The laptop's flags name leaf-7 features (avx2, bmi2…): their group comes last.
    EXPECT_EQ(Groupes(captee), (QStringList{"Standard-1", "Standard-2", "Extended-1", "Extended-2", "Power Management", "Standard-7"}));
    EXPECT_EQ(Fonction(captee, "Standard-1", "FPU - Unité de calcul flottant intégrée"), "1");
    EXPECT_EQ(Fonction(captee, "Standard-1", "PSN - Numéro de série du processeur"), "0");
    EXPECT_EQ(Fonction(captee, "Standard-2", "SSE3 - Instructions SSE3"), "1");
    EXPECT_EQ(Fonction(captee, "Extended-1", "LM - Mode long (64 bits)"), "1");
    EXPECT_EQ(Fonction(captee, "Extended-2", "SVM - Virtualisation AMD-V"), "0");
    // Linux names the invariant counter among the flags, not on the power line (empty here).
    EXPECT_EQ(Fonction(captee, "Power Management", "TscInvariant - Compteur d'horodatage invariant"), "1");

    // The power management line feeds its own group. A flag name on that line is matched only
    // against that group.
    const struct {
        const char* nom;
        const char* cpuinfo;
        QStringList groupes;
        QList<std::array<const char*, 3>> fonctions;  // group, label, value
    } cas[] = {
        {"AMD", "processor\t: 0\nflags\t\t: fpu lm svm avx2\npower management: ts ttp tm hwpstate\n",
         {"Standard-1", "Extended-1", "Extended-2", "Power Management", "Standard-7"},
         // "tm" of the power line is not the thermal monitor flag.
         {{"Standard-1", "TM - Moniteur thermique", "0"}, {"Power Management", "TM - Contrôle thermique matériel", "1"},
          {"Power Management", "FID - Contrôle de la fréquence", "0"}, {"Extended-2", "SVM - Virtualisation AMD-V", "1"},
          {"Standard-2", "AVX - Instructions AVX", "absent"}}},
        {"sans ligne d'énergie", "processor\t: 0\nflags\t\t: fpu tm\n", {"Standard-1"},
         {{"Standard-1", "TM - Moniteur thermique", "1"}}},
        {"ARM", "processor\t: 0\nFeatures\t: fp asimd evtstrm\n", {}, {}},
        {"sans processeur", "", {}, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Arbre a;
        // An empty cpuinfo is written as an empty file, not a missing one.
        ASSERT_TRUE(a.Ecrire("proc/cpuinfo", c.cpuinfo));
        ModeleMachine modele;
        CollecterProcesseurs(a.Racines(), modele);
        // The AMD case has no Standard-2 group because none of its flags belongs there. That is
        // why its AVX lookup is expected to give "absent".
        EXPECT_EQ(Groupes(modele), c.groupes);
        for (const auto& [groupe, libelle, valeur] : c.fonctions)
            EXPECT_EQ(Fonction(modele, QString::fromUtf8(groupe), QString::fromUtf8(libelle)), QString::fromUtf8(valeur)) << libelle;
    }
    // Every flag belongs to one group at most: a label never comes twice in a group.
    for (const Element& g : captee.Section(section::FonctionsCpu)) {
        // The feature labels of one group, gathered to check that none repeats.
        QStringList libelles;
        for (const auto& [libelle, valeur] : g.champs)
            libelles << libelle;
        // removeDuplicates returns how many entries it dropped, so 0 means every label in the
        // group is distinct.
        EXPECT_EQ(libelles.removeDuplicates(), 0) << g.Valeur("Groupe").toStdString();
    }
}

// A USB storage function names the disks found below its interface, by the interface's position.
TEST(Collecteurs, UsbFunctionsWithTheirDisks)
{
    Arbre a;
    // 1-2 has a keyboard-class interface and a class 08 interface, while 1-3 has only a class 03
    // interface.
    const QString d = "sys/bus/usb/devices/";
    // Values are written without a trailing newline, so the collector must read them as they
    // stand.
    for (const auto& [fichier, contenu] : {std::pair{"1-2/idVendor", "0781"}, {"1-2/idProduct", "5581"}, {"1-2/bDeviceClass", "00"},
                                           {"1-2/1-2:1.0/bInterfaceClass", "03"}, {"1-2/1-2:1.1/bInterfaceClass", "08"},
                                           {"1-3/idVendor", "046d"}, {"1-3/idProduct", "c077"}, {"1-3/1-3:1.0/bInterfaceClass", "03"}})
        ASSERT_TRUE(a.Ecrire(d + fichier, contenu));
    // Two logical units of a card reader; the partition below the first is no disk of its own.
    for (const char* bloc : {"host6/target6:0:0/6:0:0:0/block/sdb/sdb1", "host6/target6:0:0/6:0:0:1/block/sdc"})
        ASSERT_TRUE(a.Dossier(d + "1-2/1-2:1.1/" + bloc));
    ModeleMachine modele;
    CollecterBus(a.Racines(), modele);
    const Elements& usb = modele.Section(section::Usb);
    ASSERT_EQ(usb.size(), 2);
    // The interface classes of a device are joined in interface order.
    EXPECT_EQ(usb[0].Valeur("Interfaces"), "03, 08");
    // Both logical units appear under interface number 1, taken from the ":1.1" suffix. sdb1, a
    // partition inside sdb, does not appear as a unit of its own.
    EXPECT_EQ(usb[0].Valeur("Unités"), "1=sdb, 1=sdc");
    // A device with no storage interface has an empty Unités value.
    EXPECT_TRUE(usb[1].Valeur("Unités").isEmpty());
}

// What each optical drive reads and writes, from the CD-ROM layer's table; nothing without it.
TEST(Collecteurs, OpticalDriveCapabilities)
{
    Arbre a;
    // The two drives exist only as empty folders, so name, SCSI address and capabilities come from
    // elsewhere.
    for (const char* sr : {"sys/block/sr0", "sys/block/sr1"})
        ASSERT_TRUE(a.Dossier(sr));
    // sr0 on a SCSI host, as an ATAPI drive is; sr1 on no SCSI address.
    ASSERT_TRUE(a.Ecrire("sys/devices/ata2/host1/target1:0:0/1:0:0:0/rev", "1.02\n"));
    // The SCSI address is taken from the folder the device link points to, and the revision from
    // the rev file there. sr1 has no link, so it gets neither.
    ASSERT_TRUE(a.Lien("sys/block/sr0/device", "../../devices/ata2/host1/target1:0:0/1:0:0:0"));
    {
        ModeleMachine modele;
        CollecterStockage(a.Racines(), {}, modele);
        // Without the cdrom info file, both drives are still listed, but with empty read and write
        // lists.
        ASSERT_EQ(modele.Section(section::Optiques).size(), 2);
        EXPECT_TRUE(modele.Section(section::Optiques)[0].Valeur("Lecture").isEmpty());
        EXPECT_TRUE(modele.Section(section::Optiques)[0].Valeur("Ecriture").isEmpty());
        EXPECT_EQ(modele.Section(section::Optiques)[0].Valeur("Adresse SCSI"), "1:0:0:0");
        EXPECT_EQ(modele.Section(section::Optiques)[0].Valeur("Révision"), "1.02");
        EXPECT_TRUE(modele.Section(section::Optiques)[1].Valeur("Adresse SCSI").isEmpty());
    }
    // The kernel lists the drives last first.
    ASSERT_TRUE(a.Ecrire("proc/sys/dev/cdrom/info", "CD-ROM information, Id: cdrom.c 3.20 2003/12/17\n\n"
                                                    "drive name:\t\tsr1\tsr0\ndrive speed:\t\t24\t24\n"
                                                    "Can close tray:\t\t1\t1\nCan write CD-R:\t\t0\t1\nCan write CD-RW:\t\t0\t1\n"
                                                    "Can read DVD:\t\t1\t1\nCan write DVD-R:\t\t0\t1\nCan write DVD-RAM:\t\t0\t1\n"));
    // The columns are listed sr1 first, yet sr0 is expected first, so values are matched to drives
    // by the "drive name" row, not by column order.
    ModeleMachine modele;
    CollecterStockage(a.Racines(), {}, modele);
    const Elements& o = modele.Section(section::Optiques);
    ASSERT_EQ(o.size(), 2);
    // sr0's column has every write flag at 1, so it writes CD-R, CD-RW, DVD-R and DVD-RAM and also
    // reads all five formats.
    EXPECT_EQ(o[0].Valeur("Nom"), "sr0");
    EXPECT_EQ(o[0].Valeur("Lecture"), "CD-R, CD-RW, DVD-ROM, DVD-R, DVD-RAM");
    EXPECT_EQ(o[0].Valeur("Ecriture"), "CD-R, CD-RW, DVD-R, DVD-RAM");
    // sr1 reads DVD but writes nothing. Its read list ends at DVD-R and leaves out DVD-RAM.
    EXPECT_EQ(o[1].Valeur("Lecture"), "CD-R, CD-RW, DVD-ROM, DVD-R");
    EXPECT_TRUE(o[1].Valeur("Ecriture").isEmpty());
}
