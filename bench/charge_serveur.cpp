// Load on kv_serveur: N clients, each on its own thread, send M publications one after the other
// through the suite's own HTTP client (one HTTP/1.0 connection per request, as "Publier !" does).
// Prints the requests sent, answered 200 and failed, the wall time, the requests per second and
// the slowest answer, then the rows the database holds (it must be empty before the run:
// charge_serveur.sh sees to it).
//
//   bench_charge_serveur URL_SERVEUR BASE [--clients N] [--envois M] [--inactives I] [--lentes L]
//   bench_charge_serveur URL_SERVEUR --grosses-requetes PID
//
// --inactives / --lentes: meanwhile, I connections that send nothing and L "slowloris" clients
// (one more header byte per second, never ending) are held open, each reopened as soon as the
// server closes it; they come from 127.0.0.2, 127.0.0.3, … (50 per address), the publishing
// clients from 127.0.0.1. Loopback only, bounded in count and time.
// --grosses-requetes: a 150 MB request target, then a million header lines, against the server
// whose process is PID; prints each status and the server's peak resident size (VmHWM).
#include "programs/kv_serveur/BaseResultats.h"
#include "platform/KVErreur.h"
#include "platform/KVHttp.h"

#include <QCoreApplication>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

struct Adresse {
    std::string hote = "127.0.0.1";
    int port = 0;
};

// "http://127.0.0.1:8080" → host and port (loopback addresses only: this is a local load).
bool LireUrl(const std::string& url, Adresse& a)
{
    const std::string debut = "http://";
    if (url.rfind(debut, 0) != 0)
        return false;
    const std::string reste = url.substr(debut.size());
    const auto deuxPoints = reste.rfind(':');
    if (deuxPoints == std::string::npos)
        return false;
    a.hote = reste.substr(0, deuxPoints);
    a.port = std::atoi(reste.substr(deuxPoints + 1).c_str());
    return a.hote.rfind("127.", 0) == 0 && a.port > 0;
}

