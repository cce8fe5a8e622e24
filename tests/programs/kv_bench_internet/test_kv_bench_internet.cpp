// The internet benchmark's pages driven through their widgets against a server on 127.0.0.1
// serving the six documents, with a clock whose readings the test gives.
#include "programs/kv_bench_internet/BatchInternet.h"
#include "programs/kv_bench_internet/KI99_PerfInternetChartDlg.h"
#include "programs/kv_bench_internet/KI99_PerfInternetDlg.h"
#include "programs/kv_bench_internet/KI99_PerfInternetInfoDlg.h"
#include "common/KVApplication.h"
#include "common/KVChart.h"
#include "common/KVChiffreAnime.h"
#include "common/KVCurseur.h"
#include "common/noyau/KVFormes.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "platform/KVErreur.h"
#include "tests/support/OutilsQt.h"
#include "tests/support/ServeurHttpTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSet>
#include <QTimer>
#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

using kv::KVChart;
using kv::KVChiffreAnime;
using kv::ReponseHttpTest;
using kv::ServeurHttpTest;
using namespace kv::internet;

namespace {

using test::Gras;
using test::Guetteur;
using test::Texte;
using test::Visible;

// Registers a 200 reply of 'k' bytes for the warm-up document, for each document of SerieInternet
// and for DocumentSeul, so that each path the program asks for is answered; a test can then
// replace one path with another status.
void Servir(ServeurHttpTest& s)
{
    // The warm-up body is always 1024 bytes, whatever the declared size of DocumentEchauffement.
    s.definirReponse(kv::DocumentEchauffement.chemin, {200, {}, std::string(1024, 'k'), {}});
    for (const auto& d : kv::SerieInternet)
        s.definirReponse(d.chemin, {200, {}, std::string(static_cast<std::size_t>(d.taille), 'k'), {}});
    s.definirReponse(kv::DocumentSeul.chemin, {200, {}, std::string(kv::DocumentSeul.taille, 'k'), {}});
}

// Hands out the readings in order; the last one again past the end.
kv::EnvironnementInternet Horloge(std::vector<std::uint32_t> lectures)
{
    kv::EnvironnementInternet env;
    // The readings and the next index live in one shared pair, so every copy of the ticks
    // function, including the wrappers Derouler builds around it, moves through the same sequence.
    auto etat = std::make_shared<std::pair<std::vector<std::uint32_t>, std::size_t>>(std::move(lectures), 0);
    env.ticks = [etat] {
        // The index is clamped to the last reading: with {0, 100}, the third call takes min(2, 1)
        // = 1 and returns 100 again. The list needs at least one reading.
        const std::size_t i = std::min(etat->second++, etat->first.size() - 1);
        return etat->first[i];
    };
    return env;
}

// No trailing slash; modeTexte adds one when it passes the address through the environment.
std::string Base(const ServeurHttpTest& s)
{
    return "http://127.0.0.1:" + std::to_string(s.port());
}

} // namespace

// QTest runs the private slots in order of declaration, starting with initTestCase, each on a
// fresh page built inside the slot.
class TestBenchInternet : public QObject {
    Q_OBJECT

    std::unique_ptr<kv::TEtoileDlg> etoiles;
    // Both dialogs live as long as the test object, because initTestCase hands raw pointers to
    // them to kv::Formes().
    std::unique_ptr<kv::TEnvoyerResultatDlg> publication;

    // What one run showed: the message box, how many results pages opened, and what the results
    // page displayed.
    struct Deroulement {
        test::BoiteVue boite;
        int resultats = 0;
        bool reussi = false;
        // Starts true, so a test that expects false learns that the clock cursor really was
        // switched off after the run.
        bool horlogeApres = true;
        // Seen on the results page once its counter stopped.
        int compteur = -1, premierPas = -1, barres = 0;
        bool millier = false;
        QString debit, bps, classe;
    };

