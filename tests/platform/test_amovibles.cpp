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

    const kv::Racines r{.proc = d / "proc", .sys = d / "sys", .dev = d / "dev"};
    const auto v = kv::VolumesAmovibles(r);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].uuid, "1234-ABCD");
    EXPECT_EQ(v[1].uuid, "");
    EXPECT_EQ(v[0].point, m + "/cle usb");
    EXPECT_EQ(v[0].source, "/dev/sdb1");
    EXPECT_EQ(v[0].type, "vfat");
    EXPECT_EQ(v[0].disque, "sdb");
    EXPECT_EQ(v[1].point, m + "/sd");
    EXPECT_EQ(v[1].disque, "mmcblk0");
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
