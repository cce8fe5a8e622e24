/*
 * Turns decoded firmware-table structures into display rows. LegendeSmbios gives the caption of a
 * structure or of one of its sub-entries. LignesSmbios appends a structure's rows to a Vue.
 * NomTableSmbios, NombreIntegres, TailleModuleMo and TypeModule answer callers elsewhere. Fields
 * are read through the structure's Octet, Mot and Double accessors, which return optionals, and an
 * empty one leaves its row's value empty. Enumerated fields go through the NomCode tables with Nom
 * or NomOuCode, and bit fields through the name arrays with Bits. The Vue methods append rows in
 * call order, which becomes the display order.
 */
#include "programs/kv_configexplorer/VuesSmbios.h"

#include <QtEndian>
#include <algorithm>

namespace kv::explorateur {

using namespace kv::sysinfo;

namespace {

// A code and its UTF-8 display name. The tables are searched linearly, so their order does not
// affect lookup.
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
// Index 0 is null, so Bits never shows bit 0; name i appears when bit i is set.
constexpr const char* DetailsMemoire[] = {nullptr, "Autre", "Inconnu", "Fast-paged", "Static column", "Pseudo-static",
    "RAMBUS", "Synchrone", "CMOS", "EDO", "Window DRAM", "Cache DRAM", "Non volatile", "Registered (Buffered)",
    "Unbuffered (Unregistered)", "LRDIMM"};

constexpr NomCode EtatsSonde[] = {{1, "Autre"}, {2, "Inconnu"}, {3, "OK"}, {4, "Non critique"}, {5, "Critique"},
                                  {6, "Irrécupérable"}};
constexpr NomCode Emplacements[] = {{1, "Autre"}, {2, "Inconnu"}, {3, "Processeur"}, {4, "Disque"},
    {5, "Baie de périphérique"}, {6, "Module de gestion"}, {7, "Carte mère"}, {8, "Module mémoire"},
    {9, "Module processeur"}, {10, "Alimentation"}, {11, "Carte d'extension"}};

// An unlisted code gives an empty string, which callers treat as having no name.
template <std::size_t N>
QString Nom(const NomCode (&table)[N], int code)
{
    for (const NomCode& n : table)
        if (n.code == code)
            return QString::fromUtf8(n.nom);
    return {};
}

// A name, or "unknown(%d)" for a code the table does not name.
template <std::size_t N>
QString NomOuCode(const NomCode (&table)[N], std::optional<int> code)
{
    // An absent field gives an empty value, while a present code missing from the table gives
    // "unknown(N)": 200 against TypesCache gives "unknown(200)".
    if (!code)
        return {};
    const QString n = Nom(table, *code);
    return n.isEmpty() ? QStringLiteral("unknown(%1)").arg(*code) : n;
}

template <std::size_t N>
QString Bits(const char* const (&noms)[N], std::uint32_t valeur)
{
    QStringList l;
    // Bit i of valeur selects noms[i], and bits at or past N are ignored. With TypesControleur,
    // 0x0044 has bits 2 and 6 set and gives "Standard, ECC".
    for (std::size_t i = 0; i < N; ++i)
        if (noms[i] && (valeur >> i) & 1)
            l << QString::fromUtf8(noms[i]);
    return l.join(QStringLiteral(", "));
}

std::optional<int> Octet(const StructureSmbios& s, int position)
{
    const auto o = s.Octet(position);
    // Converts the accessor's value to optional<int> and keeps it absent when the field is absent.
    return o ? std::optional<int>(*o) : std::nullopt;
}

QString Hex(std::uint64_t v, int chiffres)
{
    // Pads to the given number of upper-case hex digits: Hex(10, 2) gives "0A".
    return QStringLiteral("%1").arg(v, chiffres, 16, QLatin1Char('0')).toUpper();
}

QString Uuid(const StructureSmbios& s)
{
    // Needs 8 bytes before the 16-byte value; anything shorter gives no UUID.
    if (s.formatee.size() < 8 + 16)
        return {};
    const auto* o = reinterpret_cast<const unsigned char*>(s.formatee.constData() + 8);
    bool zero = true, ff = true;
    for (int i = 0; i < 16; ++i) {
        zero &= o[i] == 0;
        ff &= o[i] == 0xFF;
    }
    // Bytes that are all zero or all 0xFF give an empty value.
    if (zero || ff)
        return {};
    // The first three fields are little-endian since version 2.6.
    const int ordre[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    QString t;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            t += QLatin1Char('-');
        t += Hex(o[ordre[i]], 2);
    }
    return t;
}

// Cache sizes in KB: bit 15 (31 in the long field) means 64 KB units.
std::uint64_t TailleCacheKo(const StructureSmbios& s, int court, int long_)
{
    // A missing short field gives 0. Example: 0x8010 has bit 15 set, so it gives 0x0010 × 64 =
    // 1024 KB, while 0x0200 gives 512 KB.
    const auto c = s.Mot(court);
    if (!c)
        return 0;
    // 0xFFFF in the short field defers to the long one. If the long one is absent, the short field
    // is still decoded, giving 0x7FFF × 64 KB.
    if (*c == 0xFFFF)
        if (const auto l = s.Double(long_))
            return (*l >> 31) & 1 ? std::uint64_t(*l & 0x7FFFFFFF) * 64 : *l & 0x7FFFFFFF;
    return (*c >> 15) & 1 ? std::uint64_t(*c & 0x7FFF) * 64 : *c & 0x7FFF;
}

// A probe reading (0x8000 is unknown) divided into its unit.
QString Mesure(const StructureSmbios& s, int position, double diviseur, int decimales, const char* unite)
{
    const auto v = s.Mot(position);
    if (!v || *v == 0x8000)
        return {};
    // The word is read as signed, so a temperature of 0xFFF6 shows "-1.0 °C".
    return QStringLiteral("%1 %2").arg(std::int16_t(*v) / diviseur, 0, 'f', decimales).arg(QString::fromUtf8(unite));
}

// inconnu is the raw value treated as absent: 0 by default, 0xFFFF for memory widths, and 0x8000
// for the fan speed.
QString Entier(std::optional<std::uint16_t> v, const char* format, std::uint16_t inconnu = 0)
{
    if (!v || *v == inconnu)
        return {};
    return QString::fromUtf8(format).arg(*v);
}

void Sonde(Vue& v, const StructureSmbios& s)
{
    // Units by kind: mV, tenths of a degree, mA; resolutions ten (a hundred for degrees) times finer.
    const bool temperature = s.type == 28;
    // Only types 26, 28 and 29 are sent here, so every type other than 26 and 28 shows mA.
    const char* unite = s.type == 26 ? "mV" : temperature ? "°C" : "mA";
    const double div = temperature ? 10 : 1;
    // The byte packs two fields: the low five bits hold the location and the top three the status.
    // 0x63 gives location 3 ("Processeur") and status 3 ("OK").
    const int lieu = Octet(s, 5).value_or(0);
    v.Entete(QStringLiteral("Description"), s.Chaine(4));
    v.Ligne(QStringLiteral("Type"), QStringLiteral("%1 - %2").arg(NomTableSmbios(s.type), NomOuCode(Emplacements, lieu & 0x1F)));
    v.Ligne(QStringLiteral("Statut"), NomOuCode(EtatsSonde, lieu >> 5));
    v.Ligne(QStringLiteral("Min"), Mesure(s, 8, div, temperature ? 1 : 0, unite));
    v.Ligne(QStringLiteral("Max"), Mesure(s, 6, div, temperature ? 1 : 0, unite));
    // The resolution has its own divisor: 1000 with three decimals for temperature, otherwise 10
    // with one. A raw 5 shows "0.005 °C" or "0.5 mV".
    v.Ligne(QStringLiteral("Résolution"), Mesure(s, 0x0A, temperature ? 1000 : 10, temperature ? 3 : 1, unite));
    v.Ligne(QStringLiteral("Tolérance"), Mesure(s, 0x0C, div, temperature ? 1 : 0, unite));
    const auto precision = s.Mot(0x0E);
    // Read unsigned, in hundredths of a percent: 150 shows "1.50 %".
    v.Ligne(QStringLiteral("Accuracy"), precision && *precision != 0x8000 ? QStringLiteral("%1 %").arg(*precision / 100.0, 0, 'f', 2) : QString());
    v.Ligne(QStringLiteral("Value"), Mesure(s, 0x14, div, temperature ? 1 : 0, unite));
}

} // namespace

// Each Vue method appends one LigneInfo. The last field is the check state, which is false except
// for Coche.
void Vue::Entete(const QString& libelle, const QString& valeur) { lignes_ << LigneInfo{LigneInfo::Style::Entete, libelle, valeur, false}; }
void Vue::Separateur() { lignes_ << LigneInfo{LigneInfo::Style::Separateur, {}, {}, false}; }
void Vue::Ligne(const QString& libelle, const QString& valeur) { lignes_ << LigneInfo{LigneInfo::Style::Normale, libelle, valeur, false}; }
void Vue::Coche(const QString& libelle, std::optional<bool> coche)
{
    // An absent value leaves the text empty and the box unticked. true gives "1", which the XML
    // stylesheet shows as a ticked box.
    lignes_ << LigneInfo{LigneInfo::Style::Coche, libelle, coche ? QString(*coche ? "1" : "0") : QString(), coche.value_or(false)};
}

QString NomTableSmbios(int type)
{
    // An unlisted type falls back to "Type N": 200 gives "Type 200".
    const QString n = Nom(TypesTables, type);
    return n.isEmpty() ? QStringLiteral("Type %1").arg(type) : n;
}

int NombreIntegres(const StructureSmbios& s)
{
    // Type 41 stands for one device. Type 10 counts two bytes per device past the first four, so 8
    // bytes give 2, and fewer than 6 give 0.
    if (s.type == 41)
        return 1;
    return s.type == 10 ? std::max(0, int(s.formatee.size() - 4) / 2) : 0;
}

std::uint64_t TailleModuleMo(const StructureSmbios& s)
{
    // The low seven bits of byte 9 are a power of two in MB. 0x7D and above, or a missing byte
    // (taken as 0x7F), give 0. For example, 0x0A gives 1024.
    const int n = Octet(s, 9).value_or(0x7F) & 0x7F;
    return n >= 0x7D ? 0 : std::uint64_t(1) << std::min(n, 40);
}

QString TypeModule(const StructureSmbios& s)
{
    // Decodes the word at 7 with the controller's type names; a missing word gives an empty
    // string.
    return Bits(TypesControleur, s.Mot(7).value_or(0));
}

QString LegendeSmbios(const StructureSmbios& s, int sousElement)
{
    // For type 10, each sub-entry has its own string index: entry 0 at byte 5, entry 1 at byte 7.
    // Unlisted types fall back to the table name.
    switch (s.type) {
    case 4: case 6: case 7: return s.Chaine(4);
    case 8: return NomOuCode(TypesPort, Octet(s, 8));
    case 9: return NomOuCode(TypesEmplacement, Octet(s, 5));
    case 10: return s.Chaine(5 + 2 * sousElement);
    case 41: return s.Chaine(4);
    case 17: return s.Chaine(0x10);
    case 26: case 28: case 29: return s.Chaine(4);
    case 27: return s.Chaine(0x0E);
    default: return NomTableSmbios(s.type);
    }
}

// Picks the rows by structure type; sousElement matters only to types 10 and 41. Types without a
// case add nothing.
void LignesSmbios(Vue& v, const StructureSmbios& s, int sousElement)
{
    // Formats a size in MB; an empty optional gives an empty value.
    const auto mo = [](std::optional<std::uint64_t> n) { return n ? QStringLiteral("%1 MB").arg(*n) : QString(); };
    switch (s.type) {
    case 0: {
        std::optional<std::uint64_t> ko;
        // Byte 9 counts 64 KB blocks minus one, so 0x0F gives 1024 KB. 0xFF or a missing byte
        // switches to the word at 0x18. There the top two bits set the unit: 1 multiplies the low
        // 14 bits by 1024 × 1024, any other value by 1024, so 0x0010 gives 16384 KB.
        if (const auto rom = s.Octet(9); rom && *rom != 0xFF)
            ko = (std::uint64_t(*rom) + 1) * 64;
        else if (const auto etendue = s.Mot(0x18))
            ko = std::uint64_t(*etendue & 0x3FFF) * ((*etendue >> 14) == 1 ? 1024 * 1024 : 1024);
        v.Ligne(QStringLiteral("Fabricant"), s.Chaine(4));
        v.Ligne(QStringLiteral("Version"), s.Chaine(5));
        v.Ligne(QStringLiteral("Date"), s.Chaine(8));
        // A computed size of zero is shown as empty.
        v.Ligne(QStringLiteral("Taille"), ko && *ko ? QStringLiteral("%1 KB").arg(*ko) : QString());
        break;
    }
    case 1:
        v.Ligne(QStringLiteral("Modèle"), s.Chaine(5));
        v.Ligne(QStringLiteral("Constructeur"), s.Chaine(4));
        v.Ligne(QStringLiteral("Version"), s.Chaine(6));
        v.Ligne(QStringLiteral("Numéro de série"), s.Chaine(7));
        v.Ligne(QStringLiteral("Universal Unique ID"), Uuid(s));
        break;
    case 2:
        v.Ligne(QStringLiteral("Modèle"), s.Chaine(5));
        v.Ligne(QStringLiteral("Constructeur"), s.Chaine(4));
        v.Ligne(QStringLiteral("Version"), s.Chaine(6));
        v.Ligne(QStringLiteral("Numéro de série"), s.Chaine(7));
        v.Ligne(QStringLiteral("Asset Tag"), s.Chaine(8));
        v.Ligne(QStringLiteral("Localisation dans le Chassis"), s.Chaine(0x0A));
        break;
    case 3: {
        const auto type = Octet(s, 5);
        // Bit 7 of the type byte is masked off before the lookup and in the "unknown(N)" text.
        const QString nom = type ? NomTypeBoitier(*type & 0x7F) : QString();
        v.Entete(QStringLiteral("Modèle"), nom.isEmpty() && type ? QStringLiteral("unknown(%1)").arg(*type & 0x7F) : nom);
        v.Ligne(QStringLiteral("Constructeur"), s.Chaine(4));
        v.Ligne(QStringLiteral("Version"), s.Chaine(6));
        v.Ligne(QStringLiteral("Numéro de série"), s.Chaine(7));
        v.Ligne(QStringLiteral("Asset Tag"), s.Chaine(8));
        break;
    }
    case 4: {
        QString tension;
        // With bit 7 set, the low seven bits are tenths of a volt, so 0x8C gives 1.2 V. Otherwise
        // the lowest set bit among the low three picks 5, 3.3 or 2.9 V, so 0x06 shows 3.3 V.
        if (const auto t = s.Octet(0x11); t && (*t & 0x80))
            tension = QStringLiteral("%1 V").arg((*t & 0x7F) / 10.0, 0, 'f', 1);
        else if (t && (*t & 7))
            tension = QStringLiteral("%1 V").arg(*t & 1 ? 5.0 : *t & 2 ? 3.3 : 2.9, 0, 'f', 1);
        v.Entete(QStringLiteral("Constructeur"), s.Chaine(7));
        v.Ligne(QStringLiteral("Socket Désignation"), s.Chaine(4));
        v.Ligne(QStringLiteral("Upgrade"), NomOuCode(Supports, Octet(s, 0x19)));
        v.Ligne(QStringLiteral("Interface"), NomOuCode(TypesProcesseur, Octet(s, 5)));
        v.Ligne(QStringLiteral("Voltage"), tension);
        // Entier treats 0 as unknown, so an unset speed shows nothing.
        v.Ligne(QStringLiteral("Fréquence"), Entier(s.Mot(0x16), "%1 MHz"));
        v.Ligne(QStringLiteral("Horloge externe"), Entier(s.Mot(0x12), "%1 MHz"));
        v.Ligne(QStringLiteral("Numéro de série"), s.Chaine(0x20));
        v.Ligne(QStringLiteral("Asset Tag"), s.Chaine(0x21));
        v.Ligne(QStringLiteral("Part Numéro"), s.Chaine(0x22));
        break;
    }
    case 5: {
        const auto maxi = s.Octet(8);
        v.Ligne(QStringLiteral("Nombre de Slots"), Octet(s, 0x0E) ? QString::number(*Octet(s, 0x0E)) : QString());
        v.Ligne(QStringLiteral("Courant Interleave"), NomOuCode(Entrelacements, Octet(s, 7)));
        v.Ligne(QStringLiteral("Supporté Interleave"), NomOuCode(Entrelacements, Octet(s, 6)));
        v.Ligne(QStringLiteral("Vitesses"), Bits(VitessesControleur, s.Mot(9).value_or(0)));
        v.Ligne(QStringLiteral("Types"), Bits(TypesControleur, s.Mot(0x0B).value_or(0)));
        v.Ligne(QStringLiteral("Voltages"), Bits(TensionsControleur, s.Octet(0x0D).value_or(0)));
        // Byte 8 is a power of two in MB: 5 gives "32 MB". Values of 40 or more are left empty,
        // which also keeps the shift in range.
        v.Ligne(QStringLiteral("Maximum Slot Taille"), maxi && *maxi < 40 ? mo(std::uint64_t(1) << *maxi) : QString());
        break;
    }
    case 16:
        // Today's tables describe the controller as a memory array: only the slot count is known.
        v.Ligne(QStringLiteral("Nombre de Slots"), s.Mot(0x0D) ? QString::number(*s.Mot(0x0D)) : QString());
        // These carry the same labels as type 5, with empty values.
        v.Ligne(QStringLiteral("Courant Interleave"));
        v.Ligne(QStringLiteral("Supporté Interleave"));
        v.Ligne(QStringLiteral("Vitesses"));
        v.Ligne(QStringLiteral("Types"));
        v.Ligne(QStringLiteral("Voltages"));
        v.Ligne(QStringLiteral("Maximum Slot Taille"));
        break;
    case 6: {
        const auto vitesse = s.Octet(6);
        v.Entete(QStringLiteral("Socket Désignation"), s.Chaine(4));
        v.Ligne(QStringLiteral("Type"), TypeModule(s));
        // A size of 0 counts as unknown and shows empty.
        v.Ligne(QStringLiteral("Taille"), TailleModuleMo(s) ? mo(TailleModuleMo(s)) : QString());
        v.Ligne(QStringLiteral("Vitesse"), vitesse && *vitesse ? QStringLiteral("%1 ns").arg(*vitesse) : QString());
        break;
    }
    case 17: {
        const auto type = Octet(s, 0x12);
        const auto format = Octet(s, 0x0E);
        // A width of 0xFFFF counts as unknown and shows empty.
        const auto largeur = [&](int position) { return Entier(s.Mot(position), "%1 b", 0xFFFF); };
        const auto taille = TailleMemoireMo(s);
        v.Entete(QStringLiteral("Device"), s.Chaine(0x10));
        v.Ligne(QStringLiteral("Bank"), s.Chaine(0x11));
        // Device Type and Form Factor show "unknown(N)" for codes that the name functions do not
        // know, and are empty only when the byte is missing.
        v.Ligne(QStringLiteral("Device Type"), type ? (NomTypeMemoire(*type).isEmpty() ? QStringLiteral("unknown(%1)").arg(*type) : NomTypeMemoire(*type)) : QString());
        v.Ligne(QStringLiteral("Type Détails"), Bits(DetailsMemoire, s.Mot(0x13).value_or(0)));
        v.Ligne(QStringLiteral("Form Factor"), format ? (NomFormatMemoire(*format).isEmpty() ? QStringLiteral("unknown(%1)").arg(*format) : NomFormatMemoire(*format)) : QString());
        v.Ligne(QStringLiteral("Taille"), mo(taille));
        v.Ligne(QStringLiteral("Vitesse"), Entier(s.Mot(0x15), "%1 MHz"));
        v.Ligne(QStringLiteral("Total Largeur"), largeur(8));
        v.Ligne(QStringLiteral("Données Largeur"), largeur(0x0A));
        v.Ligne(QStringLiteral("Constructeur"), s.Chaine(0x17));
        v.Ligne(QStringLiteral("Numéro de série"), s.Chaine(0x18));
        v.Ligne(QStringLiteral("Asset Tag"), s.Chaine(0x19));
        v.Ligne(QStringLiteral("Part Numéro"), s.Chaine(0x1A));
        break;
    }
    case 7: {
        const auto sram = s.Mot(0x0D);
        const auto vitesse = s.Octet(0x0F);
        v.Entete(QStringLiteral("Socket Désignation"), s.Chaine(4));
        v.Ligne(QStringLiteral("Type"), NomOuCode(TypesCache, Octet(s, 0x11)));
        v.Ligne(QStringLiteral("Associativité"), NomOuCode(Associativites, Octet(s, 0x12)));
        v.Ligne(QStringLiteral("SRAM"), sram ? Bits(TypesSram, *sram) : QString());
        // Both cache sizes always show a number; a missing short field gives "0 KB".
        v.Ligne(QStringLiteral("Taille"), QStringLiteral("%1 KB").arg(TailleCacheKo(s, 9, 0x17)));
        v.Ligne(QStringLiteral("Maximum"), QStringLiteral("%1 KB").arg(TailleCacheKo(s, 7, 0x13)));
        v.Ligne(QStringLiteral("Vitesse"), vitesse && *vitesse ? QStringLiteral("%1 ns").arg(*vitesse) : QString());
        break;
    }
    case 8:
        v.Entete(QStringLiteral("Type"), NomOuCode(TypesPort, Octet(s, 8)));
        v.Ligne(QStringLiteral("Interne Désignation"), s.Chaine(4));
        v.Ligne(QStringLiteral("Interne Connecteur"), NomOuCode(Connecteurs, Octet(s, 5)));
        v.Ligne(QStringLiteral("Externe Désignation"), s.Chaine(6));
        v.Ligne(QStringLiteral("Externe Connecteur"), NomOuCode(Connecteurs, Octet(s, 7)));
        break;
    case 9:
        v.Entete(QStringLiteral("Désignation"), s.Chaine(4));
        v.Ligne(QStringLiteral("Type"), NomOuCode(TypesEmplacement, Octet(s, 5)));
        v.Ligne(QStringLiteral("Données Bus"), NomOuCode(LargeursBus, Octet(s, 6)));
        v.Ligne(QStringLiteral("Courant Usage"), NomOuCode(Usages, Octet(s, 7)));
        v.Ligne(QStringLiteral("Longueur"), NomOuCode(Longueurs, Octet(s, 8)));
        break;
    case 10: case 41: {
        // Type 10 reads the type byte of its sub-entry (byte 4, 6, …) and type 41 reads byte 5; a
        // missing byte counts as 0. Bit 7 is the enabled flag and the low seven bits are the type,
        // so 0x83 is type 3, enabled.
        const int t = Octet(s, s.type == 10 ? 4 + 2 * sousElement : 5).value_or(0);
        const QString type = NomTypeIntegre(t & 0x7F);
        v.Entete(QStringLiteral("Device"), LegendeSmbios(s, sousElement));
        v.Ligne(QStringLiteral("Type"), type.isEmpty() ? QStringLiteral("unknown(%1)").arg(t & 0x7F) : type);
        v.Ligne(QStringLiteral("Statut"), t & 0x80 ? QStringLiteral("Activé") : QStringLiteral("Désactivé"));
        break;
    }
    case 26: case 28: case 29:
        Sonde(v, s);
        break;
    case 27:
        v.Entete(QStringLiteral("Description"), s.Chaine(0x0E));
        v.Ligne(QStringLiteral("Type"), NomTableSmbios(27));
        // The status is taken from the top three bits of byte 6.
        v.Ligne(QStringLiteral("Statut"), NomOuCode(EtatsSonde, Octet(s, 6).value_or(0) >> 5));
        // 0x8000 marks an unknown fan speed, which shows empty.
        v.Ligne(QStringLiteral("Value"), Entier(s.Mot(0x0C), "%1 tr/min", 0x8000));
        break;
    // Types without their own case add no rows.
    default:
        break;
    }
}

} // namespace kv::explorateur
