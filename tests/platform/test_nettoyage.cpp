// The cleaner's stores on fixture trees made here: what goes, what stays and why, and a
// fingerprint of the whole tree proving that nothing else changed.
#include "tests/platform/ArbreNettoyage.h"
#include "tests/platform/EspaceDeMontage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

using test::Maison;
namespace fs = std::filesystem;

// A set, so comparisons ignore the order of deletion.
std::set<std::string> Supprimes(const kv::BilanMagasin& b)
{
    return {b.supprimes.begin(), b.supprimes.end()};
}

// Maps each kept path to its reason. If a path appeared twice, emplace would keep the first
// reason.
std::map<std::string, kv::RaisonConservation> Conserves(const kv::BilanMagasin& b)
{
    std::map<std::string, kv::RaisonConservation> m;
    for (const kv::Conserve& c : b.conserves)
        m.emplace(c.chemin, c.raison);
    return m;
}

// Paths gone from the fingerprint: those named and everything below them.
std::set<std::string> AvecContenu(const test::Empreinte& avant, const std::set<std::string>& noms)
{
    // For noms {"/t/d"}, this picks "/t/d" and "/t/d/sous/f" but not "/t/d2", because the prefix
    // test needs the slash.
    std::set<std::string> tout;
    for (const auto& [p, v] : avant) {
        for (const std::string& n : noms) {
            if (p == n || p.rfind(n + "/", 0) == 0)
                tout.insert(p);
        }
    }
    return tout;
}

void Socket(const std::string& chemin)
{
    // Binding creates the socket file, and closing the socket leaves that file behind as a special
    // entry in the store.
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // Copies one byte less than sun_path holds, so the zeroed last byte ends the path.
    std::strncpy(a.sun_path, chemin.c_str(), sizeof a.sun_path - 1);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << chemin;
    ::close(s);
}

