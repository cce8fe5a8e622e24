// The block layer on fixture trees, image files and real loop devices.
#include "platform/KVBlocs.h"
#include "platform/KVDisques.h"
#include "platform/KVOptique.h"
#include "tests/support/PeripheriquesTest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/mman.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Names each case of a parameterised suite "cas" plus its index in the list of values, so the test
// name stays a valid identifier whatever the parameter holds, such as paths with slashes or an
// empty string.
const auto NomCas = [](const auto& info) { return "cas" + std::to_string(info.index); };

// Roots pointing at a fixture tree of the test's own folder.
kv::Racines RacinesFixture(const test::DossierTemporaire& d)
{
    fs::create_directories(d / "sys/block");
    fs::create_directories(d / "dev");
    // Only sys and dev point into the test folder; proc keeps whatever kv::Racines gives by
    // default. Both folders are created first, so a fixture with no block entries still reads as
    // an existing but empty sysfs.
    return kv::Racines{.sys = d / "sys", .dev = d / "dev"};
}

// Makes one sys/block entry. With no text given, no hidden attribute is written at all; otherwise
// the text is written with a trailing newline, as sysfs attribute files hold it.
void Bloc(const test::DossierTemporaire& d, const std::string& nom, const char* cache = nullptr)
{
    fs::create_directories(d / ("sys/block/" + nom));
    if (cache)
        std::ofstream(d / ("sys/block/" + nom + "/hidden")) << cache << "\n";
}

// Copies the first n bytes starting at Donnees(). Callers keep n within the bytes the preceding
// read asked for, so only data that read delivered is compared.
std::string Texte(const kv::TamponAligne& t, std::size_t n)
{
    return std::string(reinterpret_cast<const char*>(t.Donnees()), n);
}

// The bytes test::ContenuSecteur gives for a sector number. Reads below compare against these for
// sectors that test::MarquerSecteurs wrote into the image.
std::string Attendu(std::uint64_t secteur, std::size_t taille = 512)
{
    const auto s = test::ContenuSecteur(secteur, taille);
    return std::string(s.begin(), s.end());
}

// Pages of [debut, debut + longueur) of the file or device that sit in the page cache.
int PagesEnCache(const std::string& chemin, std::uint64_t debut, std::size_t longueur)
{
    // Every failure returns -1, so "could not measure" stays distinct from a measured count of
    // zero.
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // mmap needs the offset to be a multiple of the page size; the callers pass 0 or 1 MiB.
    // Mapping the range does not fault its pages in, so this check does not load the cache itself.
    void* m = ::mmap(nullptr, longueur, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(debut));
    ::close(fd);
    // The descriptor is already closed here; a successful mapping stays valid without it.
    if (m == MAP_FAILED)
        return -1;
    const long page = ::sysconf(_SC_PAGESIZE);
    // One status byte per page, rounded up: 1 MiB with 4096-byte pages gives 256 entries, and 1
    // MiB plus one byte would give 257.
    std::vector<unsigned char> v((longueur + static_cast<std::size_t>(page) - 1) / static_cast<std::size_t>(page));
    int n = -1;
    // mincore sets the low bit of each byte for a resident page, so summing those bits counts
    // cached pages. If mincore fails, n stays -1.
    if (::mincore(m, longueur, v.data()) == 0) {
        n = 0;
        for (unsigned char c : v)
            n += c & 1;
    }
    ::munmap(m, longueur);
    return n;
}

} // namespace

TEST(Racines, DefaultsAreTheSystemTrees)
{
    const kv::Racines r;
    EXPECT_EQ(r.sys, "/sys");
    EXPECT_EQ(r.dev, "/dev");
    // The device path is the dev root joined with the kernel name.
    EXPECT_EQ(kv::CheminPeripherique(r, "sda"), "/dev/sda");
}

