/*
 * Reads the kernel modules. ListerDrivers parses /proc/modules under Racines::proc and marks each
 * row as built in or attaches its file from the release's module tree. It then adds the built-in
 * modules seen only in /sys/module. DetaillerDriver takes one such row and fills DetailsDriver
 * from the module's .modinfo strings, read from the ELF file by InfosModule or from
 * modules.builtin.modinfo by InfosModuleIntegre, then lets /sys/module override the version
 * fields. Names are compared after NomNormalise, and an empty release falls back to ReleaseNoyau.
 */
#include "sysinfo/composants/KVDrivers.h"

#include "sysinfo/composants/KVLectureFichiers.h"
#include "platform/KVDescripteur.h"
#include "platform/KVFichierSur.h"
#include "sysinfo/modele/KVInfoLecture.h"

#include <QFile>
#include <QSet>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::composants {

using sysinfo::Chemin;
using sysinfo::LireLignes;
using sysinfo::LireTexte;
using sysinfo::Lister;

namespace {

QString NomNormalise(QString nom)
{
    // "snd-hda-intel" becomes "snd_hda_intel"; every lookup key passes through here so that both
    // spellings match.
    return nom.replace(QLatin1Char('-'), QLatin1Char('_'));
}

QSet<QString> ModulesIntegres(const QString& dossier)
{
    QSet<QString> noms;
    for (const QString& ligne : LireLignes(dossier + QLatin1String("/modules.builtin"), 4 << 20))
        noms.insert(NomNormalise(ligne.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0)));
    return noms;
}

// Reads at an offset of a module file; false when the file is shorter.
class FichierElf {
public:
    explicit FichierElf(const QString& chemin)
        : fd_(kv::OuvrirFichierOrdinaire(QFile::encodeName(chemin).toStdString()))
    {
        struct stat st {};
        if (fd_.valid() && ::fstat(fd_.get(), &st) != 0)
            fd_.reset();
        taille_ = fd_.valid() ? quint64(st.st_size) : 0;
    }

    bool Valide() const { return fd_.valid(); }
    QByteArray Lire(quint64 position, quint64 taille) const
    {
        // position <= taille_ is checked first, so taille_ - position cannot wrap. Example:
        // taille_ 100, position 90, taille 20 fails because 20 > 10.
        if (!fd_.valid() || position > taille_ || taille > taille_ - position)
            return {};
        QByteArray octets(qsizetype(taille), Qt::Uninitialized);
        quint64 lus = 0;
        // Short reads continue at offset lus and EINTR is retried. An error or an early end of
        // file returns empty, so callers get every byte asked for or none.
        while (lus < taille) {
            const ssize_t n = ::pread(fd_.get(), octets.data() + lus, size_t(taille - lus), off_t(position + lus));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return {};
            lus += quint64(n);
        }
        return octets;
    }

private:
    kv::Descripteur fd_;
    quint64 taille_ = 0;
};

// Little- or big-endian unsigned field of `octets` at `position`.
quint64 Champ(const QByteArray& octets, qsizetype position, int taille, bool grandBoutiste)
{
    // Bytes are folded most significant first; for little-endian the walk starts at the last byte.
    // Bytes 0x34 0x12 with taille 2, little-endian, give 0x1234.
    quint64 v = 0;
    for (int i = 0; i < taille; ++i) {
        const quint64 o = quint8(octets[position + (grandBoutiste ? i : taille - 1 - i)]);
        v = (v << 8) | o;
    }
    return v;
}

} // namespace

QString ReleaseNoyau(const Racines& r)
{
    return LireTexte(Chemin(r.proc, QStringLiteral("sys/kernel/osrelease")));
}

QString CheminModule(const Racines& r, const QString& release, const QString& nom)
{
    if (release.isEmpty())
        return {};
    // The map is keyed by normalised names; an unknown name gives an empty path.
    return sysinfo::FichiersModules(Chemin(r.modules, release)).value(NomNormalise(nom));
}

