// The multithread engine: the measuring threads, the run of the four steps and the formulas.
// Kernels are replaced by instant ones (or run for a few thousand loops with a fake clock).
#include "kernels/cpu/KV2000_PerfCPU.h"
#include "platform/KVErreur.h"
#include "kernels/multithread/KV_BenchThread.h"
#include "kernels/multithread/MesureMultiThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace {

using kv::mt::TableThreads;

// Reference rate for the index: the table below shows that a thread doing exactly this many
// Dhrystones scores 100/2.86, about 34.97, and twice as many scores about 69.93.
constexpr double Reference = 1287785.78;

// The rate that gives a thread index of about `indice`.
double TauxPourIndice(double indice)
{
    // This is the inverse of CalculerIndiceThread as the IndiceThread table pins it (index = rate
    // / Reference * 100 / 2.86). For example, indice 12 gives 12 * 0.0286 * Reference, which reads
    // back as 12 up to floating rounding. The step tests compare through CalculerIndiceThread
    // again, so that rounding cancels.
    return indice * 2.86 / 100 * Reference;
}

// A meeting point: each party waits until `attendus` have arrived, for 10 s at most (so a broken
// engine fails instead of hanging). True when everybody came.
class RendezVous {
public:
    explicit RendezVous(int attendus) : attendus_(attendus) {}
    // Increments the count under the mutex, and the arrival that reaches `attendus_` wakes every
    // waiter. Because `arrives_` is never reset, an object serves a single meeting, and any later
    // call returns true at once.
    bool Arriver()
    {
        std::unique_lock verrou(m_);
        if (++arrives_ >= attendus_)
            cv_.notify_all();
        // wait_for with a predicate returns the predicate's last value. So false means the 10 s
        // ran out with fewer than `attendus_` arrivals, and spurious wakeups are absorbed.
        return cv_.wait_for(verrou, std::chrono::seconds(10), [this] { return arrives_ >= attendus_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    // Number of parties the meeting needs; fixed at construction.
    int attendus_;
    // Count of calls to Arriver so far, guarded by `m_`.
    int arrives_ = 0;
};

// A clock of two readings for one Dhrystone call: 0 then `ecoule` ms.
kv::SourceTicks DeuxLectures(std::uint32_t ecoule)
{
    // The reading count lives behind a shared_ptr, so every copy the caller makes of the callable
    // advances the same count.
    auto lue = std::make_shared<int>(0);
    // The first reading is 0 and every later one is `ecoule`, so one Executer call sees exactly
    // `ecoule` ms elapsed. With 1000 ms, the returned rate equals the loop count, as the checks
    // after the lone runs show.
    return [lue, ecoule]() { return (*lue)++ == 0 ? 0u : ecoule; };
}

// ---------------------------------------------------------------------------------------------

struct CasIndiceThread {
    // Dhrystones per second fed to CalculerIndiceThread.
    double dhrystones;
    // Expected index, compared to double precision, not rounded.
    double indice;
};

// Lets gtest print a failing case by its rate alone.
std::ostream& operator<<(std::ostream& os, const CasIndiceThread& c) { return os << "d=" << c.dhrystones; }

class IndiceThread : public testing::TestWithParam<CasIndiceThread> {};

TEST_P(IndiceThread, PercentOfReferenceOver286NotRounded)
{
    // Zero Dhrystones gives index 0; the other rows scale linearly from 100/2.86 at Reference.
    EXPECT_DOUBLE_EQ(kv::CalculerIndiceThread(GetParam().dhrystones), GetParam().indice);
}

INSTANTIATE_TEST_SUITE_P(Table, IndiceThread,
                         testing::Values(CasIndiceThread{1287785.78, 34.965034965034967},
                                         CasIndiceThread{2 * 1287785.78, 69.930069930069934},
                                         CasIndiceThread{1287785.78 / 10, 3.4965034965034967},
                                         CasIndiceThread{0, 0}));

// ---------------------------------------------------------------------------------------------

TEST(BenchThread, IndexOfTheMeanOfTwoCallsWithTheThreadsParameter)
{
    // The kernel runs on the bench thread, so the parameters and thread ids it records are
    // appended under `m`.
    std::vector<double> parametres;
    std::vector<std::thread::id> fils;
    std::mutex m;
    int appel = 0;
    // Two successive call results: their mean is 2 * Reference, so the index must equal that of 2
    // * Reference.
    const double taux[] = {Reference, 3 * Reference};
    kv::mt::TBenchThread t([&](kv::EtatDhrystone&, double x) {
        std::lock_guard verrou(m);
        parametres.push_back(x);
        fils.push_back(std::this_thread::get_id());
        return taux[appel++];
    });
    // The vectors are read without the lock after this line, so the checks rely on IndiceThread
    // having waited for both calls.
    EXPECT_DOUBLE_EQ(t.IndiceThread(), kv::CalculerIndiceThread(2 * Reference));
    // A TBenchThread built without a parameter passes 250000 to each of its two calls.
    EXPECT_EQ(parametres, (std::vector<double>{250000, 250000}));
    ASSERT_EQ(fils.size(), 2u);
    // The kernel never runs on the test's thread, and both calls share one thread, the one
    // IdentifiantThread reports.
    EXPECT_NE(fils[0], std::this_thread::get_id());
    EXPECT_EQ(fils[0], fils[1]);
    EXPECT_EQ(fils[0], t.IdentifiantThread());
    EXPECT_EQ(kv::NombreDeRunsDhrystone(kv::mt::ParametreDhrystone), 16'666'867);
}

TEST(BenchThread, StartsWhenCreatedWithoutBeingAsked)
{
    // Two parties: the kernel's first call and the test thread.
    RendezVous depart(2);
    std::atomic<bool> parti{false};
    kv::mt::TBenchThread t([&](kv::EtatDhrystone&, double) {
        // exchange lets only the first call arrive; a later call skips the meeting and returns at
        // once.
        if (!parti.exchange(true))
            depart.Arriver();
        return Reference;
    });
    // Nobody waits for the thread or reads it yet: it must already be running.
    EXPECT_TRUE(depart.Arriver());
    // Both calls return Reference, so the mean is Reference and the index is 100/2.86.
    EXPECT_DOUBLE_EQ(t.IndiceThread(), 100 / 2.86);
}

TEST(BenchThread, TwoThreadsRunAtTheSameTime)
{
    RendezVous ensemble(2);
    std::atomic<int> seVoient{0};
    auto noyau = [&](kv::EtatDhrystone&, double) {
        // The lambda is shared by both bench threads; the thread_local flag makes each thread
        // arrive once, on its own first call.
        static thread_local bool premier = true;
        if (premier) {
            premier = false;
            // Counts arrivals that met the other party. A value of 2 proves the two threads were
            // alive at the same time, because run one after the other, the first would time out.
            seVoient += ensemble.Arriver() ? 1 : 0;
        }
        return Reference;
    };
    {
        // The second argument is the kernel parameter, here 1.
        kv::mt::TBenchThread a(noyau, 1);
        kv::mt::TBenchThread b(noyau, 1);
        a.Attendre();
        b.Attendre();
        // The inner block destroys both threads before `seVoient` is read.
        EXPECT_NE(a.IdentifiantThread(), b.IdentifiantThread());
    }
    EXPECT_EQ(seVoient.load(), 2);
}

TEST(BenchThread, AnErrorOfTheThreadIsRaisedOnceInTheWaitingThread)
{
    // Every call throws, so the thread ends with a stored error and no rate.
    kv::mt::TBenchThread t([](kv::EtatDhrystone&, double) -> double { throw kv::ErreurDivisionParZero(); });
    // The first Attendre rethrows the thread's error in the caller; the second finds nothing left
    // to raise.
    EXPECT_THROW(t.Attendre(), kv::ErreurDivisionParZero);
    EXPECT_NO_THROW(t.Attendre());
    // After the error the index stays 0.
    EXPECT_EQ(t.IndiceThread(), 0.0);
}

TEST(BenchThread, ZeroElapsedTimeOfTheRealKernelIsADivisionByZero)
{
    // The real kernel with a clock that always reads 7 sees zero elapsed time; the resulting
    // ErreurDivisionParZero crosses to the waiting thread.
    kv::mt::TBenchThread t([](kv::EtatDhrystone& e, double x) { return e.Executer(x, [] { return 7u; }); }, 0);
    EXPECT_THROW(t.Attendre(), kv::ErreurDivisionParZero);
}

TEST(BenchThread, DestroyedWithAnUnreadErrorEndsQuietly)
{
    auto t = std::make_unique<kv::mt::TBenchThread>(
        [](kv::EtatDhrystone&, double) -> double { throw kv::ErreurDivisionParZero(); });
    // The destructor must swallow the stored error, since nothing called Attendre.
    EXPECT_NO_THROW(t.reset());
}

// Everything of the kernel state but the two addresses (each state points into itself).
void ComparerEtats(const kv::DonneesDhrystone& a, const kv::DonneesDhrystone& b)
{
    EXPECT_EQ(a.Int_Glob, b.Int_Glob);
    EXPECT_EQ(a.Bool_Glob, b.Bool_Glob);
    EXPECT_EQ(a.Ch_1_Glob, b.Ch_1_Glob);
    EXPECT_EQ(a.Ch_2_Glob, b.Ch_2_Glob);
    // Arrays are compared bytewise over their full declared size.
    EXPECT_EQ(std::memcmp(a.Arr_1_Glob, b.Arr_1_Glob, sizeof a.Arr_1_Glob), 0);
    EXPECT_EQ(std::memcmp(a.Arr_2_Glob, b.Arr_2_Glob, sizeof a.Arr_2_Glob), 0);
    EXPECT_EQ(a.Int_1_Loc, b.Int_1_Loc);
    EXPECT_EQ(a.Int_2_Loc, b.Int_2_Loc);
    EXPECT_EQ(a.Int_3_Loc, b.Int_3_Loc);
    EXPECT_EQ(a.Enum_Loc, b.Enum_Loc);
    // Strings are compared over all 30 characters with an explicit length, so bytes past a
    // terminator count too.
    EXPECT_EQ(std::string(a.Str_1_Loc.Car, 30), std::string(b.Str_1_Loc.Car, 30));
    EXPECT_EQ(std::string(a.Str_2_Loc.Car, 30), std::string(b.Str_2_Loc.Car, 30));
    EXPECT_EQ(a.Run_Index, b.Run_Index);
    EXPECT_EQ(a.Number_Of_Runs, b.Number_Of_Runs);
    EXPECT_EQ(a.User_Time, b.User_Time);
    EXPECT_EQ(a.Ptr_Glob - a.Enregistrements, b.Ptr_Glob - b.Enregistrements);
    EXPECT_EQ(a.Next_Ptr_Glob - a.Enregistrements, b.Next_Ptr_Glob - b.Enregistrements);
    // Both records of each state are compared.
    for (int i = 0; i < 2; ++i) {
        const auto& ra = a.Enregistrements[i];
        const auto& rb = b.Enregistrements[i];
        EXPECT_EQ(ra.Ptr_Comp, rb.Ptr_Comp);
        EXPECT_EQ(ra.Discr, rb.Discr);
        EXPECT_EQ(ra.Enum_Comp, rb.Enum_Comp);
        EXPECT_EQ(ra.Int_Comp, rb.Int_Comp);
        EXPECT_EQ(std::string(ra.Str_Comp.Car, 30), std::string(rb.Str_Comp.Car, 30));
    }
}

TEST(BenchThread, ThreadsShareNoStateTwoAtOnceEndLikeOneAlone)
{
    constexpr double X = 30000;  // 2 000 200 loops per call, long enough for the two to overlap
    // Loop count each Executer call performs for X.
    const std::int32_t runs = kv::NombreDeRunsDhrystone(X);

    // Reference state: two calls run alone on the test thread, the same count each bench thread
    // makes.
    kv::EtatDhrystone seul;
    const double d1 = seul.Executer(X, DeuxLectures(1000));
    const double d2 = seul.Executer(X, DeuxLectures(1000));
    // With the 1000 ms clock, each call's rate is exactly its loop count.
    EXPECT_DOUBLE_EQ(d1, runs);
    EXPECT_DOUBLE_EQ(d2, runs);

    // Both threads start their loops together.
    RendezVous depart(2);
    std::atomic<int> ensemble{0};
    // Same one-time meeting as in the previous test, so the two threads' loops overlap.
    auto noyau = [&](kv::EtatDhrystone& e, double x) {
        static thread_local bool premier = true;
        if (premier) {
            premier = false;
            ensemble += depart.Arriver() ? 1 : 0;
        }
        // Each call gets a fresh clock, because one DeuxLectures serves a single pair of readings.
        return e.Executer(x, DeuxLectures(1000));
    };
    kv::mt::TBenchThread a(noyau, X);
    kv::mt::TBenchThread b(noyau, X);
    // Both calls return `runs`, so the mean and the index are those of `runs`.
    EXPECT_DOUBLE_EQ(a.IndiceThread(), kv::CalculerIndiceThread(runs));
    EXPECT_DOUBLE_EQ(b.IndiceThread(), kv::CalculerIndiceThread(runs));
    EXPECT_EQ(ensemble.load(), 2);
    // After two calls each, both threads' states equal the lone state, so neither thread touched
    // the other's data.
    ComparerEtats(a.Etat().Donnees(), seul.Donnees());
    ComparerEtats(b.Etat().Donnees(), seul.Donnees());
    // The published program's final check on each thread's own arrays.
    EXPECT_EQ(a.Etat().Arr_2_Glob(8, 7), runs + 10);
    EXPECT_EQ(b.Etat().Arr_2_Glob(8, 7), runs + 10);
    EXPECT_EQ(a.Etat().Donnees().Ptr_Glob->Int_Comp, 17);
}

// ---------------------------------------------------------------------------------------------

// A run with instant kernels: thread n of the creation order gets its own rate, and what the GUI
// side sees (steps, pauses, creations) is written down in order.
struct Journal {
    // Filled by the three hooks, in the order the engine calls them.
    std::vector<std::string> evenements;
    // Threads that have made their second call; atomic because kernels run on their own threads.
    std::atomic<int> termines{0};
    // Counts successful Arriver calls; 12 means all 4 and all 8 met.
    std::atomic<int> ensemble{0};  // threads that met all the others of their step
    // Value of `termines` when each thread was created, by creation number.
    std::vector<int> terminesALaCreation;
    // The only vector written from kernel threads, hence guarded by `m`.
    std::vector<double> parametres;
    std::mutex m;
};

// Builds a run. `indice` maps a creation number to the wanted index; `quatre` and `huit` are
// meetings for threads 5 to 8 and 9 to 16; the thread numbered `enErreur` throws on its first
// call.
kv::mt::DeroulementMT Deroulement(Journal& j, std::function<double(int)> indice, double parametre = 1234,
                                  std::shared_ptr<RendezVous> quatre = {}, std::shared_ptr<RendezVous> huit = {},
                                  int enErreur = -1)
{
    kv::mt::DeroulementMT d;
    d.parametre = parametre;
    d.afficherEtape = [&j](int n) { j.evenements.push_back("etape " + std::to_string(n)); };
    d.avantThreadSeul = [&j] { j.evenements.push_back("pause"); };
    // Called once per thread with its creation number; returns that thread's kernel.
    d.noyauDuThread = [&j, indice, quatre, huit, enErreur](int numero) -> kv::mt::NoyauDhrystone {
        j.evenements.push_back("thread " + std::to_string(numero));
        j.terminesALaCreation.push_back(j.termines.load());
        // Per-thread call counter shared by every copy of the returned kernel.
        auto appels = std::make_shared<int>(0);
        return [&j, indice, numero, appels, quatre, huit, enErreur](kv::EtatDhrystone&, double x) -> double {
            {
                std::lock_guard verrou(j.m);
                j.parametres.push_back(x);
            }
            if (numero == enErreur)
                throw kv::ErreurDivisionParZero();
            // On the second call a thread counts as finished. Step 3 and step 4 threads first meet
            // their peers, which only succeeds if the whole step runs at once.
            if (++*appels == 2) {
                if (quatre && numero >= 5 && numero <= 8)
                    j.ensemble += quatre->Arriver() ? 1 : 0;
                if (huit && numero >= 9)
                    j.ensemble += huit->Arriver() ? 1 : 0;
                ++j.termines;
            }
            // Every call returns the same rate, so the mean gives thread `numero` an index of
            // indice(numero).
            return TauxPourIndice(indice(numero));
        };
    };
    return d;
}

TEST(Etapes, OneThreadThreeTimesThenTwoFourEightWaitingForEachStep)
{
    Journal j;
    auto quatre = std::make_shared<RendezVous>(4);
    auto huit = std::make_shared<RendezVous>(8);
    TableThreads r{};
    // Thread n scores 10 + n, so the single threads score 10, 11 and 12.
    kv::mt::ExecuterEtapes(Deroulement(j, [](int n) { return 10.0 + n; }, 1234, quatre, huit), r);

    // Step 1 is three single threads, each preceded by a pause; steps 2, 3 and 4 create 2, 4 and 8
    // threads with no pause.
    std::vector<std::string> attendus{"etape 1", "pause", "thread 0", "pause", "thread 1", "pause", "thread 2",
                                      "etape 2", "thread 3", "thread 4", "etape 3"};
    for (int n = 5; n <= 8; ++n)
        attendus.push_back("thread " + std::to_string(n));
    attendus.push_back("etape 4");
    for (int n = 9; n <= 16; ++n)
        attendus.push_back("thread " + std::to_string(n));
    EXPECT_EQ(j.evenements, attendus);

    // A single thread is finished before the next is created; a step's threads all before the next step.
    ASSERT_EQ(j.terminesALaCreation.size(), 17u);
    // Thread k was created after exactly k threads had finished. For thread 3, 5 and 9 (the first
    // of steps 2, 3 and 4), that means the whole previous step was over.
    EXPECT_EQ(j.terminesALaCreation[1], 1);
    EXPECT_EQ(j.terminesALaCreation[2], 2);
    EXPECT_EQ(j.terminesALaCreation[3], 3);
    EXPECT_EQ(j.terminesALaCreation[5], 5);
    EXPECT_EQ(j.terminesALaCreation[9], 9);
    EXPECT_EQ(j.termines.load(), 17);
    // The 4 and the 8 threads of steps 3 and 4 were all running at once.
    EXPECT_EQ(j.ensemble.load(), 12);
    // Two calls per thread, each with the run's parameter.
    EXPECT_EQ(j.parametres, std::vector<double>(34, 1234));

    // [0] the best single thread (thread 2), then the 14 others in creation order.
    EXPECT_DOUBLE_EQ(r[0], kv::CalculerIndiceThread(TauxPourIndice(12)));
    for (int k = 1; k < 15; ++k)
        EXPECT_DOUBLE_EQ(r[static_cast<std::size_t>(k)], kv::CalculerIndiceThread(TauxPourIndice(12.0 + k))) << k;
}

TEST(Etapes, TheBestSingleThreadIsKeptWhereverItComes)
{
    // 35 appears first, second, third, and in every position; r[0] must be 35 each time.
    const double seuls[][3] = {{35, 30, 32}, {30, 35, 32}, {30, 32, 35}, {35, 35, 35}};
    for (const auto& s : seuls) {
        Journal j;
        TableThreads r{};
        // Threads from 3 on score 1, so they cannot be mistaken for the best single thread.
        kv::mt::ExecuterEtapes(Deroulement(j, [&s](int n) { return n < 3 ? s[n] : 1.0; }), r);
        EXPECT_DOUBLE_EQ(r[0], kv::CalculerIndiceThread(TauxPourIndice(35)));
    }
}

TEST(Etapes, AnErrorInAStepIsRaisedOnceAllItsThreadsHaveEnded)
{
    Journal j;
    TableThreads r{};
    // Thread 6, in the 4-thread step, throws on its first call.
    EXPECT_THROW(kv::mt::ExecuterEtapes(Deroulement(j, [](int) { return 10.0; }, 1234, {}, {}, 6), r),
                 kv::ErreurDivisionParZero);
    // Threads 5, 7 and 8 of the same step ended; no later step was started.
    EXPECT_EQ(j.termines.load(), 8);
    // No "etape 4" after the last creation, so the engine waited for the failing step and stopped
    // there.
    EXPECT_EQ(j.evenements.back(), "thread 8");
}

TEST(Etapes, RealKernelShortRun)
{
    // The real kernel on the tick counter, a few thousand loops per call: every index is a
    // positive rate (no timing asserted).
    kv::mt::DeroulementMT d;
    d.parametre = 15000;  // 1 000 200 loops per call
    TableThreads r{};
    try {
        // A default DeroulementMT, with only the parameter set.
        kv::mt::ExecuterEtapes(d, r);
    } catch (const kv::ErreurDivisionParZero&) {
        // A call shorter than a millisecond reads zero elapsed time, as in the BenchThread
        // zero-clock test, so the run is skipped rather than failed.
        GTEST_SKIP() << "a call took less than a millisecond";
    }
    // Every one of the 15 entries must be positive.
    for (double v : r)
        EXPECT_GT(v, 0);
}

// ---------------------------------------------------------------------------------------------

struct CasMT {
    const char* nom;
    // Value put in r[0], the best single thread.
    double meilleur;
    // Values put in r[3] to r[6], the 4-thread step.
    double quatre[4];
    double attendu;
};

class IndiceMT : public testing::TestWithParam<CasMT> {};

TEST_P(IndiceMT, FourThreadSumInPercentOfOneThreadFlooredAt100)
{
    const CasMT& c = GetParam();
    // The 2- and 8-thread steps never count.
    TableThreads r{c.meilleur, 999, 999, c.quatre[0], c.quatre[1], c.quatre[2], c.quatre[3],
                   999, 999, 999, 999, 999, 999, 999, 999};
    EXPECT_EQ(kv::mt::CalculerIndiceMT(r), c.attendu);
}

// Sum over best, times 100, rounded half to even. Examples: 4 * 34.9 / 34.9 gives 400; 4 * 2.575 /
// 10 gives 103; 102.5 rounds to 102 and 103.5 to 104; (3 * 12.5 + 12.7) / 20 gives 251. Results of
// 102 and below (2.55 and 25.625 rows) come out as 100, while 103 stays.
INSTANTIATE_TEST_SUITE_P(
    Table, IndiceMT,
    testing::Values(CasMT{"QuatreFoisLeMeilleur", 34.9, {34.9, 34.9, 34.9, 34.9}, 400},
                    CasMT{"MonoProcesseur", 35, {8.75, 8.75, 8.75, 8.75}, 100},
                    CasMT{"DeuxCoeurs", 1358, {339.5, 339.5, 339.5, 339.5}, 100},
                    CasMT{"CentDeux", 10, {2.55, 2.55, 2.55, 2.55}, 100},
                    CasMT{"CentTrois", 10, {2.575, 2.575, 2.575, 2.575}, 103},
                    CasMT{"DemiVersLePairEnDessous", 100, {25.625, 25.625, 25.625, 25.625}, 100},
                    CasMT{"DemiVersLePairAuDessus", 100, {25.875, 25.875, 25.875, 25.875}, 104},
                    CasMT{"DemiPairDejaPair", 100, {26.125, 26.125, 26.125, 26.125}, 104},
                    CasMT{"DeuxCoeursEtDemi", 20, {12.5, 12.5, 12.5, 12.7}, 251}),
    [](const testing::TestParamInfo<CasMT>& i) { return std::string(i.param.nom); });

TEST(IndiceMT, NoSingleThreadIndexIsADivisionByZero)
{
    TableThreads r{};
    // r[0] stays 0 while the four-thread sum is 1, so the division by the best single thread
    // fails.
    r[3] = 1;
    EXPECT_THROW(kv::mt::CalculerIndiceMT(r), kv::ErreurDivisionParZero);
}

// ---------------------------------------------------------------------------------------------

struct CasDecimale {
    double valeur;
    double attendu;
};

std::ostream& operator<<(std::ostream& os, const CasDecimale& c) { return os << c.valeur; }

class UneDecimale : public testing::TestWithParam<CasDecimale> {};

TEST_P(UneDecimale, FixedTextWithOneDecimalReadBack)
{
    // Exact equality: the result must be the double that the one-decimal text reads back as, e.g.
    // 34.965… gives 35.0, 0.04 gives 0.0, and 1e-300 gives 0.0.
    EXPECT_EQ(kv::mt::ArrondirUneDecimale(GetParam().valeur), GetParam().attendu) << GetParam().valeur;
}

INSTANTIATE_TEST_SUITE_P(Table, UneDecimale,
                         testing::Values(CasDecimale{34.96, 35.0}, CasDecimale{34.94, 34.9}, CasDecimale{35.01, 35.0},
                                         CasDecimale{34.99, 35.0}, CasDecimale{34.95, 35.0}, CasDecimale{34.9, 34.9},
                                         CasDecimale{2.25, 2.3},    // an exact half goes away from zero
                                         CasDecimale{0.15, 0.2},    // 0.1499999999999999944 reads 0.150000000000000
                                         CasDecimale{1.05, 1.1}, CasDecimale{0.05, 0.1}, CasDecimale{0.04, 0.0},
                                         CasDecimale{0.0, 0.0}, CasDecimale{99.95, 100.0}, CasDecimale{-2.25, -2.3},
                                         CasDecimale{1358.0039071499673, 1358.0},
                                         CasDecimale{547.5052076265143, 547.5},
                                         CasDecimale{34.965034965034967, 35.0}, CasDecimale{1e-300, 0.0}));

TEST(UneDecimale, RoundingTwiceChangesNothing)
{
    // Rounding is idempotent: an already rounded value comes back unchanged.
    for (double v : {34.96, 0.15, 2.25, 547.5052, 1392.77, 99.95}) {
        const double une = kv::mt::ArrondirUneDecimale(v);
        EXPECT_EQ(kv::mt::ArrondirUneDecimale(une), une) << v;
    }
}

TEST(IndiceMCPU, SumOfTheRoundedFourThreadStep)
{
    TableThreads r{35.04, 24.61, 24.72, 34.96, 34.94, 35.01, 34.99, 8.21, 8.12, 8.33, 8.24, 8.16, 8.27, 8.19, 8.31};
    // Rounds every entry in place. r[3] to r[6] become 35.0, 34.9, 35.0 and 35.0.
    kv::mt::ArrondirResultats(r);
    EXPECT_EQ(r[3], 35.0);
    EXPECT_EQ(r[4], 34.9);
    EXPECT_EQ(r[5], 35.0);
    EXPECT_EQ(r[6], 35.0);
    EXPECT_EQ(r[0], 35.0);
    EXPECT_EQ(r[14], 8.3);
    // Adds r[3] to r[6] after rounding: 35.0 + 34.9 + 35.0 + 35.0 = 139.9, and the index rounds it
    // to 140.
    const double s = kv::mt::SommeEtapeQuatreThreads(r);
    EXPECT_DOUBLE_EQ(s, 139.9);
    EXPECT_EQ(kv::mt::CalculerIndiceMCPU(s), 140);
}

TEST(IndiceMCPU, RoundedHalfToEven)
{
    // Exact halves go to the even neighbour: 140.5 gives 140, 141.5 gives 142, and 1027.5 gives
    // 1028.
    EXPECT_EQ(kv::mt::CalculerIndiceMCPU(140.5), 140);
    EXPECT_EQ(kv::mt::CalculerIndiceMCPU(141.5), 142);
    EXPECT_EQ(kv::mt::CalculerIndiceMCPU(30.4), 30);
    EXPECT_EQ(kv::mt::CalculerIndiceMCPU(1027.5), 1028);
}

// ---------------------------------------------------------------------------------------------

struct CasEtoiles {
    double indice;
    int etoiles;
};

std::ostream& operator<<(std::ostream& os, const CasEtoiles& c) { return os << c.indice; }

class EtoilesMT : public testing::TestWithParam<CasEtoiles> {};
// The table pins the steps between 110/111, 150/151, 200/201 and 300/301; 400 still gives 4.
TEST_P(EtoilesMT, Thresholds) { EXPECT_EQ(kv::mt::EtoilesMT(GetParam().indice), GetParam().etoiles); }
INSTANTIATE_TEST_SUITE_P(Table, EtoilesMT,
                         testing::Values(CasEtoiles{100, 0}, CasEtoiles{110, 0}, CasEtoiles{111, 1}, CasEtoiles{150, 1},
                                         CasEtoiles{151, 2}, CasEtoiles{200, 2}, CasEtoiles{201, 3}, CasEtoiles{300, 3},
                                         CasEtoiles{301, 4}, CasEtoiles{400, 4}));

class EtoilesMCPU : public testing::TestWithParam<CasEtoiles> {};
TEST_P(EtoilesMCPU, Thresholds)
{
    // EtoilesMCPU takes an integer index, so the shared case type's double is cast.
    EXPECT_EQ(kv::mt::EtoilesMCPU(static_cast<std::int32_t>(GetParam().indice)), GetParam().etoiles);
}
// Steps between 30/31, 70/71, 90/91 and 200/201; 0 gives none and 1028 still gives 4.
INSTANTIATE_TEST_SUITE_P(Table, EtoilesMCPU,
                         testing::Values(CasEtoiles{0, 0}, CasEtoiles{30, 0}, CasEtoiles{31, 1}, CasEtoiles{70, 1},
                                         CasEtoiles{71, 2}, CasEtoiles{90, 2}, CasEtoiles{91, 3}, CasEtoiles{200, 3},
                                         CasEtoiles{201, 4}, CasEtoiles{1028, 4}));

} // namespace