TEST(DisquesEntiers, OnlyWholeDisksInKernelOrder)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    const kv::Racines r = RacinesFixture(d);
    // Partitions-free names of every kind. Only whole disks must come out, so loop, ram, zram,
    // optical, device-mapper, md, nbd and the mmcblk boot and rpmb areas are all expected to be
    // dropped.
    for (const char* nom : {"sdb", "sda", "sdaa", "sdz", "vda", "hda", "nvme10n1", "nvme1n1", "nvme0n1", "mmcblk0",
                            "mmcblk0boot0", "mmcblk0boot1", "mmcblk0rpmb", "loop0", "loop12", "ram0", "zram0", "sr0",
                            "dm-0", "md127", "nbd0", "xvda", "xvdb", "sdc"})
        Bloc(d, nom);
    // A hidden attribute of 1 excludes the entry, while nvme2n1 below with 0 is kept.
    Bloc(d, "nvme0c0n1", "1");  // a path of a multipath disk, hidden
    Bloc(d, "nvme2n1", "0");
    // A size of 0 drops sdc. sdb has a nonzero size and every other entry has no size file at all,
    // and all of them stay, so only an explicit zero excludes.
    std::ofstream(d / "sys/block/sdc/size") << "0\n";  // a card reader without a card
    std::ofstream(d / "sys/block/sdb/size") << "976773168\n";
    // Names sort by length first, then alphabetically: hda, sda, sdb, sdz and vda (3 letters) come
    // before sdaa, xvda and xvdb, then mmcblk0, so sdz precedes sdaa and nvme1n1 precedes
    // nvme10n1.
    const std::vector<std::string> attendus{"hda",  "sda",     "sdb",     "sdz",     "vda",     "sdaa",    "xvda",
                                            "xvdb", "mmcblk0", "nvme0n1", "nvme1n1", "nvme2n1", "nvme10n1"};
    EXPECT_EQ(kv::DisquesEntiers(r), attendus);
    EXPECT_EQ(kv::CheminPeripherique(r, "sdb"), d / "dev/sdb");
}

TEST(DisquesEntiers, NoBlockFolderNoDisk)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    // Neither root exists, so both listings must come back empty rather than fail.
    const kv::Racines r{.sys = d / "absent", .dev = d / "absent"};
    EXPECT_TRUE(kv::DisquesEntiers(r).empty());
    EXPECT_TRUE(kv::LecteursOptiques(r).empty());
}

// --- the machines of tests/fixtures/disques ---

kv::Racines Machine(const char* nom, const std::string& dev = {})
{
    // KV_FIXTURES_DISQUES is the folder of the fixture machines. A non-empty dev argument replaces
    // only the dev root, which lets a test break the links that lead from a mount source to its
    // disk.
    const std::string d = std::string(KV_FIXTURES_DISQUES) + "/" + nom;
    return kv::Racines{.proc = d + "/proc", .sys = d + "/sys", .dev = dev.empty() ? d + "/dev" : dev};
}

struct CasMachine {
    const char* machine;
    std::vector<std::string> racine;  // the disks under "/"
    // The disks returned by DisquesDeLaRacine lead this list, as in serveur where both root disks
    // sdb and sdc come before sda.
    std::vector<std::string> ordre;   // drive 0 first
};

class OrdreDesDisques : public testing::TestWithParam<CasMachine> {};

TEST_P(OrdreDesDisques, SystemDiskFirstThenFixedThenRemovable)
{
    const kv::Racines r = Machine(GetParam().machine);
    EXPECT_EQ(kv::DisquesDeLaRacine(r), GetParam().racine);
    EXPECT_EQ(kv::DisquesEntiers(r), GetParam().ordre);
}

// Each case is named after its machine folder, which is a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Machines, OrdreDesDisques,
    testing::Values(
        // The empty card reader sda (size 0) is left out; the USB SSD that says it is fixed and the
        // SD card come with the removable ones.
        CasMachine{"portable", {"nvme0n1"}, {"nvme0n1", "sdb", "sdc", "mmcblk0"}},
        // btrfs gives "/" an anonymous number: its source leads through /dev/mapper and dm-0 to the disk.
        CasMachine{"bureau", {"nvme0n1"}, {"nvme0n1", "sda", "sdb", "sdc"}},
        CasMachine{"serveur", {"sdb", "sdc"}, {"sdb", "sdc", "sda"}},
        CasMachine{"xen", {"xvdb"}, {"xvdb", "xvda"}},
        CasMachine{"conteneur", {}, {"vda"}}),
    [](const auto& info) { return std::string(info.param.machine); });

