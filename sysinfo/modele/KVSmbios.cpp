#include "sysinfo/modele/KVSmbios.h"

#include <QtEndian>

namespace kv::sysinfo {

namespace {

// A table larger than this is not a real firmware table.
constexpr qsizetype TailleMaxTable = 1 << 20;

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
    return QStringLiteral("%1").arg(v, chiffres, 16, QLatin1Char('0')).toUpper();
}

QString Uuid(const StructureSmbios& s, int pos)
{
    if (s.formatee.size() < pos + 16)
        return {};
    const auto* o = reinterpret_cast<const unsigned char*>(s.formatee.constData() + pos);
    bool tousZero = true, tousFf = true;
    for (int i = 0; i < 16; ++i) {
        tousZero &= o[i] == 0;
        tousFf &= o[i] == 0xFF;
    }
    if (tousZero || tousFf)
        return {};
    // The first three fields are little-endian since SMBIOS 2.6.
    QString t;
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
    if (ko >= 1024 * 1024 && ko % (1024 * 1024) == 0)
        return QStringLiteral("%1 Go").arg(ko / (1024 * 1024));
    if (ko >= 1024 && ko % 1024 == 0)
        return QStringLiteral("%1 Mo").arg(ko / 1024);
    return QStringLiteral("%1 Ko").arg(ko);
}

// Cache sizes: bit 15 (or 31) set means 64 KB units.
std::uint64_t TailleCacheKo(std::uint32_t v, int bitGranularite)
{
    const std::uint32_t masque = (std::uint32_t(1) << bitGranularite) - 1;
    const std::uint64_t n = v & masque;
    return (v >> bitGranularite) & 1 ? n * 64 : n;
}

std::uint64_t TailleCache(const StructureSmbios& s, int pos16, int pos32)
{
    const auto court = s.Mot(pos16);
    if (!court)
        return 0;
    if (*court == 0xFFFF) {
        if (const auto long_ = s.Double(pos32))
            return TailleCacheKo(*long_, 31);
    }
    return TailleCacheKo(*court, 15);
}

// Probe readings are in mV, tenths of °C or mA; 0x8000 means unknown.
QString Mesure(const StructureSmbios& s, int pos, double diviseur, const char* unite)
{
    const auto v = s.Mot(pos);
    if (!v || *v == 0x8000)
        return {};
    return QStringLiteral("%1 %2").arg(std::int16_t(*v) / diviseur, 0, 'f', diviseur > 1 ? 1 : 0).arg(QLatin1String(unite));
}

} // namespace

std::optional<std::uint8_t> StructureSmbios::Octet(int position) const
{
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
    if (!n || *n == 0 || *n > chaines.size())
        return {};
    return chaines[*n - 1].trimmed();
}

QList<StructureSmbios> DecouperSmbios(const QByteArray& brut)
{
    QByteArray table = brut.left(TailleMaxTable);
    // dmidecode --dump-bin: the entry point, then the table where its address field points.
    if (table.startsWith("_SM3_") && table.size() >= 24) {
        const quint64 adresse = qFromLittleEndian<quint64>(table.constData() + 0x10);
        table = adresse < quint64(table.size()) ? table.mid(qsizetype(adresse)) : QByteArray();
    } else if (table.startsWith("_SM_") && table.size() >= 31) {
        const quint32 adresse = qFromLittleEndian<quint32>(table.constData() + 0x18);
        table = adresse < quint32(table.size()) ? table.mid(qsizetype(adresse)) : QByteArray();
    }
    QList<StructureSmbios> structures;
    qsizetype pos = 0;
    const qsizetype fin = table.size();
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
        if (p + 1 < fin && table[p] == 0 && table[p + 1] == 0) {
            p += 2;
            termine = true;
        }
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
        if (!termine)
            break;  // truncated strings: drop the structure
        structures << s;
        pos = p;
        if (type == 127)
            break;
    }
    return structures;
}

