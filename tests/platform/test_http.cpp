/*
 * Exercises kv::RequeteGet against a local ServeurHttpTest, which records each raw request head
 * and answers with a canned ReponseHttpTest: either its default answer or one set per target
 * through definirReponse. Each test starts a server and points RequeteGet at serveur.url. It then
 * checks the returned ReponseHttp (reussi, codeStatut, erreur), the bytes handed to the receiver
 * callback and the exact heads the server saw. OptionsHttp bounds redirections and delays, and the
 * pump callback runs while a request waits. The last tests check the server itself: its destructor
 * stops it while a client waits or stays silent, and it picks an answer by full target, then by
 * path, then falls back to its default.
 */
#include "platform/KVHttp.h"
#include "tests/support/ServeurHttpTest.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using kv::ReponseHttpTest;
using kv::ServeurHttpTest;

// The fixed headers every request must carry after its Host line, ending with the empty line that
// closes an HTTP head. The tests compare heads byte for byte, so any change in order, case or
// spacing fails them.
const std::string EntetesAttendus = "User-Agent: Mozilla/3.0 (compatible)\r\n"
                                    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
                                    "\r\n";

std::string TeteAttendue(const ServeurHttpTest& serveur, const std::string& cible)
{
    return "GET " + cible + " HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(serveur.port()) + "\r\n"
        + EntetesAttendus;
}

// A 302 answer whose Location header sends the client on to vers, which may be a bare path on the
// same server.
ReponseHttpTest Redirection(const std::string& vers)
{
    return ReponseHttpTest{302, {{"Location", vers}}, "déplacé", {}};
}