TEST(OrdreDesDisques, WhatEachDiskIsOnALaptop)
{
    // DisquesDeLaMachine describes the disks in the same order DisquesEntiers gives for this
    // machine.
    const auto disques = kv::DisquesDeLaMachine(Machine("portable"));
    struct Attendu {
        const char* nom;
        const char* modele;
        bool racine, amovible;
    };
    const Attendu attendus[] = {{"nvme0n1", "Samsung SSD 980 PRO 1TB", true, false},
                                {"sdb", "SanDisk Cruzer Blade", false, true},
                                {"sdc", "Samsung PSSD T7", false, true},
                                {"mmcblk0", "SD64G", false, true}};
    // The size is asserted before the loop because the loop indexes attendus with the same
    // counter.
    ASSERT_EQ(disques.size(), std::size(attendus));
    for (std::size_t i = 0; i < disques.size(); ++i) {
        EXPECT_EQ(disques[i].nom, attendus[i].nom);
        EXPECT_EQ(disques[i].modele, attendus[i].modele);
        // Streaming the name tells which disk a failed flag belongs to.
        EXPECT_EQ(disques[i].racine, attendus[i].racine) << disques[i].nom;
        EXPECT_EQ(disques[i].amovible, attendus[i].amovible) << disques[i].nom;
    }
}

TEST(OrdreDesDisques, WithoutTheMountTableTheDisksKeepTheirGroups)
{
    // No mountinfo under this proc: no system disk, the fixed disks come before the removable.
    kv::Racines r = Machine("portable");
    // The new proc path does not exist, so no mount table can be read.
    r.proc = r.sys + "/absent";
    EXPECT_TRUE(kv::DisquesDeLaRacine(r).empty());
    EXPECT_EQ(kv::DisquesEntiers(r), (std::vector<std::string>{"nvme0n1", "sdb", "sdc", "mmcblk0"}));
    // On bureau, with no usable dev, no system disk can be found. The fixed disks sda, sdb and
    // nvme0n1 then come first, in length-then-name order, and the removable sdc comes last,
    // whereas with the root known nvme0n1 leads.
    r = Machine("bureau", "/absent");  // the LUKS name cannot be followed without its /dev
    EXPECT_TRUE(kv::DisquesDeLaRacine(r).empty());
    EXPECT_EQ(kv::DisquesEntiers(r), (std::vector<std::string>{"sda", "sdb", "nvme0n1", "sdc"}));
}

struct CasModele {
    const char* machine;
    const char* nom;
    const char* modele;
};

class ModelePeripherique : public testing::TestWithParam<CasModele> {};

TEST_P(ModelePeripherique, VendorAndModelWithoutPaddingNorGenericVendor)
{
    // An unknown device, here "absent", gives an empty string rather than an error.
    EXPECT_EQ(kv::ModelePeripherique(Machine(GetParam().machine), GetParam().nom), GetParam().modele);
}

INSTANTIATE_TEST_SUITE_P(Table, ModelePeripherique,
                         testing::Values(CasModele{"bureau", "sda", "ST2000DM008-2FR1"},  // vendor "ATA"
                                         CasModele{"bureau", "sdc", "Kingston DataTraveler 3.0"},
                                         CasModele{"bureau", "sr0", "HL-DT-ST DVDRAM GH24NSD1"},
                                         CasModele{"bureau", "nvme0n1", "WD_BLACK SN770 1TB"},
                                         CasModele{"conteneur", "vda", ""},  // vendor 0x1af4, no model
                                         CasModele{"xen", "xvda", ""}, CasModele{"bureau", "absent", ""}),
                         NomCas);

TEST(LecteursOptiques, SrDevicesInNumericOrder)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    const kv::Racines r = RacinesFixture(d);
    // Only "sr" followed by digits counts, so sda, srx, a bare "sr" and scd0 are ignored. Sorting
    // is numeric, so sr2 precedes sr10.
    for (const char* nom : {"sr10", "sr2", "sr0", "sr1", "sda", "srx", "sr", "scd0"})
        Bloc(d, nom);
    EXPECT_EQ(kv::LecteursOptiques(r), (std::vector<std::string>{"sr0", "sr1", "sr2", "sr10"}));
}

