// The /proc readers on the capture of a real machine (completed where the capture lacks a file)
// and on this test's own process.
#include "tests/sysinfo/modele/FixturesInfos.h"

#include "sysinfo/processus/KVDetailsProcessus.h"
#include "sysinfo/processus/KVProcessus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv::processus;
using namespace std::chrono_literals;

namespace {

// Creates the parent directories first so that a file can be placed in a pid directory the capture
// lacks. Truncate replaces any file the capture already holds. The result is true only when the
// open succeeds and every byte is written.
bool Ecrire(const QString& chemin, const QByteArray& contenu)
{
    // The mkpath result is ignored because a failure here shows up as the open below failing.
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenu) == contenu.size();
}

// Builds a minimal status text with Tgid and Pid both set to the pid, and all four Uid fields set
// to the same uid. For example, Statut(584, 1000) gives the line "Uid:\t1000\t1000\t1000\t1000".
QByteArray Statut(int pid, int uid)
{
    return QStringLiteral("Name:\tx\nTgid:\t%1\nPid:\t%1\nUid:\t%2\t%2\t%2\t%2\nGid:\t0\t0\t0\t0\n").arg(pid).arg(uid).toUtf8();
}

// The capture: 26231 (vim, full), 26232 (a kernel thread), 584 (a name of blanks and
// parentheses), 27079 (five threads); 26233 and 26234 have no stat, as if they had ended.
class ProcCapture : public ::testing::Test {
protected:
    // Unpacked once for the suite: the capture is large.
    static void SetUpTestSuite()
    {
        // The machine is owned through the static m until TearDownTestSuite. If it is not Valide,
        // m stays non-null but invalid, and SetUp then fails every test.
        m = new test::MachineProcfs;
        if (!m->Valide())
            return;
        const QString proc = m->Chemin() + "/proc/";
        // The && chain stops at the first failed write, so the tree can be left partial. That is
        // why any failure deletes the machine. Uid 1000 is given the account "moi" in passwd,
        // while 4321 gets no account line. Group 1001 "equipe" lists moi as a member.
        const bool ok = Ecrire(proc + "26232/status", Statut(26232, 0)) && Ecrire(proc + "584/status", Statut(584, 1000)) &&
                        Ecrire(proc + "27079/status", Statut(27079, 4321)) &&
                        Ecrire(m->Chemin() + "/etc/passwd", "root:x:0:0:root:/root:/bin/sh\nmoi:x:1000:1000::/home/moi:/bin/sh\n") &&
                        Ecrire(m->Chemin() + "/etc/group", "root:x:0:\nequipe:x:1001:moi\n") &&
                        // The capture's absolute link, which the unpacking refuses; it is never followed.
                        QFile::link("/usr/bin/vim", proc + "26231/exe");
        // std::exchange returns the old pointer and nulls m in one step, so no later test can see
        // a freed machine.
        if (!ok)
            delete std::exchange(m, nullptr);
    }
    // Deleting a null m is a no-op, so teardown also works after a failed setup.
    static void TearDownTestSuite() { delete std::exchange(m, nullptr); }
    // An ASSERT in SetUp ends the test before its body runs, so no test body runs against a
    // missing or partial tree.
    void SetUp() override { ASSERT_TRUE(m && m->Valide()); }
    // A C++17 inline static member, defined inside the class and shared by every test of the
    // suite.
    static inline test::MachineProcfs* m = nullptr;
};

} // namespace

