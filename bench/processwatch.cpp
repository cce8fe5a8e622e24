// Times the process watch's refresh as the user waits for it: FillLists(true) gathers processes,
// kernel modules and services and refills the three lists of the real window (off screen), next
// to `ps -e -o pid,comm,time,rss` on the same processes, rounds interleaved: first the machine as
// it is, then with N sleeping children of this program added. FillLists(false) (the lists alone)
// shows what the widgets cost. Medians in milliseconds; ps's time includes starting its process.
// The rows of both are printed, so a refresh that skipped processes would show.
//
//   bench_processwatch [--enfants 500] [--essais 11]
#include "bench/ProcessusEssai.h"
#include "programs/kv_processwatch/wnd_Main.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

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
        ps.push_back(bench::Ps(&lignesPs));
    }
    std::printf("%-24s FillLists(true) %7.2f ms, dont listes %6.2f ms (%zu process)   ps %7.2f ms (%d process)\n", titre,
                bench::Mediane(complet), bench::Mediane(listes), w.Donnees().processus.processus.size(), bench::Mediane(ps), lignesPs);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::OptionsProcessus o = bench::LireOptionsProcessus(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No display: the windows are not counted, as in the batch mode without $DISPLAY.
    kv::processwatch::Twnd_Main w(kv::processwatch::SourcesDuSysteme(kv::RacinesDuSysteme(), nullptr));
    Mesurer(w, "machine", o.essais);

    const bench::EnfantsEndormis enfants(o.enfants);
    char titre[64];
    std::snprintf(titre, sizeof titre, "machine + %zu enfants", enfants.Nombre());
    Mesurer(w, titre, o.essais);
    return 0;
}
