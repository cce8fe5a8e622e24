// Collectors of the hardware sections: processors, memory and firmware tables, buses, display.
#include "sysinfo/modele/KVInfoCollecte.h"
#include "sysinfo/modele/KVInfoLecture.h"
#include "sysinfo/modele/KVSmbios.h"

#include "platform/KVCaches.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <type_traits>

namespace kv::sysinfo {

namespace {

// Feature groups shown as check rows, one per CPUID register: the flag as /proc/cpuinfo names it,
// the register bit's usual mnemonic and what it offers. The power-management bits come from the
// "power management" line, marked here with "pm:"; flags of other registers belong to no group.
struct Fonction {
    // Looked up in the set built from the first processor's flags and "power management" words, so
    // an entry with a "pm:" prefix can only match a power-management word.
    const char* drapeau;
    // Shown first in the row label, which is built as "identifiant - description".
    const char* identifiant;
    const char* description;
};
// Each group becomes one element: its name goes in the "Groupe" field, then one "1" or "0" field
// per feature.
struct GroupeFonctions {
    const char* nom;
    // Walked in order, so a group's rows follow the order of this list.
    std::initializer_list<Fonction> fonctions;
};
// The rows come out in this order of groups, with the leaf 7 group added after the last of them.
const GroupeFonctions GroupesFonctions[] = {
    // CPUID 1, EDX
    {"Standard-1", {{"fpu", "FPU", "Unité de calcul flottant intégrée"}, {"vme", "VME", "Extensions du mode virtuel 8086"},
                    {"de", "DE", "Extensions de débogage"}, {"pse", "PSE", "Pages de 4 Mo"}, {"tsc", "TSC", "Compteur d'horodatage"},
                    {"msr", "MSR", "Registres spécifiques au modèle"}, {"pae", "PAE", "Extension d'adresse physique"},
                    {"mce", "MCE", "Exception de contrôle machine"}, {"cx8", "CX8", "Instruction CMPXCHG8B"},
                    {"apic", "APIC", "Contrôleur d'interruptions intégré"}, {"sep", "SEP", "Instructions SYSENTER et SYSEXIT"},
                    {"mtrr", "MTRR", "Registres de plages mémoire"}, {"pge", "PGE", "Pages globales"},
                    {"mca", "MCA", "Architecture de contrôle machine"}, {"cmov", "CMOV", "Déplacements conditionnels"},
                    {"pat", "PAT", "Table des attributs de page"}, {"pse36", "PSE-36", "Pages de 4 Mo au-delà de 4 Go"},
                    {"pn", "PSN", "Numéro de série du processeur"}, {"clflush", "CLFSH", "Instruction CLFLUSH"},
                    {"dts", "DS", "Zone de stockage de débogage"}, {"acpi", "ACPI", "Contrôle thermique par logiciel"},
                    {"mmx", "MMX", "Instructions MMX"}, {"fxsr", "FXSR", "Instructions FXSAVE et FXRSTOR"},
                    {"sse", "SSE", "Instructions SSE"}, {"sse2", "SSE2", "Instructions SSE2"}, {"ss", "SS", "Auto-espionnage du cache"},
                    {"ht", "HTT", "Plusieurs processeurs logiques"}, {"tm", "TM", "Moniteur thermique"},
                    {"ia64", "IA64", "Processeur IA-64 en émulation x86"}, {"pbe", "PBE", "Réveil sur interruption"}}},
    // CPUID 1, ECX
    {"Standard-2", {{"pni", "SSE3", "Instructions SSE3"}, {"pclmulqdq", "PCLMULQDQ", "Multiplication sans retenue"},
                    {"dtes64", "DTES64", "Zone de débogage 64 bits"}, {"monitor", "MONITOR", "Instructions MONITOR et MWAIT"},
                    {"ds_cpl", "DS-CPL", "Zone de débogage par niveau de privilège"}, {"vmx", "VMX", "Virtualisation Intel VT-x"},
                    {"smx", "SMX", "Mode sécurisé (TXT)"}, {"est", "EIST", "SpeedStep amélioré"}, {"tm2", "TM2", "Moniteur thermique 2"},
                    {"ssse3", "SSSE3", "Instructions SSSE3"}, {"cid", "CNXT-ID", "Identifiant de contexte L1"},
                    {"sdbg", "SDBG", "Débogage silicium"}, {"fma", "FMA", "Multiplication-addition fusionnée"},
                    {"cx16", "CX16", "Instruction CMPXCHG16B"}, {"xtpr", "xTPR", "Contrôle des messages de priorité"},
                    {"pdcm", "PDCM", "Capacités de performance et de débogage"}, {"pcid", "PCID", "Identifiants de contexte de processus"},
                    {"dca", "DCA", "Accès direct au cache"}, {"sse4_1", "SSE4.1", "Instructions SSE4.1"},
                    {"sse4_2", "SSE4.2", "Instructions SSE4.2"}, {"x2apic", "x2APIC", "APIC étendu"}, {"movbe", "MOVBE", "Instruction MOVBE"},
                    {"popcnt", "POPCNT", "Instruction POPCNT"}, {"tsc_deadline_timer", "TSC-Deadline", "Échéance de minuterie APIC"},
                    {"aes", "AES", "Instructions AES"}, {"xsave", "XSAVE", "Sauvegarde étendue de l'état"},
                    {"osxsave", "OSXSAVE", "XSAVE activé par le système"}, {"avx", "AVX", "Instructions AVX"},
                    {"f16c", "F16C", "Conversion de flottants 16 bits"}, {"rdrand", "RDRAND", "Générateur de nombres aléatoires"},
                    {"hypervisor", "HYPERVISOR", "Sous hyperviseur"}}},
    // CPUID 0x80000001, EDX
    {"Extended-1", {{"syscall", "SYSCALL", "Instructions SYSCALL et SYSRET"}, {"mp", "MP", "Capable multiprocesseur"},
                    {"nx", "NX", "Pages non exécutables"}, {"mmxext", "MMXEXT", "Extensions MMX AMD"},
                    {"fxsr_opt", "FFXSR", "FXSAVE et FXRSTOR rapides"}, {"pdpe1gb", "Page1GB", "Pages de 1 Go"},
                    {"rdtscp", "RDTSCP", "Instruction RDTSCP"}, {"lm", "LM", "Mode long (64 bits)"},
                    {"3dnowext", "3DNowExt", "Extensions 3DNow!"}, {"3dnow", "3DNow", "Instructions 3DNow!"}}},
    // CPUID 0x80000001, ECX
    {"Extended-2", {{"lahf_lm", "LahfSahf", "LAHF et SAHF en mode 64 bits"}, {"cmp_legacy", "CmpLegacy", "Hyper-Threading non valide"},
                    {"svm", "SVM", "Virtualisation AMD-V"}, {"extapic", "ExtApicSpace", "Espace APIC étendu"},
                    {"cr8_legacy", "AltMovCr8", "Accès à CR8 en mode 32 bits"}, {"abm", "ABM", "Instruction LZCNT"},
                    {"sse4a", "SSE4A", "Instructions SSE4a"}, {"misalignsse", "MisAlignSse", "SSE non aligné"},
                    {"3dnowprefetch", "3DNowPrefetch", "Instructions PREFETCH et PREFETCHW"},
                    {"osvw", "OSVW", "Contournement d'errata par le système"}, {"ibs", "IBS", "Échantillonnage par instruction"},
                    {"xop", "XOP", "Instructions XOP"}, {"skinit", "SKINIT", "Instructions SKINIT et STGI"},
                    {"wdt", "WDT", "Minuterie de surveillance"}, {"lwp", "LWP", "Profilage léger"},
                    {"fma4", "FMA4", "Multiplication-addition à quatre opérandes"}, {"tce", "TCE", "Extension de cache de traduction"},
                    {"nodeid_msr", "NodeId", "Registre d'identifiant de nœud"}, {"tbm", "TBM", "Manipulation de bits terminale"},
                    {"topoext", "TopologyExtensions", "Extensions de topologie"},
                    {"perfctr_core", "PerfCtrExtCore", "Compteurs de performance du cœur"},
                    {"perfctr_nb", "PerfCtrExtNB", "Compteurs de performance du pont nord"},
                    {"bpext", "DataBreakpointExtension", "Points d'arrêt de données étendus"},
                    {"ptsc", "PerfTsc", "Compteur d'horodatage de performance"},
                    {"perfctr_llc", "PerfCtrExtLLC", "Compteurs de performance du dernier cache"},
                    {"mwaitx", "MwaitExtended", "Instructions MONITORX et MWAITX"}}},
    // CPUID 0x80000007, EDX
    {"Power Management", {{"pm:ts", "TS", "Sonde de température"}, {"pm:fid", "FID", "Contrôle de la fréquence"},
                          {"pm:vid", "VID", "Contrôle de la tension"}, {"pm:ttp", "TTP", "Coupure thermique"},
                          {"pm:tm", "TM", "Contrôle thermique matériel"}, {"pm:stc", "STC", "Contrôle thermique logiciel"},
                          {"pm:100mhzsteps", "100MHzSteps", "Pas de fréquence de 100 MHz"},
                          {"pm:hwpstate", "HwPstate", "Contrôle matériel des états P"},
                          {"nonstop_tsc", "TscInvariant", "Compteur d'horodatage invariant"},
                          {"pm:cpb", "CPB", "Accélération du processeur"}, {"pm:eff_freq_ro", "EffFreqRO", "Fréquence effective en lecture seule"},
                          {"pm:proc_feedback", "ProcFeedbackInterface", "Interface de retour du processeur"},
                          {"pm:acc_power", "ProcPowerReporting", "Mesure de la puissance"}}},
};

// CPUID 7 subleaf 0, after the five groups above: the register (0 EBX, 1 ECX, 2 EDX) and bit of
// each feature, read from CPUID itself when the probe answers, else from the flags.
struct FonctionFeuille7 {
    // Kept as a whole Fonction so the row code can label leaf 7 entries the same way as the other
    // groups.
    Fonction fonction;
    // Picks the leaf 7 register to test: 0 reads EBX, 1 reads ECX, and any other value reads EDX.
    int registre;
    // The register is shifted right by this count and masked with 1. For example, avx2 (register
    // 0, bit 5) is present when EBX has 0x20 set.
    int bit;
};
constexpr const char* NomGroupeFeuille7 = "Standard-7";
// The drapeau names are used only when no CPUID probe is given. With a probe, only the register
// and bit decide.
const FonctionFeuille7 FonctionsFeuille7[] = {
    {{"fsgsbase", "FSGSBASE", "Lecture et écriture de FS et GS"}, 0, 0},
    {{"bmi1", "BMI1", "Manipulation de bits, groupe 1"}, 0, 3},
    {{"hle", "HLE", "Élision matérielle de verrous"}, 0, 4},
    {{"avx2", "AVX2", "Instructions AVX2"}, 0, 5},
    {{"smep", "SMEP", "Protection contre l'exécution du code utilisateur"}, 0, 7},
    {{"bmi2", "BMI2", "Manipulation de bits, groupe 2"}, 0, 8},
    {{"erms", "ERMS", "REP MOVSB et STOSB rapides"}, 0, 9},
    {{"invpcid", "INVPCID", "Invalidation par identifiant de contexte"}, 0, 10},
    {{"rtm", "RTM", "Mémoire transactionnelle restreinte"}, 0, 11},
    {{"avx512f", "AVX-512F", "AVX-512, fondation"}, 0, 16},
    {{"avx512dq", "AVX-512DQ", "AVX-512, mots doubles et quadruples"}, 0, 17},
    {{"rdseed", "RDSEED", "Instruction RDSEED"}, 0, 18},
    {{"adx", "ADX", "Additions multiprécision avec retenue"}, 0, 19},
    {{"smap", "SMAP", "Protection contre l'accès aux pages utilisateur"}, 0, 20},
    {{"avx512ifma", "AVX-512IFMA", "AVX-512, multiplication-addition entière 52 bits"}, 0, 21},
    {{"clflushopt", "CLFLUSHOPT", "Instruction CLFLUSHOPT"}, 0, 23},
    {{"clwb", "CLWB", "Réécriture d'une ligne de cache"}, 0, 24},
    {{"avx512pf", "AVX-512PF", "AVX-512, préchargement"}, 0, 26},
    {{"avx512er", "AVX-512ER", "AVX-512, exponentielle et inverse"}, 0, 27},
    {{"avx512cd", "AVX-512CD", "AVX-512, détection de conflits"}, 0, 28},
    {{"sha_ni", "SHA", "Instructions de hachage SHA"}, 0, 29},
    {{"avx512bw", "AVX-512BW", "AVX-512, octets et mots"}, 0, 30},
    {{"avx512vl", "AVX-512VL", "AVX-512 sur vecteurs de 128 et 256 bits"}, 0, 31},
    {{"avx512vbmi", "AVX-512VBMI", "AVX-512, permutations d'octets"}, 1, 1},
    {{"umip", "UMIP", "Instructions système interdites en mode utilisateur"}, 1, 2},
    {{"pku", "PKU", "Clés de protection des pages"}, 1, 3},
    {{"ospke", "OSPKE", "Clés de protection activées par le système"}, 1, 4},
    {{"waitpkg", "WAITPKG", "Attente légère (UMWAIT, TPAUSE)"}, 1, 5},
    {{"avx512_vbmi2", "AVX-512VBMI2", "AVX-512, compression et décalages d'octets"}, 1, 6},
    {{"gfni", "GFNI", "Calculs dans le corps de Galois"}, 1, 8},
    {{"vaes", "VAES", "AES sur vecteurs"}, 1, 9},
    {{"vpclmulqdq", "VPCLMULQDQ", "Multiplication sans retenue sur vecteurs"}, 1, 10},
    {{"avx512_vnni", "AVX-512VNNI", "AVX-512, réseaux de neurones"}, 1, 11},
    {{"avx512_bitalg", "AVX-512BITALG", "AVX-512, algorithmes sur les bits"}, 1, 12},
    {{"avx512_vpopcntdq", "AVX-512VPOPCNTDQ", "AVX-512, comptage des bits"}, 1, 14},
    {{"la57", "LA57", "Pagination à cinq niveaux"}, 1, 16},
    {{"rdpid", "RDPID", "Instruction RDPID"}, 1, 22},
    {{"cldemote", "CLDEMOTE", "Rétrogradation d'une ligne de cache"}, 1, 25},
    {{"movdiri", "MOVDIRI", "Écriture directe de 32 et 64 bits"}, 1, 27},
    {{"movdir64b", "MOVDIR64B", "Écriture directe de 64 octets"}, 1, 28},
    {{"fsrm", "FSRM", "REP MOVSB court rapide"}, 2, 4},
    {{"avx512_vp2intersect", "AVX-512VP2INTERSECT", "AVX-512, intersection de vecteurs"}, 2, 8},
    {{"md_clear", "MD_CLEAR", "Effacement des tampons par VERW"}, 2, 10},
    {{"serialize", "SERIALIZE", "Instruction SERIALIZE"}, 2, 14},
    {{"tsxldtrk", "TSXLDTRK", "Suspension du suivi des chargements"}, 2, 16},
    {{"pconfig", "PCONFIG", "Configuration de la plateforme"}, 2, 18},
    {{"amx_bf16", "AMX-BF16", "Tuiles matricielles en bfloat16"}, 2, 22},
    {{"avx512_fp16", "AVX-512FP16", "AVX-512, flottants 16 bits"}, 2, 23},
    {{"amx_tile", "AMX-TILE", "Tuiles matricielles"}, 2, 24},
    {{"amx_int8", "AMX-INT8", "Tuiles matricielles en entiers 8 bits"}, 2, 25},
};

// A few PCI vendors by number, for the names when no name database is at hand.
struct Fabricant {
    // Four lowercase hex digits with no "0x", the form SansPrefixe gives to sysfs vendor files, so
    // an exact text comparison is enough.
    const char* id;
    const char* nom;
};
// Searched from the start and the first match wins. Two numbers give the same name "Intel", which
// is harmless for a lookup by number.
constexpr Fabricant FabricantsPci[] = {
    {"8086", "Intel"}, {"1022", "AMD"}, {"1002", "AMD/ATI"}, {"10de", "NVIDIA"}, {"10ec", "Realtek"},
    {"14e4", "Broadcom"}, {"168c", "Qualcomm Atheros"}, {"17cb", "Qualcomm"}, {"1af4", "Red Hat (virtio)"},
    {"15ad", "VMware"}, {"80ee", "VirtualBox"}, {"1b36", "Red Hat (QEMU)"}, {"1234", "QEMU"},
    {"144d", "Samsung"}, {"1c5c", "SK hynix"}, {"15b7", "Sandisk"}, {"1987", "Phison"}, {"126f", "Silicon Motion"},
    {"1b4b", "Marvell"}, {"1912", "Renesas"}, {"1106", "VIA"}, {"1039", "SiS"}, {"8087", "Intel"},
    {"1217", "O2 Micro"}, {"1180", "Ricoh"}, {"14c3", "MediaTek"}, {"15b3", "Mellanox"}, {"1077", "QLogic"},
    {"1000", "Broadcom / LSI"}, {"1028", "Dell"}, {"103c", "Hewlett-Packard"}, {"17aa", "Lenovo"}, {"1414", "Microsoft"},
};

// PCI base classes.
constexpr const char* ClassesPci[] = {
    "Non classé", "Contrôleur de stockage", "Contrôleur réseau", "Contrôleur d'affichage",
    "Contrôleur multimédia", "Contrôleur mémoire", "Pont", "Contrôleur de communication",
    "Périphérique système", "Périphérique d'entrée", "Station d'accueil", "Processeur",
    "Contrôleur de bus série", "Contrôleur sans fil", "Contrôleur d'E/S intelligent",
    "Communication satellite", "Chiffrement", "Acquisition de signal", "Accélérateur de calcul",
    "Instrumentation non essentielle"};

// Normalizes a sysfs hex text: "0x10DE" becomes "10de". Text without the prefix is only
// lowercased, and an empty text stays empty.
QString SansPrefixe(QString id)
{
    if (id.startsWith(QLatin1String("0x")))
        id = id.mid(2);
    return id.toLower();
}

// An unknown or empty number gives an empty name. Callers using AjouterSiPresent then drop the
// field, but the PCI list adds it anyway with Ajouter.
QString NomFabricantPci(const QString& id)
{
    for (const Fabricant& f : FabricantsPci)
        if (id == QLatin1String(f.id))
            return QString::fromUtf8(f.nom);
    return {};
}

// The class text holds the 24-bit class code, and its top byte is the base class. For example,
// "0x030000" becomes "030000" and then 0x30000; shifted by 16 it gives 3, which selects
// "Contrôleur d'affichage".
QString ClassePci(const QString& classe)
{
    bool ok = false;
    const uint c = SansPrefixe(classe).toUInt(&ok, 16);
    const uint base = c >> 16;
    // Text that is not hex, or a base class past the end of the table, gives an empty result, so
    // AjouterSiPresent leaves the "Classe" field out.
    if (!ok || base >= std::size(ClassesPci))
        return {};
    return QString::fromUtf8(ClassesPci[base]);
}

// /proc/cpuinfo as blocks of key/value pairs, one per logical processor.
QList<QMap<QString, QString>> BlocsCpuinfo(const Racines& r)
{
    // Blocks are appended in file order, so index 0 is the first logical processor listed. Later
    // code relies on that block alone for flags and architecture.
    QList<QMap<QString, QString>> blocs;
    QMap<QString, QString> bloc;
    for (const QString& ligne : LireLignes(Chemin(r.proc, "cpuinfo"))) {
        // A blank line ends a block. The emptiness check stops runs of blank lines, or a leading
        // blank line, from adding empty blocks.
        if (ligne.trimmed().isEmpty()) {
            if (!bloc.isEmpty())
                blocs << bloc;
            bloc.clear();
            continue;
        }
        // The line is split at the colon into a key and a value.
        const auto [cle, valeur] = Couper(ligne, QLatin1Char(':'));
        // Within one block the first occurrence of a key wins, and later repeats are ignored.
        if (!bloc.contains(cle))
            bloc.insert(cle, valeur);
    }
    // The last block is pushed here because the file need not end with a blank line.
    if (!bloc.isEmpty())
        blocs << bloc;
    return blocs;
}

// Maps a cache kind to its French label. Autre, and any value outside the listed cases, falls
// through to "Autre".
QString TexteGenreCache(GenreCache g)
{
    switch (g) {
    case GenreCache::Donnees: return QStringLiteral("Données");
    case GenreCache::Instructions: return QStringLiteral("Instructions");
    case GenreCache::Unifie: return QStringLiteral("Unifié");
    case GenreCache::Autre: break;
    }
    return QStringLiteral("Autre");
}

// "mem 0xf0000000-0xf0ffffff, io 0xe000-0xe03f": the ranges of a device's resource file.
QString RessourcesPci(const QString& fichier)
{
    QStringList plages;
    for (const QString& ligne : LireLignes(fichier)) {
        // Each line has three hex words: start, end and flags. Shorter lines are skipped.
        const QStringList c = ligne.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (c.size() < 3)
            continue;
        // Text that does not parse reads as 0, so such a line fails the range test below and is
        // dropped.
        const quint64 debut = c[0].toULongLong(nullptr, 16), fin = c[1].toULongLong(nullptr, 16);
        const quint64 drapeaux = c[2].toULongLong(nullptr, 16);
        // Flag bit 0x100 maps to "io" and 0x200 to "mem", with io tested first. Lines with neither
        // bit are dropped, and so are unused slots whose end is not past their start. For example,
        // "0x00000000f0000000 0x00000000f0ffffff 0x0000000000040200" gives "mem
        // 0xf0000000-0xf0ffffff".
        const char* genre = drapeaux & 0x100 ? "io" : drapeaux & 0x200 ? "mem" : nullptr;
        if (genre && fin > debut)
            plages << QStringLiteral("%1 0x%2-0x%3").arg(QLatin1String(genre)).arg(debut, 0, 16).arg(fin, 0, 16);
    }
    // Gives an empty text when no range qualifies, so the "Ressources" field is left out.
    return plages.join(QStringLiteral(", "));
}

QString Parent(const QString& nom)
{
    // "1-1.2" hangs under "1-1", "1-1" under the root hub "usb1".
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    // The last dot is cut: "1-1.2.3" gives "1-1.2". A dot at position 0 is not treated as a
    // separator.
    if (point > 0)
        return nom.left(point);
    const qsizetype tiret = nom.indexOf(QLatin1Char('-'));
    // With no dot, the bus number before the dash names the root hub: "3-2" gives "usb3". A root
    // hub such as "usb1" has neither a dot nor a dash and gets an empty parent.
    if (tiret > 0)
        return QStringLiteral("usb") + nom.left(tiret);
    return {};
}

// Block devices under a USB interface (…/host6/target6:0:0/6:0:0:0/block/sdb); links are not
// followed, sysfs has loops.
QStringList BlocsSous(const QString& interface)
{
    QStringList blocs;
    // Walks every subdirectory recursively but does not enter symlinked folders.
    QDirIterator it(interface, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        // A folder whose parent is named "block" is a disk, and its last component is kept:
        // ".../block/sdb" gives "sdb". A partition folder such as sdb/sdb1 has parent "sdb", so it
        // is not counted.
        if (chemin.section(QLatin1Char('/'), -2, -2) == QLatin1String("block"))
            blocs << chemin.section(QLatin1Char('/'), -1);
    }
    // Sorted so the order of the listed units does not depend on directory order.
    std::sort(blocs.begin(), blocs.end());
    return blocs;
}

} // namespace

void CollecterProcesseurs(const Racines& r, ModeleMachine& m)
{
    // Delegates with a value-initialized SondesVivantes. What its probes then give depends on that
    // type's defaults.
    CollecterProcesseurs(r, SondesVivantes{}, m);
}

void CollecterProcesseurs(const Racines& r, const SondesVivantes& sondes, ModeleMachine& m)
{
    const auto blocs = BlocsCpuinfo(r);
    // One element per physical package, with its number of logical processors.
    QMap<QString, QPair<QMap<QString, QString>, int>> boitiers;
    // Keeps the packages in the order first seen. A QMap sorts by key text, which would put "10"
    // before "2".
    QStringList ordre;
    for (const auto& b : blocs) {
        // Blocks without a "processor" key are not counted as logical processors.
        if (!b.contains("processor"))
            continue;
        // Processors that report no physical id all fall into a single package "0".
        const QString id = b.value("physical id", "0");
        if (!boitiers.contains(id))
            ordre << id;
        auto& entree = boitiers[id];
        // Only the first block of a package is kept as its description; later blocks only raise
        // the count.
        if (entree.second == 0)
            entree.first = b;
        ++entree.second;
    }
    // Architecture from the flags of the first processor: long mode means a 64-bit x86.
    const QStringList drapeauxCpu = blocs.isEmpty() ? QStringList() : blocs.front().value("flags").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // "lm" is checked before "fpu", so a 64-bit processor never reads as plain x86. Neither flag
    // gives an empty value.
    const QString architecture = drapeauxCpu.contains("lm") ? QStringLiteral("x64 (AMD or Intel)")
                               : drapeauxCpu.contains("fpu") ? QStringLiteral("x86") : QString();
    // Base and maximum frequency from cpufreq (kHz); "cpu MHz" is the momentary one (800 when idle).
    const QString cpufreq = Chemin(r.sys, "devices/system/cpu/cpu0/cpufreq/");
    const QString base = TexteFrequenceKhz(cpufreq + "base_frequency");
    const QString maximale = TexteFrequenceKhz(cpufreq + "cpuinfo_max_freq");
    // The processor's temperature sensors, named after their driver and label.
    Elements sondesCpu;
    const QString hwmon = Chemin(r.sys, "class/hwmon/");
    for (const QString& h : Lister(hwmon)) {
        const QString d = hwmon + h + '/';
        const QString pilote = LireTexte(d + "name");
        // Only the k10temp and coretemp drivers count as processor sensors. Other hwmon folders
        // are skipped.
        if (pilote != "k10temp" && pilote != "coretemp")
            continue;
        QList<QPair<int, QString>> entrees;
        for (const QString& f : Lister(d)) {
            // The static regex is compiled once. It picks "temp3_input" and captures 3 but ignores
            // "temp3_max".
            static const QRegularExpression entree(R"(^temp(\d+)_input$)");
            if (const auto t = entree.match(f); t.hasMatch())
                entrees << QPair<int, QString>{t.captured(1).toInt(), f};
        }
        // Sorted by the numeric index, so temp2 comes before temp10, which a text sort would not
        // give.
        std::sort(entrees.begin(), entrees.end());
        for (const auto& [n, f] : entrees) {
            const QString libelle = LireTexte(d + QStringLiteral("temp%1_label").arg(n));
            const QString valeur = TexteTemperature(d + f);
            // An unlabelled input is named by its file, for example "coretemp temp3". An
            // unreadable value is shown as NonDisponible instead of being dropped.
            sondesCpu << Element()
                             .Ajouter("Nom", QStringLiteral("%1 %2").arg(pilote, libelle.isEmpty() ? QStringLiteral("temp%1").arg(n) : libelle))
                             .Ajouter("Genre", "Température")
                             .Ajouter("Valeur", valeur.isEmpty() ? QString::fromUtf8(NonDisponible) : valeur)
                             .Ajouter("Pilote", pilote);
        }
    }
    m.sections[section::SondesCpu] = sondesCpu;
    // The first sensor in hwmon and index order that has a reading becomes the processor
    // temperature. The same value is shown for every package, and NonDisponible is kept when none
    // reads.
    QString temperature = QString::fromUtf8(NonDisponible);
    for (const Element& e : sondesCpu)
        if (e.Valeur("Valeur") != QLatin1String(NonDisponible)) {
            temperature = e.Valeur("Valeur");
            break;
        }

    Elements processeurs;
    for (const QString& id : ordre) {
        const auto& [b, logiques] = boitiers[id];
        QString nom = b.value("model name");
        // Falls back to the "Hardware" key, then to "cpu model", when "model name" is missing or
        // empty.
        if (nom.isEmpty())
            nom = b.value("Hardware", b.value("cpu model"));
        Element e;
        // The fields are read from the package's first block, except "Processeurs logiques", which
        // is the count of blocks.
        e.Ajouter("Nom", nom)
            .AjouterSiPresent("Fabricant", b.value("vendor_id", b.value("CPU implementer")))
            .AjouterSiPresent("Famille", b.value("cpu family"))
            .AjouterSiPresent("Modèle", b.value("model"))
            .AjouterSiPresent("Stepping", b.value("stepping"))
            .AjouterSiPresent("Fréquence", !base.isEmpty() ? base : !maximale.isEmpty() ? maximale
                                           : b.contains("cpu MHz") ? QStringLiteral("%1 MHz").arg(qRound(b.value("cpu MHz").toDouble())) : QString())
            .Ajouter("Fréquence de base", base.isEmpty() ? QString::fromUtf8(NonDisponible) : base)
            .Ajouter("Fréquence maximale", maximale.isEmpty() ? QString::fromUtf8(NonDisponible) : maximale)
            .AjouterSiPresent("Coeurs", b.value("cpu cores"))
            .Ajouter("Température", temperature)
            .Ajouter("Processeurs logiques", QString::number(logiques))
            .AjouterSiPresent("Microcode", b.value("microcode"))
            .AjouterSiPresent("Architecture", architecture)
            .AjouterSiPresent("APIC", b.value("apicid"))
            .AjouterSiPresent("ID physique", b.value("physical id"))
            .AjouterSiPresent("ID logique", b.value("processor"));
        processeurs << e;
    }
    m.sections[section::Processeurs] = processeurs;

    Elements caches;
    std::vector<CacheProcesseur> listeCaches = LireCaches(r);
    // CPUID is asked only when the cache list from LireCaches is empty.
    const bool depuisCpuid = listeCaches.empty();
    if (depuisCpuid)
        listeCaches = CachesDepuisCpuid(sondes.cpuid);
    for (const CacheProcesseur& c : listeCaches) {
        QString voies, ligne;
        if (depuisCpuid) {
            // From CPUID, a negative way count or a line size of 0 means unknown and leaves that
            // field out.
            voies = c.voies < 0 ? QString() : QString::number(c.voies);
            ligne = c.ligne > 0 ? QString::number(c.ligne) : QString();
        } else {
            // From sysfs, the ways and line size are read from cpu0's index folder named by the
            // entry's index.
            const QString dossier = Chemin(r.sys, QStringLiteral("devices/system/cpu/cpu0/cache/index%1/").arg(c.index));
            voies = LireTexte(dossier + "ways_of_associativity");
            ligne = LireTexte(dossier + "coherency_line_size");
        }
        // Each cache gives one row. For example, level 2 gives "L2", and the size text comes from
        // TexteOctets.
        caches << Element()
                      .Ajouter("Niveau", QStringLiteral("L%1").arg(c.niveau))
                      .Ajouter("Type", TexteGenreCache(c.genre))
                      .Ajouter("Taille", TexteOctets(c.taille))
                      // 0 ways is a fully associative cache.
                      .AjouterSiPresent("Associativité", voies.isEmpty() ? QString() : voies == "0" ? QStringLiteral("Totale") : voies + " voies")
                      .AjouterSiPresent("Taille de ligne", ligne.isEmpty() ? QString() : ligne + " octets");
    }
    m.sections[section::CachesCpu] = caches;

    Elements fonctions;
    // x86 flags only: other architectures name their features their own way.
    if (!blocs.isEmpty() && blocs.front().contains("flags")) {
        QSet<QString> drapeaux;
        for (const QString& d : blocs.front().value("flags").split(QLatin1Char(' '), Qt::SkipEmptyParts))
            drapeaux.insert(d);
        // Power-management words go into the same set with the "pm:" prefix, so they cannot clash
        // with a flag of the same name.
        for (const QString& d : blocs.front().value("power management").split(QLatin1Char(' '), Qt::SkipEmptyParts))
            drapeaux.insert(QStringLiteral("pm:") + d);
        // The kernel lists osxsave from its own early CPUID, before it enables XSAVE: leaf 1 says
        // what programs see.
        if (sondes.cpuid) {
            // Leaf 1 ECX bit 27 sets or clears osxsave. A probe that gives no answer leaves the
            // kernel's flag as it is.
            const std::optional<RegistresCpuid> feuille1 = sondes.cpuid(1, 0);
            if (feuille1 && (feuille1->ecx >> 27) & 1)
                drapeaux.insert(QStringLiteral("osxsave"));
            else if (feuille1)
                drapeaux.remove(QStringLiteral("osxsave"));
        }
        // A group none of whose features is present is left out: its register says nothing here.
        const auto ajouterGroupe = [&fonctions](const char* nom, const auto& liste, const auto& presente) {
            Element e;
            e.Ajouter("Groupe", QString::fromUtf8(nom));
            bool present = false;
            for (const auto& f : liste) {
                const bool a = presente(f);
                present = present || a;
                // The lambda is called at once and picks the inner Fonction of a leaf 7 entry at
                // compile time, so both shapes share the labelling code. It returns a reference to
                // the table entry.
                const Fonction& fn = [&]() -> const Fonction& {
                    if constexpr (std::is_same_v<std::decay_t<decltype(f)>, FonctionFeuille7>)
                        return f.fonction;
                    else
                        return f;
                }();
                // For example, the avx2 entry gives the field "AVX2 - Instructions AVX2" with
                // value "1" or "0".
                e.Ajouter(QStringLiteral("%1 - %2").arg(QLatin1String(fn.identifiant), QString::fromUtf8(fn.description)), a ? "1" : "0");
            }
            if (present)
                fonctions << e;
        };
        // The five register groups always come from the flag set, whether or not a probe exists.
        for (const GroupeFonctions& g : GroupesFonctions)
            ajouterGroupe(g.nom, g.fonctions, [&](const Fonction& f) { return drapeaux.contains(QLatin1String(f.drapeau)); });
        // Without a probe (a captured tree) the flags stand in for the registers.
        std::optional<RegistresCpuid> feuille7;
        if (sondes.cpuid)
            feuille7 = sondes.cpuid(7, 0);
        // With no probe, the flags decide. A probe with no answer for leaf 7 makes every entry
        // false, so the group is dropped. Otherwise the chosen register bit decides.
        ajouterGroupe(NomGroupeFeuille7, FonctionsFeuille7, [&](const FonctionFeuille7& f) {
            if (!sondes.cpuid)
                return drapeaux.contains(QLatin1String(f.fonction.drapeau));
            if (!feuille7)
                return false;
            // For example, fsrm (register 2, bit 4) tests EDX bit 4.
            const std::uint32_t registre = f.registre == 0 ? feuille7->ebx : f.registre == 1 ? feuille7->ecx : feuille7->edx;
            return ((registre >> f.bit) & 1u) != 0;
        });
    }
    m.sections[section::FonctionsCpu] = fonctions;
}

void CollecterMemoire(const Racines& r, ModeleMachine& m)
{
    QMap<QString, quint64> info;
    for (const QString& ligne : LireLignes(Chemin(r.proc, "meminfo"))) {
        const auto [cle, valeur] = Couper(ligne, QLatin1Char(':'));
        // Only the first word of the value is parsed, and it is multiplied by 1024 when the value
        // ends in "kB". For example, "16314348 kB" gives 16705892352 bytes. Counts with no unit,
        // such as HugePages_Total, stay as they are.
        info.insert(cle, valeur.section(QLatin1Char(' '), 0, 0).toULongLong() * (valeur.endsWith("kB") ? 1024 : 1));
    }
    Elements memoire;
    // The section has one element only when MemTotal exists. Missing swap keys read as 0, and
    // MemAvailable falls back to MemFree.
    if (info.contains("MemTotal"))
        memoire << Element()
                       .Ajouter("Physique total", QString::number(info.value("MemTotal")))
                       .Ajouter("Physique disponible", QString::number(info.value("MemAvailable", info.value("MemFree"))))
                       .Ajouter("Fichier d'échange total", QString::number(info.value("SwapTotal")))
                       .Ajouter("Fichier d'échange libre", QString::number(info.value("SwapFree")));
    m.sections[section::Memoire] = memoire;

    // The raw table (root only on most systems) and, for everyone, the identity the kernel shows.
    m.tableDmi = LireOctets(Chemin(r.sys, "firmware/dmi/tables/DMI"), 1 << 20);
    const QString id = Chemin(r.sys, "class/dmi/id/");
    Element dmi;
    const std::pair<const char*, const char*> champs[] = {
        {"Fabricant du système", "sys_vendor"}, {"Modèle du système", "product_name"},
        {"Version du système", "product_version"}, {"Fabricant de la carte mère", "board_vendor"},
        {"Modèle de la carte mère", "board_name"}, {"Version de la carte mère", "board_version"},
        {"Fabricant du BIOS", "bios_vendor"}, {"Version du BIOS", "bios_version"}, {"Date du BIOS", "bios_date"},
        {"Fabricant du boîtier", "chassis_vendor"}};
    // Files that are missing or empty add no field.
    for (const auto& [libelle, fichier] : champs)
        dmi.AjouterSiPresent(QString::fromUtf8(libelle), LireTexte(id + fichier));
    // Up to 64 bytes of the entry point are read, and the version text comes from VersionSmbios.
    // An empty result adds no field.
    dmi.AjouterSiPresent("Version SMBIOS", VersionSmbios(LireOctets(Chemin(r.sys, "firmware/dmi/tables/smbios_entry_point"), 64)));
    // When no field was found, the section is empty rather than holding one blank element.
    m.sections[section::DmiId] = dmi.champs.isEmpty() ? Elements() : Elements{dmi};
}

// Prefers the sum of the SMBIOS module sizes, already in megabytes. A sum of 0, including when no
// table was read, falls back to the meminfo bytes divided by 1048576. For example, 16705892352
// gives 15931. When source is non-null, it receives the name of the source used.
quint64 MemoireTotaleMo(const ModeleMachine& m, QString* source)
{
    quint64 total = 0;
    for (const ModuleMemoire& module : ModulesMemoire(DecouperSmbios(m.tableDmi)))
        total += module.tailleMo;
    if (total > 0) {
        if (source)
            *source = QStringLiteral("SMBIOS");
        return total;
    }
    if (source)
        *source = QStringLiteral("/proc/meminfo");
    // "Physique total" holds bytes as text, as stored by CollecterMemoire. A missing value parses
    // as 0.
    return m.Unique(section::Memoire).Valeur("Physique total").toULongLong() / (1024 * 1024);
}

void CollecterBus(const Racines& r, ModeleMachine& m)
{
    Elements pci;
    const QString dossierPci = Chemin(r.sys, "bus/pci/devices/");
    for (const QString& adresse : Lister(dossierPci)) {
        const QString d = dossierPci + adresse + '/';
        // Vendor and device are normalized, so the "Identifiant" reads like "8086:1234", and the
        // vendor name lookup gets the form its table uses.
        const QString fabricant = SansPrefixe(LireTexte(d + "vendor"));
        const QString peripherique = SansPrefixe(LireTexte(d + "device"));
        const QString classe = LireTexte(d + "class");
        // "Adresse", "Fabricant" and "Identifiant" are always added, even when empty. The other
        // fields are added only when non-empty.
        pci << Element()
                   .Ajouter("Adresse", adresse)
                   .AjouterSiPresent("Classe", ClassePci(classe))
                   .Ajouter("Fabricant", NomFabricantPci(fabricant))
                   .Ajouter("Identifiant", fabricant + ':' + peripherique)
                   .AjouterSiPresent("Sous-système", SansPrefixe(LireTexte(d + "subsystem_vendor")) + ':' +
                                                       SansPrefixe(LireTexte(d + "subsystem_device")))
                   .AjouterSiPresent("Révision", SansPrefixe(LireTexte(d + "revision")))
                   .AjouterSiPresent("Code classe", SansPrefixe(classe))
                   .AjouterSiPresent("Pilote", NomCible(d + "driver"))
                   .AjouterSiPresent("IRQ", LireTexte(d + "irq") == "0" ? QString() : LireTexte(d + "irq"))
                   .AjouterSiPresent("Ressources", RessourcesPci(d + "resource"));
    }
    // Drops the "Sous-système" field that AjouterSiPresent kept because ":" is not empty.
    for (Element& e : pci)
        if (e.Valeur("Sous-système") == ":")
            e.champs.removeIf([](const auto& c) { return c.first == "Sous-système"; });
    m.sections[section::Pci] = pci;

    Elements acpi;
    const QString dossierAcpi = Chemin(r.sys, "bus/acpi/devices/");
    for (const QString& nom : Lister(dossierAcpi)) {
        const QString d = dossierAcpi + nom + '/';
        const QString etat = LireTexte(d + "status");
        // A device with no status file is kept.
        if (!etat.isEmpty() && etat == "0")
            continue;  // present in the tables, absent from the machine
        acpi << Element().Ajouter("Nom", nom).AjouterSiPresent("HID", LireTexte(d + "hid")).AjouterSiPresent("Chemin", LireTexte(d + "path"));
    }
    m.sections[section::Acpi] = acpi;

    Elements usb;
    const QString dossierUsb = Chemin(r.sys, "bus/usb/devices/");
    for (const QString& nom : Lister(dossierUsb)) {
        if (nom.contains(QLatin1Char(':')))
            continue;  // an interface, not a device
        const QString d = dossierUsb + nom + '/';
        const QString vid = LireTexte(d + "idVendor"), pid = LireTexte(d + "idProduct");
        // A folder without idVendor is not listed as a device.
        if (vid.isEmpty())
            continue;
        QStringList interfaces, unites;
        for (const QString& i : Lister(d)) {
            // Interface folders are named after the device plus a colon, for example "1-1:1.0".
            if (!i.startsWith(nom + ':'))
                continue;
            const QString classe = LireTexte(d + i + "/bInterfaceClass");
            // The disks a storage interface gives, by the position of the interface in the list.
            for (const QString& bloc : BlocsSous(d + i))
                unites << QStringLiteral("%1=%2").arg(interfaces.size()).arg(bloc);
            // Reads like "08 usb-storage". The trim leaves just the class when no driver is bound.
            interfaces << QStringLiteral("%1 %2").arg(classe, NomCible(d + i + "/driver")).trimmed();
        }
        QString produit = LireTexte(d + "product");
        // A device with no product text is named by its class: "09" is shown as a hub, and any
        // other class by its vendor and product numbers.
        if (produit.isEmpty())
            produit = LireTexte(d + "bDeviceClass") == "09" ? QStringLiteral("Concentrateur USB")
                                                             : QStringLiteral("Périphérique USB %1:%2").arg(vid, pid);
        // "Chemin" and "Parent" let the list be shown as the bus tree. "Nom" always has a value,
        // while "Produit" only holds the device's own text.
        usb << Element()
                   .Ajouter("Chemin", nom)
                   .Ajouter("Parent", Parent(nom))
                   .Ajouter("Nom", produit)
                   .AjouterSiPresent("Produit", LireTexte(d + "product"))
                   .AjouterSiPresent("Fabricant", LireTexte(d + "manufacturer"))
                   .Ajouter("Identifiant", vid + ':' + pid)
                   .AjouterSiPresent("Version USB", LireTexte(d + "version"))
                   .AjouterSiPresent("Vitesse", LireTexte(d + "speed").isEmpty() ? QString() : LireTexte(d + "speed") + " Mbit/s")
                   .AjouterSiPresent("Classe", LireTexte(d + "bDeviceClass"))
                   .AjouterSiPresent("Puissance max.", LireTexte(d + "bMaxPower"))
                   .AjouterSiPresent("Numéro de série", LireTexte(d + "serial"))
                   .AjouterSiPresent("Interfaces", interfaces.join(", "))
                   .AjouterSiPresent("Unités", unites.join(", "));
    }
    m.sections[section::Usb] = usb;

    Elements audio;
    // " 0 [PCH            ]: HDA-Intel - HDA Intel PCH", then a line of details.
    static const QRegularExpression carte(R"(^\s*(\d+)\s+\[([^\]]*)\]:\s*(.*?)\s+-\s+(.*)$)");
    const QStringList lignes = LireLignes(Chemin(r.proc, "asound/cards"));
    // "00-00: ALC3246 Analog : ALC3246 Analog : playback 1 : capture 1"
    const QStringList pcm = LireLignes(Chemin(r.proc, "asound/pcm"));
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const auto t = carte.match(lignes[i]);
        if (!t.hasMatch())
            continue;
        Element e;
        // The line after each matching line is taken as its details. A card on the last line gets
        // none.
        e.Ajouter("Nom", t.captured(4).trimmed())
            .Ajouter("Carte", t.captured(1))
            .Ajouter("Identifiant", t.captured(2).trimmed())
            .Ajouter("Pilote", t.captured(3))
            .AjouterSiPresent("Détails", i + 1 < lignes.size() ? lignes[i + 1].trimmed() : QString());
        // Card numbers are zero-padded to two digits to match the pcm lines: card 0 gives "00-"
        // and card 12 gives "12-".
        const QString prefixe = QStringLiteral("%1-").arg(t.captured(1).toInt(), 2, 10, QLatin1Char('0'));
        for (const QString& p : pcm) {
            if (!p.startsWith(prefixe))
                continue;
            // In the example, the first part "00-00: ALC3246 Analog" gives the name "ALC3246
            // Analog" after its first colon. From the third part on, a "playback" part adds
            // "Sortie" and a "capture" part adds "Entrée", each with that name.
            const QStringList c = p.split(QStringLiteral(" : "));
            const QString nom = c.value(0).section(QLatin1Char(':'), 1).trimmed();
            for (const QString& sens : c.mid(2)) {
                if (sens.startsWith("playback"))
                    e.Ajouter("Sortie", nom);
                else if (sens.startsWith("capture"))
                    e.Ajouter("Entrée", nom);
            }
        }
        audio << e;
    }
    m.sections[section::Audio] = audio;

