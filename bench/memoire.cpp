// Compares the memory kernel with independent copies on this machine, in one run:
//  1. copy rate: the kernel's full protocol (best of three passes of 1 600 copies of 2 MiB,
//     timed by the tick counter) next to the same copies done by memcpy and by an independent
//     `rep movsd` loop (best of three, 300 ms rest before each run), N interleaved rounds;
//  2. sweep: the kernel's table (as measured, and levelled) next to an independent sweep with
//     `rep movsd` and memcpy, N interleaved rounds; then the kernel's RAM rate (the block beyond
//     the last-level cache this machine reports) next to the same two copies of that block.
// Every figure is the median of the N rounds, in MB/s (10^6 bytes per second).
//
//   bench_memoire [--essais N]     (default 5)
#include "kernels/memory/KI99_PerfMemoire.h"
#include "kernels/memory/MesureMemoire.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace reference {
void RepMovsd(void* destination, const void* source, std::size_t taille);
void Memcpy(void* destination, const void* source, std::size_t taille);
double DebitMeilleurDeTrois(void (*copier)(void*, const void*, std::size_t), std::size_t taille, int copies);
double DebitBalayage(void (*copier)(void*, const void*, std::size_t), std::size_t taille);
} // namespace reference

namespace {

double Mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Charge()
{
    std::ifstream f("/proc/loadavg");
    std::string l;
    std::getline(f, l);
    return l;
}

std::string Taille(std::size_t octets)
{
    return octets >= 1 << 20 ? std::to_string(octets >> 20) + " Mio" : std::to_string(octets >> 10) + " Kio";
}

} // namespace

int main(int argc, char** argv)
{
    int essais = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--essais") == 0 && i + 1 < argc) {
            essais = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "Utilisation : bench_memoire [--essais N]\n");
            return 2;
        }
    }
    if (essais < 1)
        essais = 1;
    std::printf("Charge au départ : %s\n\n", Charge().c_str());

    // --- 1. copy rate ---
    std::printf("1. Débit de copie : %d copies de blocs de 2 Mio, meilleur de 3 passes, %d tours entrelacés (Mo/s)\n",
                kv::CopiesParPasse, essais);
    std::printf("%-5s %14s %10s %14s %14s\n", "tour", "noyau KI99", "t (ms)", "memcpy", "rep movsd ind.");
    std::vector<double> noyau, memcpy_, movsd;
    for (int t = 1; t <= essais; ++t) {
        const kv::MesureDebitCopie m = kv::MesurerDebitCopie();
        const double n = static_cast<double>(m.debit) * 1024 * 1000 / 1e6;  // KiB per ms to MB/s
        const double c = reference::DebitMeilleurDeTrois(reference::Memcpy, kv::TailleTampon, kv::CopiesParPasse);
        const double r = reference::DebitMeilleurDeTrois(reference::RepMovsd, kv::TailleTampon, kv::CopiesParPasse);
        std::printf("%-5d %14.0f %10u %14.0f %14.0f   (KV-mem %d)\n", t, n, m.tempsMs, c, r, m.indice);
        std::fflush(stdout);
        noyau.push_back(n);
        memcpy_.push_back(c);
        movsd.push_back(r);
    }
    const double mn = Mediane(noyau), mc = Mediane(memcpy_), mr = Mediane(movsd);
    std::printf("%-5s %14.0f %10s %14.0f %14.0f\n", "méd.", mn, "", mc, mr);
    std::printf("noyau / rep movsd indépendant : %+.1f %%   noyau / memcpy : %+.1f %%\n\n", (mn / mr - 1) * 100,
                (mn / mc - 1) * 100);

    // --- 2. sweep ---
    std::printf("2. Balayage des tailles de blocs, %d tours entrelacés, médianes (Mo/s)\n", essais);
    std::vector<std::vector<double>> bruts(kv::NombreTailles), nivele(kv::NombreTailles),
        refMovsd(kv::NombreTailles), refMemcpy(kv::NombreTailles);
    std::vector<double> l1, l2, ram, ramMovsd, ramMemcpy;
    const std::size_t blocRAM = kv::mem::TailleBlocRAMDuSysteme(kv::RacinesDuSysteme());
    for (int t = 1; t <= essais; ++t) {
        kv::ReinitialiserDebits();
        std::array<std::int32_t, kv::NombreTailles> b{};
        kv::MesurerDebitsCache(blocRAM, &b);
        for (int k = 0; k < kv::NombreTailles; ++k) {
            bruts[k].push_back(b[k] / 1000.0);  // bytes per ms to MB/s
            nivele[k].push_back(kv::DebitsBlocs[k] / 1000.0);
        }
        l1.push_back(kv::DebitL1 / 1000.0);
        l2.push_back(kv::DebitL2 / 1000.0);
        ram.push_back(kv::DebitRAM / 1000.0);
        ramMovsd.push_back(reference::DebitBalayage(reference::RepMovsd, kv::BlocDebitRAM));
        ramMemcpy.push_back(reference::DebitBalayage(reference::Memcpy, kv::BlocDebitRAM));
        for (int k = 0; k < kv::NombreTailles; ++k) {
            refMovsd[k].push_back(reference::DebitBalayage(reference::RepMovsd, kv::TailleBloc(k + 1)));
            refMemcpy[k].push_back(reference::DebitBalayage(reference::Memcpy, kv::TailleBloc(k + 1)));
        }
        std::printf("  tour %d fait\n", t);
        std::fflush(stdout);
    }
    std::printf("%-8s %12s %12s %14s %12s %10s\n", "taille", "noyau brut", "noyau nivelé", "rep movsd ind.", "memcpy",
                "brut/ind.");
    for (int k = 0; k < kv::NombreTailles; ++k) {
        const double b = Mediane(bruts[k]), r = Mediane(refMovsd[k]);
        std::printf("%-8s %12.0f %12.0f %14.0f %12.0f %+9.1f %%\n", Taille(kv::TailleBloc(k + 1)).c_str(), b,
                    Mediane(nivele[k]), r, Mediane(refMemcpy[k]), (b / r - 1) * 100);
    }
    std::printf("DebitL1 %.0f  DebitL2 %.0f  DebitRAM %.0f (médianes, Mo/s)\n", Mediane(l1), Mediane(l2), Mediane(ram));
    std::printf("RAM sur blocs de %s : noyau %.0f, rep movsd ind. %.0f, memcpy %.0f (médianes, Mo/s)\n",
                Taille(kv::BlocDebitRAM).c_str(), Mediane(ram), Mediane(ramMovsd), Mediane(ramMemcpy));
    std::printf("\nCharge à la fin : %s\n", Charge().c_str());
    return 0;
}
