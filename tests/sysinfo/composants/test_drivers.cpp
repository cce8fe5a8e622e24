// Loaded kernel modules on a small /proc and /lib/modules tree, and the .modinfo of a real object
// file built by the toolchain.
#include "sysinfo/composants/KVDrivers.h"
#include "tests/sysinfo/composants/ArbreEssai.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

using kv::composants::Driver;

namespace {

// Written to the fake osrelease and also naming the lib/modules subfolder; the two must agree for
// modules to be given file paths.
constexpr char Release[] = "6.1.0-essai";

// Each test gets a fresh tree: a /proc/modules listing with a well-formed line, one with a zero
// address, one unloading, one malformed and one built in; modules.dep and modules.builtin for the
// release; /sys/module folders; and a real object file copied in as snd-essai.ko.
class Drivers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(arbre.Valide());
        ASSERT_TRUE(arbre.Ecrire("proc/sys/kernel/osrelease", QByteArray(Release) + '\n'));
        // Fields are name, size, use count, users (a comma after each, or "-" for none), state,
        // address and optional flags. "ligne tronquee" has too few fields; the six modules
        // expected later are the four good lines plus two built-ins, so it must be skipped.
        ASSERT_TRUE(arbre.Ecrire("proc/modules",
                                 "snd_essai 16384 2 snd_hda_codec,snd_hda_intel, Live 0xffffffffc0a00000 (OE)\n"
                                 "e1000e 290816 0 - Live 0x0000000000000000\n"
                                 "orphelin 4096 0 - Unloading 0xffffffffc0b00000\n"
                                 "ligne tronquee\n"
                                 "dm_mod 184320 11 - Loading 0x0000000000000000\n"));
        const QString dossier = QString("lib/modules/") + Release;
        // Entries are relative to the release folder; a ".ko.xz" name must still match its module,
        // and the "-" in "snd-essai" must match the kernel's "snd_essai".
        ASSERT_TRUE(arbre.Ecrire(dossier + "/modules.dep",
                                 "kernel/sound/snd-essai.ko: kernel/sound/soundcore.ko\n"
                                 "kernel/drivers/net/ethernet/intel/e1000e/e1000e.ko.xz:\n"
                                 "kernel/sound/soundcore.ko:\n"));
        ASSERT_TRUE(arbre.Ecrire(dossier + "/modules.builtin", "kernel/drivers/md/dm-mod.ko\n"));
        // What /sys/module shows: loadable modules with their initstate, built-in ones without.
        for (const char* nom : {"snd_essai", "e1000e", "orphelin"})
            ASSERT_TRUE(arbre.Ecrire(QString("sys/module/") + nom + "/initstate", "live\n"));
        // Folders without initstate stand for built-in modules; dm_mod also appears in
        // /proc/modules and must not be listed twice.
        for (const char* nom : {"usbcore", "8250", "dm_mod"})
            ASSERT_TRUE(arbre.Ecrire(QString("sys/module/") + nom + "/parameters/p", "1\n"));
        // Records are NUL-separated "module.key=value". usbcore_x checks that a name prefix does
        // not match usbcore, and the second usbcore.author checks that values accumulate in file
        // order ("A, B").
        static const char integres[] = "usbcore.license=GPL\0usbcore.description=USB core\0usbcore.author=A\0usbcore_x.author=Z\0"
                                       "8250.description=Serial\0usbcore.author=B\0";
        // sizeof minus one drops the array's own trailing NUL, so the file ends with the last
        // record's terminator.
        ASSERT_TRUE(arbre.Ecrire(dossier + "/modules.builtin.modinfo", QByteArray(integres, sizeof(integres) - 1)));
        racines = arbre.Racines();
        module = arbre.Chemin(dossier + "/kernel/sound/snd-essai.ko");
        ASSERT_TRUE(arbre.Dossier(dossier + "/kernel/sound"));
        // The copy gives a real object with a .modinfo section at the path that modules.dep names
        // for snd-essai.
        ASSERT_TRUE(QFile::copy(KV_MODULE_ESSAI, module));
    }

    test::ArbreEssai arbre;
    kv::Racines racines;
    QString module;
};

