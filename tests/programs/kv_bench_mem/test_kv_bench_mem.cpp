// The memory benchmark's pages driven through their widgets, with instant fake measurements.
#include "programs/kv_bench_mem/BatchMemoire.h"
#include "programs/kv_bench_mem/KI99_FamillesMemoire.h"
#include "programs/kv_bench_mem/KI99_FondGrisDlg.h"
#include "kernels/memory/KI99_PerfMemoire.h"
#include "programs/kv_bench_mem/KI99_PerfMemoireChartDlg.h"
#include "programs/kv_bench_mem/KI99_PerfMemoireDlg.h"
#include "programs/kv_bench_mem/KI99_PerfMemoireInfoDlg.h"
#include "common/noyau/KV99_COMPerf.h"
#include "common/KVApplication.h"
#include "common/KVBureau.h"
#include "common/KVChart.h"
#include "common/KVChiffreAnime.h"
#include "common/KVCouleurs.h"
#include "common/KVCurseur.h"
#include "common/noyau/KVFormes.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "programs/kv_bench_mem/KI99_FormatDebit.h"
#include "tests/support/OutilsQt.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QLocale>
#include <QTest>

#include <memory>

using kv::KVChart;
using kv::KVChiffreAnime;
using kv::TEnvoyerResultatDlg;
using kv::TEtoileDlg;
using namespace kv::mem;

namespace {

using test::Gras;
using test::Texte;
using test::Visible;

// A sweep result with a drop at 64 KiB and another at 2 MiB (bytes per ms).
constexpr std::array<std::int32_t, 14> TableFactice{45678, 45678, 45000, 44000, 43000, 42000, 20000,
                                                     19000, 18500, 18000, 9000,  5000,  4800,  4700};

// Resets the shared rate globals, loads TableFactice into the 14 block rates and lets
// TraiterDebits derive L1, L2 and RAM from them. init calls this before every test, so a test that
// rewrites these globals cannot leak into the next one.
void PoserDebits()
{
    kv::ReinitialiserDebits();
    kv::DebitsBlocs = TableFactice;
    kv::TraiterDebits(kv::NombreTailles);
}

// The real copy-rate protocol on a fake clock (every pass takes `ms`) and without copies; the
// sweep sets TableFactice.
kv::mem::NoyauxMemoire NoyauxFactices(std::uint32_t ms, std::function<void()> avantCopie = {},
                                      std::function<void()> avantBalayage = {}, int* messages = nullptr)
{
    // The first member is the copy-rate kernel. Each call builds a fresh fake clock starting at
    // 5000, so repeated runs on the same kernels (as in formePointFaible) measure the same thing
    // again.
    return {[=](std::function<void()> traiterMessages) {
                if (avantCopie)
                    avantCopie();
                auto t = std::make_shared<std::uint32_t>(5000);
                auto lectures = std::make_shared<int>(0);
                kv::OutilsDebitCopie o;
                // Reads alternate: even reads return the current time, odd reads advance it by ms
                // first. Traced with ms = 1000, the reads give 5000, 6000, 6000, 7000, so each
                // start/end pair spans exactly ms, however many passes the protocol makes.
                o.ticks = [t, lectures, ms] { return (*lectures)++ % 2 == 0 ? *t : (*t += ms); };
                // No sleep and no work per pass keep the whole measurement instant.
                o.dormir = [](unsigned) {};
                o.passe = [] {};
                // Counts every message-processing call when a counter is given, then forwards to
                // the page's own processing if it supplied one.
                o.traiterMessages = [traiterMessages, messages] {
                    if (messages)
                        ++*messages;
                    if (traiterMessages)
                        traiterMessages();
                };
                // Runs the real protocol on these tools, so its result depends only on ms.
                return kv::MesurerDebitCopie(o);
            },
            [=] {
                // The second member is the full sweep. The hook runs first so a test can record
                // the page before the rates are set.
                if (avantBalayage)
                    avantBalayage();
                // The sweep result is always TableFactice, which gives L1 45678, L2 20000 and RAM
                // 4700 in the tests below.
                PoserDebits();
            },
            {}};  // this program never runs the quick sweep
}

// The real sweep on a fake counter (1 tick = 1 µs) and a copy that only moves it: 102 400 bytes
// per ms up to 8 MiB, 10 240 beyond; the RAM block is 32 MiB. The copy rate as NoyauxFactices.
kv::mem::NoyauxMemoire NoyauxAvecBlocRAM()
{
    // Keeps the fake copy rate at 1000 ms per pass and replaces only the full sweep.
    kv::mem::NoyauxMemoire n = NoyauxFactices(1000);
    n.debitsCache = [] {
        // One shared counter is both the clock's reading and what the copy advances, so time
        // passes only through copies.
        auto compteur = std::make_shared<std::int64_t>(0);
        // The clock reports 1 000 000 ticks per second, so one tick is one microsecond.
        const kv::HorlogeFine horloge{[compteur]() -> std::optional<std::int64_t> { return *compteur; },
                                      []() -> std::optional<std::int64_t> { return 1'000'000; }};
        // Each KiB copied costs 10 µs up to TailleBloc(14) and 100 µs beyond it. For example, 1
        // KiB takes 10 µs, which is 1024 bytes per 10 µs, or 102 400 bytes per ms; larger copies
        // give 10 240 bytes per ms.
        const kv::FonctionCopie copie = [compteur](void*, const void*, std::size_t taille) {
            *compteur += static_cast<std::int64_t>(taille / 1024) * (taille > kv::TailleBloc(14) ? 100 : 10);
        };
        // Clears the globals left by init's PoserDebits so only this sweep's figures remain.
        kv::ReinitialiserDebits();
        // 32 << 20 is 32 MiB (32768 Ko), the block the RAM rate is measured on;
        // blocRAMSurLaPageEtEnModeTexte checks BlocDebitRAM against it.
        kv::MesurerDebitsCache(horloge, copie, std::size_t(32) << 20);
    };
    return n;
}

// Calls back on every event of the objects it watches.
class Espion : public QObject {
public:
    // f_ is called for every event of each object this filter is installed on.
    explicit Espion(std::function<void(QObject*, QEvent*)> f) : f_(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        f_(o, e);
        // Returning false lets every event reach its object unchanged, so watching does not alter
        // the dialogs' behaviour.
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> f_;
};

} // namespace

// A Qt Test class: its private slots run in declaration order, with initTestCase called once and
// init called before each test function.
class TestBenchMemoire : public QObject {
    Q_OBJECT