// Fills the store with traps: links out of it, a link loop, a dangling link, a hard link,
// read-only and oddly named files, an open file, a session folder, special files and, as root,
// files of another owner. It then checks the deletions against a fingerprint of the whole tree.
TEST(Temporaires, OnlyOwnOldUnusedEntriesGoAndNothingElseChanges)
{
    Maison m;
    // t is the store; everything under m.dehors and m.home lies outside it and must survive.
    const std::string& t = m.tmp;
    // Outside the store: what links point to.
    test::Ecrire(m.dehors + "/dossier/garde", "garde");
    test::Ecrire(m.dehors + "/original", "contenu d'origine", 0640);
    test::Ecrire(m.home + "/document", "à moi");

    // Links leading out of the store: the links themselves go, and their targets are reported as
    // kept with CibleDeLien.
    fs::create_directory_symlink(m.dehors + "/dossier", t + "/lien_dossier");
    fs::create_directory_symlink(m.home, t + "/lien_maison");
    // Two links pointing at each other: a walk that followed links would never end.
    fs::create_symlink(t + "/boucle2", t + "/boucle1");
    fs::create_symlink(t + "/boucle1", t + "/boucle2");
    fs::create_symlink(t + "/absent", t + "/pendant");
    // The hard link shares its inode with a file outside, so deleting it removes one name only.
    fs::create_hard_link(m.dehors + "/original", t + "/dur");
    test::Ecrire(t + "/ancien", "vieux");
    test::Ecrire(t + "/recent", "neuf");
    // Ten minutes old by the cleaner's clock, so it is kept as Recent.
    test::Dater(t + "/recent", m.horloge - 600);
    // Mode 0444 does not stop deletion, which depends on the rights of the folder holding the
    // file.
    test::Ecrire(t + "/lecture_seule", "protégé", 0444);
    // Names that begin with a dash or hold a line feed must be handled as plain names.
    test::Ecrire(t + "/-tiret", "x");
    test::Ecrire(t + "/nouvelle\nligne", "x");
    // A read-only file deep in a folder that also holds a link out. The folder goes whole, while
    // the link's target stays.
    test::Ecrire(t + "/dossier/sous/fichier", "x", 0400);
    fs::create_directory_symlink(m.dehors + "/dossier", t + "/dossier/sous/lien");
    // Held open by the child process started below, so it is kept as EnUsage.
    test::Ecrire(t + "/ouvert", "tenu");
    // .X11-unix belongs to the running session and is kept whole.
    test::Ecrire(t + "/.X11-unix/X0", "");
    const bool root = ::geteuid() == 0;
    // chown to another uid works only as root; otherwise these cases are left out.
    if (root) {
        test::Ecrire(t + "/autre", "pas à moi");
        ASSERT_EQ(::chown((t + "/autre").c_str(), 4242, 4242), 0);
        // A folder with mixed owners: the own file goes, while the foreign file, and so the folder
        // itself, stay.
        test::Ecrire(t + "/mixte/autre", "pas à moi");
        ASSERT_EQ(::chown((t + "/mixte/autre").c_str(), 4242, 4242), 0);
        test::Ecrire(t + "/mixte/mien", "à moi");
    }
    Socket(t + "/socket");
    ASSERT_EQ(::mkfifo((t + "/fifo").c_str(), 0600), 0);
    // The child keeps the file open from here until the end of the test, through the cleaning.
    test::Enfant tient(t + "/ouvert");

    // The fingerprint covers the whole fixture, home and outside included, so any change beyond
    // the expected deletions shows up.
    const test::Empreinte avant = test::EmpreinteArbre(m.d);
    const kv::BilanMagasin b = kv::Nettoyeur(m.Contexte()).Nettoyer(kv::Magasin::Temporaires);
    const test::Empreinte apres = test::EmpreinteArbre(m.d);

    // Everything the cleaner must remove; AvecContenu adds what lies below each folder.
    std::set<std::string> partis{t + "/lien_dossier", t + "/lien_maison", t + "/boucle1", t + "/boucle2",
                                 t + "/pendant", t + "/dur", t + "/ancien", t + "/lecture_seule", t + "/-tiret",
                                 t + "/nouvelle\nligne", t + "/dossier"};
    if (root)
        partis.insert(t + "/mixte/mien");
    EXPECT_TRUE(b.refus.empty()) << b.refus;
    const test::Difference d = test::Comparer(avant, apres);
    EXPECT_EQ(d.partis, AvecContenu(avant, partis));
    EXPECT_TRUE(d.nouveaux.empty());
    // Nothing that stays changed: the outside files keep their content and mode, the home folder
    // is untouched.
    EXPECT_TRUE(d.modifies.empty());

    const auto kept = Conserves(b);
    const std::pair<std::string, kv::RaisonConservation> attendus[] = {
        {t + "/recent", kv::RaisonConservation::Recent},
        {t + "/ouvert", kv::RaisonConservation::EnUsage},
        {t + "/socket", kv::RaisonConservation::FichierSpecial},
        {t + "/fifo", kv::RaisonConservation::FichierSpecial},
        {t + "/.X11-unix", kv::RaisonConservation::Session},
        {m.dehors + "/dossier", kv::RaisonConservation::CibleDeLien},
        {m.home, kv::RaisonConservation::CibleDeLien},
    };
    for (const auto& [chemin, raison] : attendus) {
        ASSERT_TRUE(kept.count(chemin)) << chemin;
        EXPECT_EQ(kept.at(chemin), raison) << chemin;
    }
    if (root) {
        EXPECT_EQ(kept.at(t + "/autre"), kv::RaisonConservation::AutreProprietaire);
        EXPECT_EQ(kept.at(t + "/mixte/autre"), kv::RaisonConservation::AutreProprietaire);
    }
    // supprimes lists both folders and their content, for example /dossier and
    // /dossier/sous/fichier.
    for (const std::string& p : {t + "/dur", t + "/ancien", t + "/dossier", t + "/dossier/sous/fichier"})
        EXPECT_TRUE(Supprimes(b).count(p)) << p;
    struct stat st {};
    ASSERT_EQ(::stat((m.dehors + "/original").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the hard link went, the file's mode never changed
}

// Held without an open descriptor: mapped into this process, or running as a program.
TEST(Temporaires, MappedFilesAndRunningProgramsStay)
{
    Maison m;
    test::Ecrire(m.tmp + "/projete", std::string(4096, 'x'));
    const int fd = ::open((m.tmp + "/projete").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The mapping outlives the descriptor closed just below, so only the mapping holds the file.
    void* carte = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    ASSERT_NE(carte, MAP_FAILED);
    // A copy of the sleep program, run from the store, is held only by being executed.
    fs::copy_file("/bin/sleep", m.tmp + "/programme");
    ::chmod((m.tmp + "/programme").c_str(), 0755);
    QProcess enCours;
    enCours.start(QString::fromStdString(m.tmp + "/programme"), {QStringLiteral("60")});
    // It sleeps for 60 s and is killed right after the cleaning, so it is still running during the
    // walk.
    ASSERT_TRUE(enCours.waitForStarted(5000));
    test::Ecrire(m.tmp + "/libre", "x");

    const kv::BilanMagasin b = kv::Nettoyeur(m.Contexte()).Nettoyer(kv::Magasin::Temporaires);
    enCours.kill();
    enCours.waitForFinished(5000);
    ::munmap(carte, 4096);
    const auto kept = Conserves(b);
    EXPECT_EQ(kept.at(m.tmp + "/projete"), kv::RaisonConservation::EnUsage);
    EXPECT_EQ(kept.at(m.tmp + "/programme"), kv::RaisonConservation::EnUsage);
    // Only the free file goes.
    EXPECT_EQ(Supprimes(b), std::set<std::string>{m.tmp + "/libre"});
}

TEST(Temporaires, CountsEveryOwnEntryDirectlyInTheFolder)
{
    Maison m;
    const kv::Nettoyeur n(m.Contexte());
    // An empty store counts zero.
    EXPECT_EQ(n.Compter(kv::Magasin::Temporaires).nombre, 0);
    test::Ecrire(m.tmp + "/un", "1");
    test::Ecrire(m.tmp + "/deux", "2");
    test::Ecrire(m.tmp + "/dossier/dedans", "3");
    // Three entries: un, deux and dossier. dedans lies below dossier and is not counted on its
    // own.
    EXPECT_EQ(n.Compter(kv::Magasin::Temporaires).nombre, 3);
    // Sockets, FIFOs and the sessions' live entries are never counted.
    ASSERT_EQ(::mkfifo((m.tmp + "/fifo").c_str(), 0600), 0);
    fs::create_directory(m.tmp + "/.ICE-unix");
    fs::create_directory(m.tmp + "/ssh-XXXXabcd");
    const kv::BilanMagasin b = n.Compter(kv::Magasin::Temporaires);
    EXPECT_EQ(b.nombre, 3);
    // dossiers lists the folders examined, here only the store itself.
    EXPECT_EQ(b.dossiers, std::vector<std::string>{m.tmp});
    // Counting deletes nothing.
    EXPECT_TRUE(fs::exists(m.tmp + "/dossier/dedans"));
}

TEST(Temporaires, SimulatingDeletesNothing)
{
    Maison m;
    test::Ecrire(m.tmp + "/un", "1");
    test::Ecrire(m.tmp + "/dossier/dedans", "3");
    fs::create_symlink(m.home, m.tmp + "/lien");
    const test::Empreinte avant = test::EmpreinteArbre(m.d);
    // true asks for a simulation: the report is filled as if deleting, and the tree stays as it
    // was.
    const kv::BilanMagasin b = kv::Nettoyeur(m.Contexte()).Nettoyer(kv::Magasin::Temporaires, true);
    EXPECT_EQ(test::EmpreinteArbre(m.d), avant);
    // The link is listed as deleted; its target in home is not.
    EXPECT_EQ(Supprimes(b), (std::set<std::string>{m.tmp + "/un", m.tmp + "/dossier/dedans", m.tmp + "/dossier",
                                                    m.tmp + "/lien"}));
}

TEST(Temporaires, AFolderSwappedForALinkDuringTheWalkIsNotEntered)
{
    Maison m;
    test::Ecrire(m.tmp + "/a_premier", "1");
    test::Ecrire(m.tmp + "/z_dossier/victime", "ne pas toucher");
    kv::ContexteNettoyeur c = m.Contexte();
    bool echange = false;
    // After the first item the folder, already listed, becomes a link to a folder outside.
    c.avancer = [&] {
        if (echange)
            return;
        echange = true;
        // The real folder, with victime inside, moves outside the store, and a link takes its
        // name.
        fs::rename(m.tmp + "/z_dossier", m.dehors + "/z_dossier");
        fs::create_directory_symlink(m.dehors + "/z_dossier", m.tmp + "/z_dossier");
    };
    const kv::BilanMagasin b = kv::Nettoyeur(c).Nettoyer(kv::Magasin::Temporaires);
    ASSERT_TRUE(echange);
    EXPECT_TRUE(fs::exists(m.dehors + "/z_dossier/victime"));
    EXPECT_TRUE(fs::is_symlink(m.tmp + "/z_dossier"));
    // The cleaner finds the entry changed, keeps it as Remplace and does not follow it.
    EXPECT_EQ(Conserves(b).at(m.tmp + "/z_dossier"), kv::RaisonConservation::Remplace);
    // a_premier, handled before the swap, is deleted as usual.
    EXPECT_FALSE(fs::exists(m.tmp + "/a_premier"));
}

// A folder of the same file system mounted inside the store (a bind mount): same device, another
// mount. The walk never goes down into it, so the files it shows stay where they really are.
TEST(Temporaires, ABindMountOfTheSameFileSystemIsNotEntered)
{
    Maison m;
    test::Ecrire(m.dehors + "/documents/lettre", "à garder");
    fs::create_directories(m.tmp + "/montage");
    test::Ecrire(m.tmp + "/ancien", "vieux");
    // Runs the mount, then the check, inside a mount namespace of its own. It returns no value
    // when no such namespace can be made, which skips the test.
    const auto lu = test::DansUnEspaceDeMontage(
        [&] {
            return ::mount((m.dehors + "/documents").c_str(), (m.tmp + "/montage").c_str(), nullptr, MS_BIND, nullptr) == 0;
        },
        [&] {
            const kv::BilanMagasin b = kv::Nettoyeur(m.Contexte()).Nettoyer(kv::Magasin::Temporaires);
            const auto kept = Conserves(b);
            const auto it = kept.find(m.tmp + "/montage");
            // The three outcomes are packed into one string, which is what the namespace call
            // hands back for the comparison below.
            std::string sortie = it == kept.end() ? "absent" : kv::TexteRaison(it->second);
            sortie += fs::exists(m.dehors + "/documents/lettre") ? " | lettre gardée" : " | lettre supprimée";
            sortie += Supprimes(b).count(m.tmp + "/ancien") ? " | ancien supprimé" : " | ancien gardé";
            return sortie;
        });
    if (!lu)
        GTEST_SKIP() << "pas d'espace de noms de montage ici";
    ASSERT_FALSE(lu->empty());
    // The mount is kept with the reason text for another file system; the file it shows stays, and
    // the rest of the store is still cleaned.
    EXPECT_EQ(*lu, "sur un autre système de fichiers | lettre gardée | ancien supprimé");
    EXPECT_TRUE(fs::exists(m.dehors + "/documents/lettre"));
}

TEST(Temporaires, AFolderTwoThousandLevelsDeepGoesWhole)
{
    Maison m;
    // Built with descriptors: the whole path is longer than PATH_MAX.
    int fd = ::open(m.tmp.c_str(), O_RDONLY | O_DIRECTORY);
    // Each level is made relative to the descriptor of the level above, so no full path is ever
    // built.
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(::mkdirat(fd, "niveau", 0700), 0);
        const int sous = ::openat(fd, "niveau", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = sous;
        ASSERT_GE(fd, 0);
    }
    const int f = ::openat(fd, "fond", O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(f, 0);
    ::close(f);
    ::close(fd);
    const kv::BilanMagasin b = kv::Nettoyeur(m.Contexte()).Nettoyer(kv::Magasin::Temporaires);
    EXPECT_TRUE(b.conserves.empty());
    // 2000 folders plus the file fond: 2001 entries deleted, none kept.
    EXPECT_EQ(b.supprimes.size(), 2001u);
    EXPECT_TRUE(fs::is_empty(m.tmp));
}

// TMPDIR values that would clean what is not a temporary folder: refused, nothing deleted.
class RefusTmpdir : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusTmpdir, IsRefusedWithAFrenchMessage)
{
    Maison m;
    test::Ecrire(m.home + "/document", "à garder");
    test::Ecrire(m.programme + "/kv_nettoyeur", "programme");
    fs::create_directory_symlink(m.home, m.d + "/lien_maison");
    // cas names the case; valeurs gives the TMPDIR value it stands for.
    const std::string cas = GetParam();
    // Refused values: the root, home with and without a trailing slash, the fixture's parent, a
    // relative path, the program's folder, a link to home, system folders, and the user's folders,
    // whether by their usual names or as user-dirs.dirs names them.
    const std::map<std::string, std::string> valeurs{
        {"racine", "/"},          {"maison", m.home},          {"parent", m.d},
        {"relatif", "tmp"},       {"programme", m.programme},  {"lien", m.d + "/lien_maison"},
        {"maison/", m.home + "/"}, {"etc", "/etc"},              {"usr", "/usr/share"},
        {"var", "/var"},
        // The user's own folders, by their usual names or as user-dirs.dirs names them.
        {"documents", m.home + "/Documents"},     {"dans_images", m.home + "/Images/vacances"},
        {"telechargements", m.home + "/Téléchargements"}, {"user-dirs", m.home + "/Papiers/brouillons"},
        {"contient_user-dirs", m.dehors},
    };
    // Creates the folders these cases point to, so a refusal cannot come just from a missing
    // folder.
    for (const char* d : {"/Documents", "/Images/vacances", "/Téléchargements", "/Papiers/brouillons"})
        fs::create_directories(m.home + d);
    fs::create_directories(m.dehors + "/mes_videos");
    // The documents folder is set to $HOME/Papiers, which puts Papiers/brouillons inside it. The
    // videos folder lies under m.dehors, so m.dehors contains a user folder and is refused too.
    test::Ecrire(m.config + "/user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                                               "XDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n"
                                               "XDG_VIDEOS_DIR=\"" + m.dehors + "/mes_videos\"\n");
    kv::ContexteNettoyeur c = m.Contexte();
    // tmpdirDemande stands for the TMPDIR value the cleaner received.
    c.racines.tmpdirDemande = valeurs.at(cas);
    const test::Empreinte avant = test::EmpreinteArbre(m.d);
    const kv::Nettoyeur n(c);
    for (kv::Magasin mag : {kv::Magasin::Temporaires}) {
        const kv::BilanMagasin compte = n.Compter(mag);
        // Counting is refused as well, with nothing counted.
        EXPECT_FALSE(compte.refus.empty());
        EXPECT_EQ(compte.nombre, 0);
        const kv::BilanMagasin b = n.Nettoyer(mag);
        // The message starts with the French sentence naming the value and TMPDIR.
        EXPECT_TRUE(b.refus.find("Le dossier temporaire « " + valeurs.at(cas) + " » (TMPDIR) ") == 0) << b.refus;
        EXPECT_TRUE(b.supprimes.empty());
    }
    // Nothing in the whole fixture changed, across every store tried.
    EXPECT_EQ(test::EmpreinteArbre(m.d), avant);
}

INSTANTIATE_TEST_SUITE_P(Valeurs, RefusTmpdir,
                         ::testing::Values("racine", "maison", "maison/", "parent", "relatif", "programme", "lien", "etc",
                                           "usr", "var", "documents", "dans_images", "telechargements", "user-dirs",
                                           "contient_user-dirs"));

// Inside the home folder but in none of the user's own folders: an ordinary temporary folder.
TEST(Temporaires, AFolderOfTheHomeThatHoldsNoPersonalFolderIsCleaned)
{
    Maison m;
    test::Ecrire(m.home + "/tmp/vieux", "x");
    test::Ecrire(m.home + "/Documents/lettre", "à garder");
    kv::ContexteNettoyeur c = m.Contexte();
    // home/tmp lies inside home but holds none of the user's folders, so it is accepted.
    c.racines.tmpdirDemande = m.home + "/tmp";
    const kv::BilanMagasin b = kv::Nettoyeur(c).Nettoyer(kv::Magasin::Temporaires);
    EXPECT_TRUE(b.refus.empty()) << b.refus;
    EXPECT_EQ(Supprimes(b), std::set<std::string>{m.home + "/tmp/vieux"});
    EXPECT_TRUE(fs::exists(m.home + "/Documents/lettre"));
}

// The status change counts as a change: an entry whose modification time was set back (an
// archive just unpacked) is kept for an hour after it arrived.
TEST(Temporaires, AnOldModificationTimeDoesNotHideARecentArrival)
{
    Maison m;
    test::Ecrire(m.tmp + "/deballe", "x");
    const std::time_t maintenant = std::time(nullptr);
    // The modification time is set three hours back, while the status change time stays at the
    // moment of writing.
    test::Dater(m.tmp + "/deballe", maintenant - 3 * 3600);
    kv::ContexteNettoyeur c = m.Contexte();
    // The cleaner's clock reads half an hour after the write, so the status change is 30 min old
    // and the entry is kept as Recent despite its three-hour-old modification time.
    c.maintenant = [maintenant] { return maintenant + 1800; };  // arrived half an hour ago
    const kv::BilanMagasin b = kv::Nettoyeur(c).Nettoyer(kv::Magasin::Temporaires);
    EXPECT_TRUE(b.supprimes.empty());
    const auto kept = Conserves(b);
    ASSERT_TRUE(kept.count(m.tmp + "/deballe"));
    EXPECT_EQ(kept.at(m.tmp + "/deballe"), kv::RaisonConservation::Recent);
    // Two hours after its arrival it goes.
    c.maintenant = [maintenant] { return maintenant + 2 * 3600; };
    // Seen from two hours after the write, the status change is past the hour, so the entry is
    // deleted.
    EXPECT_EQ(Supprimes(kv::Nettoyeur(c).Nettoyer(kv::Magasin::Temporaires)), std::set<std::string>{m.tmp + "/deballe"});
}

// Nothing counted, nothing deleted, and the user is told why instead of seeing a clean folder.
TEST(Temporaires, AFolderThatCannotBeFoundIsRefusedWithItsCause)
{
    Maison m;
    kv::ContexteNettoyeur c = m.Contexte();
    c.racines.tmpdirDemande = m.d + "/absent";
    const kv::BilanMagasin b = kv::Nettoyeur(c).Nettoyer(kv::Magasin::Temporaires);
    // The message names the path, the system's cause in French, and says the folder is not
    // cleaned.
    EXPECT_EQ(b.refus, "Le dossier temporaire « " + m.d + "/absent » (TMPDIR) ne peut pas être ouvert (fichier ou "
                       "dossier introuvable) : il n'est pas nettoyé.");
    EXPECT_EQ(b.nombre, 0);
    // A store that cannot be opened is not listed among the folders examined.
    EXPECT_TRUE(b.dossiers.empty());
}

// Disk space a deleted entry gives back, as the cleaner counts it.
std::int64_t Octets(const std::string& chemin)
{
    struct stat st {};
    // lstat, so a link counts its own blocks, not its target's; -1 marks a path that is gone.
    if (::lstat(chemin.c_str(), &st) != 0)
        return -1;
    // A folder counts its blocks, but a file counts only when it has a single name, so a file with
    // another hard link frees nothing. For example, st_blocks = 24 gives 24 × 512 = 12 288 bytes.
    return S_ISDIR(st.st_mode) || st.st_nlink <= 1 ? static_cast<std::int64_t>(st.st_blocks) * 512 : 0;
}

// What each folder frees: the simulation announces exactly what the cleaning then frees, files
// counted (folders not), a file with another hard link freeing nothing.
TEST(Gains, TheSimulationAnnouncesWhatTheCleaningFrees)
{
    Maison m;
    test::Ecrire(m.tmp + "/un.tmp", std::string(10000, 'a'));
    test::Ecrire(m.tmp + "/lot/deux.tmp", std::string(5000, 'b'));
    test::Ecrire(m.tmp + "/lot/sous/trois.tmp", "c");
    test::Ecrire(m.dehors + "/garde", std::string(8000, 'd'));
    // lien-dur shares its data with garde outside the store, so Octets gives 0 for it.
    fs::create_hard_link(m.dehors + "/garde", m.tmp + "/lien-dur");
    std::int64_t attendu = 0;
    // Adds up the three files, the two folders and the hard link, which contributes 0.
    for (const char* p : {"/un.tmp", "/lot/deux.tmp", "/lot/sous/trois.tmp", "/lot", "/lot/sous", "/lien-dur"})
        attendu += Octets(m.tmp + p);
    // At least the 10 000-byte and 5000-byte files.
    EXPECT_GT(attendu, 15000);

    const kv::Nettoyeur n(m.Contexte());
    const test::Empreinte avant = test::EmpreinteArbre(m.d);
    const kv::BilanMagasin simule = n.Nettoyer(kv::Magasin::Temporaires, true);
    EXPECT_EQ(test::EmpreinteArbre(m.d), avant);
    ASSERT_EQ(simule.gains.size(), 1u);
    EXPECT_EQ(simule.gains[0].dossier, m.tmp);
    // A store that belongs to no browser has an empty navigateur.
    EXPECT_EQ(simule.gains[0].navigateur, "");
    // Four elements: the three files and the hard link. The two folders add to octets but not to
    // elements.
    EXPECT_EQ(simule.gains[0].elements, 4);
    EXPECT_EQ(simule.gains[0].octets, attendu);

    // The real cleaning reports the same numbers and leaves the store empty.
    const kv::BilanMagasin fait = n.Nettoyer(kv::Magasin::Temporaires);
    ASSERT_EQ(fait.gains.size(), 1u);
    EXPECT_EQ(fait.gains[0].elements, 4);
    EXPECT_EQ(fait.gains[0].octets, attendu);
    EXPECT_TRUE(fs::is_empty(m.tmp));
    EXPECT_TRUE(fs::exists(m.dehors + "/garde"));
    // Counting alone says nothing of what would be freed.
    EXPECT_TRUE(n.Compter(kv::Magasin::Temporaires).gains.empty());
}

// Caches and cookies of one Firefox profile and one Chromium profile.
struct Navigateurs : Maison {
    // These fields start from Maison's home, cache and config; the base is built before the
    // fields, so those paths are already set.
    std::string firefox = home + "/.mozilla/firefox/abcd.default";
    std::string entreesFirefox = cache + "/mozilla/firefox/abcd.default/cache2/entries";
    std::string chromium = config + "/chromium";
    std::string donneesChromium = cache + "/chromium/Default/Cache/Cache_Data";

    Navigateurs()
    {
        // Each cache gets two entries plus index files beside them, and the tests expect only the
        // entries to go.
        test::Ecrire(entreesFirefox + "/0A1B", "entrée");
        test::Ecrire(entreesFirefox + "/2C3D", "entrée");
        test::Ecrire(cache + "/mozilla/firefox/abcd.default/cache2/index", "index");
        test::Ecrire(donneesChromium + "/0123456789abcdef_0", "entrée");
        test::Ecrire(donneesChromium + "/fedcba9876543210_0", "entrée");
        test::Ecrire(donneesChromium + "/index", "index");
        test::Ecrire(donneesChromium + "/data_0", "index");
        test::Ecrire(donneesChromium + "/index-dir/the-real-index", "index");
        // Cookie databases with 3, 2 and 1 rows; the second profile of the second browser keeps
        // its database under Network.
        test::BaseCookies(firefox + "/cookies.sqlite", "moz_cookies", 3);
        test::BaseCookies(chromium + "/Default/Cookies", "cookies", 2);
        test::BaseCookies(chromium + "/Profile 1/Network/Cookies", "cookies", 1);
    }
};

TEST(Internet, CacheEntriesGoAndTheIndexesStay)
{
    Navigateurs m;
    const kv::Nettoyeur n(m.Contexte());
    // Four: the two entries of each cache. The index files are not counted.
    EXPECT_EQ(n.Compter(kv::Magasin::Internet).nombre, 4);
    const test::Empreinte avant = test::EmpreinteArbre(m.d);
    const kv::BilanMagasin b = n.Nettoyer(kv::Magasin::Internet);
    const test::Difference d = test::Comparer(avant, test::EmpreinteArbre(m.d));
    EXPECT_EQ(d.partis, (std::set<std::string>{m.entreesFirefox + "/0A1B", m.entreesFirefox + "/2C3D",
                                               m.donneesChromium + "/0123456789abcdef_0",
                                               m.donneesChromium + "/fedcba9876543210_0"}));
    EXPECT_TRUE(d.nouveaux.empty());
    // No browser lock exists, so none is reported open.
    EXPECT_TRUE(b.navigateursOuverts.empty());
    EXPECT_EQ(n.Compter(kv::Magasin::Internet).nombre, 0);
}

// A cache entry written a moment ago may be a starting browser's: kept like any recent file.
TEST(Internet, AnEntryWrittenInTheLastHourStays)
{
    Navigateurs m;
    // Written one second before the cleaner's clock, under the hour, so kept as Recent.
    test::Dater(m.entreesFirefox + "/0A1B", m.horloge - 1);
    const kv::BilanMagasin b = kv::Nettoyeur(m.Contexte()).Nettoyer(kv::Magasin::Internet);
    const auto kept = Conserves(b);
    ASSERT_TRUE(kept.count(m.entreesFirefox + "/0A1B"));
    EXPECT_EQ(kept.at(m.entreesFirefox + "/0A1B"), kv::RaisonConservation::Recent);
    EXPECT_TRUE(fs::exists(m.entreesFirefox + "/0A1B"));
    EXPECT_EQ(Supprimes(b), (std::set<std::string>{m.entreesFirefox + "/2C3D", m.donneesChromium + "/0123456789abcdef_0",
                                                    m.donneesChromium + "/fedcba9876543210_0"}));
}

TEST(Cookies, RowsGoAndTheDatabaseFilesStay)
{
    Navigateurs m;
    const kv::Nettoyeur n(m.Contexte());
    // 6 = 3 + 2 + 1 rows across the three databases.
    EXPECT_EQ(n.Compter(kv::Magasin::Cookies).nombre, 6);
    struct stat avant {};
    ASSERT_EQ(::stat((m.firefox + "/cookies.sqlite").c_str(), &avant), 0);
    const kv::BilanMagasin b = n.Nettoyer(kv::Magasin::Cookies);
    EXPECT_TRUE(b.conserves.empty());
    EXPECT_EQ(test::Lignes(m.firefox + "/cookies.sqlite", "moz_cookies"), 0);
    EXPECT_EQ(test::Lignes(m.chromium + "/Default/Cookies", "cookies"), 0);
    EXPECT_EQ(test::Lignes(m.chromium + "/Profile 1/Network/Cookies", "cookies"), 0);
    struct stat apres {};
    ASSERT_EQ(::stat((m.firefox + "/cookies.sqlite").c_str(), &apres), 0);
    // The same inode: rows are deleted inside the file, and the file is not replaced.
    EXPECT_EQ(apres.st_ino, avant.st_ino);
    EXPECT_EQ(n.Compter(kv::Magasin::Cookies).nombre, 0);
}

TEST(Cookies, ALockedDatabaseIsSkippedAndALinkIsNotFollowed)
{
    Navigateurs m;
    // A database elsewhere, reached through a link in a second Firefox profile.
    test::BaseCookies(m.dehors + "/cookies.sqlite", "moz_cookies", 5);
    fs::create_directories(m.home + "/.mozilla/firefox/lien.default");
    fs::create_symlink(m.dehors + "/cookies.sqlite", m.home + "/.mozilla/firefox/lien.default/cookies.sqlite");
    sqlite3* verrou = nullptr;
    // An exclusive transaction on one database stops the cleaner from writing it. It is rolled
    // back once the cleaning returns.
    ASSERT_EQ(sqlite3_open((m.chromium + "/Default/Cookies").c_str(), &verrou), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(verrou, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const kv::BilanMagasin b = kv::Nettoyeur(m.Contexte()).Nettoyer(kv::Magasin::Cookies);
    sqlite3_exec(verrou, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(verrou);

    const auto kept = Conserves(b);
    EXPECT_EQ(kept.at(m.chromium + "/Default/Cookies"), kv::RaisonConservation::Verrouillee);
    // The linked database is kept as LienNonSuivi, and its 5 rows outside the profile stay.
    EXPECT_EQ(kept.at(m.home + "/.mozilla/firefox/lien.default/cookies.sqlite"), kv::RaisonConservation::LienNonSuivi);
    EXPECT_EQ(test::Lignes(m.chromium + "/Default/Cookies", "cookies"), 2);
    EXPECT_EQ(test::Lignes(m.dehors + "/cookies.sqlite", "moz_cookies"), 5);
    EXPECT_EQ(test::Lignes(m.firefox + "/cookies.sqlite", "moz_cookies"), 0);
}

std::string NomMachine()
{
    // Returns the host name, which the browser locks below embed. Passing one byte less than the
    // zeroed buffer holds keeps the name zero-terminated.
    char nom[256] = {};
    ::gethostname(nom, sizeof nom - 1);
    return nom;
}

TEST(Navigateurs, ABrowserLockHeldByALiveProcessKeepsItsCacheAndCookies)
{
    Navigateurs m;
    // A child kept alive for the whole test; its pid goes into both locks.
    test::Enfant vivant;
    // Each lock is a symlink whose target names the live child: one as host-pid, the other as an
    // address followed by +pid.
    fs::create_symlink(NomMachine() + "-" + std::to_string(vivant.Pid()), m.chromium + "/SingletonLock");
    fs::create_symlink("127.0.0.1:+" + std::to_string(vivant.Pid()), m.firefox + "/lock");
    const kv::Nettoyeur n(m.Contexte());
    const test::Empreinte avant = test::EmpreinteArbre(m.d);
    const kv::BilanMagasin internet = n.Nettoyer(kv::Magasin::Internet);
    const kv::BilanMagasin cookies = n.Nettoyer(kv::Magasin::Cookies);
    // Nothing anywhere in the tree changed.
    EXPECT_EQ(test::EmpreinteArbre(m.d), avant);
    EXPECT_TRUE(internet.supprimes.empty());
    EXPECT_TRUE(cookies.supprimes.empty());
    const std::vector<std::string> ouverts{"Firefox", "Chromium"};
    EXPECT_EQ(internet.navigateursOuverts, ouverts);
    EXPECT_EQ(Conserves(internet).at(m.entreesFirefox + "/0A1B"), kv::RaisonConservation::NavigateurOuvert);
    EXPECT_EQ(Conserves(cookies).at(m.chromium + "/Default/Cookies"), kv::RaisonConservation::NavigateurOuvert);
}

TEST(Navigateurs, AStaleLockOfADeadProcessDoesNotBlock)
{
    Navigateurs m;
    qint64 mort = 0;
    {
        // The child is started and ended inside this scope, so its pid names a process that has
        // ended.
        test::Enfant e;
        mort = e.Pid();
    }
    fs::create_symlink(NomMachine() + "-" + std::to_string(mort), m.chromium + "/SingletonLock");
    // The lock names a dead process, so it does not hold, and the cookies are cleaned.
    const kv::BilanMagasin b = kv::Nettoyeur(m.Contexte()).Nettoyer(kv::Magasin::Cookies);
    EXPECT_TRUE(b.navigateursOuverts.empty());
    EXPECT_EQ(test::Lignes(m.chromium + "/Default/Cookies", "cookies"), 0);
}

// The snap and Flatpak places of the browsers' table. A Flatpak browser counts its processes in
// a namespace of its own: the number its lock names means nothing here, so a lock that is present
// counts as held, whatever process that number is.
TEST(Navigateurs, SnapAndFlatpakPlacesAreCleanedAndAFlatpakLockAlwaysHolds)
{
    Maison m;
    const std::string snap = m.home + "/snap/chromium/common";
    const std::string flatpak = m.home + "/.var/app/org.chromium.Chromium";
    // One browser with stores in both a snap place and a Flatpak place.
    test::Ecrire(snap + "/.cache/chromium/Default/Cache/Cache_Data/aaaa_0", "entrée");
    test::BaseCookies(snap + "/chromium/Default/Cookies", "cookies", 2);
    test::Ecrire(flatpak + "/cache/chromium/Default/Cache/Cache_Data/bbbb_0", "entrée");
    test::BaseCookies(flatpak + "/config/chromium/Default/Cookies", "cookies", 3);
    qint64 mort = 0;
    {
        test::Enfant e;
        mort = e.Pid();
    }
    // A lock naming an ended process, placed in the Flatpak place, still counts as held.
    fs::create_symlink(NomMachine() + "-" + std::to_string(mort), flatpak + "/config/chromium/SingletonLock");
    const kv::Nettoyeur n(m.Contexte());
    // Counting ignores locks: 2 entries, and 5 = 2 + 3 rows.
    EXPECT_EQ(n.Compter(kv::Magasin::Internet).nombre, 2);
    EXPECT_EQ(n.Compter(kv::Magasin::Cookies).nombre, 5);

    const kv::BilanMagasin caches = n.Nettoyer(kv::Magasin::Internet);
    EXPECT_EQ(Supprimes(caches), (std::set<std::string>{snap + "/.cache/chromium/Default/Cache/Cache_Data/aaaa_0"}));
    // The snap cache goes, while the locked Flatpak one stays.
    EXPECT_EQ(Conserves(caches).at(flatpak + "/cache/chromium/Default/Cache/Cache_Data/bbbb_0"),
              kv::RaisonConservation::NavigateurOuvert);
    EXPECT_EQ(caches.navigateursOuverts, (std::vector<std::string>{"Chromium"}));

    const kv::BilanMagasin cookies = n.Nettoyer(kv::Magasin::Cookies);
    EXPECT_EQ(test::Lignes(snap + "/chromium/Default/Cookies", "cookies"), 0);
    // The Flatpak database keeps its 3 rows.
    EXPECT_EQ(test::Lignes(flatpak + "/config/chromium/Default/Cookies", "cookies"), 3);
    EXPECT_EQ(Conserves(cookies).at(flatpak + "/config/chromium/Default/Cookies"), kv::RaisonConservation::NavigateurOuvert);
}

// Each browser store found is named with how it was installed, and what its folder frees.
TEST(Gains, EachProfileIsNamedWithItsBrowserAndItsCounts)
{
    Navigateurs m;
    const kv::Nettoyeur n(m.Contexte());
    // A simulation, so the two gains describe what would go, one per cache folder, in the order
    // checked below.
    const kv::BilanMagasin internet = n.Nettoyer(kv::Magasin::Internet, true);
    ASSERT_EQ(internet.gains.size(), 2u);
    EXPECT_EQ(internet.gains[0].dossier, m.entreesFirefox);
    EXPECT_EQ(internet.gains[0].navigateur, "Firefox");
    EXPECT_EQ(internet.gains[0].elements, 2);
    // Only the entries count; the index files are not part of the gain.
    EXPECT_EQ(internet.gains[0].octets, Octets(m.entreesFirefox + "/0A1B") + Octets(m.entreesFirefox + "/2C3D"));
    EXPECT_EQ(internet.gains[1].dossier, m.donneesChromium);
    EXPECT_EQ(internet.gains[1].navigateur, "Chromium");
    EXPECT_EQ(internet.gains[1].elements, 2);

    const kv::BilanMagasin cookies = n.Nettoyer(kv::Magasin::Cookies);
    // Cookie gains keyed by database path, elements being its row count.
    std::map<std::string, std::int64_t> lignes;
    for (const kv::Gain& g : cookies.gains)
        lignes[g.dossier] = g.elements;
    EXPECT_EQ(lignes, (std::map<std::string, std::int64_t>{{m.firefox + "/cookies.sqlite", 3},
                                                           {m.chromium + "/Default/Cookies", 2},
                                                           {m.chromium + "/Profile 1/Network/Cookies", 1}}));
}

// The snap and Flatpak homes of the browsers: profiles found, named, cleaned, and nothing else in
// the tree changed.
struct PlaceNavigateur {
    const char* nom;
    // Chooses the layout: true for cache2/entries with a moz_cookies table, false for
    // Default/Cache/Cache_Data with a cookies table.
    bool firefox;
    const char* profils;  // below home
    const char* caches;   // below home
    // The name the cleaner is expected to report for this place.
    const char* affiche;
};

// Lets GoogleTest print a case by its name instead of its raw bytes.
void PrintTo(const PlaceNavigateur& p, std::ostream* o)
{
    *o << p.nom;
}

class PlacesPaquets : public ::testing::TestWithParam<PlaceNavigateur> {};

TEST_P(PlacesPaquets, AreFoundNamedAndCleaned)
{
    const PlaceNavigateur& p = GetParam();
    Maison m;
    const std::string profils = m.home + "/" + p.profils;
    const std::string caches = m.home + "/" + p.caches;
    std::string entrees, base;
    // Builds one profile in the place's layout: two cache entries, an index file to keep, and a
    // cookie database of 4 rows.
    if (p.firefox) {
        entrees = caches + "/x1y2.default-release/cache2/entries";
        base = profils + "/x1y2.default-release/cookies.sqlite";
        test::BaseCookies(base, "moz_cookies", 4);
        test::Ecrire(caches + "/x1y2.default-release/cache2/index", "index");
    } else {
        entrees = caches + "/Default/Cache/Cache_Data";
        base = profils + "/Default/Cookies";
        test::BaseCookies(base, "cookies", 4);
        test::Ecrire(entrees + "/index", "index");
    }
    test::Ecrire(entrees + "/AAAA", std::string(3000, 'e'));
    test::Ecrire(entrees + "/BBBB", "entrée");
    // The expected freed bytes: the two entries only.
    const std::int64_t octets = Octets(entrees + "/AAAA") + Octets(entrees + "/BBBB");
    const kv::Nettoyeur n(m.Contexte());
    EXPECT_EQ(n.Compter(kv::Magasin::Internet).nombre, 2);
    EXPECT_EQ(n.Compter(kv::Magasin::Cookies).nombre, 4);

    const test::Empreinte avant = test::EmpreinteArbre(m.d);
    const kv::BilanMagasin simule = n.Nettoyer(kv::Magasin::Internet, true);
    EXPECT_EQ(test::EmpreinteArbre(m.d), avant);
    ASSERT_EQ(simule.gains.size(), 1u);
    EXPECT_EQ(simule.gains[0].navigateur, p.affiche);
    EXPECT_EQ(simule.gains[0].dossier, entrees);
    EXPECT_EQ(simule.gains[0].elements, 2);
    EXPECT_EQ(simule.gains[0].octets, octets);

    const kv::BilanMagasin internet = n.Nettoyer(kv::Magasin::Internet);
    const kv::BilanMagasin cookies = n.Nettoyer(kv::Magasin::Cookies);
    const test::Difference d = test::Comparer(avant, test::EmpreinteArbre(m.d));
    // Only the two entries disappear from the tree.
    EXPECT_EQ(d.partis, (std::set<std::string>{entrees + "/AAAA", entrees + "/BBBB"}));
    EXPECT_TRUE(d.nouveaux.empty());
    // The database keeps its file; only its content changed.
    EXPECT_EQ(d.modifies, (std::set<std::string>{base}));
    EXPECT_EQ(test::Lignes(base, p.firefox ? "moz_cookies" : "cookies"), 0);
    ASSERT_EQ(cookies.gains.size(), 1u);
    EXPECT_EQ(cookies.gains[0].navigateur, p.affiche);
    EXPECT_EQ(cookies.gains[0].elements, 4);
    EXPECT_TRUE(internet.conserves.empty());
}

// The last argument names each case after its nom field.
INSTANTIATE_TEST_SUITE_P(
    Places, PlacesPaquets,
    ::testing::Values(
        PlaceNavigateur{"FirefoxSnap", true, "snap/firefox/common/.mozilla/firefox", "snap/firefox/common/.cache/mozilla/firefox",
                        "Firefox (snap)"},
        PlaceNavigateur{"FirefoxFlatpak", true, ".var/app/org.mozilla.firefox/.mozilla/firefox",
                        ".var/app/org.mozilla.firefox/cache/mozilla/firefox", "Firefox (Flatpak)"},
        PlaceNavigateur{"ChromiumSnap", false, "snap/chromium/common/chromium", "snap/chromium/common/.cache/chromium",
                        "Chromium (snap)"},
        PlaceNavigateur{"ChromiumFlatpak", false, ".var/app/org.chromium.Chromium/config/chromium",
                        ".var/app/org.chromium.Chromium/cache/chromium", "Chromium (Flatpak)"},
        PlaceNavigateur{"ChromeFlatpak", false, ".var/app/com.google.Chrome/config/google-chrome",
                        ".var/app/com.google.Chrome/cache/google-chrome", "Google Chrome (Flatpak)"},
        PlaceNavigateur{"BraveFlatpak", false, ".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser",
                        ".var/app/com.brave.Browser/cache/BraveSoftware/Brave-Browser", "Brave (Flatpak)"}),
    [](const ::testing::TestParamInfo<PlaceNavigateur>& i) { return std::string(i.param.nom); });

// A fake /proc: one process of the user, seen through its executable, its first argument or its
// sandbox's .flatpak-info.
struct ProcessusFactice {
    const char* nom;
    const char* exe;        // link target; empty: none
    const char* cmdline;    // first argument; empty: none
    const char* flatpak;    // application id in root/.flatpak-info; empty: none
    const char* ouvert;     // the browser then found running; empty: none
};

void PrintTo(const ProcessusFactice& p, std::ostream* o)
{
    *o << p.nom;
}

class ProcessusPaquets : public ::testing::TestWithParam<ProcessusFactice> {};

TEST_P(ProcessusPaquets, ASnapOrFlatpakBrowserRunningKeepsItsStores)
{
    const ProcessusFactice& p = GetParam();
    Maison m;
    // Stores of the same browsers in their classic, snap and Flatpak places, none of them locked.
    struct Magasin {
        std::string entree, base;
        const char* table;
        const char* affiche;
    };
    // Five stores, one classic and the rest in snap or Flatpak places, each with one entry and one
    // cookie row. Only the store whose affiche equals ouvert must stay.
    const std::vector<Magasin> magasins{
        {m.cache + "/mozilla/firefox/p.default/cache2/entries/F1", m.home + "/.mozilla/firefox/p.default/cookies.sqlite",
         "moz_cookies", "Firefox"},
        {m.home + "/snap/firefox/common/.cache/mozilla/firefox/p.default/cache2/entries/F2",
         m.home + "/snap/firefox/common/.mozilla/firefox/p.default/cookies.sqlite", "moz_cookies", "Firefox (snap)"},
        {m.home + "/.var/app/org.mozilla.firefox/cache/mozilla/firefox/p.default/cache2/entries/F3",
         m.home + "/.var/app/org.mozilla.firefox/.mozilla/firefox/p.default/cookies.sqlite", "moz_cookies",
         "Firefox (Flatpak)"},
        {m.home + "/snap/chromium/common/.cache/chromium/Default/Cache/Cache_Data/C1",
         m.home + "/snap/chromium/common/chromium/Default/Cookies", "cookies", "Chromium (snap)"},
        {m.home + "/.var/app/com.brave.Browser/cache/BraveSoftware/Brave-Browser/Default/Cache/Cache_Data/B1",
         m.home + "/.var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser/Default/Cookies", "cookies",
         "Brave (Flatpak)"},
    };
    for (const Magasin& s : magasins) {
        test::Ecrire(s.entree, "entrée");
        test::BaseCookies(s.base, s.table, 1);
    }
    const std::string proc = m.d + "/proc";
    const std::string pid = proc + "/4242";
    fs::create_directories(pid);
    // Empty fields create no file, so each case shows the process only through the clues it sets.
    if (*p.exe)
        fs::create_symlink(p.exe, pid + "/exe");
    if (*p.cmdline)
        test::Ecrire(pid + "/cmdline", std::string(p.cmdline) + std::string(1, '\0') + "--new-window" + std::string(1, '\0'));
    if (*p.flatpak)
        test::Ecrire(pid + "/root/.flatpak-info", std::string("[Application]\nname=") + p.flatpak + "\nruntime=runtime/x\n");
    kv::ContexteNettoyeur c = m.Contexte();
    // Points the cleaner at this fake /proc instead of the system's.
    c.racines.proc = proc;
    const kv::Nettoyeur n(c);

    const kv::BilanMagasin internet = n.Nettoyer(kv::Magasin::Internet);
    const kv::BilanMagasin cookies = n.Nettoyer(kv::Magasin::Cookies);
    for (const Magasin& s : magasins) {
        // A store is kept only if it belongs to the browser expected to be running.
        const bool garde = std::string(s.affiche) == p.ouvert;
        EXPECT_EQ(fs::exists(s.entree), garde) << s.entree;
        EXPECT_EQ(test::Lignes(s.base, s.table), garde ? 1 : 0) << s.base;
        if (garde) {
            EXPECT_EQ(Conserves(internet).at(s.entree), kv::RaisonConservation::NavigateurOuvert);
            EXPECT_EQ(Conserves(cookies).at(s.base), kv::RaisonConservation::NavigateurOuvert);
        }
    }
    // Keeps the part before " (", so a display name with its packaging in parentheses gives the
    // browser name alone; an empty ouvert leaves the list empty.
    const std::string nom = std::string(p.ouvert).substr(0, std::string(p.ouvert).find(" ("));
    const std::vector<std::string> ouverts = *p.ouvert ? std::vector<std::string>{nom} : std::vector<std::string>{};
    EXPECT_EQ(internet.navigateursOuverts, ouverts);
    EXPECT_EQ(cookies.navigateursOuverts, ouverts);
}

// The cases: an executable under /snap, a command under /snap/bin, two browser sandbox ids, a snap
// program and a Flatpak program that must not count, and a classic install running from /usr/lib
// that keeps none of these stores.
INSTANTIATE_TEST_SUITE_P(
    Processus, ProcessusPaquets,
    ::testing::Values(
        ProcessusFactice{"SnapExe", "/snap/firefox/4567/usr/lib/firefox/firefox", "", "", "Firefox (snap)"},
        ProcessusFactice{"SnapCommande", "", "/snap/bin/chromium", "", "Chromium (snap)"},
        ProcessusFactice{"FlatpakFirefox", "/app/lib/firefox/firefox", "/app/lib/firefox/firefox", "org.mozilla.firefox",
                         "Firefox (Flatpak)"},
        ProcessusFactice{"FlatpakBrave", "/app/brave/brave", "", "com.brave.Browser", "Brave (Flatpak)"},
        ProcessusFactice{"AutreSnap", "/snap/thunderbird/12/usr/lib/thunderbird/thunderbird", "", "", ""},
        ProcessusFactice{"AutreFlatpak", "/app/bin/gimp", "", "org.gimp.GIMP", ""},
        ProcessusFactice{"Classique", "/usr/lib/firefox/firefox", "/usr/lib/firefox/firefox", "", ""}),
    [](const ::testing::TestParamInfo<ProcessusFactice>& i) { return std::string(i.param.nom); });

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // QProcess for the child processes
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