// A TCP connection from `source` (a loopback address) to the server; -1 on failure.
int Connecter(const Adresse& serveur, const std::string& source)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &local.sin_addr);
    sockaddr_in distant{};
    distant.sin_family = AF_INET;
    distant.sin_port = htons(static_cast<uint16_t>(serveur.port));
    ::inet_pton(AF_INET, serveur.hote.c_str(), &distant.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
        || ::connect(fd, reinterpret_cast<sockaddr*>(&distant), sizeof distant) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Idle and slowloris connections held open until `fin`, reopened when the server closes them.
class Assaillants {
public:
    Assaillants(const Adresse& serveur, int inactives, int lentes) : serveur_(serveur)
    {
        for (int k = 0; k < inactives + lentes; ++k)
            liens_.push_back({-1, k >= inactives, Source(k)});
        for (Lien& l : liens_)
            Ouvrir(l);
        fil_ = std::thread([this] { Tenir(); });
    }
    ~Assaillants()
    {
        fin_ = true;
        fil_.join();
        for (Lien& l : liens_)
            if (l.fd >= 0)
                ::close(l.fd);
    }
    int ouvertes() const
    {
        return static_cast<int>(std::count_if(liens_.begin(), liens_.end(), [](const Lien& l) { return l.fd >= 0; }));
    }
    long reouvertures() const { return reouvertures_; }

private:
    struct Lien {
        int fd;
        bool lente;
        std::string source;
    };
    static std::string Source(int k) { return "127.0.0." + std::to_string(2 + k / 50); }
    void Ouvrir(Lien& l)
    {
        l.fd = Connecter(serveur_, l.source);
        if (l.fd >= 0 && l.lente) {
            static const char debut[] = "GET /testhttp/http1ko.htm HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Lent: ";
            if (::send(l.fd, debut, sizeof debut - 1, MSG_NOSIGNAL) < 0) {
                ::close(l.fd);
                l.fd = -1;
            }
        }
    }
    void Tenir()
    {
        auto goutte = Horloge::now();
        while (!fin_) {
            std::vector<pollfd> attente;
            for (const Lien& l : liens_)
                if (l.fd >= 0)
                    attente.push_back({l.fd, POLLIN, 0});
            ::poll(attente.data(), attente.size(), 100);
            std::size_t i = 0;
            for (Lien& l : liens_) {
                if (l.fd < 0) {
                    Ouvrir(l);
                    continue;
                }
                const pollfd& p = attente[i++];
                if (p.revents != 0) {
                    // Closed (or answered, then closed): drop it and come back.
                    char tampon[4096];
                    if (::recv(l.fd, tampon, sizeof tampon, MSG_DONTWAIT) <= 0 || (p.revents & (POLLHUP | POLLERR))) {
                        ::close(l.fd);
                        l.fd = -1;
                        ++reouvertures_;
                        Ouvrir(l);
                    }
                }
            }
            if (Horloge::now() - goutte > std::chrono::seconds(1)) {
                goutte = Horloge::now();
                for (const Lien& l : liens_) {
                    // A failed byte shows up as a close at the next poll.
                    if (l.fd >= 0 && l.lente && ::send(l.fd, "a", 1, MSG_NOSIGNAL | MSG_DONTWAIT) < 0) {
                    }
                }
            }
        }
    }

    Adresse serveur_;
    std::vector<Lien> liens_;
    std::atomic<bool> fin_{false};
    std::atomic<long> reouvertures_{0};
    std::thread fil_;
};

long PicKo(long pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string ligne;
    while (std::getline(f, ligne))
        if (ligne.rfind("VmHWM:", 0) == 0)
            return std::atol(ligne.c_str() + 6);
    return -1;
}

// Sends `debut`, then `motif` until `total` bytes or an answer; returns the status (0: none).
int GrosseRequete(const Adresse& serveur, const std::string& debut, const std::string& motif, long long total,
                  long long& envoye)
{
    const int fd = Connecter(serveur, "127.0.0.1");
    if (fd < 0)
        return 0;
    std::string bloc;
    while (bloc.size() < (1u << 20))
        bloc += motif;
    envoye = ::send(fd, debut.data(), debut.size(), MSG_NOSIGNAL);
    std::string recu;
    char tampon[4096];
    while (envoye < total) {
        pollfd p{fd, POLLIN | POLLOUT, 0};
        ::poll(&p, 1, 5000);
        if (p.revents & POLLIN) {
            const auto n = ::recv(fd, tampon, sizeof tampon, 0);
            if (n > 0)
                recu.append(tampon, static_cast<std::size_t>(n));
            break;
        }
        if (p.revents & (POLLHUP | POLLERR))
            break;
        const auto n = ::send(fd, bloc.data(), static_cast<std::size_t>(std::min<long long>(bloc.size(), total - envoye)),
                              MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno != EAGAIN)
            break;
        envoye += std::max<long long>(n, 0);
    }
    timeval delai{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &delai, sizeof delai);
    for (ssize_t n; recu.find("\r\n") == std::string::npos && (n = ::recv(fd, tampon, sizeof tampon, 0)) > 0;)
        recu.append(tampon, static_cast<std::size_t>(n));
    ::close(fd);
    return recu.rfind("HTTP/1.", 0) == 0 ? std::atoi(recu.c_str() + 9) : 0;
}

int GrossesRequetes(const Adresse& serveur, long pid)
{
    std::printf("pic de mémoire du serveur avant : %ld Kio\n", PicKo(pid));
    long long envoye = 0;
    const int url = GrosseRequete(serveur, "GET /indices/submit.php?c=", "a", 150'000'000LL, envoye);
    std::printf("adresse de 150 Mo : réponse %d après %lld octets envoyés ; pic : %ld Kio\n", url, envoye, PicKo(pid));
    const int entetes = GrosseRequete(serveur, "GET / HTTP/1.1\r\n", "X-A: b\r\n", 8'000'000LL, envoye);
    std::printf("un million d'en-têtes : réponse %d après %lld octets envoyés ; pic : %ld Kio\n", entetes, envoye, PicKo(pid));
    const long pic = PicKo(pid);
    std::printf("pic de mémoire du serveur : %.1f Mo (limite : 50 Mo)\n", pic / 1024.0);
    return url == 414 && entetes == 431 && pic > 0 && pic < 50 * 1024 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage : %s URL_SERVEUR BASE [--clients N] [--envois M] [--inactives I] [--lentes L]\n"
                             "        %s URL_SERVEUR --grosses-requetes PID\n", argv[0], argv[0]);
        return 2;
    }
    const std::string url = argv[1];
    Adresse serveur;
    if (!LireUrl(url, serveur)) {
        std::fprintf(stderr, "Adresse incorrecte : %s (http://127.x.x.x:PORT attendu : mesure locale seulement).\n", url.c_str());
        return 2;
    }
    if (std::strcmp(argv[2], "--grosses-requetes") == 0)
        return argc > 3 ? GrossesRequetes(serveur, std::atol(argv[3])) : 2;

    const QString base = QString::fromLocal8Bit(argv[2]);
    int clients = 50;
    int envois = 200;
    int inactives = 0;
    int lentes = 0;
    for (int k = 3; k + 1 < argc; k += 2) {
        if (std::strcmp(argv[k], "--clients") == 0)
            clients = std::atoi(argv[k + 1]);
        else if (std::strcmp(argv[k], "--envois") == 0)
            envois = std::atoi(argv[k + 1]);
        else if (std::strcmp(argv[k], "--inactives") == 0)
            inactives = std::clamp(std::atoi(argv[k + 1]), 0, 5000);
        else if (std::strcmp(argv[k], "--lentes") == 0)
            lentes = std::clamp(std::atoi(argv[k + 1]), 0, 5000);
    }

    // libcurl's global set-up is not thread-safe: one request first, on this thread.
    if (!kv::RequeteGet(url + "/testhttp/http1ko.htm").reussi) {
        std::fprintf(stderr, "Le serveur %s ne répond pas.\n", url.c_str());
        return 1;
    }

    std::unique_ptr<Assaillants> assaillants;
    if (inactives + lentes > 0) {
        assaillants = std::make_unique<Assaillants>(serveur, inactives, lentes);
        std::printf("tenues ouvertes : %d connexions inactives et %d lentes (%d ouvertes au départ)\n", inactives, lentes,
                    assaillants->ouvertes());
    }

    std::atomic<long> reussis{0}, echecs{0}, lentesPlusDe1s{0};
    std::mutex verrou;
    double pire = 0;
    std::vector<std::thread> fils;
    const auto debut = Horloge::now();
    for (int c = 0; c < clients; ++c)
        fils.emplace_back([&, c] {
            kv::OptionsHttp options;
            options.delaiTotalMs = 10000;
            for (int k = 0; k < envois; ++k) {
                const std::string cible = url + "/indices/submit.php?c=CPU&i=F6M15S11T0&d=Client%20" + std::to_string(c)
                                          + "%20envoi%20" + std::to_string(k) + "&v=" + std::to_string(1000 + k)
                                          + "&v2=900&v3=1100&o=n&m=";
                const auto t0 = Horloge::now();
                const bool ok = kv::RequeteGet(cible, options).reussi;
                const double duree = std::chrono::duration<double>(Horloge::now() - t0).count();
                if (ok)
                    ++reussis;
                else
                    ++echecs;
                if (duree > 1.0)
                    ++lentesPlusDe1s;
                const std::lock_guard garde(verrou);
                pire = std::max(pire, duree);
            }
        });
    for (std::thread& f : fils)
        f.join();
    const double secondes = std::chrono::duration<double>(Horloge::now() - debut).count();
    if (assaillants)
        std::printf("connexions inactives ou lentes fermées par le serveur puis rouvertes : %ld\n", assaillants->reouvertures());
    assaillants.reset();

    const long envoyes = static_cast<long>(clients) * envois;
    std::printf("clients : %d x %d envois\n", clients, envois);
    std::printf("envoyés : %ld, réponses 200 : %ld, échecs : %ld\n", envoyes, reussis.load(), echecs.load());
    std::printf("durée : %.2f s, %.0f requêtes par seconde\n", secondes, envoyes / secondes);
    std::printf("réponse la plus lente : %.3f s ; plus de 1 s : %ld\n", pire, lentesPlusDe1s.load());
    try {
        const kv::serveur::BaseResultats lecture(base, QStringLiteral("charge"));
        const qint64 stockes = lecture.Nombre();
        std::printf("enregistrés dans la base : %lld%s\n", static_cast<long long>(stockes),
                    stockes == envoyes ? " (égal au nombre envoyé)" : " (DIFFÉRENT du nombre envoyé)");
        // Under attack, every publication must also be answered within a second.
        const bool delaisTenus = !(inactives + lentes > 0 && lentesPlusDe1s > 0);
        return stockes == envoyes && echecs == 0 && delaisTenus ? 0 : 1;
    } catch (const kv::Erreur& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
