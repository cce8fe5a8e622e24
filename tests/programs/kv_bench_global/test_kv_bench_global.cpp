// The global performance program: KV-mark and its stars over tables of indices, and the pages
// driven through their widgets with instant fake measurements (order, drive code, status texts,
// results page), the drive that cannot be read and the error in the chain.
#include "programs/kv_bench_global/BatchGlobal.h"
#include "programs/kv_bench_global/KI99_IndiceGlobal.h"
#include "programs/kv_bench_global/KI99_PerfGlobalesChartDlg.h"
#include "programs/kv_bench_global/KI99_PerfGlobalesDlg.h"
#include "programs/kv_bench_global/KI99_PerfGlobalesInfoDlg.h"
#include "common/noyau/KV99_COMPerf.h"
#include "common/KVApplication.h"
#include "common/KVChart.h"
#include "common/KVCouleurs.h"
#include "common/KVCurseur.h"
#include "common/noyau/KVFormes.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "common/KV_PetitesEtoilesDlg.h"
#include "kernels/cpu/KV2000_PerfCPU.h"
#include "kernels/disk/KV_MesuresDisque.h"
#include "kernels/video2d/KVFenetreX11.h"
#include "platform/KVErreur.h"
#include "tests/support/NoyauxExpertsFactices.h"
#include "tests/support/OutilsQt.h"

#include <QApplication>
#include <QJsonArray>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace kv::global;
using test::Gras;
using test::Guetteur;
using test::Texte;
using test::Visible;

namespace {

// What the fake kernels give, and the indices the real formulas make of them.
constexpr test::ValeursFactices Valeurs{};
// Copies of the fake kernels' outputs, so each test can recompute the expected indices with the
// product's own formulas instead of hard-coding results.
constexpr std::int32_t IndiceMemFactice = Valeurs.indiceMem, AccesMoyen = Valeurs.accesMoyen,
                       TransfertMoyen = Valeurs.transfertMoyen, IndiceVideoFactice = Valeurs.indiceVideo;

std::int32_t CpuAttendu()
{
    return Valeurs.CpuAttendu();
}

using Appel = test::AppelNoyau;
using Journal = test::JournalNoyaux;

// Describes how the fake kernels should refuse or fail. raisonDisque makes the drive check refuse
// with that text, and raisonAffichage does the same for the display check. videoEchoue makes the
// 2D video kernel fail after every earlier kernel has run.
struct Options {
    std::string raisonDisque;
    std::string raisonAffichage;
    bool videoEchoue = false;
};

// The page pointer is passed by address because the page needs these kernels in its constructor,
// so it cannot exist yet. The test sets *page once the page is built, and from then on every
// kernel call records the page's state into its Appel: the bold label, the Status text and the
// bullets. The accesMoyen call also saves a screenshot.
kv::experts::NoyauxExperts Factices(Journal* j, TPerfGlobalesDlg** page, Options o = {})
{
    const auto observer = [page](Appel& a) {
        // While *page is still null the observer does nothing. textesDesPages relies on this,
        // since it never sets the pointer.
        if (!*page)
            return;
        test::LireEtatPage(*page, {"LabelALU", "LabelRAM", "LabelHD", "LabelVideo"}, QStringLiteral("Status"), 4, a);
        if (a.nom == QLatin1String("accesMoyen"))
            test::Capturer(*page, QStringLiteral("global_test"));
    };
    return test::NoyauxFactices(j, observer, Valeurs, {{o.raisonDisque}, o.raisonAffichage, o.videoEchoue, false});
}

// The indices are globals shared by every page and test. Without this reset, a value left by an
// earlier test would break checks such as IndiceGlobal == 0.
void RemettreAZero()
{
    kv::IndiceCPU = kv::IndiceMem = kv::IndiceHD = kv::IndiceVideo2D = kv::IndiceGlobal = 0;
}

} // namespace

// Owns the star images and the publication dialog for the whole run. kv::Formes keeps only raw
// pointers to them, so they must outlive every test slot.
class TestBenchGlobal : public QObject {
    Q_OBJECT

    std::unique_ptr<kv::TEtoileDlg> etoiles;
    std::unique_ptr<kv::TPetitesEtoilesDlg> petitesEtoiles;
    std::unique_ptr<kv::TEnvoyerResultatDlg> publication;

private slots:
    // QTest runs this once, before any test. The dialogs registered here are the ones the results
    // page draws its stars from, and the one it fills on publication. "GLOBAL" matches the batch
    // program's codePublication.
    void initTestCase()
    {
        etoiles = std::make_unique<kv::TEtoileDlg>();
        petitesEtoiles = std::make_unique<kv::TPetitesEtoilesDlg>();
        publication = std::make_unique<kv::TEnvoyerResultatDlg>(QStringLiteral("GLOBAL"));
        kv::Formes().etoiles = etoiles.get();
        kv::Formes().petitesEtoiles = petitesEtoiles.get();
        kv::Formes().publication = publication.get();
    }

