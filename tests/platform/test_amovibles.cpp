// Removable volumes: a small /sys and mount table written for the test, whose mount points are
// folders of the test, so statvfs answers without any real card.
#include "platform/KVAmovibles.h"

#include "tests/support/PeripheriquesTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void Ecrire(const fs::path& chemin, const std::string& contenu)
{
    fs::create_directories(chemin.parent_path());
    std::ofstream(chemin) << contenu;
}

} // namespace

TEST(VolumesAmovibles, RemovableDisksAndTheirPartitionsOnly)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    const fs::path racine = d.Chemin();
    // nvme0n1: the system disk; sdb: a USB key with a partition; mmcblk0: an SD card formatted
    // whole; sdc: a fixed data disk; sdd: a removable disk that is not mounted.
    const struct {
        const char* nom;
        const char* amovible;
        const char* partition;
    } disques[] = {
        {"nvme0n1", "0", "nvme0n1p2"}, {"sdb", "1", "sdb1"}, {"mmcblk0", "1", nullptr}, {"sdc", "0", "sdc1"}, {"sdd", "1", "sdd1"},
    };
    for (const auto& disque : disques) {
        Ecrire(racine / "sys/block" / disque.nom / "removable", std::string(disque.amovible) + "\n");
        Ecrire(racine / "sys/block" / disque.nom / "size", "31116288\n");
        if (disque.partition)
            Ecrire(racine / "sys/block" / disque.nom / disque.partition / "partition", "1\n");
    }
    const std::string m = d.Chemin() + "/mnt";
    for (const char* p : {"cle usb", "sd", "donnees", "tmp"})
        fs::create_directories(m + "/" + p);
    Ecrire(racine / "proc/self/mountinfo",
           "29 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
           "80 29 8:17 / " + m + "/cle\\040usb rw,nosuid shared:40 - vfat /dev/sdb1 rw,uid=1000\n"
           "81 29 179:0 / " + m + "/sd rw,nosuid shared:41 - exfat /dev/mmcblk0 rw\n"
           "82 29 8:33 / " + m + "/donnees rw shared:42 - ext4 /dev/sdc1 rw\n"
           "83 29 0:40 / " + m + "/tmp rw shared:43 - tmpfs tmpfs rw\n"
           "84 29 8:17 / " + m + "/absent rw shared:44 - vfat /dev/sdb1 rw\n");

    // udev's links, relative as on a real system; the SD card's file system has none.
    fs::create_directories(racine / "dev/disk/by-uuid");
    fs::create_symlink("../../sdb1", racine / "dev/disk/by-uuid/1234-ABCD");
    fs::create_symlink("../../sdc1", racine / "dev/disk/by-uuid/0f1e2d3c-aaaa-bbbb-cccc-000000000000");
    // Labels: udev escapes a blank as \x20.
    fs::create_directories(racine / "dev/disk/by-label");
    fs::create_symlink("../../sdb1", racine / "dev/disk/by-label/DATA\\x20KEY");
    fs::create_symlink("../../sdc1", racine / "dev/disk/by-label/donnees");

    const kv::Racines r{.proc = d / "proc", .sys = d / "sys", .dev = d / "dev"};
    const auto v = kv::VolumesAmovibles(r);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].uuid, "1234-ABCD");
    EXPECT_EQ(v[1].uuid, "");
    EXPECT_EQ(v[0].point, m + "/cle usb");
    EXPECT_EQ(v[0].source, "/dev/sdb1");
    EXPECT_EQ(v[0].type, "vfat");
    EXPECT_EQ(v[0].disque, "sdb");
    EXPECT_EQ(v[0].etiquette, "DATA KEY");
    EXPECT_EQ(v[1].point, m + "/sd");
    EXPECT_EQ(v[1].disque, "mmcblk0");
    EXPECT_EQ(v[1].etiquette, "");
    EXPECT_EQ(v[1].genre, kv::GenreSupport::CarteMemoire);
    for (const auto& x : v) {
        EXPECT_GT(x.taille, 0u);
        EXPECT_LE(x.libre, x.taille);
    }

    // Found again by its file system, wherever it is mounted; a fixed disk's UUID is not a card.
    EXPECT_EQ(kv::RetrouverVolume(r, "1234-ABCD"), std::optional<std::string>(m + "/cle usb"));
    EXPECT_EQ(kv::RetrouverVolume(r, "0f1e2d3c-aaaa-bbbb-cccc-000000000000"), std::nullopt);
    EXPECT_EQ(kv::RetrouverVolume(r, "FFFF-0000"), std::nullopt);
    EXPECT_EQ(kv::RetrouverVolume(r, ""), std::nullopt);
    EXPECT_EQ(kv::UuidSystemeFichiers(r, "/dev/sdc1"), "0f1e2d3c-aaaa-bbbb-cccc-000000000000");
    EXPECT_EQ(kv::UuidSystemeFichiers(r, "/dev/sdz9"), "");
    EXPECT_EQ(kv::UuidSystemeFichiers(kv::Racines{.dev = d / "absent"}, "/dev/sdb1"), "");
}

// What holds the volume, as /sys tells it: the disk's link goes through a USB port or not, and a
// USB card reader's model says it reads cards.
TEST(VolumesAmovibles, KindOfTheRemovableDisk)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    const fs::path racine = d.Chemin();
    const struct {
        const char* disque;
        const char* chemin;  // under sys/devices; empty: sys/block/<disque> is a plain folder
        const char* modele;
        kv::GenreSupport attendu;
    } cas[] = {
        {"sdb", "pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb", "Ultra USB 3.0   ",
         kv::GenreSupport::CleUsb},
        {"sdc", "pci0000:00/0000:00:14.0/usb1/1-4/1-4:1.0/host7/target7:0:0/7:0:0:0/block/sdc", "USB3.0 CRW   -SD",
         kv::GenreSupport::CarteMemoire},
        {"sdd", "pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0/host8/target8:0:0/8:0:0:1/block/sdd", "Card  Reader    ",
         kv::GenreSupport::CarteMemoire},
        {"sde", "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/host9/target9:0:0/9:0:0:0/block/sde", "Portable SSD",
         kv::GenreSupport::CleUsb},
        {"sdf", "pci0000:00/0000:00:17.0/ata3/host2/target2:0:0/2:0:0:0/block/sdf", "HotSwap Disk", kv::GenreSupport::Amovible},
        {"mmcblk0", "", "", kv::GenreSupport::CarteMemoire},
        {"sdg", "", "", kv::GenreSupport::Amovible},
    };
    for (const auto& c : cas) {
        if (*c.chemin) {
            const fs::path reel = racine / "sys/devices" / c.chemin;
            Ecrire(reel / "device" / "model", std::string(c.modele) + "\n");
            fs::create_directories(racine / "sys/block");
            fs::create_symlink(fs::path("../devices") / c.chemin, racine / "sys/block" / c.disque);
        } else {
            fs::create_directories(racine / "sys/block" / c.disque);
        }
        EXPECT_EQ(kv::GenreDuSupport(kv::Racines{.sys = d / "sys"}, c.disque), c.attendu) << c.disque;
    }
}

TEST(VolumesAmovibles, NoTableNoVolume)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    EXPECT_TRUE(kv::VolumesAmovibles(kv::Racines{.proc = d / "proc", .sys = d / "sys"}).empty());
}

TEST(EspaceVolume, SixtyFourBitsOrNothing)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    const auto e = kv::EspaceVolume(d.Chemin());
    ASSERT_TRUE(e.has_value());
    EXPECT_GT(e->taille, 0u);
    EXPECT_FALSE(kv::EspaceVolume(d / "absent").has_value());
}
