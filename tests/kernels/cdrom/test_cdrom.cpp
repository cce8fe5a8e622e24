// The optical drive layer: letters, disc size, the wait for a readable disc, the formulas and
// truncations with an injected clock, the positions of the reads, and real reads on image files
// and on a loop device standing for a drive.
#include "kernels/cdrom/KI99_CDROM.h"
#include "kernels/cdrom/KV_CDROM_NT.h"
#include "tests/support/HorlogeFactice.h"
#include "tests/support/PeripheriquesTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Names the instances of a parameterised suite cas0, cas1, and so on, after their index in the
// list of values.
const auto NomCas = [](const auto& info) { return "cas" + std::to_string(info.index); };

class LecteurCD : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dossier.Valide()); }
    // Creates an image file of secteurs × 2048 bytes in the test folder and returns its path. A
    // failure is reported but does not stop the test.
    std::string Image(const std::string& nom, std::uint64_t secteurs)
    {
        const std::string chemin = dossier / nom;
        EXPECT_TRUE(test::CreerImage(chemin, secteurs * 2048));
        return chemin;
    }
    test::DossierTemporaire dossier;
};

struct LectureVue {
    char lettre;
    std::uint32_t premier;
    std::uint32_t nombre;
};

// Instant reads that record where they were made.
struct Enregistreur {
    std::vector<LectureVue> lectures;
    // Each read is logged with its letter, first sector and count, then reported as a success at
    // once. Nothing is read into the buffer, so only the positions matter.
    kv::LectureCD Lecture()
    {
        return [this](char l, std::uint32_t premier, std::uint32_t nombre, kv::TamponAligne&) {
            lectures.push_back({l, premier, nombre});
            return true;
        };
    }
    // A table with no path: every read goes through the recorder.
    kv::TableLecteursCD Table() { return kv::TableLecteursCD({}, Lecture()); }
};

// The seed is a fixed function, so the pseudo-random read positions come out the same on every
// run. With the default 2008 and no detail, only the clock changes from case to case.
kv::EnvironnementMesure Environnement(const HorlogeFactice& horloge, std::uint32_t graine = 2008,
                                      kv::DetailMesure* detail = nullptr)
{
    kv::EnvironnementMesure e;
    e.horloge = horloge.Source();
    e.graine = [graine] { return graine; };
    e.detail = detail;
    return e;
}

} // namespace

// --- drives and letters ---

TEST_F(LecteurCD, MachineDrivesGetLettersFromD)
{
    // Only sr0 and sr1 become drives; sda and loop0 are left out. sr0 takes D and sr1 takes E, so
    // letters follow the names, not the order in which the folders were made.
    for (const char* nom : {"sr1", "sda", "sr0", "loop0"})
        fs::create_directories(dossier / ("sys/block/" + std::string(nom)));
    const auto lecteurs = kv::TableLecteursCD::DeLaMachine(kv::Racines{.sys = dossier / "sys", .dev = dossier / "dev"});
    // An optical drive, a hard disk, another optical drive: two drives, D: first.
    EXPECT_TRUE(kv::PresenceLecteurCD(lecteurs));
    EXPECT_EQ(kv::CompterLecteursCD(lecteurs), 2);
    EXPECT_EQ(kv::PremierLecteurCD(lecteurs), 'D');
    EXPECT_EQ(kv::LettresLecteursCD(lecteurs), (std::vector<char>{'D', 'E'}));
    EXPECT_EQ(kv::CheminLecteurCD(lecteurs, 'D'), dossier / "dev/sr0");
    EXPECT_EQ(kv::CheminLecteurCD(lecteurs, 'E'), dossier / "dev/sr1");
    EXPECT_EQ(kv::CheminLecteurCD(lecteurs, 'F'), "");
    EXPECT_EQ(kv::CheminLecteurCD(lecteurs, 'C'), "");
}

