// kv_serveur as users meet it: the real program started on a free port, our own publication client
// (the code behind "Publier !") and raw HTTP requests against it, the rows read back from the
// database. On a SQLite file, or on PostgreSQL when KV_TEST_POSTGRESQL gives a server's address.
#include "programs/kv_serveur/BaseResultats.h"
#include "programs/kv_serveur/ServeurResultats.h"
#include "common/noyau/KVPublication.h"
#include "platform/KVCpuId.h"
#include "platform/KVHttp.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using kv::serveur::BaseResultats;

namespace {

struct Reponse {
    int statut = 0;
    QByteArray entetes;
    QByteArray corps;
};

// One request written byte for byte; the answer read up to its Content-Length.
Reponse Brut(int port, const QByteArray& requete)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
    Reponse r;
    if (!s.waitForConnected(5000))
        return r;
    s.write(requete);
    QByteArray recu;
    qsizetype fin = -1;
    qsizetype attendu = -1;
    while (s.state() == QAbstractSocket::ConnectedState || s.bytesAvailable() > 0) {
        if (!s.bytesAvailable() && !s.waitForReadyRead(5000))
            break;
        recu += s.readAll();
        if (fin < 0 && (fin = recu.indexOf("\r\n\r\n")) >= 0) {
            const QRegularExpression longueur(QStringLiteral("(?i)content-length:\\s*(\\d+)"));
            const auto m = longueur.match(QString::fromLatin1(recu.left(fin)));
            attendu = m.hasMatch() ? m.captured(1).toLongLong() : -1;
        }
        if (fin >= 0 && attendu >= 0 && recu.size() >= fin + 4 + attendu)
            break;
    }
    if (fin < 0)
        return r;
    r.entetes = recu.left(fin);
    r.corps = recu.mid(fin + 4);
    const QList<QByteArray> ligne = r.entetes.split(' ');
    r.statut = ligne.size() > 1 ? ligne[1].toInt() : 0;
    return r;
}

Reponse Get(int port, const QByteArray& cible)
{
    return Brut(port, "GET " + cible + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
}

// The real program; its stderr is kept as the journal.
class Serveur {
public:
    explicit Serveur(const QString& base, const QStringList& autres = {})
    {
        processus_.setProgram(QStringLiteral(KV_PROG_SERVEUR));
        processus_.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--base"), base} + autres);
        processus_.setReadChannel(QProcess::StandardError);
        processus_.start();
        const QRegularExpression ecoute(QStringLiteral("écoute sur http://127\\.0\\.0\\.1:(\\d+)/"));
        for (int k = 0; k < 200 && port_ == 0; ++k) {
            if (!processus_.waitForReadyRead(100) && processus_.state() == QProcess::NotRunning)
                break;
            journal_ += QString::fromUtf8(processus_.readAllStandardError());
            if (const auto m = ecoute.match(journal_); m.hasMatch())
                port_ = m.captured(1).toInt();
        }
    }
    ~Serveur() { Arreter(); }

    int port() const { return port_; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    QString journal()
    {
        journal_ += QString::fromUtf8(processus_.readAllStandardError());
        return journal_;
    }
    // The log line of a request comes just after its answer: waits up to 5 s for `texte`.
    bool Journalise(const QString& texte)
    {
        for (int k = 0; k < 50 && !journal().contains(texte); ++k)
            processus_.waitForReadyRead(100);
        return journal().contains(texte);
    }
    // SIGTERM, then the exit code (-1 when it did not stop within 10 s).
    int Arreter()
    {
        if (processus_.state() == QProcess::NotRunning)
            return processus_.exitStatus() == QProcess::NormalExit ? processus_.exitCode() : -1;
        processus_.terminate();
        if (!processus_.waitForFinished(10000)) {
            processus_.kill();
            processus_.waitForFinished();
            return -1;
        }
        journal();
        return processus_.exitStatus() == QProcess::NormalExit ? processus_.exitCode() : -1;
    }

private:
    QProcess processus_;
    QString journal_;
    int port_ = 0;
};

// The program run to its end (start-up errors).
struct Execution {
    int code = -1;
    QString erreurs;
};
Execution Executer(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral(KV_PROG_SERVEUR), arguments);
    Execution e;
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    e.code = p.exitCode();
    e.erreurs = QString::fromUtf8(p.readAllStandardError());
    return e;
}

QString Signature()
{
    return QString::fromStdString(kv::TexteSignature(kv::LireSignatureCpu()));
}

} // namespace