    std::unique_ptr<TEtoileDlg> etoiles;
    // Both dialogs live for the whole run because initTestCase registers raw pointers to them in
    // kv::Formes(). The star dialog also draws the expected images in classeEtEtoilesDeLEchelle,
    // and publierDonneIndiceEtDebitsSansRejouerLActivation reads the publication's code.
    std::unique_ptr<TEnvoyerResultatDlg> publication;

    // A results page shown with an index, its counter run to the end.
    std::unique_ptr<TPerfMemoireChartDlg> Resultats(int indice)
    {
        // The index is set before show. Once shown, the counter's timer is already running, as
        // compteurZeroEtVingtTrois checks right away.
        auto p = std::make_unique<TPerfMemoireChartDlg>();
        p->SetIndice(indice);
        p->show();
        // Ownership passes to the caller, and the page is destroyed when the returned pointer
        // leaves scope.
        return p;
    }

private slots:
    void initTestCase()
    {
        // Created once and handed to kv::Formes() below, so pages built later in any test find
        // them there.
        etoiles = std::make_unique<TEtoileDlg>();
        publication = std::make_unique<TEnvoyerResultatDlg>(QStringLiteral("MEM"));
        kv::Formes().etoiles = etoiles.get();
        kv::Formes().publication = publication.get();
    }

    // Runs before every test and restores TableFactice after tests that rewrite DebitsBlocs, such
    // as sansChuteDebitL2AZeroKo and blocRAMSurLaPageEtEnModeTexte.
    void init() { PoserDebits(); }

    // Checks the static texts and settings of the introduction, the test page and the grey
    // background without running any measurement.
    void pageIntroductionEtPageTest()
    {
        TPerfMemoireInfoDlg intro;
        QCOMPARE(intro.windowTitle(), QStringLiteral("Tester les performances du sous système mémoire (RAM, cache, bus)"));
        QCOMPARE(Texte(&intro, "Label6"), QStringLiteral("Mesure des performances mémoires"));
        QCOMPARE(Texte(&intro, "Label1"), QStringLiteral("Korvel va évaluer les performances de votre système mémoire "));
        QCOMPARE(Texte(&intro, "Label2"),
                 QStringLiteral("Différentes mesures vont être effectuées afin de déterminer la vitesse à laquelle le "
                                "système accède à la mémoire principale (RAM) et aux différents composants (cache, bus)."));
        QCOMPARE(Texte(&intro, "Label7"),
                 QStringLiteral("La durée des tests varie entre quelques secondes et 2 minutes en fonction du type de mémoire."));
        QCOMPARE(Texte(&intro, "Label8"), QStringLiteral("Afin d'obtenir des résultats précis veillez à :"));
        QCOMPARE(Texte(&intro, "Label9"), QStringLiteral("Ne pas toucher à la souris et au clavier pendant les tests"));
        QCOMPARE(Texte(&intro, "Label10"), QStringLiteral("Quitter toutes les autres applications "));
        QCOMPARE(Texte(&intro, "Label11"),
                 QStringLiteral("Quitter ou désactiver les applications résidentes (antivirus, gadgets, ...)"));
        QCOMPARE(intro.findChild<QPushButton*>("Button2")->text(), QStringLiteral("&Suivant >"));
        QCOMPARE(intro.findChild<QPushButton*>("Button1")->text(), QStringLiteral("&Annuler"));
        QVERIFY(!intro.findChild<QPushButton*>("Button3")->isEnabled());
        QCOMPARE(intro.Config().contexteAide, 202);
        // The test page shows first; the 200 ms rest comes between its showing and its run.
        QCOMPARE(intro.Config().pauseMs, 0);
        QCOMPARE(intro.Config().pauseApresAffichageMs, 200);
        QCOMPARE(intro.Config().bandeau, QStringLiteral("•  Performances mémoire"));

        // Built with instant fake kernels but never run here; only its widgets are inspected.
        TPerfMemoireDlg test(NoyauxFactices(1000));
        QCOMPARE(test.windowTitle(), QStringLiteral("Tests de performances du sous système mémoire "));
        QCOMPARE(Texte(&test, "Label6"), QStringLiteral("Tests "));
        QCOMPARE(Texte(&test, "Label7"), QStringLiteral("Statut"));
        QCOMPARE(Texte(&test, "LabelALU"), QStringLiteral("Test des performances du sous système mémoire"));
        QCOMPARE(Texte(&test, "LabelFPU"), QStringLiteral("Mesure et analyse des débits moyens (cache L1/L2,  RAM)"));
        QVERIFY(test.findChildren<QPushButton*>().isEmpty());
        test.show();
        // Before any run both ticks are hidden and the status is empty, though already bold.
        QVERIFY(!Visible(&test, "puceTest1") && !Visible(&test, "puceTest2"));
        QVERIFY(Texte(&test, "Statut").isEmpty());
        QVERIFY(Gras(&test, "Statut"));
        test.hide();

        TFondGrisDlg fond;
        QCOMPARE(fond.windowTitle(), QStringLiteral("Fond gris"));
        // The background image is already in its label right after construction.
        QVERIFY(!fond.findChild<QLabel*>("FondGris")->pixmap().isNull());
    }

