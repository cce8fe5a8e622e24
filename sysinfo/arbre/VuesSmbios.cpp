/*
 * Turns one parsed SMBIOS structure into labelled rows of a Vue and a caption for its tree node.
 * The Lire* readers supply typed fields, often as std::optional. Code tables and bit-name arrays
 * map raw numbers to French labels through Nom, NomOuCode and Bits. LignesSmbios picks a layout by
 * structure type and appends rows in display order. Structures of type 10 and 41 hold several
 * devices, so callers use NombreIntegres to get the count and pass each index as sousElement to
 * LegendeSmbios and LignesSmbios.
 */
#include "sysinfo/arbre/VuesSmbios.h"

#include <algorithm>

namespace kv::explorateur {

using namespace kv::sysinfo;

namespace {

// One row of a lookup table that pairs a raw enumeration value with its display label; tables are
// searched linearly, so rows need not be contiguous or sorted.
struct NomCode {
    int code;
    const char* nom;
};

// Enumerations of the firmware table, one row per value (the standard's numbering).
constexpr NomCode TypesTables[] = {
    {0, "Informations BIOS"}, {1, "Système"}, {2, "Carte de base"}, {3, "Boîtier"}, {4, "Processeur"},
    {5, "Contrôleur mémoire"}, {6, "Module mémoire"}, {7, "Cache"}, {8, "Connecteur de port"},
    {9, "Emplacement système"}, {10, "Périphériques intégrés"}, {11, "Chaînes OEM"}, {12, "Options de configuration"},
    {13, "Langue du BIOS"}, {14, "Associations de groupes"}, {15, "Journal d'événements"}, {16, "Ensemble de mémoire physique"},
    {17, "Périphérique mémoire"}, {18, "Erreurs mémoire 32 bits"}, {19, "Adresses de l'ensemble mémoire"},
    {20, "Adresses du périphérique mémoire"}, {21, "Pointeur intégré"}, {22, "Batterie portable"},
    {23, "Réinitialisation du système"}, {24, "Sécurité matérielle"}, {25, "Contrôles d'alimentation"},
    {26, "Sonde de tension"}, {27, "Refroidissement"}, {28, "Sonde de température"}, {29, "Sonde de courant"},
    {30, "Accès distant hors bande"}, {31, "Services d'intégrité de démarrage"}, {32, "Démarrage du système"},
    {33, "Erreurs mémoire 64 bits"}, {34, "Périphérique de gestion"}, {35, "Composant de gestion"},
    {36, "Seuils de gestion"}, {37, "Canal mémoire"}, {38, "Interface IPMI"}, {39, "Alimentation"},
    {40, "Informations supplémentaires"}, {41, "Périphérique intégré étendu"}, {42, "Interface hôte du contrôleur de gestion"},
    {43, "Module TPM"}, {44, "Processeur (supplément)"}, {45, "Micrologiciel"}, {46, "Propriété de chaîne"},
    {126, "Inactif"}, {127, "Fin de table"}};

constexpr NomCode TypesProcesseur[] = {{1, "Autre"}, {2, "Inconnu"}, {3, "Processeur central"},
    {4, "Coprocesseur mathématique"}, {5, "Processeur DSP"}, {6, "Processeur vidéo"}};

// Upgrade codes, from the processor's miseANiveau field, in the standard's order; a code past the
// last row falls back to "unknown(N)" through NomOuCode.
constexpr NomCode Supports[] = {
    {1, "Autre"}, {2, "Inconnu"}, {3, "Carte fille"}, {4, "Support ZIF"}, {5, "Carte enfichable"}, {6, "Aucun"},
    {7, "Support LIF"}, {8, "Slot 1"}, {9, "Slot 2"}, {10, "Support 370 broches"}, {11, "Slot A"}, {12, "Slot M"},
    {13, "Socket 423"}, {14, "Socket A (462)"}, {15, "Socket 478"}, {16, "Socket 754"}, {17, "Socket 940"},
    {18, "Socket 939"}, {19, "Socket mPGA604"}, {20, "Socket LGA771"}, {21, "Socket LGA775"}, {22, "Socket S1"},
    {23, "Socket AM2"}, {24, "Socket F (1207)"}, {25, "Socket LGA1366"}, {26, "Socket G34"}, {27, "Socket AM3"},
    {28, "Socket C32"}, {29, "Socket LGA1156"}, {30, "Socket LGA1567"}, {31, "Socket PGA988A"}, {32, "Socket BGA1288"},
    {33, "Socket rPGA988B"}, {34, "Socket BGA1023"}, {35, "Socket BGA1224"}, {36, "Socket LGA1155"},
    {37, "Socket LGA1356"}, {38, "Socket LGA2011"}, {39, "Socket FS1"}, {40, "Socket FS2"}, {41, "Socket FM1"},
    {42, "Socket FM2"}, {43, "Socket LGA2011-3"}, {44, "Socket LGA1356-3"}, {45, "Socket LGA1150"},
    {46, "Socket BGA1168"}, {47, "Socket BGA1234"}, {48, "Socket BGA1364"}, {49, "Socket AM4"}, {50, "Socket LGA1151"},
    {51, "Socket BGA1356"}, {52, "Socket BGA1440"}, {53, "Socket BGA1515"}, {54, "Socket LGA3647-1"}, {55, "Socket SP3"},
    {56, "Socket SP3r2"}, {57, "Socket LGA2066"}, {58, "Socket BGA1392"}, {59, "Socket BGA1510"}, {60, "Socket BGA1528"},
    {61, "Socket LGA4189"}, {62, "Socket LGA1200"}, {63, "Socket LGA4677"}, {64, "Socket LGA1700"}};

constexpr NomCode TypesCache[] = {{1, "Autre"}, {2, "Inconnu"}, {3, "Instructions"}, {4, "Données"}, {5, "Unifié"}};

constexpr NomCode Associativites[] = {
    {1, "Autre"}, {2, "Inconnue"}, {3, "Directe"}, {4, "2 voies"}, {5, "4 voies"}, {6, "Totale"}, {7, "8 voies"},
    {8, "16 voies"}, {9, "12 voies"}, {10, "24 voies"}, {11, "32 voies"}, {12, "48 voies"}, {13, "64 voies"}, {14, "20 voies"}};

// Bits of the SRAM type word.
constexpr const char* TypesSram[] = {"Autre", "Inconnu", "Non-Burst", "Burst", "Pipeline Burst", "Synchrone", "Asynchrone"};

// Port types jump from 35 to 160, 161 and 255, so values in between find no row and show as
// "unknown(N)".
constexpr NomCode TypesPort[] = {
    {0, "Aucun"}, {1, "Parallèle XT/AT"}, {2, "Parallèle PS/2"}, {3, "Parallèle ECP"}, {4, "Parallèle EPP"},
    {5, "Parallèle ECP/EPP"}, {6, "Série XT/AT"}, {7, "Série 16450"}, {8, "Série 16550"}, {9, "Série 16550A"},
    {10, "SCSI"}, {11, "MIDI"}, {12, "Manette de jeu"}, {13, "Clavier"}, {14, "Souris"}, {15, "SSA SCSI"}, {16, "USB"},
    {17, "FireWire (IEEE 1394)"}, {18, "PCMCIA type I"}, {19, "PCMCIA type II"}, {20, "PCMCIA type III"},
    {21, "CardBus"}, {22, "Access Bus"}, {23, "SCSI II"}, {24, "SCSI Wide"}, {25, "PC-98"}, {26, "PC-98 Hireso"},
    {27, "PC-H98"}, {28, "Vidéo"}, {29, "Audio"}, {30, "Modem"}, {31, "Réseau"}, {32, "SATA"}, {33, "SAS"},
    {34, "MFDP"}, {35, "Thunderbolt"}, {160, "Compatible 8251"}, {161, "Compatible 8251 FIFO"}, {255, "Autre"}};

constexpr NomCode Connecteurs[] = {
    {0, "Aucun"}, {1, "Centronics"}, {2, "Mini Centronics"}, {3, "Propriétaire"}, {4, "DB-25 mâle"},
    {5, "DB-25 femelle"}, {6, "DB-15 mâle"}, {7, "DB-15 femelle"}, {8, "DB-9 mâle"}, {9, "DB-9 femelle"},
    {10, "RJ-11"}, {11, "RJ-45"}, {12, "Mini SCSI 50 broches"}, {13, "Mini-DIN"}, {14, "Micro-DIN"}, {15, "PS/2"},
    {16, "Infrarouge"}, {17, "HP-HIL"}, {18, "Access Bus (USB)"}, {19, "SSA SCSI"}, {20, "DIN-8 mâle"},
    {21, "DIN-8 femelle"}, {22, "IDE intégré"}, {23, "Lecteur de disquette intégré"}, {24, "Double rangée 9 broches"},
    {25, "Double rangée 25 broches"}, {26, "Double rangée 50 broches"}, {27, "Double rangée 68 broches"},
    {28, "Entrée son du CD-ROM"}, {29, "Mini Centronics type 14"}, {30, "Mini Centronics type 26"},
    {31, "Mini-jack (casque)"}, {32, "BNC"}, {33, "IEEE 1394"}, {34, "Prise SAS/SATA"}, {35, "USB type C"},
    {255, "Autre"}};

// Slot types jump from 23 to 165 and have no row for 183; such codes show as "unknown(N)".
constexpr NomCode TypesEmplacement[] = {
    {1, "Autre"}, {2, "Inconnu"}, {3, "ISA"}, {4, "MCA"}, {5, "EISA"}, {6, "PCI"}, {7, "PC Card (PCMCIA)"},
    {8, "VL-VESA"}, {9, "Propriétaire"}, {10, "Carte processeur"}, {11, "Carte mémoire propriétaire"},
    {12, "Carte d'extension E/S"}, {13, "NuBus"}, {14, "PCI 66 MHz"}, {15, "AGP"}, {16, "AGP 2X"}, {17, "AGP 4X"},
    {18, "PCI-X"}, {19, "AGP 8X"}, {20, "M.2 Socket 1-DP"}, {21, "M.2 Socket 1-SD"}, {22, "M.2 Socket 2"},
    {23, "M.2 Socket 3"}, {165, "PCI Express"}, {166, "PCI Express x1"}, {167, "PCI Express x2"},
    {168, "PCI Express x4"}, {169, "PCI Express x8"}, {170, "PCI Express x16"}, {171, "PCI Express Gen 2"},
    {172, "PCI Express Gen 2 x1"}, {173, "PCI Express Gen 2 x2"}, {174, "PCI Express Gen 2 x4"},
    {175, "PCI Express Gen 2 x8"}, {176, "PCI Express Gen 2 x16"}, {177, "PCI Express Gen 3"},
    {178, "PCI Express Gen 3 x1"}, {179, "PCI Express Gen 3 x2"}, {180, "PCI Express Gen 3 x4"},
    {181, "PCI Express Gen 3 x8"}, {182, "PCI Express Gen 3 x16"}, {184, "PCI Express Gen 4"},
    {185, "PCI Express Gen 4 x1"}, {186, "PCI Express Gen 4 x2"}, {187, "PCI Express Gen 4 x4"},
    {188, "PCI Express Gen 4 x8"}, {189, "PCI Express Gen 4 x16"}, {190, "PCI Express Gen 5"},
    {191, "PCI Express Gen 5 x1"}, {192, "PCI Express Gen 5 x2"}, {193, "PCI Express Gen 5 x4"},
    {194, "PCI Express Gen 5 x8"}, {195, "PCI Express Gen 5 x16"}};

// Slot data-bus widths, indexed by the slot's largeurBus field.
constexpr NomCode LargeursBus[] = {{1, "Autre"}, {2, "Inconnue"}, {3, "8 bits"}, {4, "16 bits"}, {5, "32 bits"},
    {6, "64 bits"}, {7, "128 bits"}, {8, "1x"}, {9, "2x"}, {10, "4x"}, {11, "8x"}, {12, "12x"}, {13, "16x"}, {14, "32x"}};
constexpr NomCode Usages[] = {{1, "Autre"}, {2, "Inconnu"}, {3, "Libre"}, {4, "Occupé"}, {5, "Indisponible"}};
constexpr NomCode Longueurs[] = {{1, "Autre"}, {2, "Inconnue"}, {3, "Courte"}, {4, "Longue"},
    {5, "Format 2,5 pouces"}, {6, "Format 3,5 pouces"}};
constexpr NomCode Entrelacements[] = {{1, "Autre"}, {2, "Inconnu"}, {3, "1 voie"}, {4, "2 voies"}, {5, "4 voies"},
    {6, "8 voies"}, {7, "16 voies"}};

// Bits of the memory controller's and old modules' words.
constexpr const char* VitessesControleur[] = {"Autre", "Inconnue", "70ns", "60ns", "50ns"};
constexpr const char* TypesControleur[] = {"Autre", "Inconnu", "Standard", "FPM", "EDO", "Parité", "ECC", "SIMM",
                                           "DIMM", "Burst EDO", "SDRAM"};
constexpr const char* TensionsControleur[] = {"5V", "3.3V", "2.9V"};
// Bit-indexed like the other word arrays; the null first entry makes Bits skip bit 0, so "Autre"
// answers to bit 1.
constexpr const char* DetailsMemoire[] = {nullptr, "Autre", "Inconnu", "Fast-paged", "Static column", "Pseudo-static",
    "RAMBUS", "Synchrone", "CMOS", "EDO", "Window DRAM", "Cache DRAM", "Non volatile", "Registered (Buffered)",
    "Unbuffered (Unregistered)", "LRDIMM"};

// Status codes shared by the probe structures and the cooling device.
constexpr NomCode EtatsSonde[] = {{1, "Autre"}, {2, "Inconnu"}, {3, "OK"}, {4, "Non critique"}, {5, "Critique"},
                                  {6, "Irrécupérable"}};
constexpr NomCode Emplacements[] = {{1, "Autre"}, {2, "Inconnu"}, {3, "Processeur"}, {4, "Disque"},
    {5, "Baie de périphérique"}, {6, "Module de gestion"}, {7, "Carte mère"}, {8, "Module mémoire"},
    {9, "Module processeur"}, {10, "Alimentation"}, {11, "Carte d'extension"}};

// Returns the label whose code matches, or an empty QString when no row matches, which callers
// read as "no name".
template <std::size_t N>
QString Nom(const NomCode (&table)[N], int code)
{
    for (const NomCode& n : table)
        if (n.code == code)
            return QString::fromUtf8(n.nom);
    return {};
}

// A name, or "unknown(%d)" for a code without one.
template <typename Nommer>
QString NomOuCodeDe(Nommer nom, std::optional<int> code)
{
    // An absent field gives an empty cell rather than "unknown", so missing data and unnamed codes
    // stay distinguishable.
    if (!code)
        return {};
    const QString n = nom(*code);
    // For example, port type 40 matches no TypesPort row, so the cell reads "unknown(40)".
    return n.isEmpty() ? QStringLiteral("unknown(%1)").arg(*code) : n;
}

template <std::size_t N>
QString NomOuCode(const NomCode (&table)[N], std::optional<int> code)
{
    // Adapts a fixed table to the callable form NomOuCodeDe expects, so tables and named functions
    // share one fallback rule.
    return NomOuCodeDe([&table](int c) { return Nom(table, c); }, code);
}

// Overload for lookups done by a function such as NomTypeBoitier or NomTypeMemoire, which must
// also return an empty string for unknown codes to trigger the fallback.
QString NomOuCode(QString (*nom)(int), std::optional<int> code) { return NomOuCodeDe(nom, code); }

// Lists the label of every set bit in bit order, joined by ", ". For example, 0x14 against
// TypesControleur sets bits 2 and 4 and gives "Standard, EDO". Bits at or above N are ignored, and
// a word with no named bit gives an empty string.
template <std::size_t N>
QString Bits(const char* const (&noms)[N], std::uint32_t valeur)
{
    QStringList l;
    for (std::size_t i = 0; i < N; ++i)
        if (noms[i] && (valeur >> i) & 1)
            l << QString::fromUtf8(noms[i]);
    return l.join(QStringLiteral(", "));
}

// Zero counts as "not reported" as well as an absent value, so a frequency of 0 leaves the cell
// empty instead of showing "0 MHz".
QString Entier(std::optional<std::uint16_t> v, const char* format)
{
    if (!v || *v == 0)
        return {};
    return QString::fromUtf8(format).arg(*v);
}

// Unlike Ns and Entier, Ko and Mo treat only an absent value as empty: a present zero prints "0
// KB" or "0 MB". Callers that want zero hidden check it themselves.
QString Ko(std::optional<std::uint64_t> n) { return n ? QStringLiteral("%1 KB").arg(*n) : QString(); }
QString Mo(std::optional<std::uint64_t> n) { return n ? QStringLiteral("%1 MB").arg(*n) : QString(); }
// A zero speed is hidden, as in Entier.
QString Ns(std::optional<std::uint8_t> n) { return n && *n ? QStringLiteral("%1 ns").arg(*n) : QString(); }

// The first rows of the system and of the board.
void Identite(Vue& v, const QString& modele, const QString& fabricant, const QString& version, const QString& numeroSerie)
{
    // Both the system (type 1) and the base board (type 2) begin with these four rows in this
    // order, so their views line up.
    v.Ligne(QStringLiteral("Modèle"), modele);
    v.Ligne(QStringLiteral("Constructeur"), fabricant);
    v.Ligne(QStringLiteral("Version"), version);
    v.Ligne(QStringLiteral("Numéro de série"), numeroSerie);
}

void Sonde(Vue& v, const StructureSmbios& s)
{
    // Units by kind: mV, tenths of a degree, mA; resolutions ten (a hundred for degrees) times finer.
    const SondeSmbios p = LireSonde(s);
    // Only types 26, 28 and 29 reach here. Anything that is not 26 or 28 is labelled mA.
    const bool temperature = s.type == 28;
    const QString unite = QString::fromUtf8(s.type == 26 ? "mV" : temperature ? "°C" : "mA");
    // Temperatures are divided by 10 and shown with one decimal; voltage and current are passed
    // with divisor 1 and no decimals.
    const double div = temperature ? 10 : 1;
    const int decimales = temperature ? 1 : 0;
    v.Entete(QStringLiteral("Description"), p.nom);
    v.Ligne(QStringLiteral("Type"), QStringLiteral("%1 - %2").arg(NomTableSmbios(s.type), NomOuCode(Emplacements, p.lieu)));
    v.Ligne(QStringLiteral("Statut"), NomOuCode(EtatsSonde, p.etat));
    v.Ligne(QStringLiteral("Min"), TexteMesure(p.minimum, div, decimales, unite));
    v.Ligne(QStringLiteral("Max"), TexteMesure(p.maximum, div, decimales, unite));
    // Resolution uses its own divisor and precision: 1000 with 3 decimals for temperature, 10 with
    // 1 decimal otherwise.
    v.Ligne(QStringLiteral("Résolution"), TexteMesure(p.resolution, temperature ? 1000 : 10, temperature ? 3 : 1, unite));
    v.Ligne(QStringLiteral("Tolérance"), TexteMesure(p.tolerance, div, decimales, unite));
    // Accuracy is in hundredths of a percent: a raw 150 becomes 1.50 and prints "1.50 %". An
    // absent value leaves the row empty.
    v.Ligne(QStringLiteral("Accuracy"), p.precision ? QStringLiteral("%1 %").arg(*p.precision / 100.0, 0, 'f', 2) : QString());
    v.Ligne(QStringLiteral("Value"), TexteMesure(p.valeur, div, decimales, unite));
}

} // namespace

// Each Vue method appends one LigneInfo to lignes_ in call order, so the order of calls in
// LignesSmbios is the display order. The trailing false is the check state, which only Coche rows
// use.
void Vue::Entete(const QString& libelle, const QString& valeur) { lignes_ << LigneInfo{LigneInfo::Style::Entete, libelle, valeur, false}; }
void Vue::Separateur() { lignes_ << LigneInfo{LigneInfo::Style::Separateur, {}, {}, false}; }
void Vue::Ligne(const QString& libelle, const QString& valeur) { lignes_ << LigneInfo{LigneInfo::Style::Normale, libelle, valeur, false}; }
// A known flag is stored both as the text "1" or "0" and as the bool. An absent flag gets empty
// text and false, so empty text is what tells "unknown" apart from "unchecked".
void Vue::Coche(const QString& libelle, std::optional<bool> coche)
{
    lignes_ << LigneInfo{LigneInfo::Style::Coche, libelle, coche ? QString(*coche ? "1" : "0") : QString(), coche.value_or(false)};
}

// Unlike NomOuCode, an unnamed type gives "Type N" rather than "unknown(N)". For example, 200
// gives "Type 200".
QString NomTableSmbios(int type)
{
    const QString n = Nom(TypesTables, type);
    return n.isEmpty() ? QStringLiteral("Type %1").arg(type) : n;
}

// Count of entries LireIntegres yields; valid sousElement values for types 10 and 41 run from 0 to
// this count minus 1.
int NombreIntegres(const StructureSmbios& s)
{
    return int(LireIntegres(s).size());
}

// Picks the short text that names the structure in a tree, usually its slot or device designation.
// Types without a dedicated case fall back to the table name.
QString LegendeSmbios(const StructureSmbios& s, int sousElement)
{
    switch (s.type) {
    case 4: return LireProcesseur(s).support;
    case 6: return LireModuleAncien(s).socket;
    case 7: return LireCache(s).nom;
    case 8: return NomOuCode(TypesPort, LirePort(s).type);
    case 9: return NomOuCode(TypesEmplacement, LireEmplacement(s).type);
    // QList::value returns a default-constructed entry for an out-of-range index, so a bad
    // sousElement gives an empty caption rather than a crash.
    case 10: case 41: return LireIntegres(s).value(sousElement).nom;
    case 17: return LirePeripheriqueMemoire(s).emplacement;
    case 26: case 28: case 29: return LireSonde(s).nom;
    case 27: return LireRefroidissement(s).nom;
    default: return NomTableSmbios(s.type);
    }
}

// Decodes the old module's type word with the same bit names as the memory controller's Types row.
QString TypeModule(const ModuleAncienSmbios& m)
{
    return Bits(TypesControleur, m.types);
}

// Appends the rows for structure s to v; sousElement is only read for types 10 and 41. Types 16
// and 5 emit the same labels in the same order, so both kinds of controller show the same layout.
void LignesSmbios(Vue& v, const StructureSmbios& s, int sousElement)
{
    switch (s.type) {
    case 0: {
        const BiosSmbios b = LireBios(s);
        // Uses romKo when it holds a value, even zero, and otherwise the extended size; for
        // example, romKo absent and romEtendueKo 16384 give "16384 KB".
        const auto ko = b.romKo ? b.romKo : b.romEtendueKo;
        v.Ligne(QStringLiteral("Fabricant"), b.fabricant);
        v.Ligne(QStringLiteral("Version"), b.version);
        v.Ligne(QStringLiteral("Date"), b.date);
        // A zero size, from either source, leaves the cell empty because Ko alone would print "0
        // KB".
        v.Ligne(QStringLiteral("Taille"), ko && *ko ? Ko(ko) : QString());
        break;
    }
    case 1: {
        const SystemeSmbios y = LireSysteme(s);
        Identite(v, y.modele, y.fabricant, y.version, y.numeroSerie);
        v.Ligne(QStringLiteral("Universal Unique ID"), y.uuid);
        break;
    }
    case 2: {
        const CarteSmbios c = LireCarte(s);
        Identite(v, c.modele, c.fabricant, c.version, c.numeroSerie);
        v.Ligne(QStringLiteral("Asset Tag"), c.etiquette);
        v.Ligne(QStringLiteral("Localisation dans le Chassis"), c.emplacement);
        break;
    }
    case 3: {
        const BoitierSmbios b = LireBoitier(s);
        v.Entete(QStringLiteral("Modèle"), NomOuCode(NomTypeBoitier, b.type));
        v.Ligne(QStringLiteral("Constructeur"), b.fabricant);
        v.Ligne(QStringLiteral("Version"), b.version);
        v.Ligne(QStringLiteral("Numéro de série"), b.numeroSerie);
        v.Ligne(QStringLiteral("Asset Tag"), b.etiquette);
        break;
    }
    case 4: {
        const ProcesseurSmbios p = LireProcesseur(s);
        v.Entete(QStringLiteral("Constructeur"), p.fabricant);
        v.Ligne(QStringLiteral("Socket Désignation"), p.support);
        v.Ligne(QStringLiteral("Upgrade"), NomOuCode(Supports, p.miseANiveau));
        v.Ligne(QStringLiteral("Interface"), NomOuCode(TypesProcesseur, p.type));
        v.Ligne(QStringLiteral("Voltage"), p.tensionV ? QStringLiteral("%1 V").arg(*p.tensionV, 0, 'f', 1) : QString());
        v.Ligne(QStringLiteral("Fréquence"), Entier(p.vitesseMhz, "%1 MHz"));
        v.Ligne(QStringLiteral("Horloge externe"), Entier(p.horlogeExterneMhz, "%1 MHz"));
        v.Ligne(QStringLiteral("Numéro de série"), p.numeroSerie);
        v.Ligne(QStringLiteral("Asset Tag"), p.etiquette);
        v.Ligne(QStringLiteral("Part Numéro"), p.reference);
        break;
    }
    case 5: {
        const ControleurMemoireSmbios c = LireControleurMemoire(s);
        // The controller gives its maximum module size as a power of two in MB: a value of 5
        // yields 1 << 5 = 32 MB.
        const auto maxi = c.tailleMaxLog2;
        v.Ligne(QStringLiteral("Nombre de Slots"), c.emplacements ? QString::number(*c.emplacements) : QString());
        v.Ligne(QStringLiteral("Courant Interleave"), NomOuCode(Entrelacements, c.entrelacementCourant));
        v.Ligne(QStringLiteral("Supporté Interleave"), NomOuCode(Entrelacements, c.entrelacementSupporte));
        v.Ligne(QStringLiteral("Vitesses"), Bits(VitessesControleur, c.vitesses));
        v.Ligne(QStringLiteral("Types"), Bits(TypesControleur, c.types));
        v.Ligne(QStringLiteral("Voltages"), Bits(TensionsControleur, c.tensions));
        // Exponents of 40 and up leave the cell empty instead of being shifted.
        v.Ligne(QStringLiteral("Maximum Slot Taille"), maxi && *maxi < 40 ? Mo(std::uint64_t(1) << *maxi) : QString());
        break;
    }
    case 16: {
        // Today's tables describe the controller as a memory array: only the slot count is known.
        const EnsembleMemoireSmbios e = LireEnsembleMemoire(s);
        v.Ligne(QStringLiteral("Nombre de Slots"), e.emplacements ? QString::number(*e.emplacements) : QString());
        // These rows carry labels only, so the array view keeps the six rows of case 5 with blank
        // values.
        v.Ligne(QStringLiteral("Courant Interleave"));
        v.Ligne(QStringLiteral("Supporté Interleave"));
        v.Ligne(QStringLiteral("Vitesses"));
        v.Ligne(QStringLiteral("Types"));
        v.Ligne(QStringLiteral("Voltages"));
        v.Ligne(QStringLiteral("Maximum Slot Taille"));
        break;
    }
    case 6: {
        const ModuleAncienSmbios m = LireModuleAncien(s);
        v.Entete(QStringLiteral("Socket Désignation"), m.socket);
        v.Ligne(QStringLiteral("Type"), TypeModule(m));
        v.Ligne(QStringLiteral("Taille"), m.tailleMo ? Mo(m.tailleMo) : QString());
        v.Ligne(QStringLiteral("Vitesse"), Ns(m.vitesseNs));
        break;
    }
    case 17: {
        const PeripheriqueMemoireSmbios p = LirePeripheriqueMemoire(s);
        // 0xFFFF marks a width as unknown and gives an empty cell, as does an absent one; 64 shows
        // as "64 b".
        const auto largeur = [](std::optional<std::uint16_t> l) { return l && *l != 0xFFFF ? QStringLiteral("%1 b").arg(*l) : QString(); };
        v.Entete(QStringLiteral("Device"), p.emplacement);
        v.Ligne(QStringLiteral("Bank"), p.banque);
        v.Ligne(QStringLiteral("Device Type"), NomOuCode(NomTypeMemoire, p.type));
        v.Ligne(QStringLiteral("Type Détails"), Bits(DetailsMemoire, p.details));
        v.Ligne(QStringLiteral("Form Factor"), NomOuCode(NomFormatMemoire, p.format));
        // A present size of 0 prints "0 MB" here, since no zero check is made before Mo.
        v.Ligne(QStringLiteral("Taille"), Mo(p.tailleMo));
        v.Ligne(QStringLiteral("Vitesse"), Entier(p.vitesseMhz, "%1 MHz"));
        v.Ligne(QStringLiteral("Total Largeur"), largeur(p.largeurTotale));
        v.Ligne(QStringLiteral("Données Largeur"), largeur(p.largeurDonnees));
        v.Ligne(QStringLiteral("Constructeur"), p.fabricant);
        v.Ligne(QStringLiteral("Numéro de série"), p.numeroSerie);
        v.Ligne(QStringLiteral("Asset Tag"), p.etiquette);
        v.Ligne(QStringLiteral("Part Numéro"), p.reference);
        break;
    }
    case 7: {
        const CacheSmbios c = LireCache(s);
        v.Entete(QStringLiteral("Socket Désignation"), c.nom);
        v.Ligne(QStringLiteral("Type"), NomOuCode(TypesCache, c.type));
        v.Ligne(QStringLiteral("Associativité"), NomOuCode(Associativites, c.associativite));
        // The SRAM word is optional, so it is unwrapped before Bits; an absent word gives an empty
        // cell.
        v.Ligne(QStringLiteral("SRAM"), c.sram ? Bits(TypesSram, *c.sram) : QString());
        v.Ligne(QStringLiteral("Taille"), Ko(c.tailleKo));
        v.Ligne(QStringLiteral("Maximum"), Ko(c.tailleMaxKo));
        v.Ligne(QStringLiteral("Vitesse"), Ns(c.vitesseNs));
        break;
    }
    case 8: {
        const PortSmbios p = LirePort(s);
        v.Entete(QStringLiteral("Type"), NomOuCode(TypesPort, p.type));
        v.Ligne(QStringLiteral("Interne Désignation"), p.interne);
        v.Ligne(QStringLiteral("Interne Connecteur"), NomOuCode(Connecteurs, p.connecteurInterne));
        v.Ligne(QStringLiteral("Externe Désignation"), p.externe);
        v.Ligne(QStringLiteral("Externe Connecteur"), NomOuCode(Connecteurs, p.connecteurExterne));
        break;
    }
    case 9: {
        const EmplacementSmbios e = LireEmplacement(s);
        v.Entete(QStringLiteral("Désignation"), e.nom);
        v.Ligne(QStringLiteral("Type"), NomOuCode(TypesEmplacement, e.type));
        v.Ligne(QStringLiteral("Données Bus"), NomOuCode(LargeursBus, e.largeurBus));
        v.Ligne(QStringLiteral("Courant Usage"), NomOuCode(Usages, e.usage));
        v.Ligne(QStringLiteral("Longueur"), NomOuCode(Longueurs, e.longueur));
        break;
    }
    case 10: case 41: {
        // An out-of-range sousElement yields a default IntegreSmbios, whose rows then show default
        // values.
        const IntegreSmbios i = LireIntegres(s).value(sousElement);
        v.Entete(QStringLiteral("Device"), i.nom);
        v.Ligne(QStringLiteral("Type"), NomOuCode(NomTypeIntegre, i.type));
        // The enable state is shown as a word rather than as a Coche row.
        v.Ligne(QStringLiteral("Statut"), i.actif ? QStringLiteral("Activé") : QStringLiteral("Désactivé"));
        break;
    }
    case 26: case 28: case 29:
        Sonde(v, s);
        break;
    case 27: {
        const RefroidissementSmbios r = LireRefroidissement(s);
        v.Entete(QStringLiteral("Description"), r.nom);
        // The cooling device's type cell is always the table name for 27, with no location part as
        // in the probe view.
        v.Ligne(QStringLiteral("Type"), NomTableSmbios(27));
        v.Ligne(QStringLiteral("Statut"), NomOuCode(EtatsSonde, r.etat));
        // Nominal speed in revolutions per minute; absent gives an empty cell, while a present
        // zero still prints "0 tr/min".
        v.Ligne(QStringLiteral("Value"), r.vitesseNominale ? QStringLiteral("%1 tr/min").arg(*r.vitesseNominale) : QString());
        break;
    }
    // Other types, including 11 to 15 and 18 and up apart from those handled above, add no rows,
    // so the view stays empty for them.
    default:
        break;
    }
}

} // namespace kv::explorateur