    // Runs the program from "&Suivant >"; the results page is looked at, then closed.
    Deroulement Derouler(const std::string& serveur, kv::EnvironnementInternet env, const QString& capture = {})
    {
        Deroulement d;
        TPerfInternetInfoDlg intro;
        // Starts null because the tick wrapper below captures it by reference before the test page
        // exists.
        TPerfInternetDlg* page = nullptr;
        if (!capture.isEmpty())  // the test page seen once mid-run, its bars under way
            env.ticks = [ticks = std::move(env.ticks), &page, capture, lectures = 0]() mutable {
                // On the fourth reading of the clock, and only once the page is known, the test
                // page is captured with its bars part-way through.
                if (++lectures == 4 && page)
                    test::Capturer(page, capture + QStringLiteral("-page"));
                // The wrapped clock is still read, so the readings the test gave keep their order.
                return ticks();
            };
        TPerfInternetDlg test(serveur, std::move(env));
        // Set right after construction; any reading taken while the page is being built finds page
        // null and is not captured.
        page = &test;
        intro.DefinirPageTest(&test);
        intro.show();
        // Each message box is recorded and closed with Ok as it appears, so the program never
        // waits on a modal box.
        Guetteur<QMessageBox> boites([&d](QMessageBox* b) {
            d.boite = {true, b->windowTitle(), b->text(), b->icon()};
            b->done(QMessageBox::Ok);
        });
        Guetteur<TPerfInternetChartDlg> resultats([&d, capture](TPerfInternetChartDlg* p) {
            // Read before waiting for the counter, so it catches an intermediate value.
            d.premierPas = p->Compteur();  // somewhere on the way: steps of 70
            // Returns once the counter has stopped, so the final values can be read.
            test::AttendreCompteur(*p);
            d.compteur = p->Compteur();
            d.millier = Visible(p, QStringLiteral("Millier"));
            d.barres = static_cast<int>(p->findChild<KVChart*>("Chart1")->Barres().size());
            d.debit = Texte(p, "LDebitMoyen");
            d.bps = Texte(p, "BPS");
            d.classe = Texte(p, "Appreciation");
            if (!capture.isEmpty())
                test::Capturer(p, capture);
            // Closing the results page lets the program, and so the click below, return.
            p->reject();
        });
        // The click runs the whole program, modal pages included, before it returns; both watchers
        // therefore have to exist first.
        intro.findChild<QPushButton*>("Button2")->click();
        d.resultats = resultats.Vus();
        d.reussi = test.Reussi();
        d.horlogeApres = kv::CurseurHorlogeActif();
        return d;
    }

private slots:
    // The pages reach the star and publication dialogs through kv::Formes(), so these are set
    // before any test opens a page.
    void initTestCase()
    {
        etoiles = std::make_unique<kv::TEtoileDlg>();
        publication = std::make_unique<kv::TEnvoyerResultatDlg>(QStringLiteral("INTERNET"));
        kv::Formes().etoiles = etoiles.get();
        kv::Formes().publication = publication.get();
    }

    void textesDesPages()
    {
        TPerfInternetInfoDlg intro;
        QCOMPARE(intro.windowTitle(), QStringLiteral("Tester les performances de la connexion Internet"));
        const char* textes[][2] = {
            {"Label12", "Mesure des performances internet"},
            {"Label1", "Korvel va évaluer les performances de votre connexion Internet."},
            {"Label2", "Il va simuler différents traitements effectués couramment lorsque vous vous connectez à Internet."},
            {"Label7", "La durée des tests varie entre 3 minutes et 10 minutes en fonction de votre connexion."},
            {"Label8", "Afin d'obtenir des résultats précis veillez à :"},
        };
        for (const auto& t : textes)
            QCOMPARE(Texte(&intro, QLatin1String(t[0])), QString::fromUtf8(t[1]));
        // On the introduction, Button3 starts disabled.
        QVERIFY(!intro.findChild<QPushButton*>("Button3")->isEnabled());

        // The address is only used to build the page; no run is started, so nothing is requested
        // from it.
        TPerfInternetDlg test("http://127.0.0.1:1");
        QCOMPARE(test.windowTitle(), QStringLiteral("Test de performances de la connexion Internet"));
        test.show();
        QCOMPARE(Texte(&test, "Label1"), QStringLiteral("Requêtes HTTP"));
        QCOMPARE(Texte(&test, "Label3"), QStringLiteral("Test en cours"));
        QCOMPARE(Texte(&test, "Label2"), QStringLiteral("Test global"));
        QCOMPARE(Texte(&test, "Label4"), QStringLiteral("Statut"));
        QCOMPARE(Texte(&test, "Statut"), QStringLiteral("Sélectionner le type de test à effectuer."));
        QVERIFY(Gras(&test, "Statut"));
        QVERIFY(!Gras(&test, "Label1"));
        // Both bars read zero before any run.
        QCOMPARE(test.findChild<QProgressBar*>("Progress")->value(), 0);
        QCOMPARE(test.findChild<QProgressBar*>("ProgressEnCours")->value(), 0);
        test.hide();

        TPerfInternetChartDlg r;
        QCOMPARE(r.windowTitle(), QStringLiteral("Performances Connexion Internet"));
        QCOMPARE(Texte(&r, "Label1"), QStringLiteral("Performances de votre connexion Internet comparées aux différents "
                                                     "types de connexions Internet  :"));
        QCOMPARE(Texte(&r, "Label2"), QStringLiteral("Débit moyen de votre connexion :"));
        QCOMPARE(Texte(&r, "Label9"), QStringLiteral("Résultats de votre connexion internet"));
        QCOMPARE(Texte(&r, "Label10"), QStringLiteral("Indice KV-int : "));
        QCOMPARE(r.findChild<KVChart*>("Chart1")->TitreAxeBas(), QStringLiteral("Indice de performances internet KV-int"));
    }

