#pragma once
// Bounded reads of small system files for the collectors: a missing or unreadable file gives an
// empty value, never an error, and nothing reads more than it asks for.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <string>

namespace kv::sysinfo {

// Joins a root and a path inside it.
QString Chemin(const std::string& racine, const QString& relatif);

QByteArray LireOctets(const QString& chemin, qint64 maximum = 1 << 20);
// The text of a file with its blanks and final line feed trimmed.
QString LireTexte(const QString& chemin, qint64 maximum = 64 * 1024);
// Lines of a text file (platform/KVLignes.h), decoded from UTF-8.
QStringList LireLignes(const QString& chemin, qint64 maximum = 4 << 20);
QStringList LignesTexte(const QByteArray& octets);
// Names in a folder, sorted in natural order ("sda" before "sdb", "card2" before "card10").
QStringList Lister(const QString& dossier);
// The target of a symbolic link as written (not followed); empty when it is none.
QString Lien(const QString& chemin);
// The last part of a link's target: "e1000e" for ../../bus/pci/drivers/e1000e.
QString NomCible(const QString& chemin);

// "Clé : valeur" lines split at the first separator (an ASCII one), blanks around both sides removed.
QPair<QString, QString> Couper(const QString& ligne, QChar separateur);

// Key=value files (os-release, .desktop): the first value of each key, quotes removed.
QMap<QString, QString> Cles(const QStringList& lignes);

// The module files listed in <dossier>/modules.dep (dossier = the release's folder under the
// modules root), by module name with "-" written "_"; absolute paths.
QMap<QString, QString> FichiersModules(const QString& dossier);

// Said in a row whose value the machine does not give (missing, or root's only).
inline constexpr char NonDisponible[] = "non disponible sur cette machine";

// A temperature file of hwmon (millidegrees Celsius) as "45,5 °C"; empty when unreadable.
QString TexteTemperature(const QString& fichier);

// A kHz file of cpufreq as "2400 MHz"; empty when unreadable.
QString TexteFrequenceKhz(const QString& fichier);

// The hwmon folders under a device folder (hwmonN directly, or in its hwmon/ folder) whose name
// is one of `noms`.
QStringList DossiersHwmon(const QString& peripherique, const QStringList& noms);

// A byte count in binary units: "512 Ko", "7,5 Go".
QString TexteOctets(quint64 octets);

} // namespace kv::sysinfo
