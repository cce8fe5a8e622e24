// Measures the processor kernels with the processor benchmark's parameters:
// Dhrystone(200000), Whetstone(False, 100000), LivermoreLoops(False, 15000), each N times,
// printing per call the wall time and the rate, then the medians and the indices they give.
//
//   bench_noyaux_cpu [--repetitions N]
//   bench_noyaux_cpu --dhrystone-runs N    only N Dhrystone runs (for callgrind: run it with two
//                                          counts and divide the instruction difference by the
//                                          run difference)
#include "kernels/cpu/KV2000_Dhrystone.h"
#include "kernels/cpu/KV2000_LLL_MFLOPS.h"
#include "kernels/cpu/KV2000_PerfCPU.h"
#include "kernels/cpu/KV2000_Whetstone.h"
#include "platform/KVErreur.h"
#include "platform/KVHorloge.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// One call's result: the rate the kernel returns and the wall time of that call in seconds.
struct Mesure {
    double taux;
    double secondes;
};

// Reads the high-resolution counter just around the call, so printing and vector work stay out of
// the time. The tick difference divided by the frequency gives seconds: 3,000,000 ticks at
// 10,000,000 per second is 0.3 s.
Mesure Chronometrer(const std::function<double()>& appel)
{
    const auto debut = kv::CompteurHauteResolution();
    const double taux = appel();
    const auto fin = kv::CompteurHauteResolution();
    return {taux, static_cast<double>(fin - debut) / kv::FrequenceHauteResolution};
}

// Takes the vector by value, so sorting leaves the caller's series in call order. An odd count
// takes the middle value, and an even count averages the two middle ones: {1,4,2,3} sorts to give
// (2+3)/2 = 2.5.
double Mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Serie {
    std::vector<double> taux;
    std::vector<double> secondes;
};

// Runs the call `repetitions` times. main keeps that at least 1, so the medians never see an empty
// series. Each line is flushed before the next call, which can take seconds, so progress shows
// even when output is piped.
Serie Mesurer(const char* nom, const char* unite, int repetitions, const std::function<double()>& appel)
{
    Serie s;
    for (int i = 1; i <= repetitions; ++i) {
        const Mesure m = Chronometrer(appel);
        std::printf("%-28s appel %d : %8.3f s  %16.2f %s\n", nom, i, m.secondes, m.taux, unite);
        std::fflush(stdout);
        s.taux.push_back(m.taux);
        s.secondes.push_back(m.secondes);
    }
    std::printf("%-28s médiane  : %8.3f s  %16.2f %s\n\n", nom, Mediane(s.secondes), Mediane(s.taux), unite);
    return s;
}

// Exit code 2 means a bad command line; code 1 is kept for a kernel error caught in main.
int Usage()
{
    std::fprintf(stderr, "usage : bench_noyaux_cpu [--repetitions N] | --dhrystone-runs N\n");
    return 2;
}

// Runs a fixed number of Dhrystone runs on a local state, timed by a counting clock instead of
// real time. It then prints two of the benchmark's globals.
int RunsDhrystone(long runs)
{
    // A clock that always advances: a short run must not end in a zero-time division.
    std::uint32_t tick = 0;
    kv::EtatDhrystone etat;
    // The run count is narrowed to int32 for ExecuterRuns; main caps it at 2,000,000,000, which
    // fits.
    const Mesure m =
        Chronometrer([&] { return etat.ExecuterRuns(static_cast<std::int32_t>(runs), [&] { return ++tick; }); });
    std::printf("%ld runs Dhrystone en %.6f s (Int_Glob %d, Arr_2_Glob[8][7] %d)\n", runs, m.secondes,
                etat.Donnees().Int_Glob, etat.Arr_2_Glob(8, 7));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int repetitions = 5;
    // Every option takes a value: `++i` in strtol's argument steps past it. An option given last,
    // without a value, gives the usage message.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        char* fin = nullptr;
        const long valeur = std::strtol(argv[++i], &fin, 10);
        // strtol must consume the whole argument, and the value must lie in 1..2,000,000,000, so
        // "5x" and "0" are both refused.
        if (*fin != '\0' || valeur < 1 || valeur > 2'000'000'000)
            return Usage();
        if (option == "--repetitions")
            repetitions = static_cast<int>(valeur);
        else if (option == "--dhrystone-runs")
            return RunsDhrystone(valeur);
        else
            return Usage();
    }

    // A kv::Erreur thrown by a kernel goes to stderr with exit code 1. The --dhrystone-runs path
    // runs outside this try.
    try {
        std::printf("Dhrystone(200000) = %d runs, Whetstone ITER = 33334, Livermore %u répétitions\n\n",
                    kv::NombreDeRunsDhrystone(200000), kv::RepetitionsLivermore(false, 15000));
        const Serie d = Mesurer("Dhrystone(200000)", "Dhrystones/s", repetitions, [] { return kv::Dhrystone(200000); });
        const Serie w =
            Mesurer("Whetstone(False, 100000)", "kWIPS", repetitions, [] { return kv::Whetstone(false, 100000); });
        // Same algorithm as LivermoreLoops(), on an instance of ours so the per-kernel times can be shown.
        kv::EtatLivermore livermore;
        // The lambda captures the local instance by reference, so after the last repetition its
        // per-kernel times and clock overhead can still be read.
        const Serie l = Mesurer("LivermoreLoops(False, 15000)", "MFLOPS", repetitions,
                                [&] { return livermore.Executer(false, 15000, kv::GetTickCount); });
        std::printf("Dernier appel Livermore, ms par noyau (surcoût d'horloge %lld ms retiré) :",
                    static_cast<long long>(livermore.SurcoutHorlogeMs()));
        for (const auto t : livermore.TempsMs())
            std::printf(" %lld", static_cast<long long>(t));
        std::printf("\n\n");

        // The indices come from the medians, not from any single call. ALU uses Dhrystone, FPU
        // uses Whetstone and Livermore, and CPU combines the two.
        const double dm = Mediane(d.taux);
        const double wm = Mediane(w.taux);
        const double lm = Mediane(l.taux);
        const std::int32_t alu = kv::CalculerIndiceALU(dm);
        const std::int32_t fpu = kv::CalculerIndiceFPU(wm, lm);
        std::printf("Indices sur les médianes : KV-alu %d, KV-fpu %d, KV-cpu %d\n", alu, fpu,
                    kv::CalculerIndiceCPU(alu, fpu));
        // Estimates the processor test from the medians: 0.5 s, 0.4 s and 0.3 s give 0.5 + 0.4 + 6
        // × 0.3 = 2.70 s.
        std::printf("Durée du test processeur (1 Dhrystone + 1 Whetstone + 6 Livermore) : %.2f s\n",
                    Mediane(d.secondes) + Mediane(w.secondes) + 6 * Mediane(l.secondes));
    } catch (const kv::Erreur& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