TEST(LecteursOptiques, NoMoreThanLettersFromDToZ)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    const kv::Racines r = RacinesFixture(d);
    // Thirty drives sr0 to sr29 exist, but only 23 are kept, one for each letter from D to Z. The
    // lowest numbers win, sr0 through sr22.
    for (int i = 0; i < 30; ++i)
        Bloc(d, "sr" + std::to_string(i));
    const auto l = kv::LecteursOptiques(r);
    ASSERT_EQ(l.size(), 23u);
    EXPECT_EQ(l.front(), "sr0");
    EXPECT_EQ(l.back(), "sr22");
}

TEST(TamponAligne, AlignedForDirectReadsAndTouched)
{
    kv::TamponAligne t(1024 * 1024);
    EXPECT_EQ(t.Capacite(), 1024u * 1024u);
    // Donnees() starts on a 4096-byte boundary, which direct reads need.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(t.Donnees()) % 4096, 0u);
    EXPECT_EQ(t.Donnees()[0], std::byte{0});
}

TEST(PeripheriqueBloc, ImageFileReadsItsSectors)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    const std::string image = d / "disque.img";
    // 8 MiB is 16384 sectors of 512 bytes, so 16383 is the last one.
    ASSERT_TRUE(test::CreerImage(image, 8 * 1024 * 1024));
    ASSERT_TRUE(test::MarquerSecteurs(image, {0, 1, 2, 3, 7, 8, 9, 16383}));

    kv::PeripheriqueBloc p(image);
    ASSERT_TRUE(p.Ouvert()) << p.Erreur();
    // A regular image file is not a block device; EstBloc and Nature both say so.
    EXPECT_FALSE(p.EstBloc());
    EXPECT_EQ(p.Nature(), kv::NatureChemin::Fichier);
    EXPECT_EQ(p.Taille(), std::optional<std::uint64_t>(8 * 1024 * 1024));
    kv::TamponAligne t(1024 * 1024);
    // One sector, a sector that is not on a 4 KiB boundary, several sectors across a boundary.
    ASSERT_TRUE(p.Lire(512, 512, t));
    EXPECT_EQ(Texte(t, 512), Attendu(1));
    ASSERT_TRUE(p.Lire(3 * 512, 512, t));
    EXPECT_EQ(Texte(t, 512), Attendu(3));
    ASSERT_TRUE(p.Lire(7 * 512, 3 * 512, t));
    EXPECT_EQ(Texte(t, 3 * 512), Attendu(7) + Attendu(8) + Attendu(9));
    // The last sector, then ranges that reach past the end.
    ASSERT_TRUE(p.Lire(16383 * 512, 512, t));
    EXPECT_EQ(Texte(t, 512), Attendu(16383));
    // 16383 × 512 + 1024 ends 512 bytes past the 8 MiB end, so the read fails rather than
    // returning a short result.
    EXPECT_FALSE(p.Lire(16383 * 512, 1024, t));
    EXPECT_FALSE(p.Lire(16384 * 512, 512, t));
    EXPECT_FALSE(p.Lire(std::uint64_t{1} << 40, 512, t));
    // More than the buffer can take.
    EXPECT_FALSE(p.Lire(0, 2 * 1024 * 1024, t));
    EXPECT_EQ(p.Erreur(), ENOBUFS);
}

