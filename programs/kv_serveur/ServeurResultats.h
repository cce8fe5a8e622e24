#pragma once
// The HTTP side of kv_serveur: publications in, rankings and internet test documents out.
// Every request goes through handleRequest on the server's thread. Publications wait for the end
// of the current batch of events and are committed together in one transaction (one disk flush
// for many clients); each 200 is sent only after its row is committed.
#include "programs/kv_serveur/BaseResultats.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHttpServerResponder>

#include <functional>
#include <optional>
#include <vector>

namespace kv::serveur {

// Longest request target accepted (path and query), and longest header block.
inline constexpr qsizetype LongueurMaxRequete = 8192;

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
    // `base` is not owned and must outlive the server. `journal` gets one line per request.
    ServeurResultats(BaseResultats& base, std::function<void(const QString&)> journal);

    qint64 publicationsRecues() const { return publications_; }
    // Commits the publications still waiting and answers them (also called before shutting down).
    void EcrireEnAttente();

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
    };
    struct EnAttente {
        ResultatPublie resultat;
        QHttpServerResponder reponse;
        QString requete;  // for the log line
    };
    Reponse Traiter(const QHttpServerRequest& requete);
    Reponse Publication(const QByteArray& query);
    Reponse Refus(Statut statut, const QString& raison) const;
    void Journaliser(const QString& requete, Statut statut, qsizetype taille);

    BaseResultats& base_;
    std::function<void(const QString&)> journal_;
    std::vector<QByteArray> documents_;
    qint64 publications_ = 0;
    std::vector<EnAttente> enAttente_;
    bool ecritureProgrammee_ = false;
};

} // namespace kv::serveur