    // The full path runs from introduction to test page to results page, capturing each stage,
    // with every measurement instant.
    void parcoursCompletAvecMesuresInstantanees()
    {
        TPerfMemoireInfoDlg intro;
        // Each call to noter takes one snapshot of the test page: which label is bold, both ticks,
        // the clock cursor and the status line.
        struct Vu { bool aluGras, fpuGras, puce1, puce2, horloge; QString statut; bool statutGras; };
        std::vector<Vu> vus;
        // Assigned right after test is built. The kernels capture noter before the page exists,
        // but noter only runs during the run, by which time page is set.
        TPerfMemoireDlg* page = nullptr;
        auto noter = [&] {
            vus.push_back({Gras(page, "LabelALU"), Gras(page, "LabelFPU"), Visible(page, "puceTest1"),
                           Visible(page, "puceTest2"), kv::CurseurHorlogeActif(), Texte(page, "Statut"),
                           Gras(page, "Statut")});
        };
        int messages = 0;
        // Uses 1100 ms per pass. noter runs before the copy rate and before the sweep, and the
        // sweep hook also captures the page.
        TPerfMemoireDlg test(NoyauxFactices(1100, noter, [&] {
            noter();
            test::Capturer(page, QStringLiteral("mem-2-test-balayage"));
        }, &messages));
        page = &test;
        // Links the introduction to this test page so that Suivant hides the one and runs the
        // other.
        intro.DefinirPageTest(&test);
        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));
        test::Capturer(&intro, QStringLiteral("mem-1-introduction"));

        struct Resultat {
            bool vu = false;
            QString titre, famille, appreciation, l1, l2, ram;
            QStringList onglets;
            int barres = 0;
            QList<KVChart::PointAire> points;
            bool radio = false;
        } r;
        // Registered before the click, because the click runs the whole chain and the results page
        // opens modally inside it. The handler reads the page, waits for its counter to finish,
        // captures each tab, then closes it with Button5.
        test::QuandModal<TPerfMemoireChartDlg>([&](TPerfMemoireChartDlg* p) {
            r.vu = true;
            r.titre = p->windowTitle();
            r.famille = Texte(p, "Famille");
            r.appreciation = Texte(p, "Appreciation");
            r.l1 = Texte(p, "LL1");
            r.l2 = Texte(p, "LL2");
            r.ram = Texte(p, "LRAM");
            r.radio = p->findChild<QRadioButton*>("RadioAthlon")->isChecked();
            r.barres = static_cast<int>(p->findChild<KVChart*>("Chart1")->Barres().size());
            r.points = p->findChild<KVChart*>("Chart2")->PointsAire();
            auto* onglets = p->findChild<QTabWidget*>("ExtPageControl1");
            for (int i = 0; i < onglets->count(); ++i)
                r.onglets << onglets->tabText(i);
            // Waits up to 10 s for the counter animation to stop, so the captures show the final
            // index.
            QTRY_VERIFY_WITH_TIMEOUT(!p->Minuterie()->isActive(), 10000);
            for (int i = 0; i < onglets->count(); ++i) {
                onglets->setCurrentIndex(i);
                // A short wait lets the tab repaint before it is captured.
                QTest::qWait(50);
                test::Capturer(p, QStringLiteral("mem-3-resultats-onglet%1").arg(i + 1));
            }
            p->findChild<QPushButton*>("Button5")->click();
        });
        // Starts the run; everything checked below has happened by the time this click returns.
        intro.findChild<QPushButton*>("Button2")->click();

        // Copy rate: messages processed before each of the three runs, clock cursor, first line bold.
        QCOMPARE(messages, 3);
        // Two snapshots: one taken before the copy rate, one before the sweep.
        QCOMPARE(vus.size(), std::size_t(2));
        // During the copy rate the first line is bold, no tick is shown yet and the clock cursor
        // is on.
        QVERIFY(vus[0].aluGras && !vus[0].fpuGras && !vus[0].puce1 && !vus[0].puce2 && vus[0].horloge);
        QCOMPARE(vus[0].statut, QStringLiteral("Korvel évalue les performances du sous système mémoire ..."));
        QVERIFY(vus[0].statutGras);
        // During the sweep the second line is bold and the first test's tick is shown.
        QVERIFY(!vus[1].aluGras && vus[1].fpuGras && vus[1].puce1 && !vus[1].puce2 && vus[1].horloge);
        QCOMPARE(vus[1].statut, QStringLiteral("Korvel mesure et analyse les débits des 3 niveaux L1, L2, RAM ..."));
        QVERIFY(vus[1].statutGras);
        // The clock cursor is restored once the run is over.
        QVERIFY(!kv::CurseurHorlogeActif());