TEST(StatProc, NamesWithBlanksAndParenthesesAndTheFieldsAfterThem)
{
    // Expected values per line: debut is field 22 (starttime) and ppid is field 4. In the vim
    // line, that gives 82375 and 5392.
    struct Cas {
        const char* ligne;
        int pid;
        const char* nom;
        char etat;
        int ppid;
        quint64 debut;
        bool noyau;
    };
    // The name runs from the first '(' to the last ')'. So "((a b ) ( c d) )" gives "(a b ) ( c d)
    // " with its trailing blank, and "(a) b)" gives "a) b". The ata_sff line holds negative values
    // in fields 16 and 17, and these must not stop the parse.
    const Cas cas[] = {
        {"26231 (vim) R 5392 7446 5392 34835 7446 4218880 32533 309516 26 82 1677 44 158 99 20 0 1 0 82375 56274944 1981 "
         "18446744073709551615 4194304",
         26231, "vim", 'R', 5392, 82375, false},
        {"1020 ((a b ) ( c d) ) R 28378 1020 28378 34842 1020 4218880 286 0 0 0 0 0 0 0 20 0 1 0 10839175 10395648 155 0\n",
         1020, "(a b ) ( c d) ", 'R', 28378, 10839175, false},
        {"33 (ata_sff) S 2 0 0 0 -1 69238880 0 0 0 0 0 0 -9223372036854775808 9223372036854775807 0 -20 1 0 5 0 0 0", 33,
         "ata_sff", 'S', 2, 5, true},
        {"7 (a) b) Z 1 0 0 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 99 0 0", 7, "a) b", 'Z', 1, 99, false},
    };
    // SCOPED_TRACE attaches the failing line's text to every failure reported inside this loop
    // iteration.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        const auto s = AnalyserStat(c.ligne);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->pid, c.pid);
        EXPECT_EQ(s->nom, QString::fromUtf8(c.nom));
        EXPECT_EQ(s->etat, c.etat);
        EXPECT_EQ(s->ppid, c.ppid);
        EXPECT_EQ(s->debut, c.debut);
        EXPECT_EQ(s->ThreadNoyau(), c.noyau);
    }
    // Counted after ')': field 10 is minflt 32533, field 12 is majflt 26 (skipping cminflt
    // 309516), fields 14 and 15 are utime and stime, field 18 is priority, field 20 is the thread
    // count, and fields 23 and 24 are vsize and rss.
    const auto vim = AnalyserStat(cas[0].ligne);
    EXPECT_EQ(vim->fautesMineures, 32533u);
    EXPECT_EQ(vim->fautesMajeures, 26u);
    EXPECT_EQ(vim->utime, 1677u);
    EXPECT_EQ(vim->stime, 44u);
    EXPECT_EQ(vim->priorite, 20);
    EXPECT_EQ(vim->threads, 1);
    EXPECT_EQ(vim->tailleVirtuelle, 56274944u);
    EXPECT_EQ(vim->pagesResidentes, 1981u);
    // What a process that ended mid-read, or a damaged file, leaves.
    for (const char* mauvais : {"", "26231 (vim", "26231 vim) R 1", "26231 (vim) R 5392 7446", "1 (x) RR 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22"})
        EXPECT_FALSE(AnalyserStat(mauvais)) << mauvais;
}

TEST_F(ProcCapture, SnapshotSkipsEndedProcessesAndFlagsKernelThreads)
{
    // Pids come out in numeric order: 584 sorts before 26231, which would not happen as text.
    // 26233 and 26234 are absent because their stat file is missing.
    const Instantane inst = PrendreInstantane(m->Racines());
    std::vector<int> pids;
    for (const Processus& p : inst.processus)
        pids.push_back(p.pid);
    EXPECT_EQ(pids, (std::vector<int>{584, 26231, 26232, 27079}));

    const Processus& vim = inst.processus[std::size_t(inst.IndexDe(26231))];
    EXPECT_EQ(vim.nom, "vim");
    EXPECT_EQ(vim.ppid, 5392);
    EXPECT_EQ(vim.debut, 82375u);
    // The uid comes from the capture's own status for 26231. The name "moi" comes from the passwd
    // written in setup.
    EXPECT_EQ(vim.uid, 1000u);
    EXPECT_EQ(vim.utilisateur, "moi");
    EXPECT_EQ(vim.etat, 'R');
    EXPECT_EQ(vim.threads, 1);
    EXPECT_EQ(vim.tempsUtilisateur, DureeTicks(1677));
    EXPECT_EQ(vim.tempsNoyau, DureeTicks(44));
    // rss is a page count, so 1981 pages times this machine's page size gives the bytes.
    EXPECT_EQ(vim.memoireResidente, 1981u * quint64(::sysconf(_SC_PAGESIZE)));
    // The value is the link's target text as stored, read without resolving it.
    EXPECT_EQ(vim.executable, "/usr/bin/vim");
    EXPECT_EQ(vim.descripteurs, 5);
    EXPECT_FALSE(vim.threadNoyau);

    const Processus& noyau = inst.processus[std::size_t(inst.IndexDe(26232))];
    EXPECT_TRUE(noyau.threadNoyau);
    EXPECT_EQ(noyau.utilisateur, "root");
    // descripteurs is optional: empty means the count could not be read, which is different from a
    // count of zero.
    EXPECT_FALSE(noyau.descripteurs);  // "-", not 0
    EXPECT_TRUE(noyau.executable.isEmpty());

    const Processus& bizarre = inst.processus[std::size_t(inst.IndexDe(584))];
    EXPECT_EQ(bizarre.nom, "(a b ) ( c d) ");
    // Uid 4321 has no passwd line, so the name falls back to the decimal uid.
    EXPECT_EQ(inst.processus[std::size_t(inst.IndexDe(27079))].utilisateur, "4321");  // no account: the uid

    // Sums each process's stat thread count: three single-thread processes plus 27079's five.
    EXPECT_EQ(inst.totalThreads, 1u + 1u + 1u + 5u);
    // The total equals vim's 5 alone, so no other captured process adds descriptors.
    EXPECT_EQ(inst.totalDescripteurs, 5u);
    EXPECT_FALSE(inst.totalFenetres);
}

