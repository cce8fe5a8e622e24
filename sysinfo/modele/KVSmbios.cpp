/*
 * Reads a raw SMBIOS table and turns it into labelled elements for the pages. DecouperSmbios cuts
 * the table into structures, each with its formatted area and its list of strings. The Lire
 * readers then take fields at fixed offsets through the bounds-checked accessors, which yield
 * nullopt or an empty string when a structure is too short. Size, voltage and sensor encodings are
 * decoded along the way. ElementsSmbios selects the structures of one kind and fills Elements in
 * display order, using the name tables to turn codes into text.
 */
#include "sysinfo/modele/KVSmbios.h"

#include <QtEndian>
#include <algorithm>

namespace kv::sysinfo {

namespace {

// A table larger than this is not a real firmware table.
constexpr qsizetype TailleMaxTable = 1 << 20;

// An index out of range, or pointing at a null entry, gives an empty name.
QString Nom(const char* const* noms, int nombre, int index)
{
    return index >= 0 && index < nombre && noms[index] ? QString::fromUtf8(noms[index]) : QString();
}

// Memory types from the type 17 table (index = value).
constexpr const char* TypesMemoire[] = {
    nullptr, "Autre", "Inconnu", "DRAM", "EDRAM", "VRAM", "SRAM", "RAM", "ROM", "FLASH", "EEPROM",
    "FEPROM", "EPROM", "CDRAM", "3DRAM", "SDRAM", "SGRAM", "RDRAM", "DDR", "DDR2", "DDR2 FB-DIMM",
    nullptr, nullptr, nullptr, "DDR3", "FBD2", "DDR4", "LPDDR", "LPDDR2", "LPDDR3", "LPDDR4",
    "Logical non-volatile device", "HBM", "HBM2", "DDR5", "LPDDR5", "HBM3"};
// In these tables the index is the raw code. Null entries mark codes that have no name.
constexpr const char* FormatsMemoire[] = {
    nullptr, "Autre", "Inconnu", "SIMM", "SIP", "Chip", "DIP", "ZIP", "Proprietary Card", "DIMM",
    "TSOP", "Row of chips", "RIMM", "SODIMM", "SRIMM", "FB-DIMM", "Die"};
constexpr const char* TypesBoitier[] = {
    nullptr, "Autre", "Inconnu", "Desktop", "Low Profile Desktop", "Pizza Box", "Mini Tower", "Tower",
    "Portable", "Laptop", "Notebook", "Hand Held", "Docking Station", "All in One", "Sub Notebook",
    "Space-saving", "Lunch Box", "Main Server Chassis", "Expansion Chassis", "SubChassis",
    "Bus Expansion Chassis", "Peripheral Chassis", "RAID Chassis", "Rack Mount Chassis",
    "Sealed-case PC", "Multi-system chassis", "Compact PCI", "Advanced TCA", "Blade",
    "Blade Enclosure", "Tablet", "Convertible", "Detachable", "IoT Gateway", "Embedded PC",
    "Mini PC", "Stick PC"};
constexpr const char* TypesIntegres[] = {
    nullptr, "Autre", "Inconnu", "Vidéo", "Contrôleur SCSI", "Ethernet", "Token Ring", "Son",
    "PATA", "SATA", "SAS", "LAN sans fil", "Bluetooth", "WWAN", "eMMC", "NVMe", "UFS"};

QString Hex(std::uint64_t v, int chiffres)
{
    // The value is zero-padded to `chiffres` digits in uppercase: Hex(10, 2) gives "0A".
    return QStringLiteral("%1").arg(v, chiffres, 16, QLatin1Char('0')).toUpper();
}

QString Uuid(const StructureSmbios& s, int pos)
{
    // The UUID needs all 16 bytes, starting at pos, inside the formatted area.
    if (s.formatee.size() < pos + 16)
        return {};
    const auto* o = reinterpret_cast<const unsigned char*>(s.formatee.constData() + pos);
    bool tousZero = true, tousFf = true;
    for (int i = 0; i < 16; ++i) {
        tousZero &= o[i] == 0;
        tousFf &= o[i] == 0xFF;
    }
    // A UUID that is all zero bytes or all 0xFF bytes is shown as no UUID.
    if (tousZero || tousFf)
        return {};
    // The first three fields are little-endian since SMBIOS 2.6.
    QString t;
    // Bytes 00 11 22 … FF read as "33221100-5544-7766-8899-AABBCCDDEEFF". Hyphens go before output
    // bytes 4, 6, 8 and 10, giving groups of 8-4-4-4-12 hex digits.
    const int ordre[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            t += QLatin1Char('-');
        t += Hex(o[ordre[i]], 2);
    }
    return t;
}

QString TexteTaille(std::uint64_t ko)
{
    // The largest unit that divides exactly is used: 2048 gives "2 Mo", 1048576 gives "1 Go", and
    // 1536 stays "1536 Ko".
    if (ko >= 1024 * 1024 && ko % (1024 * 1024) == 0)
        return QStringLiteral("%1 Go").arg(ko / (1024 * 1024));
    if (ko >= 1024 && ko % 1024 == 0)
        return QStringLiteral("%1 Mo").arg(ko / 1024);
    return QStringLiteral("%1 Ko").arg(ko);
}

// Cache sizes: bit 15 (or 31) set means 64 KB units.
std::uint64_t TailleCacheKo(std::uint32_t v, int bitGranularite)
{
    // With bit 15, the mask is 0x7FFF: 0x8010 gives 16 × 64 = 1024 Ko, while 0x0100 gives 256 Ko.
    const std::uint32_t masque = (std::uint32_t(1) << bitGranularite) - 1;
    const std::uint64_t n = v & masque;
    return (v >> bitGranularite) & 1 ? n * 64 : n;
}

std::uint64_t TailleCache(const StructureSmbios& s, int pos16, int pos32)
{
    const auto court = s.Mot(pos16);
    if (!court)
        return 0;
    // 0xFFFF sends the reader to the 32-bit field. When that field lies beyond the formatted area,
    // the 16-bit value is decoded as it is.
    if (*court == 0xFFFF) {
        if (const auto long_ = s.Double(pos32))
            return TailleCacheKo(*long_, 31);
    }
    return TailleCacheKo(*court, 15);
}

std::optional<int> Code(const StructureSmbios& s, int position)
{
    const auto o = s.Octet(position);
    return o ? std::optional<int>(*o) : std::nullopt;
}

// A reading field: 0x8000 means unknown.
std::optional<std::uint16_t> Lecture(const StructureSmbios& s, int position)
{
    const auto v = s.Mot(position);
    // An absent field and the unknown marker both give nullopt, so no row is written for them.
    return v && *v != 0x8000 ? v : std::nullopt;
}

std::optional<std::int16_t> Signee(std::optional<std::uint16_t> v)
{
    // The raw bits are reinterpreted as a signed value: 0xFFF6 gives -10.
    return v ? std::optional<std::int16_t>(std::int16_t(*v)) : std::nullopt;
}

} // namespace

std::optional<std::uint8_t> StructureSmbios::Octet(int position) const
{
    // Each accessor needs every byte of the field inside the formatted area; otherwise it gives
    // nullopt. Multi-byte fields are read little-endian.
    if (position < 0 || position + 1 > formatee.size())
        return std::nullopt;
    return std::uint8_t(formatee[position]);
}

std::optional<std::uint16_t> StructureSmbios::Mot(int position) const
{
    if (position < 0 || position + 2 > formatee.size())
        return std::nullopt;
    return qFromLittleEndian<quint16>(formatee.constData() + position);
}

std::optional<std::uint32_t> StructureSmbios::Double(int position) const
{
    if (position < 0 || position + 4 > formatee.size())
        return std::nullopt;
    return qFromLittleEndian<quint32>(formatee.constData() + position);
}

std::optional<std::uint64_t> StructureSmbios::Quadruple(int position) const
{
    if (position < 0 || position + 8 > formatee.size())
        return std::nullopt;
    return qFromLittleEndian<quint64>(formatee.constData() + position);
}

QString StructureSmbios::Chaine(int position) const
{
    const auto n = Octet(position);
    // String numbers start at 1 and 0 means no string. A number larger than the string count also
    // gives an empty string.
    if (!n || *n == 0 || *n > chaines.size())
        return {};
    return chaines[*n - 1].trimmed();
}

BiosSmbios LireBios(const StructureSmbios& s)
{
    BiosSmbios b;
    b.fabricant = s.Chaine(4);
    b.version = s.Chaine(5);
    b.date = s.Chaine(8);
    // The ROM size is (n + 1) × 64 Ko: n = 0x0F gives 1024 Ko, shown as "1 Mo". The value 0xFF
    // defers to the extended field.
    if (const auto rom = s.Octet(9); rom && *rom != 0xFF)
        b.romKo = (std::uint64_t(*rom) + 1) * 64;
    // Bits 14-15 give the unit: 0 for MB, 1 for GB.
    if (const auto etendue = s.Mot(0x18))
        b.romEtendueKo = std::uint64_t(*etendue & 0x3FFF) * ((*etendue >> 14) == 1 ? 1024 * 1024 : 1024);
    // A major revision of 0xFF means none is given. The minor revision defaults to 0 when its byte
    // is missing.
    if (const auto maj = s.Octet(0x14); maj && *maj != 0xFF) {
        b.revisionMajeure = maj;
        b.revisionMineure = s.Octet(0x15).value_or(0);
    }
    return b;
}

SystemeSmbios LireSysteme(const StructureSmbios& s)
{
    return {s.Chaine(4), s.Chaine(5), s.Chaine(6), s.Chaine(7), Uuid(s, 8), s.Chaine(0x19), s.Chaine(0x1A)};
}

CarteSmbios LireCarte(const StructureSmbios& s)
{
    return {s.Chaine(4), s.Chaine(5), s.Chaine(6), s.Chaine(7), s.Chaine(8), s.Chaine(0x0A)};
}

BoitierSmbios LireBoitier(const StructureSmbios& s)
{
    BoitierSmbios b{s.Chaine(4), s.Chaine(6), s.Chaine(7), s.Chaine(8), std::nullopt};
    // Bit 7 of the type byte is masked out, so only bits 0 to 6 index TypesBoitier.
    if (const auto type = s.Octet(5))
        b.type = *type & 0x7F;
    return b;
}

ProcesseurSmbios LireProcesseur(const StructureSmbios& s)
{
    ProcesseurSmbios p;
    p.support = s.Chaine(4);
    p.fabricant = s.Chaine(7);
    p.version = s.Chaine(0x10);
    p.numeroSerie = s.Chaine(0x20);
    p.etiquette = s.Chaine(0x21);
    p.reference = s.Chaine(0x22);
    p.type = Code(s, 5);
    p.miseANiveau = Code(s, 0x19);
    // Bit 7: the current voltage in tenths; otherwise bits 0-2 list the voltages the socket takes.
    if (const auto t = s.Octet(0x11); t && (*t & 0x80))
        p.tensionV = (*t & 0x7F) / 10.0;
    else if (t && (*t & 7))
        p.tensionV = *t & 1 ? 5.0 : *t & 2 ? 3.3 : 2.9;
    p.horlogeExterneMhz = s.Mot(0x12);
    p.vitesseMaxMhz = s.Mot(0x14);
    p.vitesseMhz = s.Mot(0x16);
    p.coeurs = s.Octet(0x23);
    p.threads = s.Octet(0x25);
    return p;
}

ControleurMemoireSmbios LireControleurMemoire(const StructureSmbios& s)
{
    ControleurMemoireSmbios c;
    c.entrelacementSupporte = Code(s, 6);
    c.entrelacementCourant = Code(s, 7);
    c.tailleMaxLog2 = s.Octet(8);
    c.vitesses = s.Mot(9).value_or(0);
    c.types = s.Mot(0x0B).value_or(0);
    c.tensions = s.Octet(0x0D).value_or(0);
    c.emplacements = Code(s, 0x0E);
    return c;
}

ModuleAncienSmbios LireModuleAncien(const StructureSmbios& s)
{
    ModuleAncienSmbios m;
    m.socket = s.Chaine(4);
    m.vitesseNs = s.Octet(6);
    m.types = s.Mot(7).value_or(0);
    // The installed size is 2^n MB; 0x7D to 0x7F: not determinable, not enabled, not installed.
    const int n = s.Octet(9).value_or(0x7F) & 0x7F;
    // n = 3 gives 8 Mo. A missing byte defaults to 0x7F and gives 0. The shift is capped at 40.
    m.tailleMo = n >= 0x7D ? 0 : std::uint64_t(1) << std::min(n, 40);
    return m;
}

CacheSmbios LireCache(const StructureSmbios& s)
{
    CacheSmbios c;
    c.nom = s.Chaine(4);
    // The level is bits 0 to 2 of the configuration word plus one: 0x0181 gives L2.
    c.niveau = (s.Mot(5).value_or(0) & 7) + 1;
    c.tailleMaxKo = TailleCache(s, 7, 0x13);
    c.tailleKo = TailleCache(s, 9, 0x17);
    c.sram = s.Mot(0x0D);
    c.vitesseNs = s.Octet(0x0F);
    c.type = Code(s, 0x11);
    c.associativite = Code(s, 0x12);
    return c;
}

PortSmbios LirePort(const StructureSmbios& s)
{
    return {s.Chaine(4), s.Chaine(6), Code(s, 5), Code(s, 7), Code(s, 8)};
}

EmplacementSmbios LireEmplacement(const StructureSmbios& s)
{
    return {s.Chaine(4), Code(s, 5), Code(s, 6), Code(s, 7), Code(s, 8)};
}

QList<IntegreSmbios> LireIntegres(const StructureSmbios& s)
{
    QList<IntegreSmbios> integres;
    const auto integre = [&](int nom, int type) {
        const int t = s.Octet(type).value_or(0);
        integres << IntegreSmbios{s.Chaine(nom), t & 0x7F, (t & 0x80) != 0};
    };
    // Type 41 holds a single device. Type 10 holds (type, string) pairs from offset 4, and a pair
    // is read only while both its bytes fit: a length of 8 gives two devices. Every other type
    // gives an empty list.
    if (s.type == 41) {
        integre(4, 5);
    } else if (s.type == 10) {
        // Pairs of (type, string) after the header; the count comes from the length.
        for (int i = 0; 4 + 2 * i + 1 < s.formatee.size(); ++i)
            integre(5 + 2 * i, 4 + 2 * i);
    }
    return integres;
}

EnsembleMemoireSmbios LireEnsembleMemoire(const StructureSmbios& s)
{
    EnsembleMemoireSmbios e;
    e.capaciteMaxKo = s.Double(7).value_or(0);
    // The extended field is in bytes, so it is divided by 1024 to give Ko like the 32-bit field.
    if (e.capaciteMaxKo == 0x80000000)  // in the extended field, in bytes
        e.capaciteMaxKo = s.Quadruple(0x0F).value_or(0) / 1024;
    e.emplacements = s.Mot(0x0D);
    return e;
}

PeripheriqueMemoireSmbios LirePeripheriqueMemoire(const StructureSmbios& s)
{
    PeripheriqueMemoireSmbios p;
    p.emplacement = s.Chaine(0x10);
    p.banque = s.Chaine(0x11);
    p.fabricant = s.Chaine(0x17);
    p.numeroSerie = s.Chaine(0x18);
    p.etiquette = s.Chaine(0x19);
    p.reference = s.Chaine(0x1A);
    p.tailleMo = TailleMemoireMo(s);
    p.format = Code(s, 0x0E);
    p.type = Code(s, 0x12);
    p.details = s.Mot(0x13).value_or(0);
    p.vitesseMhz = s.Mot(0x15);
    p.largeurTotale = s.Mot(8);
    p.largeurDonnees = s.Mot(0x0A);
    return p;
}

SondeSmbios LireSonde(const StructureSmbios& s)
{
    SondeSmbios p;
    p.nom = s.Chaine(4);
    // Location in bits 0-4, status in bits 5-7.
    const int lieu = s.Octet(5).value_or(0);
    p.lieu = lieu & 0x1F;
    p.etat = lieu >> 5;
    p.maximum = Signee(Lecture(s, 6));
    p.minimum = Signee(Lecture(s, 8));
    p.resolution = Signee(Lecture(s, 0x0A));
    p.tolerance = Signee(Lecture(s, 0x0C));
    p.precision = Lecture(s, 0x0E);
    p.valeur = Signee(Lecture(s, 0x14));
    return p;
}

RefroidissementSmbios LireRefroidissement(const StructureSmbios& s)
{
    // The fan's name is the string at 0x0E, its status is the top three bits of byte 6, and its
    // nominal speed is at 0x0C, where 0x8000 gives nullopt.
    return {s.Chaine(0x0E), s.Octet(6).value_or(0) >> 5, Lecture(s, 0x0C)};
}

QString TexteMesure(std::optional<std::int16_t> valeur, double diviseur, int decimales, const QString& unite)
{
    if (!valeur)
        return {};
    // The number is formatted with a dot: a temperature reading of 455 divided by 10 gives "45.5"
    // followed by the unit.
    return QStringLiteral("%1 %2").arg(*valeur / diviseur, 0, 'f', decimales).arg(unite);
}


// Returns the structures in table order. Parsing stops at the first inconsistent header, at
// truncated strings, or after the end-of-table structure.
QList<StructureSmbios> DecouperSmbios(const QByteArray& brut)
{
    // Only the first 1 MiB is considered. A dump that begins with an entry point is then cut at
    // the offset stored in that entry point.
    QByteArray table = brut.left(TailleMaxTable);
    // dmidecode --dump-bin: the entry point, then the table where its address field points.
    if (table.startsWith("_SM3_") && table.size() >= 24) {
        const quint64 adresse = qFromLittleEndian<quint64>(table.constData() + 0x10);
        // An offset at or beyond the data empties the table, so no structures are returned.
        table = adresse < quint64(table.size()) ? table.mid(qsizetype(adresse)) : QByteArray();
    } else if (table.startsWith("_SM_") && table.size() >= 31) {
        const quint32 adresse = qFromLittleEndian<quint32>(table.constData() + 0x18);
        table = adresse < quint32(table.size()) ? table.mid(qsizetype(adresse)) : QByteArray();
    }
    QList<StructureSmbios> structures;
    qsizetype pos = 0;
    const qsizetype fin = table.size();
    // Each structure starts with a 4-byte header: type, length of the formatted area, and a 16-bit
    // handle.
    while (pos + 4 <= fin) {
        const auto type = std::uint8_t(table[pos]);
        const auto longueur = std::uint8_t(table[pos + 1]);
        if (longueur < 4 || pos + longueur > fin)
            break;  // a lying length: nothing after it can be trusted
        StructureSmbios s;
        s.type = type;
        s.poignee = qFromLittleEndian<quint16>(table.constData() + pos + 2);
        s.formatee = table.mid(pos, longueur);
        // The string set ends with two zero bytes; with no strings it is just those two.
        qsizetype p = pos + longueur;
        bool termine = false;
        // Two zero bytes right after the formatted area mean the structure has no strings.
        if (p + 1 < fin && table[p] == 0 && table[p + 1] == 0) {
            p += 2;
            termine = true;
        }
        // Otherwise, strings are read up to each NUL and decoded as Latin-1. An extra zero byte
        // right after a NUL ends the set.
        while (!termine && p < fin) {
            const qsizetype zero = table.indexOf('\0', p);
            if (zero < 0)
                break;
            s.chaines << QString::fromLatin1(table.constData() + p, zero - p);
            p = zero + 1;
            if (p < fin && table[p] == 0) {
                ++p;
                termine = true;
            }
        }
        // A string set that is cut off stops parsing, so this structure and everything after it
        // are dropped.
        if (!termine)
            break;  // truncated strings: drop the structure
        structures << s;
        pos = p;
        // Type 127 is the end-of-table marker; it is kept, and no bytes after it are read.
        if (type == 127)
            break;
    }
    return structures;
}

std::optional<std::uint64_t> TailleMemoireMo(const StructureSmbios& s)
{
    const auto court = s.Mot(0x0C);
    // 0xFFFF means the size is unknown.
    if (!court || *court == 0xFFFF)
        return std::nullopt;
    if (*court == 0x7FFF) {
        const auto etendue = s.Double(0x1C);
        if (!etendue)
            return std::nullopt;
        // 0x7FFF sends the reader to the 32-bit extended size in MB, whose bit 31 is masked off.
        return *etendue & 0x7FFFFFFF;
    }
    if (*court & 0x8000)  // kilobytes
        return (*court & 0x7FFF) / 1024;
    return *court;
}

QString VersionSmbios(const QByteArray& e)
{
    // The version bytes are at 7 and 8 in a "_SM3_" entry point and at 6 and 7 in a "_SM_" one:
    // bytes 3 and 2 give "3.2".
    if (e.startsWith("_SM3_") && e.size() >= 9)
        return QStringLiteral("%1.%2").arg(quint8(e[7])).arg(quint8(e[8]));
    if (e.startsWith("_SM_") && e.size() >= 8)
        return QStringLiteral("%1.%2").arg(quint8(e[6])).arg(quint8(e[7]));
    return {};
}

QString NomTypeMemoire(int code) { return Nom(TypesMemoire, std::size(TypesMemoire), code); }
QString NomFormatMemoire(int code) { return Nom(FormatsMemoire, std::size(FormatsMemoire), code); }
QString NomTypeBoitier(int code) { return Nom(TypesBoitier, std::size(TypesBoitier), code); }
QString NomTypeIntegre(int code) { return Nom(TypesIntegres, std::size(TypesIntegres), code); }

QList<ModuleMemoire> ModulesMemoire(const QList<StructureSmbios>& structures)
{
    QList<ModuleMemoire> modules;
    for (const StructureSmbios& s : structures) {
        if (s.type != 17)
            continue;
        const PeripheriqueMemoireSmbios p = LirePeripheriqueMemoire(s);
        // Type 17 structures with no size, or a size of 0, are skipped; these are empty slots.
        if (!p.tailleMo || *p.tailleMo == 0)
            continue;
        ModuleMemoire m;
        m.emplacement = p.emplacement;
        m.banque = p.banque;
        m.tailleMo = *p.tailleMo;
        m.format = NomFormatMemoire(p.format.value_or(0));
        m.type = NomTypeMemoire(p.type.value_or(0));
        m.vitesseMhz = p.vitesseMhz.value_or(0);
        m.fabricant = p.fabricant;
        m.numeroSerie = p.numeroSerie;
        m.reference = p.reference;
        modules << m;
    }
    return modules;
}

Elements ElementsSmbios(const QList<StructureSmbios>& structures, GenreSmbios genre)
{
    // Zero or absent values become empty strings, so AjouterSiPresent drops those rows.
    const auto mhz = [](std::optional<std::uint16_t> v) { return v && *v ? QStringLiteral("%1 MHz").arg(*v) : QString(); };
    const auto nombre = [](std::optional<std::uint8_t> v) { return v && *v ? QString::number(*v) : QString(); };
    Elements elements;
    for (const StructureSmbios& s : structures) {
        Element e;
        switch (genre) {
        case GenreSmbios::Bios: {
            // A `continue` in any case skips appending e, so only structures of the requested type
            // produce elements.
            if (s.type != 0)
                continue;
            const BiosSmbios b = LireBios(s);
            e.Ajouter("Fabricant", b.fabricant).Ajouter("Version", b.version).Ajouter("Date", b.date);
            if (b.romKo)
                e.Ajouter("Taille ROM", TexteTaille(*b.romKo));
            if (b.revisionMajeure)
                e.Ajouter("Révision", QStringLiteral("%1.%2").arg(*b.revisionMajeure).arg(b.revisionMineure));
            break;
        }
        case GenreSmbios::Systeme: {
            if (s.type != 1)
                continue;
            const SystemeSmbios y = LireSysteme(s);
            e.Ajouter("Fabricant", y.fabricant).Ajouter("Modèle", y.modele).Ajouter("Version", y.version)
                .Ajouter("Numéro de série", y.numeroSerie).Ajouter("UUID", y.uuid)
                .AjouterSiPresent("SKU", y.sku).AjouterSiPresent("Famille", y.famille);
            break;
        }
        case GenreSmbios::Carte: {
            if (s.type != 2)
                continue;
            const CarteSmbios c = LireCarte(s);
            e.Ajouter("Fabricant", c.fabricant).Ajouter("Modèle", c.modele).Ajouter("Version", c.version)
                .Ajouter("Numéro de série", c.numeroSerie).AjouterSiPresent("Etiquette", c.etiquette);
            break;
        }
        case GenreSmbios::Boitier: {
            if (s.type != 3)
                continue;
            const BoitierSmbios b = LireBoitier(s);
            e.Ajouter("Fabricant", b.fabricant).Ajouter("Type", NomTypeBoitier(b.type.value_or(0)))
                .Ajouter("Version", b.version).Ajouter("Numéro de série", b.numeroSerie)
                .AjouterSiPresent("Etiquette", b.etiquette);
            break;
        }
        case GenreSmbios::Processeurs: {
            if (s.type != 4)
                continue;
            const ProcesseurSmbios p = LireProcesseur(s);
            e.Ajouter("Support", p.support).Ajouter("Fabricant", p.fabricant).Ajouter("Version", p.version)
                .AjouterSiPresent("Horloge externe", mhz(p.horlogeExterneMhz))
                .AjouterSiPresent("Vitesse maximale", mhz(p.vitesseMaxMhz))
                .AjouterSiPresent("Vitesse actuelle", mhz(p.vitesseMhz))
                .AjouterSiPresent("Coeurs", nombre(p.coeurs))
                .AjouterSiPresent("Threads", nombre(p.threads));
            break;
        }
        case GenreSmbios::Caches: {
            if (s.type != 7)
                continue;
            const CacheSmbios c = LireCache(s);
            e.Ajouter("Nom", c.nom).Ajouter("Niveau", QStringLiteral("L%1").arg(c.niveau))
                .Ajouter("Taille maximale", TexteTaille(c.tailleMaxKo))
                .Ajouter("Taille installée", TexteTaille(c.tailleKo));
            break;
        }
        case GenreSmbios::Ports: {
            if (s.type != 8)
                continue;
            const PortSmbios p = LirePort(s);
            e.Ajouter("Interne", p.interne).Ajouter("Externe", p.externe)
                .Ajouter("Type", QStringLiteral("%1").arg(p.type.value_or(0)));
            break;
        }
        case GenreSmbios::Emplacements: {
            if (s.type != 9)
                continue;
            const EmplacementSmbios p = LireEmplacement(s);
            const int usage = p.usage.value_or(0);
            // Slot usage code 4 reads "Oui", code 3 reads "Non", and any other code or a missing
            // byte reads "Inconnu".
            e.Ajouter("Nom", p.nom).Ajouter("Occupé", usage == 4 ? "Oui" : usage == 3 ? "Non" : "Inconnu");
            break;
        }
        case GenreSmbios::Integres:
            // Each embedded device becomes its own element, so `continue` skips the shared append
            // at the end of the loop.
            for (const IntegreSmbios& i : LireIntegres(s))
                elements << Element()
                                .Ajouter("Nom", i.nom)
                                .Ajouter("Type", NomTypeIntegre(i.type))
                                .Ajouter("Actif", i.actif ? "Oui" : "Non");
            continue;
        case GenreSmbios::Memoire: {
            if (s.type != 16)
                continue;
            const EnsembleMemoireSmbios m = LireEnsembleMemoire(s);
            e.Ajouter("Capacité maximale", TexteTaille(m.capaciteMaxKo))
                .Ajouter("Emplacements", QString::number(m.emplacements.value_or(0)));
            break;
        }
        case GenreSmbios::ModulesMemoire:
            // Memory modules are built after the loop from ModulesMemoire, so that empty slots are
            // filtered the same way everywhere.
            continue;  // see ModulesMemoire
        case GenreSmbios::Sondes: {
            // Structure types 26 to 29 are voltage, fan, temperature and current; every other type
            // is skipped.
            const char* genreSonde = s.type == 26 ? "Tension" : s.type == 27 ? "Ventilateur"
                                   : s.type == 28 ? "Température" : s.type == 29 ? "Courant" : nullptr;
            if (!genreSonde)
                continue;
            e.Ajouter("Genre", genreSonde);
            if (s.type == 27) {
                const RefroidissementSmbios r = LireRefroidissement(s);
                e.AjouterSiPresent("Nom", r.nom);
                if (r.vitesseNominale)
                    e.Ajouter("Vitesse nominale", QStringLiteral("%1 tr/min").arg(*r.vitesseNominale));
            } else {
                const SondeSmbios p = LireSonde(s);
                // Temperatures are stored in tenths of a degree and shown with one decimal; the
                // other readings are whole numbers.
                const double div = s.type == 28 ? 10.0 : 1.0;
                // The unit's bytes read one by one, as these pages always showed them.
                const QString unite = QLatin1String(s.type == 26 ? "mV" : s.type == 28 ? "°C" : "mA");
                const int decimales = s.type == 28 ? 1 : 0;
                e.Ajouter("Nom", p.nom).AjouterSiPresent("Nominal", TexteMesure(p.valeur, div, decimales, unite))
                    .AjouterSiPresent("Maximum", TexteMesure(p.maximum, div, decimales, unite))
                    .AjouterSiPresent("Minimum", TexteMesure(p.minimum, div, decimales, unite));
            }
            break;
        }
        }
        elements << e;
    }
    // The modules come after every other element, in table order, because the loop above adds none
    // for this kind.
    if (genre == GenreSmbios::ModulesMemoire) {
        for (const ModuleMemoire& m : ModulesMemoire(structures))
            elements << Element()
                            .Ajouter("Emplacement", m.emplacement)
                            .AjouterSiPresent("Banque", m.banque)
                            .Ajouter("Taille", QStringLiteral("%1 Mo").arg(m.tailleMo))
                            .AjouterSiPresent("Type", m.type)
                            .AjouterSiPresent("Format", m.format)
                            .AjouterSiPresent("Vitesse", m.vitesseMhz ? QStringLiteral("%1 MHz").arg(m.vitesseMhz) : QString())
                            .AjouterSiPresent("Fabricant", m.fabricant)
                            .AjouterSiPresent("Numéro de série", m.numeroSerie)
                            .AjouterSiPresent("Référence", m.reference);
    }
    return elements;
}

} // namespace kv::sysinfo
