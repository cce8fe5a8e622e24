#pragma once
// A scripted HTTP server on 127.0.0.1 for tests: it records each request head byte for byte and
// answers from a script, one connection at a time, closing each connection after its answer.
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kv {

struct ReponseHttpTest {
    int statut = 200;
    // Sent in this order. Content-Length is added after them unless the script gives one.
    std::vector<std::pair<std::string, std::string>> entetes;
    std::string corps;
    // Wait before answering (after the whole request head was read).
    std::chrono::milliseconds delai{0};
    // Bytes per second of the whole answer, sent in slices every 10 ms; 0: as fast as it goes.
    long long debit = 0;
};

class ServeurHttpTest {
public:
    // Starts listening on an ephemeral port of 127.0.0.1; throws std::runtime_error if it cannot.
    explicit ServeurHttpTest(ReponseHttpTest parDefaut = {});
    // Stops the server thread and joins it; a pending delay, read or write is cut short.
    ~ServeurHttpTest();
    ServeurHttpTest(const ServeurHttpTest&) = delete;
    ServeurHttpTest& operator=(const ServeurHttpTest&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + chemin (chemin begins with '/').
    std::string url(const std::string& chemin) const;

    // Answer for a request target: an exact match of the target (with its query) wins, then a
    // match of its path without the query, then the default answer.
    void definirReponse(const std::string& chemin, ReponseHttpTest reponse);
    void definirReponseParDefaut(ReponseHttpTest reponse);

    // Every request head received, in order: the request line and headers, exactly as sent,
    // up to and including the "\r\n\r\n" that ends them.
    std::vector<std::string> requetes() const;

private:
    void boucle();
    bool attendre(int fd, short evenement); // false once stopping
    void servir(int client);
    ReponseHttpTest reponsePour(const std::string& cible) const;

    int ecoute_ = -1;
    int reveil_[2] = {-1, -1}; // written by the destructor to wake the server thread
    int port_ = 0;
    std::atomic<bool> arret_{false};
    mutable std::mutex mutex_;
    ReponseHttpTest parDefaut_;
    std::map<std::string, ReponseHttpTest> reponses_;
    std::vector<std::string> requetes_;
    std::thread fil_;
};

// A port of 127.0.0.1 where nothing listens (bound, read, then closed again).
int PortFerme();

} // namespace kv