    void indiceGlobal_data()
    {
        QTest::addColumn<int>("cpu");
        QTest::addColumn<int>("mem");
        QTest::addColumn<int>("hd");
        QTest::addColumn<int>("video");
        QTest::addColumn<int>("kvMark");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<int>("grandes");
        QTest::addColumn<QList<int>>("petites");
        // These rows fit the weights 0.4, 0.2, 0.3 and 0.1. Here 0.4×100 + 0.2×400 + 0.3×120 +
        // 0.1×50 = 40 + 80 + 36 + 5 = 161, which is above 151 and so earns the top class with 4
        // large stars.
        QTest::newRow("40 + 80 + 36 + 5") << 100 << 400 << 120 << 50 << 161 << "Performances exceptionnelles" << 4
                                          << QList<int>{3, 4, 2, 2};
        // The class bounds are inclusive at the top. 60 is still the lowest class with no large
        // star, and 61 moves up one. The same holds at 80/81, 100/101 and 150/151. The small stars
        // {0,1,0,2} follow the per-component thresholds: 60 is at most 70 for the processor, above
        // 45 for memory, at most 70 for the disk, and above 45 for video.
        QTest::newRow("60 partout") << 60 << 60 << 60 << 60 << 60 << "Performances moyennes" << 0 << QList<int>{0, 1, 0, 2};
        QTest::newRow("61 partout") << 61 << 61 << 61 << 61 << 61 << "Assez bonnes performances" << 1
                                    << QList<int>{0, 1, 0, 2};
        // 0.4×101 + 0.1×5 = 40.4 + 0.5 = 40.9, which rounds to 41. The processor's 101 is above 95
        // and at most 150, so it gets 3 small stars.
        QTest::newRow("40,9 vers 41") << 101 << 0 << 0 << 5 << 41 << "Performances moyennes" << 0 << QList<int>{3, 0, 0, 0};
        // std::round would give 41 and 42: the half goes to the even neighbour.
        QTest::newRow("40,5 vers 40") << 0 << 0 << 135 << 0 << 40 << "Performances moyennes" << 0 << QList<int>{0, 0, 3, 0};
        // 0.1×415 = 41.5 lies halfway and goes to the even 42. The previous row's 0.3×135 = 40.5
        // goes down to the even 40.
        QTest::newRow("41,5 vers 42") << 0 << 0 << 0 << 415 << 42 << "Performances moyennes" << 0 << QList<int>{0, 0, 0, 4};
        QTest::newRow("80 partout") << 80 << 80 << 80 << 80 << 80 << "Assez bonnes performances" << 1
                                    << QList<int>{1, 2, 1, 2};
        QTest::newRow("81 partout") << 81 << 81 << 81 << 81 << 81 << "Bonnes performances" << 2 << QList<int>{1, 2, 1, 3};
        QTest::newRow("100 partout") << 100 << 100 << 100 << 100 << 100 << "Bonnes performances" << 2
                                     << QList<int>{3, 3, 2, 3};
        QTest::newRow("101 partout") << 101 << 101 << 101 << 101 << 101 << "Excellentes performances" << 3
                                     << QList<int>{3, 3, 2, 4};
        QTest::newRow("150 partout") << 150 << 150 << 150 << 150 << 150 << "Excellentes performances" << 3
                                     << QList<int>{3, 3, 3, 4};
        QTest::newRow("151 partout") << 151 << 151 << 151 << 151 << 151 << "Performances exceptionnelles" << 4
                                     << QList<int>{4, 3, 3, 4};
        QTest::newRow("zéro") << 0 << 0 << 0 << 0 << 0 << "Performances moyennes" << 0 << QList<int>{0, 0, 0, 0};
    }

    // Each row checks three results of the same four indices: the KV-mark, its class and
    // large-star count on the global scale, and the small stars per component.
    void indiceGlobal()
    {
        QFETCH(int, cpu);
        QFETCH(int, mem);
        QFETCH(int, hd);
        QFETCH(int, video);
        QFETCH(int, kvMark);
        QFETCH(QString, classe);
        QFETCH(int, grandes);
        QFETCH(QList<int>, petites);
        const IndicesComposants i{cpu, mem, hd, video};
        QCOMPARE(CalculerIndiceGlobal(i), kvMark);
        // The class is taken from the row's kvMark. The comparison above has already shown that it
        // equals the computed value.
        const kv::Classe c = kv::ClasserPerformance(kvMark, EchelleGlobale);
        QCOMPARE(QString::fromUtf8(c.texte), classe);
        QCOMPARE(c.etoiles, grandes);
        const auto n = PetitesEtoiles(i);
        // The four small-star counts are copied into a QList so a single comparison reports all of
        // them.
        QCOMPARE((QList<int>{n[0], n[1], n[2], n[3]}), petites);
    }

