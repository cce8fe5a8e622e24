/*
 * Stores published results in a SQLite file or a PostgreSQL database, chosen from the address
 * prefix, through one named Qt SQL connection. The constructor sets up the driver, opens the
 * connection with `Ouvrir`, then creates the results table and its ranking index. `Enregistrer`
 * writes a batch in one transaction, and retries once on a fresh PostgreSQL connection.
 * `Classement`, `Nombre` and `Vider` read, count and clear the table. Each failure becomes an
 * `Erreur` whose French cause comes from `Cause`, and the destructor closes the connection and
 * removes it by name.
 */
#include "programs/kv_serveur/BaseResultats.h"

#include "platform/KVErreur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

#include <algorithm>
#include <sys/stat.h>

namespace kv::serveur {

namespace {

// The usual failures of SQLite and libpq in French; the driver's own (English) text follows in
// parentheses, for whoever reports the problem.
QString Cause(const QSqlError& erreur, bool postgresql)
{
    // The driver's message and native error code, with surrounding spaces removed.
    const QString texte = erreur.text().trimmed();
    const QString code = erreur.nativeErrorCode().trimmed();
    const auto contient = [&](const char* motif) { return texte.contains(QLatin1String(motif), Qt::CaseInsensitive); };
    QString cause;
    bool estNombre = false;
    // The low byte of an extended SQLite code is its primary code: "261" gives 261 & 255 = 5. A
    // code that is not a number leaves `estNombre` false.
    const int primaire = code.toInt(&estNombre) & 0xFF;
    // The PostgreSQL flag is checked because a SQLSTATE such as "57014" also parses as a number. A
    // code of "0" falls through to the text tests.
    if (!postgresql && estNombre && code != QLatin1String("0")) {
        // SQLite result codes (PostgreSQL's SQLSTATE may be all digits too).
        switch (primaire) {
        case 5: case 6: cause = QStringLiteral("la base est verrouillée par un autre programme (délai dépassé)"); break;
        case 8: cause = QStringLiteral("la base est en lecture seule (droits du fichier ou de son dossier)"); break;
        case 3: case 23: cause = QStringLiteral("accès refusé"); break;
        case 10: cause = QStringLiteral("erreur de lecture ou d'écriture sur le disque"); break;
        case 11: cause = QStringLiteral("le fichier de la base est endommagé"); break;
        case 13: cause = QStringLiteral("le disque est plein"); break;
        case 14: cause = QStringLiteral("le fichier ne peut pas être ouvert (droits, ou dossier absent)"); break;
        case 26: cause = QStringLiteral("ce fichier n'est pas une base SQLite"); break;
        default: break;
        }
    } else if (code == QLatin1String("57014") || contient("statement timeout")) {
        cause = QStringLiteral("délai dépassé (table verrouillée ou serveur surchargé)");
    } else if (code == QLatin1String("42501") || contient("permission denied")) {
        cause = QStringLiteral("droits insuffisants dans la base");
    } else if (code == QLatin1String("53100") || contient("No space left")) {
        cause = QStringLiteral("le disque du serveur est plein");
    } else if (code == QLatin1String("25006") || contient("read-only transaction")) {
        cause = QStringLiteral("le serveur PostgreSQL est en lecture seule");
    } else if (code.startsWith(QLatin1String("57P")) || contient("shutting down") || contient("starting up")) {
        cause = QStringLiteral("le serveur PostgreSQL s'arrête ou démarre");
    } else if (contient("password authentication failed") || contient("no password supplied")
               || contient("authentication failed")) {
        cause = QStringLiteral("nom d'utilisateur ou mot de passe refusé par le serveur PostgreSQL");
    } else if (contient("role") && contient("does not exist")) {
        cause = QStringLiteral("cet utilisateur n'existe pas sur le serveur PostgreSQL");
    } else if (contient("database") && contient("does not exist")) {
        cause = QStringLiteral("cette base n'existe pas sur le serveur PostgreSQL");
    } else if (contient("could not translate host name") || contient("Name or service not known")) {
        cause = QStringLiteral("nom d'hôte inconnu");
    } else if (contient("timeout expired")) {
        cause = QStringLiteral("le serveur PostgreSQL n'a pas répondu à temps");
    } else if (contient("server closed the connection") || contient("no connection to the server")
               || contient("terminating connection") || contient("connection not open")) {
        cause = QStringLiteral("la connexion au serveur PostgreSQL a été coupée (serveur arrêté ou redémarré)");
    } else if (contient("No such file or directory") || contient("Connection refused") || contient("could not connect")
               || contient("is the server running")) {
        cause = QStringLiteral("le serveur PostgreSQL ne répond pas (arrêté, ou adresse ou port incorrects)");
    } else if (contient("database is locked")) {
        cause = QStringLiteral("la base est verrouillée par un autre programme (délai dépassé)");
    } else if (contient("file is not a database")) {
        cause = QStringLiteral("ce fichier n'est pas une base SQLite");
    } else if (contient("unable to open database file")) {
        cause = QStringLiteral("le fichier ne peut pas être ouvert (droits, ou dossier absent)");
    }
    // If nothing matches, a generic cause is used.
    if (cause.isEmpty())
        cause = QStringLiteral("erreur de la base de données");
    if (!texte.isEmpty())
        cause += QStringLiteral(" (") + QString(texte).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified() + QLatin1Char(')');
    return cause;
}

// Always throws, joining what failed and its cause with " : ".
[[noreturn]] void Echec(const QString& quoi, const QSqlError& erreur, bool postgresql)
{
    throw Erreur((quoi + QStringLiteral(" : ") + Cause(erreur, postgresql)).toStdString());
}

void Executer(QSqlQuery& q, const QString& sql, const QString& quoi, bool postgresql)
{
    if (!q.exec(sql))
        Echec(quoi, q.lastError(), postgresql);
}

} // namespace

// Qt keys the connection by `nomConnexion`, and adding a connection with a name already in use
// replaces that connection.
BaseResultats::BaseResultats(const QString& base, const QString& nomConnexion, std::chrono::milliseconds delai)
    : delai_(delai), nomConnexion_(nomConnexion)
{
    postgresql_ = base.startsWith(QLatin1String("postgresql://")) || base.startsWith(QLatin1String("postgres://"));
    QSqlDatabase d = QSqlDatabase::addDatabase(postgresql_ ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), nomConnexion_);
    // `isValid` is false when Qt cannot load the chosen SQL driver.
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
        // Without a port in the URL, the port is 5432; a `port` item that is not a number gives 0.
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
        // libpq counts whole seconds and takes 2 as its least.
        const auto secondes = std::max<long long>(2, (delai_.count() + 999) / 1000);
        d.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(secondes));
        description_ = QStringLiteral("PostgreSQL, base « %1 » sur %2 (port %3)").arg(nom, d.hostName(), QString::number(port));
    } else {
        // The path is passed as given; only the description uses the absolute path.
        d.setDatabaseName(base);
        description_ = QStringLiteral("SQLite, fichier %1").arg(QFileInfo(base).absoluteFilePath());
    }
    // The connection must be open before the table can be created.
    Ouvrir();

    QSqlQuery q(db());
    // Both id types are filled in by the database (BIGSERIAL, or SQLite's INTEGER PRIMARY KEY), so
    // `Enregistrer` never supplies an id.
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
             QStringLiteral("Impossible de créer la table des résultats"), postgresql_);
    // The index columns follow `Classement`'s filter on `code` and its order by `indice`
    // descending, then `id`.
    Executer(q, QStringLiteral("CREATE INDEX IF NOT EXISTS resultats_classement ON resultats (code, indice DESC, id)"),
             QStringLiteral("Impossible de créer l'index des résultats"), postgresql_);
}

