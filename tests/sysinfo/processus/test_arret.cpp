// Stopping processes, only this test's own children; their X11 windows when a display is there.
#include "sysinfo/processus/KVArretProcessus.h"
#include "sysinfo/processus/KVFenetresProcessus.h"
#include "sysinfo/processus/KVProcessus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace kv::processus;
using namespace std::chrono_literals;

extern char** environ;

namespace {

// One child of the test, started from the helper program; killed and reaped at the end whatever happens.
class Enfant {
public:
    explicit Enfant(const char* mode)
    {
        int tube[2];
        if (::pipe2(tube, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
        char* argv[] = {const_cast<char*>(KV_ENFANT_ESSAI), const_cast<char*>(mode), nullptr};
        if (posix_spawn(&pid_, KV_ENFANT_ESSAI, &actions, nullptr, argv, environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(tube[1]);
        // Ready once it says so (its signal disposition and window are in place), 10 s at most.
        pollfd p{tube[0], POLLIN, 0};
        char mot[8] = {};
        pret_ = pid_ > 0 && ::poll(&p, 1, 10000) == 1 && ::read(tube[0], mot, 5) == 5 && std::string(mot, 5) == "pret\n";
        ::close(tube[0]);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid_));
        if (pret_ && stat.open(QIODevice::ReadOnly))
            if (const auto champs = AnalyserStat(stat.readAll().toStdString()))
                debut_ = champs->debut;
    }
    ~Enfant()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Enfant(const Enfant&) = delete;
    Enfant& operator=(const Enfant&) = delete;

    bool Pret() const { return pret_ && debut_ > 0; }
    int Pid() const { return pid_; }
    quint64 Debut() const { return debut_; }
    // Still running (a zombie has ended): waitpid with WNOWAIT leaves it for the destructor.
    bool Vivant() const
    {
        siginfo_t info{};
        return ::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    }
    // How it ended: the signal number, or 0 for a normal exit; -1 while it runs.
    int Signal() const
    {
        siginfo_t info{};
        if (::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0)
            return -1;
        return info.si_code == CLD_EXITED ? 0 : info.si_status;
    }

private:
    pid_t pid_ = -1;
    quint64 debut_ = 0;
    bool pret_ = false;
};

OptionsArret Rapide(int* pompes = nullptr)
{
    OptionsArret o;
    o.attenteFermeture = 3s;
    o.attenteTerme = 300ms;
    o.attenteTuer = 3s;
    o.pas = 20ms;
    if (pompes)
        o.pompe = [pompes] { ++*pompes; };
    return o;
}

} // namespace

TEST(ArretProcessus, AChildThatEndsOnSigterm)
{
    Enfant e("termine");
    ASSERT_TRUE(e.Pret());
    EXPECT_EQ(ArreterProcessus({}, e.Pid(), e.Debut(), Rapide()), ResultatArret::ArreteParTerme);
    EXPECT_FALSE(e.Vivant());
    EXPECT_EQ(e.Signal(), SIGTERM);
}

TEST(ArretProcessus, AChildThatIgnoresSigtermIsKilledInBoundedTime)
{
    Enfant e("sourd");
    ASSERT_TRUE(e.Pret());
    int pompes = 0;
    const auto debut = std::chrono::steady_clock::now();
    const ResultatArret r = ArreterProcessus({}, e.Pid(), e.Debut(), Rapide(&pompes));
    const auto duree = std::chrono::steady_clock::now() - debut;
    EXPECT_EQ(r, ResultatArret::ArreteParTuer);
    EXPECT_TRUE(Reussi(r));
    EXPECT_EQ(e.Signal(), SIGKILL);
    EXPECT_GE(duree, 300ms);  // SIGTERM had its chance
    EXPECT_LT(duree, 3s);
    EXPECT_GE(pompes, 10);    // the caller's window kept painting during the wait
}

TEST(ArretProcessus, RefusalsLeaveTheProcessAlone)
{
    Enfant e("termine");
    ASSERT_TRUE(e.Pret());
    // The same pid with another start time is another process: a reused pid.
    EXPECT_EQ(ArreterProcessus({}, e.Pid(), e.Debut() + 1, Rapide()), ResultatArret::AutreProcessus);
    EXPECT_EQ(ArreterProcessus({}, 1, 0, Rapide()), ResultatArret::RefusInit);
    EXPECT_EQ(ArreterProcessus({}, ::getpid(), 0, Rapide()), ResultatArret::RefusSoiMeme);
    EXPECT_EQ(ArreterProcessus({}, 0, 0, Rapide()), ResultatArret::RefusPid);
    EXPECT_EQ(ArreterProcessus({}, -e.Pid(), e.Debut(), Rapide()), ResultatArret::RefusPid);  // kill(-pid) would hit a group
    EXPECT_FALSE(Reussi(ResultatArret::AutreProcessus));

    // One of our threads answers in /proc too, but is not a process.
    std::atomic<pid_t> tid = 0;
    std::atomic<bool> fin = false;
    std::thread fil([&] {
        tid = ::gettid();
        while (!fin)
            std::this_thread::sleep_for(5ms);
    });
    while (!tid)
        std::this_thread::sleep_for(1ms);
    QFile stat(QStringLiteral("/proc/%1/task/%2/stat").arg(::getpid()).arg(tid.load()));
    ASSERT_TRUE(stat.open(QIODevice::ReadOnly));
    EXPECT_EQ(ArreterProcessus({}, tid, AnalyserStat(stat.readAll().toStdString())->debut, Rapide()), ResultatArret::AutreProcessus);
    fin = true;
    fil.join();

    // Another account's process, seen through a /proc tree where the child belongs to uid 4321.
    QTemporaryDir arbre;
    ASSERT_TRUE(arbre.isValid());
    const QString dossier = arbre.path() + QStringLiteral("/%1").arg(e.Pid());
    ASSERT_TRUE(QDir().mkpath(dossier));
    QFile source(QStringLiteral("/proc/%1/stat").arg(e.Pid())), copie(dossier + "/stat");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly) && copie.open(QIODevice::WriteOnly));
    copie.write(source.readAll());  // procfs gives a size of 0: a plain copy would be empty
    copie.close();
    QFile statut(dossier + "/status");
    ASSERT_TRUE(statut.open(QIODevice::WriteOnly));
    statut.write(QStringLiteral("Tgid:\t%1\nUid:\t4321\t4321\t4321\t4321\n").arg(e.Pid()).toUtf8());
    statut.close();
    EXPECT_EQ(ArreterProcessus({.proc = arbre.path().toStdString()}, e.Pid(), e.Debut(), Rapide()), ResultatArret::RefusAutreUtilisateur);

