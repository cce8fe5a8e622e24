// Times the analyzer's walk of one folder next to independent tools, in one run, rounds
// interleaved so that each tool sees the same cache state:
//   ours     AnalyserDossier (N threads; all three grids are computed, both measures)
//   du       du -sx --apparent-size -B1 DIR
//   du -B1   du -sxB1 DIR                (space taken on the disk, the analyzer's default)
//   gdu      gdu -n -x -p DIR            (skipped when gdu is not installed)
// and checks our file count and byte totals against find -xdev -type f, each inode counted once,
// and our totals of the whole tree (folders and links too) against du's, both measures.
// Warm runs by default; --froid drops the page, dentry and inode caches before every run
// (root only). Each figure is the median of the rounds, in milliseconds; a tool's time includes
// starting its process, which is a few milliseconds.
//
//   bench_analyse_espace [--dossier /usr] [--essais N] [--fils N] [--froid]
#include "platform/AnalyseEspace.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

double Ms(Horloge::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void ViderCaches()
{
    std::system("sync");
    std::ofstream("/proc/sys/vm/drop_caches") << "3\n";
}

// Runs a command, reads all its output (so that the work is really done), returns the time.
double Commande(const std::string& commande, std::string* sortie = nullptr)
{
    const auto debut = Horloge::now();
    FILE* f = ::popen(commande.c_str(), "r");
    std::string lu;
    char tampon[65536];
    for (std::size_t n; f && (n = std::fread(tampon, 1, sizeof tampon, f)) > 0;)
        lu.append(tampon, n);
    if (f)
        ::pclose(f);
    const double ms = Ms(Horloge::now() - debut);
    if (sortie)
        *sortie = std::move(lu);
    return ms;
}

double Mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    std::string dossier = "/usr";
    int essais = 5;
    int fils = kv::analyse::FilsParDefaut();
    bool froid = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--dossier" && i + 1 < argc)
            dossier = argv[++i];
        else if (a == "--essais" && i + 1 < argc)
            essais = std::max(1, std::atoi(argv[++i]));
        else if (a == "--fils" && i + 1 < argc)
            fils = std::max(1, std::atoi(argv[++i]));
        else if (a == "--froid")
            froid = true;
        else {
            std::fprintf(stderr, "Utilisation : bench_analyse_espace [--dossier D] [--essais N] [--fils N] [--froid]\n");
            return 2;
        }
    }
    const bool avecGdu = std::system("command -v gdu >/dev/null 2>&1") == 0;
    const std::string q = "'" + dossier + "'";

    // The reference figures: every regular file of the file system, each inode once.
    std::string liste;
    Commande("find " + q + " -xdev -type f -printf '%D %i %s %b\\n' 2>/dev/null", &liste);
    std::set<std::pair<std::string, std::string>> inodes;
    std::uint64_t octetsFind = 0, occupeFind = 0;
    for (std::size_t pos = 0; pos < liste.size();) {
        const std::size_t fin = liste.find('\n', pos);
        const std::string ligne = liste.substr(pos, fin - pos);
        pos = fin == std::string::npos ? liste.size() : fin + 1;
        char dev[32], ino[32];
        unsigned long long taille = 0, blocs = 0;
        if (std::sscanf(ligne.c_str(), "%31s %31s %llu %llu", dev, ino, &taille, &blocs) == 4 && inodes.insert({dev, ino}).second) {
            octetsFind += taille;
            occupeFind += blocs * 512;
        }
    }

    std::vector<double> tNous, tDu, tDuOccupe, tGdu;
    kv::analyse::AnalyseComplete a;
    std::string sortieDu, sortieDuOccupe;
    for (int e = 0; e < essais; ++e) {
        if (froid)
            ViderCaches();
        const auto debut = Horloge::now();
        a = kv::analyse::AnalyserDossier(dossier, fils);
        tNous.push_back(Ms(Horloge::now() - debut));
        if (froid)
            ViderCaches();
        tDu.push_back(Commande("du -sx --apparent-size -B1 " + q + " 2>/dev/null", &sortieDu));
        if (froid)
            ViderCaches();
        tDuOccupe.push_back(Commande("du -sxB1 " + q + " 2>/dev/null", &sortieDuOccupe));
        if (avecGdu) {
            if (froid)
                ViderCaches();
            tGdu.push_back(Commande("gdu -n -x -p " + q + " 2>/dev/null"));
        }
    }

    std::printf("Dossier : %s (%s, %d essais, %d threads)\n", dossier.c_str(), froid ? "caches vidés" : "caches chauds",
                essais, fils);
    std::printf("  analyse Korvel : %9.1f ms\n", Mediane(tNous));
    std::printf("  du -sx         : %9.1f ms\n", Mediane(tDu));
    std::printf("  du -sxB1       : %9.1f ms\n", Mediane(tDuOccupe));
    if (avecGdu)
        std::printf("  gdu -n -x      : %9.1f ms\n", Mediane(tGdu));
    else
        std::printf("  gdu            : absent\n");
    const kv::analyse::ResultatAnalyse& r = a.De(kv::analyse::Mesure::Apparente);
    const kv::analyse::ResultatAnalyse& o = a.De(kv::analyse::Mesure::Occupe);
    std::printf("Fichiers : %llu (find : %zu)   octets : %llu (find : %llu)   occupé : %llu (find : %llu)   dossiers : %llu   illisibles : %llu\n",
                static_cast<unsigned long long>(r.fichiers), inodes.size(), static_cast<unsigned long long>(r.total),
                static_cast<unsigned long long>(octetsFind), static_cast<unsigned long long>(o.total),
                static_cast<unsigned long long>(occupeFind), static_cast<unsigned long long>(r.nbDossiers),
                static_cast<unsigned long long>(r.illisibles));
    const unsigned long long du = std::strtoull(sortieDu.c_str(), nullptr, 10);
    const unsigned long long duOccupe = std::strtoull(sortieDuOccupe.c_str(), nullptr, 10);
    std::printf("Arbre entier : occupé %llu (du -sxB1 : %llu)   apparent %llu (du -sxb : %llu)\n",
                static_cast<unsigned long long>(o.totalArbre), duOccupe, static_cast<unsigned long long>(r.totalArbre), du);
    const bool accord = r.fichiers == inodes.size() && r.total == octetsFind && o.total == occupeFind;
    const bool accordDu = o.totalArbre == duOccupe && r.totalArbre == du;
    std::printf("%s\n", accord ? "Mêmes fichiers et mêmes octets que find." : "ÉCART avec find.");
    std::printf("%s\n", accordDu ? "Mêmes totaux que du." : "ÉCART avec du.");
    return accord && accordDu ? 0 : 1;
}