TEST_F(Drivers, UneLigneParModuleDansLOrdreDuNoyau)
{
    // Expected paths join this base with the relative entries of modules.dep.
    const QString base = arbre.Chemin(QString("lib/modules/") + Release + "/kernel/");
    struct Attendu {
        const char* nom;
        quint64 taille;
        quint32 utilisations;
        std::optional<quint64> adresse;
        const char* etat;
        QStringList utilisePar;
        QString chemin;
        bool integre;
    };
    // Order is that of /proc/modules, then the built-ins known only from /sys/module, sorted by
    // name: "8250" comes before "usbcore".
    const Attendu attendus[] = {
        {"snd_essai", 16384, 2, 0xffffffffc0a00000ull, "Live", {"snd_hda_codec", "snd_hda_intel"}, base + "sound/snd-essai.ko", false},
        // Address hidden to a user that is not root: no value rather than 0.
        {"e1000e", 290816, 0, std::nullopt, "Live", {}, base + "drivers/net/ethernet/intel/e1000e/e1000e.ko.xz", false},
        // Out of the tree: no file known.
        {"orphelin", 4096, 0, 0xffffffffc0b00000ull, "Unloading", {}, {}, false},
        // Part of the kernel image: no file, whatever its name ("dm-mod" is "dm_mod").
        {"dm_mod", 184320, 11, std::nullopt, "Loading", {}, {}, true},
        // Built in and known to /sys/module only: after the loaded ones, by name.
        {"8250", 0, 0, std::nullopt, "", {}, {}, true},
        {"usbcore", 0, 0, std::nullopt, "", {}, {}, true},
    };
    const QList<Driver> drivers = kv::composants::ListerDrivers(racines);
    // Checked first, so the indexing below stays in range.
    ASSERT_EQ(drivers.size(), std::size(attendus));
    for (size_t i = 0; i < std::size(attendus); ++i) {
        SCOPED_TRACE(attendus[i].nom);
        const Driver& d = drivers[qsizetype(i)];
        EXPECT_EQ(d.nom, attendus[i].nom);
        EXPECT_EQ(d.taille, attendus[i].taille);
        EXPECT_EQ(d.utilisations, attendus[i].utilisations);
        EXPECT_EQ(d.adresse, attendus[i].adresse);
        EXPECT_EQ(d.etat, attendus[i].etat);
        EXPECT_EQ(d.utilisePar, attendus[i].utilisePar);
        EXPECT_EQ(d.chemin, attendus[i].chemin);
        EXPECT_EQ(d.integre, attendus[i].integre);
    }
}

TEST_F(Drivers, LaReleaseDonneeChoisitLArbreDesModules)
{
    // Without an explicit release the readers use osrelease with its trailing newline removed.
    EXPECT_EQ(kv::composants::ReleaseNoyau(racines), Release);
    // Another release has no modules.dep here: the same modules, without files.
    const QList<Driver> autre = kv::composants::ListerDrivers(racines, "6.5.0-autre");
    // Six as before: four parsed lines of /proc/modules plus the two built-ins; only the file
    // paths depend on the release.
    ASSERT_EQ(autre.size(), 6);
    for (const Driver& d : autre)
        EXPECT_TRUE(d.chemin.isEmpty()) << d.nom.toStdString();
    // Both the "-" and the "_" spelling find the same file.
    EXPECT_EQ(kv::composants::CheminModule(racines, Release, "snd-essai"), module);
    EXPECT_EQ(kv::composants::CheminModule(racines, Release, "snd_essai"), module);
    EXPECT_TRUE(kv::composants::CheminModule(racines, Release, "absent").isEmpty());
    // Roots with no /proc/modules and no /sys/module give an empty list, not an error.
    EXPECT_TRUE(kv::composants::ListerDrivers(kv::Racines{.proc = arbre.Chemin("rien").toStdString(), .sys = arbre.Chemin("rien").toStdString()}).isEmpty());
}

TEST_F(Drivers, InfosDeLaSectionModinfo)
{
    // Pairs come back in section order, with the repeated key kept twice.
    const auto infos = kv::composants::InfosModule(module);
    const QList<QPair<QString, QString>> attendues = {
        {"license", "GPL"}, {"author", "Jean Dupont <jean@exemple.org>"}, {"author", "Marie Curie"},
        {"description", "Pilote d'essai (son)"}, {"version", "1.2.3"}, {"srcversion", "0A1B2C3D4E5F"},
        {"alias", "pci:v00008086d*"}, {"depends", "soundcore,snd"}, {"vermagic", "6.1.0-essai SMP preempt mod_unload"},
    };
    // QList comparison checks order too, so a reader that sorted or merged keys would fail here.
    EXPECT_EQ(infos, attendues);
}