std::optional<std::uint64_t> TailleMemoireMo(const StructureSmbios& s)
{
    const auto court = s.Mot(0x0C);
    if (!court || *court == 0xFFFF)
        return std::nullopt;
    if (*court == 0x7FFF) {
        const auto etendue = s.Double(0x1C);
        if (!etendue)
            return std::nullopt;
        return *etendue & 0x7FFFFFFF;
    }
    if (*court & 0x8000)  // kilobytes
        return (*court & 0x7FFF) / 1024;
    return *court;
}

QString VersionSmbios(const QByteArray& e)
{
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
        const auto taille = TailleMemoireMo(s);
        if (!taille || *taille == 0)
            continue;
        ModuleMemoire m;
        m.emplacement = s.Chaine(0x10);
        m.banque = s.Chaine(0x11);
        m.tailleMo = *taille;
        m.format = Nom(FormatsMemoire, std::size(FormatsMemoire), s.Octet(0x0E).value_or(0));
        m.type = Nom(TypesMemoire, std::size(TypesMemoire), s.Octet(0x12).value_or(0));
        m.vitesseMhz = s.Mot(0x15).value_or(0);
        m.fabricant = s.Chaine(0x17);
        m.numeroSerie = s.Chaine(0x18);
        m.reference = s.Chaine(0x1A);
        modules << m;
    }
    return modules;
}

