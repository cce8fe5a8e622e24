/*
 * Asks the local CUPS server for its print queues with a single IPP request sent over HTTP on a
 * Unix socket, and returns one element per printer. ImprimantesCups connects without blocking,
 * posts the body built by RequeteCupsGetPrinters, and reads until ReponseComplete accepts the
 * reply, the connection ends, the size cap is reached or the deadline passes. CorpsHttp then
 * extracts the body from a 200 reply, joining chunks if the reply is chunked. LireReponseIpp walks
 * the attribute groups and keeps the attributes listed in Attributs. Every wait draws on one
 * deadline, so delaiMs bounds the whole exchange.
 */
#include "sysinfo/modele/KVCups.h"

#include <QDeadlineTimer>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kv::sysinfo {

namespace {

// Reading stops once the reply holds 4 MiB (4194304 bytes). The size is checked before each recv,
// so the reply can pass the cap by at most one 16384-byte buffer.
constexpr qsizetype TailleMaxReponse = 4 << 20;

// Appends one attribute: the tag byte, then the name length as two big-endian bytes and the name,
// then the value length and the value. For "attributes-natural-language" the length bytes are 0x00
// 0x1B (27).
void Attribut(QByteArray& r, char tag, const QByteArray& nom, const QByteArray& valeur)
{
    r += tag;
    char n[2];
    qToBigEndian<quint16>(quint16(nom.size()), n);
    r += QByteArray(n, 2) + nom;
    qToBigEndian<quint16>(quint16(valeur.size()), n);
    r += QByteArray(n, 2) + valeur;
}

// What a printer's IPP attributes become in the model.
struct Correspondance {
    const char* attribut;
    const char* libelle;
};
// The same table drives both directions: RequeteCupsGetPrinters asks for exactly these attributes,
// and LireReponseIpp keeps only these, stored under their labels.
constexpr Correspondance Attributs[] = {
    {"printer-name", "Nom"}, {"printer-info", "Description"}, {"printer-location", "Emplacement"},
    {"printer-make-and-model", "Modèle"}, {"device-uri", "Connexion"}, {"printer-state", "Etat"}};

// Maps states 3, 4 and 5 to labels; any other value is shown as its number.
QString Etat(int v)
{
    return v == 3 ? QStringLiteral("Prête") : v == 4 ? QStringLiteral("Impression en cours") : v == 5 ? QStringLiteral("Arrêtée")
                                                                                                       : QString::number(v);
}

// The body of an HTTP reply, plain or chunked; empty when it is not a 200.
QByteArray CorpsHttp(const QByteArray& reponse)
{
    const qsizetype fin = reponse.indexOf("\r\n\r\n");
    // Offset 9 is where the status code sits after "HTTP/1.x ", as in "HTTP/1.1 200 OK". Any other
    // code, or headers with no blank line after them, gives an empty body.
    if (fin < 0 || !reponse.startsWith("HTTP/1.") || reponse.mid(9, 3) != "200")
        return {};
    const QByteArray entetes = reponse.left(fin).toLower();
    QByteArray corps = reponse.mid(fin + 4);
    if (!entetes.contains("transfer-encoding: chunked"))
        return corps;
    QByteArray assemble;
    qsizetype p = 0;
    while (p < corps.size()) {
        const qsizetype ligne = corps.indexOf("\r\n", p);
        if (ligne < 0)
            return {};
        bool ok = false;
        // Each chunk opens with its size in hex; any extension after ';' is dropped. For example
        // "1a;x\r\n" announces 26 bytes. A size that is unreadable or runs past the data makes the
        // whole body empty rather than partial.
        const qsizetype taille = corps.mid(p, ligne - p).split(';').front().trimmed().toLongLong(&ok, 16);
        if (!ok || taille < 0 || ligne + 2 + taille > corps.size())
            return {};
        if (taille == 0)
            break;
        assemble += corps.mid(ligne + 2, taille);
        // Skips the chunk's data and the CRLF that follows it, so p lands on the next size line.
        p = ligne + 2 + taille + 2;
    }
    return assemble;
}

// A reply with a Content-Length is whole once that many bytes follow its headers; the others end
// with the connection or with their last chunk.
bool ReponseComplete(const QByteArray& reponse)
{
    const qsizetype fin = reponse.indexOf("\r\n\r\n");
    if (fin < 0)
        return false;
    const QByteArray entetes = reponse.left(fin).toLower();
    const qsizetype cl = entetes.indexOf("content-length:");
    if (cl >= 0) {
        const qsizetype finLigne = entetes.indexOf("\r\n", cl);
        // 15 is the length of "content-length:". The number runs to the end of that header line,
        // or to the end of the headers if it is the last line.
        const qsizetype taille = entetes.mid(cl + 15, finLigne < 0 ? -1 : finLigne - cl - 15).trimmed().toLongLong();
        return reponse.size() - fin - 4 >= taille;
    }
    // Without a length, a chunked reply is whole only once its final zero chunk has arrived. Any
    // other reply never counts as whole here, so the caller reads on until the server closes the
    // connection.
    return entetes.contains("transfer-encoding: chunked") && reponse.endsWith("\r\n0\r\n\r\n");
}

} // namespace

QByteArray RequeteCupsGetPrinters()
{
    QByteArray r("\x02\x00\x40\x02\x00\x00\x00\x01\x01", 9);  // IPP 2.0, CUPS-Get-Printers, id 1
    Attribut(r, 0x47, "attributes-charset", "utf-8");
    Attribut(r, 0x48, "attributes-natural-language", "fr");
    bool premier = true;
    for (const Correspondance& c : Attributs) {
        // Only the first value carries the name "requested-attributes". The values after it have
        // empty names, which makes them further members of the same set.
        Attribut(r, 0x44, premier ? "requested-attributes" : "", c.attribut);
        premier = false;
    }
    r += '\x03';
    return r;
}

