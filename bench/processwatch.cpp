// Times the process watch's refresh as the user waits for it: FillLists(true) gathers processes,
// kernel modules and services and refills the three lists of the real window (off screen), next
// to `ps -e -o pid,comm,time,rss` on the same processes, rounds interleaved: first the machine as
// it is, then with N sleeping children of this program added. FillLists(false) (the lists alone)
// shows what the widgets cost. Medians in milliseconds; ps's time includes starting its process.
// The rows of both are printed, so a refresh that skipped processes would show.
//
//   bench_processwatch [--enfants 500] [--essais 11]
#include "programs/kv_processwatch/wnd_Main.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

double Mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Ps(int* lignes)
{
    QElapsedTimer t;
    t.start();
    FILE* f = ::popen("ps -e -o pid,comm,time,rss", "r");
    int n = 0;
    char tampon[4096];
    while (f && std::fgets(tampon, sizeof tampon, f))
        ++n;
    if (f)
        ::pclose(f);
    *lignes = n - 1;  // the header
    return double(t.nsecsElapsed()) / 1e6;
}

void Mesurer(kv::processwatch::Twnd_Main& w, const char* titre, int essais)
{
    std::vector<double> complet, listes, ps;
    int lignesPs = 0;
    for (int i = 0; i < essais; ++i) {
        QElapsedTimer t;
        t.start();
        w.FillLists(true);
        complet.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        w.FillLists(false);
        listes.push_back(double(t.nsecsElapsed()) / 1e6);
        ps.push_back(Ps(&lignesPs));
    }
    std::printf("%-24s FillLists(true) %7.2f ms, dont listes %6.2f ms (%zu process)   ps %7.2f ms (%d process)\n", titre,
                Mediane(complet), Mediane(listes), w.Donnees().processus.processus.size(), Mediane(ps), lignesPs);
}

} // namespace

int main(int argc, char** argv)
{
    int enfants = 500, essais = 11;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--enfants") == 0)
            enfants = std::max(0, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--essais") == 0)
            essais = std::max(1, std::atoi(argv[i + 1]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No display: the windows are not counted, as in the batch mode without $DISPLAY.
    kv::processwatch::Twnd_Main w(kv::processwatch::SourcesDuSysteme(kv::RacinesDuSysteme(), nullptr));
    Mesurer(w, "machine", essais);

    std::vector<pid_t> pids;
    for (int i = 0; i < enfants; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(300);  // never outlives a forgotten run
            for (;;)
                ::pause();
        }
        if (pid > 0)
            pids.push_back(pid);
    }
    char titre[64];
    std::snprintf(titre, sizeof titre, "machine + %zu enfants", pids.size());
    Mesurer(w, titre, essais);
    for (pid_t pid : pids)
        ::kill(pid, SIGKILL);
    for (pid_t pid : pids)
        ::waitpid(pid, nullptr, 0);
    return 0;
}