QList<Driver> ListerDrivers(const Racines& r, const QString& releaseDemandee)
{
    const QString release = releaseDemandee.isEmpty() ? ReleaseNoyau(r) : releaseDemandee;
    const QString dossier = Chemin(r.modules, release);
    // With an empty release (osrelease unreadable) there are no module files and no
    // modules.builtin names, but /proc/modules is still read.
    const QMap<QString, QString> fichiers = release.isEmpty() ? QMap<QString, QString>() : sysinfo::FichiersModules(dossier);
    const QSet<QString> integres = release.isEmpty() ? QSet<QString>() : ModulesIntegres(dossier);

    QList<Driver> drivers;
    // name size refcount users state address [taint]
    for (const QString& ligne : LireLignes(Chemin(r.proc, QStringLiteral("modules")), 4 << 20)) {
        // Example: "snd_hda_intel 57344 3 snd_hda_codec,snd, Live 0xffffffffc0a00000" splits into
        // name, size, count, users, state and address; lines of fewer than 5 fields are skipped.
        const QStringList c = ligne.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (c.size() < 5)
            continue;
        Driver d;
        d.nom = c[0];
        d.taille = c[1].toULongLong();
        d.utilisations = c[2].toUInt();
        if (c[3] != QLatin1String("-"))
            d.utilisePar = c[3].split(QLatin1Char(','), Qt::SkipEmptyParts);
        d.etat = c[4];
        // The address is kept only when it parses as hex and is not zero.
        if (c.size() > 5 && c[5].startsWith(QLatin1String("0x"))) {
            bool ok = false;
            const quint64 adresse = c[5].mid(2).toULongLong(&ok, 16);
            if (ok && adresse != 0)
                d.adresse = adresse;
        }
        const QString cle = NomNormalise(d.nom);
        d.integre = integres.contains(cle);
        // A module listed in modules.builtin gets no file path, even when modules.dep names one.
        if (!d.integre)
            d.chemin = fichiers.value(cle);
        drivers << d;
    }

    // Built-in modules show in /sys/module when they have parameters or a version; a loadable
    // one also has its initstate there.
    QSet<QString> connus;
    // connus stops the /sys/module pass from repeating modules already taken from /proc/modules.
    for (const Driver& d : std::as_const(drivers))
        connus.insert(NomNormalise(d.nom));
    const QString sys = Chemin(r.sys, QStringLiteral("module"));
    for (const QString& nom : Lister(sys)) {
        // The folder name is normalised too, so "snd-foo" matches "snd_foo".
        if (connus.contains(NomNormalise(nom)) || QFile::exists(sys + QLatin1Char('/') + nom + QLatin1String("/initstate")))
            continue;
        Driver d;
        d.nom = nom;
        d.integre = true;
        drivers << d;
    }
    return drivers;
}

QList<QPair<QString, QString>> InfosModuleIntegre(const Racines& r, const QString& release, const QString& nom)
{
    QList<QPair<QString, QString>> infos;
    if (release.isEmpty())
        return infos;
    // "module.key=value" strings separated by NUL.
    const QByteArray prefixe = NomNormalise(nom).toUtf8() + '.';
    const QByteArray tout = LireFichierRegulier(Chemin(r.modules, release + QLatin1String("/modules.builtin.modinfo")), 16 << 20);
    for (const QByteArray& chaine : tout.split('\0')) {
        if (!chaine.startsWith(prefixe))
            continue;
        const qsizetype egal = chaine.indexOf('=');
        // The '=' must come after the prefix with at least one key character between them.
        if (egal > prefixe.size())
            infos.append({QString::fromUtf8(chaine.mid(prefixe.size(), egal - prefixe.size())), QString::fromUtf8(chaine.mid(egal + 1))});
    }
    return infos;
}

