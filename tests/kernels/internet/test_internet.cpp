// The internet measurement against a server on 127.0.0.1 serving the six documents: the requests
// as sent, both branches with given clock readings, failures, odd sizes, a silent server, and a
// throttled server timed on the real clock.
#include "kernels/internet/MesureInternet.h"
#include "tests/support/HorlogeFactice.h"
#include "tests/support/ServeurHttpTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

namespace {

using kv::ReponseHttpTest;
using kv::ServeurHttpTest;

// The four timed documents of the series, 1 171 456 bytes. The 1 KB warm-up fetched first is not
// part of it, which is why the slow series below reports exactly this count.
constexpr std::int64_t SerieOctets = 4096 + 16384 + 102400 + 1048576;

// Gives a body of exactly `taille` bytes: all 'k', with a newline at offsets 0, 64, 128 and so on.
// A size of 0 gives an empty body.
std::string Corps(std::int64_t taille)
{
    std::string s(static_cast<std::size_t>(taille), 'k');
    for (std::size_t i = 0; i < s.size(); i += 64)
        s[i] = '\n';
    return s;
}

// The six documents at their sizes, each answer at `debit` bytes per second (0: no limit).
void Servir(ServeurHttpTest& s, long long debit = 0)
{
    // The warm-up document is registered first. It is always the first request made, as the
    // expected request lists below show.
    s.definirReponse(kv::DocumentEchauffement.chemin, {200, {}, Corps(kv::TailleEchauffement), {}, debit});
    for (const auto& d : kv::SerieInternet)
        s.definirReponse(d.chemin, {200, {}, Corps(d.taille), {}, debit});
    // The large document is only fetched when the series was quick, so some tests never request
    // it.
    s.definirReponse(kv::DocumentSeul.chemin, {200, {}, Corps(kv::DocumentSeul.taille), {}, debit});
}

// No trailing slash: every document path starts with '/', so the base and the path join directly.
std::string Base(const ServeurHttpTest& s)
{
    return "http://127.0.0.1:" + std::to_string(s.port());
}

// The exact bytes the client must send for one document: an HTTP/1.0 GET whose Host carries the
// server's port, fixed User-Agent and Accept headers, and a blank line at the end.
std::string Tete(const ServeurHttpTest& s, const std::string& chemin)
{
    return "GET " + chemin + " HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(s.port())
        + "\r\nUser-Agent: Mozilla/3.0 (compatible)\r\n"
          "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n\r\n";
}

TEST(FormuleInternet, RateCoefficientAndIndex)
{
    struct Cas {
        std::int64_t octets, ms, debit, k;
        std::int32_t indice;
    };
    // The rate is bytes × 1000 / ms, truncated: 1 171 456 000 / 13 500 = 86 774.5 gives 86 774.
    // The coefficient is rate × 18 / 1000, truncated: 1561.9 gives 1561. The index is the
    // coefficient / 19, to the nearest: 82.16 gives 82.
    const Cas cas[] = {
        {SerieOctets, 13500, 86774, 1561, 82},              // the series: 13.5 s, not 13
        {4194304, 2900, 1446311, 26033, 1370},              // 4096 KB alone: 2.9 s, not 2
        {4194304, 1398, 3000217, 54003, 2842},              // a 3 MB/s line: not 4 194 304 B/s
        {4194304, 1000, 4194304, 75497, 3974},
        {4194304, 999, 4198502, 75573, 3978},
        {4194304, 400, 10485760, 188743, 9934},
        {4194304, 0, 4194304000, 75497472, 3973551},        // 0 ms counts as 1; past 32 bits
        {2048, 1000, 2048, 36, 2},
        {0, 5000, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.octets) + " octets en " + std::to_string(c.ms) + " ms");
        const std::int64_t debit = kv::CalculerDebitInternet(c.octets, c.ms);
        EXPECT_EQ(debit, c.debit);
        EXPECT_EQ(kv::CoefficientInternet(debit), c.k);
        EXPECT_EQ(kv::CalculerIndiceInternet(debit), c.indice);
    }
    // k / 19 to the nearest: 28 / 19 = 1.47 → 1, 29 / 19 = 1.53 → 2.
    EXPECT_EQ(kv::CalculerIndiceInternet(28000 / 18 + 1), 1);
    // (29000/18 + 1) = 1612 gives a coefficient of 1612 × 18 / 1000 = 29, the first value that
    // rounds up to 2.
    EXPECT_EQ(kv::CalculerIndiceInternet(29000 / 18 + 1), 2);
    // An absurd rate stays a valid index.
    EXPECT_EQ(kv::CalculerIndiceInternet(LLONG_MAX / 100), INT32_MAX);
}

