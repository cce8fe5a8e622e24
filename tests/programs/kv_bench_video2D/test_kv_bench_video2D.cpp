// The 2D display benchmark's pages driven through their widgets, with the test window drawing a
// reduced workload on the tests' X display.
#include "programs/kv_bench_video2D/BatchVideo2D.h"
#include "programs/kv_bench_video2D/KV99_PerfVideoInfoDlg.h"
#include "programs/commun_video/KVPageVideo.h"
#include "common/noyau/KV99_COMPerf.h"
#include "common/KVApplication.h"
#include "common/KVChart.h"
#include "common/KVCouleurs.h"
#include "common/KVCurseur.h"
#include "common/noyau/KVFormes.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "kernels/video2d/KV99_PerfVideo.h"
#include "kernels/video2d/KVFenetreX11.h"
#include "programs/commun_video/KV99_TestVideoDlg.h"
#include "tests/kernels/video2d/FermetureX11.h"
#include "tests/support/OutilsQt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <memory>

using kv::KVChart;
using kv::video::TPerfVideo2DChartDlg;
using namespace kv::video2d;
using test::Guetteur;
using test::Texte;

namespace {

// Differs from Longue only in its fourth value, which keeps a whole run short enough to finish on
// the tests' display.
constexpr kv::ChargeVideo2D Reduite{400, 100, 100, 200, 40, 200};
// Minutes of texts: the window is closed long before the end.
constexpr kv::ChargeVideo2D Longue{400, 100, 100, 5'000'000, 40, 200};
// The delay FermetureDifferee waits before sending its close, so the close lands while a Longue
// run is still drawing; the stop is then timed from that moment.
constexpr auto DelaiFermeture = std::chrono::milliseconds(300);

// Milliseconds elapsed since t on the steady clock, which wall-clock changes do not move; the
// tests use it to time the stop from the moment the close was sent.
qint64 MsDepuis(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count();
}

} // namespace

// QtTest runs each private slot as a test function, in declaration order, after initTestCase.
class TestBenchVideo2D : public QObject {
    Q_OBJECT

    std::unique_ptr<kv::TEtoileDlg> etoiles;
    // Both dialogs are owned here and only their raw pointers go into kv::Formes(), so they stay
    // valid for every test of the run.
    std::unique_ptr<kv::TEnvoyerResultatDlg> publication;

private slots:
    // Called by QtTest before the first test, so every test that reaches these dialogs through
    // kv::Formes() finds these instances.
    void initTestCase()
    {
        etoiles = std::make_unique<kv::TEtoileDlg>();
        publication = std::make_unique<kv::TEnvoyerResultatDlg>(QStringLiteral("VIDEO2D"));
        kv::Formes().etoiles = etoiles.get();
        kv::Formes().publication = publication.get();
    }

    // Checks the introduction page's fixed texts by object name, with no run started.
    void textesDeLIntroduction()
    {
        kv::TTestVideoDlg test;
        TPerfVideoInfoDlg intro(test);
        QCOMPARE(intro.windowTitle(), QStringLiteral("Tester les performances de la carte vidéo (mode standard 2D)"));
        // Pairs of object name and expected text; the narrow literals are UTF-8 in the source, so
        // each is compared through QString::fromUtf8.
        const char* textes[][2] = {
            {"Label16", "Mesure des performances vidéo 2D"},
            {"Label3", "Korvel va évaluer les performances de votre carte vidéo."},
            {"Label6", "Il va simuler différents traitements effectués couramment par votre carte vidéo."},
            {"Label8", "La durée des tests varie entre 30 secondes et quelques minutes en fonction du type de carte vidéo."},
            {"Label10", "Ce test évalue les performances 2D de votre carte.      En 2D les performances sont fortement "
                        "dépendantes de la puissance de votre processeur."},
            {"Label12", "Afin d'obtenir des résultats précis veillez à :"},
        };
        for (const auto& t : textes)
            QCOMPARE(Texte(&intro, t[0]), QString::fromUtf8(t[1]));
        // Only the start of Label9 is fixed here; the rest of its text is not compared.
        QVERIFY(Texte(&intro, "Label9").startsWith(QStringLiteral("Les indices ont été réalisés dans une résolution de 1024 x 768")));
        QCOMPARE(intro.findChild<QPushButton*>("Button2")->text(), QStringLiteral("&Suivant >"));
        // Button3 is disabled on this first page.
        QVERIFY(!intro.findChild<QPushButton*>("Button3")->isEnabled());
        intro.show();
        test::Capturer(&intro, QStringLiteral("intro_video2D"));
    }

