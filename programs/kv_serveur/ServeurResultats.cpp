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
    static const QByteArray ligne = QByteArrayLiteral("Korvel 2008 - document de test de la connexion internet -----\n");
    QByteArray d = ligne.repeated(taille / ligne.size() + 1);
    d.truncate(taille);
    return d;
}

// A request target for the log: printable ASCII only, cut short.
QString PourJournal(const QByteArray& cible)
{
    QString t;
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
    default: return "?";
    }
}

} // namespace

ServeurResultats::ServeurResultats(BaseResultats& base, std::function<void(const QString&)> journal)
    : base_(base), journal_(std::move(journal))
{
    for (const DocumentTest& d : DocumentsTest)
        documents_.push_back(Remplissage(d.taille));
}

ServeurResultats::Reponse ServeurResultats::Refus(Statut statut, const QString& raison) const
{
    return {statut, TypeTexte, (QStringLiteral("Requête refusée : ") + raison + QLatin1Char('\n')).toUtf8()};
}

ServeurResultats::Reponse ServeurResultats::Publication(const QByteArray& query)
{
    LectureSoumission lecture = LireSoumission(query);
    if (!lecture.refus.isEmpty())
        return Refus(Statut::BadRequest, lecture.refus);
    Reponse r;
    r.aEnregistrer = std::move(lecture.soumission);
    return r;
}

ServeurResultats::Reponse ServeurResultats::Traiter(const QHttpServerRequest& requete)
{
    const QUrl url = requete.url();
    const QByteArray cible = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (cible.size() > LongueurMaxRequete)
        return Refus(Statut::UriTooLong, QStringLiteral("adresse de plus de %1 octets").arg(LongueurMaxRequete));
    qsizetype entetes = 0;
    for (const auto& [nom, valeur] : requete.headers())
        entetes += nom.size() + valeur.size() + 4;
    if (entetes > LongueurMaxRequete)
        return Refus(Statut::RequestHeaderFieldsTooLarge, QStringLiteral("en-têtes de plus de %1 octets").arg(LongueurMaxRequete));
    if (requete.method() != QHttpServerRequest::Method::Get)
        return Refus(Statut::MethodNotAllowed, QStringLiteral("seule la méthode GET est acceptée"));
    const QByteArray longueur = requete.value("Content-Length").trimmed();
    if (!requete.body().isEmpty() || (!longueur.isEmpty() && longueur != "0") || !requete.value("Transfer-Encoding").isEmpty())
        return Refus(Statut::BadRequest, QStringLiteral("une requête GET n'a pas de corps"));

    const QString chemin = url.path(QUrl::FullyEncoded);
    const QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    if (chemin == QLatin1String("/indices/submit.php"))
        return Publication(query);

    for (std::size_t k = 0; k < std::size(DocumentsTest); ++k) {
        if (chemin == QLatin1String(DocumentsTest[k].chemin)) {
            if (url.hasQuery())
                return Refus(Statut::BadRequest, QStringLiteral("document sans paramètres"));
            return {Statut::Ok, QByteArrayLiteral("text/html"), {}, &documents_[k]};
        }
    }

    if (chemin == QLatin1String("/") || chemin == QLatin1String("/resultats.json")) {
        // Only "c=CODE" (one program) is understood.
        QString code;
        if (url.hasQuery()) {
            const QUrlQuery q(url);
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
        try {
            const auto classements = LireClassements(base_, code);
            if (chemin == QLatin1String("/"))
                return {Statut::Ok, TypeHtml, PageHtml(classements, !code.isEmpty())};
            return {Statut::Ok, TypeJson, DocumentJson(classements)};
        } catch (const std::exception& e) {
            journal_(QString::fromStdString(e.what()));
            return {Statut::ServiceUnavailable, TypeTexte, QByteArrayLiteral("Base de données indisponible, réessayez plus tard.\n")};
        }
    }
    return Refus(Statut::NotFound, QStringLiteral("adresse inconnue"));
}

bool ServeurResultats::handleRequest(const QHttpServerRequest& requete, QTcpSocket* socket)
{
    Reponse r = Traiter(requete);
    // For the log: client "METHOD target"
    const QString cible = requete.remoteAddress().toString() + QStringLiteral(" \"")
        + QLatin1String(NomMethode(requete.method())) + QLatin1Char(' ')
        + PourJournal(requete.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment))
        + QLatin1Char('"');
    if (r.aEnregistrer) {
        enAttente_.push_back({{std::move(*r.aEnregistrer), QDateTime::currentDateTimeUtc()}, makeResponder(requete, socket), cible});
        if (!ecritureProgrammee_) {
            ecritureProgrammee_ = true;
            QMetaObject::invokeMethod(this, [this] { EcrireEnAttente(); }, Qt::QueuedConnection);
        }
        return true;
    }
    const QByteArray& corps = r.document ? *r.document : r.corps;
    makeResponder(requete, socket).write(corps, r.type, r.statut);
    Journaliser(cible, r.statut, corps.size());
    return true;
}

void ServeurResultats::EcrireEnAttente()
{
    ecritureProgrammee_ = false;
    if (enAttente_.empty())
        return;
    std::vector<EnAttente> lot;
    lot.swap(enAttente_);
    std::vector<ResultatPublie> lignes;
    lignes.reserve(lot.size());
    for (const EnAttente& e : lot)
        lignes.push_back(e.resultat);

    Reponse r{Statut::Ok, TypeTexte, QByteArrayLiteral("Résultat enregistré.\n")};
    try {
        base_.Enregistrer(lignes);
        publications_ += static_cast<qint64>(lot.size());
    } catch (const std::exception& e) {
        journal_(QString::fromStdString(e.what()));
        r = {Statut::ServiceUnavailable, TypeTexte, QByteArrayLiteral("Base de données indisponible, réessayez plus tard.\n")};
    }
    for (EnAttente& e : lot) {
        // A client gone meanwhile: its row is stored, there is no one to tell.
        if (e.reponse.socket())
            e.reponse.write(r.corps, r.type, r.statut);
        Journaliser(e.requete, r.statut, r.corps.size());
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
    makeResponder(requete, socket).write(Refus(Statut::NotFound, QStringLiteral("adresse inconnue")).corps, TypeTexte,
                                         Statut::NotFound);
}

} // namespace kv::serveur