// Each test gets its own server on a free port, plus records of the progress callbacks and the
// measurement filled by the run.
class MesureInternet : public testing::Test {
protected:
    ServeurHttpTest serveur;
    std::vector<int> globale;
    std::vector<int> documents;  // last value of each document's progress, warm-up first
    kv::MesuresInternet m;

    // The callbacks write into the fixture, so the environment must not outlive it. Tests that
    // build a bare environment with only `ticks` check that both progress callbacks may be left
    // empty.
    kv::EnvironnementInternet Env(const HorlogeFactice& h)
    {
        kv::EnvironnementInternet env;
        env.ticks = h.Source();
        env.progressionGlobale = [this](int v) { globale.push_back(v); };
        // One slot per request seen so far, -1 until that request reports progress. Each call
        // overwrites the slot of the latest request, so the vector ends with each document's last
        // value.
        env.progressionDocument = [this](int v) {
            if (documents.size() < serveur.requetes().size())
                documents.resize(serveur.requetes().size(), -1);
            documents.back() = v;
        };
        return env;
    }
};

TEST_F(MesureInternet, QuickSeriesReplacedByTheLargeDocumentAlone)
{
    Servir(serveur);
    // The warm-up is untimed. The series takes 1000 → 1400 (100 ms per document, 400 ms in all),
    // so the large document follows and is timed 2000 → 4900, 2900 ms. That makes five readings
    // for the series and two for the large one.
    HorlogeFactice h({1000, 1100, 1200, 1300, 1400, 2000, 4900});
    const auto echec = kv::MesurerInternet(Base(serveur), m, Env(h));
    ASSERT_FALSE(echec) << echec->cause;
    EXPECT_EQ(h.LecturesFaites(), 7u);

    const std::vector<std::string> attendu = {
        Tete(serveur, "/testhttp/http1ko.htm"),   Tete(serveur, "/testhttp/http4ko.htm"),
        Tete(serveur, "/testhttp/http16ko.htm"),  Tete(serveur, "/testhttp/http100ko.htm"),
        Tete(serveur, "/testhttp/http1024ko.htm"), Tete(serveur, "/testhttp/http4096ko.htm")};
    EXPECT_EQ(serveur.requetes(), attendu);

    EXPECT_TRUE(m.documentSeul);
    EXPECT_EQ(m.octets, 4194304);
    EXPECT_EQ(m.dureeMs, 2900);
    EXPECT_EQ(m.debit, 1446311);  // 4 194 304 bytes in 2.9 s
    EXPECT_EQ(m.indice, 1370);
    // Four series documents plus the large one; the warm-up is never listed.
    ASSERT_EQ(m.documents.size(), 5u);
    EXPECT_EQ(m.documents[3].chemin, "/testhttp/http1024ko.htm");
    EXPECT_EQ(m.documents[3].octets, 1048576);
    EXPECT_EQ(m.documents[3].dureeMs, 100);
    EXPECT_EQ(m.documents[4].dureeMs, 2900);
    EXPECT_EQ(globale, (std::vector<int>{4, 8, 15, 30, 50, 100}));
    // The warm-up's bar ends at 0 and every timed document's bar at 100.
    EXPECT_EQ(documents, (std::vector<int>{0, 100, 100, 100, 100, 100}));
}

TEST_F(MesureInternet, SlowSeriesKeptWithoutTheLargeDocument)
{
    Servir(serveur);
    // 13 500 ms for the series; 11 999 would still call for the large document.
    HorlogeFactice h({0, 3000, 6000, 9000, 13500});
    ASSERT_FALSE(kv::MesurerInternet(Base(serveur), m, Env(h)));
    EXPECT_EQ(h.LecturesFaites(), 5u);
    EXPECT_EQ(serveur.requetes().size(), 5u);
    EXPECT_FALSE(m.documentSeul);
    EXPECT_EQ(m.octets, 1171456);
    EXPECT_EQ(m.dureeMs, 13500);
    EXPECT_EQ(m.debit, 86774);  // 1 171 456 bytes in 13.5 s
    EXPECT_EQ(m.indice, 82);
    EXPECT_EQ(std::string(kv::ClasserPerformance(m.indice, kv::EchelleInternet).texte), "Bonnes performances");
}