    // Only the exact 1024 × 768 size passes: a larger screen, the right width with another height,
    // and the same numbers swapped (768 × 1024) all fail, so order counts.
    void resolutionDeReference()
    {
        QVERIFY(ResolutionDeReference({1024, 768}));
        QVERIFY(!ResolutionDeReference({1280, 1024}));
        QVERIFY(!ResolutionDeReference({1024, 600}));
        QVERIFY(!ResolutionDeReference({768, 1024}));
    }

    // The tests' screen is 1280 × 1024: the warning comes first; "Non" leaves the page as it was.
    void nonALaResolutionGardeLIntroduction()
    {
        // Reduite keeps the run short in case the warning is answered Yes; here it is answered No
        // and no run starts.
        kv::TTestVideoDlg test(Reduite);
        TPerfVideoInfoDlg intro(test);
        intro.show();
        test::BoiteVue vue;
        QMessageBox::StandardButtons boutons;
        QStringList textesBoutons;
        // The lambda records the box's title, text, icon and buttons, then answers No, so the
        // modal box opened from inside click() returns.
        Guetteur<QMessageBox> boites([&](QMessageBox* b) {
            vue = {true, b->windowTitle(), b->text(), b->icon()};
            boutons = b->standardButtons();
            // Reading the Yes and No buttons' texts checks the labels Qt gives them; the standard
            // buttons themselves are compared below.
            textesBoutons = {b->button(QMessageBox::Yes)->text(), b->button(QMessageBox::No)->text()};
            b->done(QMessageBox::No);
        });
        // click() runs the page's slot synchronously, so the warning has been shown and answered
        // before the next line.
        intro.findChild<QPushButton*>("Button2")->click();
        QVERIFY(vue.vue);
        QCOMPARE(vue.titre, QStringLiteral("Résolution écran incorrecte"));
        QCOMPARE(vue.icone, QMessageBox::Critical);
        QCOMPARE(boutons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(textesBoutons, (QStringList{QStringLiteral("&Oui"), QStringLiteral("&Non")}));  // Qt's, in French
        QCOMPARE(vue.texte, QStringLiteral("Attention !\n\nLa résolution actuelle de votre affichage est différente\nde la "
                                           "résolution de référence du bench 2D (1024x768x32 bits). \nLes résultats des mesures "
                                           "ne seront donc pas comparables aux résultats de référence.\n\nSouhaitez vous quand "
                                           "même lancer le test de performances 2D ?"));
        QVERIFY(intro.isVisible());
        // An X window id of 0 means the test window was never created.
        QCOMPARE(test.IdentifiantFenetre(), 0ul);  // the test window was never opened
    }

    // "Oui": the test window draws, ends hidden, and the results page gets the index.
    void ouiLanceLeTestJusquAuxResultats()
    {
        // The test window is an X11 window, so without an X display the test is skipped rather
        // than failed.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("pas d'affichage X11");
        // Reset so that a positive index afterwards can only come from this run.
        kv::IndiceVideo2D = 0;
        int passages = 0;
        bool fenetreVisiblePendantLeTest = false;
        kv::TTestVideoDlg* courant = nullptr;
        kv::EnvironnementVideo2D env;
        // The run calls this hook between its phases; the second call, between the shapes and the
        // text, checks that the window is visible mid-run and takes a screen capture. Each call
        // also pumps Qt's events.
        env.traiterMessages = [&] {
            if (++passages == 2) {  // between the shapes and the text
                fenetreVisiblePendantLeTest = courant->Visible();
                test::CapturerEcran(QStringLiteral("fenetre_test_video2D"));
            }
            QCoreApplication::processEvents();
        };
        kv::TTestVideoDlg test(Reduite, env);
        // Set once test exists; the hook only dereferences courant during the run, which starts
        // later.
        courant = &test;
        TPerfVideoInfoDlg intro(test);
        TPerfVideo2DChartDlg page;
        std::int32_t indiceRecu = -1;
        bool horlogePendant = false, fenetreCacheeAvantResultats = false;
        // Called with the index once the run ends; it records whether the clock cursor is still
        // active and whether the test window is already hidden at that moment, then shows the
        // results page modally.
        test.DefinirPageResultats([&](std::int32_t i) {
            indiceRecu = i;
            horlogePendant = kv::CurseurHorlogeActif();
            fenetreCacheeAvantResultats = !test.Visible();
            page.SetIndice(i);
            page.exec();
        });
        int pagesVues = 0, barres = 0;
        // Lets the page's counter finish, counts the chart's bars and rejects the page so exec()
        // returns to the callback.
        Guetteur<TPerfVideo2DChartDlg> resultats([&](TPerfVideo2DChartDlg* p) {
            ++pagesVues;
            test::AttendreCompteur(*p);
            barres = static_cast<int>(p->findChild<KVChart*>("Chart1")->Barres().size());
            test::Capturer(p, QStringLiteral("resultats_video2D"));
            p->reject();
        });
        // Answers Yes to the resolution warning, so the run goes on whatever the screen size.
        Guetteur<QMessageBox> boites([](QMessageBox* b) { b->done(QMessageBox::Yes); });
        intro.show();
        intro.findChild<QPushButton*>("Button2")->click();
        // On the tests' 1280 × 1024 screen ResolutionDeReference is false, so exactly one box is
        // expected; on a 1024 × 768 screen none is.
        QCOMPARE(boites.Vus(), ResolutionDeReference(QGuiApplication::primaryScreen()->geometry().size()) ? 0 : 1);
        QVERIFY(fenetreVisiblePendantLeTest);
        QVERIFY(!test.Visible());
        QVERIFY(fenetreCacheeAvantResultats);
        QVERIFY(!horlogePendant);
        QVERIFY(!kv::CurseurHorlogeActif());
        QVERIFY(kv::IndiceVideo2D > 0);
        QCOMPARE(indiceRecu, kv::IndiceVideo2D);
        const auto t = test.Temps();
        // The index must be the value CalculerIndiceVideo2D gives for the three measured times.
        QCOMPARE(kv::IndiceVideo2D, kv::CalculerIndiceVideo2D(t[0], t[1], t[2]));
        QCOMPARE(pagesVues, 1);
        // 16 reference cards plus the "Votre Carte vidéo" bar, as pageDeResultats checks.
        QCOMPARE(barres, 17);
        QVERIFY(!intro.isVisible());
    }

    // Without the results page (the global program, the weak point finder): the run only leaves
    // the index.
    void sansPageDeResultats()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("pas d'affichage X11");
        kv::IndiceVideo2D = 0;
        kv::TTestVideoDlg test(Reduite);
        test.SetAfficherGraphique(true);  // nothing to open: no page was given
        test.Show();
        QVERIFY(test.Visible());
        // The shown window must measure at least 300 × 300.
        QVERIFY(test.Largeur() >= 300 && test.Hauteur() >= 300);
        // LancerTests runs the whole measurement synchronously and returns with the window hidden.
        test.LancerTests();
        QVERIFY(!test.Visible());
        QVERIFY(kv::IndiceVideo2D > 0);
        QVERIFY(!kv::CurseurHorlogeActif());
    }