    EXPECT_TRUE(e.Vivant());
}

// The pid is checked, then, before the pidfd holds it, it comes to name another process (seen
// here through a /proc tree whose start time changes at that moment): the process the pidfd now
// holds is checked again and never signalled.
TEST(ArretProcessus, APidReusedBeforeThePidfdIsOpenedIsRefused)
{
    Enfant e("termine");
    ASSERT_TRUE(e.Pret());
    QTemporaryDir arbre;
    ASSERT_TRUE(arbre.isValid());
    const QString dossier = arbre.path() + QStringLiteral("/%1").arg(e.Pid());
    ASSERT_TRUE(QDir().mkpath(dossier));
    QFile source(QStringLiteral("/proc/%1/stat").arg(e.Pid()));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray stat = source.readAll();
    const auto ecrire = [&dossier](const QString& nom, const QByteArray& contenu) {
        QFile f(dossier + QLatin1Char('/') + nom);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenu) == contenu.size();
    };
    ASSERT_TRUE(ecrire(QStringLiteral("stat"), stat));
    ASSERT_TRUE(ecrire(QStringLiteral("status"), QStringLiteral("Tgid:\t%1\nUid:\t%2\t%2\t%2\t%2\n")
                                                     .arg(e.Pid()).arg(::getuid()).toUtf8()));
    // The start time is field 22: the "new" process started one tick later.
    QList<QByteArray> champs = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    champs[19] = QByteArray::number(e.Debut() + 1);
    const QByteArray autre = stat.left(stat.lastIndexOf(')') + 2) + champs.join(' ');

    OptionsArret o = Rapide();
    int appels = 0;
    o.avantOuverture = [&] {
        ++appels;
        ecrire(QStringLiteral("stat"), autre);
    };
    EXPECT_EQ(ArreterProcessus({.proc = arbre.path().toStdString()}, e.Pid(), e.Debut(), o), ResultatArret::AutreProcessus);
    EXPECT_EQ(appels, 1);
    EXPECT_TRUE(e.Vivant());

    // The same tree left as it is: the child is stopped, which shows the tree is read.
    ASSERT_TRUE(ecrire(QStringLiteral("stat"), stat));
    EXPECT_EQ(ArreterProcessus({.proc = arbre.path().toStdString()}, e.Pid(), e.Debut(), Rapide()), ResultatArret::ArreteParTerme);
}

