#pragma once
// The loaded kernel modules ("drivers"): /proc/modules, the module files found through
// modules.dep of the running release, and the details of one module from /sys/module and the
// .modinfo section of its file. Everything is read under the caller's roots.
#include "platform/KVRacines.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kv::composants {

struct Driver {
    QString nom;                      // module name as the kernel writes it ("snd_hda_intel")
    quint64 taille = 0;               // bytes of memory the module holds
    quint32 utilisations = 0;         // use count ("Load Cnt")
    std::optional<quint64> adresse;   // load address; none when the kernel hides it (0 for non-root)
    QString etat;                     // "Live", "Loading" or "Unloading"
    QStringList utilisePar;           // modules that use this one, from /proc/modules
    QString chemin;                   // the module file (.ko, .ko.xz, ...); empty when none is known
    // Part of the kernel image (in /sys/module without an initstate, or listed in modules.builtin):
    // no file, and the kernel tells neither its size nor its use count (taille and utilisations
    // are then no values: show "-"), nor its address.
    bool integre = false;
};

// The release whose module tree is read: proc/sys/kernel/osrelease under the roots (uname -r).
QString ReleaseNoyau(const Racines& r);

// One row per line of /proc/modules, in the kernel's order, then the modules built into the
// kernel that /sys/module shows, by name. `release` picks the folder under Racines::modules;
// empty means ReleaseNoyau(r).
QList<Driver> ListerDrivers(const Racines& r, const QString& release = {});

// The file of a module by name from <modules>/<release>/modules.dep ("-" and "_" are the same in
// module names); empty when the module is not listed (built in, or out of the tree).
QString CheminModule(const Racines& r, const QString& release, const QString& nom);

// The .modinfo strings of the built-in modules (<modules>/<release>/modules.builtin.modinfo) for
// one module, in file order.
QList<QPair<QString, QString>> InfosModuleIntegre(const Racines& r, const QString& release, const QString& nom);

// Key/value strings of a module file's .modinfo section, in file order ("description",
// "author", "license", "version", "srcversion", "depends", "parm", ...). Empty for a compressed
// file (.ko.xz, .ko.zst, .ko.gz), a file that is not a 64-bit ELF, or one that cannot be read.
QList<QPair<QString, QString>> InfosModule(const QString& chemin);

// What the details dialog shows of one module. A text that has no value stays empty.
struct DetailsDriver {
    // The version block.
    QString description;   // .modinfo description (of the file, or of modules.builtin.modinfo)
    QString version;       // /sys/module/<nom>/version, else .modinfo version
    QString nom;           // the module name
    QString auteur;        // .modinfo author(s), joined by ", "
    // More of the module.
    QString chemin;        // same as Driver::chemin
    QString licence;       // .modinfo license
    QString srcversion;    // /sys/module/<nom>/srcversion, else .modinfo srcversion
    QString vermagic;      // .modinfo vermagic
    QString etatSys;       // /sys/module/<nom>/initstate ("live", "coming", "going")
    QStringList detenteurs;   // /sys/module/<nom>/holders/*: modules holding this one
    QStringList utilisePar;   // as in Driver
    QStringList dependances;  // .modinfo depends: modules this one needs
    QStringList parametres;   // /sys/module/<nom>/parameters/* names
};

// `release` as for ListerDrivers (it picks modules.builtin.modinfo).
DetailsDriver DetaillerDriver(const Racines& r, const Driver& driver, const QString& release = {});

} // namespace kv::composants