    // The window closed by the window manager while it draws (close box, Alt+F4): the process
    // lives on, the run stops at once with the interruption, the window is hidden, the cursor is
    // the default one, and neither times nor index are made.
    void fermerLaFenetreArreteLeTest()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("pas d'affichage X11");
        kv::IndiceVideo2D = 0;
        kv::TTestVideoDlg test(Longue);
        test.Show();
        QString message;
        qint64 arretMs = -1;
        bool protocole = false;
        {
            // Scoped so the close is sent during LancerTests; Envoyee, Moment and ProtocoleVu are
            // read before the object is destroyed.
            test::FermetureDifferee fermeture(kv::TTestVideoDlg::Legende, DelaiFermeture);
            // If the run ends without throwing, message stays empty and the comparison below
            // fails.
            try {
                test.LancerTests();
            } catch (const kv::ErreurFenetreFermee& e) {
                message = QString::fromUtf8(e.what());
            }
            QVERIFY(fermeture.Envoyee());
            arretMs = MsDepuis(fermeture.Moment());
            protocole = fermeture.ProtocoleVu();
        }
        QVERIFY(protocole);
        QCOMPARE(message, QStringLiteral("Le test d'affichage 2D a été interrompu : sa fenêtre a été fermée avant la fin des "
                                         "mesures. Aucun indice n'a été calculé."));
        // QVERIFY2 prints the measured delay when the stop takes 1000 ms or more.
        QVERIFY2(arretMs < 1000, qPrintable(QString::number(arretMs)));
        QVERIFY(!test.Visible());
        QVERIFY(!kv::CurseurHorlogeActif());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(kv::IndiceVideo2D, 0);
        // All three times must stay zero after an interrupted run.
        QCOMPARE(test.Temps(), (std::array<std::uint32_t, 3>{}));
        // The window opens again for another run, which the old close does not stop.
        test.Show();
        QVERIFY(test.Visible());
    }

    // The same close from the program: its reason in a box titled with the program, the
    // introduction back, no results page.
    void fermerLaFenetreRameneLIntroduction()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("pas d'affichage X11");
        kv::IndiceVideo2D = 0;
        kv::TTestVideoDlg test(Longue);
        TPerfVideoInfoDlg intro(test);
        int pages = 0;
        // Counts results pages; an interrupted run must open none.
        test.DefinirPageResultats([&](std::int32_t) { ++pages; });
        QStringList erreurs;
        // Starts true, and introPendantLeMessage starts false, so both checks below fail if the
        // error display is never called.
        bool horlogePendantLeMessage = true;
        bool introPendantLeMessage = false;
        // Routes the application's error display to this lambda, which records the text and the
        // cursor and page state at that moment; reset to empty after the run so later tests get
        // the default display.
        kv::KVApplication::DefinirAfficheurErreur([&](const QString& t) {
            erreurs << t;
            horlogePendantLeMessage = kv::CurseurHorlogeActif() || QApplication::overrideCursor();
            introPendantLeMessage = intro.isVisible();
        });
        Guetteur<QMessageBox> boites([](QMessageBox* b) { b->done(QMessageBox::Yes); });
        intro.show();
        // Waits until the page is mapped, so the simulated click reaches a visible button.
        QVERIFY(QTest::qWaitForWindowExposed(&intro));
        qint64 arretMs = -1;
        {
            test::FermetureDifferee fermeture(kv::TTestVideoDlg::Legende, DelaiFermeture);
            // Through the event loop, as a click is: the program's handler gets the reason.
            QTest::mouseClick(intro.findChild<QPushButton*>("Button2"), Qt::LeftButton);
            QVERIFY(fermeture.Envoyee());
            arretMs = MsDepuis(fermeture.Moment());
        }
        kv::KVApplication::DefinirAfficheurErreur({});
        // Exactly one message, the text of kv::TexteFenetreFermee.
        QCOMPARE(erreurs, QStringList{QString::fromUtf8(kv::TexteFenetreFermee)});
        QVERIFY2(arretMs < 1500, qPrintable(QString::number(arretMs)));  // the message box included
        QVERIFY(introPendantLeMessage);
        QVERIFY(!horlogePendantLeMessage);
        QVERIFY(intro.isVisible());
        QVERIFY(!test.Visible());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(pages, 0);
        QCOMPARE(kv::IndiceVideo2D, 0);
        test::CapturerEcran(QStringLiteral("intro_apres_fermeture_video2D"));
    }

    // The batch measurement ends with the reason (the program then exits with code 1, no JSON).
    void modeTexteFenetreFermee()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("pas d'affichage X11");
        // Lives for the whole test, so the close arrives while mesurer is drawing.
        test::FermetureDifferee fermeture(kv::TTestVideoDlg::Legende, DelaiFermeture);
        bool interrompu = false;
        try {
            // mesurer must throw ErreurFenetreFermee; if it returns, interrompu stays false.
            ProgrammeBatchVideo2D(Longue).mesurer(kv::ArgumentsBatch{});
        } catch (const kv::ErreurFenetreFermee&) {
            interrompu = true;
        }
        QVERIFY(interrompu);
        QVERIFY(fermeture.Envoyee());
    }

    // Each row gives the index, its expected rating and the counter value after each timer tick.
    // The counter climbs by 13 per tick and stops at the index: 26 gives 13 then 26, and 100 gives
    // 13 to 91 then 100 instead of 104.
    void pageDeResultats_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QList<int>>("compteur");
        QTest::newRow("7") << 7 << "Faibles performances" << QList<int>{7};
        QTest::newRow("26") << 26 << "Bonnes performances" << QList<int>{13, 26};
        QTest::newRow("100") << 100 << "Excellentes performances" << QList<int>{13, 26, 39, 52, 65, 78, 91, 100};
        QTest::newRow("121") << 121 << "Performances exceptionnelles" << QList<int>{13, 26, 39, 52, 65, 78, 91, 104, 117, 121};
    }

    void pageDeResultats()
    {
        QFETCH(int, indice);
        QFETCH(QString, classe);
        QFETCH(QList<int>, compteur);
        TPerfVideo2DChartDlg p;
        QCOMPARE(p.windowTitle(), QStringLiteral("Performances Vidéo en mode standard (2D)"));
        p.SetIndice(indice);
        p.show();
        // Stops the page's own timer, so the counter moves only on the TimerTimer calls below and
        // the sequence is fixed.
        p.Minuterie()->stop();
        QList<int> vus;
        // One tick per expected value; after the last one the counter equals the index.
        for (int i = 0; i < compteur.size(); ++i) {
            p.TimerTimer();
            vus << p.Compteur();
        }
        QCOMPARE(vus, compteur);
        QCOMPARE(p.Compteur(), indice);
        QCOMPARE(Texte(&p, "Appreciation"), classe);
        QCOMPARE(Texte(&p, "Label9"), QStringLiteral("Résultats de votre carte vidéo en 2D"));
        QCOMPARE(Texte(&p, "Label10"), QStringLiteral("Indice KV-video2D : "));
        QCOMPARE(Texte(&p, "Famille"), QStringLiteral("Performances de votre carte vidéo comparée à différentes cartes "
                                                      "vidéo en mode standard (2D) du marché"));
        QCOMPARE(Texte(&p, "Label1"), QStringLiteral("(Tests effectués en 1024 x 768 en 32 bits - 16 Millions de couleurs )"));
        QCOMPARE(Texte(&p, "Label2"), QStringLiteral("Les performances en affichage standard (2D) dépendent très fortement du "
                                                     "processeur et de la résolution."));

        auto* g = p.findChild<KVChart*>("Chart1");
        QCOMPARE(g->TitreAxeBas(), QStringLiteral("Indice de performances vidéo standard KV-video2D"));
        const auto barres = g->Barres();
        QCOMPARE(barres.size(), 17);
        // Added in table order: rows 13 and 14 stay out of order.
        QCOMPARE(barres[1].libelle, QStringLiteral("S3 Trio 3D "));
        QCOMPARE(barres[12].valeur, 87.0);
        QCOMPARE(barres[13].valeur, 82.0);
        QCOMPARE(barres[15].libelle, QStringLiteral("GeForce 8800 GTS 640 Mo DDR3"));
        // The first 16 bars are the reference cards at positions 1 to 16 in the reference colour;
        // the seventeenth is the tested card.
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(barres[i].position, i + 1);
            QCOMPARE(barres[i].couleur, kv::CouleurReference());
        }
        QCOMPARE(barres[16].libelle, QStringLiteral("Votre Carte vidéo"));
        QCOMPARE(barres[16].valeur, static_cast<double>(indice));
        QCOMPARE(barres[16].position, 17);
        QCOMPARE(barres[16].couleur, kv::CouleurVotreMachine());

        QStringList valeurs;
        // Records the three values the result dialog is opened with, then rejects it so click()
        // returns.
        Guetteur<kv::TEnvoyerResultatDlg> dlg([&valeurs](kv::TEnvoyerResultatDlg* d) {
            valeurs = {d->Valeur, d->Valeur2, d->Valeur3};
            d->reject();
        });
        p.findChild<QPushButton*>("xpButton3")->click();
        // The index as text, then "0" for both other values.
        QCOMPARE(valeurs, (QStringList{QString::number(indice), "0", "0"}));
        // The page's report settings: its three file names, a 606 × 275 size and help context 204.
        const kv::MotsRapport& m = p.Config().mots;
        QCOMPARE(m.C, QStringLiteral("perf_video2D.bmp"));
        QCOMPARE(m.H, QStringLiteral("perf_video2D.htm"));
        QCOMPARE(m.S, QStringLiteral("video2D_stars.bmp"));
        QCOMPARE(QSize(m.largeur, m.hauteur), QSize(606, 275));
        QCOMPARE(p.Config().contexteAide, 204);
        p.hide();
    }

    void resultatDuModeTexte()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("pas d'affichage X11");
        // A full batch run on Reduite; each listed key must be present in its JSON.
        const kv::ResultatBatch r = ProgrammeBatchVideo2D(Reduite).mesurer(kv::ArgumentsBatch{});
        for (const char* cle : {"t1", "t2", "t3", "kv_video2d", "appreciation", "largeur", "hauteur"})
            QVERIFY2(r.json.contains(QLatin1String(cle)), cle);
        const int indice = r.json.value("kv_video2d").toInt();
        QCOMPARE(indice, kv::CalculerIndiceVideo2D(r.json.value("t1").toInt(), r.json.value("t2").toInt(),
                                                   r.json.value("t3").toInt()));
        // The reported width is the primary screen's width.
        QCOMPARE(r.json.value("largeur").toInt(), QGuiApplication::primaryScreen()->geometry().width());
        QCOMPARE(r.valeur, QString::number(indice));
        QCOMPARE(r.valeur2, QStringLiteral("0"));
        QCOMPARE(r.valeur3, QStringLiteral("0"));
    }
};

int main(int argc, char** argv)
{
    // The application object is created before the test object and outlives it, since the widgets
    // the tests build need it.
    kv::KVApplication app(argc, argv);
    TestBenchVideo2D t;
    // Runs every private slot of t and returns QtTest's failure count as the exit code.
    return QTest::qExec(&t, argc, argv);
}

#include "test_kv_bench_video2D.moc"