// Sets or removes an environment variable for the length of a test, then puts the old value back.
class VariableEnvironnement {
public:
    // The old value is read before the variable is touched, so the destructor can tell a variable
    // that was unset (empty optional) from one that was set, even to an empty string.
    VariableEnvironnement(const char* nom, const char* valeur) : nom_(nom)
    {
        if (const char* ancienne = std::getenv(nom))
            ancienne_ = ancienne;
        if (valeur)
            setenv(nom, valeur, 1);
        else
            unsetenv(nom);
    }
    // Puts back exactly the saved state: it unsets the variable when there was no old value, so
    // later tests in the same process see the environment as it was.
    ~VariableEnvironnement()
    {
        if (ancienne_)
            setenv(nom_, ancienne_->c_str(), 1);
        else
            unsetenv(nom_);
    }
    // Copying is deleted because two objects would each restore the same variable when destroyed.
    VariableEnvironnement(const VariableEnvironnement&) = delete;
    VariableEnvironnement& operator=(const VariableEnvironnement&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals passed in
    // these tests do.
    const char* nom_;
    std::optional<std::string> ancienne_;
};

// The target keeps empty parameters such as i= and m=. The server must receive it unchanged, in
// exactly one request.
TEST(RequeteGet, SendsExactlyTheHttp10RequestLineAndThreeHeaders)
{
    ServeurHttpTest serveur;
    const std::string cible = "/indices/submit.php?c=HD&i=&d=&v=57&v2=0&v3=0&o=n&m=";
    const kv::ReponseHttp r = kv::RequeteGet(serveur.url(cible));
    EXPECT_TRUE(r.reussi) << r.erreur;
    const auto requetes = serveur.requetes();
    ASSERT_EQ(requetes.size(), 1u);
    EXPECT_EQ(requetes[0], TeteAttendue(serveur, cible));
}

TEST(RequeteGet, EncodedQueryTravelsUnchanged)
{
    ServeurHttpTest serveur;
    // The target holds percent escapes, including ones outside ASCII. RequeteGet must pass them
    // through as given, neither decoding nor escaping them again.
    const std::string cible = "/indices/submit.php?c=CPU&i=F6M15S11T0&d=Core%202%20Duo%20%E9%80&m=";
    kv::RequeteGet(serveur.url(cible));
    const auto requetes = serveur.requetes();
    ASSERT_EQ(requetes.size(), 1u);
    EXPECT_EQ(requetes[0], TeteAttendue(serveur, cible));
}

TEST(RequeteGet, Status200IsSuccess)
{
    ServeurHttpTest serveur(ReponseHttpTest{200, {}, "merci", {}});
    const kv::ReponseHttp r = kv::RequeteGet(serveur.url("/"));
    EXPECT_TRUE(r.reussi);
    EXPECT_EQ(r.codeStatut, 200);
    // On success erreur stays empty.
    EXPECT_EQ(r.erreur, "");
}

TEST(RequeteGet, Status404IsFailureWithItsCode)
{
    // A 4xx answer still reports its status code, and erreur names that code in French.
    ServeurHttpTest serveur(ReponseHttpTest{404, {}, "absent", {}});
    const kv::ReponseHttp r = kv::RequeteGet(serveur.url("/indices/submit.php?c=CPU"));
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(r.codeStatut, 404);
    EXPECT_EQ(r.erreur, "réponse HTTP 404");
}

TEST(RequeteGet, Status500IsFailure)
{
    ServeurHttpTest serveur(ReponseHttpTest{500, {}, "", {}});
    const kv::ReponseHttp r = kv::RequeteGet(serveur.url("/"));
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(r.codeStatut, 500);
}

TEST(RequeteGet, RefusedConnectionIsFailureWithoutStatus)
{
    // PortFerme gives a local port with nothing listening, so connect fails at once. No status
    // line was ever read, so codeStatut stays 0.
    const kv::ReponseHttp r = kv::RequeteGet("http://127.0.0.1:" + std::to_string(kv::PortFerme()) + "/");
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(r.codeStatut, 0);
    EXPECT_EQ(r.erreur, "connexion refusée");
}

TEST(RequeteGet, UnresolvableNameIsFailureWithoutStatus)
{
    // ".invalid" never resolves; the short delay keeps an offline machine with a dead resolver quick.
    kv::OptionsHttp options;
    options.delaiConnexionMs = 2000;
    const kv::ReponseHttp r = kv::RequeteGet("http://korvel.invalid/", options);
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(r.codeStatut, 0);
    // Either message passes: a resolver that never answers ends on the connection delay rather
    // than a lookup failure.
    EXPECT_TRUE(r.erreur == "nom de serveur introuvable" || r.erreur == "délai dépassé") << r.erreur;
}

TEST(RequeteGet, MalformedUrlIsFailure)
{
    // The scheme is refused before any connection is tried, so there is no status.
    const kv::ReponseHttp r = kv::RequeteGet("ftp://127.0.0.1/");
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(r.codeStatut, 0);
    EXPECT_EQ(r.erreur, "protocole non pris en charge");
}

// /r1 → /r2 → … → /rN → /fin
void Chaine(ServeurHttpTest& serveur, int redirections)
{
    // With redirections = 3 this sets /r1 → /r2, /r2 → /r3 and /r3 → /fin, and /fin answers 200.
    // Any other target gets the server's default answer.
    for (int i = 1; i <= redirections; ++i)
        serveur.definirReponse("/r" + std::to_string(i),
                               Redirection(i == redirections ? "/fin" : "/r" + std::to_string(i + 1)));
    serveur.definirReponse("/fin", ReponseHttpTest{200, {}, "arrivé", {}});
}

TEST(RequeteGet, FollowsFiveRedirections)
{
    // The default 404 makes any request for a target outside the chain fail visibly.
    ServeurHttpTest serveur(ReponseHttpTest{404, {}, "", {}});
    Chaine(serveur, 5);
    std::string corps;
    // The two empty arguments are the options and the pump. The receiver ends up holding "arrivé"
    // alone, so the bodies of the 302 answers never reach it.
    const kv::ReponseHttp r = kv::RequeteGet(serveur.url("/r1"), {}, {},
                                             [&](const char* d, std::size_t n) { corps.append(d, n); });
    EXPECT_TRUE(r.reussi) << r.erreur;
    EXPECT_EQ(r.codeStatut, 200);
    EXPECT_EQ(corps, "arrivé");
    const auto requetes = serveur.requetes();
    // Five 302 answers plus /fin make six requests, each a fresh GET with the same headers and the
    // same Host.
    ASSERT_EQ(requetes.size(), 6u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(requetes[static_cast<std::size_t>(i)], TeteAttendue(serveur, "/r" + std::to_string(i + 1)));
    EXPECT_EQ(requetes[5], TeteAttendue(serveur, "/fin"));
}

TEST(RequeteGet, SixRedirectionsAreTooMany)
{
    ServeurHttpTest serveur(ReponseHttpTest{404, {}, "", {}});
    // Six redirections against the default limit of five: the walk stops at the last 302, and that
    // status is reported along with the error.
    Chaine(serveur, 6);
    const kv::ReponseHttp r = kv::RequeteGet(serveur.url("/r1"));
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(r.erreur, "trop de redirections");
    EXPECT_EQ(r.codeStatut, 302);
    EXPECT_EQ(serveur.requetes().size(), 6u); // /fin is never asked for
}

TEST(RequeteGet, RedirectionLimitComesFromOptions)
{
    ServeurHttpTest serveur(ReponseHttpTest{404, {}, "", {}});
    Chaine(serveur, 2);
    kv::OptionsHttp options;
    // The chain /r1 → /r2 → /fin takes two hops, so a limit of 1 fails and a limit of 2 reaches
    // /fin.
    options.maxRedirections = 1;
    EXPECT_FALSE(kv::RequeteGet(serveur.url("/r1"), options).reussi);
    options.maxRedirections = 2;
    EXPECT_TRUE(kv::RequeteGet(serveur.url("/r1"), options).reussi);
}

TEST(RequeteGet, ReceiverGetsTheWholeBody)
{
    // 100 000 bytes of a repeating alphabet, so any chunk that is lost, doubled or out of order
    // changes the comparison.
    std::string document(100'000, '\0');
    for (std::size_t i = 0; i < document.size(); ++i)
        document[i] = static_cast<char>('a' + i % 26);
    ServeurHttpTest serveur;
    serveur.definirReponse("/testhttp/http100ko.htm", ReponseHttpTest{200, {}, document, {}});
    std::string recu;
    int morceaux = 0;
    const kv::ReponseHttp r = kv::RequeteGet(serveur.url("/testhttp/http100ko.htm"), {}, {},
                                             [&](const char* d, std::size_t n) {
                                                 // The receiver is never called with an empty chunk.
                                                 EXPECT_GT(n, 0u);
                                                 recu.append(d, n);
                                                 ++morceaux;
                                             });
    EXPECT_TRUE(r.reussi) << r.erreur;
    EXPECT_EQ(recu.size(), document.size());
    EXPECT_TRUE(recu == document);
    // Any split into chunks is accepted; only the joined bytes matter.
    EXPECT_GE(morceaux, 1);
}

TEST(RequeteGet, ShortBodyIsFailure)
{
    // The server announces more than it sends, then closes.
    ServeurHttpTest serveur(ReponseHttpTest{200, {{"Content-Length", "1000"}}, "trop court", {}});
    std::size_t recus = 0;
    const kv::ReponseHttp r
        = kv::RequeteGet(serveur.url("/"), {}, {}, [&](const char*, std::size_t n) { recus += n; });
    EXPECT_FALSE(r.reussi);
    // The status line was read, so its code is kept even though the body came up short.
    EXPECT_EQ(r.codeStatut, 200);
    EXPECT_EQ(r.erreur, "réponse incomplète");
    // The bytes that did arrive reach the receiver before the failure is reported.
    EXPECT_EQ(recus, std::string("trop court").size());
}

TEST(RequeteGet, PumpIsCalledWhileWaitingForASlowAnswer)
{
    // The fourth field holds the answer back for 200 ms after the request arrives.
    ServeurHttpTest serveur(ReponseHttpTest{200, {}, "lent", std::chrono::milliseconds(200)});
    int appels = 0;
    std::size_t requetesPendantPompage = 0;
    // The third argument is the pump, called again and again while RequeteGet waits on the socket.
    const kv::ReponseHttp r = kv::RequeteGet(serveur.url("/lent"), {}, [&] {
        ++appels;
        requetesPendantPompage = serveur.requetes().size();
    });
    EXPECT_TRUE(r.reussi) << r.erreur;
    // ~200 ms at one call per ~15 ms: well above 3 even on a loaded machine.
    EXPECT_GE(appels, 3);
    EXPECT_EQ(requetesPendantPompage, 1u); // still pumping after the server had the request
}

TEST(RequeteGet, TimeoutIsFailure)
{
    ServeurHttpTest serveur(ReponseHttpTest{200, {}, "", std::chrono::milliseconds(2000)});
    kv::OptionsHttp options;
    // delaiTotalMs bounds the whole request. At 150 ms against an answer held for 2000 ms, the
    // client gives up before any status is read, so codeStatut stays 0.
    options.delaiTotalMs = 150;
    const kv::ReponseHttp r = kv::RequeteGet(serveur.url("/"), options);
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(r.codeStatut, 0);
    EXPECT_EQ(r.erreur, "délai dépassé");
}

// A slow answer that keeps coming outlives the silence limit; a silent one does not.
TEST(RequeteGet, SilenceLimitSparesSlowAnswers)
{
    // The fifth field, 3000, makes this 6000-byte answer slow. Data keeps arriving, so a 1000 ms
    // silence limit must not end it.
    ServeurHttpTest lent(ReponseHttpTest{200, {}, std::string(6000, 'x'), {}, 3000});
    kv::OptionsHttp options;
    options.delaiSansDonneesMs = 1000;
    std::size_t recus = 0;
    kv::ReponseHttp r = kv::RequeteGet(lent.url("/"), options, {}, [&](const char*, std::size_t n) { recus += n; });
    EXPECT_TRUE(r.reussi) << r.erreur;
    EXPECT_EQ(recus, 6000u);

    // This answer is held for 20 s with no data at all. The 1000 ms silence limit must end it well
    // under 5 s, and the error reads as a delay.
    ServeurHttpTest muet(ReponseHttpTest{200, {}, "", std::chrono::milliseconds(20000)});
    const auto debut = std::chrono::steady_clock::now();
    r = kv::RequeteGet(muet.url("/"), options);
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(5));
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(r.erreur, "délai dépassé");
}

TEST(RequeteGet, ExceptionFromReceiverEndsTheRequestAndIsPassedOn)
{
    // The receiver throws on its first chunk. EXPECT_THROW shows the exception leaves RequeteGet
    // as a std::runtime_error, and morceaux staying at 1 shows no further chunk is delivered.
    ServeurHttpTest serveur(ReponseHttpTest{200, {}, std::string(50'000, 'x'), {}});
    int morceaux = 0;
    EXPECT_THROW(kv::RequeteGet(serveur.url("/"), {}, {},
                                [&](const char*, std::size_t) {
                                    ++morceaux;
                                    throw std::runtime_error("arrêt");
                                }),
                 std::runtime_error);
    EXPECT_EQ(morceaux, 1);
}

TEST(RequeteGet, ProxyFromEnvironmentIsIgnored)
{
    // Every proxy variable points at a closed port, and the no-proxy lists are removed. A client
    // that used them would fail to connect instead of reaching the server.
    const std::string proxy = "http://127.0.0.1:" + std::to_string(kv::PortFerme());
    VariableEnvironnement http("http_proxy", proxy.c_str());
    VariableEnvironnement tout("ALL_PROXY", proxy.c_str());
    VariableEnvironnement toutMinuscule("all_proxy", proxy.c_str());
    VariableEnvironnement sauf("no_proxy", nullptr);
    VariableEnvironnement saufMajuscule("NO_PROXY", nullptr);

    ServeurHttpTest serveur;
    const kv::ReponseHttp r = kv::RequeteGet(serveur.url("/direct"));
    EXPECT_TRUE(r.reussi) << r.erreur;
    const auto requetes = serveur.requetes();
    ASSERT_EQ(requetes.size(), 1u);
    EXPECT_EQ(requetes[0], TeteAttendue(serveur, "/direct")); // origin form, not a proxy's absolute URL
}

} // namespace

namespace {

// Opens a plain TCP connection to a loopback port and returns its descriptor, or -1. If connect
// fails, the socket is closed before returning, so the test acts as a client the library does not
// drive.
int ConnecterLocal(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0)
        return fd;
    if (fd >= 0)
        close(fd);
    return -1;
}

// The server must stop in its destructor whatever a client is doing; a hang fails by the test time-out.
TEST(ServeurHttpTest, StopsWhileAnAnswerIsDelayed)
{
    int fd = -1;
    {
        // The answer is held for 60 s, far longer than the test, so the server is destroyed while
        // it still owes an answer.
        ServeurHttpTest serveur(ReponseHttpTest{200, {}, "", std::chrono::milliseconds(60'000)});
        fd = ConnecterLocal(serveur.port());
        ASSERT_GE(fd, 0);
        const std::string requete = "GET /x HTTP/1.0\r\n\r\n";
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE in the test process.
        ASSERT_EQ(send(fd, requete.data(), requete.size(), MSG_NOSIGNAL), static_cast<ssize_t>(requete.size()));
        // Waits until the server has recorded the request, so it is destroyed in the middle of
        // answering, not before reading.
        while (serveur.requetes().empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(serveur.requetes()[0], requete);
    }
    char octet;
    // recv returns 0 at the end of the stream: the server closed its side without sending a single
    // byte.
    EXPECT_EQ(recv(fd, &octet, 1, 0), 0); // closed without an answer
    close(fd);
}

TEST(ServeurHttpTest, StopsWhileAClientStaysSilent)
{
    int fd = -1;
    {
        // A connection that sends nothing. Leaving the block destroys the server while this client
        // is still connected.
        ServeurHttpTest serveur;
        fd = ConnecterLocal(serveur.port());
        ASSERT_GE(fd, 0);
    }
    // Reaching this line means destroying the server did not hang.
    close(fd);
}

TEST(ServeurHttpTest, AnswersByTargetThenPathThenDefault)
{
    ServeurHttpTest serveur(ReponseHttpTest{404, {}, "", {}});
    // Two answers: one for the exact target with its query, one for the bare path.
    serveur.definirReponse("/a?x=1", ReponseHttpTest{200, {}, "exact", {}});
    serveur.definirReponse("/a", ReponseHttpTest{200, {}, "chemin", {}});
    // Gives "status body", for example "200 exact".
    const auto corps = [&](const std::string& cible) {
        std::string recu;
        const kv::ReponseHttp r
            = kv::RequeteGet(serveur.url(cible), {}, {}, [&](const char* d, std::size_t n) { recu.append(d, n); });
        return std::to_string(r.codeStatut) + " " + recu;
    };
    EXPECT_EQ(corps("/a?x=1"), "200 exact");
    // /a?x=2 has no exact entry, so the path /a answers. /b has neither and gets the default 404
    // with an empty body, hence "404 ".
    EXPECT_EQ(corps("/a?x=2"), "200 chemin");
    EXPECT_EQ(corps("/a"), "200 chemin");
    EXPECT_EQ(corps("/b"), "404 ");
}

} // namespace
