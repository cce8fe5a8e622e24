// The multithread benchmark's pages driven through their widgets, with instant fake kernels.
#include "programs/kv_bench_multithread/BatchMultiThread.h"
#include "kernels/cpu/KV2000_PerfCPU.h"
#include "common/KVAide.h"
#include "common/KVApplication.h"
#include "common/KVBureau.h"
#include "common/KVChart.h"
#include "common/KVChiffreAnime.h"
#include "common/KVCouleurs.h"
#include "platform/KVErreur.h"
#include "common/noyau/KVFormes.h"
#include "common/noyau/KVPublication.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "programs/kv_bench_multithread/KV_PerfAppDlg.h"
#include "programs/kv_bench_multithread/KV_PerfMultiThreadChartDlg.h"
#include "programs/kv_bench_multithread/KV_ThreadDlg.h"
#include "kernels/multithread/MesureMultiThread.h"
#include "tests/support/OutilsQt.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <map>
#include <memory>

using kv::KVChart;
using kv::KVChiffreAnime;
using kv::TEnvoyerResultatDlg;
using kv::TEtoileDlg;
using namespace kv::mt;

namespace {

using test::Texte;

using kv::mt::TableThreads;

// The per-thread indices of a run: 3 single threads, then the 2-, 4- and 8-thread steps.
constexpr double IndicesRun[17] = {34.2, 35.04, 34.8,                                    // best 35.04
                                   24.61, 24.72,                                        // 2 threads
                                   16.43, 16.48, 16.41, 16.46,                          // 4 threads: 65.78
                                   8.21, 8.12, 8.33, 8.24, 8.16, 8.27, 8.19, 8.31};     // 8 threads

// Instant kernels: thread n returns the rate of IndicesRun[n].
kv::mt::NoyauDhrystone NoyauFactice(double indice)
{
    // The lambda ignores the Dhrystone state and its second argument and returns the same constant
    // on every call, so a thread finishes at once. The expected results below (KV-mt 188 from the
    // 4-thread sum and the best single thread) assume the page turns this rate back into the index
    // passed in.
    return [indice](kv::EtatDhrystone&, double) { return indice * 2.86 / 100 * 1287785.78; };
}

// The digits a row shows, read from its named pictures ("Millier2", "Centaine2", …) as a user sees them.
QList<int> Chiffres(QWidget* w, const QString& suffixe)
{
    // Digits are collected from the largest place to the units, so the list reads like the number
    // on screen.
    QList<int> c;
    for (const char* nom : {"CentaineMillier", "DizaineMillier", "Millier", "Centaine", "Dizaine", "Unite"}) {
        auto* image = w->findChild<KVChiffreAnime*>(QLatin1String(nom) + suffixe);
        // Hidden leading places drop out of the list, and a missing picture is skipped rather than
        // dereferenced. A three-digit index therefore gives three entries and 1028 gives four. The
        // expected lists compare the frame number directly with the digit shown.
        if (image && image->isVisible())
            c << image->frame();
    }
    return c;
}

bool MemeImage(const QPixmap& a, const QPixmap& b)
{
    // Comparing sizes first lets pictures of different sizes fail without converting either one.
    // Pixel equality then goes through QImage, because QPixmap has no content comparison.
    return a.size() == b.size() && a.toImage() == b.toImage();
}

} // namespace

// Runs each page on its own after one full run. Every test that builds a results page first writes
// the shared thread table, because the page reads that global when it is shown.
class TestBenchMultiThread : public QObject {
    Q_OBJECT

    std::unique_ptr<TEtoileDlg> etoiles;
    // The star and publication forms live for the whole run, and their raw pointers are registered
    // in kv::Formes, so these objects must outlive every page created by the tests.
    std::unique_ptr<TEnvoyerResultatDlg> publication;

    // Replaces the global table the results page reads. Every test therefore sets all 15 entries
    // before showing a page, and no test relies on values left behind by an earlier one.
    void RemplirTable(const TableThreads& t) { kv::mt::ResultatsThreads = t; }

private slots:
    void initTestCase()
    {
        // The forms are created before any page and registered globally, so the results pages find
        // the star pictures and the publication dialog through kv::Formes.
        etoiles = std::make_unique<TEtoileDlg>();
        publication = std::make_unique<TEnvoyerResultatDlg>(QStringLiteral("MT"));
        kv::Formes().etoiles = etoiles.get();
        kv::Formes().publication = publication.get();
    }

