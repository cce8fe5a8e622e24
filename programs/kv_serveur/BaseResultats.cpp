#include "programs/kv_serveur/BaseResultats.h"

#include "platform/KVErreur.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

namespace kv::serveur {

namespace {

[[noreturn]] void Echec(const QString& quoi, const QSqlError& erreur)
{
    QString cause = erreur.text().trimmed();
    if (cause.isEmpty())
        cause = QStringLiteral("erreur inconnue");
    throw Erreur((quoi + QStringLiteral(" : ") + cause).toStdString());
}

void Executer(QSqlQuery& q, const QString& sql, const QString& quoi)
{
    if (!q.exec(sql))
        Echec(quoi, q.lastError());
}

} // namespace

BaseResultats::BaseResultats(const QString& base, const QString& nomConnexion) : nomConnexion_(nomConnexion)
{
    postgresql_ = base.startsWith(QLatin1String("postgresql://")) || base.startsWith(QLatin1String("postgres://"));
    QSqlDatabase d = QSqlDatabase::addDatabase(postgresql_ ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), nomConnexion_);
    if (!d.isValid())
        throw Erreur(QStringLiteral("Le pilote Qt SQL %1 n'est pas installé (paquet %2).")
                         .arg(postgresql_ ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
                              postgresql_ ? QStringLiteral("libqt6sql6-psql") : QStringLiteral("libqt6sql6-sqlite"))
                         .toStdString());
    if (postgresql_) {
        const QUrl url(base);
        const QUrlQuery options(url);
        if (!url.isValid())
            throw Erreur(QStringLiteral("Adresse PostgreSQL incorrecte : %1").arg(url.errorString()).toStdString());
        QString hote = url.host();
        if (options.hasQueryItem(QStringLiteral("host")))
            hote = options.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
        int port = url.port(5432);
        if (options.hasQueryItem(QStringLiteral("port")))
            port = options.queryItemValue(QStringLiteral("port")).toInt();
        QString utilisateur = url.userName(QUrl::FullyDecoded);
        if (options.hasQueryItem(QStringLiteral("user")))
            utilisateur = options.queryItemValue(QStringLiteral("user"), QUrl::FullyDecoded);
        QString nom = url.path(QUrl::FullyDecoded).mid(1);
        if (nom.isEmpty())
            nom = utilisateur;
        d.setHostName(hote.isEmpty() ? QStringLiteral("localhost") : hote);
        d.setPort(port);
        d.setUserName(utilisateur);
        d.setPassword(url.password(QUrl::FullyDecoded));
        d.setDatabaseName(nom);
        d.setConnectOptions(QStringLiteral("connect_timeout=5"));
        description_ = QStringLiteral("PostgreSQL, base « %1 » sur %2 (port %3)").arg(nom, d.hostName(), QString::number(port));
    } else {
        d.setDatabaseName(base);
        description_ = QStringLiteral("SQLite, fichier %1").arg(QFileInfo(base).absoluteFilePath());
    }
    Ouvrir();

    QSqlQuery q(db());
    if (postgresql_)
        Executer(q, QStringLiteral("SET client_min_messages = WARNING"), QStringLiteral("Base PostgreSQL inutilisable"));
    Executer(q,
             QStringLiteral("CREATE TABLE IF NOT EXISTS resultats ("
                            " id %1 PRIMARY KEY,"
                            " arrivee TEXT NOT NULL,"
                            " code TEXT NOT NULL,"
                            " signature TEXT NOT NULL,"
                            " materiel TEXT NOT NULL,"
                            " valeur TEXT NOT NULL,"
                            " valeur2 TEXT NOT NULL,"
                            " valeur3 TEXT NOT NULL,"
                            " indice DOUBLE PRECISION NOT NULL,"
                            " overclocke INTEGER NOT NULL,"
                            " email TEXT NOT NULL)")
                 .arg(postgresql_ ? QStringLiteral("BIGSERIAL") : QStringLiteral("INTEGER")),
             QStringLiteral("Impossible de créer la table des résultats"));
    Executer(q, QStringLiteral("CREATE INDEX IF NOT EXISTS resultats_classement ON resultats (code, indice DESC, id)"),
             QStringLiteral("Impossible de créer l'index des résultats"));
}

BaseResultats::~BaseResultats()
{
    {
        QSqlDatabase d = QSqlDatabase::database(nomConnexion_, false);
        d.close();
    }
    QSqlDatabase::removeDatabase(nomConnexion_);
}