TEST_F(LecteurCD, NoDriveAtAll)
{
    const kv::TableLecteursCD lecteurs({});
    EXPECT_FALSE(kv::PresenceLecteurCD(lecteurs));
    EXPECT_EQ(kv::CompterLecteursCD(lecteurs), 0);
    EXPECT_EQ(kv::PremierLecteurCD(lecteurs), '[');  // the character after 'Z'
    // 20480 bytes hold 10 sectors of 2048. The read still fails, because with no drive there is
    // nothing behind D.
    kv::TamponAligne t(20480);
    EXPECT_FALSE(kv::LireSecteursCD(lecteurs, 'D', 100, 10, t));
    EXPECT_EQ(kv::DiagnostiquerLecteurCD(lecteurs, 'D'), "Votre système ne comporte aucun lecteur de CD-ROM D:.");
}

TEST_F(LecteurCD, NamedPathsTakeTheLettersInOrder)
{
    const kv::TableLecteursCD lecteurs({Image("a.iso", 300), Image("b.iso", 300), Image("c.iso", 300)});
    EXPECT_EQ(kv::LettresLecteursCD(lecteurs), (std::vector<char>{'D', 'E', 'F'}));
    EXPECT_EQ(kv::CheminLecteurCD(lecteurs, 'F'), dossier / "c.iso");
    EXPECT_EQ(kv::DiagnostiquerLecteurCD(lecteurs, 'E'), "");
}

TEST(TableLecteursCD, NoMorePathsThanLettersUpToZ)
{
    std::vector<std::string> chemins;
    // There are 30 paths, but the letters D to Z number only 23. Paths 0 to 22 get letters, so Z
    // maps to 22.iso, and paths 23 to 29 get none.
    for (int i = 0; i < 30; ++i)
        chemins.push_back("/nulle/part/" + std::to_string(i) + ".iso");
    const kv::TableLecteursCD lecteurs(chemins);
    const auto lettres = kv::LettresLecteursCD(lecteurs);
    ASSERT_EQ(lettres.size(), 23u);
    EXPECT_EQ(lettres.back(), 'Z');
    EXPECT_EQ(kv::CheminLecteurCD(lecteurs, 'Z'), "/nulle/part/22.iso");
    EXPECT_EQ(kv::CheminLecteurCD(lecteurs, '['), "");
}

TEST_F(LecteurCD, AWrappedRealReadSeesEveryRead)
{
    const std::string iso = Image("cd.iso", 300);
    ASSERT_TRUE(test::MarquerSecteurs(iso, {100}, 2048));
    std::vector<LectureVue> vues;
    // The wrapper logs each call and then does a real read on the image, showing that a custom
    // read function sees the calls of both AttendreCD and LireSecteursCD.
    const kv::TableLecteursCD lecteurs(
        {iso}, [&vues, iso](char l, std::uint32_t premier, std::uint32_t nombre, kv::TamponAligne& t) {
            vues.push_back({l, premier, nombre});
            return kv::LireSecteursCDReels(iso, premier, nombre, t);
        });
    EXPECT_TRUE(kv::AttendreCD(lecteurs, 'D'));
    kv::TamponAligne t(2048);
    ASSERT_TRUE(kv::LireSecteursCD(lecteurs, 'D', 100, 1, t));
    const auto s100 = test::ContenuSecteur(100, 2048);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.Donnees()), 2048), std::string(s100.begin(), s100.end()));
    // The first logged call is AttendreCD's probe of 10 sectors from sector 100; the second is the
    // one-sector read above.
    ASSERT_EQ(vues.size(), 2u);
    EXPECT_EQ(vues[0].premier, 100u);
    EXPECT_EQ(vues[0].nombre, 10u);
    EXPECT_EQ(vues[1].lettre, 'D');
}

TEST_F(LecteurCD, ReadsTwoKibibyteSectors)
{
    const std::string iso = Image("disque.iso", 1000);
    ASSERT_TRUE(test::MarquerSecteurs(iso, {100, 101, 999}, 2048));
    const kv::TableLecteursCD lecteurs({iso});
    kv::TamponAligne t(1024 * 1024);
    ASSERT_TRUE(kv::LireSecteursCD(lecteurs, 'D', 100, 2, t));
    const auto s100 = test::ContenuSecteur(100, 2048), s101 = test::ContenuSecteur(101, 2048);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.Donnees()), 4096),
              std::string(s100.begin(), s100.end()) + std::string(s101.begin(), s101.end()));
    // The image has 1000 sectors, numbered 0 to 999. One sector at 999 fits, two run past the end,
    // and a read at 200000 lies far beyond it.
    EXPECT_TRUE(kv::LireSecteursCD(lecteurs, 'D', 999, 1, t));
    EXPECT_FALSE(kv::LireSecteursCD(lecteurs, 'D', 999, 2, t));
    EXPECT_FALSE(kv::LireSecteursCD(lecteurs, 'D', 200000, 10, t));
}

