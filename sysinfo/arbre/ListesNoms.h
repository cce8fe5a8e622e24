#pragma once
// Readable names of PCI and USB devices and of monitors, from three text lists read once at start:
//  PCIDEVS.TXT  "V", tab, 4 capital hex digits, tab, vendor; then its "D", tab, 4 digits, tab, device lines
//  USBDEVS.TXT  "VVVV=vendor" and "VVVV:PPPP=product"
//  MONDEVS.TXT  "IDENTIFIANT=name"
// A missing list is no error: its lookups give empty names.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kv::explorateur {

class ListesNoms {
public:
    // Each list from the first folder that holds it (the working folder, then the program's).
    static ListesNoms Charger(const QStringList& dossiers);
    static ListesNoms DepuisTextes(const QString& pci, const QString& usb, const QString& moniteurs);

    // Vendor and device names; the device is looked up only among its own vendor's lines.
    QPair<QString, QString> LookupPciName(quint16 fabricant, quint16 peripherique) const;
    QString LookupUsbName(quint16 fabricant, quint16 produit) const;
    QString LookupMonitorName(const QString& identifiant) const;

    bool Vide() const { return pci_.isEmpty() && usb_.isEmpty() && moniteurs_.isEmpty(); }

private:
    QStringList pci_;
    QList<QPair<QString, QString>> usb_, moniteurs_;
};

} // namespace kv::explorateur
