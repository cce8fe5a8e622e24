/*
 * Lets a second start pass its file names to a running instance over a local socket. The sender,
 * ConfierAuPremier, encodes the names with CoderNoms, writes them and disconnects. The receiving
 * TServeurInstance collects each connection's bytes until the peer disconnects, decodes them with
 * DecoderNoms and emits FichiersRecus. The disconnect marks the end of the message, so no count or
 * terminator is sent.
 */
#include "programs/kv_configexplorer/InstanceUnique.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

namespace kv::explorateur {

QString CheminSocket(const QString& dossierRuntime)
{
    return dossierRuntime + QStringLiteral("/korvel-configexplorer.sock");
}

// Lengths count UTF-8 bytes, not characters. For example, "a.sis" becomes 00 00 00 05 followed by
// its five bytes, and an empty list gives an empty array.
QByteArray CoderNoms(const QStringList& fichiers)
{
    QByteArray octets;
    for (const QString& f : fichiers) {
        const QByteArray nom = f.toUtf8();
        char longueur[4];
        qToBigEndian(quint32(nom.size()), longueur);
        octets.append(longueur, 4).append(nom);
    }
    return octets;
}

QStringList DecoderNoms(const QByteArray& octets)
{
    QStringList noms;
    qsizetype i = 0;
    // Decoding stops at a trailing fragment shorter than four bytes, or at a length that runs past
    // the end; names already read are kept.
    while (i + 4 <= octets.size()) {
        const quint32 n = qFromBigEndian<quint32>(octets.constData() + i);
        i += 4;
        // The length is compared with the bytes that remain rather than by adding it to i.
        if (n > quint32(octets.size() - i))
            break;
        noms << QString::fromUtf8(octets.mid(i, n));
        i += n;
    }
    return noms;
}

// Returns false only when no server accepts within attenteMs; once connected, the result is true
// even if the write does not finish.
bool ConfierAuPremier(const QString& chemin, const QStringList& fichiers, int attenteMs)
{
    QLocalSocket socket;
    socket.connectToServer(chemin);
    if (!socket.waitForConnected(attenteMs))
        return false;
    socket.write(CoderNoms(fichiers));
    socket.flush();
    // Loops until the write buffer is empty or a wait times out, because one wait may send only
    // part of the data.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(attenteMs)) {
    }
    socket.disconnectFromServer();
    // Waits only when the disconnect did not complete at once.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(attenteMs);
    return true;
}

TServeurInstance::TServeurInstance(QObject* parent) : QObject(parent), serveur_(new QLocalServer(this))
{
    // Limits the socket to the current user.
    serveur_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(serveur_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = serveur_->nextPendingConnection()) {
            // One heap buffer per connection; it is freed in the disconnected handler.
            auto* recu = new QByteArray;
            connect(s, &QLocalSocket::readyRead, s, [s, recu] { recu->append(s->readAll()); });
            connect(s, &QLocalSocket::disconnected, this, [this, s, recu] {
                // Bytes still buffered at disconnect are read before decoding, so the tail of the
                // message is not lost.
                recu->append(s->readAll());
                const QStringList noms = DecoderNoms(*recu);
                delete recu;
                s->deleteLater();
                if (!noms.isEmpty())  // a bare check that someone listens
                    emit FichiersRecus(noms);
            });
        }
    });
}

bool TServeurInstance::Ecouter(const QString& chemin)
{
    // Only a socket nobody answers on is a crash's leftover; a running instance keeps its own
    // (with access options Qt would rename its new socket over it).
    QLocalSocket essai;
    essai.connectToServer(chemin);
    // A connection within 500 ms means another instance is live: listening is refused and its
    // socket is left alone.
    if (essai.waitForConnected(500)) {
        essai.abort();
        return false;
    }
    // Otherwise any leftover file at the path is removed first, so that listen can take the path.
    QLocalServer::removeServer(chemin);
    return serveur_->listen(chemin);
}

} // namespace kv::explorateur