BaseResultats::~BaseResultats()
{
    {
        // The handle is dropped at the end of this block, before `removeDatabase`, because Qt
        // complains when a connection is removed while still in use.
        QSqlDatabase d = QSqlDatabase::database(nomConnexion_, false);
        d.close();
    }
    QSqlDatabase::removeDatabase(nomConnexion_);
}

QSqlDatabase BaseResultats::db() const
{
    // With `open` set to false, the handle is returned as it is; opening is left to `Ouvrir`.
    return QSqlDatabase::database(nomConnexion_, false);
}

void BaseResultats::Ouvrir()
{
    QSqlDatabase d = db();
    if (!postgresql_) {
        const QFileInfo fichier(d.databaseName());
        // A missing directory is reported by name before any attempt to open.
        if (!fichier.absoluteDir().exists())
            throw Erreur(QStringLiteral("Impossible d'ouvrir la base %1 : le dossier %2 n'existe pas.")
                             .arg(description_, fichier.absolutePath())
                             .toStdString());
        // stat() follows a symbolic link: a link to a directory, a pipe or a device is refused too.
        struct stat etat {};
        // If `stat` fails, for example because the file does not exist yet, the check is passed
        // and the open below creates the file.
        if (::stat(QFile::encodeName(fichier.absoluteFilePath()).constData(), &etat) == 0 && !S_ISREG(etat.st_mode))
            throw Erreur(QStringLiteral("Impossible d'ouvrir la base %1 : ce n'est pas un fichier ordinaire "
                                        "(un dossier, un tube ou un périphérique ?). Donnez le chemin d'un fichier.")
                             .arg(description_)
                             .toStdString());
    }
    // A failed open becomes an `Erreur` naming the description and the cause.
    if (!d.open())
        Echec(QStringLiteral("Impossible d'ouvrir la base %1").arg(description_), d.lastError(), postgresql_);
    QSqlQuery q(d);
    if (postgresql_) {
        // A locked table or a busy server ends in an error the client hears about, not a wait.
        Executer(q, QStringLiteral("SET client_min_messages = WARNING"), QStringLiteral("Base PostgreSQL inutilisable"), postgresql_);
        // `statement_timeout` is given in milliseconds: a delay of 5000 ms gives "SET
        // statement_timeout = 5000".
        Executer(q, QStringLiteral("SET statement_timeout = %1").arg(delai_.count()), QStringLiteral("Base PostgreSQL inutilisable"), postgresql_);
    } else {
        // WAL: readers never block the writer; NORMAL keeps every committed row across a crash
        // of the program. A busy file (another writer) is waited for a short while, then refused.
        Executer(q, QStringLiteral("PRAGMA busy_timeout = %1").arg(delai_.count()), QStringLiteral("Base SQLite inutilisable"), postgresql_);
        Executer(q, QStringLiteral("PRAGMA journal_mode = WAL"), QStringLiteral("Base SQLite inutilisable"), postgresql_);
        Executer(q, QStringLiteral("PRAGMA synchronous = NORMAL"), QStringLiteral("Base SQLite inutilisable"), postgresql_);
    }
}