    // Each threshold of each component: at it no star more, one above it the next star.
    void seuilsDesPetitesEtoiles_data()
    {
        QTest::addColumn<int>("composant");
        QTest::addColumn<QList<int>>("seuils");
        QTest::newRow("processeur") << 0 << QList<int>{70, 85, 95, 150};
        QTest::newRow("mémoire") << 1 << QList<int>{45, 75, 90, 200};
        QTest::newRow("disque dur") << 2 << QList<int>{70, 90, 120, 160};
        QTest::newRow("vidéo 2D") << 3 << QList<int>{25, 45, 80, 100};
    }

    // For each of the four thresholds k of one component, it puts exactly the threshold and then
    // the threshold plus one into that component. It expects k stars, then k+1. For the processor,
    // 95 gives 2 and 96 gives 3; 150 gives 3 and 151 gives 4.
    void seuilsDesPetitesEtoiles()
    {
        QFETCH(int, composant);
        QFETCH(QList<int>, seuils);
        for (int k = 0; k < 4; ++k) {
            for (int ecart : {0, 1}) {
                // Zero-filled, so the other three components stay at 0. Only the tested
                // component's count is compared.
                std::array<std::int32_t, 4> v{};
                v[composant] = seuils[k] + ecart;
                const auto n = PetitesEtoiles({v[0], v[1], v[2], v[3]});
                QCOMPARE(n[composant], k + ecart);
            }
        }
    }

    // Checks the fixed texts, the title and the settings of the introduction page and the test
    // page, before any kernel runs.
    void textesDesPages()
    {
        Journal j;
        TPerfGlobalesDlg* p = nullptr;
        TPerfGlobalesInfoDlg intro;
        QCOMPARE(intro.windowTitle(), QStringLiteral("Performances Globales"));
        const char* textes[][2] = {
            {"Label3", "Performances globales"},
            {"Label1", "Korvel va évaluer les performances globales de votre PC. L'indice de performances globales prend "
                       "en compte les performances : du processeur, de la mémoire, du disque dur et de la carte vidéo."},
            {"Label2", "Il va simuler différents traitements effectués couramment par votre ordinateur."},
            {"Label7", "La durée des tests varie entre 30 secondes et quelques minutes en fonction du type de processeur."},
        };
        for (const auto& t : textes)
            QCOMPARE(Texte(&intro, t[0]), QString::fromUtf8(t[1]));
        // On the introduction, Button3 is expected to be disabled.
        QVERIFY(!intro.findChild<QPushButton*>("Button3")->isEnabled());
        QCOMPARE(intro.Config().pauseMs, 500);
        QCOMPARE(intro.Config().contexteAide, 201);

        TPerfGlobalesDlg page(Factices(&j, &p));
        QCOMPARE(page.windowTitle(), QStringLiteral("Performances Globales"));
        const char* tests[][2] = {{"LabelALU", "Test performances processeur"},
                                  {"LabelRAM", "Test performances mémoire RAM"},
                                  {"LabelHD", "Test performances disque dur"},
                                  {"LabelVideo", "Test performances vidéo (2D)"},
                                  {"LabelTests", "Tests "},
                                  {"LabelStatut", "Statut"}};
        for (const auto& t : tests)
            QCOMPARE(Texte(&page, t[0]), QString::fromUtf8(t[1]));
        // The page is shown so that the bullet checks test real visibility. Even on a displayed
        // page, no bullet may be visible before a test has finished.
        page.show();
        for (int i = 1; i <= 4; ++i)
            QVERIFY(!Visible(&page, QStringLiteral("puceTest%1").arg(i)));
        // Before any test, the Status label is already bold and empty.
        QVERIFY(Gras(&page, "Status"));
        QVERIFY(Texte(&page, "Status").isEmpty());
        page.close();
        test::Capturer(&intro, QStringLiteral("global_intro"));
    }

