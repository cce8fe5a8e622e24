/*
 * Answers the results server's HTTP requests. handleRequest takes the raw target from the
 * connection guard, and Traiter checks and routes it into a Reponse. That Reponse is either
 * answered at once (a refusal or a test document), a publication to store, or a ranking to read.
 * Publications wait in enAttente_ and are written in batches by LancerEcriture on the database
 * thread, and readings also go through FilBase::Lancer; both answer from their continuations
 * through Repondre. Terminer closes the listeners, and VerifierFin runs the final callback once
 * nothing is scheduled, written, queued or being read.
 */
#include "programs/kv_serveur/ServeurResultats.h"

#include "programs/kv_serveur/PageResultats.h"
#include "programs/kv_serveur/Soumission.h"
#include "common/noyau/KVPublication.h"

#include <QDateTime>
#include <QHttpServerRequest>
#include <QTcpSocket>
#include <QUrlQuery>

namespace kv::serveur {

namespace {

const QByteArray TypeTexte = QByteArrayLiteral("text/plain; charset=utf-8");
const QByteArray TypeHtml = QByteArrayLiteral("text/html; charset=utf-8");
const QByteArray TypeJson = QByteArrayLiteral("application/json");

// Meaningless text, only the size matters (the same lines as scripts/documents-internet.sh).
QByteArray Remplissage(qsizetype taille)
{
    // The line is repeated until it exceeds the requested size, then truncated, so the result is
    // exactly `taille` bytes (e.g. 1024 for the smallest document).
    static const QByteArray ligne = QByteArrayLiteral("Korvel 2008 - document de test de la connexion internet -----\n");
    QByteArray d = ligne.repeated(taille / ligne.size() + 1);
    d.truncate(taille);
    return d;
}

// A request target for the log: printable ASCII only, cut short.
QString PourJournal(const QByteArray& cible)
{
    QString t;
    // Only the first 300 bytes are kept. Bytes outside 0x20–0x7E, including newlines and any byte
    // of 0x80 or more, become '?', so a target cannot split or forge a log line.
    for (const char c : cible.left(300))
        t += (c >= 0x20 && c < 0x7F) ? QChar(c) : QChar('?');
    if (cible.size() > 300)
        t += QStringLiteral("…");
    return t;
}

const char* NomMethode(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    // Methods not listed appear as "?" in the log.
    default: return "?";
    }
}

} // namespace

ServeurResultats::ServeurResultats(FilBase& base, std::function<void(const QString&)> journal)
    : base_(base), journal_(std::move(journal))
{
    // Built once here; Reponse::document points into this vector, so serving a document copies
    // nothing per request.
    for (const DocumentTest& d : DocumentsTest)
        documents_.push_back(Remplissage(d.taille));
}

EcouteLimitee* ServeurResultats::CreerEcoute(const LimitesConnexions& limites)
{
    // The listener is parented to the server, and its refusals are logged in the same format as
    // answered requests.
    return new EcouteLimitee(
        limites,
        [this](const QString& client, const QString& requete, int statut, qsizetype taille) {
            Journaliser(client + QStringLiteral(" \"") + requete + QLatin1Char('"'), static_cast<Statut>(statut), taille);
        },
        this);
}

ServeurResultats::Reponse ServeurResultats::Refus(Statut statut, const QString& raison) const
{
    return {statut, TypeTexte, (QStringLiteral("Requête refusée : ") + raison + QLatin1Char('\n')).toUtf8()};
}

ServeurResultats::Reponse ServeurResultats::Publication(const QByteArray& query)
{
    // LireSoumission validates the query. A refusal becomes a 400 carrying its reason; otherwise
    // nothing is answered yet, and the publication travels on in aEnregistrer.
    LectureSoumission lecture = LireSoumission(query);
    if (!lecture.refus.isEmpty())
        return Refus(Statut::BadRequest, lecture.refus);
    Reponse r;
    r.aEnregistrer = std::move(lecture.soumission);
    return r;
}

