/*
 * Runs the multithread benchmark and derives its indices from the 15-entry table. ExecuterEtapes
 * fills the table: step 1 keeps the best of three single threads run one after another, and steps
 * 2 to 4 start 2, 4 and 8 threads, waiting for each group before the next. CalculerIndiceMT and
 * SommeEtapeQuatreThreads read only entries 0 and 3 to 6. ArrondirResultats rounds the whole table
 * in place, and the star functions place the indices on their ladders.
 */
#include "kernels/multithread/MesureMultiThread.h"

#include "kernels/cpu/KV2000_PerfCPU.h"
#include "platform/KVErreur.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kv::mt {

TableThreads ResultatsThreads{};

void ExecuterEtapes(const DeroulementMT& d, TableThreads& resultats)
{
    int numero = 0;
    // Kernels are handed out in creation order: numero takes 0 to 2 for step 1, then 3 to 16 for
    // the 14 threads of steps 2 to 4.
    auto noyauSuivant = [&] { return d.noyauDuThread ? d.noyauDuThread(numero++) : NoyauReel(); };
    auto etape = [&](int n) {
        if (d.afficherEtape)
            d.afficherEtape(n);
    };

    etape(1);
    double meilleur = 0;
    for (int i = 0; i < 3; ++i) {
        if (d.avantThreadSeul)
            d.avantThreadSeul();
        // IndiceThread joins inside the loop, so the three single threads never overlap.
        TBenchThread seul(noyauSuivant(), d.parametre);
        const double indice = seul.IndiceThread();
        if (indice > meilleur)
            meilleur = indice;
    }
    // If no single-thread index is above 0, meilleur stays 0, and CalculerIndiceMT later throws on
    // it.
    resultats[0] = meilleur;

    // The 14 threads of steps 2 to 4 live until their results are copied.
    std::vector<std::unique_ptr<TBenchThread>> threads;
    threads.reserve(14);
    for (int n = 2; n <= 4; ++n) {
        etape(n);
        const std::size_t debut = threads.size();
        // nombre is 2, 4 and 8 for n = 2, 3 and 4. Appending in order puts the steps at vector
        // indices 0–1, 2–5 and 6–13, which become table entries 1–2, 3–6 and 7–14.
        const int nombre = 1 << (n - 1);
        for (int k = 0; k < nombre; ++k)
            threads.push_back(std::make_unique<TBenchThread>(noyauSuivant(), d.parametre));
        // Every thread of the step ends before any error is raised, so none still runs meanwhile.
        std::exception_ptr erreur;
        for (std::size_t k = debut; k < threads.size(); ++k) {
            try {
                threads[k]->Attendre();
            } catch (...) {
                // Only the first error is kept. The later threads of the step are still waited
                // for, and their errors are dropped.
                if (!erreur)
                    erreur = std::current_exception();
            }
        }
        if (erreur)
            std::rethrow_exception(erreur);
    }
    // Every thread has already been joined without error here, so IndiceThread returns at once.
    for (std::size_t k = 0; k < threads.size(); ++k)
        resultats[k + 1] = threads[k]->IndiceThread();
}

double SommeEtapeQuatreThreads(const TableThreads& r)
{
    const long double s = static_cast<long double>(r[3]) + r[4] + r[5] + r[6];
    return static_cast<double>(s);
}

double CalculerIndiceMT(const TableThreads& r)
{
    if (r[0] == 0)
        throw ErreurDivisionParZero();
    const long double s = static_cast<long double>(r[3]) + r[4] + r[5] + r[6];
    // With [0] = 50 and [3..6] summing to 51, 51 × 100 ÷ 50 = 102, which is under 103, so 100 is
    // reported. A sum of 180 gives 360.
    const double indice = static_cast<double>(std::nearbyint(s * 100 / r[0]));
    return indice < SeuilPlancherMT ? PlancherMT : indice;
}

double ArrondirUneDecimale(double valeur)
{
    if (!std::isfinite(valeur))
        return valeur;
    // 15 significant digits: "d.dddddddddddddde±xx".
    char texte[40];
    // The fixed layout puts the leading digit at [0], the point at [1], the 14 further digits at
    // [2..15], 'e' at [16] and the signed exponent from [17].
    std::snprintf(texte, sizeof texte, "%.14e", std::fabs(valeur));
    long long mantisse = texte[0] - '0';
    for (int i = 2; i < 16; ++i)
        mantisse = mantisse * 10 + (texte[i] - '0');
    const int exposant = std::atoi(texte + 17);
    // valeur = mantisse × 10^(exposant − 14); tenths = mantisse × 10^(exposant − 13).
    const int ecartes = 13 - exposant;
    // This holds from 1e13 up, where the 15 digits hold no place below the tenths.
    if (ecartes <= 0)
        return valeur;  // no digit beyond the first decimal
    long long dixiemes = 0;
    // Beyond 15, the value is below 0.01 and the tenths stay 0. At 15, 0.05 gives mantisse 5e14,
    // which is half of 10^15, so it becomes 0.1.
    if (ecartes <= 15) {
        long long puissance = 1;
        for (int i = 0; i < ecartes; ++i)
            puissance *= 10;
        dixiemes = mantisse / puissance;
        if (mantisse % puissance >= puissance / 2)
            ++dixiemes;
    }
    // A correctly rounded division gives the double that reading the text back gives.
    const double resultat = static_cast<double>(dixiemes) / 10.0;
    // Rounding is done on the magnitude, so -34.95 gives -35.0.
    return valeur < 0 ? -resultat : resultat;
}

void ArrondirResultats(TableThreads& r)
{
    for (double& v : r)
        v = ArrondirUneDecimale(v);
}

std::int32_t CalculerIndiceMCPU(double s)
{
    return Arrondir(s);
}

int EtoilesMT(double indiceMT)
{
    // The cast only truncates, which is exact because CalculerIndiceMT returns a whole number.
    return ClasserPerformance(static_cast<int>(indiceMT), EchelleMT).etoiles;
}

int EtoilesMCPU(std::int32_t indice)
{
    return ClasserPerformance(indice, EchelleMCPU).etoiles;
}

} // namespace kv::mt