TEST(PeripheriqueBloc, ImageFileReadBypassesThePageCache)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    const std::string image = d / "disque.img";
    ASSERT_TRUE(test::CreerImage(image, 4 * 1024 * 1024));
    // Sectors 2048 and 2049 begin at byte 1 MiB, the start of the range read below.
    ASSERT_TRUE(test::MarquerSecteurs(image, {2048, 2049}));
    {
        // The marks were written through the cache: drop it first.
        const int fd = ::open(image.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
    kv::PeripheriqueBloc p(image);
    ASSERT_TRUE(p.Ouvert());
    kv::TamponAligne t(1024 * 1024);
    // Reads exactly the second MiB of the image, the same range PagesEnCache checks afterwards.
    ASSERT_TRUE(p.Lire(2048 * 512, 1024 * 1024, t));
    EXPECT_EQ(Texte(t, 1024), Attendu(2048) + Attendu(2049));
    EXPECT_EQ(PagesEnCache(image, 1024 * 1024, 1024 * 1024), 0) << "la lecture est passée par le cache";
}

struct CasOuverture {
    const char* chemin;  // relative to the test folder, or absolute
    int erreur;
};

class OuvertureRefusee : public testing::TestWithParam<CasOuverture> {};

TEST_P(OuvertureRefusee, GivesTheSystemsReason)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    fs::create_directories(d / "dossier");
    // Absolute paths and the empty string are used as given. Joining an empty path to the folder
    // would name the folder itself instead of yielding ENOENT.
    const std::string chemin = GetParam().chemin[0] == '/' || !*GetParam().chemin ? std::string(GetParam().chemin) : d / GetParam().chemin;
    kv::PeripheriqueBloc p(chemin);
    EXPECT_FALSE(p.Ouvert());
    EXPECT_EQ(p.Erreur(), GetParam().erreur);
    kv::TamponAligne t(512);
    // A device that failed to open also refuses any read.
    EXPECT_FALSE(p.Lire(0, 512, t));
}

// A directory gives EISDIR and /dev/null, a character device, gives ENOTBLK.
INSTANTIATE_TEST_SUITE_P(Table, OuvertureRefusee,
                         testing::Values(CasOuverture{"absent.img", ENOENT}, CasOuverture{"dossier", EISDIR},
                                         CasOuverture{"/dev/null", ENOTBLK}, CasOuverture{"", ENOENT}),
                         NomCas);

TEST(PeripheriqueBloc, FifoIsRefusedAtOnceAndNeverOpened)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    const std::string tuyau = d / "tuyau";
    ASSERT_TRUE(test::CreerTuyau(tuyau));
    // Both modes must refuse the FIFO, since opening one for reading can wait for a writer to
    // appear.
    for (bool sansAttente : {false, true}) {
        int erreur = 0;
        kv::NatureChemin nature = kv::NatureChemin::Inconnue;
        // Each result starts at the opposite of what is expected, so a body that never ran fails
        // the checks below.
        bool ouvert = true;
        const bool bloque = test::BloqueSurTuyau(tuyau, [&] {
            kv::PeripheriqueBloc p(tuyau, sansAttente);
            ouvert = p.Ouvert();
            erreur = p.Erreur();
            nature = p.Nature();
        });
        EXPECT_FALSE(bloque) << "l'ouverture a attendu un écrivain (sansAttente = " << sansAttente << ")";
        EXPECT_FALSE(ouvert);
        EXPECT_EQ(erreur, ENOTBLK);
        EXPECT_EQ(nature, kv::NatureChemin::Autre);
    }
}

TEST(PeripheriqueBloc, NatureKnownBeforeOpening)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    ASSERT_TRUE(test::CreerImage(d / "disque.img", 4096));
    EXPECT_EQ(kv::PeripheriqueBloc(d / "disque.img").Nature(), kv::NatureChemin::Fichier);
    EXPECT_EQ(kv::PeripheriqueBloc(d / "absent.img").Nature(), kv::NatureChemin::Inconnue);
    // The test folder is a directory and /dev/null a character device; both are reported as Autre,
    // while a path that does not exist is Inconnue.
    EXPECT_EQ(kv::PeripheriqueBloc(d.Chemin()).Nature(), kv::NatureChemin::Autre);
    EXPECT_EQ(kv::PeripheriqueBloc("/dev/null").Nature(), kv::NatureChemin::Autre);
}

struct CasExplication {
    int erreur;
    kv::GenrePeripherique genre;
    const char* contient;
    kv::NatureChemin nature = kv::NatureChemin::Bloc;
    // By default no case may fall back to the generic "erreur système" text.
    const char* absent = "erreur système";  // a text the reason must not hold
};