QList<QPair<QString, QString>> InfosModule(const QString& chemin)
{
    QList<QPair<QString, QString>> infos;
    if (!chemin.endsWith(QLatin1String(".ko")))
        return infos;  // compressed: the section is not readable without unpacking the file
    const FichierElf f(chemin);
    if (!f.Valide())
        return infos;
    // ELF64 header: class 2, data 1 (little) or 2 (big); section header table fields.
    const QByteArray entete = f.Lire(0, 64);
    // The full 64 bytes, the ELF magic and class 2 (64-bit) are required.
    if (entete.size() != 64 || std::memcmp(entete.constData(), "\x7f" "ELF", 4) != 0 || entete[4] != 2)
        return infos;
    // Byte 5 is the data encoding: 2 means big-endian, any other value is read as little-endian.
    const bool gb = entete[5] == 2;
    // ELF64 header fields: e_shoff at 0x28, then e_shentsize, e_shnum and e_shstrndx.
    const quint64 tableSections = Champ(entete, 0x28, 8, gb);
    const quint64 tailleEntree = Champ(entete, 0x3A, 2, gb);
    const quint64 nombre = Champ(entete, 0x3C, 2, gb);
    const quint64 indexNoms = Champ(entete, 0x3E, 2, gb);
    constexpr quint64 Maximum = 4 << 20;
    // An entry must span at least 64 bytes, the ELF64 section header size, so fields up to offset
    // 39 lie inside it. The whole table is capped at 4 MiB; 40 entries of 64 bytes read 2560
    // bytes.
    if (tailleEntree < 64 || nombre == 0 || indexNoms >= nombre || tailleEntree * nombre > Maximum)
        return infos;
    const QByteArray sections = f.Lire(tableSections, tailleEntree * nombre);
    if (sections.isEmpty())
        return infos;
    // Reads field `champ` of the i-th section header in the table read above.
    const auto section = [&](quint64 i, qsizetype champ, int taille) {
        return Champ(sections, qsizetype(i * tailleEntree) + champ, taille, gb);
    };
    // Offsets 32 and 24 of a section header are sh_size and sh_offset; the string section holds
    // the NUL-terminated section names.
    const quint64 tailleNoms = section(indexNoms, 32, 8);
    if (tailleNoms > Maximum)
        return infos;
    const QByteArray noms = f.Lire(section(indexNoms, 24, 8), tailleNoms);
    for (quint64 i = 0; i < nombre; ++i) {
        // sh_name is an offset into the names; only the section named ".modinfo" is read.
        const quint64 nom = section(i, 0, 4);
        if (nom >= quint64(noms.size()) || std::strcmp(noms.constData() + nom, ".modinfo") != 0)
            continue;
        const quint64 taille = section(i, 32, 8);
        if (taille > Maximum)
            return infos;
        // .modinfo is a run of "key=value" strings separated by NUL; pieces with no key before '='
        // are skipped.
        for (const QByteArray& chaine : f.Lire(section(i, 24, 8), taille).split('\0')) {
            const qsizetype egal = chaine.indexOf('=');
            if (egal > 0)
                infos.append({QString::fromUtf8(chaine.left(egal)), QString::fromUtf8(chaine.mid(egal + 1))});
        }
        // Only the first .modinfo section is used.
        break;
    }
    return infos;
}

DetailsDriver DetaillerDriver(const Racines& r, const Driver& driver, const QString& releaseDemandee)
{
    const QString release = releaseDemandee.isEmpty() ? ReleaseNoyau(r) : releaseDemandee;
    DetailsDriver d;
    d.nom = driver.nom;
    d.chemin = driver.chemin;
    d.utilisePar = driver.utilisePar;
    QStringList auteurs;
    QString versionFichier, srcversionFichier;
    // The .modinfo source is the file when one is known, else the built-in list for a built-in
    // module, else nothing.
    const auto infos = !driver.chemin.isEmpty() ? InfosModule(driver.chemin)
                       : driver.integre    ? InfosModuleIntegre(r, release, driver.nom)
                                           : QList<QPair<QString, QString>>();
    for (const auto& [cle, valeur] : infos) {
        // Description and license keep their first value and authors pile up, while version,
        // srcversion, vermagic and depends keep the last one seen.
        if (cle == QLatin1String("description") && d.description.isEmpty())
            d.description = valeur;
        else if (cle == QLatin1String("author"))
            auteurs << valeur;
        else if (cle == QLatin1String("license") && d.licence.isEmpty())
            d.licence = valeur;
        else if (cle == QLatin1String("version"))
            versionFichier = valeur;
        else if (cle == QLatin1String("srcversion"))
            srcversionFichier = valeur;
        else if (cle == QLatin1String("vermagic"))
            d.vermagic = valeur;
        else if (cle == QLatin1String("depends"))
            d.dependances = valeur.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    d.auteur = auteurs.join(QLatin1String(", "));

    // What the running kernel says wins over the file, which may have been replaced since.
    const QString sys = Chemin(r.sys, QLatin1String("module/") + driver.nom);
    // Each /sys/module read is capped at 4096 bytes; an empty result leaves the .modinfo value in
    // place.
    const QString version = LireTexte(sys + QLatin1String("/version"), 4096);
    d.version = version.isEmpty() ? versionFichier : version;
    const QString srcversion = LireTexte(sys + QLatin1String("/srcversion"), 4096);
    d.srcversion = srcversion.isEmpty() ? srcversionFichier : srcversion;
    d.etatSys = LireTexte(sys + QLatin1String("/initstate"), 4096);
    // Lister gives the entry names, so holders and parameters are names only, not values.
    d.detenteurs = Lister(sys + QLatin1String("/holders"));
    d.parametres = Lister(sys + QLatin1String("/parameters"));
    return d;
}

} // namespace kv::composants