// Each batch is written in a single transaction: on any failure it is rolled back, so no row of
// the batch stays.
void BaseResultats::Enregistrer(const std::vector<ResultatPublie>& resultats)
{
    const auto inserer = [&](QString& erreur) {
        QSqlDatabase d = db();
        if (!d.transaction()) {
            erreur = Cause(d.lastError(), postgresql_);
            return false;
        }
        QSqlQuery q(d);
        // PostgreSQL locks the table while preparing: a locked table fails here already.
        if (!q.prepare(QStringLiteral("INSERT INTO resultats (arrivee, code, signature, materiel, valeur, valeur2, valeur3,"
                                      " indice, overclocke, email) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))) {
            erreur = Cause(q.lastError(), postgresql_);
            d.rollback();
            return false;
        }
        for (const ResultatPublie& r : resultats) {
            const Soumission& s = r.soumission;
            // The arrival time is stored as UTC ISO text with milliseconds; `Classement` reads it
            // back as UTC.
            q.addBindValue(r.arrivee.toUTC().toString(Qt::ISODateWithMs));
            q.addBindValue(s.code);
            q.addBindValue(s.signature);
            q.addBindValue(s.materiel);
            q.addBindValue(s.valeur);
            q.addBindValue(s.valeur2);
            q.addBindValue(s.valeur3);
            // `indice` is `valeur` read as a number, and text that is not a number gives 0.0; the
            // ranking sorts by it.
            q.addBindValue(s.valeur.toDouble());
            q.addBindValue(s.overclocke ? 1 : 0);
            q.addBindValue(s.email);
            if (!q.exec()) {
                erreur = Cause(q.lastError(), postgresql_);
                d.rollback();
                return false;
            }
        }
        // If the commit fails, the batch is rolled back and the cause is reported.
        if (d.commit())
            return true;
        erreur = Cause(d.lastError(), postgresql_);
        d.rollback();
        return false;
    };
    QString erreur;
    if (inserer(erreur))
        return;
    // A database server restarted under us: one new connection, one more try. A lock held by
    // another program is not waited for twice.
    if (!postgresql_ || erreur.startsWith(QStringLiteral("délai dépassé")))
        throw Erreur(QStringLiteral("Résultats non enregistrés : %1").arg(erreur).toStdString());
    // The connection is closed, then `Ouvrir` reopens it with the same settings; a failure to
    // reopen is reported as results not saved.
    db().close();
    try {
        Ouvrir();
    } catch (const Erreur& e) {
        throw Erreur(QStringLiteral("Résultats non enregistrés : %1").arg(QString::fromStdString(e.what())).toStdString());
    }
    if (inserer(erreur))
        return;
    throw Erreur(QStringLiteral("Résultats non enregistrés : %1").arg(erreur).toStdString());
}

std::vector<ResultatPublie> BaseResultats::Classement(const QString& code, int limite) const
{
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // Ties in `indice` are ordered by ascending id, so the earlier result ranks first; at most
    // `limite` rows are returned.
    q.prepare(QStringLiteral("SELECT arrivee, signature, materiel, valeur, valeur2, valeur3, overclocke, email"
                             " FROM resultats WHERE code = ? ORDER BY indice DESC, id ASC LIMIT ?"));
    q.addBindValue(code);
    q.addBindValue(limite);
    if (!q.exec())
        Echec(QStringLiteral("Lecture des résultats impossible"), q.lastError(), postgresql_);
    std::vector<ResultatPublie> liste;
    while (q.next()) {
        ResultatPublie r;
        r.arrivee = QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs);
        // The stored text is UTC, so the time spec is set to match.
        r.arrivee.setTimeSpec(Qt::UTC);
        // `code` is not in the SELECT list; it is copied from the argument.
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
    // `next` moves onto the single row of the count; without it the value could not be read.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM resultats")) || !q.next())
        Echec(QStringLiteral("Lecture des résultats impossible"), q.lastError(), postgresql_);
    return q.value(0).toLongLong();
}

void BaseResultats::Vider()
{
    QSqlQuery q(db());
    // Removes every row but keeps the table and its index.
    Executer(q, QStringLiteral("DELETE FROM resultats"), QStringLiteral("Impossible de vider la table des résultats"), postgresql_);
}

} // namespace kv::serveur
