#pragma once
// The connections of kv_serveur before the HTTP parser sees them: how many, how long, how large.
// EcouteLimitee accepts (with its own accept loop, so that a lack of file descriptors pauses it
// instead of spinning), refuses beyond the caps, and gives each socket a GardeConnexion that reads
// the request line and header fields as they arrive: nothing larger than LongueurMaxRequete is ever
// buffered, an unreadable request (garbage, a TLS handshake) is answered 400, a request whose head
// does not complete in time is answered 408, an idle connection is closed.
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_set>

class QSocketNotifier;
class QTcpSocket;

namespace kv::serveur {

// Longest request target accepted (path and query), and longest header block.
inline constexpr qsizetype LongueurMaxRequete = 8192;

struct LimitesConnexions {
    std::chrono::milliseconds inactivite{10000};  // a connection with nothing to do is closed
    std::chrono::milliseconds entetes{10000};     // a request's line and header fields, from its first byte
    int maxParClient = 64;                        // connections from one address (a club behind one router)
    int maxTotal = 2000;                          // connections in all; beyond: 503
};

// An HTTP/1.1 answer as bytes, with its Content-Length (and "Connection: close" when `fermer`).
QByteArray EnteteReponse(int statut, const QByteArray& type, qsizetype taille, bool fermer);

// What the guard learnt of one request whose head was accepted, for the server that answers it.
struct InfoRequete {
    QByteArray cible;     // the request target exactly as sent
    bool fermer = false;  // "Connection: close", or HTTP/1.0 without keep-alive
};

class EcouteLimitee;

class GardeConnexion : public QObject {
public:
    GardeConnexion(QTcpSocket* socket, EcouteLimitee* ecoute);
    ~GardeConnexion() override;

    static GardeConnexion* De(QTcpSocket* socket);
    // The next request handed to the HTTP server (in the order they came).
    InfoRequete Suivante();
    // An answer was written: closes when that request asked for it.
    void ReponseEcrite(bool fermer);
    // After the HTTP server's own readyRead handler (connected once it has the socket).
    void ApresLecture();
    void Detacher() { ecoute_ = nullptr; }
    // Called by the listener's sweep; `maintenant` on the steady clock.
    void Verifier(std::chrono::steady_clock::time_point maintenant);

private:
    friend class EcouteLimitee;
    enum class Etat { Attente, Ligne, Entetes, Corps, Fermeture };
    void AvantLecture();
    void Examiner(const char* octets, qsizetype n);
    bool FinLigne();
    bool FinEntetes();
    void Refuser(int statut, const QString& raison);
    void Clore();

    QTcpSocket* socket_;
    EcouteLimitee* ecoute_;
    QHostAddress client_;
    bool compteClient_ = false;  // counted in its client's share
    Etat etat_ = Etat::Attente;
    qint64 reste_ = 0;  // bytes the HTTP parser left unread after its last pass
    QByteArray ligne_;
    QByteArray entetes_;
    QByteArray cible_;
    QByteArray methode_;
    bool http10_ = false;
    qint64 corpsRestant_ = 0;
    int enCours_ = 0;  // requests handed over and not answered yet
    std::deque<InfoRequete> file_;
    std::chrono::steady_clock::time_point debutTete_;
    std::chrono::steady_clock::time_point activite_;
    std::chrono::steady_clock::time_point fermeture_;
};

class EcouteLimitee : public QTcpServer {
public:
    // `journal` gets one line per connection refused or request rejected here: client, request
    // (as far as it came), status.
    using Journal = std::function<void(const QString& client, const QString& requete, int statut, qsizetype taille)>;
    EcouteLimitee(const LimitesConnexions& limites, Journal journal, QObject* parent = nullptr);
    ~EcouteLimitee() override;

    // listen(), then accepting through our own loop.
    bool Ecouter(const QHostAddress& adresse, quint16 port);
    // Stops accepting and closes the listening socket.
    void Fermer();

    const LimitesConnexions& limites() const { return limites_; }
    int connexions() const { return static_cast<int>(gardes_.size()); }
    void Journaliser(const QString& client, const QString& requete, int statut, qsizetype taille) const;

private:
    friend class GardeConnexion;
    void Accepter();
    void Enregistrer(GardeConnexion* g);
    void LibererClient(GardeConnexion* g);
    void Oublier(GardeConnexion* g);
    void Balayer();

    LimitesConnexions limites_;
    Journal journal_;
    QSocketNotifier* notificateur_ = nullptr;
    QTimer reprise_;
    QTimer balayage_;
    QHash<QHostAddress, int> parClient_;
    std::unordered_set<GardeConnexion*> gardes_;
    bool pauseJournalisee_ = false;
};

} // namespace kv::serveur
