#pragma once
// What the two process benches share: their options, the median, the timed `ps` beside which they
// measure, and the sleeping children they add to the machine.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace bench {

struct OptionsProcessus {
    int enfants = 500;
    int essais = 11;
};

// [--enfants N] [--essais N]
inline OptionsProcessus LireOptionsProcessus(int argc, char** argv)
{
    OptionsProcessus o;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--enfants") == 0)
            o.enfants = std::max(0, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--essais") == 0)
            o.essais = std::max(1, std::atoi(argv[i + 1]));
    }
    return o;
}

inline double Mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs ps, reads all its output; its time in ms (starting ps included) and the processes it listed.
inline double Ps(int* lignes)
{
    const auto debut = std::chrono::steady_clock::now();
    FILE* f = ::popen("ps -e -o pid,comm,time,rss", "r");
    int n = 0;
    char tampon[4096];
    while (f && std::fgets(tampon, sizeof tampon, f))
        ++n;
    if (f)
        ::pclose(f);
    *lignes = n - 1;  // the header
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
}

// N children that sleep until this object goes, then are killed and reaped.
class EnfantsEndormis {
public:
    explicit EnfantsEndormis(int n)
    {
        for (int i = 0; i < n; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::alarm(300);  // never outlives a forgotten run
                for (;;)
                    ::pause();
            }
            if (pid > 0)
                pids_.push_back(pid);
        }
    }
    ~EnfantsEndormis()
    {
        for (pid_t pid : pids_)
            ::kill(pid, SIGKILL);
        for (pid_t pid : pids_)
            ::waitpid(pid, nullptr, 0);
    }
    EnfantsEndormis(const EnfantsEndormis&) = delete;
    EnfantsEndormis& operator=(const EnfantsEndormis&) = delete;
    std::size_t Nombre() const { return pids_.size(); }

private:
    std::vector<pid_t> pids_;
};

} // namespace bench
