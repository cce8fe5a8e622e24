// Times the process snapshot (PrendreInstantane: stat, status, exe link and fd count of every
// process) next to `ps -e -o pid,comm,time,rss` on the same processes, rounds interleaved:
// first the machine as it is, then with N sleeping children of this program added.
// Each figure is the median of the rounds in milliseconds; ps's time includes starting its
// process (a few milliseconds), ours does not. The process counts of both are printed, so a
// snapshot that skipped processes would show.
//
//   bench_processus [--enfants 500] [--essais 11]
#include "bench/ProcessusEssai.h"
#include "sysinfo/processus/KVProcessus.h"

#include <chrono>
#include <string>

namespace {

using Horloge = std::chrono::steady_clock;

double Ms(Horloge::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void Mesurer(const char* titre, int essais)
{
    std::vector<double> nous, ps;
    std::size_t processus = 0;
    int lignesPs = 0;
    const kv::Racines racines;
    for (int i = 0; i < essais; ++i) {
        const auto debut = Horloge::now();
        const kv::processus::Instantane inst = kv::processus::PrendreInstantane(racines);
        nous.push_back(Ms(Horloge::now() - debut));
        processus = inst.processus.size();
        ps.push_back(bench::Ps(&lignesPs));
    }
    std::printf("%-28s instantané %7.2f ms (%zu processus)   ps %7.2f ms (%d processus)\n", titre, bench::Mediane(nous), processus,
                bench::Mediane(ps), lignesPs);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::OptionsProcessus o = bench::LireOptionsProcessus(argc, argv);
    Mesurer("machine", o.essais);
    const bench::EnfantsEndormis enfants(o.enfants);
    const std::string titre = "machine + " + std::to_string(enfants.Nombre()) + " enfants";
    Mesurer(titre.c_str(), o.essais);
    return 0;
}