    Elements ports;
    const QString tty = Chemin(r.sys, "class/tty/");
    for (const QString& nom : Lister(tty)) {
        const QString d = tty + nom + '/';
        // Without a device link or entry behind it, the terminal is not hardware and is skipped.
        if (Lien(d + "device").isEmpty() && !QFileInfo::exists(d + "device"))
            continue;  // virtual consoles and pseudo-terminals
        if (LireTexte(d + "type") == "0")
            continue;  // a legacy port number without hardware behind it
        ports << Element().Ajouter("Nom", nom).Ajouter("Genre", "Série").AjouterSiPresent("Pilote", NomCible(d + "device/driver"));
    }
    const QString parport = Chemin(r.sys, "bus/parport/devices/");
    // Every parport device is listed as parallel, without a driver field.
    for (const QString& nom : Lister(parport))
        ports << Element().Ajouter("Nom", nom).Ajouter("Genre", "Parallèle");
    m.sections[section::Ports] = ports;
}

void CollecterAffichage(const Racines& r, ModeleMachine& m)
{
    Elements cartes;
    QList<EdidBrut> edids;
    const QString drm = Chemin(r.sys, "class/drm/");
    const QStringList noms = Lister(drm);
    // Matches "card0" but not connector names such as "card0-HDMI-A-1", which this loop treats as
    // outputs.
    static const QRegularExpression carte(R"(^card\d+$)");
    for (const QString& nom : noms) {
        if (!carte.match(nom).hasMatch())
            continue;
        const QString d = drm + nom + '/';
        const QString fabricant = SansPrefixe(LireTexte(d + "device/vendor"));
        QStringList sorties;
        // Connectors are listed at the top of the drm class, named after their card, a dash and
        // the connector.
        for (const QString& sortie : noms) {
            if (!sortie.startsWith(nom + '-'))
                continue;
            const QString s = drm + sortie + '/';
            const QString etat = LireTexte(s + "status");
            // Reads like "HDMI-A-1 (connecté)". Any status other than "connected", including an
            // empty one, is shown as "déconnecté".
            sorties << QStringLiteral("%1 (%2)").arg(sortie.mid(nom.size() + 1), etat == "connected" ? "connecté" : "déconnecté");
            // The EDID is read with a limit of 32 KiB. An empty read means no display answered,
            // and the connector is not added.
            const QByteArray edid = LireOctets(s + "edid", 32 * 1024);
            if (!edid.isEmpty())
                edids << EdidBrut{sortie, edid};
        }
        // The vendor name and identifier are left out when the card's device folder has no vendor
        // file.
        cartes << Element()
                      .Ajouter("Nom", nom)
                      .AjouterSiPresent("Fabricant", NomFabricantPci(fabricant))
                      .AjouterSiPresent("Identifiant", fabricant.isEmpty() ? QString() : fabricant + ':' + SansPrefixe(LireTexte(d + "device/device")))
                      .AjouterSiPresent("Pilote", NomCible(d + "device/driver"))
                      .AjouterSiPresent("Sorties", sorties.join(", "))
                      .AjouterSiPresent("Mémoire", LireTexte(d + "device/mem_info_vram_total"))
                      .AjouterSiPresent("Version du BIOS", LireTexte(d + "device/vbios_version"));
    }
    // Sub-folders of a card (card1/card1-DP-5) also hold connectors on some kernels.
    for (const QString& nom : noms) {
        // Runs only after the main card loop. It collects EDIDs, not outputs, so these connectors
        // do not appear in "Sorties".
        if (!carte.match(nom).hasMatch())
            continue;
        for (const QString& sortie : Lister(drm + nom)) {
            // Names already listed at the top level were read in the first pass. Skipping them
            // keeps each EDID once.
            if (!sortie.startsWith(nom + '-') || noms.contains(sortie))
                continue;
            const QByteArray edid = LireOctets(drm + nom + '/' + sortie + "/edid", 32 * 1024);
            if (!edid.isEmpty())
                edids << EdidBrut{sortie, edid};
        }
    }
    m.sections[section::Affichage] = cartes;
    // The raw EDIDs are stored alongside the cards, each paired with its connector name, and are
    // kept as read.
    m.edids = edids;
}

} // namespace kv::sysinfo
