// Print queues asked of a CUPS server: a fake server on a Unix socket of the test answers the IPP
// request with two queues; no server or a silent one gives none.
#include "sysinfo/modele/KVCups.h"
#include "sysinfo/modele/KVInfoCollecte.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace kv::sysinfo;

namespace {

// Builds one attribute as laid out on the wire: the tag byte, the name length as two big-endian
// bytes, the name, then the value length the same way and the value. For example, printer-name
// with Bureau gives 1 + 2 + 12 + 2 + 6 = 23 bytes.
QByteArray Attribut(char tag, const QByteArray& nom, const QByteArray& valeur)
{
    QByteArray r(1, tag);
    char n[2];
    qToBigEndian<quint16>(quint16(nom.size()), n);
    r += QByteArray(n, 2) + nom;
    qToBigEndian<quint16>(quint16(valeur.size()), n);
    return r + QByteArray(n, 2) + valeur;
}

// Four big-endian bytes, so Entier(3) is 00 00 00 03, as an integer attribute's value.
QByteArray Entier(qint32 v)
{
    char o[4];
    qToBigEndian<qint32>(v, o);
    return QByteArray(o, 4);
}

// What a CUPS server answers: the operation group, then one printer group per queue.
QByteArray ReponseDeuxImprimantes()
{
    QByteArray r("\x02\x00\x00\x00\x00\x00\x00\x01\x01", 9);
    r += Attribut(0x47, "attributes-charset", "utf-8");
    r += '\x04';
    r += Attribut(0x42, "printer-name", "Bureau");
    r += Attribut(0x41, "printer-info", "Laser du bureau");
    r += Attribut(0x41, "printer-location", "Salle 2");
    r += Attribut(0x41, "printer-make-and-model", "HP LaserJet 4250");
    r += Attribut(0x45, "device-uri", "ipp://imprimante.local/ipp/print");
    r += Attribut(0x23, "printer-state", Entier(3));
    r += '\x04';
    r += Attribut(0x42, "printer-name", "PDF");
    r += Attribut(0x23, "printer-state", Entier(5));
    r += Attribut(0x44, "printer-type-extra", "a");
    // An empty name continues the previous attribute with a further value, as IPP encodes
    // multi-valued attributes, so the reader must handle a value with no name of its own.
    r += Attribut(0x44, "", "b");
    r += '\x03';
    return r;
}

// Listens on a Unix socket and serves a single connection on its own thread, keeping every byte
// the client sent.
class ServeurUnix {
public:
    // `reponse`: what the server sends after the whole request came; empty: it never answers.
    ServeurUnix(const std::string& chemin, QByteArray reponse) : reponse_(std::move(reponse))
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        // Copying at most size minus one leaves the last byte zero from the value-initialized
        // address, so the path stays terminated; a longer path is cut.
        std::strncpy(a.sun_path, chemin.c_str(), sizeof(a.sun_path) - 1);
        // Valid only if socket, bind and listen all succeed; bind fails if the path already
        // exists, so each test uses a fresh temporary folder.
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 && ::listen(fd_, 4) == 0;
        if (ok_)
            fil_ = std::thread([this] { Servir(); });
    }
    // Shutting the listening socket down before join lets a thread still waiting in accept return,
    // so destruction does not hang when no client ever came.
    ~ServeurUnix()
    {
        ::shutdown(fd_, SHUT_RDWR);
        if (fil_.joinable())
            fil_.join();
        ::close(fd_);
    }
    bool Valide() const { return ok_; }
    // Servir fills requete_ on its thread before sending anything, so the value is complete once
    // the client holds its answer.
    QByteArray Requete() const { return requete_; }

private:
    void Servir()
    {
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0)
            return;
        char tampon[4096];
        ssize_t n;
        // Reads until the body is whole: fin marks the end of the headers and the body is
        // everything after its four bytes. With Content-Length: 87 and fin at 120, the loop stops
        // once 211 bytes have come. Without that header it reads until the client closes.
        while ((n = ::recv(c, tampon, sizeof tampon, 0)) > 0) {
            requete_.append(tampon, n);
            const qsizetype fin = requete_.indexOf("\r\n\r\n");
            const qsizetype cl = requete_.indexOf("Content-Length: ");
            if (fin >= 0 && cl >= 0 && requete_.size() - fin - 4 >= requete_.mid(cl + 16, requete_.indexOf("\r\n", cl) - cl - 16).toInt())
                break;
        }
        if (!reponse_.isEmpty()) {
            // Chunked, as CUPS sends it, cut in two chunks.
            const QByteArray a = reponse_.left(20), b = reponse_.mid(20);
            const QByteArray http = "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                    QByteArray::number(a.size(), 16) + "\r\n" + a + "\r\n" + QByteArray::number(b.size(), 16) + "\r\n" + b +
                                    "\r\n0\r\n\r\n";
            ::send(c, http.constData(), size_t(http.size()), MSG_NOSIGNAL);
        } else {
            // Silent: holds the connection until the client gives up.
            while (::recv(c, tampon, sizeof tampon, 0) > 0) {
            }
        }
        ::close(c);
    }

    QByteArray reponse_, requete_;
    int fd_ = -1;
    bool ok_ = false;
    std::thread fil_;
};

} // namespace