    // Rate labels, French comma, 64-bit figures.
    void libellesDuDebit_data()
    {
        QTest::addColumn<qint64>("debit");
        QTest::addColumn<QString>("octets");
        QTest::addColumn<QString>("bits");
        // Ko/s divides by 1024 and keeps one decimal with a comma: 2048 / 1024 = 2,0. Kbps
        // multiplies by 8, then divides by 1000 and drops the fraction: 16384 / 1000 gives 16.
        QTest::newRow("2048") << qint64(2048) << "2048 octets par seconde (2,0 Ko/s)"
                              << "Soit 16384 bits par seconde (16 Kbps)";
        // 90112 × 8 = 720896, and 720896 / 1000 gives 720, not 704, which shows Kbps divides by
        // 1000.
        QTest::newRow("90112") << qint64(90112) << "90112 octets par seconde (88,0 Ko/s)"
                               << "Soit 720896 bits par seconde (720 Kbps)";
        // 1500 / 1024 = 1,46..., which is rounded to 1,5.
        QTest::newRow("1500") << qint64(1500) << "1500 octets par seconde (1,5 Ko/s)"
                              << "Soit 12000 bits par seconde (12 Kbps)";
        // The rate is above the 32-bit signed range and its bit figure above 2^32, so both labels
        // must be computed on 64 bits.
        QTest::newRow("4194304000") << qint64(4194304000) << "4194304000 octets par seconde (4096000,0 Ko/s)"
                                    << "Soit 33554432000 bits par seconde (33554432 Kbps)";
    }
    void libellesDuDebit()
    {
        QFETCH(qint64, debit);
        QFETCH(QString, octets);
        QFETCH(QString, bits);
        TPerfInternetChartDlg r;
        // The index is derived from the same rate, as the program does after a run.
        r.SetResultats(kv::CalculerIndiceInternet(debit), debit);
        QCOMPARE(Texte(&r, "LDebitMoyen"), octets);
        QCOMPARE(Texte(&r, "BPS"), bits);
    }