TEST_F(ProcCapture, FindingAProcessAgainNeedsItsStartTime)
{
    const Instantane inst = PrendreInstantane(m->Racines());
    // Identite pairs a pid with its start time, so a reused pid with another start time does not
    // match. IndexDe(pid) ignores the start time, and a missing process gives -1.
    EXPECT_EQ(inst.IndexDe(Identite{26231, 82375}), inst.IndexDe(26231));
    EXPECT_GE(inst.IndexDe(26231), 0);
    EXPECT_EQ(inst.IndexDe(Identite{26231, 82376}), -1);  // same pid, another process
    EXPECT_EQ(inst.IndexDe(4242), -1);
    EXPECT_TRUE(inst.EnfantsDe(4242).empty());
    // 27079's parent is 1, 26232's is 2: children are matched by ppid.
    ASSERT_EQ(inst.EnfantsDe(2).size(), 1u);
    // EnfantsDe returns indices into processus, not pids, which is why the pid is looked up here.
    EXPECT_EQ(inst.processus[std::size_t(inst.EnfantsDe(2)[0])].pid, 26232);
}

TEST_F(ProcCapture, DetailsOfTheCapturedProcesses)
{
    // Pid 26231 exists, but with start time 1 instead of 82375, so the details are refused.
    EXPECT_FALSE(LireDetails(m->Racines(), {26231, 1}));  // another start time: nothing
    EXPECT_FALSE(LireDetails(m->Racines(), {26233, 0}));  // ended

    const auto vim = LireDetails(m->Racines(), {26231, 82375});
    ASSERT_TRUE(vim);
    // The command line splits into one element per argument.
    EXPECT_EQ(vim->ligneCommande, (QStringList{"vim", "test.go", "+10"}));
    ASSERT_TRUE(vim->es);
    EXPECT_EQ(vim->es->octetsLus, 750339u);
    EXPECT_EQ(vim->es->octetsEcrits, 818609u);
    EXPECT_EQ(vim->es->lectures, 7405u);
    EXPECT_EQ(vim->es->ecritures, 5245u);
    EXPECT_EQ(vim->es->octetsLusDisque, 1024u);
    EXPECT_EQ(vim->es->octetsEcritsDisque, 2048u);
    // The status memory values are in kB and are converted to bytes: 58440 kB gives 59842560.
    EXPECT_EQ(vim->memoire.tailleVirtuelle, 58440u * 1024);
    EXPECT_EQ(vim->memoire.picVirtuel, 58472u * 1024);
    EXPECT_EQ(vim->memoire.residente, 6716u * 1024);
    EXPECT_EQ(vim->memoire.picResident, 8028u * 1024);
    EXPECT_EQ(vim->memoire.swap, 660u * 1024);
    // Sums the minor and major faults: 32533 + 26 = 32559.
    EXPECT_EQ(vim->memoire.FautesPages(), 32533u + 26u);

    ASSERT_TRUE(vim->descripteursLisibles);
    ASSERT_EQ(vim->descripteurs.size(), 5u);
    EXPECT_EQ(vim->descripteurs[0].numero, 0);
    // Descriptors are sorted by number, so fd 10 comes last rather than right after 1 as text
    // order would put it.
    EXPECT_EQ(vim->descripteurs[4].numero, 10);  // by number, not by name
    EXPECT_EQ(vim->descripteurs[0].cible, "../../symlinktargets/abc");
    EXPECT_EQ(vim->descripteurs[0].Acces(), "Lecture");
    EXPECT_EQ(vim->descripteurs[1].Acces(), "Lecture/écriture");
    // In 02004000 the two low access-mode bits are 0, which matches "Lecture".
    EXPECT_EQ(vim->descripteurs[0].drapeaux, 02004000u);

    ASSERT_EQ(vim->groupes.size(), 1u);
    EXPECT_EQ(vim->groupes[0].gid, 1001u);
    EXPECT_EQ(vim->groupes[0].nom, "equipe");
    EXPECT_TRUE(vim->groupes[0].principal);
    // Bits 0 through 37 are set, giving 38 entries in ascending bit order. The highest, bit 37, is
    // CAP_AUDIT_READ.
    ASSERT_EQ(vim->privileges.size(), 38u);  // 0x3fffffffff
    EXPECT_EQ(vim->privileges.back().nom, "CAP_AUDIT_READ");
    EXPECT_TRUE(vim->privileges.back().active);

    // Threads are ordered by tid, so the main thread, whose tid equals the pid, comes first.
    const auto threads = LireDetails(m->Racines(), {27079, 4289574});
    ASSERT_TRUE(threads);
    ASSERT_EQ(threads->threads.size(), 5u);
    EXPECT_EQ(threads->threads[0].tid, 27079);
    EXPECT_EQ(threads->threads[1].tid, 27080);
    EXPECT_EQ(threads->threads[1].etat, 'R');
    EXPECT_EQ(threads->threads[1].nomEtat, "En cours");
    EXPECT_EQ(threads->threads[1].tempsUtilisateur, DureeTicks(34136));
    EXPECT_FALSE(threads->threads[1].changementsContexte);  // not in the capture: "-"
    // Process 27079 has no io data and no memory lines in the capture, so these stay empty rather
    // than zero.
    EXPECT_FALSE(threads->es);
    EXPECT_FALSE(threads->memoire.tailleVirtuelle);
}