class Explication : public testing::TestWithParam<CasExplication> {};

TEST_P(Explication, FrenchReasonForTheUser)
{
    const std::string t =
        kv::ExpliquerErreurPeripherique("/dev/sdz", GetParam().erreur, GetParam().genre, GetParam().nature);
    const bool disque = GetParam().genre == kv::GenrePeripherique::Disque;
    // rfind with position 0 tests for a prefix. A disk is called "disque" and any other kind
    // "lecteur".
    EXPECT_EQ(t.rfind(disque ? "Korvel ne peut pas lire le disque /dev/sdz : " : "Korvel ne peut pas lire le lecteur /dev/sdz : ", 0), 0u) << t;
    EXPECT_NE(t.find(GetParam().contient), std::string::npos) << t;
    EXPECT_EQ(t.find(GetParam().absent), std::string::npos) << t;
}

// EACCES on a block device names the group that matches the kind of device. On an image file, or
// on a path whose nature is unknown, it speaks of the file's permissions instead and must not
// mention a group. ELOOP gets the generic numbered text with no group, and ENOMEDIUM is worded
// differently for disks and optical drives.
INSTANTIATE_TEST_SUITE_P(
    Table, Explication,
    testing::Values(CasExplication{EACCES, kv::GenrePeripherique::Disque, "droits du groupe « disk »"},
                    CasExplication{EACCES, kv::GenrePeripherique::Optique, "droits du groupe « cdrom »"},
                    CasExplication{EPERM, kv::GenrePeripherique::Disque, "même à l'administrateur"},
                    CasExplication{ENOENT, kv::GenrePeripherique::Disque, "n'existe pas"},
                    CasExplication{ENXIO, kv::GenrePeripherique::Optique, "n'existe pas"},
                    CasExplication{ENOMEDIUM, kv::GenrePeripherique::Optique, "aucun disque"},
                    CasExplication{ENOTBLK, kv::GenrePeripherique::Disque, "ni un périphérique de type bloc"},
                    CasExplication{EIO, kv::GenrePeripherique::Disque, "entrée/sortie"},
                    CasExplication{EBUSY, kv::GenrePeripherique::Disque, "occupé"},
                    CasExplication{ELOOP, kv::GenrePeripherique::Disque, "erreur système n° 40", kv::NatureChemin::Bloc, "groupe"},
                    // An image file, or a folder on its way that may not be entered: its permissions, not a group.
                    CasExplication{EACCES, kv::GenrePeripherique::Disque, "n'a pas le droit de lire ce fichier",
                                   kv::NatureChemin::Fichier, "groupe"},
                    CasExplication{EACCES, kv::GenrePeripherique::Disque, "n'a pas le droit de lire ce fichier",
                                   kv::NatureChemin::Inconnue, "groupe"},
                    CasExplication{EACCES, kv::GenrePeripherique::Optique, "n'a pas le droit de lire ce fichier",
                                   kv::NatureChemin::Fichier, "groupe"},
                    CasExplication{ENOMEDIUM, kv::GenrePeripherique::Disque, "aucun support n'est inséré"}),
    NomCas);

TEST(SecteursDuDisque, SizeIn2048ByteSectors)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    // 200001 × 2048 + 100 bytes holds 200001 whole 2048-byte sectors; the trailing 100 bytes are
    // dropped, so the count rounds down.
    ASSERT_TRUE(test::CreerImage(d / "cd.iso", 200001ull * 2048 + 100));
    kv::PeripheriqueBloc p(d / "cd.iso");
    EXPECT_EQ(kv::SecteursDuDisque(p), std::optional<std::uint64_t>(200001));
    kv::PeripheriqueBloc absent(d / "absent.iso");
    // A device that could not be opened gives no value rather than zero.
    EXPECT_FALSE(kv::SecteursDuDisque(absent).has_value());
}

// --- real loop devices (root) ---