TEST(Cups, QueuesFromTheServer)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString socket = d.filePath("cups.sock");
    Elements imprimantes;
    QByteArray requete;
    {
        // The server lives only in this block, so its thread is joined before the checks below
        // read the request.
        ServeurUnix serveur(socket.toStdString(), ReponseDeuxImprimantes());
        ASSERT_TRUE(serveur.Valide());
        imprimantes = ImprimantesCups(socket, 5000);
        requete = serveur.Requete();
    }
    EXPECT_TRUE(requete.startsWith("POST / HTTP/1.1\r\n"));
    // The body must be exactly the bytes RequeteCupsGetPrinters builds, placed after the HTTP
    // headers.
    EXPECT_TRUE(requete.endsWith(RequeteCupsGetPrinters()));
    ASSERT_EQ(imprimantes.size(), 2);
    // The fields come in this order, and printer-state 3 reads as Prête.
    EXPECT_EQ(imprimantes[0].champs, (QList<QPair<QString, QString>>{{"Nom", "Bureau"},
                                                                      {"Description", "Laser du bureau"},
                                                                      {"Emplacement", "Salle 2"},
                                                                      {"Modèle", "HP LaserJet 4250"},
                                                                      {"Connexion", "ipp://imprimante.local/ipp/print"},
                                                                      {"Etat", "Prête"}}));
    EXPECT_EQ(imprimantes[1].Valeur("Nom"), "PDF");
    // printer-state 5 reads as Arrêtée.
    EXPECT_EQ(imprimantes[1].Valeur("Etat"), "Arrêtée");
}

TEST(Cups, NoServerOrASilentOneGivesNoQueue)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    // No socket file at all: the call returns no queues instead of failing.
    EXPECT_TRUE(ImprimantesCups(d.filePath("absent.sock"), 1000).isEmpty());
    const QString socket = d.filePath("muet.sock");
    ServeurUnix muet(socket.toStdString(), {});
    ASSERT_TRUE(muet.Valide());
    // The silent server never answers, so the call must give up within its limit of 300 and return
    // nothing; the server's read loop then ends when the client closes.
    EXPECT_TRUE(ImprimantesCups(socket, 300).isEmpty());
}

TEST(Cups, TruncatedRepliesGiveWhatIsWhole)
{
    const QByteArray entiere = ReponseDeuxImprimantes();
    // Every prefix, from empty to the whole reply, must parse without yielding more than the two
    // queues the full reply holds.
    for (qsizetype n = 0; n <= entiere.size(); ++n) {
        const Elements e = LireReponseIpp(entiere.left(n));
        EXPECT_LE(e.size(), 2);
    }
    EXPECT_EQ(LireReponseIpp(entiere).size(), 2);
}