Elements ElementsSmbios(const QList<StructureSmbios>& structures, GenreSmbios genre)
{
    Elements elements;
    for (const StructureSmbios& s : structures) {
        Element e;
        switch (genre) {
        case GenreSmbios::Bios:
            if (s.type != 0)
                continue;
            e.Ajouter("Fabricant", s.Chaine(4)).Ajouter("Version", s.Chaine(5)).Ajouter("Date", s.Chaine(8));
            if (const auto rom = s.Octet(9); rom && *rom != 0xFF)
                e.Ajouter("Taille ROM", TexteTaille((std::uint64_t(*rom) + 1) * 64));
            if (const auto maj = s.Octet(0x14); maj && *maj != 0xFF)
                e.Ajouter("Révision", QStringLiteral("%1.%2").arg(*maj).arg(s.Octet(0x15).value_or(0)));
            break;
        case GenreSmbios::Systeme:
            if (s.type != 1)
                continue;
            e.Ajouter("Fabricant", s.Chaine(4)).Ajouter("Modèle", s.Chaine(5)).Ajouter("Version", s.Chaine(6))
                .Ajouter("Numéro de série", s.Chaine(7)).Ajouter("UUID", Uuid(s, 8))
                .AjouterSiPresent("SKU", s.Chaine(0x19)).AjouterSiPresent("Famille", s.Chaine(0x1A));
            break;
        case GenreSmbios::Carte:
            if (s.type != 2)
                continue;
            e.Ajouter("Fabricant", s.Chaine(4)).Ajouter("Modèle", s.Chaine(5)).Ajouter("Version", s.Chaine(6))
                .Ajouter("Numéro de série", s.Chaine(7)).AjouterSiPresent("Etiquette", s.Chaine(8));
            break;
        case GenreSmbios::Boitier:
            if (s.type != 3)
                continue;
            e.Ajouter("Fabricant", s.Chaine(4))
                .Ajouter("Type", Nom(TypesBoitier, std::size(TypesBoitier), s.Octet(5).value_or(0) & 0x7F))
                .Ajouter("Version", s.Chaine(6)).Ajouter("Numéro de série", s.Chaine(7))
                .AjouterSiPresent("Etiquette", s.Chaine(8));
            break;
        case GenreSmbios::Processeurs: {
            if (s.type != 4)
                continue;
            e.Ajouter("Support", s.Chaine(4)).Ajouter("Fabricant", s.Chaine(7)).Ajouter("Version", s.Chaine(0x10));
            if (const auto v = s.Mot(0x12); v && *v)
                e.Ajouter("Horloge externe", QStringLiteral("%1 MHz").arg(*v));
            if (const auto v = s.Mot(0x14); v && *v)
                e.Ajouter("Vitesse maximale", QStringLiteral("%1 MHz").arg(*v));
            if (const auto v = s.Mot(0x16); v && *v)
                e.Ajouter("Vitesse actuelle", QStringLiteral("%1 MHz").arg(*v));
            if (const auto v = s.Octet(0x23); v && *v)
                e.Ajouter("Coeurs", QString::number(*v));
            if (const auto v = s.Octet(0x25); v && *v)
                e.Ajouter("Threads", QString::number(*v));
            break;
        }
        case GenreSmbios::Caches: {
            if (s.type != 7)
                continue;
            const int niveau = (s.Mot(5).value_or(0) & 7) + 1;
            e.Ajouter("Nom", s.Chaine(4)).Ajouter("Niveau", QStringLiteral("L%1").arg(niveau))
                .Ajouter("Taille maximale", TexteTaille(TailleCache(s, 7, 0x13)))
                .Ajouter("Taille installée", TexteTaille(TailleCache(s, 9, 0x17)));
            break;
        }
        case GenreSmbios::Ports:
            if (s.type != 8)
                continue;
            e.Ajouter("Interne", s.Chaine(4)).Ajouter("Externe", s.Chaine(6))
                .Ajouter("Type", QStringLiteral("%1").arg(s.Octet(8).value_or(0)));
            break;
        case GenreSmbios::Emplacements: {
            if (s.type != 9)
                continue;
            const int usage = s.Octet(7).value_or(0);
            e.Ajouter("Nom", s.Chaine(4)).Ajouter("Occupé", usage == 4 ? "Oui" : usage == 3 ? "Non" : "Inconnu");
            break;
        }
        case GenreSmbios::Integres:
            if (s.type == 10) {
                // Pairs of (type, string) after the header; the count comes from the length.
                for (int i = 0; 4 + 2 * i + 1 < s.formatee.size(); ++i) {
                    const int t = s.Octet(4 + 2 * i).value_or(0);
                    elements << Element()
                                    .Ajouter("Nom", s.Chaine(5 + 2 * i))
                                    .Ajouter("Type", Nom(TypesIntegres, std::size(TypesIntegres), t & 0x7F))
                                    .Ajouter("Actif", t & 0x80 ? "Oui" : "Non");
                }
                continue;
            }
            if (s.type != 41)
                continue;
            e.Ajouter("Nom", s.Chaine(4))
                .Ajouter("Type", Nom(TypesIntegres, std::size(TypesIntegres), s.Octet(5).value_or(0) & 0x7F))
                .Ajouter("Actif", s.Octet(5).value_or(0) & 0x80 ? "Oui" : "Non");
            break;
        case GenreSmbios::Memoire: {
            if (s.type != 16)
                continue;
            std::uint64_t ko = s.Double(7).value_or(0);
            if (ko == 0x80000000)
                ko = s.Quadruple(0x0F).value_or(0) / 1024;
            e.Ajouter("Capacité maximale", TexteTaille(ko))
                .Ajouter("Emplacements", QString::number(s.Mot(0x0D).value_or(0)));
            break;
        }
        case GenreSmbios::ModulesMemoire:
            continue;  // see ModulesMemoire
        case GenreSmbios::Sondes: {
            const char* genreSonde = s.type == 26 ? "Tension" : s.type == 27 ? "Ventilateur"
                                   : s.type == 28 ? "Température" : s.type == 29 ? "Courant" : nullptr;
            if (!genreSonde)
                continue;
            e.Ajouter("Genre", genreSonde);
            if (s.type == 27) {
                e.AjouterSiPresent("Nom", s.Chaine(0x0E));
                if (const auto v = s.Mot(0x0C); v && *v != 0x8000)
                    e.Ajouter("Vitesse nominale", QStringLiteral("%1 tr/min").arg(*v));
            } else {
                const double div = s.type == 28 ? 10.0 : 1.0;
                const char* unite = s.type == 26 ? "mV" : s.type == 28 ? "°C" : "mA";
                e.Ajouter("Nom", s.Chaine(4)).AjouterSiPresent("Nominal", Mesure(s, 0x14, div, unite))
                    .AjouterSiPresent("Maximum", Mesure(s, 6, div, unite))
                    .AjouterSiPresent("Minimum", Mesure(s, 8, div, unite));
            }
            break;
        }
        }
        elements << e;
    }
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
