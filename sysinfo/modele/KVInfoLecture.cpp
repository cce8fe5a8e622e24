/*
 * Helpers that read a machine's file tree and shape its text for the model. LireOctets is the
 * single entry to the files: it opens only regular files, reads in steps up to a cap, and
 * underlies LireTexte, LireLignes and the readers built on them. Lister returns directory entries
 * in natural order, Lien and NomCible follow symbolic links, and Cles turns key=value lines into a
 * map. TexteTemperature, TexteFrequenceKhz and TexteOctets format readings for display with French
 * conventions.
 */
#include "sysinfo/modele/KVInfoLecture.h"

#include "platform/KVDescripteur.h"
#include "platform/KVFichierSur.h"
#include "platform/KVLignes.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <unistd.h>

namespace kv::sysinfo {

// Joins a root and a relative path with a single '/', with no check on either part.
QString Chemin(const std::string& racine, const QString& relatif)
{
    return QString::fromStdString(racine) + QLatin1Char('/') + relatif;
}

QByteArray LireOctets(const QString& chemin, qint64 maximum)
{
    // Only a regular file is read: a FIFO or a device planted in a tree must not block the reading.
    const kv::Descripteur fd(kv::OuvrirFichierOrdinaire(QFile::encodeName(chemin).toStdString()));
    if (!fd.valid())
        return {};
    // sysfs and procfs report a size of 4096 or 0 whatever they hold: read until the end.
    QByteArray tout;
    while (tout.size() < maximum) {
        const qsizetype avant = tout.size();
        // Grows the buffer by at most 64 KiB per step without passing the cap. With a maximum of
        // 100000, the steps are 65536 and then 34464 bytes.
        tout.resize(avant + std::min<qint64>(65536, maximum - avant));
        const ssize_t n = ::read(fd.get(), tout.data() + avant, static_cast<std::size_t>(tout.size() - avant));
        // An interrupted read gives back the space it reserved and tries the same step again.
        if (n < 0 && errno == EINTR) {
            tout.truncate(avant);
            continue;
        }
        // Keeps only the bytes read. End of file or an error ends the loop, and the bytes read so
        // far are still returned.
        tout.truncate(avant + std::max<ssize_t>(n, 0));
        if (n <= 0)
            break;
    }
    return tout;
}

QString LireTexte(const QString& chemin, qint64 maximum)
{
    return QString::fromUtf8(LireOctets(chemin, maximum)).trimmed();
}

namespace {

QString Texte(std::string_view octets)
{
    return QString::fromUtf8(octets.data(), qsizetype(octets.size()));
}

} // namespace

QStringList LignesTexte(const QByteArray& octets)
{
    QStringList lignes;
    ParcourirLignes(std::string_view(octets.constData(), std::size_t(octets.size())),
                    [&](std::string_view ligne) { lignes << Texte(ligne); });
    return lignes;
}

QStringList LireLignes(const QString& chemin, qint64 maximum)
{
    return LignesTexte(LireOctets(chemin, maximum));
}

QStringList Lister(const QString& dossier)
{
    // Dot entries are dropped, while hidden and system entries are kept. The numeric collator in
    // the C locale puts "cpu2" before "cpu10".
    QStringList noms = QDir(dossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    QCollator ordre(QLocale::c());
    ordre.setNumericMode(true);
    std::sort(noms.begin(), noms.end(), [&](const QString& a, const QString& b) { return ordre.compare(a, b) < 0; });
    return noms;
}

QString Lien(const QString& chemin)
{
    std::error_code ec;
    const std::filesystem::path cible = std::filesystem::read_symlink(chemin.toStdString(), ec);
    // Empty when the path is not a symbolic link or cannot be read. A relative target is returned
    // as written.
    return ec ? QString() : QString::fromStdString(cible.string());
}

QString NomCible(const QString& chemin)
{
    const QString cible = Lien(chemin);
    // The target's last component. When the target has no '/', lastIndexOf gives −1 and the whole
    // target is returned.
    return cible.mid(cible.lastIndexOf(QLatin1Char('/')) + 1);
}

QPair<QString, QString> Couper(const QString& ligne, QChar separateur)
{
    const QByteArray octets = ligne.toUtf8();
    const auto [cle, valeur] = CouperLigne(std::string_view(octets.constData(), std::size_t(octets.size())), char(separateur.unicode()));
    return {Texte(cle), Texte(valeur)};
}

QMap<QString, QString> Cles(const QStringList& lignes)
{
    QMap<QString, QString> cles;
    for (const QString& ligne : lignes) {
        if (ligne.startsWith('#') || ligne.startsWith('['))
            continue;
        auto [cle, valeur] = Couper(ligne, QLatin1Char('='));
        // One pair of matching quotes is stripped, so NAME="Debian" gives Debian. A value quoted
        // on one side only is kept as it is.
        if (valeur.size() >= 2 && (valeur.front() == '"' || valeur.front() == '\'') && valeur.back() == valeur.front())
            valeur = valeur.mid(1, valeur.size() - 2);
        // When a key appears twice, the first value is kept. Lines with an empty key are ignored.
        if (!cle.isEmpty() && !cles.contains(cle))
            cles.insert(cle, valeur);
    }
    return cles;
}

QMap<QString, QString> FichiersModules(const QString& dossier)
{
    QMap<QString, QString> fichiers;
    // Paths are relative to the release's folder; very old trees wrote them absolute.
    for (const QString& ligne : LireLignes(dossier + QLatin1String("/modules.dep"), 16 << 20)) {
        const QString fichier = ligne.section(QLatin1Char(':'), 0, 0);
        if (fichier.isEmpty())
            continue;
        // The name ends before the first dot, so "kernel/net/e1000e.ko.zst" gives "e1000e".
        // Hyphens become underscores, making "snd-hda-intel" into "snd_hda_intel". If two lines
        // give the same name, the later one replaces the earlier.
        QString nom = fichier.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
        fichiers.insert(nom.replace(QLatin1Char('-'), QLatin1Char('_')),
                        fichier.startsWith(QLatin1Char('/')) ? fichier : dossier + QLatin1Char('/') + fichier);
    }
    return fichiers;
}

QString TexteTemperature(const QString& fichier)
{
    bool ok = false;
    const qint64 milli = LireTexte(fichier).toLongLong(&ok);
    if (!ok)
        return {};
    // The file holds millidegrees, so 45500 becomes "45,5 °C" with the French decimal comma.
    return QLocale(QLocale::French).toString(milli / 1000.0, 'f', 1) + QStringLiteral(" °C");
}

QString TexteFrequenceKhz(const QString& fichier)
{
    bool ok = false;
    const quint64 khz = LireTexte(fichier).toULongLong(&ok);
    if (!ok || khz == 0)
        return {};
    // Rounds to the nearest MHz: 2399999 kHz gives (2399999 + 500) / 1000 = 2400. Zero or
    // unreadable text gives an empty string.
    return QStringLiteral("%1 MHz").arg((khz + 500) / 1000);
}

QStringList DossiersHwmon(const QString& peripherique, const QStringList& noms)
{
    QStringList dossiers;
    const QString base = peripherique.endsWith(QLatin1Char('/')) ? peripherique : peripherique + QLatin1Char('/');
    // Looks both in the device directory itself and in its hwmon/ subdirectory. The subdirectory's
    // own entry "hwmon" is excluded so that only numbered hwmon entries are tested. Each result
    // ends with '/'.
    for (const QString& parent : {base, base + QStringLiteral("hwmon/")})
        for (const QString& e : Lister(parent))
            if (e.startsWith(QLatin1String("hwmon")) && e != QLatin1String("hwmon") && noms.contains(LireTexte(parent + e + QStringLiteral("/name"))))
                dossiers << parent + e + QLatin1Char('/');
    return dossiers;
}

QString TexteOctets(quint64 octets)
{
    const char* unites[] = {"octets", "Ko", "Mo", "Go", "To", "Po"};
    double v = double(octets);
    int u = 0;
    // Divides by 1024 up to Po at most, so anything past that stays a count of Po.
    while (v >= 1024 && u < 5) {
        v /= 1024;
        ++u;
    }
    if (u == 0)
        return QStringLiteral("%1 %2").arg(octets).arg(octets < 2 ? QStringLiteral("octet") : QStringLiteral("octets"));
    const QLocale fr(QLocale::French);
    // One decimal below 10, none from 10 up. 1536 gives "1,5 Ko", and 123456789 gives "118 Mo".
    return fr.toString(v, 'f', v < 10 ? 1 : 0) + QLatin1Char(' ') + QLatin1String(unites[u]);
}

} // namespace kv::sysinfo