ServeurResultats::Reponse ServeurResultats::Traiter(const QHttpServerRequest& requete, const QByteArray& cible)
{
    // The guard in front refuses these while they arrive; checked again for any other way in.
    if (cible.size() > LongueurMaxRequete)
        return Refus(Statut::UriTooLong, QStringLiteral("adresse de plus de %1 octets").arg(LongueurMaxRequete));
    // Estimates the raw header size as name + value + 4 for ": " and CRLF, e.g. "Host: a" counts 4
    // + 1 + 4 = 9.
    qsizetype entetes = 0;
    for (const auto& [nom, valeur] : requete.headers())
        entetes += nom.size() + valeur.size() + 4;
    if (entetes > LongueurMaxRequete)
        return Refus(Statut::RequestHeaderFieldsTooLarge, QStringLiteral("en-têtes de plus de %1 octets").arg(LongueurMaxRequete));
    if (requete.method() != QHttpServerRequest::Method::Get)
        return Refus(Statut::MethodNotAllowed, QStringLiteral("seule la méthode GET est acceptée"));
    const QByteArray longueur = requete.value("Content-Length").trimmed();
    // Any sign of a body is refused: a non-empty body, a Content-Length other than exactly "0" (so
    // "00" is refused), or any Transfer-Encoding.
    if (!requete.body().isEmpty() || (!longueur.isEmpty() && longueur != "0") || !requete.value("Transfer-Encoding").isEmpty())
        return Refus(Statut::BadRequest, QStringLiteral("une requête GET n'a pas de corps"));

    // The target as sent: the query is read raw, never through a tolerant URL parser.
    QByteArray chemin = cible;
    // The fragment goes before the query split, so a '#' after '?' never becomes part of the
    // query.
    if (const qsizetype diese = chemin.indexOf('#'); diese >= 0)
        chemin.truncate(diese);
    QByteArray query;
    const qsizetype interrogation = chemin.indexOf('?');
    const bool avecQuery = interrogation >= 0;
    if (avecQuery) {
        query = chemin.mid(interrogation + 1);
        chemin.truncate(interrogation);
    }
    if (chemin == "/indices/submit.php")
        return Publication(query);

    for (std::size_t k = 0; k < std::size(DocumentsTest); ++k) {
        if (chemin == DocumentsTest[k].chemin) {
            // A test document with any query, even a bare "?" with nothing after it, is refused.
            if (avecQuery)
                return Refus(Statut::BadRequest, QStringLiteral("document sans paramètres"));
            // The body is left empty; Repondre sends the stored document through the pointer.
            return {Statut::Ok, QByteArrayLiteral("text/html"), {}, &documents_[k]};
        }
    }

    if (chemin == "/" || chemin == "/resultats.json") {
        // Only "c=CODE" (one program) is understood; an empty or unknown code is an unknown page.
        QString code;
        if (avecQuery) {
            // This is the only place the query is decoded. "c=CPU&c=MEM" is two items and is
            // refused.
            const QUrlQuery q(QString::fromLatin1(query));
            const auto items = q.queryItems(QUrl::FullyDecoded);
            if (items.size() != 1 || items[0].first != QLatin1String("c"))
                return Refus(Statut::BadRequest, QStringLiteral("seul le paramètre c est accepté"));
            code = items[0].second;
            bool connu = false;
            for (const DescriptionPublication& d : ProgrammesPublication())
                connu = connu || code == QLatin1String(d.code);
            if (!connu)
                return Refus(Statut::NotFound, QStringLiteral("programme inconnu"));
        }
        // The code is set even when empty, which means all programs; having a value at all is what
        // marks this as a reading.
        Reponse r;
        r.aLire = code;
        r.json = chemin == "/resultats.json";
        return r;
    }
    return Refus(Statut::NotFound, QStringLiteral("adresse inconnue"));
}