Elements LireReponseIpp(const QByteArray& corps)
{
    Elements imprimantes;
    if (corps.size() < 8)
        return imprimantes;
    const auto* o = reinterpret_cast<const unsigned char*>(corps.constData());
    const qsizetype fin = corps.size();
    // The first 8 bytes (version, status and request id) are skipped. The status is not checked; a
    // reply with no printer groups simply yields no elements.
    qsizetype p = 8;
    Element courante;
    bool dansImprimante = false;
    QByteArray dernierNom;
    // Closes the current group. It is kept only if it was a printer group and it received a Nom;
    // either way, collection starts again from an empty element.
    const auto terminer = [&] {
        if (dansImprimante && !courante.Valeur("Nom").isEmpty())
            imprimantes << courante;
        courante = Element();
    };
    while (p < fin) {
        const unsigned char tag = o[p++];
        if (tag == 0x03)
            break;
        if (tag < 0x10) {  // a group starts
            terminer();
            // Only groups tagged 0x04 feed printers. The attributes of any other group are read
            // past so their lengths stay aligned, and are then ignored.
            dansImprimante = tag == 0x04;
            continue;
        }
        // Each bounds check comes before the read it guards, so a truncated body ends the walk
        // without reading past its end. A printer already under way is still handed to terminer
        // below.
        if (p + 2 > fin)
            break;
        const qsizetype longueurNom = qFromBigEndian<quint16>(o + p);
        p += 2;
        if (p + longueurNom + 2 > fin)
            break;
        if (longueurNom > 0)
            dernierNom = corps.mid(p, longueurNom);
        p += longueurNom;
        const qsizetype longueurValeur = qFromBigEndian<quint16>(o + p);
        p += 2;
        if (p + longueurValeur > fin)
            break;
        const QByteArray valeur = corps.mid(p, longueurValeur);
        p += longueurValeur;
        if (!dansImprimante || longueurNom == 0)
            continue;  // extra values of a set are not shown
        for (const Correspondance& c : Attributs)
            if (dernierNom == c.attribut) {
                // printer-state arrives as a 4-byte big-endian integer under tag 0x23, so bytes 00
                // 00 00 03 become "Prête". Every other value is taken as UTF-8 text.
                const QString texte = tag == 0x23 && valeur.size() == 4 ? Etat(qFromBigEndian<qint32>(valeur.constData()))
                                                                       : QString::fromUtf8(valeur);
                courante.Ajouter(QString::fromUtf8(c.libelle), texte);
            }
    }
    terminer();
    return imprimantes;
}

Elements ImprimantesCups(const QString& socket, int delaiMs)
{
    const QByteArray chemin = socket.toLocal8Bit();
    sockaddr_un adresse{};
    // sun_path must also hold the terminating zero, which the zero-initialised address supplies. A
    // path that fills it entirely is refused.
    if (chemin.isEmpty() || chemin.size() >= qsizetype(sizeof(adresse.sun_path)))
        return {};
    adresse.sun_family = AF_UNIX;
    std::memcpy(adresse.sun_path, chemin.constData(), chemin.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return {};
    const QDeadlineTimer limite(delaiMs);
    // Waits for the event within whatever time is left on the shared deadline, retrying when a
    // signal interrupts the poll.
    const auto attendre = [&](short evenement) {
        pollfd pf{fd, evenement, 0};
        int n;
        do
            n = ::poll(&pf, 1, int(std::max<qint64>(0, limite.remainingTime())));
        while (n < 0 && errno == EINTR);
        // POLLHUP also counts as ready, so a peer that has closed wakes the read loop, where recv
        // returns 0 and ends the loop.
        return n > 0 && (pf.revents & (evenement | POLLHUP));
    };
    QByteArray reponse;
    // On a non-blocking socket, connect may report EINPROGRESS. The connection is then complete
    // once the socket becomes writable before the deadline.
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)) == 0 || (errno == EINPROGRESS && attendre(POLLOUT));
    if (ok) {
        const QByteArray ipp = RequeteCupsGetPrinters();
        // Connection: close makes the server end the stream after its reply, which is how a reply
        // carrying neither a length nor chunks becomes complete.
        const QByteArray requete = "POST / HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/ipp\r\nContent-Length: " +
                                   QByteArray::number(ipp.size()) + "\r\nConnection: close\r\n\r\n" + ipp;
        qsizetype envoye = 0;
        while (ok && envoye < requete.size()) {
            if (!attendre(POLLOUT)) {
                ok = false;
                break;
            }
            // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE. EAGAIN and EINTR leave ok
            // unchanged, so the loop polls and sends the rest.
            const ssize_t n = ::send(fd, requete.constData() + envoye, size_t(requete.size() - envoye), MSG_NOSIGNAL);
            if (n <= 0 && errno != EAGAIN && errno != EINTR)
                ok = false;
            else if (n > 0)
                envoye += n;
        }
        char tampon[16384];
        // The loop ends on end of stream, a read error, a complete reply, the cap or the deadline.
        // Whatever has been gathered by then is what gets parsed.
        while (ok && reponse.size() < TailleMaxReponse && attendre(POLLIN)) {
            const ssize_t n = ::recv(fd, tampon, sizeof tampon, 0);
            if (n == 0)
                break;
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                break;
            if (n > 0)
                reponse.append(tampon, n);
            if (ReponseComplete(reponse))
                break;
        }
    }
    ::close(fd);
    // A failed connect or send yields no printers. A partial reply usually yields none as well,
    // because CorpsHttp or LireReponseIpp rejects it.
    return ok ? LireReponseIpp(CorpsHttp(reponse)) : Elements();
}

} // namespace kv::sysinfo