        // 1 100 ms per pass: index 425, stored for the other programs.
        QCOMPARE(test.FIndice, 425);
        // The index is also written to the global kv::IndiceMem.
        QCOMPARE(kv::IndiceMem, 425);
        // The recorded time equals the fake pass length.
        QCOMPARE(test.Mesure().tempsMs, 1100u);
        QVERIFY(r.vu);
        QCOMPARE(r.titre, QStringLiteral("Performances Mémoire (RAM)"));
        QCOMPARE(r.onglets, (QStringList{QStringLiteral("Graphique performances générales"),
                                         QStringLiteral("Graphique analyse du débit moyen (L1, L2, RAM)")}));
        QCOMPARE(r.appreciation, QStringLiteral("Performances exceptionnelles"));
        // Duron/Athlon is the family selected when the page opens.
        QVERIFY(r.radio);
        QCOMPARE(r.famille, QStringLiteral("Performances de votre sous-système mémoire (RAM/cache/bus) comparées à des "
                                           "machines à base de Duron/Athlon"));
        // Chart1 holds 10 bars for the default family; lesSeptFamilles shows these are the
        // family's reference lines plus one bar for the tested machine.
        QCOMPARE(r.barres, 10);
        // L1 is the first rate, 45678. L2 is 20000, the first value after the drop at 64 KiB. RAM
        // is the last value, 4700. All three are above 1024, so they are written in thousands with
        // one decimal (see formaterDebit).
        QCOMPARE(r.l1, QStringLiteral("45.7 Mo/s"));
        QCOMPARE(r.l2, QStringLiteral("20.0 Mo/s"));
        QCOMPARE(r.ram, QStringLiteral("4.7 Mo/s"));
        QCOMPARE(r.points.size(), qsizetype(14));
        // Chart2 plots the 14 sweep sizes at x = 1 to 14, with the rate as y and a label of
        // 2^(k-1) Ko: k = 1 gives "1 Ko" and k = 14 gives "8192 Ko".
        for (int k = 1; k <= 14; ++k) {
            const auto& pt = r.points[k - 1];
            QCOMPARE(pt.x, double(k));
            QCOMPARE(pt.y, double(TableFactice[static_cast<std::size_t>(k - 1)]));
            QCOMPARE(pt.libelle, QString::number(1 << (k - 1)) + QStringLiteral(" Ko"));
            QCOMPARE(pt.couleur, QColor(0x00, 0x40, 0xCC));
        }
        QCOMPARE(r.points.front().libelle, QStringLiteral("1 Ko"));
        QCOMPARE(r.points.back().libelle, QStringLiteral("8192 Ko"));
        // After the results page closes, both the test page and the introduction are hidden.
        QVERIFY(!test.isVisible());
        QVERIFY(!intro.isVisible());
    }

    // The weak point finder's form of the same page: the tick marks the test under way, the second
    // test is the quick sweep, no results page, and the end shows no tick of its own.
    void formePointFaible()
    {
        struct Vu { bool puce1, puce2; QString statut; };
        std::vector<Vu> vus;
        TPerfMemoireDlg* page = nullptr;
        auto noter = [&] { vus.push_back({Visible(page, "puceTest1"), Visible(page, "puceTest2"), Texte(page, "Statut")}); };
        int messages = 0;
        // Keeps the same fake copy rate with message counting. The full sweep is replaced by a
        // flag and the quick sweep by noter, so the second snapshot can only come from the quick
        // sweep.
        kv::mem::NoyauxMemoire n = NoyauxFactices(1100, noter, {}, &messages);
        bool completCalle = false;
        n.debitsCache = [&] { completCalle = true; };
        n.debitsCacheRapide = noter;
        TPerfMemoireDlg test(n);
        page = &test;
        test.SetAfficherGraphique(true);
        // Setting the weak-point form after asking for the chart turns the chart off again, as the
        // next line checks.
        test.SetFormePointFaible(true);
        QVERIFY(!test.AfficherGraphique());
        // Counts the results pages that appear; the count must stay at 0.
        test::Guetteur<TPerfMemoireChartDlg> resultats;
        test.show();
        // Runs directly, with no introduction page in front.
        test.LancerTests();

        QCOMPARE(messages, 3);  // the full protocol: three timed passes
        QCOMPARE(vus.size(), std::size_t(2));
        // In this form the tick marks the test under way: only the first tick during the copy
        // rate, only the second during the sweep.
        QVERIFY(vus[0].puce1 && !vus[0].puce2);
        QCOMPARE(vus[0].statut, QStringLiteral("Korvel évalue les performances du sous système mémoire ..."));
        QVERIFY(!vus[1].puce1 && vus[1].puce2);
        QCOMPARE(vus[1].statut, QStringLiteral("Korvel mesure et analyse les débits des 3 niveaux L1, L2, RAM ..."));
        // The full sweep was never called.
        QVERIFY(!completCalle);
        QCOMPARE(test.FIndice, 425);
        QCOMPARE(kv::IndiceMem, 425);
        QCOMPARE(resultats.Vus(), 0);
        QVERIFY(!test.isVisible());
        QVERIFY(!test.TestsEnCours());
        // At the end the first tick is hidden again.
        QVERIFY(!Visible(page, "puceTest1"));
        QVERIFY(!kv::CurseurHorlogeActif());

        // Asked for again once the form is set, the results still stay shut.
        test.SetAfficherGraphique(true);
        // MontreSesResultats stays false even though AfficherGraphique was set again after the
        // form.
        QVERIFY(!test.MontreSesResultats());
        test.show();
        test.LancerTests();
        QCOMPARE(resultats.Vus(), 0);
        // A second run on the same kernels gives the same index, since each run builds a fresh
        // fake clock.
        QCOMPARE(test.FIndice, 425);
        QVERIFY(!test.isVisible());
        QVERIFY(!test.TestsEnCours());
    }

    // Checks the order in real time: the introduction is hidden, then the test page is shown, then
    // at least 200 ms pass before the copy rate starts.
    void pageDeTestAfficheeAvantLaPause()
    {
        TPerfMemoireInfoDlg intro;
        QElapsedTimer horloge;
        qint64 introCachee = -1, testAffichee = -1, mesure = -1;
        bool visibleALaMesure = false;
        TPerfMemoireDlg* page = nullptr;
        // The copy hook records when the measurement starts and whether the page is visible at
        // that moment.
        TPerfMemoireDlg test(NoyauxFactices(1000, [&] {
            mesure = horloge.elapsed();
            visibleALaMesure = page->isVisible();
        }));
        page = &test;
        // Records only the introduction's first Hide and the test page's first Show, both measured
        // on horloge.
        Espion espion([&](QObject* o, QEvent* e) {
            if (o == &intro && e->type() == QEvent::Hide && introCachee < 0)
                introCachee = horloge.elapsed();
            if (o == &test && e->type() == QEvent::Show && testAffichee < 0)
                testAffichee = horloge.elapsed();
        });
        intro.installEventFilter(&espion);
        test.installEventFilter(&espion);
        intro.DefinirPageTest(&test);
        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));
        // Closes the results page as soon as it opens, so that the click returns.
        test::QuandModal<TPerfMemoireChartDlg>([](TPerfMemoireChartDlg* p) { p->findChild<QPushButton*>("Button5")->click(); });
        // Started just before the click, so every recorded time is relative to it.
        horloge.start();
        intro.findChild<QPushButton*>("Button2")->click();

        // Introduction hidden, then the test page shown, then the 200 ms rest, then the run.
        QVERIFY(introCachee >= 0 && testAffichee >= 0 && mesure >= 0);
        QVERIFY2(introCachee <= testAffichee, qPrintable(QStringLiteral("%1 %2").arg(introCachee).arg(testAffichee)));
        // The 200 ms is pauseApresAffichageMs, counted from the test page's showing rather than
        // from the introduction's hiding.
        QVERIFY2(mesure - testAffichee >= 200,
                 qPrintable(QStringLiteral("page shown at %1 ms, run at %2 ms").arg(testAffichee).arg(mesure)));
        QVERIFY(visibleALaMesure);
    }

    void blocRAMSurLaPageEtEnModeTexte()
    {
        // The page: LRAM is the RAM block's rate; the chart keeps the sweep's 14 sizes.
        TPerfMemoireDlg test(NoyauxAvecBlocRAM());
        // Asks for the results page so that its RAM label and chart can be read.
        test.SetAfficherGraphique(true);
        QString lram;
        QList<KVChart::PointAire> points;
        test::QuandModal<TPerfMemoireChartDlg>([&](TPerfMemoireChartDlg* p) {
            lram = Texte(p, "LRAM");
            points = p->findChild<KVChart*>("Chart2")->PointsAire();
            p->findChild<QPushButton*>("Button5")->click();
        });
        test.show();
        test.LancerTests();
        // DebitRAM comes from the 32 MiB block at 10 240 bytes per ms, not from the sweep's last
        // size.
        QCOMPARE(kv::DebitRAM, 10240);
        QCOMPARE(kv::BlocDebitRAM, std::size_t(32) << 20);
        // 10240 is above 1024, so it is written in thousands: 10.24 becomes "10.2 Mo/s".
        QCOMPARE(lram, QStringLiteral("10.2 Mo/s"));
        QCOMPARE(points.size(), qsizetype(14));
        for (int k = 1; k <= 14; ++k) {
            // Every sweep size is at or below TailleBloc(14), so each point has the fast rate of
            // 102 400.
            QCOMPARE(points[k - 1].y, 102400.0);
            QCOMPARE(points[k - 1].libelle, QString::number(1 << (k - 1)) + QStringLiteral(" Ko"));
        }

        // The batch mode runs the same sweep and gives the same figures.
        const kv::ResultatBatch r = kv::mem::ProgrammeBatchMemoire(NoyauxAvecBlocRAM()).mesurer({});
        QCOMPARE(r.json.value("debit_ram").toInt(), 10240);
        // 32 MiB in Ko: (32 << 20) / 1024 = 32768.
        QCOMPARE(r.json.value("bloc_ram_ko").toInt(), 32768);
        QCOMPARE(r.json.value("debits_blocs").toArray().size(), qsizetype(14));
        QCOMPARE(r.json.value("debits_blocs").toArray().last().toInt(), 102400);
        // The same figure, written in French in the batch text.
        QVERIFY(r.texte.contains(QStringLiteral("Mémoire (RAM) : ") + QString(lram).replace(QLatin1Char('.'), QLatin1Char(','))
                                 + QStringLiteral(" (blocs de 32768 Ko)")));
    }

    // The page rates with the memory ladder (its own texts, no "Très bonnes"); the ladder's
    // bounds themselves are checked once, in tests/kernels/classes.
    void classeEtEtoilesDeLEchelle_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<int>("etoiles");
        // Indices 0, 46 and 201 give the lowest class with 0 stars, "Assez bonnes" with 1 star,
        // and the top class with 4 stars.
        QTest::newRow("0") << 0 << "Faibles performances" << 0;
        QTest::newRow("46") << 46 << "Assez bonnes performances" << 1;
        QTest::newRow("201") << 201 << "Performances exceptionnelles" << 4;
    }

    void classeEtEtoilesDeLEchelle()
    {
        QFETCH(int, indice);
        QFETCH(QString, classe);
        QFETCH(int, etoiles);
        auto p = Resultats(indice);
        QCOMPARE(Texte(p.get(), "Appreciation"), classe);
        // The stars are compared pixel for pixel with the image the shared star dialog draws for
        // the same count.
        const QImage image = p->findChild<QLabel*>("Image1")->pixmap().toImage();
        QCOMPARE(image, ImageEtoiles(*this->etoiles, etoiles).toImage());
        // The counter ticks every 10 ms, both in the page's configuration and on its live timer.
        QCOMPARE(p->Config().intervalleMs, 10);
        QCOMPARE(p->Minuterie()->interval(), 10);
    }

    // The window's writing, and the batch text's French one (every number there is French).
    void formaterDebit_data()
    {
        QTest::addColumn<int>("debit");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("francais");
        // The French group separator is read from QLocale rather than written in, so the expected
        // text follows the locale data actually in use.
        const QString e = QLocale(QLocale::French, QLocale::France).groupSeparator();
        // Up to 1024 the value is written whole in Ko/s. From 1025 it is divided by 1000 with one
        // decimal: 1949 gives 1.949, shown as "1.9", and 1951 gives 1.951, shown as "2.0".
        QTest::newRow("0") << 0 << "0 Ko/s" << "0 Ko/s";
        QTest::newRow("1") << 1 << "1 Ko/s" << "1 Ko/s";
        QTest::newRow("1024") << 1024 << "1024 Ko/s" << QStringLiteral("1") + e + QStringLiteral("024 Ko/s");
        QTest::newRow("1025") << 1025 << "1.0 Mo/s" << "1,0 Mo/s";
        QTest::newRow("1949") << 1949 << "1.9 Mo/s" << "1,9 Mo/s";
        QTest::newRow("1951") << 1951 << "2.0 Mo/s" << "2,0 Mo/s";
        QTest::newRow("45678") << 45678 << "45.7 Mo/s" << "45,7 Mo/s";
        QTest::newRow("146662155") << 146662155 << "146662.2 Mo/s" << QStringLiteral("146") + e + QStringLiteral("662,2 Mo/s");
        // The largest int still formats correctly: 2147483647 gives "2147483.6 Mo/s".
        QTest::newRow("max") << 2147483647 << "2147483.6 Mo/s" << QStringLiteral("2") + e + QStringLiteral("147") + e + QStringLiteral("483,6 Mo/s");
    }

    void formaterDebit()
    {
        QFETCH(int, debit);
        QFETCH(QString, texte);
        QFETCH(QString, francais);
        // FormaterDebit is the window's form; FormaterDebitFrancais adds French digit grouping and
        // the decimal comma.
        QCOMPARE(kv::mem::FormaterDebit(debit), texte);
        QCOMPARE(kv::mem::FormaterDebitFrancais(debit), francais);
    }

    void sansChuteDebitL2AZeroKo()
    {
        kv::ReinitialiserDebits();
        // A table that only falls gradually, with no sharp drop anywhere.
        kv::DebitsBlocs = {1000, 900, 800, 700, 600, 500, 400, 350, 300, 250, 200, 150, 120, 100};
        kv::TraiterDebits(kv::NombreTailles);
        // With no drop no L2 rate is found, and DebitL2 stays 0, while L1 is the first value and
        // RAM the last.
        QCOMPARE(kv::DebitL2, 0);
        // Index 10 is used only to open a page; the labels and chart settings checked below do not
        // depend on it.
        auto p = Resultats(10);
        QCOMPARE(Texte(p.get(), "LL1"), QStringLiteral("1000 Ko/s"));
        // A zero L2 is still written out, as "0 Ko/s".
        QCOMPARE(Texte(p.get(), "LL2"), QStringLiteral("0 Ko/s"));
        QCOMPARE(Texte(p.get(), "LRAM"), QStringLiteral("100 Ko/s"));
        QCOMPARE(p->findChild<QGroupBox*>("GroupBox2")->title(), QStringLiteral("Débit mémoire moyen "));
        QCOMPARE(p->findChild<QGroupBox*>("GroupBox1")->title(), QStringLiteral("Interprétation de la courbe"));
        QCOMPARE(Texte(p.get(), "Label1"), QStringLiteral("Cache de premier niveau :"));
        QCOMPARE(Texte(p.get(), "Label2"), QStringLiteral("Cache de second niveau :"));
        QCOMPARE(Texte(p.get(), "Label3"), QStringLiteral("Mémoire (RAM) :"));
        QCOMPARE(Texte(p.get(), "Label5"), QStringLiteral("Type mémoire / cache L1/ cache L2  / Fréq. bus mémoire"));
        QCOMPARE(Texte(p.get(), "Label9"), QStringLiteral("Résultats de votre mémoire"));
        QCOMPARE(Texte(p.get(), "Label10"), QStringLiteral("Indice KV-mem : "));
        QCOMPARE(Texte(p.get(), "Label4"),
                 QStringLiteral("Comparer les performances de votre processeur aux  processeurs de type :"));
        QVERIFY(Texte(p.get(), "Label6").startsWith(QStringLiteral("La courbe ci-contre représente")));
        QVERIFY(Texte(p.get(), "Label7").endsWith(QStringLiteral("supérieure à taille des caches L1 puis L2.")));
        auto* c1 = p->findChild<KVChart*>("Chart1");
        auto* c2 = p->findChild<KVChart*>("Chart2");
        QCOMPARE(c1->TitreAxeBas(), QStringLiteral("Indice de performances mémoire KV-mem"));
        QVERIFY(c1->MarquesVisibles());
        QVERIFY(!c1->ImageFond().isNull());
        QVERIFY(!c2->AxeGaucheVisible());
        // The rate chart draws its points as a filled area and hides its left axis.
        QCOMPARE(c2->StyleDesPoints(), KVChart::StyleAire::Aire);
    }

    void compteurZeroEtVingtTrois()
    {
        {
            // At index 0 the timer is running once the page is shown.
            auto p = Resultats(0);
            QVERIFY(p->Minuterie()->isActive());
            p->Minuterie()->stop();
            // One hand-driven tick at index 0 leaves the counter at 0 and stops the timer.
            p->TimerTimer();
            QCOMPARE(p->Compteur(), 0);
            QVERIFY(!p->Minuterie()->isActive());
            // All three digits show frame 0.
            for (const char* n : {"Centaine", "Dizaine", "Unite"})
                QCOMPARE(p->findChild<KVChiffreAnime*>(n)->frame(), 0);
        }
        auto p = Resultats(23);
        QCOMPARE(p->Compteur(), 0);
        p->Minuterie()->stop();
        p->Minuterie()->start();  // keeps it "active" while the ticks are driven by hand
        // The 60 s interval keeps real timeouts from firing during the loop, so only the calls to
        // TimerTimer advance the counter.
        p->Minuterie()->setInterval(60'000);
        QList<int> vus;
        QList<int> unites;
        // Stops once the page stops its own timer, with a cap of 10 ticks in case it never does.
        while (p->Minuterie()->isActive() && vus.size() < 10) {
            p->TimerTimer();
            vus << p->Compteur();
            unites << p->findChild<KVChiffreAnime*>("Unite")->frame();
        }
        // The counter climbs by 7 per tick and lands exactly on the index: 7, 14, 21, then 23
        // instead of 28, after which its timer is stopped.
        QCOMPARE(vus, (QList<int>{7, 14, 21, 23}));
        // The units digit follows each value: 7, 4, 1, 3. The tens digit ends at 2 and the
        // hundreds at 0.
        QCOMPARE(unites, (QList<int>{7, 4, 1, 3}));
        QCOMPARE(p->findChild<KVChiffreAnime*>("Dizaine")->frame(), 2);
        QCOMPARE(p->findChild<KVChiffreAnime*>("Centaine")->frame(), 0);
    }

    void lesSeptFamilles()
    {
        // Index 87 becomes the height of the tested machine's bar in every family.
        auto p = Resultats(87);
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        auto* chart = p->findChild<KVChart*>("Chart1");
        // The expected radio name, caption and handler name for each family, in FamillesMemoire
        // order.
        const struct { const char* radio; const char* legende; const char* gestionnaire; } boutons[] = {
            {"RadioAthlon", "Duron / Athlon / XP / Barton", "ButtonAthlonClick"},
            {"RadioButton1", "Athlon64 / Athlon X2", "ButtonAthlon64Click"},
            {"RadioP3", "Pentium 4 / Core Duo", "Pentium4Click"},
            {"RadioButton2", "Pentium III", "RadioButton2Click"},
            {"RadioP2", "Pentium II", "CompareToPentiumIIClick"},
            {"RadioP", "Pentium", "CompareToPentiumClick"},
            {"Radio486", "486", "CompareTo486Click"},
        };
        const auto familles = kv::mem::FamillesMemoire();
        QCOMPARE(familles.size(), std::size(boutons));
        // Two passes in opposite orders: a switch always leaves exactly the new family's bars.
        for (int passe = 0; passe < 2; ++passe) {
            for (std::size_t i = 0; i < familles.size(); ++i) {
                // Pass 0 visits families 0 to 6 and pass 1 visits 6 down to 0, so each family is
                // reached from a different previous one.
                const std::size_t k = passe == 0 ? i : familles.size() - 1 - i;
                const auto& f = familles[k];
                QCOMPARE(QByteArray(f.radio), QByteArray(boutons[k].radio));
                QCOMPARE(QByteArray(f.gestionnaire), QByteArray(boutons[k].gestionnaire));
                auto* radio = p->findChild<QRadioButton*>(QLatin1String(f.radio));
                QVERIFY2(radio, f.radio);
                QCOMPARE(radio->text(), QString::fromUtf8(boutons[k].legende));
                // On the button's mark: a short caption does not reach the middle of a wide cell.
                QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
                QVERIFY2(radio->isChecked(), f.radio);
                QCOMPARE(Texte(p.get(), "Famille"),
                         QStringLiteral("Performances de votre sous-système mémoire (RAM/cache/bus) comparées à des "
                                        "machines à base de ")
                             + QString::fromUtf8(f.nom));
                const auto barres = chart->Barres();
                // One bar per reference line, with the tested machine's bar last.
                QCOMPARE(barres.size(), qsizetype(f.lignes.size() + 1));
                // The Pentium III family draws its reference bars in silver; every other family
                // uses the reference colour.
                const QColor reference = QByteArray(f.radio) == "RadioButton2" ? kv::CouleurArgent() : kv::CouleurReference();
                for (std::size_t j = 0; j < f.lignes.size(); ++j) {
                    const auto& b = barres[static_cast<qsizetype>(j)];
                    QCOMPARE(b.libelle, QString::fromUtf8(f.lignes[j].libelle));
                    QCOMPARE(b.valeur, f.lignes[j].valeur);
                    // Reference bars are numbered from 1 in line order.
                    QCOMPARE(b.position, int(j) + 1);
                    QCOMPARE(b.couleur, reference);
                }
                QCOMPARE(barres.back().libelle, QStringLiteral("Votre sous-système Mémoire"));
                QCOMPARE(barres.back().valeur, 87.0);
                QCOMPARE(barres.back().position, int(f.lignes.size()) + 1);
                // The last position must also match the family's recorded positionVotre.
                QCOMPARE(barres.back().position, f.positionVotre);
                QCOMPARE(barres.back().couleur, kv::CouleurVotreMachine());
            }
        }
    }

    void lesFamillesSelonLaTranscription()
    {
        // An independent transcription of the reference tables: famille, bouton, ligne de la
        // machine testée, couleur, position, libellé, valeur.
        QFile f(QStringLiteral(KV_DONNEES_MEM "/familles_mem.tsv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QMap<QString, QList<QStringList>> lignes;
        QStringList ordre;
        // Blank lines and lines starting with # are skipped; every other line must have exactly 7
        // tab-separated columns.
        for (const QByteArray& l : f.readAll().split('\n')) {
            if (l.isEmpty() || l.startsWith('#'))
                continue;
            const QStringList c = QString::fromUtf8(l).split(QLatin1Char('\t'));
            QCOMPARE(c.size(), 7);
            // ordre keeps the radios in file order, since the QMap would hand them back sorted by
            // name.
            if (!lignes.contains(c[1]))
                ordre << c[1];
            // Rows are grouped by the radio column.
            lignes[c[1]] << c;
        }
        QCOMPARE(ordre.size(), 7);
        for (const QString& radio : ordre) {
            // Each family is looked up by its radio name; the family-wide fields are read from the
            // first row of its group.
            const auto* fam = kv::mem::FamilleParRadio(radio.toLatin1().constData());
            QVERIFY2(fam, qPrintable(radio));
            const auto& l = lignes[radio];
            QCOMPARE(QString::fromUtf8(fam->nom), l[0][0]);
            QCOMPARE(fam->positionVotre, l[0][2].toInt());
            // "argent" in the colour column means silver; any other value means the reference
            // colour.
            QCOMPARE(fam->couleurBGR, l[0][3] == QLatin1String("argent") ? kv::BGR_Argent : kv::BGR_Reference);
            QCOMPARE(fam->lignes.size(), std::size_t(l.size()));
            for (qsizetype i = 0; i < l.size(); ++i) {
                const auto& ref = fam->lignes[static_cast<std::size_t>(i)];
                QCOMPARE(ref.position, l[i][4].toInt());
                QCOMPARE(QString::fromUtf8(ref.libelle), l[i][5]);
                QCOMPARE(ref.valeur, l[i][6].toDouble());
            }
        }
        // An unknown radio name gives nullptr.
        QVERIFY(kv::mem::FamilleParRadio("RadioInconnu") == nullptr);
    }

    void publierDonneIndiceEtDebitsSansRejouerLActivation()
    {
        auto p = Resultats(104);
        auto* onglets = p->findChild<QTabWidget*>("ExtPageControl1");
        // Moves to the second tab and picks the 486 family before publishing, to check that both
        // survive the dialog.
        onglets->setCurrentIndex(1);
        QTest::mouseClick(p->findChild<QRadioButton*>("Radio486"), Qt::LeftButton, {}, QPoint(8, 10));
        QVERIFY(p->findChild<QRadioButton*>("Radio486")->isChecked());
        // Waits for the counter to reach the index and stop.
        QTRY_VERIFY_WITH_TIMEOUT(!p->Minuterie()->isActive(), 5000);
        QCOMPARE(p->Compteur(), 104);
        QString indice;
        QStringList valeurs;
        // Handler for the publish dialog: it reads the dialog's index and three values, then
        // closes it with Button2.
        test::QuandModal<TEnvoyerResultatDlg>([&](TEnvoyerResultatDlg* d) {
            indice = Texte(d, "Indice");
            valeurs = {d->Valeur, d->Valeur2, d->Valeur3};
            d->findChild<QPushButton*>("Button2")->click();
        });
        // Button4 opens the publish dialog.
        p->findChild<QPushButton*>("Button4")->click();
        QCOMPARE(indice, QStringLiteral("104"));
        // The index comes first, then L1 and L2 from TableFactice.
        QCOMPARE(valeurs, (QStringList{"104", "45678", "20000"}));
        // The dialog shown is the one registered in initTestCase with code "MEM".
        QCOMPARE(publication->Description().code, "MEM");
        // Back on the page as it was left: its tab, the family chosen, the counter at the index,
        // not counting again.
        QCOMPARE(onglets->currentIndex(), 1);
        QVERIFY(!p->findChild<QRadioButton*>("RadioAthlon")->isChecked());
        QVERIFY(p->findChild<QRadioButton*>("Radio486")->isChecked());
        QCOMPARE(p->Compteur(), 104);
        QVERIFY(!p->Minuterie()->isActive());
        // Index 104 split into its digits: hundreds 1, tens 0, units 4.
        QCOMPARE(p->findChild<KVChiffreAnime*>("Centaine")->frame(), 1);
        QCOMPARE(p->findChild<KVChiffreAnime*>("Dizaine")->frame(), 0);
        QCOMPARE(p->findChild<KVChiffreAnime*>("Unite")->frame(), 4);
        // The rate chart still holds its 14 points.
        QCOMPARE(p->findChild<KVChart*>("Chart2")->PointsAire().size(), qsizetype(14));
    }

    void imprimerEcritLeRapportMemoire()
    {
        QStringList ouverts;
        // File opening is replaced by a collector that reports success, so nothing is opened and
        // the requested path can be checked.
        kv::DefinirOuvreurFichiers([&ouverts](const QString& c) { ouverts << c; return true; });
        auto p = Resultats(87);
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        // Button1 writes the report into the program directory and asks for it to be opened.
        p->findChild<QPushButton*>("Button1")->click();
        const QString d = kv::RepertoireProgramme();
        QCOMPARE(ouverts, QStringList{d + QStringLiteral("perf_mem.htm")});
        QFile page(d + QStringLiteral("perf_mem.htm"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QFile dore(QStringLiteral(KV_DONNEES_MEM "/perf_mem.htm"));
        QVERIFY(dore.open(QIODevice::ReadOnly));
        // The written report must match the reference copy byte for byte.
        QCOMPARE(page.readAll(), dore.readAll());
        QVERIFY(!QImage(d + QStringLiteral("perf_mem.bmp")).isNull());
        // The stars image is written at 60×30.
        QCOMPARE(QImage(d + QStringLiteral("mem_stars.bmp")).size(), QSize(60, 30));
        // Clears the opener so no later call reaches a lambda that captures this test's local
        // list.
        kv::DefinirOuvreurFichiers({});
    }

    void modeBatchMemesValeursEtMotsJson()
    {
        const auto programme = kv::mem::ProgrammeBatchMemoire(NoyauxFactices(1000));
        QCOMPARE(programme.nom, QStringLiteral("kv_bench_mem"));
        QCOMPARE(programme.codePublication, QStringLiteral("MEM"));
        // Called with an empty argument list; the batch program runs the fake kernels once.
        const kv::ResultatBatch r = programme.mesurer({});
        // 1000 ms per pass gives index 468, while the window tests got 425 with 1100 ms.
        QCOMPARE(r.json.value("kv_mem").toInt(), 468);
        // The copy rate is 3 276 800 divided by the 1000 ms pass, rounded through
        // Real48::Arrondir; the next line checks that it is 3276.8 within 1e-8.
        QCOMPARE(r.json.value("debit_copie").toDouble(), kv::Real48::Arrondir(3276800.0L / 1000));
        QVERIFY(qAbs(r.json.value("debit_copie").toDouble() - 3276.8) < 1e-8);
        QCOMPARE(r.json.value("temps_copie_ms").toInt(), 1000);
        const QJsonArray blocs = r.json.value("debits_blocs").toArray();
        QCOMPARE(blocs.size(), qsizetype(14));
        for (int k = 0; k < 14; ++k)
            QCOMPARE(blocs[k].toInt(), TableFactice[static_cast<std::size_t>(k)]);
        QCOMPARE(r.json.value("debit_l1").toInt(), 45678);
        QCOMPARE(r.json.value("debit_l2").toInt(), 20000);
        QCOMPARE(r.json.value("debit_ram").toInt(), 4700);
        // Here the RAM block is the sweep's last size, 8192 Ko, because this sweep sets the rates
        // directly.
        QCOMPARE(r.json.value("bloc_ram_ko").toInt(), 8192);
        // 4700 is written "4,7 Mo/s" in the French batch form.
        QVERIFY(r.texte.contains(QStringLiteral("Mémoire (RAM) : 4,7 Mo/s (blocs de 8192 Ko)")));
        QCOMPARE(r.json.value("appreciation").toString(), QStringLiteral("Performances exceptionnelles"));
        // The three published values: the index, then L1, then L2.
        QCOMPARE((QStringList{r.valeur, r.valeur2, r.valeur3}), (QStringList{"468", "45678", "20000"}));
        QVERIFY(r.texte.contains(QStringLiteral("Indice KV-mem : 468")));
        QVERIFY(r.texte.contains(QStringLiteral("Cache de second niveau : 20,0 Mo/s")));
        // Each sweep size gets its own line in the text; the 8192 Ko line carries the RAM rate.
        QVERIFY(r.texte.contains(QStringLiteral("   8192 Ko : 4,7 Mo/s")));
        // A batch run also updates kv::IndiceMem.
        QCOMPARE(kv::IndiceMem, 468);

        // No tick during the passes: rate 0, index 0, the lowest class.
        const kv::ResultatBatch z = kv::mem::ProgrammeBatchMemoire(NoyauxFactices(0)).mesurer({});
        // With ms = 0 the fake clock never advances, so every pass spans zero ticks.
        QCOMPARE(z.json.value("kv_mem").toInt(), 0);
        QCOMPARE(z.json.value("debit_copie").toDouble(), 0.0);
        QCOMPARE(z.json.value("appreciation").toString(), QStringLiteral("Faibles performances"));
    }
};

// The application object is built before the test object so the dialogs have an application to
// live in; qExec then runs the private slots with the command-line options.
int main(int argc, char** argv)
{
    kv::KVApplication app(argc, argv);
    TestBenchMemoire t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kv_bench_mem.moc"