    // The whole chain from "&Suivant >": order of the kernels, drive code 128, the status texts
    // and bullets of each test, then the results page with the four indices and KV-mark.
    void enchainementJusquAuxResultats()
    {
        RemettreAZero();
        Journal j;
        TPerfGlobalesDlg* p = nullptr;
        TPerfGlobalesInfoDlg intro;
        TPerfGlobalesDlg page(Factices(&j, &p));
        // Setting the pointer only now turns on the observer's recording of label, status and
        // bullets for every kernel call that follows.
        p = &page;
        // Links the introduction to the test page, so that its Button2 starts this page's chain.
        intro.DefinirPageTest(&page);
        intro.show();
        QStringList vus;
        int globalVu = -1;
        // Runs when the results page appears. It reads the five index labels and the class text,
        // keeps the KV-mark the page holds, and saves a screenshot. It then clicks xpButton5,
        // after which the test expects both pages to be hidden.
        Guetteur<TPerfGlobalesChartDlg> resultats([&](TPerfGlobalesChartDlg* r) {
            for (const char* l : {"CPU", "MEM", "HD", "VIDEO", "GLOBAL", "Appreciation"})
                vus << Texte(r, QLatin1String(l));
            globalVu = r->IndiceGlobal();
            test::Capturer(r, QStringLiteral("global_resultats"));
            r->findChild<QPushButton*>("xpButton5")->click();
        });
        // The whole chain runs inside this click, including the results page handled by the
        // watcher. Every check below depends on the click returning only once the run is over.
        intro.findChild<QPushButton*>("Button2")->click();

        // The drive is checked before the display, and both come before any measurement. After
        // them come the processor kernels with six livermore calls, then memory, the two disk
        // kernels, and 2D video last.
        QCOMPARE(j.noms(), (QStringList{"verifier", "verifierAffichage", "dhrystone", "whetstone", "livermore", "livermore",
                                        "livermore", "livermore", "livermore", "livermore", "debitCopieCourt", "accesMoyen",
                                        "transfertMoyen", "video2D"}));
        // Calls recorded with code -1 are skipped. Every other call must carry drive code 128.
        for (const Appel& a : j.appels)
            if (a.code != -1)
                QCOMPARE(a.code, 128);
        // Returns the first call with that name. If there is none, it returns an empty Appel whose
        // fields then fail the comparisons.
        const auto appel = [&](const QString& nom) {
            for (const Appel& a : j.appels)
                if (a.nom == nom)
                    return a;
            return Appel{};
        };
        // The page's state as seen by the first kernel of each test. The matching label is bold,
        // the status line is set, and there is one bullet per finished test: none while the
        // processor is measured, three while video is measured.
        struct Etape {
            const char* nom;
            const char* gras;
            const char* status;
            int puces;
        } etapes[] = {
            {"dhrystone", "LabelALU", "Korvel évalue les performances de votre processeur...", 0},
            {"debitCopieCourt", "LabelRAM", "Korvel évalue les performances de votre mémoire RAM.", 1},
            {"accesMoyen", "LabelHD", "Korvel mesure les performances de votre premier disque dur...", 2},
            {"video2D", "LabelVideo", "Korvel mesure les performances de votre carte vidéo en 2D...", 3},
        };
        for (const Etape& e : etapes) {
            const Appel a = appel(QLatin1String(e.nom));
            QCOMPARE(a.gras, QLatin1String(e.gras));
            QCOMPARE(a.status, QString::fromUtf8(e.status));
            QCOMPARE(int(a.puces.size()), e.puces);
        }

        // The expected indices use the same formulas as the product. The disk index comes from the
        // fake average access and transfer values, and the KV-mark from all four indices.
        const std::int32_t cpu = CpuAttendu();
        const std::int32_t hd = kv::CalculerIndiceHD(AccesMoyen, TransfertMoyen);
        const std::int32_t kvMark = CalculerIndiceGlobal({cpu, IndiceMemFactice, hd, IndiceVideoFactice});
        QCOMPARE(resultats.Vus(), 1);
        QVERIFY(page.Reussi());
        QCOMPARE(page.FIndiceCPU, cpu);
        // The run publishes each component index and the KV-mark through the shared globals, and
        // these must match what the page showed.
        QCOMPARE((QList<std::int32_t>{kv::IndiceCPU, kv::IndiceMem, kv::IndiceHD, kv::IndiceVideo2D, kv::IndiceGlobal}),
                 (QList<std::int32_t>{cpu, IndiceMemFactice, hd, IndiceVideoFactice, kvMark}));
        QCOMPARE(globalVu, kvMark);
        QCOMPARE(vus, (QStringList{QString::number(cpu), QString::number(IndiceMemFactice), QString::number(hd),
                                   QString::number(IndiceVideoFactice), QString::number(kvMark),
                                   QString::fromUtf8(kv::ClasserPerformance(kvMark, EchelleGlobale).texte)}));
        QVERIFY(!page.isVisible());
        QVERIFY(!intro.isVisible());
        // The wait cursor must be gone once the chain has ended.
        QVERIFY(!kv::CurseurHorlogeActif());
    }

    // Never a KV-mark on a drive that cannot be read: the hard disk program's box, nothing measured.
    void disqueIllisibleSansIndice()
    {
        RemettreAZero();
        Journal j;
        TPerfGlobalesDlg* p = nullptr;
        const std::string raison = "Korvel ne peut pas lire le disque /dev/sda : la lecture d'un disque physique demande "
                                   "les droits du groupe « disk ».";
        TPerfGlobalesInfoDlg intro;
        // Only the drive check refuses, here with this reason.
        TPerfGlobalesDlg page(Factices(&j, &p, {raison, {}, false}));
        intro.DefinirPageTest(&page);
        intro.show();
        // Answers the message box and records its title, icon and text, so that the box does not
        // block the run.
        test::BoiteVue boite;
        test::RepondreBoite(&boite);
        Guetteur<TPerfGlobalesChartDlg> resultats;
        intro.findChild<QPushButton*>("Button2")->click();
        QVERIFY(boite.vue);
        QCOMPARE(boite.titre, QStringLiteral("Disque dur illisible"));
        QCOMPARE(boite.icone, QMessageBox::Critical);
        // The box text begins with the reason and may go on after it.
        QVERIFY(boite.texte.startsWith(QString::fromStdString(raison)));
        // Only the drive check ran. Neither the display check nor any measurement was attempted.
        QCOMPARE(j.noms(), QStringList{"verifier"});
        // Even the refused check was given drive code 128.
        QCOMPARE(j.appels[0].code, 128);
        QCOMPARE(resultats.Vus(), 0);
        QVERIFY(!page.Reussi());
        QCOMPARE(kv::IndiceGlobal, 0);
        QVERIFY(!page.isVisible());
        QVERIFY(!kv::CurseurHorlogeActif());
    }

