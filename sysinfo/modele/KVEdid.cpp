/*
 * Decodes the 128-byte base block of an EDID: the manufacturer, product, serial, date, version,
 * size, gamma, checksum and the name and serial descriptors. Nothing beyond the base block is
 * read.
 */
#include "sysinfo/modele/KVEdid.h"

namespace kv::sysinfo {

namespace {

constexpr unsigned char Entete[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

// Descriptor text: up to 13 bytes, ended by a line feed, padded with blanks.
QString TexteDescripteur(const unsigned char* d)
{
    // The text occupies bytes 5 to 17 of the 18-byte descriptor. Bytes outside printable ASCII
    // turn into blanks, which the final trim removes at the edges.
    QByteArray t(reinterpret_cast<const char*>(d + 5), 13);
    const qsizetype fin = t.indexOf('\n');
    if (fin >= 0)
        t.truncate(fin);
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            c = ' ';
    return QString::fromLatin1(t).trimmed();
}

} // namespace

std::optional<InfosEdid> DecoderEdid(const QByteArray& octets)
{
    if (octets.size() < 128)
        return std::nullopt;
    const auto* e = reinterpret_cast<const unsigned char*>(octets.constData());
    if (!std::equal(std::begin(Entete), std::end(Entete), e))
        return std::nullopt;
    InfosEdid i;
    const int pnp = (e[8] << 8) | e[9];
    // Three 5-bit letters, each with 1 standing for A. For bytes 0x10 0xAC, pnp is 0x10AC, and the
    // three shifts give 4, 5 and 12, that is "DEL". A value of 0 or one above 26 becomes '?'.
    for (int decalage : {10, 5, 0}) {
        const int lettre = (pnp >> decalage) & 0x1F;
        i.fabricant += lettre >= 1 && lettre <= 26 ? QChar('A' + lettre - 1) : QChar('?');
    }
    i.produit = e[10] | (e[11] << 8);
    i.numeroSerie = quint32(e[12]) | (quint32(e[13]) << 8) | (quint32(e[14]) << 16) | (quint32(e[15]) << 24);
    i.semaine = e[16];
    i.annee = 1990 + e[17];
    i.version = QStringLiteral("%1.%2").arg(e[18]).arg(e[19]);
    i.numerique = e[20] & 0x80;
    i.largeurCm = e[21];
    i.hauteurCm = e[22];
    // Stored as (gamma × 100) − 100, so a byte of 120 gives 2.20. 0xFF leaves gamma at 0.
    i.gamma = e[23] == 0xFF ? 0.0 : (e[23] + 100) / 100.0;
    i.extensions = e[126];
    unsigned somme = 0;
    for (int k = 0; k < 128; ++k)
        somme += e[k];
    // A valid block's 128 bytes sum to a multiple of 256.
    i.sommeValide = (somme & 0xFF) == 0;
    // Four 18-byte descriptors; a display descriptor starts with three zero bytes.
    for (int k = 0; k < 4; ++k) {
        // The descriptors start at offsets 54, 72, 90 and 108. When several share a type, the
        // first one found wins.
        const unsigned char* d = e + 54 + 18 * k;
        if (d[0] != 0 || d[1] != 0 || d[2] != 0)
            continue;
        if (d[3] == 0xFC && i.nom.isEmpty())
            i.nom = TexteDescripteur(d);
        else if (d[3] == 0xFF && i.serieTexte.isEmpty())
            i.serieTexte = TexteDescripteur(d);
    }
    return i;
}

} // namespace kv::sysinfo
