// kv_serveur as users meet it: the real program started on a free port, our own publication client
// (the code behind "Publier !") and raw HTTP requests against it, the rows read back from the
// database. On a SQLite file, or on PostgreSQL when KV_TEST_POSTGRESQL gives a server's address.
#include "programs/kv_serveur/BaseResultats.h"
#include "programs/kv_serveur/ServeurResultats.h"
#include "common/noyau/KVPublication.h"
#include "platform/KVCpuId.h"
#include "platform/KVHttp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using kv::serveur::BaseResultats;

namespace {

// Result of one raw exchange. statut stays 0 when no connection was made, no header end arrived,
// or the status line has no second word; entetes is everything before the blank line and corps
// everything after it.
struct Reponse {
    int statut = 0;
    QByteArray entetes;
    QByteArray corps;
};

// One request written byte for byte; the answer read up to its Content-Length.
Reponse Brut(int port, const QByteArray& requete)
{
    // A new socket per call, so each request gets its own connection and nothing is carried
    // between calls.
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
    Reponse r;
    // Any failure leaves the empty Reponse, so callers see statut 0 rather than an error.
    if (!s.waitForConnected(5000))
        return r;
    s.write(requete);
    QByteArray recu;
    qsizetype fin = -1;
    qsizetype attendu = -1;
    // Keeps reading after the peer closes as long as bytes are still buffered, so an answer
    // followed at once by a close is not cut short.
    while (s.state() == QAbstractSocket::ConnectedState || s.bytesAvailable() > 0) {
        // Each wait is capped at 5 s; a silent server ends the loop with whatever arrived.
        if (!s.bytesAvailable() && !s.waitForReadyRead(5000))
            break;
        recu += s.readAll();
        // The header end is searched only until it is first found; fin then holds its offset for
        // the body split below.
        if (fin < 0 && (fin = recu.indexOf("\r\n\r\n")) >= 0) {
            // The Content-Length match ignores case. Without the field, attendu stays -1 and the
            // loop runs until the server closes.
            const QRegularExpression longueur(QStringLiteral("(?i)content-length:\\s*(\\d+)"));
            const auto m = longueur.match(QString::fromLatin1(recu.left(fin)));
            attendu = m.hasMatch() ? m.captured(1).toLongLong() : -1;
        }
        // Stops once the whole body is in. Example: the header end at offset 40 and Content-Length
        // 1024 stop the loop at 40 + 4 + 1024 = 1068 bytes.
        if (fin >= 0 && attendu >= 0 && recu.size() >= fin + 4 + attendu)
            break;
    }
    // No blank line means no complete header block, so the answer counts as absent.
    if (fin < 0)
        return r;
    r.entetes = recu.left(fin);
    // The 4 skips the "\r\n\r\n" separator; bytes past Content-Length, if any, stay in corps.
    r.corps = recu.mid(fin + 4);
    // The status is the second space-separated word of the first line. Example: "HTTP/1.0 414 URI
    // Too Long" gives 414.
    const QList<QByteArray> ligne = r.entetes.split(' ');
    r.statut = ligne.size() > 1 ? ligne[1].toInt() : 0;
    return r;
}

// HTTP/1.0 without keep-alive: the server closes after answering, as fermetureDemandee checks, so
// Brut also ends on servers that omit Content-Length.
Reponse Get(int port, const QByteArray& cible)
{
    return Brut(port, "GET " + cible + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
}

// The real program; its stderr is kept as the journal.
class Serveur {
public:
    // `avant` runs in the child before the program starts (limits of the process).
    explicit Serveur(const QString& base, const QStringList& autres = {}, std::function<void()> avant = {})
    {
        // The modifier runs in the child between fork and exec. Limits it sets therefore apply to
        // the program only, never to the test process.
        if (avant)
            processus_.setChildProcessModifier(avant);
        processus_.setProgram(QStringLiteral(KV_PROG_SERVEUR));
        // Port 0 lets the system pick a free port. The real number is only known from the start-up
        // line read below.
        processus_.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--base"), base} + autres);
        // Only stderr is read, because the port line and the request log are both written there.
        processus_.setReadChannel(QProcess::StandardError);
        processus_.start();
        const QRegularExpression ecoute(QStringLiteral("écoute sur http://127\\.0\\.0\\.1:(\\d+)/"));
        // Waits up to 200 × 100 ms = 20 s for the start-up line. It stops early if the program has
        // exited. port_ then stays 0, which every test checks through port() > 0.
        for (int k = 0; k < 200 && port_ == 0; ++k) {
            if (!processus_.waitForReadyRead(100) && processus_.state() == QProcess::NotRunning)
                break;
            // Everything read is kept in journal_, so start-up errors appear in failure messages.
            journal_ += QString::fromUtf8(processus_.readAllStandardError());
            if (const auto m = ecoute.match(journal_); m.hasMatch())
                port_ = m.captured(1).toInt();
        }
    }
    // Stopping in the destructor means a test that fails half way still leaves no program running.
    ~Serveur() { Arreter(); }

    int port() const { return port_; }
    qint64 pid() const { return processus_.processId(); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    QString journal()
    {
        // stderr is drained on each call, so the journal grows as the program logs.
        journal_ += QString::fromUtf8(processus_.readAllStandardError());
        return journal_;
    }
    // The log line of a request comes just after its answer: waits up to 5 s for `texte`.
    bool Journalise(const QString& texte)
    {
        // Polls 50 times with 100 ms waits: about 5 s at most before giving up.
        for (int k = 0; k < 50 && !journal().contains(texte); ++k)
            processus_.waitForReadyRead(100);
        return journal().contains(texte);
    }
    // SIGTERM, then the exit code (-1 when it did not stop within 10 s).
    int Arreter()
    {
        // A program that already exited returns its stored code. -1 means it was killed by a
        // signal or crashed.
        if (processus_.state() == QProcess::NotRunning)
            return processus_.exitStatus() == QProcess::NormalExit ? processus_.exitCode() : -1;
        // terminate() sends SIGTERM, which lets the program end cleanly. kill() is only the
        // fallback after 10 s.
        processus_.terminate();
        if (!processus_.waitForFinished(10000)) {
            processus_.kill();
            processus_.waitForFinished();
            return -1;
        }
        // Last drain after exit, so lines written while shutting down, such as the publication
        // count checked in arretPropre, are in the journal.
        journal();
        return processus_.exitStatus() == QProcess::NormalExit ? processus_.exitCode() : -1;
    }

private:
    // Owns the child. Destroying Serveur first calls Arreter, so the QProcess is never destroyed
    // while the child runs.
    QProcess processus_;
    QString journal_;
    // 0 until the start-up line is seen. It is also the "failed to start" marker.
    int port_ = 0;
};

// The program run to its end (start-up errors).
struct Execution {
    // -1 when the program did not end within 20 s and had to be killed.
    int code = -1;
    QString erreurs;
};
// Runs the program to completion for options that must fail or exit at once; stderr is collected
// only after exit.
Execution Executer(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral(KV_PROG_SERVEUR), arguments);
    Execution e;
    // On timeout the program is killed and e is returned with code -1 and no text.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    // exitCode is read without checking exitStatus. A crash therefore shows up as whatever code
    // QProcess reports, and no expected code is reached by accident.
    e.code = p.exitCode();
    e.erreurs = QString::fromUtf8(p.readAllStandardError());
    return e;
}

// A line of /proc/PID/status in kB ("VmHWM": the peak resident size).
qint64 StatutKo(qint64 pid, const char* champ)
{
    // Fields of /proc/PID/status look like "VmHWM:    12345 kB". The value is the first word after
    // the colon.
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& ligne : f.readAll().split('\n')) {
        // Matching on "champ:" rather than on the bare name keeps one field from matching another
        // that begins with the same text.
        if (ligne.startsWith(QByteArray(champ) + ':'))
            return ligne.mid(qstrlen(champ) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    // -1 when the process is gone or the field is absent. Callers treat that as a failed
    // measurement.
    return -1;
}

// User and system CPU time of a process, in clock ticks.
qint64 TempsCpu(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray t = f.readAll();
    // The command name in parentheses may contain spaces, so the split starts after the last ')'.
    // The +2 skips ") ". Index 0 is then the state (field 3 of proc(5)). Indices 11 and 12 are
    // fields 14 and 15, utime and stime.
    const QList<QByteArray> champs = t.mid(t.lastIndexOf(')') + 2).split(' ');
    return champs.size() > 12 ? champs[11].toLongLong() + champs[12].toLongLong() : -1;
}

// A connection kept open: the status of the first answer read on it (0: none), whether the server
// closed it, and how long that took.
struct Connexion {
    // Held through unique_ptr because QTcpSocket cannot be copied or moved. Connexion can then be
    // stored in std::vector, resized and erased.
    std::unique_ptr<QTcpSocket> s = std::make_unique<QTcpSocket>();
    bool Ouvrir(int port)
    {
        s->connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
        return s->waitForConnected(5000);
    }
    // Reads until the server closes or `ms` pass; returns what came.
    QByteArray LireJusquaFermeture(int ms)
    {
        QByteArray recu;
        QElapsedTimer t;
        t.start();
        // Returns early when the server closes; otherwise it returns after ms milliseconds with
        // whatever arrived.
        while (t.elapsed() < ms && s->state() == QAbstractSocket::ConnectedState) {
            // Waits only the time left, at least 1 ms, so the total stays near ms.
            s->waitForReadyRead(std::max<int>(1, ms - static_cast<int>(t.elapsed())));
            recu += s->readAll();
        }
        // A last read picks up data that arrived together with the close.
        recu += s->readAll();
        return recu;
    }
    // Any state other than connected counts as closed, including the closing state.
    bool Fermee() const { return s->state() != QAbstractSocket::ConnectedState; }
};

// The three characters at offset 9 of "HTTP/1.1 200 OK" are "200". Anything not starting with
// "HTTP/1." gives 0, so an empty reply reads as "no answer".
int StatutDe(const QByteArray& reponse)
{
    return reponse.startsWith("HTTP/1.") ? reponse.mid(9, 3).toInt() : 0;
}

// The signature of the machine running the tests. Publier sends the same one, so stored rows can
// be compared with it.
QString Signature()
{
    return QString::fromStdString(kv::TexteSignature(kv::LireSignatureCpu()));
}

} // namespace

// Each test function starts its own program on a fresh base given by init(). lecture_ reads the
// base directly to check what the program stored.
class TestServeur : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;
    // A SQLite file path, or the PostgreSQL address from KV_TEST_POSTGRESQL. It is passed as
    // --base to every program started.
    QString base_;
    // Reader used by the tests to count and rank stored rows. Its connection name is
    // "lecture_test".
    std::unique_ptr<BaseResultats> lecture_;
    // Numbers the SQLite files so each test function gets one of its own: resultats1.sqlite,
    // resultats2.sqlite, …
    int numero_ = 0;

    // The base of a test: a new SQLite file, or the PostgreSQL table emptied.
    void NouvelleBase()
    {
        // The old reader is destroyed before the new one is made under the same connection name.
        lecture_.reset();
        const QString pg = qEnvironmentVariable("KV_TEST_POSTGRESQL");
        // With SQLite a new file is used each time. With PostgreSQL every test shares the one
        // server, so Vider below empties the table instead.
        base_ = pg.isEmpty() ? dossier_.filePath(QStringLiteral("resultats%1.sqlite").arg(++numero_)) : pg;
        lecture_ = std::make_unique<BaseResultats>(base_, QStringLiteral("lecture_test"));
        lecture_->Vider();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dossier_.isValid());
        qunsetenv("http_proxy");
        qunsetenv("HTTP_PROXY");
        qunsetenv("all_proxy");
        if (!qEnvironmentVariableIsEmpty("KV_TEST_POSTGRESQL"))
            qInfo("Base PostgreSQL : %s", qPrintable(qEnvironmentVariable("KV_TEST_POSTGRESQL")));
    }
    void init() { NouvelleBase(); }
    void cleanupTestCase() { lecture_.reset(); }

