#pragma once
// The captured machines unpacked once per test into a temporary folder of its own.
#include "tests/support/Ttar.h"

#include "platform/KVRacines.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace test {

inline QString Fixture(const QString& relatif)
{
    return QStringLiteral(KV_FIXTURES "/sysinfo/") + relatif;
}

inline QByteArray LireFixture(const QString& relatif)
{
    QFile f(Fixture(relatif));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The procfs capture (an i7-8650U laptop's /proc, an AMD GPU and an HP monitor in /sys).
class MachineProcfs {
public:
    MachineProcfs()
    {
        if (dossier_.isValid())
            resultat_ = DeballerTtar(Fixture("procfs/fixtures.ttar").toStdString(), dossier_.path().toStdString(), "fixtures/");
    }
    bool Valide() const { return dossier_.isValid() && resultat_.ok; }
    QString Chemin() const { return dossier_.path(); }
    kv::Racines Racines() const
    {
        const std::string d = dossier_.path().toStdString();
        return kv::Racines{.proc = d + "/proc", .sys = d + "/sys", .dev = d + "/dev", .run = d + "/run",
                           .dpkg = d + "/var/lib/dpkg", .modules = d + "/lib/modules", .etc = d + "/etc"};
    }
    // Puts a file of the fixtures at a path of the tree.
    bool Ajouter(const QString& fixture, const QString& relatif) const
    {
        const QString cible = dossier_.path() + '/' + relatif;
        QDir().mkpath(cible.section('/', 0, -2));
        return QFile::copy(Fixture(fixture), cible);
    }

private:
    QTemporaryDir dossier_;
    ResultatTtar resultat_;
};

// The laptop's USB sysfs tree (a gzip tar, unpacked by tar).
class MachineUsb {
public:
    MachineUsb()
    {
        if (dossier_.isValid())
            ok_ = QProcess::execute("tar", {"xzf", Fixture("usbid/1.tgz"), "-C", dossier_.path()}) == 0;
    }
    bool Valide() const { return ok_; }
    kv::Racines Racines() const
    {
        const std::string d = dossier_.path().toStdString();
        return kv::Racines{.proc = d + "/proc", .sys = d + "/sys", .etc = d + "/etc"};
    }

private:
    QTemporaryDir dossier_;
    bool ok_ = false;
};

} // namespace test
