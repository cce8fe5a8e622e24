#pragma once
// One explorer per session: a second start hands its file names to the running one over a local
// socket in the user's runtime folder (each name as a 32-bit big-endian length and UTF-8 bytes).
#include <QObject>
#include <QStringList>

class QLocalServer;

namespace kv::explorateur {

// The socket's path for a runtime folder.
QString CheminSocket(const QString& dossierRuntime);

// True when a running explorer took the names (then this start ends).
bool ConfierAuPremier(const QString& chemin, const QStringList& fichiers, int attenteMs = 1000);

QByteArray CoderNoms(const QStringList& fichiers);
// Names of a whole message; the ones past a bad length are dropped.
QStringList DecoderNoms(const QByteArray& octets);

class TServeurInstance : public QObject {
    Q_OBJECT
public:
    explicit TServeurInstance(QObject* parent = nullptr);
    // Listens at the path; a stale socket left by a crash is replaced.
    bool Ecouter(const QString& chemin);

signals:
    void FichiersRecus(const QStringList& fichiers);

private:
    QLocalServer* serveur_ = nullptr;
};

} // namespace kv::explorateur
