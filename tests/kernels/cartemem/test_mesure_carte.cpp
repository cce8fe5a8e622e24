// The memory card measurements: sizes and texts of the selection list, the rates, and the test
// file written, read and deleted in a temporary folder or on small tmpfs mounts made for the test.
#include "kernels/cartemem/MesureCarte.h"

#include "tests/support/HorlogeFactice.h"
#include "tests/support/PeripheriquesTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <csignal>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kv::carte;

namespace {

constexpr auto Lire = &test::LireTout;
constexpr auto Ecrire = &test::EcrireTout;

// A tmpfs mounted on a folder of its own for the test's lifetime; not valid when mounting is not
// allowed (no root, no mount namespace rights).
class MontageTmpfs {
public:
    explicit MontageTmpfs(const std::string& options)
    {
        if (dossier_.Valide() && ::mount("korvel-test", dossier_.Chemin().c_str(), "tmpfs", 0, options.c_str()) == 0)
            monte_ = true;
    }
    ~MontageTmpfs()
    {
        if (monte_)
            ::umount2(dossier_.Chemin().c_str(), MNT_DETACH);
    }
    bool Monte() const { return monte_; }
    const std::string& Point() const { return dossier_.Chemin(); }
    void Remonter(unsigned long drapeaux)
    {
        ::mount(nullptr, dossier_.Chemin().c_str(), nullptr, MS_REMOUNT | drapeaux, nullptr);
    }

private:
    test::DossierTemporaire dossier_;
    bool monte_ = false;
};

} // namespace

TEST(TailleNominale, OnlyStrictlyInsideARange)
{
    const struct {
        std::int64_t mio, attendu;
    } cas[] = {
        {15, 16}, {14, 14}, {18, 18}, {17, 16}, {3815, 4096}, {5500, 5500}, {31, 32}, {61, 64},
        {131, 128}, {1000, 1024}, {2000, 2048}, {7600, 8192}, {9000, 9000}, {0, 0}, {20000, 20000},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TailleNominale(c.mio), c.attendu) << c.mio;
}

TEST(EspaceSuffisant, SixteenMillionBytesAtLeast)
{
    EXPECT_TRUE(EspaceSuffisant(16'000'000));
    EXPECT_FALSE(EspaceSuffisant(15'999'999));
    EXPECT_TRUE(EspaceSuffisant(64ull << 30));
    EXPECT_FALSE(EspaceSuffisant(0));
}

