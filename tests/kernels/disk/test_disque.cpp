// The physical disk layer and its measurements: addressing, drive codes and counting on image
// files and fixture trees, the formulas and truncations with an injected clock, the positions and
// counts of the reads seen through a recording access, and real reads on a loop device.
#include "platform/KVErreur.h"
#include "kernels/disk/KV_MesuresDisque.h"
#include "kernels/disk/KV_disk_nt.h"
#include "tests/support/HorlogeFactice.h"
#include "tests/support/PeripheriquesTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Names each parameterised case by its position in the values list, such as "cas0" and "cas1", so
// that names stay valid whatever the case holds.
const auto NomCas = [](const auto& info) { return "cas" + std::to_string(info.index); };

// Bytes in one cylinder of 255 heads × 63 sectors × 512 bytes, which is 8 225 280. Image sizes
// below are built as whole multiples of it, plus or minus a remainder.
constexpr std::uint64_t Cylindre255x63 = 255ull * 63 * 512;

// Copies the first n bytes of the buffer into a string, so that a read can be compared with the
// expected sector contents in one EXPECT_EQ.
std::string Texte(const kv::TamponAligne& t, std::size_t n)
{
    return std::string(reinterpret_cast<const char*>(t.Donnees()), n);
}

// Gives the bytes the support helper writes for a marked sector of 512 bytes. It is compared with
// what a read of that sector returns from an image made with the same marks.
std::string Attendu(std::uint64_t secteur)
{
    const auto s = test::ContenuSecteur(secteur, 512);
    return std::string(s.begin(), s.end());
}

// Each test makes its drives in a folder of its own and hands them to the layer as a table.
class Disque : public testing::Test {
protected:
    // An ASSERT in SetUp stops the test before its body when the temporary folder could not be
    // made.
    void SetUp() override { ASSERT_TRUE(dossier.Valide()); }
    // Roots pointing at a sys and dev tree of the test's folder.
    kv::Racines RacinesFixture() const { return kv::Racines{.sys = dossier / "sys", .dev = dossier / "dev"}; }
    // Builds an image of taille bytes in the test's folder, marks the listed sectors and returns
    // its path. It uses EXPECT rather than ASSERT because ASSERT can only be used in functions
    // returning void.
    std::string Image(const std::string& nom, std::uint64_t taille, const std::vector<std::uint64_t>& marques = {})
    {
        const std::string chemin = dossier / nom;
        // On failure the path is still returned, so the test goes on and fails at the read that
        // needs the file.
        EXPECT_TRUE(test::CreerImage(chemin, taille));
        if (!marques.empty()) {
            EXPECT_TRUE(test::MarquerSecteurs(chemin, marques));
        }
        return chemin;
    }
    // Each test gets its own folder, so fixture trees and images made by one test never meet
    // another's.
    test::DossierTemporaire dossier;
};

// A read as the measurements made it.
struct Lecture {
    // n is the drive index the layer passed to the read, not the drive code. For example, code 129
    // is recorded as 1.
    std::uint8_t n;
    std::uint32_t premier;
    std::uint32_t nombre;
};

// Instant reads that only record where they were made, on a given geometry.
struct AccesEnregistreur {
    // In the order Cylinders, MediaType, TracksPerCylinder, SectorsPerTrack, BytesPerSector. With
    // 7000 cylinders the measurement positions never fall past the end.
    kv::GeometrieDisque geometrie{7000, 12, 255, 63, 512};
    std::vector<Lecture> lectures;
    // What every recorded read returns. Setting it to false makes each read a failure without
    // changing where the reads land.
    bool reussir = true;

    // Both functions capture this, so the recorder must outlive any table built from Acces(). The
    // tests keep it on the stack for the whole measurement.
    kv::AccesDisques Acces()
    {
        // Answers for any drive number with the stored geometry and always succeeds, so every
        // drive code reads as the same drive.
        return {[this](std::uint8_t, kv::GeometrieDisque& g) {
                    g = geometrie;
                    return true;
                },
                [this](std::uint8_t n, std::uint32_t premier, std::uint32_t nombre, kv::TamponAligne&) {
                    lectures.push_back({n, premier, nombre});
                    return reussir;
                }};
    }
    // A table with no path: every read goes through the recording access.
    kv::TableDisques Table() { return kv::TableDisques({}, Acces()); }
};

// A decoded position: cylinder, head, and sector counted from 1.
struct CHS {
    std::uint32_t c, h, s;
};

// Inverts NumeroSecteur, which computes (c × heads + h) × sectors + s. For example, 32324 on 255 ×
// 63 gives s = 32323 % 63 + 1 = 5, reste = (32324 − 5) / 63 = 513, so c = 513 / 255 = 2 and h =
// 513 % 255 = 3.
CHS Decomposer(std::uint32_t secteur, const kv::GeometrieDisque& g)
{
    // Subtracting 1 before the modulo keeps s in 1..63. A sector number that is a multiple of 63
    // gets s = 63 rather than 0.
    const std::uint32_t s = (secteur - 1) % g.SectorsPerTrack + 1;
    const std::uint32_t reste = (secteur - s) / g.SectorsPerTrack;
    return {reste / g.TracksPerCylinder, reste % g.TracksPerCylinder, s};
}

// Gives the measurement the fake clock and a fixed seed, so each run draws the same positions and
// sees the same elapsed time. detail stays null unless a test asks for the figures behind the
// result.
kv::EnvironnementMesure Environnement(const HorlogeFactice& horloge, std::uint32_t graine = 12345,
                                      kv::DetailMesure* detail = nullptr)
{
    kv::EnvironnementMesure e;
    e.horloge = horloge.Source();
    e.graine = [graine] { return graine; };
    e.detail = detail;
    return e;
}

} // namespace

// --- addressing ---

TEST(Adressage, CylinderHeadSectorToSectorNumber)
{
    // The first number is the cylinder count, which the formula never uses.
    const kv::GeometrieDisque g{1000, 12, 255, 63, 512};
    // (2 × 255 + 3) × 63 + 5 = 32324. At 512 bytes a sector this is byte 16 549 888.
    EXPECT_EQ(kv::NumeroSecteur(g, 2, 3, 5), 32324u);
    EXPECT_EQ(std::uint64_t{kv::NumeroSecteur(g, 2, 3, 5)} * kv::OctetsParSecteur, 16549888u);
    EXPECT_EQ(kv::NumeroSecteur(g, 0, 0, 1), 1u);
    // One cylinder further is 255 × 63 sectors further. With sector 1 as the first, (1, 0, 1) is
    // 16 066.
    EXPECT_EQ(kv::NumeroSecteur(g, 1, 0, 1), 255u * 63 + 1);
    // 32-bit arithmetic, as the sector numbers are.
    EXPECT_EQ(kv::NumeroSecteur(g, 300000, 0, 0), static_cast<std::uint32_t>(300000ull * 255 * 63));
}