QSqlDatabase BaseResultats::db() const
{
    return QSqlDatabase::database(nomConnexion_, false);
}

void BaseResultats::Ouvrir()
{
    QSqlDatabase d = db();
    if (!postgresql_) {
        const QFileInfo fichier(d.databaseName());
        if (!fichier.absoluteDir().exists())
            throw Erreur(QStringLiteral("Impossible d'ouvrir la base %1 : le dossier %2 n'existe pas.")
                             .arg(description_, fichier.absolutePath())
                             .toStdString());
    }
    if (!d.open())
        Echec(QStringLiteral("Impossible d'ouvrir la base %1").arg(description_), d.lastError());
    if (!postgresql_) {
        // WAL: readers never block the writer; NORMAL keeps every committed row across a crash
        // of the program. A busy file (another writer) is waited for rather than refused.
        QSqlQuery q(d);
        Executer(q, QStringLiteral("PRAGMA busy_timeout = 5000"), QStringLiteral("Base SQLite inutilisable"));
        Executer(q, QStringLiteral("PRAGMA journal_mode = WAL"), QStringLiteral("Base SQLite inutilisable"));
        Executer(q, QStringLiteral("PRAGMA synchronous = NORMAL"), QStringLiteral("Base SQLite inutilisable"));
    }
}

void BaseResultats::Enregistrer(const std::vector<ResultatPublie>& resultats)
{
    const auto inserer = [&](QString& erreur) {
        QSqlDatabase d = db();
        if (!d.transaction()) {
            erreur = d.lastError().text().trimmed();
            return false;
        }
        QSqlQuery q(d);
        q.prepare(QStringLiteral("INSERT INTO resultats (arrivee, code, signature, materiel, valeur, valeur2, valeur3,"
                                 " indice, overclocke, email) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const ResultatPublie& r : resultats) {
            const Soumission& s = r.soumission;
            q.addBindValue(r.arrivee.toUTC().toString(Qt::ISODateWithMs));
            q.addBindValue(s.code);
            q.addBindValue(s.signature);
            q.addBindValue(s.materiel);
            q.addBindValue(s.valeur);
            q.addBindValue(s.valeur2);
            q.addBindValue(s.valeur3);
            q.addBindValue(s.valeur.toDouble());
            q.addBindValue(s.overclocke ? 1 : 0);
            q.addBindValue(s.email);
            if (!q.exec()) {
                erreur = q.lastError().text().trimmed();
                d.rollback();
                return false;
            }
        }
        if (d.commit())
            return true;
        erreur = d.lastError().text().trimmed();
        d.rollback();
        return false;
    };
    QString erreur;
    if (inserer(erreur))
        return;
    // A database server restarted under us: one new connection, one more try.
    db().close();
    if (db().open() && inserer(erreur))
        return;
    throw Erreur(QStringLiteral("Résultats non enregistrés : %1").arg(erreur).toStdString());
}

std::vector<ResultatPublie> BaseResultats::Classement(const QString& code, int limite) const
{
    QSqlQuery q(db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT arrivee, signature, materiel, valeur, valeur2, valeur3, overclocke, email"
                             " FROM resultats WHERE code = ? ORDER BY indice DESC, id ASC LIMIT ?"));
    q.addBindValue(code);
    q.addBindValue(limite);
    if (!q.exec())
        Echec(QStringLiteral("Lecture des résultats impossible"), q.lastError());
    std::vector<ResultatPublie> liste;
    while (q.next()) {
        ResultatPublie r;
        r.arrivee = QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs);
        r.arrivee.setTimeSpec(Qt::UTC);
        r.soumission.code = code;
        r.soumission.signature = q.value(1).toString();
        r.soumission.materiel = q.value(2).toString();
        r.soumission.valeur = q.value(3).toString();
        r.soumission.valeur2 = q.value(4).toString();
        r.soumission.valeur3 = q.value(5).toString();
        r.soumission.overclocke = q.value(6).toInt() != 0;
        r.soumission.email = q.value(7).toString();
        liste.push_back(std::move(r));
    }
    return liste;
}

qint64 BaseResultats::Nombre() const
{
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM resultats")) || !q.next())
        Echec(QStringLiteral("Lecture des résultats impossible"), q.lastError());
    return q.value(0).toLongLong();
}

void BaseResultats::Vider()
{
    QSqlQuery q(db());
    Executer(q, QStringLiteral("DELETE FROM resultats"), QStringLiteral("Impossible de vider la table des résultats"));
}

} // namespace kv::serveur
