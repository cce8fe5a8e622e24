#include "programs/kv_serveur/Connexions.h"

#include <QSocketNotifier>
#include <QTcpSocket>

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace kv::serveur {

namespace {

using Horloge = std::chrono::steady_clock;

// Most bytes a socket reads ahead of the parser: a whole accepted request (line, header fields
// and a small body) fits; a larger one is refused before this fills up.
constexpr qint64 TamponLecture = 64 * 1024;
// Room for the method and the version around the longest target.
constexpr qsizetype LongueurMaxLigne = LongueurMaxRequete + 32;
// Connections accepted in one pass before the event loop gets its turn.
constexpr int AcceptationsParPassage = 64;

const QByteArray TypeTexte = QByteArrayLiteral("text/plain; charset=utf-8");

const char* Raison(int statut)
{
    switch (statut) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}

bool EstHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Every '%' followed by two hex digits.
bool PourcentsCorrects(const QByteArray& t)
{
    for (qsizetype k = 0; k < t.size(); ++k) {
        if (t[k] != '%')
            continue;
        if (k + 2 >= t.size() || !EstHex(t[k + 1]) || !EstHex(t[k + 2]))
            return false;
        k += 2;
    }
    return true;
}

// A method is a token of letters; anything else is not HTTP.
bool EstMethode(const QByteArray& m)
{
    if (m.isEmpty() || m.size() > 16)
        return false;
    return std::all_of(m.begin(), m.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool EstImprimable(char c)
{
    return c >= 0x20 && c < 0x7F;
}

// The request line as far as it came, for the log ("METHOD target"): printable ASCII, cut short.
QString PourJournal(QByteArray ligne)
{
    if (const qsizetype version = ligne.lastIndexOf(" HTTP/"); version > 0)
        ligne.truncate(version);
    QString t;
    for (const char c : ligne.left(300))
        t += EstImprimable(c) ? QChar(c) : QChar('?');
    if (ligne.size() > 300)
        t += QStringLiteral("…");
    return t;
}

} // namespace

QByteArray EnteteReponse(int statut, const QByteArray& type, qsizetype taille, bool fermer)
{
    QByteArray e;
    e.reserve(160);
    e += "HTTP/1.1 " + QByteArray::number(statut) + ' ' + Raison(statut) + "\r\nContent-Type: " + type
        + "\r\nContent-Length: " + QByteArray::number(taille) + "\r\n";
    if (fermer)
        e += "Connection: close\r\n";
    e += "\r\n";
    return e;
}

// ---------------------------------------------------------------------------------------------

GardeConnexion::GardeConnexion(QTcpSocket* socket, EcouteLimitee* ecoute)
    : QObject(socket), socket_(socket), ecoute_(ecoute), activite_(Horloge::now())
{
    socket_->setReadBufferSize(TamponLecture);
    // Connected before the HTTP server's handler: sees every byte before it is parsed.
    connect(socket_, &QTcpSocket::readyRead, this, &GardeConnexion::AvantLecture);
    connect(socket_, &QTcpSocket::bytesWritten, this, [this] {
        activite_ = Horloge::now();
        if (etat_ == Etat::Fermeture && socket_->bytesToWrite() == 0)
            ::shutdown(static_cast<int>(socket_->socketDescriptor()), SHUT_WR);
    });
    // Counted out as soon as it is gone, not when the socket object is deleted later.
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        if (ecoute_)
            ecoute_->Oublier(this);
        ecoute_ = nullptr;
    });
    client_ = socket_->peerAddress();
    ecoute_->Enregistrer(this);
}

GardeConnexion::~GardeConnexion()
{
    if (ecoute_)
        ecoute_->Oublier(this);
}

GardeConnexion* GardeConnexion::De(QTcpSocket* socket)
{
    // No Q_OBJECT here (no moc for this library): findChild would not tell the types apart.
    if (socket) {
        for (QObject* enfant : socket->children()) {
            if (auto* g = dynamic_cast<GardeConnexion*>(enfant))
                return g;
        }
    }
    return nullptr;
}

InfoRequete GardeConnexion::Suivante()
{
    if (file_.empty())
        return {};
    InfoRequete r = std::move(file_.front());
    file_.pop_front();
    return r;
}

void GardeConnexion::ReponseEcrite(bool fermer)
{
    activite_ = Horloge::now();
    if (enCours_ > 0)
        --enCours_;
    if (!fermer || etat_ == Etat::Fermeture)
        return;
    if (etat_ == Etat::Attente && socket_->bytesAvailable() == 0) {
        // Nothing left unread: an ordinary close, once the answer has left.
        etat_ = Etat::Fermeture;
        fermeture_ = Horloge::now();
        if (ecoute_)
            ecoute_->LibererClient(this);
        socket_->disconnectFromHost();
        return;
    }
    Clore();
}

void GardeConnexion::AvantLecture()
{
    if (etat_ == Etat::Fermeture) {
        // Read and dropped: the answer is on its way and the client may still be sending.
        if (socket_->isTransactionStarted())
            socket_->commitTransaction();
        socket_->skip(socket_->bytesAvailable());
        return;
    }
    const qint64 dispo = socket_->bytesAvailable();
    const qint64 nouveaux = dispo - reste_;
    reste_ = dispo;
    if (nouveaux <= 0)
        return;
    activite_ = Horloge::now();
    const QByteArray tout = socket_->peek(dispo);
    Examiner(tout.constData() + (tout.size() - nouveaux), nouveaux);
}

void GardeConnexion::ApresLecture()
{
    if (etat_ != Etat::Fermeture)
        reste_ = socket_->bytesAvailable();
}

void GardeConnexion::Examiner(const char* octets, qsizetype n)
{
    for (qsizetype k = 0; k < n && etat_ != Etat::Fermeture; ++k) {
        const char c = octets[k];
        switch (etat_) {
        case Etat::Attente:
            // Blank space between requests is skipped, as the parser does.
            if (c == '\r' || c == '\n' || c == ' ' || c == '\t' || c == '\v')
                break;
            etat_ = Etat::Ligne;
            debutTete_ = Horloge::now();
            ligne_.clear();
            if (!EstImprimable(c)) {
                // 0x16: a TLS handshake sent to this plain HTTP port.
                Refuser(400, c == 0x16 ? QStringLiteral("connexion chiffrée (HTTPS) sur un serveur HTTP")
                                       : QStringLiteral("requête illisible"));
                break;
            }
            ligne_ += c;
            break;
        case Etat::Ligne:
            if (c == '\n') {
                FinLigne();
                break;
            }
            if (c != '\r' && !EstImprimable(c)) {
                Refuser(400, QStringLiteral("requête illisible"));
                break;
            }
            ligne_ += c;
            if (ligne_.size() > LongueurMaxLigne) {
                const qsizetype espace = ligne_.indexOf(' ');
                if (espace > 0 && EstMethode(ligne_.left(espace)))
                    Refuser(414, QStringLiteral("adresse de plus de %1 octets").arg(LongueurMaxRequete));
                else
                    Refuser(400, QStringLiteral("requête illisible"));
            }
            break;
        case Etat::Entetes:
            entetes_ += c;
            if (entetes_.size() > LongueurMaxRequete) {
                Refuser(431, QStringLiteral("en-têtes de plus de %1 octets").arg(LongueurMaxRequete));
                break;
            }
            if (c == '\n' && (entetes_.size() == 1 || entetes_.endsWith("\n\n") || entetes_.endsWith("\n\r\n")
                              || entetes_ == "\r\n"))
                FinEntetes();
            break;
        case Etat::Corps: {
            const qint64 pris = std::min<qint64>(corpsRestant_, n - k);
            corpsRestant_ -= pris;
            k += pris - 1;
            if (corpsRestant_ == 0)
                etat_ = Etat::Attente;
            break;
        }
        case Etat::Fermeture:
            break;
        }
    }
}

bool GardeConnexion::FinLigne()
{
    if (ligne_.endsWith('\r'))
        ligne_.chop(1);
    // METHOD SP target SP HTTP/x.y (runs of spaces allowed, as the parser allows them).
    const QList<QByteArray> parties = ligne_.simplified().split(' ');
    if (parties.size() != 3 || !EstMethode(parties[0]) || parties[2].size() != 8 || !parties[2].startsWith("HTTP/")
        || parties[2][6] != '.' || parties[2][5] < '0' || parties[2][5] > '9' || parties[2][7] < '0' || parties[2][7] > '9') {
        Refuser(400, QStringLiteral("requête illisible"));
        return false;
    }
    methode_ = parties[0];
    cible_ = parties[1];
    http10_ = parties[2] == "HTTP/1.0" || parties[2][5] == '0';
    if (cible_.size() > LongueurMaxRequete) {
        Refuser(414, QStringLiteral("adresse de plus de %1 octets").arg(LongueurMaxRequete));
        return false;
    }
    if (!PourcentsCorrects(cible_)) {
        Refuser(400, QStringLiteral("encodage %XX incorrect dans l'adresse"));
        return false;
    }
    etat_ = Etat::Entetes;
    entetes_.clear();
    return true;
}

bool GardeConnexion::FinEntetes()
{
    bool fermer = http10_;
    bool corpsRefuse = false;
    qint64 longueur = 0;
    bool longueurVue = false;
    for (const QByteArray& brute : entetes_.split('\n')) {
        const QByteArray ligne = brute.trimmed();
        const qsizetype deuxPoints = ligne.indexOf(':');
        if (deuxPoints <= 0)
            continue;
        const QByteArray nom = ligne.left(deuxPoints).trimmed().toLower();
        const QByteArray valeur = ligne.mid(deuxPoints + 1).trimmed();
        if (nom == "connection") {
            for (const QByteArray& jeton : valeur.toLower().split(',')) {
                if (jeton.trimmed() == "close")
                    fermer = true;
                else if (jeton.trimmed() == "keep-alive" && http10_)
                    fermer = false;
            }
        } else if (nom == "content-length") {
            bool ok = false;
            const qint64 v = valeur.toLongLong(&ok);
            // Two lengths, a strange one or a large one: no body is wanted here anyway.
            if (!ok || v < 0 || v > LongueurMaxRequete || longueurVue)
                corpsRefuse = true;
            longueur = v;
            longueurVue = true;
        } else if (nom == "transfer-encoding") {
            corpsRefuse = true;
        }
    }
    entetes_.clear();
    if (corpsRefuse) {
        if (methode_ == "GET")
            Refuser(400, QStringLiteral("une requête GET n'a pas de corps"));
        else
            Refuser(405, QStringLiteral("seule la méthode GET est acceptée"));
        return false;
    }
    file_.push_back({cible_, fermer});
    ++enCours_;
    corpsRestant_ = longueur;
    etat_ = longueur > 0 ? Etat::Corps : Etat::Attente;
    activite_ = Horloge::now();
    return true;
}

void GardeConnexion::Refuser(int statut, const QString& raison)
{
    const QByteArray corps = (QStringLiteral("Requête refusée : ") + raison + QLatin1Char('\n')).toUtf8();
    socket_->write(EnteteReponse(statut, TypeTexte, corps.size(), true) + corps);
    if (ecoute_)
        ecoute_->Journaliser(client_.toString(), PourJournal(ligne_), statut, corps.size());
    Clore();
}

void GardeConnexion::Clore()
{
    // The HTTP parser never sees this socket again; what the client still sends is dropped
    // while the answer leaves, then the socket is closed (a close with unread data would reset
    // the connection and lose the answer).
    disconnect(socket_, &QTcpSocket::readyRead, nullptr, nullptr);
    connect(socket_, &QTcpSocket::readyRead, this, &GardeConnexion::AvantLecture);
    etat_ = Etat::Fermeture;
    fermeture_ = Horloge::now();
    // On its way out: no longer held against its client's share (the total still counts it).
    if (ecoute_)
        ecoute_->LibererClient(this);
    file_.clear();
    if (socket_->isTransactionStarted())
        socket_->commitTransaction();
    socket_->skip(socket_->bytesAvailable());
    socket_->flush();
    if (socket_->bytesToWrite() == 0 && socket_->state() == QAbstractSocket::ConnectedState)
        ::shutdown(static_cast<int>(socket_->socketDescriptor()), SHUT_WR);
}

void GardeConnexion::Verifier(Horloge::time_point maintenant)
{
    if (!ecoute_ || socket_->state() == QAbstractSocket::UnconnectedState)
        return;
    const LimitesConnexions& l = ecoute_->limites();
    if (etat_ == Etat::Fermeture) {
        // A client that neither reads its answer nor closes.
        if (maintenant - fermeture_ > l.inactivite)
            socket_->abort();
        return;
    }
    if (socket_->state() != QAbstractSocket::ConnectedState)
        return;
    switch (etat_) {
    case Etat::Fermeture:
        break;
    case Etat::Ligne:
    case Etat::Entetes:
        if (maintenant - debutTete_ > l.entetes)
            Refuser(408, QStringLiteral("requête incomplète après %1 ms")
                             .arg(std::chrono::duration_cast<std::chrono::milliseconds>(l.entetes).count()));
        break;
    case Etat::Attente:
    case Etat::Corps:
        // A request being answered is the server's business; otherwise silence ends it.
        if (enCours_ == 0 && maintenant - activite_ > l.inactivite) {
            etat_ = Etat::Fermeture;
            fermeture_ = maintenant;
            socket_->abort();
        }
        break;
    }
}

// ---------------------------------------------------------------------------------------------

EcouteLimitee::EcouteLimitee(const LimitesConnexions& limites, Journal journal, QObject* parent)
    : QTcpServer(parent), limites_(limites), journal_(std::move(journal))
{
    reprise_.setSingleShot(true);
    reprise_.setInterval(std::chrono::milliseconds(100));
    connect(&reprise_, &QTimer::timeout, this, [this] {
        if (notificateur_) {
            notificateur_->setEnabled(true);
            Accepter();
        }
    });
    const auto plusCourt = std::min(limites_.inactivite, limites_.entetes);
    balayage_.setInterval(std::clamp(plusCourt / 8, std::chrono::milliseconds(5), std::chrono::milliseconds(500)));
    connect(&balayage_, &QTimer::timeout, this, &EcouteLimitee::Balayer);
}

EcouteLimitee::~EcouteLimitee()
{
    // The sockets, our children, go after us: their guards must not call back.
    for (GardeConnexion* g : gardes_)
        g->Detacher();
}

bool EcouteLimitee::Ecouter(const QHostAddress& adresse, quint16 port)
{
    // Qt's 50 is soon full when many clients connect at once: the kernel then drops their SYN
    // and they wait a whole second to try again.
    setListenBacklogSize(std::clamp(limites_.maxTotal, 128, 4096));
    if (!listen(adresse, port))
        return false;
    // QTcpServer's own accept stops for good on EMFILE: this loop pauses and resumes instead.
    pauseAccepting();
    notificateur_ = new QSocketNotifier(socketDescriptor(), QSocketNotifier::Read, this);
    connect(notificateur_, &QSocketNotifier::activated, this, &EcouteLimitee::Accepter);
    balayage_.start();
    return true;
}

void EcouteLimitee::Fermer()
{
    delete notificateur_;
    notificateur_ = nullptr;
    reprise_.stop();
    close();
}

void EcouteLimitee::Journaliser(const QString& client, const QString& requete, int statut, qsizetype taille) const
{
    if (journal_)
        journal_(client, requete, statut, taille);
}

void EcouteLimitee::Accepter()
{
    if (!notificateur_)
        return;
    for (int k = 0; k < AcceptationsParPassage; ++k) {
        sockaddr_storage adresse{};
        socklen_t longueur = sizeof adresse;
        const int fd = ::accept4(static_cast<int>(socketDescriptor()), reinterpret_cast<sockaddr*>(&adresse), &longueur,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The listening socket stays readable: waiting here would spin a core.
                notificateur_->setEnabled(false);
                reprise_.start();
                if (!pauseJournalisee_) {
                    pauseJournalisee_ = true;
                    Journaliser(QStringLiteral("-"), QStringLiteral("plus de descripteurs de fichiers libres : "
                                                                    "nouvelles connexions en pause"), 503, 0);
                }
            }
            return;
        }
        pauseJournalisee_ = false;
        const QHostAddress client(reinterpret_cast<const sockaddr*>(&adresse));
        QString refus;
        if (static_cast<int>(gardes_.size()) >= limites_.maxTotal)
            refus = QStringLiteral("serveur saturé (%1 connexions), réessayez dans un instant").arg(limites_.maxTotal);
        else if (parClient_.value(client) >= limites_.maxParClient)
            refus = QStringLiteral("trop de connexions depuis votre adresse (%1 au plus)").arg(limites_.maxParClient);
        if (!refus.isEmpty()) {
            // Written at once without a socket object: refusing stays cheap under a flood.
            const QByteArray corps = (QStringLiteral("Service indisponible : ") + refus + QLatin1Char('\n')).toUtf8();
            const QByteArray reponse = EnteteReponse(503, TypeTexte, corps.size(), true) + corps;
            [[maybe_unused]] const auto ecrit = ::send(fd, reponse.constData(), static_cast<std::size_t>(reponse.size()),
                                                       MSG_DONTWAIT | MSG_NOSIGNAL);
            ::shutdown(fd, SHUT_WR);
            ::close(fd);
            Journaliser(client.toString(), QStringLiteral("(connexion refusée)"), 503, corps.size());
            continue;
        }
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(fd)) {
            ::close(fd);
            delete socket;
            continue;
        }
        auto* garde = new GardeConnexion(socket, this);
        addPendingConnection(socket);
        // Taking it, QTcpServer switched its own accepting back on: it would spin on EMFILE.
        pauseAccepting();
        // The HTTP server connected its handler just now: ours comes after it.
        connect(socket, &QTcpSocket::readyRead, garde, &GardeConnexion::ApresLecture);
    }
}

void EcouteLimitee::Enregistrer(GardeConnexion* g)
{
    gardes_.insert(g);
    ++parClient_[g->client_];
    g->compteClient_ = true;
}

void EcouteLimitee::LibererClient(GardeConnexion* g)
{
    if (!g->compteClient_)
        return;
    g->compteClient_ = false;
    const auto it = parClient_.find(g->client_);
    if (it != parClient_.end() && --it.value() <= 0)
        parClient_.erase(it);
}

void EcouteLimitee::Oublier(GardeConnexion* g)
{
    LibererClient(g);
    gardes_.erase(g);
}

void EcouteLimitee::Balayer()
{
    const auto maintenant = Horloge::now();
    const std::vector<GardeConnexion*> liste(gardes_.begin(), gardes_.end());
    for (GardeConnexion* g : liste) {
        if (gardes_.count(g))
            g->Verifier(maintenant);
    }
}

} // namespace kv::serveur
