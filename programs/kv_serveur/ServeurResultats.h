#pragma once
// The HTTP side of kv_serveur: publications in, rankings and internet test documents out.
// Every request goes through handleRequest on the server's thread; the database works on its own
// thread (FilBase), so that the test documents never wait for it. Publications that arrive while
// a batch is being written are committed together in the next transaction (one disk flush for
// many clients); each 200 is sent only after its row is committed.
#include "programs/kv_serveur/BaseResultats.h"
#include "programs/kv_serveur/Connexions.h"
#include "programs/kv_serveur/FilBase.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>

#include <functional>
#include <optional>
#include <vector>

namespace kv::serveur {

// The six documents of the internet test ("/testhttp/http1ko.htm" …) and their sizes in bytes.
struct DocumentTest {
    const char* chemin;
    qsizetype taille;
};
inline constexpr DocumentTest DocumentsTest[] = {
    {"/testhttp/http1ko.htm", 1024},        {"/testhttp/http4ko.htm", 4096},
    {"/testhttp/http16ko.htm", 16384},      {"/testhttp/http100ko.htm", 102400},
    {"/testhttp/http1024ko.htm", 1048576},  {"/testhttp/http4096ko.htm", 4194304},
};

class ServeurResultats : public QAbstractHttpServer {
public:
    // `base` must outlive the server. `journal` gets one line per request.
    ServeurResultats(FilBase& base, std::function<void(const QString&)> journal);

    // A listening socket with these limits, whose refusals go to the journal; call its Ecouter(),
    // then bind() it.
    EcouteLimitee* CreerEcoute(const LimitesConnexions& limites);

    qint64 publicationsRecues() const { return publications_; }
    // Stops accepting; `fin` runs once every publication received is committed and answered.
    void Terminer(std::function<void()> fin);

protected:
    bool handleRequest(const QHttpServerRequest& requete, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& requete, QTcpSocket* socket) override;

private:
    using Statut = QHttpServerResponder::StatusCode;
    struct Reponse {
        Statut statut = Statut::Ok;
        QByteArray type;
        QByteArray corps;
        const QByteArray* document = nullptr;  // a test document, sent without a copy
        std::optional<Soumission> aEnregistrer = std::nullopt;  // a valid publication: answered once committed
        std::optional<QString> aLire = std::nullopt;  // a ranking (this code, or all when empty): read on the database's thread
        bool json = false;
    };
    // Where an answer goes: the socket (if still there), how the request wants it closed, the log line.
    struct Destinataire {
        QPointer<QTcpSocket> socket;
        bool fermer = false;
        QString requete;
    };
    struct EnAttente {
        ResultatPublie resultat;
        Destinataire destinataire;
    };
    Reponse Traiter(const QHttpServerRequest& requete, const QByteArray& cible);
    Reponse Publication(const QByteArray& query);
    Reponse Refus(Statut statut, const QString& raison) const;
    static Reponse Lire(BaseResultats& base, const QString& code, bool json);
    void Repondre(const Destinataire& d, Statut statut, const QByteArray& type, const QByteArray& corps);
    void LancerEcriture();
    void VerifierFin();
    void Journaliser(const QString& requete, Statut statut, qsizetype taille);

    FilBase& base_;
    std::function<void(const QString&)> journal_;
    std::vector<QByteArray> documents_;
    qint64 publications_ = 0;
    std::vector<EnAttente> enAttente_;
    bool ecritureProgrammee_ = false;
    bool ecritureEnCours_ = false;
    int lecturesEnCours_ = 0;
    std::function<void()> fin_;
};

} // namespace kv::serveur