    // An error inside the chain (here the 2D window, and a missing display before any test) is
    // shown, the cursor comes back, no results page; nothing is left running without a window.
    void erreurDansLaChaine_data()
    {
        QTest::addColumn<bool>("sansAffichage");
        QTest::addColumn<QStringList>("appels");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("fenetreFermee");
        // Every kernel runs and the 2D video fails last, so the recorded calls are the full chain.
        QTest::newRow("fenêtre 2D") << false
                                    << QStringList{"verifier", "verifierAffichage", "dhrystone", "whetstone", "livermore",
                                                   "livermore", "livermore", "livermore", "livermore", "livermore",
                                                   "debitCopieCourt", "accesMoyen", "transfertMoyen", "video2D"}
                                    << "La fenêtre de test vidéo ne s'est pas affichée." << false;
        // The display check refuses, so the chain stops before the first measurement, and only the
        // two checks are recorded.
        QTest::newRow("sans affichage") << true << QStringList{"verifier", "verifierAffichage"}
                                        << "Aucun affichage X11 n'est disponible." << false;
        // Closed by the user while it drew: the chain stops on the interruption, without index.
        QTest::newRow("fenêtre 2D fermée") << false
                                           << QStringList{"verifier", "verifierAffichage", "dhrystone", "whetstone",
                                                          "livermore", "livermore", "livermore", "livermore", "livermore",
                                                          "livermore", "debitCopieCourt", "accesMoyen", "transfertMoyen",
                                                          "video2D"}
                                           << QString::fromUtf8(kv::TexteFenetreFermee) << true;
    }

    // Each row breaks the chain in a different place. Each expects exactly one error text, no
    // results page, no video index or KV-mark, both pages closed, and the cursor restored.
    void erreurDansLaChaine()
    {
        QFETCH(bool, sansAffichage);
        QFETCH(QStringList, appels);
        QFETCH(QString, message);
        QFETCH(bool, fenetreFermee);
        RemettreAZero();
        Journal j;
        TPerfGlobalesDlg* p = nullptr;
        Options o;
        // Without a display, the video kernel is never reached, so only the display check is made
        // to refuse.
        o.videoEchoue = !sansAffichage;
        if (sansAffichage)
            o.raisonAffichage = "Aucun affichage X11 n'est disponible.";
        TPerfGlobalesInfoDlg intro;
        kv::experts::NoyauxExperts noyaux = Factices(&j, &p, o);
        if (fenetreFermee)  // the user closed the 2D test window while it drew
            noyaux.video2D = [&j]() -> std::int32_t {
                test::AppelNoyau a;
                a.nom = QStringLiteral("video2D");
                j.appels.push_back(a);
                throw kv::ErreurFenetreFermee();
            };
        TPerfGlobalesDlg page(std::move(noyaux));
        intro.DefinirPageTest(&page);
        intro.show();
        QStringList erreurs;
        // Collects the texts of every error shown. It also checks that the wait cursor is already
        // off at the moment the error is displayed.
        kv::KVApplication::DefinirAfficheurErreur([&](const QString& t) {
            erreurs << t;
            QVERIFY(!kv::CurseurHorlogeActif());
        });
        Guetteur<TPerfGlobalesChartDlg> resultats;
        intro.findChild<QPushButton*>("Button2")->click();
        // Clears the displayer before the locals it captured go out of scope. Otherwise a later
        // test's error would reach this one's dead variables.
        kv::KVApplication::DefinirAfficheurErreur({});
        QCOMPARE(j.noms(), appels);
        QCOMPARE(erreurs, QStringList{message});
        QCOMPARE(resultats.Vus(), 0);
        QVERIFY(!page.Reussi());
        // Even with every earlier kernel measured, no video index or KV-mark is written after the
        // failure.
        QCOMPARE(kv::IndiceVideo2D, 0);
        QCOMPARE(kv::IndiceGlobal, 0);
        QVERIFY(!page.isVisible());
        QVERIFY(!intro.isVisible());  // the program ends (TerminerProgramme), it does not come back
        // The page no longer counts a run in progress once the error has ended it.
        QVERIFY(!page.TestsEnCours());
        QVERIFY(!kv::CurseurHorlogeActif());
    }