TEST_F(Drivers, FichiersSansModinfoLisible)
{
    ASSERT_TRUE(arbre.Ecrire("texte.ko", "pas un fichier ELF"));
    // A valid ELF magic followed by a header too short to hold the section tables.
    ASSERT_TRUE(arbre.Ecrire("court.ko", "\x7f" "ELF\x02\x01"));
    ASSERT_EQ(::mkfifo(arbre.Chemin("tube.ko").toLocal8Bit().constData(), 0600), 0);
    // The copy's result is not checked: the file must give nothing whether it exists or not.
    QFile::copy(module, arbre.Chemin("compresse.ko.xz"));
    // The FIFO must not block the read: it is no regular file.
    for (const char* nom : {"texte.ko", "court.ko", "tube.ko", "compresse.ko.xz", "absent.ko"})
        EXPECT_TRUE(kv::composants::InfosModule(arbre.Chemin(nom)).isEmpty()) << nom;
}

TEST_F(Drivers, DetailsDuModuleEtDuNoyau)
{
    // The running kernel's version wins over the file's; the file gives the rest.
    ASSERT_TRUE(arbre.Ecrire("sys/module/snd_essai/version", "1.2.4\n"));
    // Parameter names are expected sorted, "enable" before "index", whatever order they were
    // written in.
    ASSERT_TRUE(arbre.Ecrire("sys/module/snd_essai/parameters/index", "-1\n"));
    ASSERT_TRUE(arbre.Ecrire("sys/module/snd_essai/parameters/enable", "Y\n"));
    ASSERT_TRUE(arbre.Dossier("sys/module/snd_hda_intel"));
    // A relative link as sysfs makes them; only the link's name becomes the holder.
    ASSERT_TRUE(arbre.Lien("../../snd_hda_intel", "sys/module/snd_essai/holders/snd_hda_intel"));

    const QList<Driver> drivers = kv::composants::ListerDrivers(racines);
    ASSERT_FALSE(drivers.isEmpty());
    // drivers[0] is snd_essai because the list keeps /proc/modules order.
    const auto d = kv::composants::DetaillerDriver(racines, drivers[0]);
    EXPECT_EQ(d.nom, "snd_essai");
    EXPECT_EQ(d.description, "Pilote d'essai (son)");
    EXPECT_EQ(d.version, "1.2.4");
    // Repeated author values are joined with ", ".
    EXPECT_EQ(d.auteur, "Jean Dupont <jean@exemple.org>, Marie Curie");
    EXPECT_EQ(d.licence, "GPL");
    EXPECT_EQ(d.srcversion, "0A1B2C3D4E5F");
    EXPECT_EQ(d.vermagic, "6.1.0-essai SMP preempt mod_unload");
    EXPECT_EQ(d.etatSys, "live");
    EXPECT_EQ(d.chemin, module);
    // The depends value is split on commas.
    EXPECT_EQ(d.dependances, QStringList({"soundcore", "snd"}));
    EXPECT_EQ(d.detenteurs, QStringList({"snd_hda_intel"}));
    EXPECT_EQ(d.utilisePar, QStringList({"snd_hda_codec", "snd_hda_intel"}));
    EXPECT_EQ(d.parametres, QStringList({"enable", "index"}));

    // A compressed file and a module without file: only what /sys knows, the rest left blank.
    ASSERT_TRUE(arbre.Ecrire("sys/module/e1000e/version", "3.2.6-k\n"));
    // e1000e has a path from modules.dep but no file there, so only /sys supplies its version.
    const auto e = kv::composants::DetaillerDriver(racines, drivers[1]);
    EXPECT_EQ(e.version, "3.2.6-k");
    EXPECT_TRUE(e.description.isEmpty());
    EXPECT_TRUE(e.auteur.isEmpty());
    const auto o = kv::composants::DetaillerDriver(racines, drivers[2]);
    EXPECT_EQ(o.nom, "orphelin");
    EXPECT_TRUE(o.version.isEmpty());
    EXPECT_TRUE(o.chemin.isEmpty());

    // Built in: what modules.builtin.modinfo says of this module and of no other.
    const auto usbcore = std::find_if(drivers.begin(), drivers.end(), [](const Driver& x) { return x.nom == "usbcore"; });
    ASSERT_NE(usbcore, drivers.end());
    // Only the records whose prefix is exactly "usbcore." count.
    const auto u = kv::composants::DetaillerDriver(racines, *usbcore);
    EXPECT_EQ(u.nom, "usbcore");
    EXPECT_EQ(u.description, "USB core");
    EXPECT_EQ(u.auteur, "A, B");
    EXPECT_EQ(u.licence, "GPL");
    EXPECT_TRUE(u.chemin.isEmpty());
    // Another release points at a folder with no modules.builtin.modinfo, so no description is
    // found.
    EXPECT_TRUE(kv::composants::DetaillerDriver(racines, *usbcore, "autre").description.isEmpty());
}

} // namespace