// Static and run on the database thread, it touches no member. Any std::exception becomes a 503;
// only in that case is aLire set in the result, carrying the message to log.
ServeurResultats::Reponse ServeurResultats::Lire(BaseResultats& base, const QString& code, bool json)
{
    try {
        const auto classements = LireClassements(base, code);
        if (json)
            return {Statut::Ok, TypeJson, DocumentJson(classements)};
        return {Statut::Ok, TypeHtml, PageHtml(classements, !code.isEmpty())};
    } catch (const std::exception& e) {
        Reponse r{Statut::ServiceUnavailable, TypeTexte, QByteArrayLiteral("Base de données indisponible, réessayez plus tard.\n")};
        r.aLire = QString::fromStdString(e.what());  // for the log
        return r;
    }
}

bool ServeurResultats::handleRequest(const QHttpServerRequest& requete, QTcpSocket* socket)
{
    // The guard supplies the target exactly as received and whether to close. Without a guard, the
    // parsed URL is re-encoded without scheme, authority or fragment, and the connection is kept
    // open.
    GardeConnexion* garde = GardeConnexion::De(socket);
    InfoRequete info = garde ? garde->Suivante() : InfoRequete{};
    if (info.cible.isEmpty())
        info.cible = requete.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    Reponse r = Traiter(requete, info.cible);
    // For the log: client "METHOD target"
    Destinataire d{socket, info.fermer,
                   requete.remoteAddress().toString() + QStringLiteral(" \"") + QLatin1String(NomMethode(requete.method()))
                       + QLatin1Char(' ') + PourJournal(info.cible) + QLatin1Char('"')};
    if (r.aEnregistrer) {
        // The arrival time is stamped in UTC on the server thread when the request arrives, not
        // when the row is written.
        enAttente_.push_back({{std::move(*r.aEnregistrer), QDateTime::currentDateTimeUtc()}, std::move(d)});
        // Only one write is scheduled per pass. While a write is running, its continuation picks
        // up these rows instead.
        if (!ecritureProgrammee_ && !ecritureEnCours_) {
            // What arrives in the same pass of the event loop goes in the same transaction.
            ecritureProgrammee_ = true;
            QMetaObject::invokeMethod(this, [this] { ecritureProgrammee_ = false; LancerEcriture(); }, Qt::QueuedConnection);
        }
        return true;
    }
    if (r.aLire) {
        // Counts readings not yet answered, so VerifierFin cannot finish while one is outstanding.
        ++lecturesEnCours_;
        const QString code = *r.aLire;
        const bool json = r.json;
        // Code and flag are copied into the job because r is local. Passing `this` as context
        // drops the continuation if the server is gone.
        base_.Lancer<Reponse>([code, json](BaseResultats& b) { return Lire(b, code, json); }, this,
                              [this, d](Reponse lu) {
                                  --lecturesEnCours_;
                                  // In a reading's result, aLire is only ever an error message.
                                  if (lu.aLire)
                                      journal_(*lu.aLire);
                                  Repondre(d, lu.statut, lu.type, lu.corps);
                                  VerifierFin();
                              });
        return true;
    }
    Repondre(d, r.statut, r.type, r.document ? *r.document : r.corps);
    return true;
}

void ServeurResultats::Repondre(const Destinataire& d, Statut statut, const QByteArray& type, const QByteArray& corps)
{
    // A client gone meanwhile: there is no one to tell.
    if (d.socket && d.socket->state() == QAbstractSocket::ConnectedState) {
        // The header gives the exact body length; the body follows in the same write order.
        d.socket->write(EnteteReponse(static_cast<int>(statut), type, corps.size(), d.fermer));
        d.socket->write(corps);
        // With a guard, the guard handles closing after the answer; without one, the socket is
        // disconnected only when the request asked for it.
        if (GardeConnexion* g = GardeConnexion::De(d.socket))
            g->ReponseEcrite(d.fermer);
        else if (d.fermer)
            d.socket->disconnectFromHost();
    }
    // The request is logged even when its client has left.
    Journaliser(d.requete, statut, corps.size());
}