    // The close box during the run asks whether to stop, without stopping the measures; "Oui"
    // ends the run at the next pause between tests: no index, no results page, the introduction
    // back with the default cursor. "Non" leaves the run to its end.
    void arretDemandeParLUtilisateur_data()
    {
        QTest::addColumn<bool>("oui");
        QTest::addColumn<QStringList>("appels");
        QTest::addColumn<int>("resultatsVus");
        // "Oui" stops at the pause that follows the processor test: the last call recorded is the
        // sixth livermore, and memory is never measured.
        QTest::newRow("Oui") << true
                             << QStringList{"verifier", "verifierAffichage", "dhrystone", "whetstone", "livermore",
                                            "livermore", "livermore", "livermore", "livermore", "livermore"}
                             << 0;
        // "Non" lets the chain run to its end, and the results page appears once.
        QTest::newRow("Non") << false
                             << QStringList{"verifier", "verifierAffichage", "dhrystone", "whetstone", "livermore",
                                            "livermore", "livermore", "livermore", "livermore", "livermore",
                                            "debitCopieCourt", "accesMoyen", "transfertMoyen", "video2D"}
                             << 1;
    }

    void arretDemandeParLUtilisateur()
    {
        QFETCH(bool, oui);
        QFETCH(QStringList, appels);
        QFETCH(int, resultatsVus);
        RemettreAZero();
        Journal j;
        TPerfGlobalesDlg* p = nullptr;
        // Set by the question box handler, to show that the run was still in progress when the
        // question came up.
        bool enCoursALaQuestion = false;
        // The close box is pressed while the processor is measured; the window system delivers it
        // when the program next looks at its events.
        auto observer = [&p](Appel& a) {
            if (p && a.nom == QLatin1String("dhrystone"))
                QMetaObject::invokeMethod(p, [p] { p->close(); }, Qt::QueuedConnection);
        };
        TPerfGlobalesInfoDlg intro;
        // The fakes are built directly with this observer instead of Factices, so no label or
        // status state is recorded in this test.
        TPerfGlobalesDlg page(test::NoyauxFactices(&j, observer, Valeurs));
        p = &page;
        intro.DefinirPageTest(&page);
        intro.show();
        QStringList questions;
        // Packs the box's object name, title, text and the two button texts into one string for a
        // single comparison. It checks that No is the default, records whether the run was in
        // progress with the page shown, saves a screenshot, and then gives the row's answer.
        Guetteur<QMessageBox> boites([&](QMessageBox* b) {
            questions << b->objectName() + QLatin1Char('|') + b->windowTitle() + QLatin1Char('|') + b->text() + QLatin1Char('|')
                             + b->button(QMessageBox::Yes)->text() + QLatin1Char('|') + b->button(QMessageBox::No)->text();
            QCOMPARE(b->defaultButton(), b->button(QMessageBox::No));
            enCoursALaQuestion = page.TestsEnCours() && page.isVisible();
            test::CapturerEcran(QStringLiteral("global_question_arret"));
            b->button(oui ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        QStringList erreurs;
        // Stopping is not an error. The collected list must stay empty in both rows.
        kv::KVApplication::DefinirAfficheurErreur([&](const QString& t) { erreurs << t; });
        // Closes the results page when it appears, so that the "Non" run can finish.
        Guetteur<TPerfGlobalesChartDlg> resultats([](TPerfGlobalesChartDlg* r) { r->findChild<QPushButton*>("xpButton5")->click(); });
        intro.findChild<QPushButton*>("Button2")->click();
        kv::KVApplication::DefinirAfficheurErreur({});

        // Exactly one question box, asked once, with Yes and No labelled "&Oui" and "&Non".
        QCOMPARE(questions, QStringList{QStringLiteral("QuestionArret|Performances Globales|Voulez-vous arrêter le test en "
                                                       "cours ?\nAucun résultat ne sera donné.|&Oui|&Non")});
        QVERIFY(enCoursALaQuestion);
        QCOMPARE(j.noms(), appels);
        QVERIFY(erreurs.isEmpty());
        QCOMPARE(resultats.Vus(), resultatsVus);
        QCOMPARE(page.Reussi(), !oui);
        // The KV-mark is written only when the run went on. The fake values give a nonzero KV-mark
        // in that case.
        QCOMPARE(kv::IndiceGlobal != 0, !oui);
        QVERIFY(!page.isVisible());
        QVERIFY(!page.TestsEnCours());
        QCOMPARE(intro.isVisible(), oui);  // stopped: the introduction is back to start again or leave
        QVERIFY(!kv::CurseurHorlogeActif());
        // Besides the wait cursor being gone, no override cursor may be left on the application.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // After "Oui" the introduction is back on screen, so it is hidden here to keep it out of
        // later tests.
        intro.hide();
    }

    // Builds the results page directly from the indices of the 40 + 80 + 36 + 5 row. The page must
    // show KV-mark 161, the top class, 4 large stars and the small stars {3, 4, 2, 2}.
    void pageDeResultats()
    {
        TPerfGlobalesChartDlg r;
        r.SetIndices({100, 400, 120, 50});
        QCOMPARE(r.windowTitle(), QStringLiteral("Performances Globales"));
        r.show();
        const char* textes[][2] = {
            {"Famille", "Performances globales de votre PC comparées à d'autres PC du marché"},
            {"Label9", "Résultats"},
            {"Label10", "Performances processeur :"},
            {"Label1", "Performances mémoire :"},
            {"Label3", "Performaces disque dur :"},
            {"Label5", "Performances vidéo (2D)  :"},
            {"Label2", "Performances globales :"},
            {"CPU", "100"},
            {"MEM", "400"},
            {"HD", "120"},
            {"VIDEO", "50"},
            {"GLOBAL", "161"},
            {"Appreciation", "Performances exceptionnelles"},
        };
        for (const auto& t : textes)
            QCOMPARE(Texte(&r, t[0]), QString::fromUtf8(t[1]));
        // SetIndices also writes the KV-mark it computes into the shared global.
        QCOMPARE(kv::IndiceGlobal, 161);
        const char* petites[] = {"EtoileCPU", "EtoileMEM", "EtoileHD", "EtoileVideo"};
        const int attendues[] = {3, 4, 2, 2};
        for (int i = 0; i < 4; ++i) {
            auto* l = r.findChild<QLabel*>(QLatin1String(petites[i]));
            QCOMPARE(l->property("etoiles").toInt(), attendues[i]);
            // Matching cache keys show that each label holds the very pixmap built from the
            // registered small-star dialog for that count.
            QCOMPARE(l->pixmap().cacheKey(), kv::ImagePetitesEtoiles(*petitesEtoiles, attendues[i]).cacheKey());
        }
        QCOMPARE(r.findChild<QLabel*>("Image1")->pixmap().cacheKey(), kv::ImageEtoiles(*etoiles, 4).cacheKey());
        auto* g = r.findChild<kv::KVChart*>("Chart1");
        QCOMPARE(g->TitreAxeBas(), QStringLiteral("Indice de performances globales KV-mark"));

        // The reference configurations as the results chart lists them, short then long labels.
        const struct {
            int position;
            const char* courte;
            const char* longue;
            int valeur;
        } lignes[] = {
            {1, "Sempron 2400+", "Sempron 2400+ / 512Mo DDR333 / Desktar T7K250 250 Go / GeForce FX", 74},
            {2, "Athlon XP 2600+", "Athlon XP 2600+ / 512Mo DDR333 / Desktar T7K250 250 Go / GeForce TI 4600", 83},
            {3, "Athlon64 3400+", "Athlon64 3400+ / 1Go DDR400 / Desktar T7K250 250 Go / GeForce 6800 GT DDR3", 100},
            {4, "Athlon64 3800+", "Athlon64 3800+ / 512Mo DDR400 / Desktar T7K250 250 Go / GeForce 6800 GT DDR3", 102},
            {5, "P4 560 3,6 GHz", "P4 560 3,6 GHz / 512Mo DDR400 / Desktar T7K250 250 Go / GeForce 6800 GT DDR3", 104},
            {6, "Core 2 Duo 6600", "Core 2 Duo 6600 / 2 Go DDR800DC / Raptor 36 Go 10K / GeForce 8800 GTS DDR3", 240},
            {7, "Votre configuration", "Votre configuration", 161},
        };
        auto* bouton = r.findChild<QPushButton*>("buttonResumeDetail");
        QCOMPARE(bouton->text(), QStringLiteral("&Résumé/détail"));
        // The page opens in summary. Clicks toggle it, so the three passes check summary, then
        // detail, then summary. The third click leaves it in detail.
        for (int clic = 0; clic < 3; ++clic) {
            const bool detail = clic % 2 == 1;
            QCOMPARE(r.Detail(), detail);
            const auto barres = g->Barres();
            QCOMPARE(barres.size(), 7);
            for (int i = 0; i < 7; ++i) {
                QCOMPARE(barres[i].position, lignes[i].position);
                QCOMPARE(barres[i].libelle, QString::fromUtf8(detail ? lignes[i].longue : lignes[i].courte));
                QCOMPARE(barres[i].valeur, double(lignes[i].valeur));
                // The six reference bars share one colour, and the seventh bar, the user's own,
                // uses a different one.
                QCOMPARE(barres[i].couleur, i < 6 ? kv::CouleurReference() : kv::CouleurVotreMachine());
            }
            if (detail) {
                QTest::qWait(50);  // the chart lays its labels out again
                test::Capturer(&r, QStringLiteral("global_resultats_detail"));
            }
            bouton->click();
        }

        // The publication dialog gets KV-mark, KV-cpu and KV-hd; coming back the page is as it was
        // left, the long labels still shown.
        QVERIFY(r.Detail());
        Guetteur<kv::TEnvoyerResultatDlg> envoi;
        // Opens the publication dialog, which the watcher counts.
        r.findChild<QPushButton*>("xpButton4")->click();
        QCOMPARE(envoi.Vus(), 1);
        // The values are published in this order: the KV-mark, then the processor index, then the
        // disk index. For this page that is 161, 100 and 120.
        QCOMPARE((QStringList{publication->Valeur, publication->Valeur2, publication->Valeur3}),
                 (QStringList{"161", "100", "120"}));
        QVERIFY(r.Detail());
        QCOMPARE(publication->Description().signatureProcesseur, true);

        // The fixed words, help context and image size that this results page is configured with.
        const kv::ConfigPageResultats& c = r.Config();
        QCOMPARE(c.contexteAide, 207);
        QCOMPARE((QStringList{c.mots.T, c.mots.C, c.mots.S, c.mots.H, c.mots.R, c.mots.I}),
                 (QStringList{"Performances Globales", "perf_globales.bmp", "globales_stars.bmp", "perf_globales.htm",
                              "Résultats de votre PC :", "Indice KV-mark"}));
        QCOMPARE((QList<int>{c.mots.largeur, c.mots.hauteur}), (QList<int>{596, 234}));
        for (const char* b : {"xpButton1", "xpButton3", "xpButton4", "xpButton5"})
            QVERIFY(r.findChild<QPushButton*>(QLatin1String(b)));
        QVERIFY(!r.findChild<QWidget*>("Chiffres"));  // no digit counter on this page
        r.close();
    }

    void modeBatch()
    {
        RemettreAZero();
        Journal j;
        TPerfGlobalesDlg* p = nullptr;
        // The factory receives the drive table but ignores it, and always returns the fakes. p
        // stays null, so the observer records nothing.
        const auto programme = ProgrammeBatchGlobal([&](const kv::TableDisques&) { return Factices(&j, &p); });
        QCOMPARE(programme.codePublication, QStringLiteral("GLOBAL"));
        // Runs the whole measurement synchronously, with an empty drive table and no window.
        const kv::ResultatBatch r = programme.mesurer({});
        const std::int32_t cpu = CpuAttendu();
        const std::int32_t hd = kv::CalculerIndiceHD(AccesMoyen, TransfertMoyen);
        const IndicesComposants i{cpu, IndiceMemFactice, hd, IndiceVideoFactice};
        const std::int32_t kvMark = CalculerIndiceGlobal(i);
        // The same order of checks as the window: the drive, then the display.
        QCOMPARE(j.noms(), (QStringList{"verifier", "verifierAffichage", "dhrystone", "whetstone", "livermore", "livermore",
                                        "livermore", "livermore", "livermore", "livermore", "debitCopieCourt",
                                        "accesMoyen", "transfertMoyen", "video2D"}));
        QCOMPARE(r.json.value("kv_cpu").toInt(), cpu);
        QCOMPARE(r.json.value("kv_mem").toInt(), IndiceMemFactice);
        QCOMPARE(r.json.value("kv_hd").toInt(), hd);
        QCOMPARE(r.json.value("kv_video2d").toInt(), IndiceVideoFactice);
        QCOMPARE(r.json.value("kv_mark").toInt(), kvMark);
        QCOMPARE(r.json.value("appreciation").toString(),
                 QString::fromUtf8(kv::ClasserPerformance(kvMark, EchelleGlobale).texte));
        const auto n = PetitesEtoiles(i);
        QCOMPARE(r.json.value("petites_etoiles").toArray(), (QJsonArray{n[0], n[1], n[2], n[3]}));
        // The three publication values come in the same order the window publishes them: KV-mark,
        // processor index, then disk index.
        QCOMPARE((QStringList{r.valeur, r.valeur2, r.valeur3}),
                 (QStringList{QString::number(kvMark), QString::number(cpu), QString::number(hd)}));
        QVERIFY(r.texte.contains(QStringLiteral("Indice KV-mark : %1").arg(kvMark)));
        // The batch run writes the shared KV-mark as well, just as the window does.
        QCOMPARE(kv::IndiceGlobal, kvMark);

        // A drive or a display that cannot be used: its reason, and nothing measured.
        const struct {
            // In the first case both checks would refuse. Only the drive's reason must come out,
            // since the drive is checked first and the display check never runs.
            Options o;
            QStringList appels;
        } refus[] = {
            {{"raison du disque", "raison de l'affichage", false}, {"verifier"}},
            {{{}, "raison de l'affichage", false}, {"verifier", "verifierAffichage"}},
        };
        for (const auto& cas : refus) {
            Journal j2;
            const auto refuse = ProgrammeBatchGlobal([&](const kv::TableDisques&) { return Factices(&j2, &p, cas.o); });
            // mesurer must throw kv::Erreur. If it returns normally, the test fails.
            try {
                refuse.mesurer({});
                QFAIL("pas d'erreur");
            } catch (const kv::Erreur& e) {
                // The error text is the reason of the first check that refused: the drive when its
                // reason is set, otherwise the display.
                QCOMPARE(QString::fromUtf8(e.what()),
                         QString::fromStdString(cas.o.raisonDisque.empty() ? cas.o.raisonAffichage : cas.o.raisonDisque));
            }
            QCOMPARE(j2.noms(), cas.appels);
        }
    }
};

int main(int argc, char** argv)
{
    // The application object is created before the test object, because every test builds widgets.
    // QTest then runs initTestCase before the test slots.
    kv::KVApplication app(argc, argv);
    TestBenchGlobal t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kv_bench_global.moc"