TEST_F(MesureInternet, SeriesBoundaryOf12000Ms)
{
    Servir(serveur);
    // Exactly 12 000 ms keeps the series; 11 999 on the second server triggers the large document,
    // timed 50 → 450, which is 400 ms.
    HorlogeFactice lente({0, 1, 2, 3, 12000});
    ASSERT_FALSE(kv::MesurerInternet(Base(serveur), m, Env(lente)));
    EXPECT_FALSE(m.documentSeul);

    ServeurHttpTest autre;
    Servir(autre);
    HorlogeFactice rapide({0, 1, 2, 3, 11999, 50, 450});
    kv::EnvironnementInternet env;
    env.ticks = rapide.Source();
    ASSERT_FALSE(kv::MesurerInternet(Base(autre), m, env));
    EXPECT_TRUE(m.documentSeul);
    EXPECT_EQ(m.debit, 4194304LL * 1000 / 400);  // under a second: no division by zero
}

TEST_F(MesureInternet, TickCounterWrapsDuringTheSeries)
{
    Servir(serveur);
    // The readings are differences modulo 2^32. (UINT32_MAX − 999) → 12 500 is 1000 + 12 500 = 13
    // 500 ms, the same as the slow series.
    HorlogeFactice h({UINT32_MAX - 999, UINT32_MAX - 10, 5, 100, 12500});
    ASSERT_FALSE(kv::MesurerInternet(Base(serveur), m, Env(h)));
    EXPECT_EQ(m.dureeMs, 13500);
    EXPECT_EQ(m.debit, 86774);
}

TEST_F(MesureInternet, FailedRequestsEndTheMeasurement)
{
    struct Cas {
        const char* chemin;
        std::size_t requetes;
        std::size_t lectures;
        bool echauffement;
    };
    // The counts are the requests made up to the failing one and the readings taken. The failing
    // download's end reading is still taken: 100 KB fails after 4 readings (start, 4 KB, 16 KB,
    // 100 KB); 4096 KB fails after 5 + 2. The failing warm-up takes none.
    for (const Cas& c : {Cas{"/testhttp/http1ko.htm", 1, 0, true}, Cas{"/testhttp/http100ko.htm", 4, 4, false},
                         Cas{"/testhttp/http4096ko.htm", 6, 7, false}}) {
        SCOPED_TRACE(c.chemin);
        ServeurHttpTest s;
        Servir(s);
        s.definirReponse(c.chemin, {404, {}, Corps(5000), {}});
        // The series here takes 400 ms, short enough for the 4096 KB case to reach the large
        // document.
        HorlogeFactice h({0, 100, 200, 300, 400, 500, 600});
        kv::EnvironnementInternet env;
        env.ticks = h.Source();
        const auto echec = kv::MesurerInternet(Base(s), m, env);
        ASSERT_TRUE(echec);
        EXPECT_EQ(echec->code, 404);
        EXPECT_EQ(echec->chemin, c.chemin);
        EXPECT_EQ(echec->echauffement, c.echauffement);
        EXPECT_EQ(s.requetes().size(), c.requetes);
        EXPECT_EQ(h.LecturesFaites(), c.lectures);
        EXPECT_EQ(m.indice, 0);
        for (const auto& d : m.documents)
            EXPECT_NE(d.chemin, c.chemin);  // the error page is never counted
        EXPECT_EQ(kv::TexteEchecInternet(*echec),
                  "Impossible d'effectuer le test. (erreur 404)\rVérifiez que vous êtes bien connecté à Internet.");
    }
}