// A drive code and the drive index it must address.
struct CasCode {
    std::uint8_t code;
    std::uint8_t disque;
};

class CodeDisque : public testing::TestWithParam<CasCode> {};

// Worked cases from the table: 128 − 128 = 0 and 255 − 128 = 127. 0 − 128 wraps to 128 modulo 256,
// and 127 − 128 wraps to 255.
TEST_P(CodeDisque, CodeMinus128Modulo256)
{
    EXPECT_EQ(kv::NumeroDisque(GetParam().code), GetParam().disque);
}

INSTANTIATE_TEST_SUITE_P(Table, CodeDisque,
                         testing::Values(CasCode{128, 0}, CasCode{129, 1}, CasCode{130, 2}, CasCode{255, 127},
                                         CasCode{0, 128}, CasCode{127, 255}),
                         NomCas);

TEST_F(Disque, ReadCHSReadsTheSectorOnTheImage)
{
    // A 64 MiB image with sectors 1, 32324 and 32325 marked. Each read below is checked against
    // the marks.
    const std::string image = Image("disque.img", 64 * 1024 * 1024, {1, 32324, 32325});
    const kv::TableDisques disques({image});
    kv::GeometrieDisque g;
    // The geometry of an image file comes from its size, with 255 heads and 63 sectors whatever
    // the file holds.
    ASSERT_TRUE(kv::LireGeometrie(disques, 0, g));
    EXPECT_EQ(g.TracksPerCylinder, 255u);
    EXPECT_EQ(g.SectorsPerTrack, 63u);
    kv::TamponAligne t(1024 * 1024);
    // Reads 2 sectors from (2, 3, 5), that is sectors 32324 and 32325 back to back in the 1 MiB
    // buffer.
    ASSERT_TRUE(kv::LireCHS(disques, 0, g, 2, 3, 5, 2, t));
    EXPECT_EQ(Texte(t, 1024), Attendu(32324) + Attendu(32325));
    ASSERT_TRUE(kv::LireCHS(disques, 0, g, 0, 0, 1, 1, t));
    EXPECT_EQ(Texte(t, 512), Attendu(1));
}

TEST_F(Disque, GeometryDerivedFromTheSizeWhenTheDeviceHasNone)
{
    // 7 cylinders and 5000 bytes: the remainder is less than a cylinder and is dropped, so
    // Cylinders is 7.
    const std::string image = Image("disque.img", 7 * Cylindre255x63 + 5000);
    const kv::TableDisques disques({image});
    kv::GeometrieDisque g;
    ASSERT_TRUE(kv::LireGeometrie(disques, 0, g));
    EXPECT_EQ(g.Cylinders, 7);
    EXPECT_EQ(g.MediaType, 12u);
    EXPECT_EQ(g.TracksPerCylinder, 255u);
    EXPECT_EQ(g.SectorsPerTrack, 63u);
    EXPECT_EQ(g.BytesPerSector, 512u);
    kv::TParametresDisque p;
    // Code 128 is drive 0. The parameters carry the same geometry in the narrower fields of
    // TParametresDisque.
    kv::LireParametresDisque(disques, 128, p);
    EXPECT_EQ(p.Tetes, 255);
    EXPECT_EQ(p.Secteurs, 63);
    EXPECT_EQ(p.Cylindres, 7);
}

// Every drive gets 255 heads and 63 sectors per track, whatever its driver would answer, and
// cylinders from its size alone.
class Geometrie255x63 : public Disque, public testing::WithParamInterface<std::uint64_t> {};

TEST_P(Geometrie255x63, CylindersFromTheSizeAlone)
{
    const std::uint64_t taille = GetParam();
    std::vector<std::string> chemins{Image("disque.img", taille)};
    // The same size as a block device, when loop devices can be made here.
    std::unique_ptr<test::PeripheriqueBoucle> boucle;
    // The loop device is tried only when one can be made, the size is at least 4096 bytes and the
    // size is a whole number of 512-byte sectors. Otherwise only the image file is checked.
    if (test::PeripheriqueBoucle::RaisonIndisponible().empty() && taille >= 4096 && taille % 512 == 0) {
        boucle = std::make_unique<test::PeripheriqueBoucle>(chemins[0]);
        // If attaching fails, the list keeps the image alone and the test still runs on it.
        if (boucle->Attache())
            chemins.push_back(boucle->Chemin());
    }
    const kv::TableDisques disques(chemins);
    // Drive n here is reached through code 128 + n below, so both paths to the geometry are
    // checked.
    for (std::uint8_t n = 0; n < chemins.size(); ++n) {
        kv::GeometrieDisque g;
        ASSERT_TRUE(kv::LireGeometrie(disques, n, g)) << chemins[n];
        EXPECT_EQ(g.TracksPerCylinder, 255u) << chemins[n];
        EXPECT_EQ(g.SectorsPerTrack, 63u) << chemins[n];
        // Cylinders = size / 8 225 280, truncated. For example, 3534247 × 512 = 1 809 534 464
        // bytes gives 219, one cylinder short of 220, and 4096 gives 0.
        EXPECT_EQ(g.Cylinders, static_cast<std::int64_t>(taille / (255 * 63 * 512))) << chemins[n];
        kv::TParametresDisque p;
        kv::LireParametresDisque(disques, static_cast<std::uint8_t>(128 + n), p);
        EXPECT_EQ(p.Tetes, 255);
        EXPECT_EQ(p.Secteurs, 63);
        EXPECT_EQ(p.Cylindres, static_cast<std::int32_t>(taille / (255 * 63 * 512)));
    }
}

// Sizes range from empty and under one cylinder, through exactly one cylinder, up to 1 TiB, where
// the cylinder count still fits in 32 bits.
INSTANTIATE_TEST_SUITE_P(Tailles, Geometrie255x63,
                         testing::Values(0ull, 4096ull, Cylindre255x63 - 512, Cylindre255x63, 7 * Cylindre255x63 + 5000,
                                         64ull * 1024 * 1024, 3534247ull * 512, 1ull << 40),
                         NomCas);

// The path does not exist, so drive 0 has no geometry.
TEST_F(Disque, NoDriveNoGeometry)
{
    const kv::TableDisques disques({dossier / "absent.img"});
    // Nonzero on purpose: the check below shows a failed read resets the geometry to zero rather
    // than leaving the previous values.
    kv::GeometrieDisque g{1, 2, 3, 4, 5};
    EXPECT_FALSE(kv::LireGeometrie(disques, 0, g));
    EXPECT_EQ(g.Cylinders, 0);
    EXPECT_EQ(g.TracksPerCylinder, 0u);
    // Index 1 is past the end of a one-drive table and also fails.
    EXPECT_FALSE(kv::LireGeometrie(disques, 1, g));
    kv::TParametresDisque p{1, 2, 3};
    // Code 129 addresses drive 1, which the table lacks. The parameters are zeroed rather than
    // left at 1, 2, 3.
    kv::LireParametresDisque(disques, 129, p);
    EXPECT_EQ(p.Tetes, 0);
    EXPECT_EQ(p.Secteurs, 0);
    EXPECT_EQ(p.Cylindres, 0);
}

