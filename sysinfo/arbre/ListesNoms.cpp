/*
 * Turns three name lists into lookup tables and answers name queries from them. Charger reads each
 * list from the first folder that holds it and hands the three texts to DepuisTextes. The PCI list
 * is kept as raw lines in order, while the USB and monitor lists become key and value pairs. A PCI
 * lookup walks from a vendor line to the next vendor line; the other lookups take the first pair
 * whose key matches, ignoring case.
 */
#include "sysinfo/arbre/ListesNoms.h"

#include "sysinfo/modele/KVInfoLecture.h"

#include <QDir>
#include <QFileInfo>

namespace kv::explorateur {

namespace {

// Four capital hex digits with leading zeros: 0x8086 gives "8086" and 0xa3 gives "00A3".
QString Hex4(quint16 v)
{
    return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper();
}

// A line with no '=', or one that starts with it, is dropped. The key is kept as written and the
// value is trimmed. List order is kept, so an earlier duplicate wins.
QList<QPair<QString, QString>> Paires(const QString& texte)
{
    QList<QPair<QString, QString>> paires;
    for (const QString& ligne : texte.split(QLatin1Char('\n'))) {
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        if (egal > 0)
            paires.append({ligne.left(egal), ligne.mid(egal + 1).trimmed()});
    }
    return paires;
}

QString Chercher(const QList<QPair<QString, QString>>& paires, const QString& cle)
{
    for (const auto& [nom, valeur] : paires)
        if (nom.compare(cle, Qt::CaseInsensitive) == 0)
            return valeur;
    return {};
}

// Reads at most 16 MB of the first file that exists; a name found in no folder gives an empty
// text.
QString Lire(const QStringList& dossiers, const QString& nom)
{
    // Only a regular file: a FIFO of that name must not block the program.
    for (const QString& d : dossiers) {
        const QString chemin = QDir(d).filePath(nom);
        if (QFileInfo(chemin).exists())
            return QString::fromUtf8(sysinfo::LireOctets(chemin, 16 << 20));
    }
    return {};
}

} // namespace

ListesNoms ListesNoms::DepuisTextes(const QString& pci, const QString& usb, const QString& moniteurs)
{
    ListesNoms l;
    for (QString ligne : pci.split(QLatin1Char('\n'))) {
        // Lines saved with CR LF ends lose the CR, so the keys still match.
        if (ligne.endsWith(QLatin1Char('\r')))
            ligne.chop(1);
        if (!ligne.isEmpty())
            l.pci_ << ligne;
    }
    l.usb_ = Paires(usb);
    l.moniteurs_ = Paires(moniteurs);
    return l;
}

ListesNoms ListesNoms::Charger(const QStringList& dossiers)
{
    return DepuisTextes(Lire(dossiers, QStringLiteral("PCIDEVS.TXT")), Lire(dossiers, QStringLiteral("USBDEVS.TXT")),
                        Lire(dossiers, QStringLiteral("MONDEVS.TXT")));
}

QPair<QString, QString> ListesNoms::LookupPciName(quint16 fabricant, quint16 peripherique) const
{
    QPair<QString, QString> noms;
    // A vendor of 0 gives two empty names, and a device of 0 gives the vendor name alone; each
    // name is cut to 255 characters.
    if (fabricant == 0)
        return noms;
    const QString cleV = QStringLiteral("V\t") + Hex4(fabricant) + QLatin1Char('\t');
    qsizetype i = 0;
    while (i < pci_.size() && !pci_[i].startsWith(cleV))
        ++i;
    if (i == pci_.size())
        return noms;
    noms.first = pci_[i].mid(cleV.size()).left(255);
    if (peripherique == 0)
        return noms;
    const QString cleD = QStringLiteral("D\t") + Hex4(peripherique) + QLatin1Char('\t');
    // The next vendor line ends the search.
    for (++i; i < pci_.size() && !pci_[i].startsWith(QLatin1String("V\t")); ++i)
        if (pci_[i].startsWith(cleD)) {
            noms.second = pci_[i].mid(cleD.size()).left(255);
            break;
        }
    return noms;
}

QString ListesNoms::LookupUsbName(quint16 fabricant, quint16 produit) const
{
    const QString cle = Hex4(fabricant);
    // The "VVVV:PPPP" pair wins; with none, or with a product of 0, the vendor's own "VVVV" name
    // is used.
    if (produit != 0)
        if (const QString nom = Chercher(usb_, cle + QLatin1Char(':') + Hex4(produit)); !nom.isEmpty())
            return nom;
    return Chercher(usb_, cle);
}

QString ListesNoms::LookupMonitorName(const QString& identifiant) const
{
    return Chercher(moniteurs_, identifiant.toUpper());
}

} // namespace kv::explorateur