TEST(ModulesMappes, MappedFilesAreGatheredByPathWithTheirLowestAddress)
{
    const std::string texte =
        "55680ae1e000-55680ae20000 r--p 00000000 fd:01 47316994                   /bin/cat\n"
        "55680bed6000-55680bef7000 rw-p 00000000 00:00 0                          [heap]\n"
        "55680ae29000-55680ae2a000 rwxs 0000a000 fd:01 47316994                   /bin/cat\n"
        "7fdf964fc000-7fdf973f2000 r--p 00000000 fd:01 17432624                   /usr/lib/locale/locale-archive\n"
        "0808c000-08146000 rwxp 00000000 00:00 0\n"
        "ffffffffff600000-ffffffffff601000 --xp 00000000 00:00 0                  [vsyscall]\n"
        "7f0000001000-7f0000003000 r-xp 00000000 fd:01 12 /opt/Mon Programme/lib (x).so (deleted)\n"
        "7f0000000000-7f0000001000 r--p 00000000 fd:01 12 /opt/Mon Programme/lib (x).so (deleted)\n"
        "fffffffff0000000-fffffffff0001000 r--p 00000000 fd:01 13 /haut\n";
    // Only lines with a path after the inode are kept, so the heap, the vsyscall area and the bare
    // region are dropped. Modules are ordered by base address. Each size is the sum of its
    // regions, not their span: /bin/cat has 0x2000 + 0x1000 despite a gap between them. The base
    // is the lowest start even when that line comes second, as with lib (x).so.
    const std::vector<ModuleMappe> modules = AgregerModules(texte);
    ASSERT_EQ(modules.size(), 4u);
    EXPECT_EQ(modules[0].chemin, "/bin/cat");
    EXPECT_EQ(modules[0].adresseBase, 0x55680ae1e000u);
    EXPECT_EQ(modules[0].taille, 0x2000u + 0x1000u);
    EXPECT_EQ(modules[0].Nom(), "cat");
    // The path keeps its blanks, parentheses and the " (deleted)" suffix.
    EXPECT_EQ(modules[1].chemin, "/opt/Mon Programme/lib (x).so (deleted)");
    EXPECT_EQ(modules[1].adresseBase, 0x7f0000000000u);
    EXPECT_EQ(modules[1].taille, 0x3000u);
    EXPECT_EQ(modules[2].Nom(), "locale-archive");
    EXPECT_EQ(modules[3].adresseBase, 0xfffffffff0000000u);  // 64-bit addresses stay whole
    EXPECT_TRUE(AgregerModules("").empty());
    // A line without a hex range of the form start-end is skipped rather than failing the whole
    // parse.
    EXPECT_TRUE(AgregerModules("pas une ligne de maps /x\nzz-yy r--p 0 0 0 /y\n").empty());
}