// With an HTTP answer its status; without one, its cause rather than "(erreur 0)".
TEST(TexteEchecInternet, StatusOrCause)
{
    // The cause only replaces the status when the code is 0 and the cause is not empty. An empty
    // cause with code 0 still reads "(erreur 0)".
    const struct {
        long code;
        const char* cause;
        const char* parenthese;
    } cas[] = {
        {404, "réponse HTTP 404", "(erreur 404)"},
        {0, "délai dépassé", "(délai dépassé)"},
        {0, "connexion refusée", "(connexion refusée)"},
        {0, "", "(erreur 0)"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(kv::TexteEchecInternet({c.code, c.cause, "/testhttp/http1ko.htm", true}),
                  std::string("Impossible d'effectuer le test. ") + c.parenthese + "\rVérifiez que vous êtes bien connecté à Internet.");
}

TEST_F(MesureInternet, ShortAndLongDocumentsCountWhatCame)
{
    Servir(serveur);
    // The 1024 KB path sends only 1000 bytes and the 16 KB path sends 20 000. The series ends at
    // 14 000 ms, so it is kept and these counts reach the total.
    serveur.definirReponse("/testhttp/http1024ko.htm", {200, {}, Corps(1000), {}});
    serveur.definirReponse("/testhttp/http16ko.htm", {200, {}, Corps(20000), {}});
    HorlogeFactice h({0, 4000, 8000, 12000, 14000});
    ASSERT_FALSE(kv::MesurerInternet(Base(serveur), m, Env(h)));
    EXPECT_EQ(m.octets, 4096 + 20000 + 102400 + 1000);
    EXPECT_EQ(m.documents[3].octets, 1000);
    // documents[0] is the warm-up, so [4] is the 1024 KB document: 1000 × 100 / 1 048 576 is 0 in
    // integer arithmetic.
    EXPECT_EQ(documents[4], 1000 * 100 / 1048576);  // the bar stops short
    EXPECT_EQ(documents[2], 100);                   // and is held at its end
}

TEST_F(MesureInternet, BodyPast16MiBFails)
{
    Servir(serveur);
    serveur.definirReponse("/testhttp/http4ko.htm", {200, {}, Corps(kv::CorpsMaximum + 1), {}});
    // Only two readings are given: the start of the series and the end of the 4 KB document, which
    // fails.
    HorlogeFactice h({0, 100});
    kv::EnvironnementInternet env;
    env.ticks = h.Source();
    const auto echec = kv::MesurerInternet(Base(serveur), m, env);
    ASSERT_TRUE(echec);
    EXPECT_EQ(echec->cause, "document trop volumineux");
    EXPECT_EQ(echec->chemin, "/testhttp/http4ko.htm");
}

TEST_F(MesureInternet, SilentOrAbsentServerEndsInBoundedTime)
{
    Servir(serveur);
    // The answer waits far longer than the 1000 ms silence limit, so the warm-up times out. No
    // clock reading is given because the warm-up is never timed.
    serveur.definirReponse("/testhttp/http1ko.htm", {200, {}, "x", std::chrono::milliseconds(60000)});
    kv::EnvironnementInternet env;
    env.options.delaiSansDonneesMs = 1000;
    HorlogeFactice h({});
    env.ticks = h.Source();
    const auto debut = std::chrono::steady_clock::now();
    auto echec = kv::MesurerInternet(Base(serveur), m, env);
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(10));
    ASSERT_TRUE(echec);
    EXPECT_EQ(echec->code, 0);
    EXPECT_EQ(echec->cause, "délai dépassé");
    EXPECT_TRUE(echec->echauffement);

    // A port with no listener: the connection is refused, not timed out.
    echec = kv::MesurerInternet("http://127.0.0.1:" + std::to_string(kv::PortFerme()), m, env);
    ASSERT_TRUE(echec);
    EXPECT_EQ(echec->cause, "connexion refusée");
}

TEST(OptionsInternet, LongRunsAllowedSilenceBounded)
{
    // The total limit must allow a slow modem to fetch the large document. The silence limit must
    // be positive and at most a minute.
    const kv::OptionsHttp o = kv::OptionsInternet();
    // 4 MB at 4 KB/s (a 33.6 modem) takes about 17 minutes.
    EXPECT_GE(o.delaiTotalMs, 20 * 60 * 1000);
    EXPECT_GT(o.delaiSansDonneesMs, 0);
    EXPECT_LE(o.delaiSansDonneesMs, 60000);
}

// Throttled to 2 MB/s on the real clock: the series is quick, so the 4096 KB document alone is
// timed. The server cannot send it in less than about 2.09 s, so a shorter time would be a fault
// of the measurement; a loaded machine only makes it longer.
TEST_F(MesureInternet, ThrottledServerMeasuredOnTheRealClock)
{
    constexpr long long Debit = 2'000'000;
    Servir(serveur, Debit);
    // No environment: the real clock and default options. 4 194 304 bytes at 2 000 000 B/s take at
    // least 2097 ms; 2080 leaves a margin.
    ASSERT_FALSE(kv::MesurerInternet(Base(serveur), m));
    EXPECT_TRUE(m.documentSeul);
    EXPECT_EQ(m.octets, 4194304);
    EXPECT_GE(m.dureeMs, 2080);
    EXPECT_LT(m.dureeMs, 5000);
    // The measured rate may exceed the throttle by at most 1 %.
    EXPECT_LE(m.octets * 1000 / m.dureeMs, Debit * 101 / 100);
    EXPECT_EQ(m.debit, m.octets * 1000 / m.dureeMs);
}

} // namespace