TEST(ArretProcessus, KernelThreadsAreRefused)
{
    // kthreadd, when this machine shows it; nothing is ever sent to it.
    QFile stat(QStringLiteral("/proc/2/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "pas de pid 2";
    const auto champs = AnalyserStat(stat.readAll().toStdString());
    if (!champs || !champs->ThreadNoyau())
        GTEST_SKIP() << "le pid 2 n'est pas un thread du noyau ici";
    EXPECT_EQ(ArreterProcessus({}, 2, champs->debut, Rapide()), ResultatArret::RefusThreadNoyau);
}

class FenetresX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "pas d'affichage X11 (les tests tournent sous Xvfb)";
        // The server may refuse a connection for a moment while other tests open and close theirs.
        for (int essai = 0; !affichage && essai < 50; ++essai)
            if (!(affichage = XOpenDisplay(nullptr)))
                std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(affichage);
    }
    void TearDown() override
    {
        if (affichage)
            XCloseDisplay(affichage);
    }
    Display* affichage = nullptr;
};

TEST_F(FenetresX11, TheWindowsOfAChildAndTheirDetails)
{
    Enfant e("fenetre");
    ASSERT_TRUE(e.Pret());
    const std::vector<FenetreX11> fenetres = FenetresDuProcessus(affichage, e.Pid());
    ASSERT_EQ(fenetres.size(), 1u);
    const FenetreX11& f = fenetres[0];
    EXPECT_EQ(f.texte, "Fenêtre d'essai");
    EXPECT_EQ(f.classe, "KvEssai");
    EXPECT_EQ(f.pid, e.Pid());
    EXPECT_TRUE(f.locale);
    EXPECT_TRUE(f.fermable);
    EXPECT_NE(f.parent, 0u);
    EXPECT_TRUE(FenetresDuProcessus(affichage, ::getpid()).empty());

    const auto det = LireDetailsFenetre(affichage, f.handle);
    ASSERT_TRUE(det);
    EXPECT_EQ(det->instance, "essai");
    EXPECT_EQ(det->largeurClient, 200);
    EXPECT_EQ(det->hauteurClient, 100);
    EXPECT_EQ(det->bordure, 1);
    EXPECT_EQ(det->largeur, 202);
    EXPECT_EQ(det->etatAffichage, "Visible");
    EXPECT_TRUE(det->protocoles.contains("WM_DELETE_WINDOW"));
    EXPECT_TRUE(det->masqueEvenements.contains("StructureNotifyMask"));
    EXPECT_FALSE(det->overrideRedirect);
    EXPECT_FALSE(LireDetailsFenetre(affichage, 0));

    Instantane inst = PrendreInstantane({});
    CompterFenetres(affichage, inst);
    ASSERT_TRUE(inst.totalFenetres);
    EXPECT_GE(*inst.totalFenetres, 1u);
    const int i = inst.IndexDe(e.Pid());
    ASSERT_GE(i, 0);
    EXPECT_EQ(inst.processus[std::size_t(i)].fenetres, 1);
}

TEST_F(FenetresX11, AWindowThatAcceptsTheCloseRequestEndsWithoutASignal)
{
    Enfant e("fenetre");
    ASSERT_TRUE(e.Pret());
    OptionsArret o = Rapide();
    o.affichage = affichage;
    EXPECT_EQ(ArreterProcessus({}, e.Pid(), e.Debut(), o), ResultatArret::ArreteParFermeture);
    EXPECT_EQ(e.Signal(), 0);  // it left on its own
}

TEST_F(FenetresX11, NoCloseRequestToAWindowThatDoesNotAskForIt)
{
    Enfant e("fenetre-muette");
    ASSERT_TRUE(e.Pret());
    const std::vector<FenetreX11> fenetres = FenetresDuProcessus(affichage, e.Pid());
    ASSERT_EQ(fenetres.size(), 1u);
    EXPECT_TRUE(fenetres[0].locale);
    EXPECT_FALSE(fenetres[0].fermable);
    EXPECT_EQ(DemanderFermeture(affichage, e.Pid()), 0);
    // Nothing was asked, so nothing is awaited: SIGTERM at once.
    OptionsArret o = Rapide();
    o.affichage = affichage;
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(ArreterProcessus({}, e.Pid(), e.Debut(), o), ResultatArret::ArreteParTerme);
    EXPECT_LT(std::chrono::steady_clock::now() - debut, o.attenteFermeture);
}

TEST_F(FenetresX11, AnotherMachinesWindowIsNotThisProcesss)
{
    // Its _NET_WM_PID is a pid of the other machine, whatever number it is.
    Enfant e("fenetre-distante");
    ASSERT_TRUE(e.Pret());
    EXPECT_TRUE(FenetresDuProcessus(affichage, e.Pid()).empty());
    EXPECT_EQ(DemanderFermeture(affichage, e.Pid()), 0);
    Instantane inst = PrendreInstantane({});
    CompterFenetres(affichage, inst);
    const int i = inst.IndexDe(e.Pid());
    ASSERT_GE(i, 0);
    EXPECT_EQ(inst.processus[std::size_t(i)].fenetres, 0);
    EXPECT_TRUE(e.Vivant());
}