TEST(DescripteursProc, TheLinkTargetGivesTheType)
{
    const std::pair<const char*, const char*> cas[] = {
        {"/home/moi/notes.txt", "Fichier"},
        {"/home/moi/ancien (deleted)", "Fichier"},
        {"/dev/shm/segment", "Fichier"},
        {"/dev/pts/3", "Périphérique"},
        {"/dev/null", "Périphérique"},
        {"socket:[123456]", "Socket"},
        {"pipe:[98765]", "Tube"},
        {"anon_inode:[eventfd]", "eventfd"},
        {"anon_inode:inotify", "inotify"},
        {"anon_inode:[pidfd]", "pidfd"},
        {"net:[4026531840]", "Espace de noms"},
        {"../../symlinktargets/abc", "Autre"},
    };
    // A " (deleted)" suffix still gives a file. /dev/shm counts as a file, while /dev/pts and
    // /dev/null count as devices. anon_inode gives its inner name whether or not it is bracketed.
    // A relative target gives "Autre".
    for (const auto& [cible, type] : cas)
        EXPECT_EQ(TypeDescripteur(QString::fromUtf8(cible)), QString::fromUtf8(type)) << cible;
}

TEST(CapacitesProc, PermittedSetWithTheEffectiveOnesEnabled)
{
    // The permitted set gives the list in ascending bit order. Only bits also present in the
    // effective set (here bit 13) are marked active.
    const std::vector<Privilege> p = DecoderCapacites((1ull << 0) | (1ull << 13) | (1ull << 40) | (1ull << 63), 1ull << 13);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].nom, "CAP_CHOWN");
    EXPECT_FALSE(p[0].active);
    EXPECT_EQ(p[1].nom, "CAP_NET_RAW");
    EXPECT_TRUE(p[1].active);
    EXPECT_EQ(p[2].nom, "CAP_CHECKPOINT_RESTORE");
    // Bit 63 has no known name, so it is named from its number.
    EXPECT_EQ(p[3].nom, "CAP_63");  // unknown to us, still shown
    // An empty permitted set gives no entries at all.
    EXPECT_TRUE(DecoderCapacites(0, 0).empty());
    EXPECT_EQ(NomCapacite(21), "CAP_SYS_ADMIN");
    EXPECT_EQ(NomCapacite(31), "CAP_SETFCAP");
}

TEST(CompteursES, CountersOfIo)
{
    // The input is "key: value" lines. cancelled_write_bytes does not map to any of the checked
    // counters.
    const auto es = AnalyserES("rchar: 6976\nwchar: 10\nsyscr: 11\nsyscw: 1\nread_bytes: 4096\nwrite_bytes: 0\ncancelled_write_bytes: 0\n");
    ASSERT_TRUE(es);
    EXPECT_EQ(es->octetsLus, 6976u);
    EXPECT_EQ(es->octetsEcrits, 10u);
    EXPECT_EQ(es->lectures, 11u);
    EXPECT_EQ(es->ecritures, 1u);
    EXPECT_EQ(es->octetsLusDisque, 4096u);
    // The largest 64-bit value parses whole. read_bytes and write_bytes may be missing without the
    // text being refused.
    EXPECT_EQ(AnalyserES("rchar: 18446744073709551615\nwchar: 0\nsyscr: 0\nsyscw: 0\n")->octetsLus, 18446744073709551615u);
    EXPECT_FALSE(AnalyserES(""));  // io of another account's process reads empty
}

