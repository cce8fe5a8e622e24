// Files written beside their target and renamed over it, never through a link or a device; files
// read only when they are regular. Everything happens in folders the tests make.
#include "platform/KVErreur.h"
#include "platform/KVFichierSur.h"

#include "tests/support/PeripheriquesTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr auto Lire = &test::LireTout;
constexpr auto Ecrire = &test::EcrireTout;

// The error text of a write, empty when it succeeded.
std::string Refus(const std::string& cible, const std::string& contenu)
{
    try {
        kv::EcrireFichierSur(cible, contenu);
    } catch (const kv::Erreur& e) {
        return e.what();
    }
    return {};
}

// Nothing but the names given is left in the folder (no provisional file).
std::set<std::string> Noms(const std::string& dossier)
{
    std::set<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier))
        noms.insert(e.path().filename().string());
    return noms;
}

} // namespace

TEST(EcrireFichierSur, NewAndReplacedFilesAreWrittenWhole)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    const std::string cible = d / "rapport.txt";
    EXPECT_EQ(Refus(cible, "premier"), "");
    EXPECT_EQ(Lire(cible), "premier");
    ASSERT_EQ(::chmod(cible.c_str(), 0640), 0);
    EXPECT_EQ(Refus(cible, "second"), "");
    EXPECT_EQ(Lire(cible), "second");
    struct stat st {};
    ASSERT_EQ(::stat(cible.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // a replaced file keeps its mode
    EXPECT_EQ(Noms(d.Chemin()), std::set<std::string>{"rapport.txt"});
}

// What must never be written through: each target refused with its reason, left as it was, and
// no provisional file left behind.
TEST(EcrireFichierSur, LinksDevicesFifosAndFoldersAreRefused)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    Ecrire(d / "victime", "à garder");
    fs::create_symlink(d / "victime", d / "lien");
    fs::create_symlink(d / "absent", d / "lien_pendant");
    ASSERT_EQ(::mkfifo((d / "tube").c_str(), 0600), 0);
    fs::create_directory(d / "dossier");
    const bool root = ::geteuid() == 0;
    if (root) {  // a copy of /dev/null's node, in our own folder
        ASSERT_EQ(::mknod((d / "nul").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }

    const struct {
        const char* nom;
        const char* raison;
    } cas[] = {
        {"lien", "c'est un lien symbolique, qui ne sera pas suivi"},
        {"lien_pendant", "c'est un lien symbolique, qui ne sera pas suivi"},
        {"tube", "ce n'est pas un fichier ordinaire (périphérique, tube ou socket)"},
        {"dossier", "un dossier porte ce nom"},
        {"nul", "ce n'est pas un fichier ordinaire (périphérique, tube ou socket)"},
    };
    for (const auto& c : cas) {
        if (std::string(c.nom) == "nul" && !root)
            continue;
        const std::string cible = d / c.nom;
        EXPECT_EQ(Refus(cible, "écrasé"), "Impossible d'écrire le fichier « " + cible + " » : " + c.raison + ".") << c.nom;
    }
    EXPECT_EQ(Lire(d / "victime"), "à garder");
    EXPECT_TRUE(fs::is_symlink(d / "lien"));
    EXPECT_FALSE(fs::exists(d / "absent"));
    EXPECT_TRUE(fs::is_fifo(d / "tube"));
    EXPECT_TRUE(fs::is_empty(d / "dossier"));
    if (root) {
        EXPECT_TRUE(fs::is_character_file(d / "nul"));
    }
    std::set<std::string> attendus{"victime", "lien", "lien_pendant", "tube", "dossier"};
    if (root)
        attendus.insert("nul");
    EXPECT_EQ(Noms(d.Chemin()), attendus);
}

TEST(EcrireFichierSur, FailuresSayWhyInFrench)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    const std::string absent = d / "absent/rapport.txt";
    EXPECT_EQ(Refus(absent, "x"), "Impossible d'écrire le fichier « " + absent + " » : dossier introuvable.");
    EXPECT_EQ(Refus("", "x"), "Impossible d'écrire le fichier «  » : nom de fichier vide.");
    EXPECT_EQ(Refus(d.Chemin() + "/", "x"), "Impossible d'écrire le fichier « " + d.Chemin() + "/ » : nom de fichier vide.");
    if (::geteuid() != 0) {
        fs::create_directory(d / "verrou");
        ::chmod((d / "verrou").c_str(), 0500);
        EXPECT_EQ(Refus(d / "verrou/f", "x"), "Impossible d'écrire le fichier « " + std::string(d / "verrou/f") + " » : accès refusé.");
        ::chmod((d / "verrou").c_str(), 0700);
    }
}

// A provisional file that is never renamed goes with its object; renamed, it is the target.
TEST(FichierProvisoire, NothingReplacedUntilAskedAndNothingLeftWhenNot)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    Ecrire(d / "page.htm", "ancienne");
    {
        kv::FichierProvisoire f(d / "page.htm", "nouvelle");
        EXPECT_EQ(Lire(d / "page.htm"), "ancienne");
        EXPECT_EQ(Noms(d.Chemin()).size(), 2u);
    }
    EXPECT_EQ(Noms(d.Chemin()), std::set<std::string>{"page.htm"});
    EXPECT_EQ(Lire(d / "page.htm"), "ancienne");

    // The target turned into a link while the file was built: refused at the rename.
    kv::FichierProvisoire f(d / "page.htm", "nouvelle");
    fs::remove(d / "page.htm");
    Ecrire(d / "ailleurs", "autre");
    fs::create_symlink(d / "ailleurs", d / "page.htm");
    EXPECT_THROW(f.Remplacer(), kv::Erreur);
    EXPECT_EQ(Lire(d / "ailleurs"), "autre");
}