// What the volume is, its label and its mount point in place of a drive letter.
TEST(TexteElement, KindLabelAndMountPoint)
{
    using kv::GenreSupport;
    const struct {
        GenreSupport genre;
        const char* etiquette;
        const char* point;
        std::int64_t taille, libre;
        const char* attendu;
    } cas[] = {
        {GenreSupport::CleUsb, "DATA", "/media/ana/DATA", 4096, 3000, "Clé USB « DATA » (/media/ana/DATA) : 4096 Mo (dont 3000 Mo libres)"},
        {GenreSupport::CarteMemoire, "", "/media/SD", 16, 12, "Carte mémoire (/media/SD) : 16 Mo (dont 12 Mo libres)"},
        {GenreSupport::Amovible, "NO NAME", "/run/media/ana/CLÉ", 58, 1, "Disque amovible « NO NAME » (/run/media/ana/CLÉ) : 58 Mo (dont 1 Mo libre)"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TexteElement(c.genre, c.etiquette, c.point, c.taille, c.libre), c.attendu);
}

TEST(Debit, FromTicksRoundedHalfToEvenWithoutDividingByZero)
{
    const struct {
        std::uint32_t t0, t1;
        std::int32_t attendu;
    } cas[] = {
        {1000, 12000, 1400},
        {0, 2200, 7000},
        {5, 5, 15'400'000},                 // 0 ms counts as 1 ms
        {0xFFFFFF00u, 0xFFFFFF00u + 2200, 7000},
        {0xFFFFFC00u, 1176u, 7000},           // the counter wrapped in between
        {0, 3, 5'133'333},
        {0, 400'000, 38},                    // 38.5: tie to the even 38
        {0, 1'400'000, 11},
        {0, 280'000, 55},                    // 55.0
        {0, 616'000, 25},                    // 25.0
        {0, 560'000, 28},                    // 27.5: tie to the even 28
    };
    for (const auto& c : cas)
        EXPECT_EQ(Debit(c.t0, c.t1), c.attendu) << c.t0 << " " << c.t1;
}

TEST(LigneTest, WindowsBytesOfTheLine)
{
    const std::string& l = LigneTest();
    ASSERT_EQ(l.size(), 154u);
    EXPECT_EQ(l.substr(0, 23), "Ceci est un test de d\xE9" "b");
    EXPECT_EQ(l.substr(l.size() - 14), "significatif\r\n");
    EXPECT_EQ(static_cast<std::int64_t>(l.size()) * NombreLignes, TailleFichier);
}

TEST(FichierTest, WrittenReadThenDeleted)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    HorlogeFactice horloge({1000, 12000, 50, 2250});

    std::uint32_t duree = 0;
    EXPECT_EQ(TestEcriture(d.Chemin(), horloge.Source(), &duree), 1400);
    EXPECT_EQ(duree, 11000u);
    const std::string chemin = d / "korvel.txt";
    EXPECT_EQ(CheminFichierTest(d.Chemin()), chemin);
    EXPECT_EQ(CheminFichierTest(d.Chemin() + "/"), chemin);
    ASSERT_EQ(fs::file_size(chemin), 15'400'000u);
    const std::string contenu = Lire(chemin);
    EXPECT_EQ(contenu.substr(0, 154), LigneTest());
    EXPECT_EQ(contenu.substr(contenu.size() - 154), LigneTest());
    EXPECT_EQ((fs::status(chemin).permissions() & fs::perms::owner_write), fs::perms::owner_write);

    EXPECT_EQ(TestLecture(d.Chemin(), horloge.Source(), &duree), 7000);
    EXPECT_EQ(duree, 2200u);
    EXPECT_EQ(horloge.LecturesFaites(), 4u);
    EffacerFichierTest(d.Chemin());
    EXPECT_FALSE(fs::exists(chemin));
    EffacerFichierTest(d.Chemin());  // nothing there: no harm
}

TEST(FichierTest, AUsersFileIsLeftAlone)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    const std::string chemin = d / "korvel.txt";
    Ecrire(chemin, "mes notes");
    HorlogeFactice horloge({});
    EXPECT_EQ(TestEcriture(d.Chemin(), horloge.Source()), ErreurFichierPresent);
    EXPECT_EQ(Lire(chemin), "mes notes");
    EXPECT_NE(std::string(MessageEcriture(ErreurFichierPresent).texte).find("korvel.txt laissé par un essai précédent"),
              std::string::npos);

    // Nor is a link's target written through, even a link to a file of the test.
    fs::remove(chemin);
    Ecrire(d / "cible", LigneTest());
    fs::create_symlink(d / "cible", chemin);
    EXPECT_EQ(TestEcriture(d.Chemin(), horloge.Source()), ErreurFichierPresent);
    EXPECT_EQ(Lire(d / "cible"), LigneTest());
    EXPECT_TRUE(fs::is_symlink(chemin));
    EXPECT_EQ(TestLecture(d.Chemin(), horloge.Source()), ErreurOuverture);
    EXPECT_EQ(horloge.LecturesFaites(), 0u);
}

// What an interrupted run or a pulled card leaves is the test's own file: it is replaced, and
// only it.
TEST(FichierTest, AFileLeftByAnInterruptedRunIsReplaced)
{
    std::string coupe;
    for (int i = 0; i < 1000; ++i)
        coupe += LigneTest();
    coupe += LigneTest().substr(0, 77);
    std::string troplong;
    while (troplong.size() <= 15'400'000)
        troplong += LigneTest();
    const struct {
        const char* nom;
        std::string contenu;
        bool remplace;
    } cas[] = {
        {"coupé au milieu d'une ligne", coupe, true},
        {"vide", "", true},
        {"quelques octets", LigneTest().substr(0, 10), true},
        {"autre texte après nos lignes", LigneTest() + std::string(2000, 'z'), false},
        {"plus grand que le fichier du test", troplong, false},
    };
    for (const auto& c : cas) {
        test::DossierTemporaire d;
        ASSERT_TRUE(d.Valide());
        Ecrire(d / "korvel.txt", c.contenu);
        EXPECT_EQ(LaisseParUnEssai(d.Chemin()), c.remplace) << c.nom;
        HorlogeFactice horloge({0, 11000});
        const std::int32_t r = TestEcriture(d.Chemin(), horloge.Source());
        if (c.remplace) {
            EXPECT_EQ(r, 1400) << c.nom;
            EXPECT_EQ(fs::file_size(d / "korvel.txt"), 15'400'000u) << c.nom;
        } else {
            EXPECT_EQ(r, ErreurFichierPresent) << c.nom;
            EXPECT_EQ(Lire(d / "korvel.txt"), c.contenu) << c.nom;
        }
    }
}

// Interrupted while the file is written, or while the user is asked to put the card back: the
// file goes, and the program still ends by the signal.
TEST(FichierTest, AnInterruptedRunRemovesItsFile)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        for (const bool pendantLEcriture : {true, false}) {
            test::DossierTemporaire d;
            ASSERT_TRUE(d.Valide());
            const pid_t enfant = ::fork();
            ASSERT_GE(enfant, 0);
            if (enfant == 0) {
                int lectures = 0;
                // The clock is read before and after the write: the second reading is "during".
                const kv::SourceTicks ticks = [&]() -> std::uint32_t {
                    if (++lectures == 2 && pendantLEcriture)
                        ::raise(signal);
                    return 0;
                };
                TestEcriture(d.Chemin(), ticks);
                ::raise(signal);
                ::_exit(0);
            }
            int statut = 0;
            ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
            EXPECT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == signal) << signal << " " << pendantLEcriture;
            EXPECT_FALSE(fs::exists(d / "korvel.txt")) << signal << " " << pendantLEcriture;
        }
    }
}

