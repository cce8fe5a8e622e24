#pragma once
// Where the published results live: a SQLite file (the default) or a PostgreSQL server, through
// Qt SQL with bound parameters only. One connection, used from the thread that created it.
#include "programs/kv_serveur/Soumission.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <chrono>
#include <vector>

namespace kv::serveur {

struct ResultatPublie {
    Soumission soumission;
    QDateTime arrivee;  // UTC
};

class BaseResultats {
public:
    // `base` is a file path or a "postgresql://[user[:password]@][host][:port]/database[?host=…]"
    // address. Opens it and creates the table when missing; throws kv::Erreur with a French text
    // when it cannot. `nomConnexion` names the Qt SQL connection (one per object). A statement
    // waits at most `delai` for a lock or a busy server (a PostgreSQL connection, 2 s at least).
    explicit BaseResultats(const QString& base, const QString& nomConnexion = QStringLiteral("kv_serveur"),
                           std::chrono::milliseconds delai = DelaiParDefaut);
    static constexpr std::chrono::milliseconds DelaiParDefaut{2000};
    ~BaseResultats();
    BaseResultats(const BaseResultats&) = delete;
    BaseResultats& operator=(const BaseResultats&) = delete;

    bool estPostgreSql() const { return postgresql_; }
    // What to print: the file, or the server without its password.
    QString description() const { return description_; }

    // Stores the rows in one transaction (all or none); throws kv::Erreur when the database
    // refuses them, after one reconnection.
    void Enregistrer(const std::vector<ResultatPublie>& resultats);
    // The results of one program, best index first (ties: first arrived first), at most `limite`.
    std::vector<ResultatPublie> Classement(const QString& code, int limite) const;
    qint64 Nombre() const;
    // Removes every row (tests and load runs start from an empty table).
    void Vider();

private:
    void Ouvrir();
    QSqlDatabase db() const;

    std::chrono::milliseconds delai_;
    QString nomConnexion_;
    QString description_;
    bool postgresql_ = false;
};

} // namespace kv::serveur
