/*
 * Builds a throwaway file tree inside a QTemporaryDir so a test can create files, folders and
 * symbolic links by relative path, then hand the whole tree to the code under test as a
 * kv::Racines. Every writer first creates the missing parent folders, so a test names only the
 * final path. The folder and its contents are removed when the object is destroyed, so it must
 * outlive every path it gives out.
 */
#pragma once
// A small system tree written by a test into a temporary folder of its own.
#include "platform/KVRacines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>

// Readable texts in the messages of failed comparisons.
inline void PrintTo(const QString& texte, std::ostream* flux)
{
    *flux << '"' << texte.toStdString() << '"';
}

namespace test {

class ArbreEssai {
public:
    bool Valide() const { return dossier_.isValid(); }
    // An empty relative path gives the folder itself; otherwise one '/' joins them, so
    // "etc/crontab" gives "<folder>/etc/crontab". Nothing is normalised.
    QString Chemin(const QString& relatif = {}) const { return relatif.isEmpty() ? dossier_.path() : dossier_.path() + '/' + relatif; }
    bool Ecrire(const QString& relatif, const QByteArray& contenu) const
    {
        const QString chemin = Chemin(relatif);
        // section('/', 0, -2) drops the last component: "a/b/c.txt" creates "<folder>/a/b". The
        // result is not checked; a failure shows up only when open fails.
        QDir().mkpath(chemin.section('/', 0, -2));
        QFile f(chemin);
        // Truncate empties an existing file; success needs the open and a write of every byte.
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenu) == contenu.size();
    }
    bool Lien(const QString& cible, const QString& relatif) const
    {
        QDir().mkpath(Chemin(relatif).section('/', 0, -2));
        // The target is stored as given and need not exist, so dangling or relative links can be
        // made; QFile::link returns false when the link name already exists.
        return QFile::link(cible, Chemin(relatif));
    }
    bool Dossier(const QString& relatif) const { return QDir().mkpath(Chemin(relatif)); }
    kv::Racines Racines() const
    {
        const std::string d = dossier_.path().toStdString();
        // Every root points below the temporary folder, so nothing of the real system is read; the
        // XDG folders sit under the fake home at their default places.
        return kv::Racines{.proc = d + "/proc", .sys = d + "/sys", .dev = d + "/dev", .run = d + "/run", .home = d + "/home",
                           .xdgConfigHome = d + "/home/.config", .xdgCacheHome = d + "/home/.cache",
                           .xdgDataHome = d + "/home/.local/share", .dpkg = d + "/var/lib/dpkg",
                           .modules = d + "/lib/modules", .etc = d + "/etc", .var = d + "/var"};
    }

private:
    QTemporaryDir dossier_;
};

} // namespace test