void ServeurResultats::LancerEcriture()
{
    // A write already running, or nothing queued, leaves only the end check to do.
    if (ecritureEnCours_ || enAttente_.empty()) {
        VerifierFin();
        return;
    }
    ecritureEnCours_ = true;
    // The batch is shared with the continuation so its destinations outlive this call. The swap
    // empties enAttente_, so later arrivals form the next batch.
    auto lot = std::make_shared<std::vector<EnAttente>>();
    lot->swap(enAttente_);
    std::vector<ResultatPublie> lignes;
    lignes.reserve(lot->size());
    // Only the rows cross to the database thread; the sockets stay on this thread.
    for (const EnAttente& e : *lot)
        lignes.push_back(e.resultat);
    base_.Lancer<QString>(
        [lignes = std::move(lignes)](BaseResultats& b) {
            // Exceptions turn into their message text, and an empty string means the transaction
            // committed.
            try {
                b.Enregistrer(lignes);
                return QString();
            } catch (const std::exception& e) {
                return QString::fromStdString(e.what());
            }
        },
        this,
        [this, lot](QString erreur) {
            ecritureEnCours_ = false;
            Reponse r{Statut::Ok, TypeTexte, QByteArrayLiteral("Résultat enregistré.\n")};
            if (erreur.isEmpty()) {
                // Only committed rows are counted, e.g. a batch of 3 adds 3.
                publications_ += static_cast<qint64>(lot->size());
            } else {
                journal_(erreur);
                // All rows shared one transaction, so a failure answers 503 to every client in the
                // batch.
                r = {Statut::ServiceUnavailable, TypeTexte, QByteArrayLiteral("Base de données indisponible, réessayez plus tard.\n")};
            }
            // A client gone meanwhile: its row is stored, there is no one to tell.
            for (const EnAttente& e : *lot)
                Repondre(e.destinataire, r.statut, r.type, r.corps);
            // What came in during this transaction goes in the next one.
            LancerEcriture();
        });
}

void ServeurResultats::Terminer(std::function<void()> fin)
{
    // Listeners with limits are closed through Fermer; any other server is closed plainly.
    for (QTcpServer* s : servers()) {
        if (auto* e = dynamic_cast<EcouteLimitee*>(s))
            e->Fermer();
        else
            s->close();
    }
    fin_ = std::move(fin);
    // If a write is already scheduled, that queued call runs LancerEcriture later. Otherwise it is
    // called now, so fin runs at once when nothing is pending.
    if (!ecritureProgrammee_)
        LancerEcriture();
}

void ServeurResultats::VerifierFin()
{
    // fin_ is moved out and cleared before the call, so it runs only once even if the callback
    // re-enters.
    if (fin_ && !ecritureProgrammee_ && !ecritureEnCours_ && enAttente_.empty() && lecturesEnCours_ == 0) {
        const auto fin = std::move(fin_);
        fin_ = nullptr;
        fin();
    }
}

void ServeurResultats::Journaliser(const QString& requete, Statut statut, qsizetype taille)
{
    // One pass of arg(): the target may hold "%1"-like text that a second pass would replace.
    journal_(QStringLiteral("%1 %2 %3 %4")
                 .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate), requete,
                      QString::number(static_cast<int>(statut)), QString::number(taille)));
}

void ServeurResultats::missingHandler(const QHttpServerRequest& requete, QTcpSocket* socket)
{
    // Unmatched requests get a 404 and their connection is closed; the log line holds only the
    // client address.
    const Reponse r = Refus(Statut::NotFound, QStringLiteral("adresse inconnue"));
    Repondre({socket, true, requete.remoteAddress().toString()}, r.statut, r.type, r.corps);
}

} // namespace kv::serveur