class Boucle : public testing::Test {
protected:
    void SetUp() override
    {
        // The test is skipped, not failed, when loop devices cannot be used here.
        if (const std::string r = test::PeripheriqueBoucle::RaisonIndisponible(); !r.empty())
            GTEST_SKIP() << r;
        ASSERT_TRUE(dossier.Valide());
        image = dossier / "disque.img";
        // 64 MiB is 131072 sectors, so sector 131071 is the last one.
        ASSERT_TRUE(test::CreerImage(image, 64 * 1024 * 1024));
        ASSERT_TRUE(test::MarquerSecteurs(image, {1, 7, 8, 32324, 131071}));
    }
    // The folder belongs to the fixture, so the image outlives SetUp and lasts until the test
    // ends.
    test::DossierTemporaire dossier;
    std::string image;
};

TEST_F(Boucle, BlockDeviceReadsDirectlyWithItsSize)
{
    test::PeripheriqueBoucle boucle(image);
    if (!boucle.Attache())
        GTEST_SKIP() << "losetup n'a pas pu attacher l'image";
    kv::PeripheriqueBloc p(boucle.Chemin());
    // On failure, the message shows the user-facing explanation of the error.
    ASSERT_TRUE(p.Ouvert()) << kv::ExpliquerErreurPeripherique(boucle.Chemin(), p.Erreur(), kv::GenrePeripherique::Disque);
    EXPECT_TRUE(p.EstBloc());
    // A block device is read directly, which is what keeps its data out of the page cache below.
    EXPECT_TRUE(p.Directe());
    EXPECT_EQ(p.TailleBlocLogique(), 512u);
    EXPECT_EQ(p.Taille(), std::optional<std::uint64_t>(64 * 1024 * 1024));
    EXPECT_EQ(p.Nature(), kv::NatureChemin::Bloc);
    kv::TamponAligne t(1024 * 1024);
    ASSERT_TRUE(p.Lire(32324ull * 512, 512, t));
    EXPECT_EQ(Texte(t, 512), Attendu(32324));
    ASSERT_TRUE(p.Lire(7 * 512, 1024, t));
    EXPECT_EQ(Texte(t, 1024), Attendu(7) + Attendu(8));
    // Two sectors from the last one reach 512 bytes past the device's end and are refused.
    EXPECT_FALSE(p.Lire(131071ull * 512, 1024, t));
    // 1 MiB read from sector 1 leaves nothing of the device in the page cache.
    ASSERT_TRUE(p.Lire(512, 1024 * 1024, t));
    EXPECT_EQ(Texte(t, 512), Attendu(1));
    // The read covers bytes 512 to 1 MiB + 512, so the first 2 MiB of the device must have no
    // resident page.
    EXPECT_EQ(PagesEnCache(boucle.Chemin(), 0, 2 * 1024 * 1024), 0) << "la lecture est passée par le cache";
}

TEST_F(Boucle, ReadsRoundedToA4096ByteLogicalBlock)
{
    test::PeripheriqueBoucle boucle(image, 4096);
    if (!boucle.Attache())
        GTEST_SKIP() << "losetup n'a pas pu attacher l'image en blocs de 4 096 octets";
    kv::PeripheriqueBloc p(boucle.Chemin());
    ASSERT_TRUE(p.Ouvert());
    EXPECT_EQ(p.TailleBlocLogique(), 4096u);
    kv::TamponAligne t(1024 * 1024);
    // 512-byte sectors that do not start or end on a 4 KiB block.
    ASSERT_TRUE(p.Lire(512, 512, t));
    EXPECT_EQ(Texte(t, 512), Attendu(1));
    ASSERT_TRUE(p.Lire(7 * 512, 1024, t));
    EXPECT_EQ(Texte(t, 1024), Attendu(7) + Attendu(8));
    ASSERT_TRUE(p.Lire(32324ull * 512, 512, t));
    EXPECT_EQ(Texte(t, 512), Attendu(32324));
    // A whole 1 MiB from sector 1 needs one more block than 1 MiB: the buffer has room for it.
    ASSERT_TRUE(p.Lire(512, 1024 * 1024, t));
    EXPECT_EQ(Texte(t, 512), Attendu(1));
    // After the widened read, Donnees() points at the first requested byte, 512 bytes into the
    // aligned block, instead of at the block's start.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(t.Donnees()) % 4096, 512u);
}
