// Times the process snapshot (PrendreInstantane: stat, status, exe link and fd count of every
// process) next to `ps -e -o pid,comm,time,rss` on the same processes, rounds interleaved:
// first the machine as it is, then with N sleeping children of this program added.
// Each figure is the median of the rounds in milliseconds; ps's time includes starting its
// process (a few milliseconds), ours does not. The process counts of both are printed, so a
// snapshot that skipped processes would show.
//
//   bench_processus [--enfants 500] [--essais 11]
#include "sysinfo/processus/KVProcessus.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Horloge = std::chrono::steady_clock;

double Ms(Horloge::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs ps, reads all its output, returns the time and the number of processes it listed.
double Ps(int* lignes)
{
    const auto debut = Horloge::now();
    FILE* f = ::popen("ps -e -o pid,comm,time,rss", "r");
    int n = 0;
    char tampon[4096];
    while (f && std::fgets(tampon, sizeof tampon, f))
        ++n;
    if (f)
        ::pclose(f);
    *lignes = n - 1;  // the header
    return Ms(Horloge::now() - debut);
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
        ps.push_back(Ps(&lignesPs));
    }
    std::printf("%-28s instantané %7.2f ms (%zu processus)   ps %7.2f ms (%d processus)\n", titre, Mediane(nous), processus,
                Mediane(ps), lignesPs);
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
    Mesurer("machine", essais);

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
    const std::string titre = "machine + " + std::to_string(pids.size()) + " enfants";
    Mesurer(titre.c_str(), essais);
    for (pid_t pid : pids)
        ::kill(pid, SIGKILL);
    for (pid_t pid : pids)
        ::waitpid(pid, nullptr, 0);
    return 0;
}