// The timed interval ends after the file's data reached the device: the second clock reading
// comes after fsync (and close) of the test file, and a failed fsync is a write error.
namespace {
std::vector<std::string>* journal = nullptr;
int fsyncCompte(int fd)
{
    journal->push_back("fsync");
    return ::fsync(fd);
}
int fsyncEchoue(int)
{
    journal->push_back("fsync");
    errno = EIO;
    return -1;
}
int closeCompte(int fd)
{
    journal->push_back("close");
    return ::close(fd);
}
} // namespace

TEST(FichierTest, TheClockStopsOnceTheDataIsOnTheDevice)
{
    const AppelsFinEcriture avant = AppelsSysteme();
    std::vector<std::string> evenements;
    journal = &evenements;
    const kv::SourceTicks ticks = [&]() -> std::uint32_t {
        evenements.push_back("horloge");
        return evenements.size() == 1 ? 0 : 11000;
    };
    for (const auto synchroniser : {fsyncCompte, fsyncEchoue}) {
        test::DossierTemporaire d;
        ASSERT_TRUE(d.Valide());
        evenements.clear();
        AppelsSysteme() = {synchroniser, closeCompte};
        const std::int32_t r = TestEcriture(d.Chemin(), ticks);
        AppelsSysteme() = avant;
        EXPECT_EQ(evenements, (std::vector<std::string>{"horloge", "fsync", "close", "horloge"}));
        if (synchroniser == fsyncCompte) {
            EXPECT_EQ(r, 1400);
        } else {
            EXPECT_EQ(r, ErreurEntreeSortie);
            EXPECT_FALSE(fs::exists(d / "korvel.txt"));
        }
        EffacerFichierTest(d.Chemin());
    }
    journal = nullptr;
}

TEST(FichierTest, ReadFailures)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    HorlogeFactice horloge({0, 100, 0, 100});
    EXPECT_EQ(TestLecture(d.Chemin(), horloge.Source()), ErreurOuverture);

    // A file cut short is a failure, not a rate; so is one that grew.
    Ecrire(d / "korvel.txt", std::string(15'399'999, 'x'));
    EXPECT_EQ(TestLecture(d.Chemin(), horloge.Source()), ErreurEntreeSortie);
    Ecrire(d / "korvel.txt", std::string(15'400'001, 'x'));
    EXPECT_EQ(TestLecture(d.Chemin(), horloge.Source()), ErreurEntreeSortie);
}

TEST(FichierTest, MissingFolderCannotBeCreated)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    HorlogeFactice horloge({});
    EXPECT_EQ(TestEcriture(d / "absent", horloge.Source()), ErreurOuverture);
}

TEST(VolumeMonte, FullVolumeGivesAWriteErrorAndKeepsNothing)
{
    MontageTmpfs m("size=4m,mode=0755");
    if (!m.Monte())
        GTEST_SKIP() << "montage impossible ici";
    HorlogeFactice horloge({0, 100});
    EXPECT_EQ(TestEcriture(m.Point(), horloge.Source()), ErreurEntreeSortie);
    EXPECT_FALSE(fs::exists(CheminFichierTest(m.Point())));
}

TEST(VolumeMonte, ReadOnlyVolumeCannotBeWritten)
{
    MontageTmpfs m("size=32m,mode=0755");
    if (!m.Monte())
        GTEST_SKIP() << "montage impossible ici";
    Ecrire(m.Point() + "/photo.jpg", "image");
    m.Remonter(MS_RDONLY);
    HorlogeFactice horloge({});
    EXPECT_EQ(TestEcriture(m.Point(), horloge.Source()), ErreurOuverture);
    EXPECT_EQ(Lire(m.Point() + "/photo.jpg"), "image");
}

TEST(VolumeMonte, EnoughRoomGivesBothRates)
{
    MontageTmpfs m("size=32m,mode=0755");
    if (!m.Monte())
        GTEST_SKIP() << "montage impossible ici";
    HorlogeFactice horloge({0, 11000, 0, 2200});
    EXPECT_EQ(TestEcriture(m.Point(), horloge.Source()), 1400);
    EXPECT_EQ(TestLecture(m.Point(), horloge.Source()), 7000);
    EffacerFichierTest(m.Point());
    EXPECT_TRUE(fs::is_empty(m.Point()));
}