    void parcoursCompletAvecNoyauxInstantanes()
    {
        TPerfMultiThreadDlg intro;
        TThreadDlg test;
        TPerfMultiThreadChartDlg resultats;
        // The introduction page is linked to the test and results pages it moves through. Without
        // this link, clicking Button2 below would have no next page to run.
        intro.DefinirPages(&test, &resultats);

        QCOMPARE(intro.windowTitle(), QStringLiteral("Test de performances Multithread"));
        QCOMPARE(Texte(&intro, "LabelTitre"), QStringLiteral("Mesure des performances multithread"));
        QCOMPARE(Texte(&intro, "LabelTexte1"), QStringLiteral("Korvel va évaluer les performances de votre système"));
        QCOMPARE(Texte(&intro, "LabelTexte2"), QStringLiteral("en multithread (plusieurs traitements simultanés).  "));
        QCOMPARE(Texte(&intro, "LabelTexte4"),
                 QStringLiteral("Ce test est particulièrement intéressant pour évaluer les performances d'un système "
                                "multi processeurs ou d'un processeur \"Dual core\"."));
        // Before a run the introduction page keeps Button3 disabled.
        QVERIFY(!intro.findChild<QPushButton*>("Button3")->isEnabled());
        QCOMPARE(test.windowTitle(), QStringLiteral("Korvel 2008 - Test de performances Multithread"));
        QCOMPARE(test.palette().color(QPalette::Window), QColor(Qt::white));
        const char* libelles[] = {"Test CPU mono thread", "Test CPU sur 2 threads", "Test CPU sur 4 threads",
                                  "Test CPU sur 8 threads"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(Texte(&test, QStringLiteral("LabelTest%1").arg(i + 1)), QString::fromUtf8(libelles[i]));

        // What the test page shows when the first thread of each step is created.
        struct Vu { int numero; bool gras[4]; bool puces[4]; QString statut; bool visible; };
        std::vector<Vu> vus;
        std::vector<int> crees;
        // The factory is called once per thread, with the thread's number in creation order (0 to
        // 16). The test records every number and returns an instant kernel for it.
        test.DefinirNoyaux([&](int numero) {
            crees.push_back(numero);
            // Numbers 0, 3, 5 and 9 are the first threads of the single, 2-, 4- and 8-thread
            // steps: 3 single threads, then 2 and 4 threads, give 0, 3, 3+2 and 5+4. A snapshot
            // taken here shows the page as the user sees it while that step starts.
            if (numero == 0 || numero == 3 || numero == 5 || numero == 9) {
                Vu v{numero, {}, {}, Texte(&test, "Statut"), test.isVisible()};
                for (int i = 0; i < 4; ++i) {
                    v.gras[i] = test.findChild<QLabel*>(QStringLiteral("LabelTest%1").arg(i + 1))->font().bold();
                    v.puces[i] = !test.findChild<QLabel*>(QStringLiteral("puceTest%1").arg(i + 1))->isHidden();
                }
                vus.push_back(v);
                test::Capturer(&test, QStringLiteral("mt-2-test-etape%1").arg(vus.size()));
            }
            // The first 17 entries of IndicesRun line up with numbers 0 to 16, so each thread
            // reports its own index.
            return NoyauFactice(IndicesRun[numero]);
        });

        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));
        test::Capturer(&intro, QStringLiteral("mt-1-introduction"));

        struct Resultat { bool vu = false; double mt = 0; int mcpu = 0; QList<int> c1{}, c2{};
                          int barres1 = 0, barres3 = 0, points = 0; };
        Resultat r;
        // The handler is registered before the click, because the run ends by opening the results
        // page as a modal dialog. Everything about that page has to be read and captured inside
        // this handler, while it is open.
        test::QuandModal<TPerfMultiThreadChartDlg>([&](TPerfMultiThreadChartDlg* p) {
            r.vu = true;
            r.mt = p->IndiceMT();
            r.mcpu = p->IndiceMCPU();
            r.c1 = Chiffres(p, {});
            r.c2 = Chiffres(p, QStringLiteral("2"));
            // Chart1 and Chart3 are bar charts. Chart2 is read through its area points, one for
            // each retained thread.
            r.barres1 = static_cast<int>(p->findChild<KVChart*>("Chart1")->Barres().size());
            r.barres3 = static_cast<int>(p->findChild<KVChart*>("Chart3")->Barres().size());
            r.points = static_cast<int>(p->findChild<KVChart*>("Chart2")->PointsAire().size());
            auto* onglets = p->findChild<QTabWidget*>("ExtPageControl1");
            // Each tab is shown and given a short wait so it paints before the capture. This also
            // leaves the page on its last tab before it is closed.
            for (int i = 0; i < onglets->count(); ++i) {
                onglets->setCurrentIndex(i);
                QTest::qWait(50);
                test::Capturer(p, QStringLiteral("mt-3-resultats-onglet%1").arg(i + 1));
            }
            // Button5 closes the modal results page, which lets the click on the introduction's
            // Button2 return.
            p->findChild<QPushButton*>("Button5")->click();
        });
        // The whole run happens inside this click: the test page, every thread, then the modal
        // results page. Because of that, the checks below only run once everything has finished.
        intro.findChild<QPushButton*>("Button2")->click();

        // All 17 threads (3 + 2 + 4 + 8) are created, each exactly once and in order, and none is
        // repeated or skipped.
        QCOMPARE(crees.size(), std::size_t(17));
        for (int n = 0; n < 17; ++n)
            QCOMPARE(crees[static_cast<std::size_t>(n)], n);
        QCOMPARE(vus.size(), std::size_t(4));
        const char* statuts[] = {
            "Korvel effectue un test de performances CPU sur un thread.",
            "Korvel effectue un test de performances CPU sur 2 threads. (2 tâches simultanées)",
            "Korvel effectue un test de performances CPU sur 4 threads. (4 tâches simultanées)",
            "Korvel effectue un test de performances CPU sur 8 threads. (8 tâches simultanées)",
        };
        for (int e = 0; e < 4; ++e) {
            const Vu& v = vus[static_cast<std::size_t>(e)];
            QVERIFY(v.visible);
            QCOMPARE(v.statut, QString::fromUtf8(statuts[e]));
            for (int i = 0; i < 4; ++i) {
                // Only the label of the current step is bold. For the step at index 2 (4 threads),
                // the label for 4 threads is bold and the others are not.
                QCOMPARE(v.gras[i], i == e);
                // Bullets mark the steps already done. The first step has none and the 8-thread
                // step has three.
                QCOMPARE(v.puces[i], i < e);
            }
        }