TEST(ProcessusVivant, OurOwnProcessInTheSnapshotAndItsDetails)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // A FIFO held open: reading the details must not open it (that would block).
    const QByteArray fifo = (dossier.path() + "/tube").toLocal8Bit();
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // On Linux, opening a FIFO with O_RDWR returns at once even without a peer, so this descriptor
    // stays open throughout the test.
    const int fdFifo = ::open(fifo.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fdFifo, 0);
    int tube[2];
    // tube[0] is the read end and tube[1] the write end, which is why tube[1] is expected to show
    // write-only access.
    ASSERT_EQ(::pipe2(tube, O_CLOEXEC), 0);

    const kv::Racines racines;
    // The snapshot's duration is only printed; no test depends on it.
    const auto debut = std::chrono::steady_clock::now();
    const Instantane inst = PrendreInstantane(racines);
    const auto duree = std::chrono::steady_clock::now() - debut;
    std::cout << "[ mesure ] instantané de " << inst.processus.size() << " processus : "
              << std::chrono::duration_cast<std::chrono::microseconds>(duree).count() << " µs" << std::endl;

    const int i = inst.IndexDe(::getpid());
    ASSERT_GE(i, 0);
    const Processus& nous = inst.processus[std::size_t(i)];
    EXPECT_EQ(nous.ppid, ::getppid());
    EXPECT_EQ(nous.uid, ::getuid());
    EXPECT_EQ(nous.executable, QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    ASSERT_TRUE(nous.descripteurs);
    // The count includes the FIFO and both pipe ends opened above.
    EXPECT_GE(*nous.descripteurs, 5);
    EXPECT_FALSE(nous.threadNoyau);
    EXPECT_EQ(inst.IndexDe(1) >= 0, true);

    const auto det = LireDetails(racines, nous.Id());
    ASSERT_TRUE(det);
    ASSERT_FALSE(det->ligneCommande.isEmpty());
    // Only file names are compared, because argv[0] need not be the full path.
    EXPECT_EQ(QFileInfo(det->ligneCommande[0]).fileName(), QFileInfo(nous.executable).fileName());
    ASSERT_TRUE(det->es);
    EXPECT_GT(det->es->lectures, 0u);
    ASSERT_TRUE(det->memoire.tailleVirtuelle);
    // The peak virtual size can never be below the current one.
    EXPECT_GE(*det->memoire.picVirtuel, *det->memoire.tailleVirtuelle);
    EXPECT_FALSE(det->threads.empty());
    // The first thread's tid equals the pid, which marks it as the main thread.
    EXPECT_EQ(det->threads[0].tid, ::getpid());
    EXPECT_TRUE(det->threads[0].changementsContexte);
    const auto module = std::find_if(det->modules.begin(), det->modules.end(), [&](const ModuleMappe& m) { return m.chemin == nous.executable; });
    ASSERT_NE(module, det->modules.end());
    EXPECT_GT(module->taille, 0u);

    // Looks up a descriptor by its number and returns end() when it is absent.
    const auto trouver = [&](int fd) {
        return std::find_if(det->descripteurs.begin(), det->descripteurs.end(), [&](const Descripteur& d) { return d.numero == fd; });
    };
    ASSERT_NE(trouver(fdFifo), det->descripteurs.end());
    // The target must equal the FIFO's path, read from the link without opening the FIFO.
    EXPECT_EQ(trouver(fdFifo)->cible, QString::fromLocal8Bit(fifo));
    EXPECT_EQ(trouver(fdFifo)->Acces(), "Lecture/écriture");
    ASSERT_NE(trouver(tube[0]), det->descripteurs.end());
    EXPECT_EQ(trouver(tube[0])->type, "Tube");
    EXPECT_EQ(trouver(tube[1])->Acces(), "Écriture");
    ASSERT_FALSE(det->groupes.empty());
    EXPECT_EQ(det->groupes[0].gid, ::getgid());

    ::close(fdFifo);
    ::close(tube[0]);
    ::close(tube[1]);
}

TEST(ProcFactice, AFifoInPlaceOfAFileIsNeitherOpenedForGoodNorRead)
{
    // A tree where stat and status are FIFOs with no writer: a blocking open would never return.
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    ASSERT_TRUE(QDir().mkpath(dossier.path() + "/77"));
    for (const char* nom : {"/77/stat", "/77/status"})
        ASSERT_EQ(::mkfifo((dossier.path() + nom).toLocal8Bit().constData(), 0600), 0);
    // Only the proc root points at the temporary tree; the other roots keep their defaults.
    const kv::Racines racines{.proc = dossier.path().toStdString()};
    // This must return rather than hang, and it lists nothing because stat cannot be read as a
    // file.
    EXPECT_TRUE(PrendreInstantane(racines).processus.empty());
    // Process 77's details are refused for the same reason, again without blocking on status.
    EXPECT_FALSE(LireDetails(racines, {77, 0}));
}
