#include "tests/support/ServeurHttpTest.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace kv {

namespace {

constexpr std::size_t TeteMax = 64 * 1024; // a longer request head is dropped

sockaddr_in AdresseLocale(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

int PortDe(int fd)
{
    sockaddr_in a{};
    socklen_t n = sizeof a;
    // A failed lookup gives 0, which the constructor treats as a bind failure.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
        return 0;
    return ntohs(a.sin_port);
}

const char* Raison(int statut)
{
    switch (statut) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // Codes not listed still get a reason phrase, so the status line stays well-formed.
    default: return "Status";
    }
}

bool EgalSansCasse(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

} // namespace

ServeurHttpTest::ServeurHttpTest(ReponseHttpTest parDefaut) : parDefaut_(std::move(parDefaut))
{
    ecoute_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (ecoute_ < 0)
        throw std::runtime_error("ServeurHttpTest: socket");
    // Port 0 lets the kernel choose a free port; PortDe reads it back.
    const sockaddr_in a = AdresseLocale(0);
    if (bind(ecoute_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || listen(ecoute_, 16) != 0
        || (port_ = PortDe(ecoute_)) == 0) {
        close(ecoute_);
        throw std::runtime_error("ServeurHttpTest: bind/listen");
    }
    if (pipe2(reveil_, O_CLOEXEC) != 0) {
        close(ecoute_);
        throw std::runtime_error("ServeurHttpTest: pipe");
    }
    // The thread starts last, so a constructor that throws never leaves a thread running.
    fil_ = std::thread([this] { boucle(); });
}

ServeurHttpTest::~ServeurHttpTest()
{
    arret_ = true;
    const char octet = 0;
    // The byte is never read, so reveil_[0] stays readable and every later poll on it returns at
    // once, ending the loop, a delay or a throttled send.
    [[maybe_unused]] const ssize_t n = write(reveil_[1], &octet, 1);
    fil_.join();
    close(ecoute_);
    close(reveil_[0]);
    close(reveil_[1]);
}

std::string ServeurHttpTest::url(const std::string& chemin) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + chemin;
}

void ServeurHttpTest::definirReponse(const std::string& chemin, ReponseHttpTest reponse)
{
    std::lock_guard verrou(mutex_);
    reponses_[chemin] = std::move(reponse);
}

void ServeurHttpTest::definirReponseParDefaut(ReponseHttpTest reponse)
{
    std::lock_guard verrou(mutex_);
    parDefaut_ = std::move(reponse);
}

std::vector<std::string> ServeurHttpTest::requetes() const
{
    std::lock_guard verrou(mutex_);
    return requetes_;
}

ReponseHttpTest ServeurHttpTest::reponsePour(const std::string& cible) const
{
    std::lock_guard verrou(mutex_);
    if (auto i = reponses_.find(cible); i != reponses_.end())
        return i->second;
    // "/page?x=1" with no exact entry falls back to "/page"; a target without '?' is looked up
    // twice under the same key.
    if (auto i = reponses_.find(cible.substr(0, cible.find('?'))); i != reponses_.end())
        return i->second;
    return parDefaut_;
}

bool ServeurHttpTest::attendre(int fd, short evenement)
{
    for (;;) {
        pollfd p[2] = {{fd, evenement, 0}, {reveil_[0], POLLIN, 0}};
        const int n = poll(p, 2, -1);
        // The wake pipe wins over a ready socket, so stopping is never held up by a busy client.
        if (arret_ || (n > 0 && p[1].revents != 0))
            return false;
        if (n > 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

void ServeurHttpTest::boucle()
{
    while (attendre(ecoute_, POLLIN)) {
        const int client = accept4(ecoute_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // Clients are served one at a time: a slow or silent client holds up the next connections
        // until it ends or the server stops.
        servir(client);
        close(client);
    }
}

void ServeurHttpTest::servir(int client)
{
    // Request head, read until the blank line.
    std::string tete;
    std::size_t fin = std::string::npos;
    while (fin == std::string::npos) {
        // Checked before each read, so a head may pass TeteMax by up to one buffer before it is
        // dropped.
        if (tete.size() > TeteMax || !attendre(client, POLLIN))
            return;
        char tampon[4096];
        const ssize_t n = recv(client, tampon, sizeof tampon, MSG_DONTWAIT);
        // End of stream or a read error drops the request without a reply or a log entry.
        if (n <= 0)
            return;
        tete.append(tampon, static_cast<std::size_t>(n));
        fin = tete.find("\r\n\r\n");
    }
    // Bytes after the blank line, such as a request body, are discarded.
    tete.resize(fin + 4);
    {
        std::lock_guard verrou(mutex_);
        requetes_.push_back(tete);
    }

    // Request line: METHOD SP target SP version.
    const std::size_t debutCible = tete.find(' ');
    const std::size_t finCible = debutCible == std::string::npos ? debutCible : tete.find(' ', debutCible + 1);
    // "GET /a?b HTTP/1.0" gives "/a?b"; a line without two spaces gives an empty target.
    const std::string cible
        = finCible == std::string::npos ? std::string() : tete.substr(debutCible + 1, finCible - debutCible - 1);
    const ReponseHttpTest reponse = reponsePour(cible);

    if (reponse.delai.count() > 0) {
        pollfd p{reveil_[0], POLLIN, 0};
        // The delay waits on the wake pipe, so destruction cuts it short and nothing is sent.
        if (poll(&p, 1, static_cast<int>(reponse.delai.count())) > 0 || arret_)
            return;
    }

    std::string envoi = "HTTP/1.0 " + std::to_string(reponse.statut) + " " + Raison(reponse.statut) + "\r\n";
    bool longueurDonnee = false;
    for (const auto& [nom, valeur] : reponse.entetes) {
        envoi += nom + ": " + valeur + "\r\n";
        // A Content-Length among the given headers, in any case, suppresses the computed one, so a
        // test can announce a length that differs from the body.
        longueurDonnee = longueurDonnee || EgalSansCasse(nom, "Content-Length");
    }
    if (!longueurDonnee)
        envoi += "Content-Length: " + std::to_string(reponse.corps.size()) + "\r\n";
    envoi += "\r\n";
    envoi += reponse.corps;

    std::size_t envoye = 0;
    const auto debut = std::chrono::steady_clock::now();
    while (envoye < envoi.size()) {
        std::size_t permis = envoi.size();
        if (reponse.debit > 0) {
            // The allowance grows with the time since the first byte; wait for the next slice.
            const auto ecoule = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - debut);
            // debit is bytes per second with a 10 ms head start: at debit 1000, 10 bytes may go at
            // once and 100 after 90 ms.
            permis = std::min(envoi.size(), static_cast<std::size_t>(reponse.debit * (ecoule.count() + 10000) / 1000000));
            if (permis <= envoye) {
                pollfd p{reveil_[0], POLLIN, 0};
                // Waits the next 10 ms slice on the wake pipe.
                if (poll(&p, 1, 10) > 0 || arret_)
                    return;
                continue;
            }
        }
        if (!attendre(client, POLLOUT))
            return;
        const ssize_t n = send(client, envoi.data() + envoye, permis - envoye, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            // A full socket buffer is retried after waiting again for POLLOUT.
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return;
        }
        envoye += static_cast<std::size_t>(n);
    }
    // Half-closing marks the end of the reply; boucle closes the socket.
    shutdown(client, SHUT_WR);
}

int PortFerme()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("PortFerme: socket");
    const sockaddr_in a = AdresseLocale(0);
    // Binding to port 0 and closing yields a port with nothing listening, for connection-refused
    // tests.
    const int port = bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 ? PortDe(fd) : 0;
    close(fd);
    if (port == 0)
        throw std::runtime_error("PortFerme: bind");
    return port;
}

} // namespace kv