// A FIFO, a device or a folder given as a file to read: refused at once, never waited on.
TEST(LireFichierOrdinaire, OnlyRegularFilesAreRead)
{
    test::DossierTemporaire d;
    ASSERT_TRUE(d.Valide());
    Ecrire(d / "texte", "ligne 1\nligne 2\n");
    ASSERT_EQ(::mkfifo((d / "tube").c_str(), 0600), 0);
    fs::create_directory(d / "dossier");

    std::string contenu;
    EXPECT_TRUE(kv::LireFichierOrdinaire(d / "texte", contenu));
    EXPECT_EQ(contenu, "ligne 1\nligne 2\n");
    std::istringstream flux = kv::FluxFichierOrdinaire(d / "texte");
    std::string ligne;
    ASSERT_TRUE(std::getline(flux, ligne));
    EXPECT_EQ(ligne, "ligne 1");

    // Run apart, so that a blocking open fails the test instead of hanging it.
    const auto lire = [](const std::string& chemin) {
        return std::async(std::launch::async, [chemin] {
            std::string c;
            const bool lu = kv::LireFichierOrdinaire(chemin, c);
            return std::make_pair(lu, errno);
        });
    };
    auto tube = lire(d / "tube");
    ASSERT_EQ(tube.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "la lecture d'un tube a bloqué";
    EXPECT_EQ(tube.get(), std::make_pair(false, EINVAL));
    EXPECT_EQ(lire(d / "dossier").get(), std::make_pair(false, EISDIR));
    EXPECT_EQ(lire("/dev/zero").get(), std::make_pair(false, EINVAL));
    EXPECT_EQ(lire(d / "absent").get(), std::make_pair(false, ENOENT));
    EXPECT_FALSE(kv::LireFichierOrdinaire(d / "texte", contenu, 4));
    EXPECT_EQ(errno, EFBIG);
    EXPECT_TRUE(kv::FluxFichierOrdinaire(d / "tube").str().empty());
}

TEST(CauseSysteme, UsualCausesInFrenchOthersByNumber)
{
    EXPECT_EQ(kv::CauseSysteme(ENOSPC), "disque plein");
    EXPECT_EQ(kv::CauseSysteme(EACCES), "accès refusé");
    EXPECT_EQ(kv::CauseSysteme(ENOENT), "fichier ou dossier introuvable");
    EXPECT_EQ(kv::CauseSysteme(EROFS), "support en lecture seule");
    EXPECT_EQ(kv::CauseSysteme(4095), "erreur système n° 4095");
}