class TestServeur : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;
    QString base_;
    std::unique_ptr<BaseResultats> lecture_;
    int numero_ = 0;

    // The base of a test: a new SQLite file, or the PostgreSQL table emptied.
    void NouvelleBase()
    {
        lecture_.reset();
        const QString pg = qEnvironmentVariable("KV_TEST_POSTGRESQL");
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
        QTest::newRow("cpu_accents_overclocke") << "CPU" << "Core 2 Duo 6600 à 3,2 GHz « refroidi » – œuvre €"
                                                << "jérôme@exemple.fr" << QStringList{"1843", "1790", "1912"} << true;
        QTest::newRow("mem_esperluette_egal_pourcent") << "MEM" << "DDR2 & DDR3 = 100% ?#+ a=b&c=d"
                                                       << "a&b=c%20@exemple.fr" << QStringList{"2500", "11432.5", "5210.25"} << false;
        QTest::newRow("carte_memoire_v3_vide") << "MEMCARD" << "Memory Stick Pro Sony 256Mo" << ""
                                               << QStringList{"5.12", "12.8", ""} << false;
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
        qputenv("KORVEL_SERVEUR_RESULTATS2", serveur.url().toUtf8());

        const kv::DescriptionPublication& d = kv::DescriptionDuModule(code);
        kv::DemandePublication demande{materiel, email, valeurs[0], valeurs[1], valeurs[2], overclocke};
        const kv::ResultatPublication envoi = kv::Publier(d, demande);
        QVERIFY2(envoi.reussi, qPrintable(envoi.texte + QLatin1Char('\n') + serveur.journal()));
        QCOMPARE(envoi.titre, QStringLiteral("Résultats envoyés"));

        const auto lignes = lecture_->Classement(code, 10);
        QCOMPARE(lignes.size(), std::size_t(1));
        const kv::serveur::Soumission& s = lignes[0].soumission;
        QCOMPARE(s.materiel, materiel);
        QCOMPARE(s.email, email);
        QCOMPARE(s.valeur, valeurs[0]);
        QCOMPARE(s.valeur2, valeurs[1]);
        QCOMPARE(s.valeur3, valeurs[2]);
        QCOMPARE(s.overclocke, overclocke);
        QCOMPARE(s.signature, d.signatureProcesseur ? Signature() : QString());
        QVERIFY(qAbs(lignes[0].arrivee.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        QCOMPARE(lecture_->Nombre(), 1);
        QVERIFY2(serveur.Journalise(QStringLiteral("\"GET /indices/submit.php?c=%1&i=").arg(code)),
                 qPrintable(serveur.journal()));
    }

    // Untrusted bytes: control characters, NUL and the bytes Windows-1252 leaves undefined are
    // stored as text (the last two as U+FFFD).
    void octetsDeControle()
    {
        Serveur serveur(base_);
        QVERIFY(serveur.port() > 0);
        const Reponse r = Get(serveur.port(), "/indices/submit.php?c=CD&i=&d=a%01b%00c%81d%0D%0A%09e%FF&v=7&v2=1&v3=2&o=n&m=");
        QCOMPARE(r.statut, 200);
        const auto lignes = lecture_->Classement(QStringLiteral("CD"), 10);
        QCOMPARE(lignes.size(), std::size_t(1));
        QCOMPARE(lignes[0].soumission.materiel, QStringLiteral("a\u0001b\uFFFDc\uFFFDd\r\n\teÿ"));
        // A '%' without two hex digits is read as itself, as any tolerant URL reader does.
        QCOMPARE(Get(serveur.port(), "/indices/submit.php?c=CD&i=&d=100%G&v=7&v2=1&v3=2&o=n&m=50%").statut, 200);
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
        const QByteArray bon = "c=HD&i=&d=Disque&v=57&v2=0&v3=0&o=n&m=";
        const auto get = [](const QByteArray& cible) { return "GET " + cible + " HTTP/1.0\r\n\r\n"; };
        const auto soumettre = [&](const QByteArray& query) { return get("/indices/submit.php?" + query); };
        QTest::newRow("programme_inconnu") << soumettre("c=XYZ&i=&d=x&v=1&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("code_minuscule") << soumettre("c=hd&i=&d=x&v=1&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("m_absent") << soumettre("c=HD&i=&d=x&v=1&v2=0&v3=0&o=n") << 400;
        QTest::newRow("query_vide") << get("/indices/submit.php") << 400;
        QTest::newRow("parametre_en_plus") << soumettre(bon + "&x=1") << 400;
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
        QTest::newRow("materiel_trop_long") << soumettre("c=HD&i=&d=" + QByteArray(201, 'x') + "&v=1&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("email_trop_long") << soumettre("c=HD&i=&d=x&v=1&v2=0&v3=0&o=n&m=" + QByteArray(201, 'x')) << 400;
        QTest::newRow("pourcent_dans_un_nombre") << soumettre("c=HD&i=&d=x&v=1%G1&v2=0&v3=0&o=n&m=") << 400;
        QTest::newRow("plus_de_8_kio") << soumettre(bon + "&m=" + QByteArray(8200, 'a')) << 414;
        QTest::newRow("entetes_trop_longs") << QByteArray("GET /?c=CPU HTTP/1.0\r\nX-Remplissage: " + QByteArray(9000, 'b') + "\r\n\r\n") << 431;
        QTest::newRow("corps_sur_get") << QByteArray("GET /indices/submit.php?" + bon + " HTTP/1.0\r\nContent-Length: 5\r\n\r\nabcde") << 400;
        QTest::newRow("corps_par_morceaux_sur_get") << QByteArray("GET /?c=CPU HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n") << 400;
        QTest::newRow("post") << QByteArray("POST /indices/submit.php?" + bon + " HTTP/1.0\r\nContent-Length: 0\r\n\r\n") << 405;
        QTest::newRow("chemin_inconnu") << get("/indices/autre.php?" + bon) << 404;
        QTest::newRow("document_inconnu") << get("/testhttp/http2ko.htm") << 404;
        QTest::newRow("page_parametre_inconnu") << get("/?x=1") << 400;
        QTest::newRow("page_programme_inconnu") << get("/resultats.json?c=XYZ") << 404;
    }
    void refus()
    {
        QFETCH(QByteArray, requete);
        QFETCH(int, statut);
        Serveur serveur(base_);
        QVERIFY(serveur.port() > 0);
        const Reponse r = Brut(serveur.port(), requete);
        QCOMPARE(r.statut, statut);
        QVERIFY2(r.corps.startsWith("Requête refusée : "), r.corps.constData());
        QCOMPARE(lecture_->Nombre(), 0);
        // Still there, and still storing.
        QCOMPARE(Get(serveur.port(), "/indices/submit.php?c=HD&i=&d=apres&v=57&v2=0&v3=0&o=n&m=").statut, 200);
        QCOMPARE(lecture_->Nombre(), 1);
        QVERIFY2(serveur.Journalise(QStringLiteral("\" %1 ").arg(statut)), qPrintable(serveur.journal()));
    }

    // The six documents of the internet test, fetched by the suite's HTTP client.
    void documents()
    {
        Serveur serveur(base_);
        QVERIFY(serveur.port() > 0);
        for (const kv::serveur::DocumentTest& d : kv::serveur::DocumentsTest) {
            qsizetype octets = 0;
            const kv::ReponseHttp r = kv::RequeteGet((serveur.url() + QLatin1String(d.chemin)).toStdString(), {}, {},
                                                     [&octets](const char*, std::size_t n) { octets += static_cast<qsizetype>(n); });
            QVERIFY2(r.reussi, r.erreur.c_str());
            QCOMPARE(octets, d.taille);
            const Reponse brut = Get(serveur.port(), d.chemin);
            QCOMPARE(brut.corps.size(), d.taille);
            QVERIFY(!brut.entetes.toLower().contains("content-encoding"));
        }
    }

    // Best index first on the page and in the JSON; every text escaped; no e-mail anywhere.
    void classementEtEchappement()
    {
        Serveur serveur(base_);
        QVERIFY(serveur.port() > 0);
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
        QCOMPARE(Get(serveur.port(), "/indices/submit.php?c=MEM&i=&d=Autre&v=5000&v2=1&v3=2&o=n&m=").statut, 200);

        const Reponse page = Get(serveur.port(), "/");
        QCOMPARE(page.statut, 200);
        QVERIFY(page.entetes.contains("text/html"));
        const QString html = QString::fromUtf8(page.corps);
        QVERIFY(!html.contains(QStringLiteral("<script")));
        QVERIFY(!html.contains(QStringLiteral("secret")));
        const QString echappe = QStringLiteral("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &quot;q&quot; &amp; &amp;amp;\u2401");
        QVERIFY2(html.contains(echappe), qPrintable(html));
        const QStringList ordre{QStringLiteral(">Grand<"), echappe, QStringLiteral(">Moyen<"), QStringLiteral(">Ex aequo<"), QStringLiteral(">Petit<")};
        qsizetype position = html.indexOf(QStringLiteral("id=\"CPU\""));
        QVERIFY(position > 0);
        for (const QString& t : ordre) {
            const qsizetype p = html.indexOf(t, position);
            QVERIFY2(p > position, qPrintable(t));
            position = p;
        }
        QVERIFY(html.indexOf(QStringLiteral(">Autre<")) > html.indexOf(QStringLiteral("id=\"MEM\"")));
        QVERIFY(html.contains(QStringLiteral("Aucun résultat publié.")));

        const Reponse json = Get(serveur.port(), "/resultats.json");
        QCOMPARE(json.statut, 200);
        QVERIFY(!json.corps.contains("secret") && !json.corps.contains("email"));
        const QJsonArray programmes = QJsonDocument::fromJson(json.corps).object().value(QStringLiteral("programmes")).toArray();
        QCOMPARE(programmes.size(), 10);
        const QJsonObject cpu = programmes[0].toObject();
        QCOMPARE(cpu.value(QStringLiteral("code")).toString(), QStringLiteral("CPU"));
        QStringList materiels;
        for (const QJsonValue& r : cpu.value(QStringLiteral("resultats")).toArray())
            materiels << r.toObject().value(QStringLiteral("materiel")).toString();
        QCOMPARE(materiels, (QStringList{QStringLiteral("Grand"), QStringLiteral("<script>alert('x')</script> \"q\" & &amp;\u0001"),
                                         QStringLiteral("Moyen"), QStringLiteral("Ex aequo"), QStringLiteral("Petit")}));

        // One program alone.
        const Reponse seul = Get(serveur.port(), "/?c=MEM");
        QCOMPARE(seul.statut, 200);
        QVERIFY(seul.corps.contains("Autre") && !seul.corps.contains("Grand"));
    }

    // Many clients at once: every submission answered 200 is stored, none twice.
    void soumissionsConcurrentes()
    {
        Serveur serveur(base_);
        QVERIFY(serveur.port() > 0);
        const std::string url = serveur.url().toStdString();
        QVERIFY(kv::RequeteGet(url + "/testhttp/http1ko.htm").reussi);  // the client's global set-up, once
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
        QCOMPARE(reussis.load(), Clients * Envois);
        QCOMPARE(lecture_->Nombre(), Clients * Envois);
    }

    // SIGTERM: exit code 0, the last publication kept.
    void arretPropre()
    {
        auto serveur = std::make_unique<Serveur>(base_);
        QVERIFY(serveur->port() > 0);
        QCOMPARE(Get(serveur->port(), "/indices/submit.php?c=VIDEO2D&i=&d=GeForce&v=640&v2=0&v3=0&o=n&m=").statut, 200);
        QCOMPARE(serveur->Arreter(), 0);
        QVERIFY2(serveur->journal().contains(QStringLiteral("Publications reçues depuis le démarrage : 1 ;")), qPrintable(serveur->journal()));
        serveur.reset();
        NouvelleLecture();
        QCOMPARE(lecture_->Classement(QStringLiteral("VIDEO2D"), 10).size(), std::size_t(1));
    }

    // Start-up errors: clear French text, exit code 1; bad options: 2.
    void erreursDeDemarrage()
    {
        QTcpServer occupe;
        QVERIFY(occupe.listen(QHostAddress::LocalHost));
        Execution e = Executer({QStringLiteral("--port"), QString::number(occupe.serverPort()), QStringLiteral("--base"), base_});
        QCOMPARE(e.code, 1);
        QVERIFY2(e.erreurs.contains(QStringLiteral("le port %1 est déjà utilisé").arg(occupe.serverPort())), qPrintable(e.erreurs));

        // A documentation address (TEST-NET-1) that no machine holds.
        e = Executer({QStringLiteral("--ecoute"), QStringLiteral("192.0.2.1"), QStringLiteral("--base"), base_});
        QCOMPARE(e.code, 1);
        QVERIFY2(e.erreurs.contains(QStringLiteral("cette adresse n'appartient pas à cette machine")), qPrintable(e.erreurs));

        e = Executer({QStringLiteral("--base"), dossier_.filePath(QStringLiteral("absent/resultats.sqlite"))});
        QCOMPARE(e.code, 1);
        QVERIFY2(e.erreurs.contains(QStringLiteral("Impossible d'ouvrir la base SQLite")), qPrintable(e.erreurs));

        QTemporaryDir vide;
        e = Executer({QStringLiteral("--base"), QStringLiteral("postgresql:///korvel?host=%1&port=5432&user=korvel").arg(vide.path())});
        QCOMPARE(e.code, 1);
        QVERIFY2(e.erreurs.contains(QStringLiteral("Impossible d'ouvrir la base PostgreSQL")), qPrintable(e.erreurs));

        const QStringList mauvaises[] = {{QStringLiteral("--inconnue")}, {QStringLiteral("--port"), QStringLiteral("70000")},
                                         {QStringLiteral("--port")}, {QStringLiteral("--ecoute"), QStringLiteral("ici")}};
        for (const QStringList& m : mauvaises) {
            e = Executer(m);
            QCOMPARE(e.code, 2);
            QVERIFY(!e.erreurs.isEmpty());
        }
        e = Executer({QStringLiteral("--help")});
        QCOMPARE(e.code, 0);
    }

private:
    void NouvelleLecture()
    {
        lecture_.reset();
        lecture_ = std::make_unique<BaseResultats>(base_, QStringLiteral("lecture_test"));
    }
};

QTEST_GUILESS_MAIN(TestServeur)
#include "test_kv_serveur.moc"