TEST_F(LecteurCD, MissingDeviceIsExplained)
{
    const kv::TableLecteursCD lecteurs({dossier / "absent.iso"});
    EXPECT_EQ(kv::DiagnostiquerLecteurCD(lecteurs, 'D'),
              "Korvel ne peut pas lire le lecteur " + (dossier / "absent.iso") + " : ce périphérique n'existe pas.");
}

// --- size of the disc ---

struct CasTaille {
    std::int64_t secteurs;  // -1: no file
    bool reussi;
    std::uint32_t attendu;
};

class TailleDisque : public LecteurCD, public testing::WithParamInterface<CasTaille> {};

TEST_P(TailleDisque, SectorsOf2048Bytes)
{
    const std::string iso = GetParam().secteurs < 0 ? dossier / "absent.iso"
                                                    : Image("cd.iso", static_cast<std::uint64_t>(GetParam().secteurs));
    const kv::TableLecteursCD lecteurs({iso});
    // The value is preset to 12345 so the cases can show what a failed call writes back: 0, both
    // for an empty image and for a missing file.
    std::uint32_t secteurs = 12345;
    EXPECT_EQ(kv::TailleCD(lecteurs, 'D', secteurs), GetParam().reussi);
    EXPECT_EQ(secteurs, GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(Table, TailleDisque,
                         testing::Values(CasTaille{200000, true, 200000}, CasTaille{200001, true, 200001},
                                         CasTaille{0, false, 0}, CasTaille{-1, false, 0}, CasTaille{333000, true, 333000}),
                         NomCas);

// --- waiting for a disc ---

TEST_F(LecteurCD, DiscReadableAtTheFourthAttempt)
{
    // The "disc" is an empty image file that the third pause fills: the fourth read succeeds.
    const std::string iso = Image("cd.iso", 0);
    const kv::TableLecteursCD lecteurs({iso});
    std::vector<std::uint32_t> pauses;
    kv::EnvironnementMesure env;
    // The pause does the waiting, so no real time passes. On the third pause the empty image grows
    // to 300 sectors, enough for the probe at sector 100 made after it.
    env.pause = [&](std::uint32_t ms) {
        pauses.push_back(ms);
        if (pauses.size() == 3)
            test::CreerImage(iso, 300 * 2048);
    };
    EXPECT_TRUE(kv::AttendreCD(lecteurs, 'D', env));
    EXPECT_EQ(pauses, (std::vector<std::uint32_t>{500, 500, 500}));  // about 1.5 s
}

TEST_F(LecteurCD, NoDiscAfterTenAttempts)
{
    // The 50-sector image is too short for the 10-sector probe at sector 100, so every attempt
    // fails. The wait ends after ten pauses of 500 ms, 5000 ms in all.
    const kv::TableLecteursCD lecteurs({Image("cd.iso", 50)});  // too short for sector 100
    int pauses = 0;
    std::uint32_t total = 0;
    kv::EnvironnementMesure env;
    env.pause = [&](std::uint32_t ms) {
        ++pauses;
        total += ms;
    };
    EXPECT_FALSE(kv::AttendreCD(lecteurs, 'D', env));
    EXPECT_EQ(pauses, 10);
    EXPECT_EQ(total, 5000u);
}

TEST_F(LecteurCD, ReadyDiscNeedsNoPause)
{
    // 110 sectors is just enough for the probe, which covers sectors 100 to 109, so the first
    // attempt succeeds with no pause.
    const kv::TableLecteursCD lecteurs({Image("cd.iso", 110)});
    int pauses = 0;
    kv::EnvironnementMesure env;
    env.pause = [&](std::uint32_t) { ++pauses; };
    EXPECT_TRUE(kv::AttendreCD(lecteurs, 'D', env));
    EXPECT_EQ(pauses, 0);
}

// --- formula ---

struct CasIndiceCD {
    std::int32_t a, b, c, indice;
};

class IndiceCD : public testing::TestWithParam<CasIndiceCD> {};

TEST_P(IndiceCD, AccessSquaredAndTwoRates)
{
    EXPECT_EQ(kv::CalculerIndiceCD(GetParam().a, GetParam().b, GetParam().c), GetParam().indice);
}

// The first term is 289000 / access²: 85² × 40 = 289000, and doubling the access to 170 divides
// the index by 4, giving 10. An access of 0 gives the same index as 1, so zero does not divide.
INSTANTIATE_TEST_SUITE_P(Table, IndiceCD,
                         testing::Values(CasIndiceCD{85, 1200, 1500, 100}, CasIndiceCD{100, 1500, 3000, 119},
                                         CasIndiceCD{85, 0, 0, 40}, CasIndiceCD{170, 0, 0, 10},
                                         CasIndiceCD{1, 0, 0, 289000}, CasIndiceCD{0, 0, 0, 289000},
                                         CasIndiceCD{0, 900000, 1500000, 339000}),
                         NomCas);

// --- truncations with an injected clock ---

struct CasDuree {
    std::uint32_t debut, fin;
    std::int32_t attendu;
};

using MesureCD = std::int32_t (*)(const kv::TableLecteursCD&, char, const kv::EnvironnementMesure&);

// The clock is read exactly twice, at the start and at the end, and the recorder's reads take no
// time. The result therefore comes only from fin − debut.
void VerifierDuree(MesureCD mesure, const CasDuree& c)
{
    Enregistreur e;
    HorlogeFactice horloge({c.debut, c.fin});
    EXPECT_EQ(mesure(e.Table(), 'D', Environnement(horloge)), c.attendu);
    EXPECT_EQ(horloge.LecturesFaites(), 2u);
}

class DureeAccesMoyenCD : public testing::TestWithParam<CasDuree> {};
TEST_P(DureeAccesMoyenCD, TruncatedMeanOf500Reads)
{
    VerifierDuree(kv::MesurerTempsAccesMoyenCD, GetParam());
}
// 500 reads are timed and the mean is cut down to a whole number: 999 / 500 → 1, 499 / 500 → 0,
// and (43500 − 1000) / 500 = 85.
INSTANTIATE_TEST_SUITE_P(Table, DureeAccesMoyenCD,
                         testing::Values(CasDuree{0, 999, 1}, CasDuree{0, 1499, 2}, CasDuree{0, 499, 0}, CasDuree{0, 500, 1},
                                         CasDuree{1000, 43500, 85}),
                         NomCas);

class DureeAccesMaxCD : public testing::TestWithParam<CasDuree> {};
TEST_P(DureeAccesMaxCD, TruncatedMeanOf200Seeks)
{
    VerifierDuree(kv::MesurerTempsAccesMaxCD, GetParam());
}
// The mean is over 200 seeks: 199 / 200 → 0, 200 / 200 → 1, 30000 / 200 = 150.
INSTANTIATE_TEST_SUITE_P(Table, DureeAccesMaxCD,
                         testing::Values(CasDuree{0, 199, 0}, CasDuree{0, 200, 1}, CasDuree{0, 30000, 150}),
                         NomCas);

class DureeTransfertMoyenCD : public testing::TestWithParam<CasDuree> {};
TEST_P(DureeTransfertMoyenCD, FortyMillionBytesOverSeconds)
{
    VerifierDuree(kv::MesurerTauxTransfertMoyenCD, GetParam());
}
// 500 reads of 40 sectors of 2048 bytes make 40 960 000 bytes. Dividing by the milliseconds gives
// 40960 over 1000 ms and 1200 over 34133 ms. A duration of 0 gives 0 and no division.
INSTANTIATE_TEST_SUITE_P(Table, DureeTransfertMoyenCD,
                         testing::Values(CasDuree{0, 1000, 40960}, CasDuree{0, 34133, 1200}, CasDuree{0, 0, 0}),
                         NomCas);

class DureeTransfertMaxCD : public testing::TestWithParam<CasDuree> {};
TEST_P(DureeTransfertMaxCD, TwentyMillionBytesOverSeconds)
{
    VerifierDuree(kv::MesurerTauxTransfertMaxCD, GetParam());
}
// 250 reads of 40 sectors make 20 480 000 bytes, giving 20480 over 1000 ms and 20480000 / 13653 →
// 1500. A duration of 0 gives 0.
INSTANTIATE_TEST_SUITE_P(Table, DureeTransfertMaxCD,
                         testing::Values(CasDuree{0, 1000, 20480}, CasDuree{0, 13653, 1500}, CasDuree{0, 0, 0}),
                         NomCas);

// --- positions of the reads ---

TEST(PositionsCD, AverageAccess500ReadsOf10SectorsFrom100)
{
    Enregistreur e;
    HorlogeFactice horloge({0, 1000});
    kv::DetailMesure d;
    kv::MesurerTempsAccesMoyenCD(e.Table(), 'E', Environnement(horloge, 7, &d));
    // One warm-up read of a single sector at sector 1 comes before the 500 timed reads. The detail
    // counts only the 500.
    ASSERT_EQ(e.lectures.size(), 501u);
    EXPECT_EQ(e.lectures[0].premier, 1u);  // warm-up
    EXPECT_EQ(e.lectures[0].nombre, 1u);
    std::uint32_t mini = UINT32_MAX, maxi = 0;
    for (std::size_t i = 1; i < e.lectures.size(); ++i) {
        EXPECT_EQ(e.lectures[i].lettre, 'E');
        EXPECT_EQ(e.lectures[i].nombre, 10u);
        mini = std::min(mini, e.lectures[i].premier);
        maxi = std::max(maxi, e.lectures[i].premier);
    }
    // The starts must stay in [100, 90100) and spread over more than 80000 sectors, so the reads
    // cover the disc instead of clustering.
    EXPECT_GE(mini, 100u);
    EXPECT_LT(maxi, 90100u);
    EXPECT_GT(maxi - mini, 80000u);
    EXPECT_EQ(d.lectures, 500u);
}

TEST(PositionsCD, MaximumAccessSwingsBetweenOuterAndInnerAreas)
{
    Enregistreur e;
    HorlogeFactice horloge({0, 1000});
    kv::MesurerTempsAccesMaxCD(e.Table(), 'D', Environnement(horloge));
    ASSERT_EQ(e.lectures.size(), 201u);
    EXPECT_EQ(e.lectures[0].premier, 100u);
    // Reads alternate: odd entries step inward from 200000 by 500, even entries step outward from
    // 100 by 100. For i = 100, that is 200000 − 99 × 500 = 150500, then 100 × 100 = 10000.
    for (std::uint32_t i = 1; i <= 100; ++i) {
        EXPECT_EQ(e.lectures[2 * i - 1].premier, 200000 - (i - 1) * 500);
        EXPECT_EQ(e.lectures[2 * i].premier, i * 100);
        EXPECT_EQ(e.lectures[2 * i].nombre, 10u);
    }
    EXPECT_EQ(e.lectures[199].premier, 150500u);
    EXPECT_EQ(e.lectures[200].premier, 10000u);
}

TEST(PositionsCD, AverageTransfer500ReadsOf40SectorsBelow100000)
{
    Enregistreur e;
    HorlogeFactice horloge({0, 1000});
    kv::MesurerTauxTransfertMoyenCD(e.Table(), 'D', Environnement(horloge, 31));
    ASSERT_EQ(e.lectures.size(), 501u);
    EXPECT_EQ(e.lectures[0].premier, 100u);
    // The first read is measured from 100000. Each next start must lie within 1500 sectors of the
    // one before, except a start of exactly 100000, which may jump.
    std::int64_t precedent = 100000;
    for (std::size_t i = 1; i < e.lectures.size(); ++i) {
        const std::int64_t p = e.lectures[i].premier;
        EXPECT_EQ(e.lectures[i].nombre, 40u);
        EXPECT_GE(p, 100);
        EXPECT_LE(p, 100000);
        if (p != 100000) {
            EXPECT_LT(std::abs(p - precedent), 1500);
        }
        precedent = p;
    }
}

TEST(PositionsCD, MaximumTransferTenThousandConsecutiveSectors)
{
    Enregistreur e;
    HorlogeFactice horloge({0, 1000});
    kv::MesurerTauxTransfertMaxCD(e.Table(), 'D', Environnement(horloge));
    ASSERT_EQ(e.lectures.size(), 251u);
    EXPECT_EQ(e.lectures[0].premier, 100u);
    // After the warm-up, 250 reads of 40 follow each other with no gap from 90000, covering 10000
    // sectors up to 99999.
    for (std::uint32_t i = 1; i <= 250; ++i) {
        EXPECT_EQ(e.lectures[i].premier, 90000 + (i - 1) * 40);
        EXPECT_EQ(e.lectures[i].nombre, 40u);
    }
}

// --- real reads ---

TEST_F(LecteurCD, MeasurementsReadAnImageFile)
{
    // The farthest read starts at sector 200 000 and takes 10 sectors.
    const kv::TableLecteursCD lecteurs({Image("cd.iso", 200010)});
    MesureCD mesures[] = {kv::MesurerTempsAccesMoyenCD, kv::MesurerTempsAccesMaxCD, kv::MesurerTauxTransfertMoyenCD,
                          kv::MesurerTauxTransfertMaxCD};
    // These counts leave out the warm-up read that the recorder tests see as the extra 501st,
    // 201st or 251st entry.
    const std::uint32_t lectures[] = {500, 200, 500, 250};
    for (int i = 0; i < 4; ++i) {
        kv::DetailMesure d;
        kv::EnvironnementMesure env;
        env.detail = &d;
        EXPECT_GE(mesures[i](lecteurs, 'D', env), 0);
        EXPECT_EQ(d.lectures, lectures[i]);
        EXPECT_EQ(d.echecs, 0u) << "mesure " << i;
    }
}

TEST_F(LecteurCD, SmallestAcceptedDiscMissesNineSectorsOfOneRead)
{
    // 200 001 sectors pass the size test, yet the first far read (10 sectors at 200 000) runs
    // past the end: it fails and is timed like the others.
    const kv::TableLecteursCD lecteurs({Image("cd.iso", 200001)});
    kv::DetailMesure d;
    kv::EnvironnementMesure env;
    env.detail = &d;
    kv::MesurerTempsAccesMaxCD(lecteurs, 'D', env);
    EXPECT_EQ(d.lectures, 200u);
    // Only the first far read fails. The next one starts at 199500 and ends at 199509, inside the
    // 200001 sectors.
    EXPECT_EQ(d.echecs, 1u);
}

TEST_F(LecteurCD, MeasurementsOnALoopDevice)
{
    // Skips when no loop device can be set up here, giving the reason from the helper.
    if (const std::string r = test::PeripheriqueBoucle::RaisonIndisponible(); !r.empty())
        GTEST_SKIP() << r;
    const std::string iso = Image("cd.iso", 200001);
    ASSERT_TRUE(test::MarquerSecteurs(iso, {100}, 2048));
    test::PeripheriqueBoucle boucle(iso);
    if (!boucle.Attache())
        GTEST_SKIP() << "losetup n'a pas pu attacher l'image";
    const kv::TableLecteursCD lecteurs({boucle.Chemin()});
    EXPECT_EQ(kv::DiagnostiquerLecteurCD(lecteurs, 'D'), "");
    EXPECT_TRUE(kv::AttendreCD(lecteurs, 'D'));
    std::uint32_t secteurs = 0;
    EXPECT_TRUE(kv::TailleCD(lecteurs, 'D', secteurs));
    EXPECT_EQ(secteurs, 200001u);
    kv::DetailMesure d;
    kv::EnvironnementMesure env;
    env.detail = &d;
    // Transfer reads cover only sectors 90000 to 99999, all on the 200001-sector image, so every
    // one of the 250 must succeed.
    EXPECT_GT(kv::MesurerTauxTransfertMaxCD(lecteurs, 'D', env), 0);
    EXPECT_EQ(d.lectures, 250u);
    EXPECT_EQ(d.echecs, 0u);
}
