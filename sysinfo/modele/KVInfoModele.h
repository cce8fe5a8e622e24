#pragma once
// The model of one machine, as gathered live or read back from a snapshot. Firmware tables and
// EDIDs are kept raw: the pages decode them, so stored and live data go through the same decoder.
// Everything else is a list of elements per section, each an ordered list of labelled values.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace kv::sysinfo {

// One thing of a section (a processor, a disk, a package…): its values in display order.
struct Element {
    QList<QPair<QString, QString>> champs;

    // The first value of that label; empty when there is none.
    QString Valeur(const QString& libelle) const;
    Element& Ajouter(const QString& libelle, const QString& valeur);
    // Adds the value only when it is not empty.
    Element& AjouterSiPresent(const QString& libelle, const QString& valeur);
    bool operator==(const Element&) const = default;
};
using Elements = QList<Element>;

// Names of the sections (the keys of ModeleMachine::sections and of the snapshot file).
namespace section {
inline constexpr char Ordinateur[] = "ordinateur";       // one element
inline constexpr char Systeme[] = "systeme";             // one element: OS, kernel
inline constexpr char Processeurs[] = "processeurs";     // one per logical processor group
inline constexpr char CachesCpu[] = "caches";
inline constexpr char FonctionsCpu[] = "fonctions";      // one per feature group
inline constexpr char SondesCpu[] = "sondes";            // one per processor temperature sensor (hwmon)
inline constexpr char Memoire[] = "memoire";             // one element: /proc/meminfo
inline constexpr char DmiId[] = "dmi";                   // one element: /sys/class/dmi/id
inline constexpr char Pci[] = "pci";
inline constexpr char Acpi[] = "acpi";
inline constexpr char Affichage[] = "affichage";         // DRM cards
inline constexpr char Disques[] = "disques";             // same numbering as the disk benchmark
inline constexpr char Partitions[] = "partitions";
inline constexpr char Volumes[] = "volumes";
inline constexpr char Reseau_[] = "montages_reseau";
inline constexpr char Optiques[] = "optiques";
inline constexpr char Scsi[] = "scsi";
inline constexpr char Usb[] = "usb";
inline constexpr char Audio[] = "audio";
inline constexpr char Reseau[] = "reseau";
inline constexpr char Ports[] = "ports";                 // serial and parallel
inline constexpr char Imprimantes[] = "imprimantes";
inline constexpr char Energie[] = "energie";             // power supplies, batteries
inline constexpr char Fuseau[] = "fuseau";               // one element
inline constexpr char Logiciels[] = "logiciels";
inline constexpr char Moteurs[] = "moteurs";
inline constexpr char Demarrage[] = "demarrage";
inline constexpr char Processus[] = "processus";
inline constexpr char Modules[] = "modules";
inline constexpr char Services[] = "services";
} // namespace section

// The header a snapshot carries: machine name, two descriptive texts, the writing version and date.
struct EnteteInstantane {
    QString machine;
    QString texte1;   // operating system
    QString texte2;   // kernel
    QString version;  // of the program that wrote it
    QDateTime creation;
    bool operator==(const EnteteInstantane&) const = default;
};

struct EdidBrut {
    QString connecteur;  // "card0-HDMI-A-1"
    QByteArray octets;
    bool operator==(const EdidBrut&) const = default;
};

struct ModeleMachine {
    EnteteInstantane entete;
    QByteArray tableDmi;  // the SMBIOS structure table as the firmware gave it; empty when unreadable
    QList<EdidBrut> edids;
    QMap<QString, Elements> sections;

    const Elements& Section(const char* nom) const;
    // The one element of a single-element section; an empty one when the section is missing.
    Element Unique(const char* nom) const;
    bool operator==(const ModeleMachine&) const = default;
};

// The program's version written into snapshots and shown on the "About" page.
QString VersionModele();

} // namespace kv::sysinfo