        // KV-mt = Round(65.78 × 100 / 35.04) = 188; KV-mcpu from 16.4 + 16.5 + 16.4 + 16.5 = 65.8.
        QVERIFY(r.vu);
        // 65.78 × 100 / 35.04 ≈ 187.73, so rounding to the nearest whole gives 188.
        QCOMPARE(intro.IndiceMT(), 188.0);
        QCOMPARE(intro.Etape(), 4);
        QCOMPARE(r.mt, 188.0);
        // The sum of the rounded 4-thread values, 65.8, is rounded to 66 and not truncated to 65.
        QCOMPARE(r.mcpu, 66);
        // KV-mt shows its three digits 1, 8, 8. KV-mcpu keeps a visible hundreds digit, so 66
        // appears as 0, 6, 6.
        QCOMPARE(r.c1, (QList<int>{1, 8, 8}));
        QCOMPARE(r.c2, (QList<int>{0, 6, 6}));
        // 14 bars means the 13 reference systems plus the tested system, on both comparison
        // charts. The 15 points are the best single thread plus 2 + 4 + 8 thread values.
        QCOMPARE(r.barres1, 14);
        QCOMPARE(r.barres3, 14);
        QCOMPARE(r.points, 15);
        // The table the page rounded, in creation order after the best single thread.
        const TableThreads attendu{35.0, 24.6, 24.7, 16.4, 16.5, 16.4, 16.5, 8.2, 8.1, 8.3, 8.2, 8.2, 8.3, 8.2, 8.3};
        // Of the 3 single-thread measures only the best (35.04, rounded to 35.0) is kept. That is
        // why 17 measures become 15 entries.
        for (std::size_t i = 0; i < 15; ++i)
            QCOMPARE(kv::mt::ResultatsThreads[i], attendu[i]);
        // After the results page closes, neither the test page nor the introduction is still
        // shown.
        QVERIFY(!test.isVisible());
        QVERIFY(!intro.isVisible());
    }

    void pageDeResultats()
    {
        // Here the 4-thread slots hold values near 35, so KV-mcpu differs from the full run. The
        // first entry does not set KV-mt, because SetIndiceMT gives it directly.
        RemplirTable({35.04, 24.61, 24.72, 34.96, 34.94, 35.01, 34.99, 8.21, 8.12, 8.33, 8.24, 8.16, 8.27, 8.19, 8.31});
        TPerfMultiThreadChartDlg p;
        // KV-mt is set directly to 188, without going through a run.
        p.SetIndiceMT(188);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));

        QCOMPARE(p.windowTitle(), QStringLiteral("Performances Multithread"));
        auto* onglets = p.findChild<QTabWidget*>("ExtPageControl1");
        QVERIFY(onglets);
        QCOMPARE(onglets->count(), 3);
        QCOMPARE(onglets->currentIndex(), 0);
        QCOMPARE(onglets->tabText(0), QStringLiteral("Graphique efficacité Multithread"));
        QCOMPARE(onglets->tabText(1), QStringLiteral("Graphique Puissance CPU totale du système"));
        QCOMPARE(onglets->tabText(2), QStringLiteral("Graphique Puissance par thread"));
        QCOMPARE(onglets->tabPosition(), QTabWidget::South);
        QCOMPARE(Texte(&p, "Famille"), QStringLiteral("Performances de votre système en multithread comparées à différents systèmes"));
        QCOMPARE(Texte(&p, "Label2"), QStringLiteral("Puissance CPU totale de votre système comparée à différents systèmes"));
        QCOMPARE(Texte(&p, "LabelTitreResultat"), QStringLiteral("Résultats de votre système"));
        QCOMPARE(Texte(&p, "LabelIndice"), QStringLiteral("Indice KV-mt : "));
        QCOMPARE(Texte(&p, "LabelIndice2"), QStringLiteral("Indice KV-mcpu : "));
        QCOMPARE(p.findChild<QLabel*>("Image1")->toolTip(),
                 QStringLiteral("Cet indice représente l'aptitude de votre système au multi thread"));
        QCOMPARE(p.findChild<QLabel*>("Image2")->toolTip(),
                 QStringLiteral("Cet indice représente la puissance CPU totale de votre système"));
        QCOMPARE(Texte(&p, "LabelCommentaires"), QStringLiteral("Commentaires"));
        QCOMPARE(Texte(&p, "LabelCommentaire1"),
                 QStringLiteral("Ce test évalue l'aptitude du système à traiter plusieurs threads simultanément"));
        QCOMPARE(Texte(&p, "LabelCommentaire3"),
                 QStringLiteral("Ces informations se destinent aux systèmes multi-processeurs et aux processeurs dual core."));
        // The Appreciation label stays hidden on this page.
        QVERIFY(p.findChild<QLabel*>("Appreciation")->isHidden());
        // Digits at once, no animation.
        QVERIFY(!p.Minuterie()->isActive());
        QCOMPARE(Chiffres(&p, {}), (QList<int>{1, 8, 8}));
        // Each 4-thread entry is rounded to one decimal: 35.0 + 34.9 + 35.0 + 35.0 = 139.9, which
        // rounds to 140 and shows as 1, 4, 0.
        QCOMPARE(p.IndiceMCPU(), 140);
        QCOMPARE(Chiffres(&p, QStringLiteral("2")), (QList<int>{1, 4, 0}));

        // Efficiency: the 13 references bottom up, then the tested system on top.
        auto* chart1 = p.findChild<KVChart*>("Chart1");
        QCOMPARE(chart1->TitreAxeBas(), QStringLiteral("Indice de performances multithreade KV-mt"));
        const auto b1 = chart1->Barres();
        // The 13 reference bars come first, at positions 1 to 13, and the tested system is
        // appended at position 14. That is why b1[13] is read as the user's bar.
        QCOMPARE(b1.size(), 14);
        QCOMPARE(b1[0].libelle, QStringLiteral("Système mono processeur non HyperThread"));
        QCOMPARE(b1[0].valeur, 100.0);
        QCOMPARE(b1[4].libelle, QStringLiteral("Système processeur dual core Athlon 64X2 4400"));
        QCOMPARE(b1[4].valeur, 188.0);
        QCOMPARE(b1[10].libelle, QStringLiteral("Système bi Pentium III 1 Ghz "));
        QCOMPARE(b1[12].libelle, QStringLiteral("Système quadri Xeon 2,8 Ghz "));
        QCOMPARE(b1[12].valeur, 371.0);
        // Every reference bar has the reference colour and its position is its index plus one.
        // Only the last bar uses the tested-system colour.
        for (int i = 0; i < 13; ++i) {
            QCOMPARE(b1[i].position, i + 1);
            QCOMPARE(b1[i].couleur, kv::CouleurReference());
        }
        QCOMPARE(b1[13].libelle, QStringLiteral("Votre système"));
        QCOMPARE(b1[13].valeur, 188.0);
        QCOMPARE(b1[13].position, 14);
        QCOMPARE(b1[13].couleur, kv::CouleurVotreMachine());
        QVERIFY(!chart1->ImageFond().isNull());

        // Total power: the tested system's bar is s, the sum of the rounded 4-thread values.
        auto* chart3 = p.findChild<KVChart*>("Chart3");
        QCOMPARE(chart3->TitreAxeBas(), QStringLiteral("Indice de puissance cpu totale de votre système KV-mcpu"));
        const auto b3 = chart3->Barres();
        QCOMPARE(b3.size(), 14);
        QCOMPARE(b3[0].libelle, QStringLiteral("Système bi Pentium Pro 200 Mhz"));
        QCOMPARE(b3[0].valeur, 16.0);
        QCOMPARE(b3[11].libelle, QStringLiteral("Système Core 2 Duo 6600"));
        QCOMPARE(b3[11].valeur, 214.0);
        QCOMPARE(b3[12].libelle, QStringLiteral("Système quadri Xeon 2,8 Ghz"));
        QCOMPARE(b3[12].valeur, 324.0);
        QCOMPARE(b3[13].libelle, QStringLiteral("Votre système"));
        // The bar holds the unrounded sum of rounded values (139.9, not 140). A tolerance is used
        // because adding tenths in floating point need not give exactly 139.9.
        QVERIFY(qAbs(b3[13].valeur - 139.9) < 1e-9);
        QCOMPARE(b3[13].position, 14);
        QCOMPARE(b3[13].couleur, kv::CouleurVotreMachine());
        QVERIFY(!chart3->ImageFond().isNull());

        // Per thread: 15 vertical bars at 1..15 with the rounded values.
        auto* chart2 = p.findChild<KVChart*>("Chart2");
        QCOMPARE(chart2->TitreAxeBas(), QStringLiteral("Puissance cpu par thread"));
        QCOMPARE(chart2->StyleDesPoints(), KVChart::StyleAire::Barres);
        QVERIFY(!chart2->AxeGaucheVisible());
        QVERIFY(chart2->MarquesVisibles());
        QVERIFY(chart2->ImageFond().isNull());
        QCOMPARE(chart2->CouleurPanneau(), QColor(Qt::white));
        const auto pts = chart2->PointsAire();
        // The 15 points are one per kept thread. Their x runs from 1 to 15 and their labels name
        // the step and the thread inside it.
        QCOMPARE(pts.size(), 15);
        const QStringList libelles{"Mono thread (thread 1)", "2 threads (thread 1)", "2 threads (thread 2)",
                                   "4 threads (thread 1)",   "4 threads (thread 2)", "4 threads (thread 3)",
                                   "4 threads (thread 4)",   "8 threads (thread 1)", "8 threads (thread 2)",
                                   "8 threads (thread 3)",   "8 threads (thread 4)", "8 threads (thread 5)",
                                   "8 threads (thread 6)",   "8 threads (thread 7)", "8 threads (thread 8)"};
        // These are the table values rounded to one decimal, in table order: 34.96 → 35.0, 34.94 →
        // 34.9, 35.01 → 35.0 and 34.99 → 35.0.
        const double valeurs[] = {35.0, 24.6, 24.7, 35.0, 34.9, 35.0, 35.0, 8.2, 8.1, 8.3, 8.2, 8.2, 8.3, 8.2, 8.3};
        for (int i = 0; i < 15; ++i) {
            QCOMPARE(pts[i].x, double(i + 1));
            QCOMPARE(pts[i].y, valeurs[i]);
            QCOMPARE(pts[i].libelle, libelles[i]);
            QCOMPARE(pts[i].couleur, kv::CouleurVotreMachine());
        }
        p.hide();
    }

    // Every reference bar of both comparison charts against the separate transcription
    // (donnees/references_mt.tsv): position, label with its blanks, value, colour.
    void lesBarresDeReferenceSontCellesDeLaTranscription()
    {
        // KV_DONNEES_MT is a path macro given to the build. The reference file has one row per
        // bar, with four tab-separated columns: chart kind, position, quoted label and value.
        QFile f(QStringLiteral(KV_DONNEES_MT "/references_mt.tsv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        std::map<QString, QList<KVChart::Barre>> lues;
        for (const QString& ligne : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            // Blank lines, including the one after a final newline, are skipped, as are comment
            // lines starting with '#'.
            if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#')))
                continue;
            const QStringList c = ligne.split(QLatin1Char('\t'));
            QCOMPARE(c.size(), 4);
            // Labels are quoted so that leading and trailing blanks survive in the file. A label
            // of fewer than two characters, or one without quotes at both ends, fails with the
            // offending line shown.
            QVERIFY2(c[2].size() >= 2 && c[2].startsWith(QLatin1Char('"')) && c[2].endsWith(QLatin1Char('"')),
                     qPrintable(ligne));
            KVChart::Barre b;
            b.position = c[1].toInt();
            // Only the outer quotes are removed, so a trailing blank such as the one in "Système
            // bi Pentium III 1 Ghz " is compared as it is.
            b.libelle = c[2].mid(1, c[2].size() - 2);
            b.valeur = c[3].toDouble();
            b.couleur = kv::CouleurReference();
            lues[c[0]].append(b);
        }
        // The file must hold exactly two chart kinds. A misspelled kind would create a third key
        // and fail here.
        QCOMPARE(lues.size(), std::size_t(2));

        RemplirTable({35.04, 24.61, 24.72, 34.96, 34.94, 35.01, 34.99, 8.21, 8.12, 8.33, 8.24, 8.16, 8.27, 8.19, 8.31});
        TPerfMultiThreadChartDlg p;
        p.SetIndiceMT(188);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Each chart kind in the file is paired with the chart that should show it: efficacite
        // with Chart1 and puissance with Chart3.
        const std::pair<const char*, const char*> graphiques[] = {{"efficacite", "Chart1"}, {"puissance", "Chart3"}};
        for (const auto& [genre, chart] : graphiques) {
            const QList<KVChart::Barre>& attendues = lues[QString::fromLatin1(genre)];
            QCOMPARE(attendues.size(), 13);
            const auto barres = p.findChild<KVChart*>(chart)->Barres();
            QCOMPARE(barres.size(), 14);  // the 13 references, then the tested system
            for (int i = 0; i < 13; ++i) {
                const QByteArray ou = QByteArray(genre) + " " + QByteArray::number(i + 1);
                QVERIFY2(attendues[i].position == i + 1, ou.constData());
                QVERIFY2(barres[i].position == attendues[i].position, ou.constData());
                // On failure the message shows the bar as drawn between « », so a difference in
                // blanks can be seen.
                QVERIFY2(barres[i].libelle == attendues[i].libelle, qPrintable(ou + " : « " + barres[i].libelle + " »"));
                QVERIFY2(barres[i].valeur == attendues[i].valeur, ou.constData());
                QVERIFY2(barres[i].couleur == attendues[i].couleur, ou.constData());
            }
        }
        p.hide();
    }

    void uneSecondeActivationNAjoutePasDeSecondesBarres()
    {
        // Real 4-thread values: the rounded sum 65.8 gives KV-mcpu 66, as in the full run.
        RemplirTable({35.04, 24.61, 24.72, 16.43, 16.48, 16.41, 16.46, 8.21, 8.12, 8.33, 8.24, 8.16, 8.27, 8.19, 8.31});
        TEnvoyerResultatDlg dialogue(QStringLiteral("MT"));
        kv::Formes().publication = &dialogue;
        TPerfMultiThreadChartDlg p;
        p.SetIndiceMT(188);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // The page is left on the third tab, so the test can see whether opening the dialog resets
        // it.
        p.findChild<QTabWidget*>("ExtPageControl1")->setCurrentIndex(2);
        // This snapshot is taken after the page's first activation has already rounded the table.
        // The later comparisons check that no further rounding or appending happens.
        const TableThreads apresPremiere = kv::mt::ResultatsThreads;
        QString indice;
        QStringList valeurs;
        // The dialog opens as a modal from Button4. The handler reads the index and the three
        // values it received, then closes the dialog with Button2.
        test::QuandModal<TEnvoyerResultatDlg>([&](TEnvoyerResultatDlg* d) {
            indice = Texte(d, "Indice");
            valeurs = {d->Valeur, d->Valeur2, d->Valeur3};
            d->findChild<QPushButton*>("Button2")->click();
        });
        // The click blocks until the modal dialog above is closed, so the checks below see the
        // page after it.
        p.findChild<QPushButton*>("Button4")->click();
        kv::Formes().publication = publication.get();

        QCOMPARE(indice, QStringLiteral("188"));
        // Only two values are sent, KV-mt and KV-mcpu, and the third one is empty.
        QCOMPARE(valeurs, (QStringList{"188", "66", ""}));
        // Back on the page as it was left: its tab, same charts, the rounded table unchanged.
        QCOMPARE(p.findChild<QTabWidget*>("ExtPageControl1")->currentIndex(), 2);
        QCOMPARE(p.findChild<KVChart*>("Chart2")->PointsAire().size(), 15);
        QCOMPARE(p.findChild<KVChart*>("Chart1")->Barres().size(), 14);
        QCOMPARE(p.findChild<KVChart*>("Chart3")->Barres().size(), 14);
        QCOMPARE(kv::mt::ResultatsThreads, apresPremiere);
        QCOMPARE(p.IndiceMCPU(), 66);

        // Shown again, the activation runs again: first tab, still the same charts and table.
        p.hide();
        p.show();
        // Hiding and showing again runs the activation once more: it goes back to the first tab
        // but does not add a second set of bars or points.
        QCOMPARE(p.findChild<QTabWidget*>("ExtPageControl1")->currentIndex(), 0);
        QCOMPARE(p.findChild<KVChart*>("Chart2")->PointsAire().size(), 15);
        QCOMPARE(p.findChild<KVChart*>("Chart1")->Barres().size(), 14);
        QCOMPARE(p.findChild<KVChart*>("Chart3")->Barres().size(), 14);
        QCOMPARE(kv::mt::ResultatsThreads, apresPremiere);
        QCOMPARE(p.IndiceMCPU(), 66);
        p.hide();
    }

    void etoilesDeKVmt_data()
    {
        QTest::addColumn<double>("mt");
        QTest::addColumn<int>("etoiles");
        QTest::addColumn<QList<int>>("chiffres");
        // The rows come in pairs on each side of a star boundary (110/111, 200/201, 300/301), plus
        // 151 inside the two-star band. 100 is the floor row, with no star.
        QTest::newRow("100 plancher") << 100.0 << 0 << QList<int>{1, 0, 0};
        QTest::newRow("110") << 110.0 << 0 << QList<int>{1, 1, 0};
        QTest::newRow("111") << 111.0 << 1 << QList<int>{1, 1, 1};
        QTest::newRow("151") << 151.0 << 2 << QList<int>{1, 5, 1};
        QTest::newRow("200") << 200.0 << 2 << QList<int>{2, 0, 0};
        QTest::newRow("201") << 201.0 << 3 << QList<int>{2, 0, 1};
        QTest::newRow("300") << 300.0 << 3 << QList<int>{3, 0, 0};
        QTest::newRow("301") << 301.0 << 4 << QList<int>{3, 0, 1};
    }

    void etoilesDeKVmt()
    {
        QFETCH(double, mt);
        QFETCH(int, etoiles);
        QFETCH(QList<int>, chiffres);
        // Only the first entry and the 4-thread slots are filled. They fix KV-mcpu at 40, so only
        // the KV-mt picture changes from row to row.
        RemplirTable({10, 0, 0, 10, 10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0});
        TPerfMultiThreadChartDlg p;
        p.SetIndiceMT(mt);
        p.show();
        // The star picture is compared pixel by pixel with the one the star form draws for the
        // expected count.
        QVERIFY(MemeImage(p.findChild<QLabel*>("Image1")->pixmap(), ImageEtoiles(*this->etoiles, etoiles)));
        QCOMPARE(Chiffres(&p, {}), chiffres);
        p.hide();
    }

    void etoilesEtChiffresDeKVmcpu_data()
    {
        QTest::addColumn<double>("s");
        QTest::addColumn<int>("etoiles");
        QTest::addColumn<QList<int>>("chiffres");
        // Rows sit on each side of the KV-mcpu star boundaries (30/31, 70/71, 90/91, 200/201).
        // Below 100 the hundreds digit is still shown as 0.
        QTest::newRow("7") << 7.0 << 0 << QList<int>{0, 0, 7};
        QTest::newRow("30") << 30.0 << 0 << QList<int>{0, 3, 0};
        QTest::newRow("31") << 31.0 << 1 << QList<int>{0, 3, 1};
        QTest::newRow("70") << 70.0 << 1 << QList<int>{0, 7, 0};
        QTest::newRow("71") << 71.0 << 2 << QList<int>{0, 7, 1};
        QTest::newRow("90") << 90.0 << 2 << QList<int>{0, 9, 0};
        QTest::newRow("91") << 91.0 << 3 << QList<int>{0, 9, 1};
        QTest::newRow("200") << 200.0 << 3 << QList<int>{2, 0, 0};
        QTest::newRow("201") << 201.0 << 4 << QList<int>{2, 0, 1};
        // Every digit of a four-digit index.
        QTest::newRow("1028") << 1028.0 << 4 << QList<int>{1, 0, 2, 8};
    }

    void etoilesEtChiffresDeKVmcpu()
    {
        QFETCH(double, s);
        QFETCH(int, etoiles);
        QFETCH(QList<int>, chiffres);
        // s is the only non-zero 4-thread value, so the sum is s itself. For 7.0 the page computes
        // 7.0 + 0 + 0 + 0 = 7 and shows the digits 0, 0, 7.
        RemplirTable({10, 0, 0, s, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        TPerfMultiThreadChartDlg p;
        p.SetIndiceMT(100);
        p.show();
        // Every s is a whole number, so converting it to int equals the page's rounded value.
        QCOMPARE(p.IndiceMCPU(), static_cast<int>(s));
        QVERIFY(MemeImage(p.findChild<QLabel*>("Image2")->pixmap(), ImageEtoiles(*this->etoiles, etoiles)));
        QCOMPARE(Chiffres(&p, QStringLiteral("2")), chiffres);
        // Three digits above four (or the reverse): the star pictures still line up.
        auto* image1 = p.findChild<QLabel*>("Image1");
        auto* image2 = p.findChild<QLabel*>("Image2");
        // QTRY_COMPARE retries until the layout has settled. When one index has three digits and
        // the other four, both star pictures must still start at the same x.
        QTRY_COMPARE(image1->mapTo(&p, QPoint()).x(), image2->mapTo(&p, QPoint()).x());
        p.hide();
    }

    void imprimerEcritLeRapportMultithread()
    {
        QStringList ouverts;
        // The hook records the path instead of opening the report, and returns true. It is cleared
        // right after the click, so later tests use the normal opener again.
        kv::DefinirOuvreurFichiers([&ouverts](const QString& c) { ouverts << c; return true; });
        RemplirTable({35.04, 24.61, 24.72, 16.43, 16.48, 16.41, 16.46, 8.21, 8.12, 8.33, 8.24, 8.16, 8.27, 8.19, 8.31});
        TPerfMultiThreadChartDlg p;
        p.SetIndiceMT(188);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.findChild<QPushButton*>("Button1")->click();
        kv::DefinirOuvreurFichiers({});
        const QString d = kv::RepertoireProgramme();
        QCOMPARE(ouverts, QStringList{d + QStringLiteral("perf_mt.htm")});
        QFile page(d + QStringLiteral("perf_mt.htm"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        // Splitting on '\n' leaves the '\r' at the end of each line, so every expected line
        // includes it.
        const QList<QByteArray> lignes = page.readAll().split('\n');
        QCOMPARE(lignes.size(), 20);  // 19 lines, each ending with CR LF
        QCOMPARE(lignes[2], QByteArray("<title>Korvel 2008 : Performances Multithread</title>\r"));
        QCOMPARE(lignes[8], QByteArray("2008 : Performances Multithread</b></font></p>\r"));
        QCOMPARE(lignes[9], QByteArray("<p><font face=\"Arial\" size=\"2\"><img src=\"perf_mt.bmp\" width=\"596\" "
                                       "height=\"234\" border=\"0\"></font></p>\r"));
        // "Résultats de votre système :" in Windows-1252.
        QCOMPARE(lignes[10], QByteArray("<p><font face=\"Arial\" size=\"2\"><b><u>R\xe9sultats de votre syst\xe8me "
                                        ":</u></b></font></p>\r"));
        QCOMPARE(lignes[11], QByteArray("<p><font face=\"Arial\" size=\"2\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>Indice KV-mt\r"));
        // No class label on this page: the italic part is empty.
        QCOMPARE(lignes[12], QByteArray(": &nbsp;188&nbsp;&nbsp;&nbsp;&nbsp;<img src=\"mt_stars.bmp\" align=\"absmiddle\">"
                                        "<br><br></b> &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<i></i>&nbsp;&nbsp;<br><br>\r"));
        QCOMPARE(lignes[13], QByteArray("&nbsp;&nbsp;&nbsp;&nbsp;</font></p>\r"));
        // The chart picture must be written next to the report and be readable, because the page
        // references it with an img tag.
        QVERIFY(!QImage(d + QStringLiteral("perf_mt.bmp")).isNull());
        // KV-mt 188: two stars.
        QCOMPARE(QImage(d + QStringLiteral("mt_stars.bmp")).size(), QSize(60, 30));
        p.hide();
    }

    void aideOuvreLaRubrique210()
    {
        // KV-mt 400 with a KV-mcpu of 40 only serves to build a page. The help button does not
        // depend on these values.
        RemplirTable({10, 0, 0, 10, 10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0});
        TPerfMultiThreadChartDlg p;
        p.SetIndiceMT(400);
        p.show();
        p.findChild<QPushButton*>("Button2")->click();
        auto* fenetre = p.findChild<kv::KVFenetreAide*>();
        QVERIFY(fenetre);
        QVERIFY(fenetre->isVisible());
        // The help window is created as a child of the page, so findChild finds it. It has to load
        // topic 210, and its text must mention KV-mcpu.
        QVERIFY(fenetre->Navigateur()->source().toLocalFile().endsWith(QStringLiteral("/aide/210.html")));
        QVERIFY(fenetre->Navigateur()->toPlainText().contains(QStringLiteral("KV-mcpu")));
        fenetre->close();
        p.hide();
    }

    void modeBatchMemesValeursQueLaPage()
    {
        // The batch program takes the same kernel factory as the page, so it sees the same instant
        // threads and should reach the same indices.
        const auto programme = kv::mt::ProgrammeBatchMT([](int numero) { return NoyauFactice(IndicesRun[numero]); });
        QCOMPARE(programme.codePublication, QStringLiteral("MT"));
        // Empty arguments make the batch run with its default parameter.
        kv::ResultatBatch r = programme.mesurer({});
        kv::Formes().etoiles = etoiles.get();  // the batch used a hidden star form of its own
        // KV-mt and KV-mcpu match the page: 188 and 66.
        QCOMPARE(r.json.value("kv_mt").toInt(), 188);
        QCOMPARE(r.json.value("kv_mcpu").toInt(), 66);
        const QJsonArray threads = r.json.value("threads").toArray();
        const QJsonArray mesures = r.json.value("threads_mesures").toArray();
        // Both arrays hold the 15 kept threads. "threads" holds them rounded to one decimal and
        // "threads_mesures" holds the raw measures (35.04, 16.43).
        QCOMPARE(threads.size(), 15);
        QCOMPARE(mesures.size(), 15);
        const double attendus[] = {35.0, 24.6, 24.7, 16.4, 16.5, 16.4, 16.5, 8.2, 8.1, 8.3, 8.2, 8.2, 8.3, 8.2, 8.3};
        for (int i = 0; i < 15; ++i)
            QCOMPARE(threads[i].toDouble(), attendus[i]);
        QVERIFY(qAbs(mesures[0].toDouble() - 35.04) < 1e-9);
        QVERIFY(qAbs(mesures[3].toDouble() - 16.43) < 1e-9);
        QVERIFY(qAbs(r.json.value("puissance_totale").toDouble() - 65.8) < 1e-9);
        QVERIFY(r.texte.contains(QStringLiteral("Indice KV-mt : 188")));
        QVERIFY(r.texte.contains(QStringLiteral("Indice KV-mcpu : 66")));
        // The values are the same three the page hands to the publication dialog, with the third
        // one empty.
        QCOMPARE((QStringList{r.valeur, r.valeur2, r.valeur3}), (QStringList{"188", "66", ""}));

        // What "&Publier !" would send from these values.
        kv::DemandePublication d;
        d.materiel = QStringLiteral("Core 2 Duo 6600");
        d.valeur = r.valeur;
        d.valeur2 = r.valeur2;
        d.valeur3 = r.valeur3;
        // The request carries the module code, the identifier and the hardware name
        // percent-encoded (spaces become %20), followed by the three values, with v3 empty.
        QCOMPARE(kv::RequetePublication(kv::DescriptionDuModule(QStringLiteral("MT")), d, QStringLiteral("F6M15S11T0")),
                 QStringLiteral("/indices/submit.php?c=MT&i=F6M15S11T0&d=Core%202%20Duo%206600&v=188&v2=66&v3=&o=n&m="));
    }

    void modeBatchRefuseUnParametreInvalide()
    {
        const auto programme = kv::mt::ProgrammeBatchMT([](int numero) { return NoyauFactice(IndicesRun[numero]); });
        // Text that is not a number, zero, a negative number and 999 are all refused. 15000 is
        // accepted below.
        for (const char* v : {"abc", "0", "-5", "999"}) {
            kv::ArgumentsBatch a;
            a.options.insert(QStringLiteral("parametre"), QLatin1String(v));
            bool refuse = false;
            try {
                // The refusal comes as a kv::Erreur thrown by mesurer itself. Any other kind of
                // exception would escape the test.
                programme.mesurer(a);
            } catch (const kv::Erreur&) {
                refuse = true;
            }
            QVERIFY2(refuse, v);
            // On the command line: a usage error (code 2), before anything is measured.
            QString message;
            // The command-line check refuses the same values with return code 2, and its message
            // starts with the program name and the option.
            QCOMPARE(kv::VerifierLigneDeCommande({QStringLiteral("--batch"), QStringLiteral("--parametre"), QLatin1String(v)},
                                                 programme, message),
                     2);
            QVERIFY2(message.startsWith(QStringLiteral("kv_bench_multithread : la valeur de --parametre doit être")),
                     qPrintable(message));
        }
        QString message;
        // A valid parameter passes the check with code 0.
        QCOMPARE(kv::VerifierLigneDeCommande({QStringLiteral("--batch"), QStringLiteral("--parametre"), QStringLiteral("15000")},
                                             programme, message),
                 0);
    }
};

int main(int argc, char** argv)
{
    // The application object is created before any widget and lives until every test slot has run.
    kv::KVApplication app(argc, argv);
    TestBenchMultiThread t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kv_bench_multithread.moc"