    // The counter: steps of 7 up to 1000, of 70 above, capped at the index; the thousands
    // picture only from 1000 on. The publication sends the index, the rate and "0".
    void compteurEtPublication_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("pas");
        QTest::addColumn<bool>("millier");
        QTest::addColumn<QString>("classe");
        // 85 is below 1000, so the first tick adds 7.
        QTest::newRow("85") << 85 << 7 << false << "Bonnes performances";
        // 1000 still counts in steps of 7, and the thousands picture appears from this value on.
        QTest::newRow("1000") << 1000 << 7 << true << "Performances exceptionnelles";
        // From 1001 up the step is 70.
        QTest::newRow("1001") << 1001 << 70 << true << "Performances exceptionnelles";
        QTest::newRow("1987") << 1987 << 70 << true << "Performances exceptionnelles";
        // An index of 3 is smaller than one step, so the first tick already stops at 3.
        QTest::newRow("3") << 3 << 3 << false << "Faibles performances";
    }
    void compteurEtPublication()
    {
        QFETCH(int, indice);
        QFETCH(int, pas);
        QFETCH(bool, millier);
        QFETCH(QString, classe);
        TPerfInternetChartDlg p;
        // This rate needs more than 32 bits, which checks the second published value.
        p.SetResultats(indice, 123456789012LL);
        p.show();
        QVERIFY(!Visible(&p, "Millier"));
        QCOMPARE(p.Compteur(), 0);
        // Calls the timer slot directly, so exactly one step is taken.
        p.TimerTimer();
        QCOMPARE(p.Compteur(), pas);
        test::AttendreCompteur(p);
        QCOMPARE(p.Compteur(), indice);
        QCOMPARE(Visible(&p, "Millier"), millier);
        QCOMPARE(Texte(&p, "Appreciation"), classe);
        const auto barres = p.findChild<KVChart*>("Chart1")->Barres();
        QCOMPARE(barres.size(), 13);

        QStringList valeurs;
        // The publication dialog is read and rejected as soon as it opens.
        Guetteur<kv::TEnvoyerResultatDlg> dlg([&valeurs](kv::TEnvoyerResultatDlg* d) {
            valeurs = {d->Valeur, d->Valeur2, d->Valeur3};
            d->reject();
        });
        // Button4 opens the publication dialog from the results page.
        p.findChild<QPushButton*>("Button4")->click();
        QCOMPARE(valeurs, (QStringList{QString::number(indice), "123456789012", "0"}));
        p.hide();
    }

    void parcoursRapideJusquAuxResultats()
    {
        ServeurHttpTest s;
        Servir(s);
        // Seven readings, with the last one repeated past the end. The page capture is taken
        // during the run, the results capture once the counter has stopped.
        const Deroulement d = Derouler(Base(s), Horloge({0, 100, 200, 300, 400, 1000, 3900}), "resultats_internet");
        QVERIFY(!d.boite.vue);
        QVERIFY(d.reussi);
        QCOMPARE(d.resultats, 1);
        // This fast run makes six requests.
        QCOMPARE(s.requetes().size(), std::size_t(6));
        // The first value seen is either a step of 70 or already the final 1370, if the counter
        // finished before the watcher ran.
        QVERIFY2(d.premierPas % 70 == 0 || d.premierPas == 1370, qPrintable(QString::number(d.premierPas)));
        QCOMPARE(d.compteur, 1370);
        QVERIFY(d.millier);
        QCOMPARE(d.barres, 13);
        QCOMPARE(d.debit, QStringLiteral("1446311 octets par seconde (1412,4 Ko/s)"));
        QCOMPARE(d.bps, QStringLiteral("Soit 11570488 bits par seconde (11570 Kbps)"));
        QCOMPARE(d.classe, QStringLiteral("Performances exceptionnelles"));
        QVERIFY(!d.horlogeApres);
    }

    void parcoursLentCinqRequetes()
    {
        ServeurHttpTest s;
        Servir(s);
        // Only five readings are given, so every later reading returns 13500.
        const Deroulement d = Derouler(Base(s), Horloge({0, 3000, 6000, 9000, 13500}));
        QVERIFY(d.reussi);
        // With these readings, only five requests are made.
        QCOMPARE(s.requetes().size(), std::size_t(5));
        // Same data as modeTexte: 1171456 bytes × 1000 / 13500 ms = 86774.5, which is cut to 86774
        // bytes/s, and 86774 / 1024 gives 84,7 Ko/s.
        QCOMPARE(d.compteur, 82);
        QCOMPARE(d.debit, QStringLiteral("86774 octets par seconde (84,7 Ko/s)"));
        QCOMPARE(d.classe, QStringLiteral("Bonnes performances"));
    }

    // A 404 on the warm-up or on a timed document: the message with its code, no results page,
    // the default cursor back.
    // The close box during a slow download: the question does not hold the transfer (its bar
    // moves while the question waits); "Oui" ends the request at once and gives the introduction
    // back, no results; "Non" lets the run finish.
    void arretPendantUnTelechargement_data()
    {
        QTest::addColumn<bool>("oui");
        QTest::newRow("Oui") << true;
        QTest::newRow("Non") << false;
    }

    void arretPendantUnTelechargement()
    {
        QFETCH(bool, oui);
        ServeurHttpTest s;
        Servir(s);
        // 1 Mo at 400 Ko/s: about 2.6 s.
        s.definirReponse("/testhttp/http1024ko.htm", {200, {}, std::string(1048576, 'k'), {}, 400 * 1024});
        TPerfInternetInfoDlg intro;
        TPerfInternetDlg page(Base(s), Horloge({0, 100, 200, 300, 400, 1000, 3900}));
        intro.DefinirPageTest(&page);
        intro.show();
        // The user presses the close box once the long document is under way: its own bar has
        // started (the previous document's leaves it at 100 until the first bytes come).
        QTimer fermeture;
        // Checked every 10 ms. With five requests made, the fifth and slow document is the one in
        // progress.
        QObject::connect(&fermeture, &QTimer::timeout, &page, [&] {
            const int barre = page.findChild<QProgressBar*>("ProgressEnCours")->value();
            // A bar between 0 and 50 means this document's own bar has started while at least half
            // of it remains, so the question arrives mid-transfer.
            if (s.requetes().size() == 5 && barre > 0 && barre < 50) {
                fermeture.stop();
                page.close();
            }
        });
        fermeture.start(10);
        int questions = 0, barreALaQuestion = -1, barreALaReponse = -1;
        bool enCours = false;
        QSet<QMessageBox*> vues;
        QElapsedTimer depuisLaReponse;
        Guetteur<QMessageBox> boites([&](QMessageBox* b) {
            // Any other box is closed with Ok.
            if (b->objectName() != QLatin1String("QuestionArret")) {
                b->done(QMessageBox::Ok);
                return;
            }
            if (vues.contains(b))
                return;  // answered below, once the transfer had time to move on
            vues.insert(b);
            ++questions;
            // Records whether the tests were still marked as running at the moment of the
            // question.
            enCours = page.TestsEnCours();
            barreALaQuestion = page.findChild<QProgressBar*>("ProgressEnCours")->value();
            // Answers 400 ms later. At 400 Ko/s that is about 160 Ko, roughly 15 % of the
            // document, so the bar should have moved if the transfer went on behind the question.
            QTimer::singleShot(400, &page, [&, b] {
                barreALaReponse = page.findChild<QProgressBar*>("ProgressEnCours")->value();
                // Timed from the answer, so the stop can be measured up to the return of the
                // click.
                depuisLaReponse.start();
                b->button(oui ? QMessageBox::Yes : QMessageBox::No)->click();
            });
        });
        Guetteur<TPerfInternetChartDlg> resultats([](TPerfInternetChartDlg* r) { r->reject(); });
        intro.findChild<QPushButton*>("Button2")->click();
        // Time between the answer and the end of the whole program.
        const qint64 apresReponse = depuisLaReponse.elapsed();

        QCOMPARE(questions, 1);
        QVERIFY(enCours);
        // A bar that advanced while the question waited shows that the modal question did not hold
        // the transfer.
        QVERIFY2(barreALaReponse > barreALaQuestion, qPrintable(QStringLiteral("%1 -> %2").arg(barreALaQuestion).arg(barreALaReponse)));
        QCOMPARE(resultats.Vus(), oui ? 0 : 1);
        QCOMPARE(page.Reussi(), !oui);
        QVERIFY(!page.isVisible());
        QCOMPARE(intro.isVisible(), oui);
        // Neither the program's clock cursor nor any Qt override cursor may remain after the stop.
        QVERIFY(!kv::CurseurHorlogeActif());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        if (oui) {
            // "Oui" must end the run within a second instead of letting the download finish.
            QVERIFY2(apresReponse < 1000, qPrintable(QString::number(apresReponse)));
            QCOMPARE(s.requetes().size(), std::size_t(5));  // nothing asked after the stop
        }
        intro.hide();
    }

    void requeteEchouee_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<int>("requetes");
        // A 404 on the warm-up stops the run after its single request.
        QTest::newRow("échauffement") << "/testhttp/http1ko.htm" << 1;
        // A 404 on the 16 Ko document stops the run at the third request, the one that failed.
        QTest::newRow("chronométrée") << "/testhttp/http16ko.htm" << 3;
    }
    void requeteEchouee()
    {
        QFETCH(QString, chemin);
        QFETCH(int, requetes);
        ServeurHttpTest s;
        Servir(s);
        // Replaces only this path's reply; every other document is still served.
        s.definirReponse(chemin.toStdString(), {404, {}, "absent", {}});
        const Deroulement d = Derouler(Base(s), Horloge({0, 100, 200, 300, 400}));
        QVERIFY(d.boite.vue);
        QCOMPARE(d.boite.titre, QStringLiteral("Problème de connexion"));
        QCOMPARE(d.boite.texte,
                 QStringLiteral("Impossible d'effectuer le test. (erreur 404)\nVérifiez que vous êtes bien connecté à Internet."));
        QCOMPARE(d.boite.icone, QMessageBox::Critical);
        QCOMPARE(d.resultats, 0);
        QVERIFY(!d.reussi);
        QVERIFY(!d.horlogeApres);
        QCOMPARE(static_cast<int>(s.requetes().size()), requetes);
    }

    // Measures without widgets; the server address comes from the environment.
    void modeTexte()
    {
        ServeurHttpTest s;
        Servir(s);
        // The trailing slash is given here, yet the JSON "serveur" is expected without it.
        qputenv("KORVEL_SERVEUR_TESTHTTP", QByteArray::fromStdString(Base(s) + "/"));
        const kv::ResultatBatch r = ProgrammeBatchInternet(Horloge({0, 3000, 6000, 9000, 13500})).mesurer({});
        QCOMPARE(r.json.value("serveur").toString(), QString::fromStdString(Base(s)));
        // Total bytes and duration give the rate: 1171456 × 1000 / 13500 = 86774, which is index
        // 82.
        QCOMPARE(r.json.value("octets").toInteger(), 1171456);
        QCOMPARE(r.json.value("duree_ms").toInteger(), 13500);
        QCOMPARE(r.json.value("debit").toInteger(), 86774);
        QCOMPARE(r.json.value("kv_internet").toInt(), 82);
        QCOMPARE(r.json.value("appreciation").toString(), QStringLiteral("Bonnes performances"));
        const QJsonArray docs = r.json.value("documents").toArray();
        QCOMPARE(docs.size(), 4);
        // The third entry is the 100 Ko document, 102400 bytes, timed at 3000 ms, the gap between
        // the readings 3000 and 6000.
        QCOMPARE(docs[2].toObject().value("chemin").toString(), QStringLiteral("/testhttp/http100ko.htm"));
        QCOMPARE(docs[2].toObject().value("octets").toInteger(), 102400);
        QCOMPARE(docs[2].toObject().value("duree_ms").toInteger(), 3000);
        // The same three values as the publication dialog: index, rate and "0".
        QCOMPARE((QStringList{r.valeur, r.valeur2, r.valeur3}), (QStringList{"82", "86774", "0"}));
        QVERIFY(r.texte.contains(QStringLiteral("Indice KV-int : 82")));

        // A 500 on the warm-up makes mesurer throw kv::Erreur, whose message starts with the text
        // the pages show.
        s.definirReponse("/testhttp/http1ko.htm", {500, {}, "panne", {}});
        try {
            // A single reading is enough, since the run stops at its first request.
            ProgrammeBatchInternet(Horloge({0})).mesurer({});
            QFAIL("pas d'erreur");
        } catch (const kv::Erreur& e) {
            QVERIFY(QString::fromUtf8(e.what()).startsWith(
                QStringLiteral("Impossible d'effectuer le test. (erreur 500)\nVérifiez que vous êtes bien connecté à Internet.")));
        }
        // Removes the variable so that it does not outlive this test.
        qunsetenv("KORVEL_SERVEUR_TESTHTTP");
    }
};

int main(int argc, char** argv)
{
    // The application exists before the test object, because every slot builds widgets.
    kv::KVApplication app(argc, argv);
    TestBenchInternet t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kv_bench_internet.moc"