struct CasParametres {
    kv::GeometrieDisque g;
    std::uint16_t tetes;
    std::uint8_t secteurs;
    std::int32_t cylindres;
};

class Parametres : public testing::TestWithParam<CasParametres> {};

// The recorded access supplies any geometry, so the narrowing can be checked with values no real
// drive has.
TEST_P(Parametres, LowBitsOfTheGeometry)
{
    AccesEnregistreur a;
    a.geometrie = GetParam().g;
    kv::TParametresDisque p;
    kv::LireParametresDisque(a.Table(), 128, p);
    EXPECT_EQ(p.Tetes, GetParam().tetes);
    EXPECT_EQ(p.Secteurs, GetParam().secteurs);
    EXPECT_EQ(p.Cylindres, GetParam().cylindres);
}

// Each field keeps only its low bits. Cylinders 0x1'0000'0005 gives 5, heads 0x12345 gives 0x2345
// in 16 bits, and sectors 0x1FF gives 0xFF in 8 bits. 0xFFFF'FFFF cylinders read as a signed
// 32-bit value become −1.
INSTANTIATE_TEST_SUITE_P(
    Table, Parametres,
    testing::Values(CasParametres{{1024, 12, 255, 63, 512}, 255, 63, 1024},
                    CasParametres{{0x1'0000'0005, 12, 0x12345, 0x1FF, 512}, 0x2345, 0xFF, 5},
                    CasParametres{{0xFFFF'FFFF, 12, 16, 32, 4096}, 16, 32, -1}),
    NomCas);

TEST_F(Disque, DriveCodeAddressesTheDriveOfThatIndex)
{
    // Three images of 1, 2 and 3 cylinders: the geometry tells which one a code reads.
    const kv::TableDisques disques({Image("a.img", 1 * Cylindre255x63), Image("b.img", 2 * Cylindre255x63),
                                    Image("c.img", 3 * Cylindre255x63)});
    kv::TParametresDisque p;
    // The images differ only in size, so the cylinder count shows which file code 128 reached: 1
    // cylinder, a.img.
    kv::LireParametresDisque(disques, 128, p);
    EXPECT_EQ(p.Cylindres, 1);
    // Code 130 is index 2, c.img with 3 cylinders.
    kv::LireParametresDisque(disques, 130, p);
    EXPECT_EQ(p.Cylindres, 3);
    EXPECT_EQ(kv::CheminDisquePhysique(disques, 2), dossier / "c.img");
    // An index past the last drive gives an empty path rather than an error.
    EXPECT_EQ(kv::CheminDisquePhysique(disques, 3), "");
}

TEST(TableDisques, TheSystemDiskIsDrive0AndEachDriveHasItsModel)
{
    const std::string m = std::string(KV_FIXTURES_DISQUES) + "/portable";
    // proc and sys come from the fixture tree, while dev stays the real /dev. Paths are built from
    // names only and the devices are not opened.
    const kv::Racines r{.proc = m + "/proc", .sys = m + "/sys", .dev = "/dev"};
    const auto disques = kv::TableDisques::DeLaMachine(r);
    // The expected order is not alphabetical, since mmcblk0 would come first. nvme0n1 is drive 0
    // and the rest follow in name order.
    EXPECT_EQ(disques.Chemins(), (std::vector<std::string>{"/dev/nvme0n1", "/dev/sdb", "/dev/sdc", "/dev/mmcblk0"}));
    const std::pair<const char*, const char*> attendues[] = {{"/dev/nvme0n1", "Samsung SSD 980 PRO 1TB"},
                                                             {"/dev/sdb", "SanDisk Cruzer Blade"},
                                                             {"/dev/sdc", "Samsung PSSD T7"},
                                                             {"/dev/mmcblk0", "SD64G"}};
    for (std::uint8_t n = 0; n < 4; ++n) {
        const kv::DescriptionPeripherique d = kv::DescriptionDisque(disques, n);
        EXPECT_EQ(d.chemin, attendues[n].first);
        EXPECT_EQ(d.modele, attendues[n].second);
    }
    // Index 4 is past the four drives and gives an empty description.
    EXPECT_EQ(kv::DescriptionDisque(disques, 4).chemin, "");
    // Paths given by hand have no model.
    const kv::TableDisques donnes({"/tmp/a.img", "/dev/sdq"});
    // A table built from a list keeps the paths as given and has nothing to read a model from,
    // even for a /dev path.
    EXPECT_EQ(kv::DescriptionDisque(donnes, 1).chemin, "/dev/sdq");
    EXPECT_EQ(kv::DescriptionDisque(donnes, 1).modele, "");
}

TEST_F(Disque, MachineDrivesComeFromTheSysAndDevTrees)
{
    // The entries are listed out of order and include a loop and an optical device.
    for (const char* nom : {"sdb", "sda", "loop0", "sr0", "sdc"})
        fs::create_directories(dossier / ("sys/block/" + std::string(nom)));
    fs::create_directories(dossier / "dev");
    const auto disques = kv::TableDisques::DeLaMachine(RacinesFixture());
    // Only sda, sdb and sdc remain, sorted, and they sit under the fixture's dev folder. loop0 and
    // sr0 are left out, and listing does not need the device files to exist.
    EXPECT_EQ(disques.Chemins(),
              (std::vector<std::string>{dossier / "dev/sda", dossier / "dev/sdb", dossier / "dev/sdc"}));
    EXPECT_EQ(kv::CheminDisquePhysique(disques, kv::NumeroDisque(128)), dossier / "dev/sda");
    EXPECT_EQ(kv::CheminDisquePhysique(disques, kv::NumeroDisque(130)), dossier / "dev/sdc");
}

TEST_F(Disque, AWrappedRealAccessSeesEveryRead)
{
    const std::string image = Image("disque.img", 7 * Cylindre255x63, {1, 32324});
    std::vector<Lecture> vues;
    kv::AccesDisques acces;
    // Only the sector read is replaced. The geometry function stays empty, and the layer falls
    // back to its real one for it.
    acces.lireSecteurs = [&vues, image](std::uint8_t n, std::uint32_t premier, std::uint32_t nombre,
                                        kv::TamponAligne& t) {
        vues.push_back({n, premier, nombre});
        // Drives other than 0 get an empty path, so the real read fails for them as for a missing
        // drive.
        return kv::LireSecteursReels(n == 0 ? image : std::string(), premier, nombre, t);
    };
    const kv::TableDisques disques({image}, acces);
    kv::GeometrieDisque g;
    ASSERT_TRUE(kv::LireGeometrie(disques, 0, g));  // no function for it: the real one
    EXPECT_EQ(g.Cylinders, 7);
    kv::TamponAligne t(1024 * 1024);
    ASSERT_TRUE(kv::LireCHS(disques, 0, g, 2, 3, 5, 1, t));
    EXPECT_EQ(Texte(t, 512), Attendu(32324));
    // Counting reads drive after drive until one fails. Here drive 0 succeeds and drive 1 fails,
    // which gives the three recorded reads checked below.
    EXPECT_EQ(kv::CompterDisquesPhysiques(disques), 1);
    // The reads are, in order, the CHS read, the count's read of sector 1 on drive 0, and its
    // failed try on drive 1.
    ASSERT_EQ(vues.size(), 3u);
    EXPECT_EQ(vues[0].premier, 32324u);
    EXPECT_EQ(vues[1].premier, 1u);  // drive 0 counted
    EXPECT_EQ(vues[2].n, 1);         // drive 1 tried, and missing
}

// --- counting ---

TEST_F(Disque, CountStopsAtTheFirstUnreadableDrive)
{
    // Four block entries, but sdc will have no device file.
    for (const char* nom : {"sda", "sdb", "sdc", "sdd"})
        fs::create_directories(dossier / ("sys/block/" + std::string(nom)));
    fs::create_directories(dossier / "dev");
    Image("dev/sda", 1024 * 1024);
    Image("dev/sdb", 1024 * 1024);
    Image("dev/sdd", 1024 * 1024);  // exists, but after the missing sdc
    // The devices are plain image files in the fixture's dev folder. Their presence, not their
    // type, decides the count.
    const auto disques = kv::TableDisques::DeLaMachine(RacinesFixture());
    EXPECT_EQ(kv::CompterDisquesPhysiques(disques), 2);
}

struct CasComptage {
    std::vector<const char*> disques;  // "" = missing, "vide" = empty file, otherwise a 1 MiB image
    int attendu;
};

class Comptage : public Disque, public testing::WithParamInterface<CasComptage> {};

TEST_P(Comptage, ReadableDrivesFromTheFirst)
{
    std::vector<std::string> chemins;
    // Numbers the files d0.img, d1.img and so on, in list order.
    int i = 0;
    for (const char* d : GetParam().disques) {
        const std::string nom = "d" + std::to_string(i++) + ".img";
        // Only "vide" and "img" make a file. Any other string leaves the path unmade, so the drive
        // is missing.
        if (std::string(d) == "vide")
            chemins.push_back(Image(nom, 0));
        else if (std::string(d) == "img")
            chemins.push_back(Image(nom, 1024 * 1024));
        else
            chemins.push_back(dossier / nom);
    }
    // The expected counts stop at the first drive that is missing or empty. {"img", "vide", "img"}
    // gives 1 even though a readable third drive follows.
    const kv::TableDisques disques(chemins);
    EXPECT_EQ(kv::CompterDisquesPhysiques(disques), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(Table, Comptage,
                         testing::Values(CasComptage{{}, 0}, CasComptage{{"img"}, 1}, CasComptage{{""}, 0},
                                         CasComptage{{"img", "img", "", "img"}, 2},
                                         CasComptage{{"img", "vide", "img"}, 1},
                                         CasComptage{{"img", "img", "img"}, 3}),
                         NomCas);

// --- formulas ---

struct CasIndiceHD {
    std::int32_t a, t, indice;
};

class IndiceHD : public testing::TestWithParam<CasIndiceHD> {};

// Takes the access figure and the transfer figure and returns the index. The table includes zero
// inputs and a negative result.
TEST_P(IndiceHD, AccessAndTransferOverThree)
{
    EXPECT_EQ(kv::CalculerIndiceHD(GetParam().a, GetParam().t), GetParam().indice);
}

INSTANTIATE_TEST_SUITE_P(Table, IndiceHD,
                         testing::Values(CasIndiceHD{13, 40000, 329}, CasIndiceHD{25, 1000, 1}, CasIndiceHD{8, 6888, 71},
                                         CasIndiceHD{20, 0, 0}, CasIndiceHD{0, 0, 27}, CasIndiceHD{0, 100000, 827},
                                         CasIndiceHD{60, 0, -53}, CasIndiceHD{9, 34867, 294}),
                         NomCas);

// --- truncations with an injected clock (instant reads) ---

struct CasDuree {
    std::uint32_t debut, fin;
    std::int32_t attendu;
};

using Mesure = std::int32_t (*)(const kv::TableDisques&, std::uint8_t, const kv::EnvironnementMesure&);

// The fake clock answers debut then fin. Each measurement reads it exactly twice, once before its
// timed reads and once after, and returns a whole figure computed from fin − debut.
void VerifierDuree(Mesure mesure, const CasDuree& c)
{
    AccesEnregistreur a;
    // The subtraction is done on 32-bit values, so a clock that wraps between the two readings
    // still gives the right elapsed time.
    HorlogeFactice horloge({c.debut, c.fin});
    EXPECT_EQ(mesure(a.Table(), 128, Environnement(horloge)), c.attendu);
    // A third reading would mean the measurement timed something more than its one span.
    EXPECT_EQ(horloge.LecturesFaites(), 2u);
}

class DureeAccesMoyen : public testing::TestWithParam<CasDuree> {};
TEST_P(DureeAccesMoyen, TruncatedMeanOf2000Reads)
{
    VerifierDuree(kv::MesurerTempsAccesMoyen, GetParam());
}
// Elapsed time / 2000, truncated: 9999 ms gives 4.9995, so 4. The wrapped cases span 0x200 = 512
// ms, giving 0, and 0x2000 = 8192 ms, giving 4.
INSTANTIATE_TEST_SUITE_P(Table, DureeAccesMoyen,
                         testing::Values(CasDuree{0, 1500, 0}, CasDuree{0, 9999, 4}, CasDuree{100, 2100, 1},
                                         CasDuree{0, 1999, 0}, CasDuree{0, 16000, 8},
                                         CasDuree{0xFFFFFF00u, 0x00000100u, 0}, CasDuree{0xFFFFF000u, 0x00001000u, 4}),
                         NomCas);

class DureeAccesMax : public testing::TestWithParam<CasDuree> {};
TEST_P(DureeAccesMax, TruncatedMeanTimes1Point9)
{
    VerifierDuree(kv::MesurerTempsAccesMax, GetParam());
}
// Elapsed time / 2000 × 1.9, truncated: 1053 ms gives 1.00035, so 1, while 1000 ms gives 0.95, so
// 0. 2106 ms gives 2.0007, so 2, and 15790 ms gives 15.0005, so 15.
INSTANTIATE_TEST_SUITE_P(Table, DureeAccesMax,
                         testing::Values(CasDuree{0, 1000, 0}, CasDuree{0, 1053, 1}, CasDuree{0, 2000, 1},
                                         CasDuree{0, 2106, 2}, CasDuree{0, 15790, 15}, CasDuree{0, 0, 0}),
                         NomCas);

// Beside the whole figure, the same quantity without its truncation: an SSD's 0,12 ms is no
// longer 0. The whole figure stays what it was.
struct CasNonTronque {
    bool maximum;
    std::uint32_t ecoule;
    std::int32_t entier;
    double ms;
};

class AccesNonTronque : public testing::TestWithParam<CasNonTronque> {};
TEST_P(AccesNonTronque, DetailCarriesTheDecimals)
{
    const CasNonTronque& c = GetParam();
    AccesEnregistreur a;
    // Starting at 1000 rather than 0 checks that only the difference counts.
    HorlogeFactice horloge({1000, 1000 + c.ecoule});
    kv::DetailMesure detail;
    const auto mesure = c.maximum ? kv::MesurerTempsAccesMax : kv::MesurerTempsAccesMoyen;
    EXPECT_EQ(mesure(a.Table(), 128, Environnement(horloge, 12345, &detail)), c.entier);
    ASSERT_TRUE(detail.nonTronque.has_value());
    // The unrounded value is checked to 1e-12. For example, 3638 ms for the maximum is 1.819 × 1.9
    // = 3.4561.
    EXPECT_NEAR(*detail.nonTronque, c.ms, 1e-12);
    // The detail also carries the raw elapsed milliseconds the figures came from.
    EXPECT_EQ(detail.ecouleMs, c.ecoule);
}
// Mean: elapsed / 2 000; maximum: elapsed / 2 000 × 1,9.
INSTANTIATE_TEST_SUITE_P(Table, AccesNonTronque,
                         testing::Values(CasNonTronque{false, 240, 0, 0.12}, CasNonTronque{false, 6912, 3, 3.456},
                                         CasNonTronque{false, 25400, 12, 12.7}, CasNonTronque{false, 0, 0, 0.0},
                                         CasNonTronque{true, 100, 0, 0.095}, CasNonTronque{true, 3638, 3, 3.4561},
                                         CasNonTronque{true, 13368, 12, 12.6996}),
                         NomCas);

TEST(AccesNonTronque, TransferRatesAndDetailsNotAskedForGiveNone)
{
    AccesEnregistreur a;
    HorlogeFactice horloge({0, 1000});
    kv::DetailMesure detail;
    // The transfer rates leave nonTronque empty even when a detail is given.
    kv::MesurerTauxTransfertMoyen(a.Table(), 128, Environnement(horloge, 12345, &detail));
    EXPECT_FALSE(detail.nonTronque.has_value());
    // With no detail the same 240 ms still returns only the truncated 0.
    HorlogeFactice sans({0, 240});
    EXPECT_EQ(kv::MesurerTempsAccesMoyen(a.Table(), 128, Environnement(sans)), 0);
}

class DureeTransfertMoyen : public testing::TestWithParam<CasDuree> {};
TEST_P(DureeTransfertMoyen, TrackBytesOverSeconds)
{
    VerifierDuree(kv::MesurerTauxTransfertMoyen, GetParam());  // 63 sectors a track
}
// The rate is 64 512 (2 × 63 × 512) over the elapsed seconds, truncated. For example, 2048 ms
// gives 31 500 and 9365 ms gives 6888.6, so 6888. 0 ms gives 0 rather than a division by zero.
INSTANTIATE_TEST_SUITE_P(Table, DureeTransfertMoyen,
                         testing::Values(CasDuree{0, 1000, 64512}, CasDuree{0, 2048, 31500}, CasDuree{0, 0, 0},
                                         CasDuree{0, 3, 21504000}, CasDuree{10, 9375, 6888}),
                         NomCas);

class DureeTransfertMax : public testing::TestWithParam<CasDuree> {};
// The rate is 83 886.08, that is 80 MiB in thousands of bytes, over the elapsed seconds. For
// example, 1000 ms gives 83 886, 1 ms gives 83 886 080 and 2406 ms gives 34 865.
TEST_P(DureeTransfertMax, EightyMebibytesOverSeconds)
{
    VerifierDuree(kv::MesurerTauxTransfertMax, GetParam());
}
// 640 ms: the 6-byte seconds are a little above 0.64 and the 6-byte rate a little below 131 072,
// so the truncation gives 131 071 (an exact computation would give 131 072).
INSTANTIATE_TEST_SUITE_P(Table, DureeTransfertMax,
                         testing::Values(CasDuree{0, 1000, 83886}, CasDuree{0, 640, 131071}, CasDuree{0, 0, 0},
                                         CasDuree{0, 2406, 34865}, CasDuree{0, 1, 83886080}),
                         NomCas);

// --- positions, sizes and counts of the reads ---

TEST(PositionsDisque, AverageAccess2000ReadsOf10SectorsInTheFirst220Cylinders)
{
    AccesEnregistreur a;
    HorlogeFactice horloge({0, 4000});
    kv::DetailMesure detail;
    // Code 129 sends every timed read to drive 1. 4000 ms over 2000 reads gives 2.
    EXPECT_EQ(kv::MesurerTempsAccesMoyen(a.Table(), 129, Environnement(horloge, 777, &detail)), 2);
    // 2000 timed reads plus one warm-up read before the clock starts.
    ASSERT_EQ(a.lectures.size(), 2001u);
    EXPECT_EQ(a.lectures[0].premier, 1u);  // the warm-up at (0, 0, 1)
    EXPECT_EQ(a.lectures[0].nombre, 1u);
    std::set<std::uint32_t> cylindres, tetes, secteurs;
    for (std::size_t i = 1; i < a.lectures.size(); ++i) {
        const Lecture& l = a.lectures[i];
        EXPECT_EQ(l.n, 1);
        EXPECT_EQ(l.nombre, 10u);
        const CHS p = Decomposer(l.premier, a.geometrie);
        // Cylinders stay below 220, which keeps each read inside the size given by FinDesLectures.
        EXPECT_LT(p.c, 220u);
        EXPECT_LT(p.h, 254u);  // heads drawn in [0, heads − 1)
        EXPECT_GE(p.s, 1u);
        EXPECT_LE(p.s, 63u);
        cylindres.insert(p.c);
        tetes.insert(p.h);
        secteurs.insert(p.s);
    }
    // Spread over the whole range, not stuck on a few places.
    EXPECT_GT(cylindres.size(), 200u);
    // Out of 254 possible heads, more than 200 must be drawn. Together with every sector being
    // seen, this shows the draw covers the range.
    EXPECT_GT(tetes.size(), 200u);
    EXPECT_EQ(secteurs.size(), 63u);
    // The warm-up is not counted, and with reussir true no read fails.
    EXPECT_EQ(detail.lectures, 2000u);
    EXPECT_EQ(detail.echecs, 0u);
    EXPECT_EQ(detail.ecouleMs, 4000u);
}

TEST(PositionsDisque, MaximumAccessAlternatesNearAndFarCylinders)
{
    AccesEnregistreur a;
    a.reussir = false;  // failed reads are timed and counted like the others
    HorlogeFactice horloge({0, 10});
    kv::DetailMesure detail;
    kv::MesurerTempsAccesMax(a.Table(), 128, Environnement(horloge, 5, &detail));
    // The same 2001 reads as for the mean, even though every one fails.
    ASSERT_EQ(a.lectures.size(), 2001u);
    EXPECT_EQ(a.lectures[0].premier, 1u);
    std::set<std::uint32_t> tetes;
    for (std::size_t i = 1; i < a.lectures.size(); ++i) {
        const CHS p = Decomposer(a.lectures[i].premier, a.geometrie);
        EXPECT_EQ(a.lectures[i].nombre, 10u);
        // Odd reads, counted from the first timed one, land in cylinders 0..9 and even reads in
        // 200..209, so each timed read is a long seek.
        if (i % 2 == 1) {
            EXPECT_LT(p.c, 10u);
        } else {
            EXPECT_GE(p.c, 200u);
            EXPECT_LT(p.c, 210u);
        }
        EXPECT_LT(p.h, 255u);
        tetes.insert(p.h);
    }
    EXPECT_EQ(tetes.size(), 255u);  // the last head is drawn too
    EXPECT_EQ(detail.lectures, 2000u);
    // Every timed read failed and is counted as a failure, but the measurement still runs all
    // 2000.
    EXPECT_EQ(detail.echecs, 2000u);
}

TEST(PositionsDisque, AverageTransferReadsTwoTracksOfOneCylinderAroundCylinder100)
{
    AccesEnregistreur a;
    HorlogeFactice horloge({0, 1000});
    kv::MesurerTauxTransfertMoyen(a.Table(), 128, Environnement(horloge, 99));
    ASSERT_EQ(a.lectures.size(), 2001u);
    // The walk is checked from cylinder 100, where the first pair is expected to land near.
    std::uint32_t precedent = 100;
    int retours = 0;
    // Reads come in pairs: one full track on head 0, then one on head 1 of the same cylinder, each
    // starting at sector 1.
    for (std::size_t i = 1; i < a.lectures.size(); i += 2) {
        const CHS p0 = Decomposer(a.lectures[i].premier, a.geometrie);
        const CHS p1 = Decomposer(a.lectures[i + 1].premier, a.geometrie);
        EXPECT_EQ(a.lectures[i].nombre, 63u);
        EXPECT_EQ(a.lectures[i + 1].nombre, 63u);
        EXPECT_EQ(p0.h, 0u);
        EXPECT_EQ(p0.s, 1u);
        EXPECT_EQ(p1.h, 1u);
        EXPECT_EQ(p1.s, 1u);
        EXPECT_EQ(p0.c, p1.c);
        EXPECT_LE(p0.c, 200u);
        // Between pairs the cylinder moves by less than 20, except for a jump back to 100.
        const int pas = static_cast<int>(p0.c) - static_cast<int>(precedent);
        if (p0.c == 100 && (pas >= 20 || pas <= -20))
            ++retours;  // sent back to 100 after leaving 0..200
        else
            EXPECT_LT(std::abs(pas), 20) << "lecture " << i;
        precedent = p0.c;
    }
    (void)retours;
}

TEST(PositionsDisque, WrapBelowCylinderZeroSendsBackTo100)
{
    // A generator seeded so that the walk goes down: some pairs must land back on 100 after a
    // wrap below 0. Over many seeds, at least one walk reaches the bottom.
    bool retourVu = false;
    // Seeds are tried until one walk is seen to drop below 20 and come back at 100. The loop stops
    // at 59, so a change in the walk that never reaches the bottom fails the test.
    for (std::uint32_t graine = 1; graine < 60 && !retourVu; ++graine) {
        AccesEnregistreur a;
        HorlogeFactice horloge({0, 1000});
        kv::MesurerTauxTransfertMoyen(a.Table(), 128, Environnement(horloge, graine));
        std::uint32_t precedent = 100;
        for (std::size_t i = 1; i < a.lectures.size(); i += 2) {
            const std::uint32_t c = Decomposer(a.lectures[i].premier, a.geometrie).c;
            if (c == 100 && precedent < 20)
                retourVu = true;
            precedent = c;
        }
    }
    EXPECT_TRUE(retourVu);
}

TEST(PositionsDisque, MaximumTransferReads80MebibytesInOrderFromSector1)
{
    AccesEnregistreur a;
    HorlogeFactice horloge({0, 1000});
    kv::MesurerTauxTransfertMax(a.Table(), 128, Environnement(horloge));
    // One warm-up plus 80 timed reads.
    ASSERT_EQ(a.lectures.size(), 81u);
    for (std::uint32_t i = 1; i <= 80; ++i) {
        // Read i starts at (i − 1) × 2048 + 1, so 80 reads of 2048 sectors cover sectors 1 to 163
        // 840 with no gap: 80 MiB.
        EXPECT_EQ(a.lectures[i].premier, (i - 1) * 2048 + 1);
        EXPECT_EQ(a.lectures[i].nombre, 2048u);
    }
}

TEST(PositionsDisque, SameSeedSamePositions)
{
    std::vector<std::uint32_t> tirages[2];
    for (auto& t : tirages) {
        AccesEnregistreur a;
        HorlogeFactice horloge({0, 1000});
        kv::MesurerTempsAccesMoyen(a.Table(), 128, Environnement(horloge, 424242));
        for (const Lecture& l : a.lectures)
            t.push_back(l.premier);
    }
    // Two runs with the same seed must draw the same start sectors, warm-up included.
    EXPECT_EQ(tirages[0], tirages[1]);
}

// --- drives that cannot be measured ---

TEST_F(Disque, MeasurementOfAMissingDriveThrowsTheReason)
{
    const kv::TableDisques disques({dossier / "absent.img"});
    try {
        // The default environment is used, and the missing file is reported before any timed read.
        kv::MesurerTempsAccesMoyen(disques, 128);
        FAIL() << "pas d'erreur";
    } catch (const kv::Erreur& e) {
        EXPECT_NE(std::string(e.what()).find("n'existe pas"), std::string::npos) << e.what();
    }
    // Code 129 is drive 1, which this one-drive table lacks, so it throws as well.
    EXPECT_THROW(kv::MesurerTauxTransfertMax(disques, 129), kv::Erreur);
}

TEST_F(Disque, VerificationSaysWhyAndWhenTheDriveIsTooSmall)
{
    // 3534247 sectors of 512 bytes is the size the reads need on a 255 × 63 drive. It does not
    // depend on the cylinder count, given here as 0.
    EXPECT_EQ(kv::FinDesLectures({0, 12, 255, 63, 512}), 3534247u);
    EXPECT_EQ(kv::VerifierDisque(kv::TableDisques({}), 128),
              "Korvel n'a trouvé aucun disque dur physique sur votre système.");
    const std::string petit = Image("petit.img", 64 * 1024 * 1024);
    const std::string juste = Image("juste.img", 3534247ull * 512);
    const std::string courtDUnSecteur = Image("court.img", 3534246ull * 512);
    const kv::TableDisques disques({petit, juste, courtDUnSecteur, dossier / "absent.img"});
    // Sizes are shown in millions of bytes: 1 809 534 464 shows as 1810 and 67 108 864 (64 MiB) as
    // 67.
    EXPECT_EQ(kv::VerifierDisque(disques, 128), "Le disque " + petit +
                                           " est trop petit pour ce test : les mesures lisent ses 1810 premiers Mo, "
                                           "il n'en compte que 67.");
    // Exactly the needed size passes.
    EXPECT_EQ(kv::VerifierDisque(disques, 129), "");
    // One sector short is already too small.
    EXPECT_NE(kv::VerifierDisque(disques, 130).find("trop petit"), std::string::npos);
    EXPECT_EQ(kv::VerifierDisque(disques, 131), "Korvel ne peut pas lire le disque " + (dossier / "absent.img") +
                                           " : ce périphérique n'existe pas.");
    // Code 132 is index 4, past the four drives. The message numbers drives from 1, hence n°5.
    EXPECT_EQ(kv::VerifierDisque(disques, 132), "Le disque dur physique n°5 n'existe pas sur votre système.");
}

// --- why a drive is refused ---

// What the test makes at a path of its folder before asking why the drive cannot be measured.
enum class Objet { Rien, Image, Dossier, Tuyau, ImageSansDroits };

struct CasCause {
    const char* nom;          // in the test's folder, or an absolute path
    Objet objet;
    std::uint64_t taille;     // of an image
    const char* avant;        // the reason is avant + path + apres
    const char* apres;
};

// The result of f computed by another account than root (nobody), in a child process; f's own
// result when the test does not run as root.
std::string CommeUnAutreCompte(const std::function<std::string()>& f)
{
    // Without root the file's mode already denies the owner, so f can run in this process.
    if (::geteuid() != 0)
        return f();
    // The child sends its string back through the pipe, since the check runs in another process.
    int tube[2];
    if (::pipe(tube) != 0)
        return "<pipe>";
    // Only the child changes account, so the test process keeps root for its later steps.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        // The group is changed first because, once the user is no longer root, setgid is no longer
        // allowed. If either change fails, the child exits with 1 and the parent reports the
        // failure.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(1);
        // _exit, used just below, ends the child without running the parent's exit handlers or
        // test teardown.
        const std::string r = f();
        const ssize_t ecrit = ::write(tube[1], r.data(), r.size());
        ::_exit(ecrit == static_cast<ssize_t>(r.size()) ? 0 : 1);
    }
    ::close(tube[1]);
    std::string r;
    char tampon[512];
    ssize_t n;
    // The parent closed its write end above, so read reaches end of file when the child exits.
    while ((n = ::read(tube[0], tampon, sizeof tampon)) > 0)
        r.append(tampon, static_cast<std::size_t>(n));
    ::close(tube[0]);
    int etat = 0;
    ::waitpid(pid, &etat, 0);
    // A child that could not change account or write everything gives the marker string, which
    // never matches an expected reason.
    return WIFEXITED(etat) && WEXITSTATUS(etat) == 0 ? r : "<enfant en échec>";
}

class CauseDuRefus : public Disque, public testing::WithParamInterface<CasCause> {};

TEST_P(CauseDuRefus, TheRealCauseInFrench)
{
    const CasCause& c = GetParam();
    // Absolute paths such as /dev/null are used as given. Other paths are made relative to the
    // folder.
    const std::string chemin = c.nom[0] == '/' ? std::string(c.nom) : dossier / c.nom;
    switch (c.objet) {
    case Objet::Rien:
        break;
    case Objet::Image:
        Image(c.nom, c.taille);
        break;
    case Objet::Dossier:
        fs::create_directories(chemin);
        break;
    case Objet::Tuyau:
        ASSERT_TRUE(test::CreerTuyau(chemin));
        break;
    case Objet::ImageSansDroits:
        // The folder open to everyone, the image to its owner only.
        Image(c.nom, c.taille);
        // The folder must be traversable by the other account. Otherwise the reason would be about
        // the folder, not the file.
        ASSERT_EQ(::chmod(dossier.Chemin().c_str(), 0755), 0);
        // Root bypasses mode bits, so as root the file belongs to root with 0600 and is read as
        // another account. Otherwise mode 0 denies the owner itself.
        ASSERT_EQ(::chmod(chemin.c_str(), ::geteuid() == 0 ? 0600 : 0), 0);
        break;
    }
    const kv::TableDisques disques({chemin});
    std::string raison;
    const auto verifier = [&] { return kv::VerifierDisque(disques, 128); };
    // The helper reports whether the call waited on the fifo. Only the Tuyau case can block, and
    // the others run straight through.
    const bool bloque = test::BloqueSurTuyau(chemin, [&] {
        raison = c.objet == Objet::ImageSansDroits ? CommeUnAutreCompte(verifier) : verifier();
    });
    EXPECT_FALSE(bloque) << "la vérification a attendu";
    // The whole reason must match, with the path between the fixed text before and after it.
    EXPECT_EQ(raison, c.avant + chemin + c.apres);
    EXPECT_EQ(raison.find("groupe"), std::string::npos) << "le groupe « disk » n'y est pour rien";
}

// Each case gives one cause and its full French reason. Both empty and 700-byte images are too
// small, but the message then gives the size in bytes instead of in millions.
INSTANTIATE_TEST_SUITE_P(
    Table, CauseDuRefus,
    testing::Values(
        CasCause{"absent.img", Objet::Rien, 0, "Korvel ne peut pas lire le disque ", " : ce périphérique n'existe pas."},
        CasCause{"vide.img", Objet::Image, 0, "Le disque ",
                 " est trop petit pour ce test : les mesures lisent ses 1810 premiers Mo, et il est vide (0 octet)."},
        CasCause{"minuscule.img", Objet::Image, 700, "Le disque ",
                 " est trop petit pour ce test : les mesures lisent ses 1810 premiers Mo, il ne compte que 700 octets."},
        CasCause{"petit.img", Objet::Image, 64 * 1024 * 1024, "Le disque ",
                 " est trop petit pour ce test : les mesures lisent ses 1810 premiers Mo, il n'en compte que 67."},
        CasCause{"dossier", Objet::Dossier, 0, "Korvel ne peut pas lire le disque ",
                 " : c'est un dossier, pas un périphérique."},
        CasCause{"tuyau", Objet::Tuyau, 0, "Korvel ne peut pas lire le disque ",
                 " : ce n'est ni un périphérique de type bloc ni un fichier image."},
        CasCause{"/dev/null", Objet::Rien, 0, "Korvel ne peut pas lire le disque ",
                 " : ce n'est ni un périphérique de type bloc ni un fichier image."},
        CasCause{"interdit.img", Objet::ImageSansDroits, 3534247ull * 512, "Korvel ne peut pas lire le disque ",
                 " : votre compte n'a pas le droit de lire ce fichier. Vérifiez ses droits et ceux des dossiers qui "
                 "le contiennent (ls -l), ou choisissez un fichier que vous pouvez lire."}),
    NomCas);

TEST_F(Disque, AnEmptyImageIsTooSmallNotMissing)
{
    const std::string vide = Image("vide.img", 0);
    const kv::TableDisques disques({vide});
    // DiagnostiquerDisque takes a drive index, not a code. Its reason omits the sentence about how
    // much the measurements read.
    EXPECT_EQ(kv::DiagnostiquerDisque(disques, 0), "Le disque " + vide + " est trop petit pour ce test : il est vide (0 octet).");
    // An empty file counts as unreadable, so the drive is not counted.
    EXPECT_EQ(kv::CompterDisquesPhysiques(disques), 0);
}

TEST_F(Disque, AFifoIsRefusedAtOnceByEveryCallOfTheLayer)
{
    const std::string tuyau = dossier / "tuyau";
    ASSERT_TRUE(test::CreerTuyau(tuyau));
    // The fifo is drive 0, so a readable image after it must not be counted.
    const kv::TableDisques disques({tuyau, Image("disque.img", 1024 * 1024)});
    int compte = -1;
    bool geometrie = true, lu = true;
    std::string raison;
    // Every call runs inside the blocking check. Opening the fifo for reading would wait for a
    // writer and be reported.
    const bool bloque = test::BloqueSurTuyau(tuyau, [&] {
        compte = kv::CompterDisquesPhysiques(disques);
        kv::GeometrieDisque g;
        geometrie = kv::LireGeometrie(disques, 0, g);
        kv::TamponAligne t(512);
        lu = kv::LireSecteurs(disques, 0, 1, 1, t);
        raison = kv::DiagnostiquerDisque(disques, 0);
        try {
            kv::MesurerTempsAccesMoyen(disques, 128);
        } catch (const kv::Erreur&) {
        }
    });
    EXPECT_FALSE(bloque) << "la couche disque a attendu un écrivain";
    // Counting stops at the fifo, so the image at index 1 is never reached.
    EXPECT_EQ(compte, 0);
    EXPECT_FALSE(geometrie);
    EXPECT_FALSE(lu);
    EXPECT_EQ(raison, "Korvel ne peut pas lire le disque " + tuyau + " : ce n'est ni un périphérique de type bloc ni un fichier image.");
}

// --- real reads ---

TEST_F(Disque, MeasurementsReadAWholeImageFile)
{
    // A sparse image just large enough: every read of the four measurements lies inside it.
    const kv::TableDisques disques({Image("disque.img", 3534247ull * 512)});
    // Exactly the needed size, so verification passes before any measurement.
    ASSERT_EQ(kv::VerifierDisque(disques, 128), "");
    // It only needs to give an answer for an image file. Its value is checked on the loop device.
    ASSERT_TRUE(kv::LectureDirecte(disques, 0).has_value());
    Mesure mesures[] = {kv::MesurerTempsAccesMoyen, kv::MesurerTempsAccesMax, kv::MesurerTauxTransfertMoyen,
                        kv::MesurerTauxTransfertMax};
    // The read counts expected from each measurement, in the same order as the array above.
    const std::uint32_t lectures[] = {2000, 2000, 2000, 80};
    for (int i = 0; i < 4; ++i) {
        kv::DetailMesure d;
        kv::EnvironnementMesure env;
        env.detail = &d;
        EXPECT_GE(mesures[i](disques, 128, env), 0);
        // With the real clock only the read counts and failures are fixed, and the figures only
        // need to be non-negative.
        EXPECT_EQ(d.lectures, lectures[i]);
        EXPECT_EQ(d.echecs, 0u) << "mesure " << i;
    }
}

TEST_F(Disque, ReadsPastTheEndOfASmallImageFailAndAreCounted)
{
    // 100 cylinders, while the mean access draws positions in cylinders 0..219.
    const kv::TableDisques disques({Image("petit.img", 100 * Cylindre255x63)});
    kv::DetailMesure d;
    kv::EnvironnementMesure env;
    env.detail = &d;
    kv::MesurerTempsAccesMoyen(disques, 128, env);
    EXPECT_EQ(d.lectures, 2000u);
    // About 120 of 220 cylinders, close to 1090 of 2000 reads, fall past the end. The bounds leave
    // room for the random draw.
    EXPECT_GT(d.echecs, 500u);   // cylinders 100 to 219 lie past the end
    EXPECT_LT(d.echecs, 1500u);
}

TEST_F(Disque, MeasurementsOnALoopDevice)
{
    // Skipped rather than failed where loop devices cannot be made.
    if (const std::string r = test::PeripheriqueBoucle::RaisonIndisponible(); !r.empty())
        GTEST_SKIP() << r;
    // 4096 bytes more than needed, with sectors 1 and 32324 marked for the CHS read below.
    const std::string image = Image("boucle.img", 3534247ull * 512 + 4096, {1, 32324});
    test::PeripheriqueBoucle boucle(image);
    if (!boucle.Attache())
        GTEST_SKIP() << "losetup n'a pas pu attacher l'image";
    const kv::TableDisques disques({boucle.Chemin()});
    EXPECT_EQ(kv::CompterDisquesPhysiques(disques), 1);
    EXPECT_EQ(kv::VerifierDisque(disques, 128), "");
    // Through a block device the answer is true.
    EXPECT_EQ(kv::LectureDirecte(disques, 0), std::optional<bool>(true));
    kv::GeometrieDisque g;
    ASSERT_TRUE(kv::LireGeometrie(disques, 0, g));
    kv::TamponAligne t(1024 * 1024);
    ASSERT_TRUE(kv::LireCHS(disques, 0, g, 2, 3, 5, 1, t));
    EXPECT_EQ(Texte(t, 512), Attendu(32324));
    kv::DetailMesure d;
    kv::EnvironnementMesure env;
    env.detail = &d;
    EXPECT_GE(kv::MesurerTempsAccesMoyen(disques, 128, env), 0);
    // A fresh detail per measurement is not needed. The second measurement's counts replace the
    // first's, so 80 is checked rather than 2080.
    EXPECT_EQ(d.echecs, 0u);
    EXPECT_GT(kv::MesurerTauxTransfertMax(disques, 128, env), 0);
    EXPECT_EQ(d.lectures, 80u);
    EXPECT_EQ(d.echecs, 0u);
}