    // "&Publier !" of each kind of program: the row holds exactly what was typed and measured.
    void publication_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("materiel");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QStringList>("valeurs");
        QTest::addColumn<bool>("overclocke");
        // Texts carry accents, guillemets, quotes, '&', '=', '%' and '#' that must survive URL
        // encoding. Some third values are empty, and one row leaves both material and e-mail
        // empty.
        QTest::newRow("cpu_accents_overclocke") << "CPU" << "Core 2 Duo 6600 à 3,2 GHz « refroidi » – œuvre €"
                                                << "jérôme@exemple.fr" << QStringList{"1843", "1790", "1912"} << true;
        QTest::newRow("mem_esperluette_egal_pourcent") << "MEM" << "DDR2 & DDR3 = 100% ?#+ a=b&c=d"
                                                       << "a&b=c%20@exemple.fr" << QStringList{"2500", "11432.5", "5210.25"} << false;
        QTest::newRow("carte_memoire_v3_vide") << "MEMCARD" << "Memory Stick Pro Sony 256Mo" << ""
                                               << QStringList{"5.12", "12.8", ""} << false;
        // Hard disk results go to the second host variable, set below to the same server.
        QTest::newRow("disque_second_serveur") << "HD" << "" << "" << QStringList{"57", "0", "0"} << false;
        QTest::newRow("multithread_v3_vide") << "MT" << "Xeon \"quad\" <b>" << "" << QStringList{"412", "1.2e+06", ""} << false;
        QTest::newRow("internet") << "INTERNET" << "Free ADSL 20 Mega" << "x@y.fr" << QStringList{"85", "90112", "0"} << false;
    }
    void publication()
    {
        QFETCH(QString, code);
        QFETCH(QString, materiel);
        QFETCH(QString, email);
        QFETCH(QStringList, valeurs);
        QFETCH(bool, overclocke);
        Serveur serveur(base_);
        QVERIFY2(serveur.port() > 0, qPrintable(serveur.journal()));
        // The hard disk program sends to the second host: both point at this server.
        qputenv("KORVEL_SERVEUR_RESULTATS", serveur.url().toUtf8());
        // Both addresses point at this program, so kv::Publier reaches it whichever host a module
        // uses.
        qputenv("KORVEL_SERVEUR_RESULTATS2", serveur.url().toUtf8());

        const kv::DescriptionPublication& d = kv::DescriptionDuModule(code);
        kv::DemandePublication demande{materiel, email, valeurs[0], valeurs[1], valeurs[2], overclocke};
        // The publication client runs as in the application. Its result text and title are what
        // the user would see.
        const kv::ResultatPublication envoi = kv::Publier(d, demande);
        QVERIFY2(envoi.reussi, qPrintable(envoi.texte + QLatin1Char('\n') + serveur.journal()));
        QCOMPARE(envoi.titre, QStringLiteral("Résultats envoyés"));

        // A fresh base holds only this submission, so exactly one ranked row is expected.
        const auto lignes = lecture_->Classement(code, 10);
        QCOMPARE(lignes.size(), std::size_t(1));
        const kv::serveur::Soumission& s = lignes[0].soumission;
        QCOMPARE(s.materiel, materiel);
        QCOMPARE(s.email, email);
        QCOMPARE(s.valeur, valeurs[0]);
        QCOMPARE(s.valeur2, valeurs[1]);
        QCOMPARE(s.valeur3, valeurs[2]);
        QCOMPARE(s.overclocke, overclocke);
        // A signature is stored only for modules whose description asks for the processor
        // signature.
        QCOMPARE(s.signature, d.signatureProcesseur ? Signature() : QString());
        // The arrival time is stored in UTC and is close to now; 60 s leaves room for slow
        // machines.
        QVERIFY(qAbs(lignes[0].arrivee.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        QCOMPARE(lecture_->Nombre(), 1);
        // The log shows the request line, which starts with the path and the code. Journalise
        // waits because the log line follows the answer.
        QVERIFY2(serveur.Journalise(QStringLiteral("\"GET /indices/submit.php?c=%1&i=").arg(code)),
                 qPrintable(serveur.journal()));
    }

    // Untrusted bytes: control characters, NUL and the bytes Windows-1252 leaves undefined are
    // stored as text (the last two as U+FFFD).
    void octetsDeControle()
    {
        Serveur serveur(base_);
        QVERIFY(serveur.port() > 0);
        // %01, CR, LF and TAB are kept as they are. %00 and %81 become U+FFFD. %FF becomes ÿ, its
        // Windows-1252 character.
        const Reponse r = Get(serveur.port(), "/indices/submit.php?c=CD&i=&d=a%01b%00c%81d%0D%0A%09e%FF&v=7&v2=1&v3=2&o=n&m=");
        QCOMPARE(r.statut, 200);
        const auto lignes = lecture_->Classement(QStringLiteral("CD"), 10);
        QCOMPARE(lignes.size(), std::size_t(1));
        QCOMPARE(lignes[0].soumission.materiel, QStringLiteral("a\u0001b\uFFFDc\uFFFDd\r\n\teÿ"));
        // A '%' without two hex digits is refused and nothing of that request is stored (the
        // refusal cases are in refus); a '%' sent as %25 is stored as itself.
        QCOMPARE(Get(serveur.port(), "/indices/submit.php?c=CD&i=&d=100%G&v=7&v2=1&v3=2&o=n&m=50%").statut, 400);
        // The refused request left no row: the count is still the first row.
        QCOMPARE(lecture_->Nombre(), 1);
        QCOMPARE(Get(serveur.port(), "/indices/submit.php?c=CD&i=&d=100%25G&v=7&v2=1&v3=2&o=n&m=50%25").statut, 200);
        // Both rows have v=7. The new row ranks second, so a tie keeps the earlier arrival first.
        const auto pourcents = lecture_->Classement(QStringLiteral("CD"), 10);
        QCOMPARE(pourcents.size(), std::size_t(2));
        QCOMPARE(pourcents[1].soumission.materiel, QStringLiteral("100%G"));
        QCOMPARE(pourcents[1].soumission.email, QStringLiteral("50%"));
    }

    // Malformed queries: the status, a French reason, nothing stored, and the server goes on.
    void refus_data()
    {
        QTest::addColumn<QByteArray>("requete");
        QTest::addColumn<int>("statut");
        // A complete valid hard disk query. Rows append to it or alter one field, so a refusal can
        // only come from that change.
        const QByteArray bon = "c=HD&i=&d=Disque&v=57&v2=0&v3=0&o=n&m=";
        // No Host header: HTTP/1.0 allows it, and the server must still refuse on the query alone.
        const auto get = [](const QByteArray& cible) { return "GET " + cible + " HTTP/1.0\r\n\r\n"; };
        const auto soumettre = [&](const QByteArray& query) { return get("/indices/submit.php?" + query); };
        QTest::newRow("programme_inconnu") << soumettre("c=XYZ&i=&d=x&v=1&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("code_minuscule") << soumettre("c=hd&i=&d=x&v=1&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("m_absent") << soumettre("c=HD&i=&d=x&v=1&v2=0&v3=0&o=n") << 400;
        QTest::newRow("query_vide") << get("/indices/submit.php") << 400;
        QTest::newRow("parametre_en_plus") << soumettre(bon + "&x=1") << 400;
        // The unencoded '&' in the material splits it into a field "b" with no '=', which is not
        // among the allowed fields.
        QTest::newRow("esperluette_non_encodee") << soumettre("c=HD&i=&d=a&b&v=1&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("champ_double") << soumettre(bon + "&v=58") << 400;
        QTest::newRow("v_vide") << soumettre("c=HD&i=&d=x&v=&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("v_texte") << soumettre("c=HD&i=&d=x&v=12a&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("v2_virgule") << soumettre("c=HD&i=&d=x&v=12&v2=1,5&v3=0&o=n&m=") << 400;
        QTest::newRow("v3_script") << soumettre("c=HD&i=&d=x&v=12&v2=0&v3=%3Cscript%3E&o=n&m=") << 400;
        QTest::newRow("v_infini") << soumettre("c=HD&i=&d=x&v=inf&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("overclocke_hors_cpu") << soumettre("c=HD&i=&d=x&v=1&v2=0&v3=0&o=o&m=") << 400;
        QTest::newRow("o_inconnu") << soumettre("c=CPU&i=F6M15S11T0&d=x&v=1&v2=0&v3=0&o=x&m=") << 400;
        QTest::newRow("signature_incorrecte") << soumettre("c=CPU&i=Intel&d=x&v=1&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("signature_hors_cpu") << soumettre("c=HD&i=F6M15S11T0&d=x&v=1&v2=0&v3=0&o=n&m=") << 400;
        // 201 characters are refused for material and e-mail alike.
        QTest::newRow("materiel_trop_long") << soumettre("c=HD&i=&d=" + QByteArray(201, 'x') + "&v=1&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("email_trop_long") << soumettre("c=HD&i=&d=x&v=1&v2=0&v3=0&o=n&m=" + QByteArray(201, 'x')) << 400;
        QTest::newRow("pourcent_dans_un_nombre") << soumettre("c=HD&i=&d=x&v=1%G1&v2=0&v3=0&o=n&m=") << 400;
        // The target alone passes 8 KiB, so the answer is 414 and not the generic 400.
        QTest::newRow("plus_de_8_kio") << soumettre(bon + "&m=" + QByteArray(8200, 'a')) << 414;
        // A single header line of 9000 bytes is over the limit on header fields, hence 431.
        QTest::newRow("entetes_trop_longs") << QByteArray("GET /?c=CPU HTTP/1.0\r\nX-Remplissage: " + QByteArray(9000, 'b') + "\r\n\r\n") << 431;
        QTest::newRow("corps_sur_get") << QByteArray("GET /indices/submit.php?" + bon + " HTTP/1.0\r\nContent-Length: 5\r\n\r\nabcde") << 400;
        QTest::newRow("corps_par_morceaux_sur_get") << QByteArray("GET /?c=CPU HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n") << 400;
        // A POST is refused with 405 even with a valid query and an empty body.
        QTest::newRow("post") << QByteArray("POST /indices/submit.php?" + bon + " HTTP/1.0\r\nContent-Length: 0\r\n\r\n") << 405;
        QTest::newRow("chemin_inconnu") << get("/indices/autre.php?" + bon) << 404;
        QTest::newRow("document_inconnu") << get("/testhttp/http2ko.htm") << 404;
        QTest::newRow("page_parametre_inconnu") << get("/?x=1") << 400;
        QTest::newRow("page_programme_inconnu") << get("/resultats.json?c=XYZ") << 404;
        // An empty code is an unknown program, not the page of all programs.
        QTest::newRow("page_code_vide") << get("/?c=") << 404;
        QTest::newRow("json_code_vide") << get("/resultats.json?c=") << 404;
        QTest::newRow("page_code_sans_egal") << get("/?c") << 404;
        QTest::newRow("page_code_inconnu") << get("/?c=XYZ") << 404;
        // Values that are numbers in form only.
        QTest::newRow("v_infini_en_exposant") << soumettre("c=HD&i=&d=x&v=1e999&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("v2_moins_infini") << soumettre("c=HD&i=&d=x&v=1&v2=-1e999&v3=0&o=n&m=") << 400;
        QTest::newRow("v3_hors_limites") << soumettre("c=HD&i=&d=x&v=1&v2=0&v3=1e16&o=n&m=") << 400;
        // Over limits even though strtod-style parsing would give finite values: 2e300 and 1e16
        // are refused like infinities.
        QTest::newRow("v_hors_limites") << soumettre("c=HD&i=&d=x&v=2e300&v2=0&v3=0&o=n&m=") << 400;
        // Malformed percent-encoding anywhere in the raw target, even beside well-encoded fields.
        QTest::newRow("pourcent_final") << soumettre("c=HD&i=&d=%E9t%E9&v=1&v2=0&v3=0&o=n&m=50%") << 400;
        QTest::newRow("pourcent_G") << soumettre("c=HD&i=&d=100%G&v=1&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("pourcent_un_chiffre") << soumettre("c=HD&i=&d=%4&v=1&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("pourcent_u") << soumettre("c=HD&i=&d=%u00e9t%u00e9&v=1&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("pourcent_dans_la_page") << get("/?c=%G") << 400;
        // Not HTTP at all.
        QTest::newRow("poignee_de_main_tls") << QByteArray::fromHex("160301003a0100003603036574") << 400;
        QTest::newRow("charabia") << QByteArray("n'importe quoi\r\n\r\n") << 400;
        QTest::newRow("octets_binaires") << QByteArray("\x01\x02\x03\xff", 4) << 400;
        QTest::newRow("version_inconnue") << QByteArray("GET / HTTQ/1.1\r\n\r\n") << 400;
        // A POST announcing a 100 MB body is refused with 405 without waiting for the body.
        QTest::newRow("grand_corps_sur_post") << QByteArray("POST /indices/submit.php HTTP/1.1\r\nContent-Length: 100000000\r\n\r\n") << 405;
    }
    void refus()
    {
        QFETCH(QByteArray, requete);
        QFETCH(int, statut);
        Serveur serveur(base_);
        QVERIFY(serveur.port() > 0);
        // Brut sends the bytes as given, including non-HTTP ones.
        const Reponse r = Brut(serveur.port(), requete);
        QCOMPARE(r.statut, statut);
        // Every refusal body starts with the same French prefix, whatever the status.
        QVERIFY2(r.corps.startsWith("Requête refusée : "), r.corps.constData());
        QCOMPARE(lecture_->Nombre(), 0);
        // Still there, and still storing.
        QCOMPARE(Get(serveur.port(), "/indices/submit.php?c=HD&i=&d=apres&v=57&v2=0&v3=0&o=n&m=").statut, 200);
        QCOMPARE(lecture_->Nombre(), 1);
        // The log line holds the status after the closing quote of the request, as in `" 400 `.
        QVERIFY2(serveur.Journalise(QStringLiteral("\" %1 ").arg(statut)), qPrintable(serveur.journal()));
    }

    // The six documents of the internet test, fetched by the suite's HTTP client.
    void documents()
    {
        Serveur serveur(base_);
        QVERIFY(serveur.port() > 0);
        // Each document is fetched twice: once with the suite's client, counting bytes through its
        // callback, and once raw.
        for (const kv::serveur::DocumentTest& d : kv::serveur::DocumentsTest) {
            qsizetype octets = 0;
            const kv::ReponseHttp r = kv::RequeteGet((serveur.url() + QLatin1String(d.chemin)).toStdString(), {}, {},
                                                     [&octets](const char*, std::size_t n) { octets += static_cast<qsizetype>(n); });
            QVERIFY2(r.reussi, r.erreur.c_str());
            // The byte count from the callback must equal the size declared for the document.
            QCOMPARE(octets, d.taille);
            const Reponse brut = Get(serveur.port(), d.chemin);
            QCOMPARE(brut.corps.size(), d.taille);
            // No content encoding, so body sizes are the raw byte counts the internet test
            // measures.
            QVERIFY(!brut.entetes.toLower().contains("content-encoding"));
        }
    }

    // Best index first on the page and in the JSON; every text escaped; no e-mail anywhere.
    void classementEtEchappement()
    {
        Serveur serveur(base_);
        QVERIFY(serveur.port() > 0);
        // d is sent already percent-encoded; v is the index that sets the rank.
        struct Envoi { QByteArray d, v; };
        const Envoi envois[] = {
            {"Petit", "10"},
            {"%3Cscript%3Ealert(%27x%27)%3C%2Fscript%3E%20%22q%22%20%26%20%26amp%3B%01", "300"},
            {"Moyen", "25.5"},
            {"Grand", "1.2e+03"},
            {"Ex%20aequo", "25.5"},
        };
        for (const Envoi& e : envois)
            QCOMPARE(Get(serveur.port(), "/indices/submit.php?c=CPU&i=F6M15S11T0&d=" + e.d + "&v=" + e.v
                                             + "&v2=1&v3=2&o=n&m=secret%40exemple.fr").statut, 200);
        // One row in another program, to check that pages separate programs.
        QCOMPARE(Get(serveur.port(), "/indices/submit.php?c=MEM&i=&d=Autre&v=5000&v2=1&v3=2&o=n&m=").statut, 200);

        const Reponse page = Get(serveur.port(), "/");
        QCOMPARE(page.statut, 200);
        QVERIFY(page.entetes.contains("text/html"));
        const QString html = QString::fromUtf8(page.corps);
        // No raw tag and no e-mail anywhere in the HTML.
        QVERIFY(!html.contains(QStringLiteral("<script")));
        QVERIFY(!html.contains(QStringLiteral("secret")));
        // '&' is escaped even when followed by "amp;", so "&amp;" shows as "&amp;amp;". The
        // control byte 0x01 shows as U+2401, its visible symbol.
        const QString echappe = QStringLiteral("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &quot;q&quot; &amp; &amp;amp;\u2401");
        QVERIFY2(html.contains(echappe), qPrintable(html));
        // Expected order by v descending: 1.2e+03 = 1200, then 300, then 25.5 twice (Moyen sent
        // before Ex aequo), then 10.
        const QStringList ordre{QStringLiteral(">Grand<"), echappe, QStringLiteral(">Moyen<"), QStringLiteral(">Ex aequo<"), QStringLiteral(">Petit<")};
        // The search starts at the CPU section, so matches elsewhere on the page cannot satisfy
        // the order.
        qsizetype position = html.indexOf(QStringLiteral("id=\"CPU\""));
        QVERIFY(position > 0);
        for (const QString& t : ordre) {
            // Each label must come after the previous one; p > position also fails when the label
            // is missing (-1).
            const qsizetype p = html.indexOf(t, position);
            QVERIFY2(p > position, qPrintable(t));
            position = p;
        }
        // The MEM row is found only after the MEM section begins.
        QVERIFY(html.indexOf(QStringLiteral(">Autre<")) > html.indexOf(QStringLiteral("id=\"MEM\"")));
        // Programs without rows show this French text.
        QVERIFY(html.contains(QStringLiteral("Aucun résultat publié.")));

        const Reponse json = Get(serveur.port(), "/resultats.json");
        QCOMPARE(json.statut, 200);
        // Neither the e-mail value nor any field named "email" is in the JSON.
        QVERIFY(!json.corps.contains("secret") && !json.corps.contains("email"));
        const QJsonArray programmes = QJsonDocument::fromJson(json.corps).object().value(QStringLiteral("programmes")).toArray();
        // The JSON lists 10 programs, CPU first.
        QCOMPARE(programmes.size(), 10);
        const QJsonObject cpu = programmes[0].toObject();
        QCOMPARE(cpu.value(QStringLiteral("code")).toString(), QStringLiteral("CPU"));
        QStringList materiels;
        for (const QJsonValue& r : cpu.value(QStringLiteral("resultats")).toArray())
            materiels << r.toObject().value(QStringLiteral("materiel")).toString();
        // The JSON holds the decoded texts unescaped, with the real U+0001, while the HTML above
        // holds escaped and visible forms.
        QCOMPARE(materiels, (QStringList{QStringLiteral("Grand"), QStringLiteral("<script>alert('x')</script> \"q\" & &amp;\u0001"),
                                         QStringLiteral("Moyen"), QStringLiteral("Ex aequo"), QStringLiteral("Petit")}));

        // One program alone.
        const Reponse seul = Get(serveur.port(), "/?c=MEM");
        QCOMPARE(seul.statut, 200);
        // With c=MEM the page holds MEM rows only.
        QVERIFY(seul.corps.contains("Autre") && !seul.corps.contains("Grand"));
    }

    // Many clients at once: every submission answered 200 is stored, none twice.
    void soumissionsConcurrentes()
    {
        Serveur serveur(base_);
        QVERIFY(serveur.port() > 0);
        const std::string url = serveur.url().toStdString();
        QVERIFY(kv::RequeteGet(url + "/testhttp/http1ko.htm").reussi);  // the client's global set-up, once
        // 20 threads × 25 submissions = 500 requests, all sent at the same time from the suite's
        // own client.
        constexpr int Clients = 20;
        constexpr int Envois = 25;
        std::atomic<int> reussis{0};
        std::vector<std::thread> fils;
        for (int c = 0; c < Clients; ++c)
            fils.emplace_back([&, c] {
                for (int k = 0; k < Envois; ++k) {
                    const std::string cible = url + "/indices/submit.php?c=GLOBAL&i=F6M15S11T0&d=client" + std::to_string(c)
                                              + "&v=" + std::to_string(k) + "&v2=0&v3=0&o=n&m=";
                    if (kv::RequeteGet(cible).reussi)
                        ++reussis;
                }
            });
        for (std::thread& f : fils)
            f.join();
        // Every request must succeed, and the base must hold exactly as many rows: none lost, none
        // stored twice.
        QCOMPARE(reussis.load(), Clients * Envois);
        QCOMPARE(lecture_->Nombre(), Clients * Envois);
    }

    // SIGTERM: exit code 0, the last publication kept.
    void arretPropre()
    {
        // Held in unique_ptr so the program can be destroyed before the base is read again.
        auto serveur = std::make_unique<Serveur>(base_);
        QVERIFY(serveur->port() > 0);
        QCOMPARE(Get(serveur->port(), "/indices/submit.php?c=VIDEO2D&i=&d=GeForce&v=640&v2=0&v3=0&o=n&m=").statut, 200);
        // 0 only when the program handled SIGTERM and exited normally within 10 s.
        QCOMPARE(serveur->Arreter(), 0);
        // The closing summary counts the one publication made since start-up.
        QVERIFY2(serveur->journal().contains(QStringLiteral("Publications reçues depuis le démarrage : 1 ;")), qPrintable(serveur->journal()));
        serveur.reset();
        // The base is read again through a new reader after the program has exited, so the row is
        // the one the program left on disk.
        NouvelleLecture();
        QCOMPARE(lecture_->Classement(QStringLiteral("VIDEO2D"), 10).size(), std::size_t(1));
    }

    // Start-up errors: clear French text, exit code 1; bad options: 2.
    void erreursDeDemarrage()
    {
        QTcpServer occupe;
        // A port the system chose and this process holds, so the program's bind to it must fail.
        QVERIFY(occupe.listen(QHostAddress::LocalHost));
        Execution e = Executer({QStringLiteral("--port"), QString::number(occupe.serverPort()), QStringLiteral("--base"), base_});
        QCOMPARE(e.code, 1);
        QVERIFY2(e.erreurs.contains(QStringLiteral("le port %1 est déjà utilisé").arg(occupe.serverPort())), qPrintable(e.erreurs));

        // A documentation address (TEST-NET-1) that no machine holds.
        e = Executer({QStringLiteral("--ecoute"), QStringLiteral("192.0.2.1"), QStringLiteral("--base"), base_});
        QCOMPARE(e.code, 1);
        QVERIFY2(e.erreurs.contains(QStringLiteral("cette adresse n'appartient pas à cette machine")), qPrintable(e.erreurs));

        // The directory "absent" does not exist, so the file cannot be created.
        e = Executer({QStringLiteral("--base"), dossier_.filePath(QStringLiteral("absent/resultats.sqlite"))});
        QCOMPARE(e.code, 1);
        QVERIFY2(e.erreurs.contains(QStringLiteral("Impossible d'ouvrir la base SQLite")), qPrintable(e.erreurs));

        QTemporaryDir vide;
        // host is an empty local directory. The PostgreSQL client looks there for a Unix socket
        // and finds none, so the connection fails.
        e = Executer({QStringLiteral("--base"), QStringLiteral("postgresql:///korvel?host=%1&port=5432&user=korvel").arg(vide.path())});
        QCOMPARE(e.code, 1);
        QVERIFY2(e.erreurs.contains(QStringLiteral("Impossible d'ouvrir la base PostgreSQL")), qPrintable(e.erreurs));

        // An unknown option, a port above 65535, an option missing its value, and an address that
        // is not an IP. Each is an option error with code 2.
        const QStringList mauvaises[] = {{QStringLiteral("--inconnue")}, {QStringLiteral("--port"), QStringLiteral("70000")},
                                         {QStringLiteral("--port")}, {QStringLiteral("--ecoute"), QStringLiteral("ici")}};
        for (const QStringList& m : mauvaises) {
            e = Executer(m);
            QCOMPARE(e.code, 2);
            QVERIFY(!e.erreurs.isEmpty());
        }
        // --help exits with 0 and starts no server.
        e = Executer({QStringLiteral("--help")});
        QCOMPARE(e.code, 0);
    }

    // Request line and header fields are limited while they arrive: the answer comes after about
    // 8 KiB, however much the client goes on sending, and the server's memory stays small.
    void tailleLimiteeEnCoursDeRoute_data()
    {
        QTest::addColumn<QByteArray>("debut");
        QTest::addColumn<QByteArray>("motif");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("statut");
        // 150,000,000 bytes of a never-ending target: the answer must come long before that.
        QTest::newRow("adresse_de_150_Mo") << QByteArray("GET /indices/submit.php?c=") << QByteArray("a") << qint64(150'000'000) << 414;
        // "X-A: b\r\n" is 8 bytes, so 1,000,000 × 8 bytes means one million header lines.
        QTest::newRow("un_million_d_en_tetes") << QByteArray("GET / HTTP/1.1\r\n") << QByteArray("X-A: b\r\n")
                                               << qint64(1'000'000) * 8 << 431;
        QTest::newRow("un_en_tete_de_20_Mo") << QByteArray("GET / HTTP/1.1\r\nX-A: ") << QByteArray("b") << qint64(20'000'000) << 431;
    }
    void tailleLimiteeEnCoursDeRoute()
    {
        QFETCH(QByteArray, debut);
        QFETCH(QByteArray, motif);
        QFETCH(qint64, total);
        QFETCH(int, statut);
        Serveur serveur(base_);
        QVERIFY(serveur.port() > 0);
        Connexion c;
        QVERIFY(c.Ouvrir(serveur.port()));
        c.s->write(debut);
        // One megabyte of repetitions. With the 8-byte header motif one block is 8 MiB, more than
        // the total, so that row is sent in one write of 8,000,000 − 16 bytes.
        const QByteArray bloc = motif.repeated(1 << 20);
        qint64 envoye = debut.size();
        // Sent until an answer shows up (or everything is sent), one megabyte at a time.
        while (envoye < total && c.s->state() == QAbstractSocket::ConnectedState && c.s->bytesAvailable() == 0) {
            const qint64 n = std::min<qint64>(bloc.size(), total - envoye);
            c.s->write(bloc.constData(), n);
            envoye += n;
            // Waits until the kernel has taken the block. Without this, write() would only fill
            // Qt's buffer, and memory would grow on the test's side instead of the server's.
            while (c.s->bytesToWrite() > 0 && c.s->waitForBytesWritten(5000)) {
            }
            // A zero-time wait only lets Qt notice an answer or a close without blocking.
            c.s->waitForReadyRead(0);
        }
        const QByteArray reponse = c.LireJusquaFermeture(5000);
        QCOMPARE(StatutDe(reponse), statut);
        QVERIFY2(reponse.contains("Requête refusée : "), reponse.constData());
        // VmHWM is the peak resident size over the program's whole life, so it also covers the
        // time the data was flowing.
        const qint64 pic = StatutKo(serveur.pid(), "VmHWM");
        QVERIFY(pic > 0);
        // 50 × 1024 kB = 50 MiB, far below the 150 MB or 20 MB sent, so the server did not keep
        // the data it refused.
        QVERIFY2(pic < 50 * 1024, qPrintable(QStringLiteral("pic de mémoire : %1 Kio après %2 octets envoyés").arg(pic).arg(envoye)));
        // Still serving.
        QCOMPARE(Get(serveur.port(), "/testhttp/http1ko.htm").statut, 200);
    }

    // Silent connections and requests that never end are closed (timeouts of 200 ms here).
    void delais_data()
    {
        QTest::addColumn<QByteArray>("envoi");
        QTest::addColumn<bool>("goutteAGoutte");  // one more byte every 50 ms, for ever
        QTest::addColumn<int>("statut");          // of the answer before the close (0: none)
        QTest::newRow("connexion_muette") << QByteArray() << false << 0;
        // Keep-alive after a 200, then silence: the idle delay closes the connection.
        QTest::newRow("apres_une_reponse") << QByteArray("GET /testhttp/http1ko.htm HTTP/1.1\r\nHost: x\r\n\r\n") << false << 200;
        // Headers never finished: the header delay answers 408 and closes.
        QTest::newRow("en_tetes_jamais_finis") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n") << false << 408;
        QTest::newRow("en_tetes_goutte_a_goutte") << QByteArray("GET / HTTP/1.1\r\nX-A: ") << true << 408;
        // Bytes keep coming but the request line never ends, so the delay counts from the start of
        // the request and not from the last byte.
        QTest::newRow("ligne_goutte_a_goutte") << QByteArray("GET /") << true << 408;
    }
    void delais()
    {
        QFETCH(QByteArray, envoi);
        QFETCH(bool, goutteAGoutte);
        QFETCH(int, statut);
        // 0.2 s for both delays, so the test waits fractions of a second instead of the defaults.
        Serveur serveur(base_, {QStringLiteral("--delai-inactivite"), QStringLiteral("0.2"), QStringLiteral("--delai-entetes"),
                                QStringLiteral("0.2")});
        QVERIFY(serveur.port() > 0);
        Connexion c;
        QVERIFY(c.Ouvrir(serveur.port()));
        QElapsedTimer t;
        t.start();
        c.s->write(envoi);
        QByteArray recu;
        // Reads in 50 ms slices; in drip mode one byte is written after each slice, so the
        // connection is never silent for long.
        while (!c.Fermee() && t.elapsed() < 3000) {
            recu += c.LireJusquaFermeture(50);
            if (goutteAGoutte && !c.Fermee())
                c.s->write("a");
        }
        QVERIFY2(c.Fermee(), "connexion encore ouverte après 3 s");
        // The close must come after about 0.2 s (150 ms allows timer slack) and well before 1.5 s.
        QVERIFY2(t.elapsed() >= 150 && t.elapsed() < 1500, qPrintable(QString::number(t.elapsed())));
        // StatutDe looks only at the start of recu: status 0 means nothing at all was sent before
        // the close.
        QCOMPARE(StatutDe(recu), statut);
        // Other clients were served meanwhile and still are.
        QCOMPARE(Get(serveur.port(), "/testhttp/http1ko.htm").statut, 200);
    }

    // "Connection: close" and HTTP/1.0 close after the answer; keep-alive keeps the connection.
    void fermetureDemandee_data()
    {
        QTest::addColumn<QByteArray>("requete");
        QTest::addColumn<bool>("fermee");
        QTest::newRow("http11_close") << QByteArray("GET /testhttp/http1ko.htm HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n") << true;
        // "Close" in capitals must be honoured too; the header value ignores case.
        QTest::newRow("http11_close_majuscules") << QByteArray("GET /?c=CPU HTTP/1.1\r\nConnection: Close\r\n\r\n") << true;
        QTest::newRow("http10") << QByteArray("GET /testhttp/http1ko.htm HTTP/1.0\r\n\r\n") << true;
        QTest::newRow("publication_close")
            << QByteArray("GET /indices/submit.php?c=HD&i=&d=x&v=1&v2=0&v3=0&o=n&m= HTTP/1.1\r\nConnection: close\r\n\r\n") << true;
        // HTTP/1.0 with keep-alive asks to keep the connection, unlike plain HTTP/1.0 above.
        QTest::newRow("http10_keep_alive") << QByteArray("GET /testhttp/http1ko.htm HTTP/1.0\r\nConnection: keep-alive\r\n\r\n") << false;
        QTest::newRow("http11") << QByteArray("GET /testhttp/http1ko.htm HTTP/1.1\r\nHost: x\r\n\r\n") << false;
    }
    void fermetureDemandee()
    {
        QFETCH(QByteArray, requete);
        QFETCH(bool, fermee);
        Serveur serveur(base_);
        QVERIFY(serveur.port() > 0);
        Connexion c;
        QVERIFY(c.Ouvrir(serveur.port()));
        c.s->write(requete);
        // 1 s is long enough to see a close that follows the answer, and short enough for the open
        // cases.
        const QByteArray recu = c.LireJusquaFermeture(1000);
        QCOMPARE(StatutDe(recu), 200);
        QCOMPARE(c.Fermee(), fermee);
        // The answer announces the close exactly when the server closes.
        QCOMPARE(recu.contains("Connection: close"), fermee);
        if (!fermee) {
            // The same connection serves another request.
            c.s->write("GET /testhttp/http4ko.htm HTTP/1.1\r\nConnection: close\r\n\r\n");
            const QByteArray suite = c.LireJusquaFermeture(2000);
            QCOMPARE(StatutDe(suite), 200);
            // http4ko.htm must return 4096 bytes of body. Example: the header end at offset 100
            // with a total of 4200 bytes gives 4200 − 100 − 4 = 4096.
            QCOMPARE(suite.size() - suite.indexOf("\r\n\r\n") - 4, 4096);
            QVERIFY(c.Fermee());
        }
    }

    // Caps: per client address and in all; beyond, a 503 with a French reason, at once.
    void plafondsDeConnexions_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("acceptees");
        QTest::addColumn<QString>("raison");
        // Three connections are allowed from the same address; a fourth is refused.
        QTest::newRow("par_client") << QStringList{QStringLiteral("--max-connexions-client"), QStringLiteral("3")} << 3
                                    << QStringLiteral("trop de connexions depuis votre adresse (3 au plus)");
        QTest::newRow("en_tout") << QStringList{QStringLiteral("--max-connexions"), QStringLiteral("2")} << 2
                                 << QStringLiteral("serveur saturé (2 connexions)");
    }
    void plafondsDeConnexions()
    {
        QFETCH(QStringList, options);
        QFETCH(int, acceptees);
        QFETCH(QString, raison);
        Serveur serveur(base_, options);
        QVERIFY(serveur.port() > 0);
        // acceptees connections kept open to fill the cap exactly.
        std::vector<Connexion> ouvertes(static_cast<std::size_t>(acceptees));
        for (Connexion& c : ouvertes) {
            // Each one served once and kept open.
            QVERIFY(c.Ouvrir(serveur.port()));
            // HTTP/1.1 without Connection: close, so each one stays open after its answer.
            c.s->write("GET /testhttp/http1ko.htm HTTP/1.1\r\n\r\n");
            QVERIFY(c.s->waitForReadyRead(5000));
            QCOMPARE(StatutDe(c.s->readAll()), 200);
        }
        Connexion enTrop;
        QVERIFY(enTrop.Ouvrir(serveur.port()));
        // The extra connection sends nothing: the 503 comes at once, before any request, and the
        // server then closes it.
        const QByteArray refus = enTrop.LireJusquaFermeture(2000);
        QCOMPARE(StatutDe(refus), 503);
        QVERIFY2(QString::fromUtf8(refus).contains(raison), refus.constData());
        QVERIFY(enTrop.Fermee());
        // One leaves: a new one is served.
        ouvertes.front().s->disconnectFromHost();
        ouvertes.erase(ouvertes.begin());
        // Gives the server time to see the close before the next connection.
        QTest::qWait(100);
        QCOMPARE(Get(serveur.port(), "/testhttp/http1ko.htm").statut, 200);
    }

    // Out of file descriptors: accepting pauses instead of spinning, and resumes once some are free.
    void descripteursEpuises()
    {
        // 48 descriptors for the whole program, including its base and listening socket, so the 68
        // connections below run it out.
        constexpr rlim_t Limite = 48;
        // A 30 s idle delay keeps idle connections from being closed during the test, which would
        // free descriptors early.
        Serveur serveur(base_, {QStringLiteral("--delai-inactivite"), QStringLiteral("30")}, [] {
            const rlimit r{Limite, Limite};
            ::setrlimit(RLIMIT_NOFILE, &r);
        });
        QVERIFY2(serveur.port() > 0, qPrintable(serveur.journal()));
        std::vector<Connexion> foule(Limite + 20);
        for (Connexion& c : foule)
            QVERIFY(c.Ouvrir(serveur.port()));  // the kernel completes them; the server cannot take them all
        // Lets the server reach the state where accept fails before CPU time is measured.
        QTest::qWait(300);
        const qint64 avant = TempsCpu(serveur.pid());
        QTest::qWait(1000);
        const qint64 apres = TempsCpu(serveur.pid());
        QVERIFY2(avant >= 0 && apres >= 0, qPrintable(serveur.journal()));
        const long parSeconde = ::sysconf(_SC_CLK_TCK);
        // Less than a fifth of a second of CPU over one second of waiting. With 100 ticks per
        // second that is under 20 ticks, so the accept loop is not spinning on the error.
        QVERIFY2(apres - avant < parSeconde / 5, qPrintable(QStringLiteral("%1 tops de processeur en 1 s").arg(apres - avant)));
        QVERIFY2(serveur.Journalise(QStringLiteral("plus de descripteurs de fichiers libres")), qPrintable(serveur.journal()));
        // Closing every client frees descriptors; the server must take connections again without
        // restarting.
        foule.clear();
        QTest::qWait(300);
        QCOMPARE(Get(serveur.port(), "/testhttp/http1ko.htm").statut, 200);
    }

    // A locked database delays neither the test documents nor the pages it can still read; a
    // publication gets its 503 soon after the database timeout (1 s here), then works again.
    void baseVerrouillee()
    {
        // The program gives up on a locked base after 1 s.
        Serveur serveur(base_, {QStringLiteral("--delai-base"), QStringLiteral("1")});
        QVERIFY(serveur.port() > 0);
        const bool pg = !qEnvironmentVariableIsEmpty("KV_TEST_POSTGRESQL");
        // A second connection to the same base, named "verrou", holds the lock while the program
        // works.
        auto verrou = std::make_unique<BaseResultats>(base_, QStringLiteral("verrou"));
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("verrou")));
            if (pg) {
                QVERIFY(q.exec(QStringLiteral("BEGIN")));
                // In PostgreSQL only an explicit transaction keeps a table lock. EXCLUSIVE mode
                // blocks writers and still lets readers through.
                QVERIFY(q.exec(QStringLiteral("LOCK TABLE resultats IN EXCLUSIVE MODE")));
            } else {
                // In SQLite BEGIN EXCLUSIVE takes the whole file, so the program's writes wait.
                QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            }
        }
        Connexion publication;
        QVERIFY(publication.Ouvrir(serveur.port()));
        QElapsedTimer t;
        t.start();
        // HTTP/1.0 so the answer ends with a close, which LireJusquaFermeture waits for.
        publication.s->write("GET /indices/submit.php?c=HD&i=&d=bloque&v=1&v2=0&v3=0&o=n&m= HTTP/1.0\r\n\r\n");
        publication.s->flush();
        // Lets the publication reach the base and start waiting before the document is requested.
        QTest::qWait(100);
        QElapsedTimer document;
        document.start();
        QCOMPARE(Get(serveur.port(), "/testhttp/http1ko.htm").statut, 200);
        // The document must come back in under 0.5 s even while a publication waits on the base.
        QVERIFY2(document.elapsed() < 500, qPrintable(QString::number(document.elapsed())));
        const QByteArray reponse = publication.LireJusquaFermeture(5000);
        QCOMPARE(StatutDe(reponse), 503);
        // 1 s of base delay plus margin; a publication that waited for the lock to be released
        // would not meet this.
        QVERIFY2(t.elapsed() < 2500, qPrintable(QString::number(t.elapsed())));
        // The log wording depends on the base in use, so either phrase is accepted.
        QVERIFY2(serveur.Journalise(QStringLiteral("délai dépassé")) || serveur.Journalise(QStringLiteral("verrouillée")),
                 qPrintable(serveur.journal()));
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("verrou")));
            // Releases the lock before the program tries again.
            QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        }
        verrou.reset();
        QCOMPARE(Get(serveur.port(), "/indices/submit.php?c=HD&i=&d=libre&v=1&v2=0&v3=0&o=n&m=").statut, 200);
        // Only the publication made after the lock is stored; the refused one left nothing.
        QCOMPARE(lecture_->Nombre(), 1);
    }

    // Start-up refusals: a shorthand listening address, a base that is not a regular file or not
    // a database; French text, never the driver's English alone.
    void demarrageRefuse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const QString d = dossier_.path();
        // These paths are made in the shared temporary directory once, when the data rows are
        // built.
        QDir().mkpath(d + QStringLiteral("/un_dossier"));
        ::mkfifo(QFile::encodeName(d + QStringLiteral("/un_tube")).constData(), 0600);
        // A symbolic link to a directory must be refused like the directory itself.
        QFile::link(d + QStringLiteral("/un_dossier"), d + QStringLiteral("/lien_vers_dossier"));
        QFile pasUneBase(d + QStringLiteral("/pas_une_base.sqlite"));
        // 100 lines of plain text: an existing regular file that is not a database.
        if (pasUneBase.open(QIODevice::WriteOnly))
            pasUneBase.write(QByteArray("Ceci n'est pas une base de données SQLite, seulement du texte.\n").repeated(100));
        pasUneBase.close();
        const QString ordinaire = QStringLiteral("ce n'est pas un fichier ordinaire");
        // "0" and "127.1" are accepted as IPv4 shorthand by some parsers; the program asks for a
        // full address and exits with 2.
        QTest::newRow("ecoute_0") << QStringList{QStringLiteral("--ecoute"), QStringLiteral("0")} << 2
                                  << QStringLiteral("Adresse d'écoute incorrecte : 0 (une adresse IP complète");
        QTest::newRow("ecoute_127_1") << QStringList{QStringLiteral("--ecoute"), QStringLiteral("127.1")} << 2
                                      << QStringLiteral("Adresse d'écoute incorrecte : 127.1");
        QTest::newRow("base_dossier") << QStringList{QStringLiteral("--base"), d + QStringLiteral("/un_dossier")} << 1 << ordinaire;
        QTest::newRow("base_tube") << QStringList{QStringLiteral("--base"), d + QStringLiteral("/un_tube")} << 1 << ordinaire;
        QTest::newRow("base_lien_vers_dossier") << QStringList{QStringLiteral("--base"), d + QStringLiteral("/lien_vers_dossier")} << 1
                                                << ordinaire;
        // A device file is refused like the pipe and the directory.
        QTest::newRow("base_peripherique") << QStringList{QStringLiteral("--base"), QStringLiteral("/dev/null")} << 1 << ordinaire;
        QTest::newRow("base_pas_sqlite") << QStringList{QStringLiteral("--base"), d + QStringLiteral("/pas_une_base.sqlite")} << 1
                                         << QStringLiteral("ce fichier n'est pas une base SQLite");
        QTest::newRow("postgresql_arrete")
            << QStringList{QStringLiteral("--base"), QStringLiteral("postgresql:///korvel?host=%1&port=5432&user=korvel").arg(d)} << 1
            << QStringLiteral("le serveur PostgreSQL ne répond pas");
        QTest::newRow("delai_incorrect") << QStringList{QStringLiteral("--delai-base"), QStringLiteral("-1")} << 2
                                         << QStringLiteral("--delai-base : durée incorrecte");
        QTest::newRow("plafond_incorrect") << QStringList{QStringLiteral("--max-connexions-client"), QStringLiteral("0")} << 2
                                           << QStringLiteral("--max-connexions-client : nombre incorrect");
    }
    void demarrageRefuse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        // Rows without --base use the test's own base, so the failure comes from the option under
        // test.
        if (!arguments.contains(QStringLiteral("--base")))
            arguments << QStringLiteral("--base") << base_;
        // Port 0, so a refusal cannot come from a port already in use.
        arguments << QStringLiteral("--port") << QStringLiteral("0");
        const Execution e = Executer(arguments);
        QCOMPARE(e.code, code);
        QVERIFY2(e.erreurs.contains(message), qPrintable(e.erreurs));
        // "écoute sur" is the start-up line. Its absence proves the program refused before
        // listening.
        QVERIFY2(!e.erreurs.contains(QStringLiteral("écoute sur")), qPrintable(e.erreurs));
    }

private:
    // Opens a new reader on the same base under the same connection name. The old reader is
    // destroyed first.
    void NouvelleLecture()
    {
        lecture_.reset();
        lecture_ = std::make_unique<BaseResultats>(base_, QStringLiteral("lecture_test"));
    }
};

// Main without a GUI application, since the tests only use sockets, processes and the database.
QTEST_GUILESS_MAIN(TestServeur)
#include "test_kv_serveur.moc"
