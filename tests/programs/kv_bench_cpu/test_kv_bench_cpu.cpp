// The processor benchmark's pages driven through their widgets, with instant fake kernels.
#include "programs/kv_bench_cpu/BatchCPU.h"
#include "programs/kv_bench_cpu/KI99_FamillesCPU.h"
#include "programs/kv_bench_cpu/KI99_PerfCPUChartDlg.h"
#include "programs/kv_bench_cpu/KI99_PerfCPUDlg.h"
#include "programs/kv_bench_cpu/KI99_PerfCPUInfoDlg.h"
#include "common/KVBatch.h"
#include "common/noyau/KV99_COMPerf.h"
#include "common/KVApplication.h"
#include "common/KVBureau.h"
#include "common/KVChart.h"
#include "common/KVChiffreAnime.h"
#include "common/KVCouleurs.h"
#include "common/noyau/KVFormes.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "platform/KVCpuId.h"
#include "tests/support/OutilsQt.h"
#include "tests/support/ServeurHttpTest.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using kv::KVChart;
using kv::KVChiffreAnime;
using kv::TEnvoyerResultatDlg;
using kv::TEtoileDlg;
using namespace kv::cpu;

namespace {

using test::Texte;

// Rates that give chosen indices: the reference machine's rates times a factor.
kv::cpu::NoyauxCPU NoyauxFactices(double facteurALU, double facteurFPU, std::vector<QString>* appels = nullptr)
{
    // The three callbacks fill `NoyauxCPU` in the order Dhrystone, Whetstone, Livermore. Each
    // returns the reference rate times its factor without doing any work. When `appels` is given,
    // each call is logged as text, with the bool printed as 0 or 1. The pointer is copied into the
    // lambdas, so the vector must outlive them.
    return {[=](double x) {
                if (appels)
                    appels->push_back(QStringLiteral("Dhrystone(%1)").arg(x));
                return 1287785.78 * facteurALU;
            },
            [=](bool single, double x) {
                if (appels)
                    appels->push_back(QStringLiteral("Whetstone(%1,%2)").arg(single).arg(x));
                return 524779.59 * facteurFPU;
            },
            [=](bool single, double x) {
                if (appels)
                    appels->push_back(QStringLiteral("LivermoreLoops(%1,%2)").arg(single).arg(x));
                return 104.43 * facteurFPU;
            }};
}

// Factors of the batch tests: KV-alu 100, KV-fpu 30, KV-cpu Round(80 + 6) = 86, three values
// and three classes that differ.
constexpr double FacteurALU = 3.0;
// `main` uses the same two factors for the batch subprocess, so that run also yields 86 / 100 /
// 30.
constexpr double FacteurFPU = 0.9;

} // namespace

// QTest runs the private slots in declaration order. The two dialogs are created once and kept for
// the whole run.
class TestBenchCPU : public QObject {
    Q_OBJECT

    std::unique_ptr<TEtoileDlg> etoiles;
    std::unique_ptr<TEnvoyerResultatDlg> publication;

private slots:
    // Registers the star and publication dialogs in `kv::Formes()`, where the pages find them. The
    // `unique_ptr`s keep them alive until the test object is destroyed.
    void initTestCase()
    {
        etoiles = std::make_unique<TEtoileDlg>();
        publication = std::make_unique<TEnvoyerResultatDlg>(QStringLiteral("CPU"));
        kv::Formes().etoiles = etoiles.get();
        kv::Formes().publication = publication.get();
    }

    void parcoursCompletAvecNoyauxInstantanes()
    {
        TPerfCPUInfoDlg intro;
        std::vector<QString> appels;
        // A snapshot of the test page taken as a kernel starts: which label is bold, which bullets
        // show, and the status text.
        struct Vu { bool aluGras, fpuGras, puce1, puce2; QString statut; };
        std::vector<Vu> vus;
        auto noyaux = NoyauxFactices(2, 2, &appels);
        TPerfCPUDlg* page = nullptr;
        auto noter = [&] {
            vus.push_back({page->findChild<QLabel*>("LabelALU")->font().bold(),
                           page->findChild<QLabel*>("LabelFPU")->font().bold(),
                           !page->findChild<QLabel*>("puceTest1")->isHidden(),
                           !page->findChild<QLabel*>("puceTest2")->isHidden(), Texte(page, "Status")});
        };
        // The copied `dhry` is called inside the wrapper; calling `noyaux.dhrystone` there would
        // recurse into the wrapper itself.
        auto dhry = noyaux.dhrystone;
        noyaux.dhrystone = [&, dhry](double x) {
            noter();
            test::Capturer(page, QStringLiteral("cpu-2-test-alu"));
            return dhry(x);
        };
        // Whetstone is wrapped the same way but Livermore is not, so exactly two snapshots are
        // expected.
        auto whet = noyaux.whetstone;
        noyaux.whetstone = [&, whet](bool s, double x) {
            noter();
            return whet(s, x);
        };
        // The wrapped kernels are installed before construction. `page` is set right after and
        // before any kernel runs, so `noter` never sees null.
        TPerfCPUDlg test(noyaux);
        page = &test;
        intro.DefinirPageTest(&test);
        QCOMPARE(test.windowTitle(), QStringLiteral("Test de performances du Processeur"));
        QCOMPARE(Texte(&test, "LabelALU"), QStringLiteral("Test ALU  (Unité arithmétique et logique) "));
        QCOMPARE(Texte(&test, "LabelFPU"), QStringLiteral("Test FPU  (Unité de traitement à virgule flottante)"));
        QCOMPARE(Texte(&test, "LabelALUNote"), QStringLiteral("( instructions générales, logique, arithmétique sur entiers, ... )"));
        QCOMPARE(Texte(&test, "LabelFPUNote"), QStringLiteral("( traitements sur flottants, fonctions trigonométriques, ... ) "));
        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));
        test::Capturer(&intro, QStringLiteral("cpu-1-introduction"));

        // What the results page showed, read while it is modal. `barres` holds the bar count of
        // each of the three charts.
        struct Resultat { bool vu = false; QString indices, appreciation, famille; bool radio = false; int barres[3] = {}; };
        Resultat r;
        // When the results page opens, this reads it, waits for its animation timer, captures each
        // tab, then clicks `Button5`. The checks below expect both windows hidden afterwards.
        test::QuandModal<TPerfCPUChartDlg>([&](TPerfCPUChartDlg* p) {
            r.vu = true;
            r.indices = Texte(p, "Indices");
            r.appreciation = Texte(p, "Appreciation");
            r.famille = Texte(p, "Famille");
            r.radio = p->findChild<QRadioButton*>("RadioAthlonXP")->isChecked();
            for (int i = 0; i < 3; ++i)
                r.barres[i] = static_cast<int>(p->findChild<KVChart*>(QStringLiteral("Chart%1").arg(i + 1))->Barres().size());
            // Waits up to 5 s for the counter animation timer to stop before capturing.
            QTRY_VERIFY_WITH_TIMEOUT(!p->Minuterie()->isActive(), 5000);
            auto* onglets = p->findChild<QTabWidget*>("PageControl1");
            for (int i = 0; i < onglets->count(); ++i) {
                onglets->setCurrentIndex(i);
                QTest::qWait(50);
                test::Capturer(p, QStringLiteral("cpu-3-resultats-onglet%1").arg(i + 1));
            }
            p->findChild<QPushButton*>("Button5")->click();
        });
        const auto indiceAvant = kv::IndiceCPU;
        // Runs the whole benchmark: the kernels first, then the results page handled above. The
        // checks below read what was recorded.
        intro.findChild<QPushButton*>("Button2")->click();
        Q_UNUSED(indiceAvant);

        // The kernels with the benchmark's parameters, in order: 1 Dhrystone, 1 Whetstone, 6 Livermore.
        QStringList attendus{QStringLiteral("Dhrystone(200000)"), QStringLiteral("Whetstone(0,100000)")};
        // Six Livermore calls follow the Dhrystone and Whetstone calls.
        for (int i = 0; i < 6; ++i)
            attendus << QStringLiteral("LivermoreLoops(0,15000)");
        QCOMPARE(QStringList(appels.begin(), appels.end()), attendus);

        // Before Dhrystone: ALU bold and no bullets. Before Whetstone: FPU bold and bullet 1
        // shown.
        QCOMPARE(vus.size(), std::size_t(2));
        QVERIFY(vus[0].aluGras && !vus[0].fpuGras && !vus[0].puce1 && !vus[0].puce2);
        QVERIFY(vus[0].statut.startsWith(QStringLiteral("Korvel évalue les performances l'ALU du processeur (unité arithmétique et logigue).\n\n")));
        QVERIFY(!vus[1].aluGras && vus[1].fpuGras && vus[1].puce1 && !vus[1].puce2);
        QVERIFY(vus[1].statut.endsWith(QStringLiteral("\n\nLes performances de la FPU sont importantes pour les logiciels de modélisations 3D, de CAO et certains jeux 3D.")));

        // Twice the reference rates: 67 everywhere.
        QCOMPARE(test.FIndiceALU, 67);
        QCOMPARE(test.FIndiceFPU, 67);
        QCOMPARE(test.FIndiceCPU, 67);
        // The global `kv::IndiceCPU` also receives KV-cpu.
        QCOMPARE(kv::IndiceCPU, 67);
        QVERIFY(r.vu);
        QCOMPARE(r.indices, QStringLiteral("KV-cpu = 67  -  KV-alu = 67  -  KV-fpu = 67"));
        QCOMPARE(r.appreciation, QStringLiteral("Performances moyennes"));
        // 67 is not above 80, so Athlon XP is the default family, as in the data rows below.
        QVERIFY(r.radio);
        QCOMPARE(r.famille, QStringLiteral("Performances de votre processeur comparées aux processeurs de type Athlon XP"));
        QVERIFY(r.barres[0] > 1 && r.barres[1] > 1 && r.barres[2] > 1);
        QVERIFY(!test.isVisible());
        QVERIFY(!intro.isVisible());
    }

    // Each bound of the class table (> 150, > 95, > 85, > 70, > 40) and of the default family
    // (> 95, > 80), with the index just below and just above it.
    void famillePardefautEtClasse_data()
    {
        // One row per KV-cpu value, with the family radio expected checked by default, the class
        // text and the star count.
        QTest::addColumn<int>("cpu");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<int>("etoiles");
        struct Ligne { int cpu; const char* radio; const char* classe; int etoiles; };
        // The default family's bounds (80/81, 95/96) and the two ends of the ladder; the ladder's
        // own bounds are checked once, in tests/kernels/classes.
        const Ligne lignes[] = {
            {39, "RadioAthlonXP", "Faibles performances", 0},
            {80, "RadioAthlonXP", "Bonnes performances", 1},
            {81, "RadioPentium4", "Bonnes performances", 1},
            {95, "RadioPentium4", "Très bonnes performances", 2},
            {96, "RadioBarton", "Excellentes performances", 3},
            {151, "RadioBarton", "Performances exceptionnelles", 4},
        };
        // Each row is named after its index, for example "96".
        for (const Ligne& l : lignes)
            QTest::addRow("%d", l.cpu) << l.cpu << l.radio << QString::fromUtf8(l.classe) << l.etoiles;
    }

    // The results page and the batch mode rate KV-cpu with the same ladder.
    void famillePardefautEtClasse()
    {
        QFETCH(int, cpu);
        QFETCH(QString, radio);
        QFETCH(QString, classe);
        QFETCH(int, etoiles);
        TPerfCPUChartDlg p;
        // All three indices are equal, so the class and the default family depend only on `cpu`.
        p.SetIndices(cpu, cpu, cpu);
        p.show();
        QCOMPARE(Texte(&p, "Appreciation"), classe);
        // The star image must match `ImageEtoiles` for that count in both size and pixels.
        const QPixmap image = p.findChild<QLabel*>("Image1")->pixmap();
        QCOMPARE(image.size(), ImageEtoiles(*this->etoiles, etoiles).size());
        QCOMPARE(image.toImage(), ImageEtoiles(*this->etoiles, etoiles).toImage());
        // Exactly one family radio may be checked.
        int coches = 0;
        for (auto* b : p.findChildren<QRadioButton*>())
            coches += b->isChecked();
        QCOMPARE(coches, 1);
        QVERIFY(p.findChild<QRadioButton*>(radio)->isChecked());
        QCOMPARE(p.findChild<QTabWidget*>("PageControl1")->currentIndex(), 0);
        p.hide();

        // Rates three hundredths of the index times the reference ones give KV-alu = KV-fpu = KV-cpu.
        const kv::ResultatBatch r = kv::cpu::ProgrammeBatchCPU(NoyauxFactices(cpu * 0.03, cpu * 0.03)).mesurer({});
        QCOMPARE(r.json.value("kv_cpu").toInt(), cpu);
        QCOMPARE(r.json.value("appreciation").toString(), classe);
        QVERIFY(r.texte.contains(QStringLiteral("Appréciation : ") + classe));
    }

    void chaqueFamilleRemplitLesTroisGraphiques()
    {
        // The arguments are in the order ALU, FPU, CPU, as the `Indices` text below shows.
        TPerfCPUChartDlg p;
        p.SetIndices(30, 25, 29);
        p.show();
        QCOMPARE(Texte(&p, "Indices"), QStringLiteral("KV-cpu = 29  -  KV-alu = 30  -  KV-fpu = 25"));
        // Charts 1 to 3 show the general, ALU and FPU lists.
        KVChart* charts[] = {p.findChild<KVChart*>("Chart1"), p.findChild<KVChart*>("Chart2"), p.findChild<KVChart*>("Chart3")};
        const char* titres[] = {"Famille", "FamilleALU", "FamilleFPU"};
        // Two passes in a different order: switching always leaves exactly the new family's bars.
        auto familles = kv::cpu::FamillesCPU();
        for (int passe = 0; passe < 2; ++passe) {
            for (std::size_t k = 0; k < familles.size(); ++k) {
                // The second pass walks the families in reverse, so each switch starts from a
                // different previous family.
                const auto& f = familles[passe == 0 ? k : familles.size() - 1 - k];
                auto* radio = p.findChild<QRadioButton*>(QLatin1String(f.radio));
                QVERIFY2(radio, f.radio);
                QCOMPARE(radio->text(), QString::fromUtf8(f.legende));
                QTest::mouseClick(radio, Qt::LeftButton);
                QVERIFY(radio->isChecked());
                const std::span<const kv::cpu::BarreReference> listes[] = {f.general, f.alu, f.fpu};
                const int votre[] = {f.positionVotreGeneral, f.positionVotreALU, f.positionVotreFPU};
                const int valeurs[] = {29, 30, 25};
                const char* libelles[] = {"Votre Processeur", "Votre Processeur (ALU)", "Votre Processeur (FPU)"};
                const char* textesTitres[] = {f.titreGeneral, f.titreALU, f.titreFPU};
                const QColor reference = kv::CouleurDepuisBGR(f.couleurBGR);
                for (int c = 0; c < 3; ++c) {
                    QCOMPARE(Texte(&p, QLatin1String(titres[c])), QString::fromUtf8(textesTitres[c]));
                    const auto barres = charts[c]->Barres();
                    // Each chart holds the family's references plus one last bar for the tested
                    // machine.
                    QCOMPARE(barres.size(), qsizetype(listes[c].size() + 1));
                    for (std::size_t i = 0; i < listes[c].size(); ++i) {
                        const auto& b = barres[static_cast<qsizetype>(i)];
                        QCOMPARE(b.libelle, QString::fromUtf8(listes[c][i].libelle));
                        QCOMPARE(b.valeur, double(listes[c][i].valeur));
                        QCOMPARE(b.position, listes[c][i].position);
                        QCOMPARE(b.couleur, reference);
                    }
                    QCOMPARE(barres.back().libelle, QString::fromUtf8(libelles[c]));
                    QCOMPARE(barres.back().valeur, double(valeurs[c]));
                    QCOMPARE(barres.back().position, votre[c]);
                    QCOMPARE(barres.back().couleur, kv::CouleurVotreMachine());
                }
            }
        }
        // The families drawn in CouleurReference, the others in silver.
        for (const auto& f : familles) {
            // This cross-checks the colour constants against the three Pentium families pinned in
            // `test_familles_cpu.cpp`.
            const bool ref = QByteArray(f.radio) == "RadioPentium" || QByteArray(f.radio) == "RadioPentiumII"
                             || QByteArray(f.radio) == "RadioPentiumIII";
            QCOMPARE(f.couleurBGR, ref ? kv::BGR_Reference : kv::BGR_Argent);
        }
        // Athlon64 / X2: the tested machine's FPU bar one row lower than the others.
        QTest::mouseClick(p.findChild<QRadioButton*>("RadioBarton"), Qt::LeftButton);
        // Athlon64 / X2: reference lists of 10, 10 and 9 put the tested machine at 11, 11 and 10.
        QCOMPARE(charts[0]->Barres().back().position, 11);
        QCOMPARE(charts[1]->Barres().back().position, 11);
        QCOMPARE(charts[2]->Barres().back().position, 10);
        p.hide();
    }

    void imprimerEcritLeRapportDuProcesseur()
    {
        QStringList ouverts;
        // Records the path instead of opening a file. It is reset to empty at the end of this
        // test.
        kv::DefinirOuvreurFichiers([&ouverts](const QString& c) { ouverts << c; return true; });
        TPerfCPUChartDlg p;
        p.SetIndices(30, 25, 29);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.findChild<QPushButton*>("Button1")->click();
        const QString d = kv::RepertoireProgramme();
        QCOMPARE(ouverts, QStringList{d + QStringLiteral("perf_cpu.htm")});
        QFile page(d + QStringLiteral("perf_cpu.htm"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QFile dore(QStringLiteral(KV_DONNEES_COMMUNES "/perf_cpu.htm"));
        QVERIFY(dore.open(QIODevice::ReadOnly));
        // The written report must match the stored reference file byte for byte.
        QCOMPARE(page.readAll(), dore.readAll());
        QVERIFY(!QImage(d + QStringLiteral("perf_cpu.bmp")).isNull());
        QCOMPARE(QImage(d + QStringLiteral("cpu_stars.bmp")).size(), QSize(30, 30));
        kv::DefinirOuvreurFichiers({});
        p.hide();
    }

    void publierDonneLesTroisIndicesSansRejouerLActivation()
    {
        TPerfCPUChartDlg p;
        // ALU 120, FPU 40, CPU 104, so the published index is 104.
        p.SetIndices(120, 40, 104);
        p.show();
        // Another family is picked before publishing, to check that the choice survives the
        // dialog.
        QTest::mouseClick(p.findChild<QRadioButton*>("RadioCeleron"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!p.Minuterie()->isActive(), 5000);
        QString indice;
        QStringList valeurs;
        // Reads the publication dialog, then closes it with `Button2`.
        test::QuandModal<TEnvoyerResultatDlg>([&](TEnvoyerResultatDlg* d) {
            indice = Texte(d, "Indice");
            valeurs = {d->Valeur, d->Valeur2, d->Valeur3};
            d->findChild<QPushButton*>("Button2")->click();
        });
        p.findChild<QPushButton*>("Button4")->click();
        QCOMPARE(indice, QStringLiteral("104"));
        // Publication order is KV-cpu, KV-alu, KV-fpu.
        QCOMPARE(valeurs, (QStringList{"104", "120", "40"}));
        // Back on the page as it was left: the family chosen, the counter at the index, not
        // counting again.
        QVERIFY(!p.findChild<QRadioButton*>("RadioBarton")->isChecked());
        QVERIFY(p.findChild<QRadioButton*>("RadioCeleron")->isChecked());
        QCOMPARE(p.Compteur(), 104);
        QVERIFY(!p.Minuterie()->isActive());
        test::Capturer(&p, QStringLiteral("cpu-resultats-apres-publication"));
        // 104 on the counter gives the digit frames 1, 0 and 4.
        QCOMPARE(p.findChild<KVChiffreAnime*>("Centaine")->frame(), 1);
        QCOMPARE(p.findChild<KVChiffreAnime*>("Dizaine")->frame(), 0);
        QCOMPARE(p.findChild<KVChiffreAnime*>("Unite")->frame(), 4);
        p.hide();
    }

    // Unequal fake rates (KV-alu 100, KV-fpu 30, KV-cpu 86): a swap of two indices shows.
    void modeTexteMemesIndicesEtMotsJson()
    {
        const auto programme = kv::cpu::ProgrammeBatchCPU(NoyauxFactices(FacteurALU, FacteurFPU));
        const kv::ResultatBatch r = programme.mesurer({});
        // 3 × 100 / 3 = 100, 0.9 × 100 / 3 = 30, and 0.8 × 100 + 0.2 × 30 = 86.
        QCOMPARE(r.json.value("kv_alu").toInt(), 100);
        QCOMPARE(r.json.value("kv_fpu").toInt(), 30);
        QCOMPARE(r.json.value("kv_cpu").toInt(), 86);
        QCOMPARE(r.json.value("dhrystone").toDouble(), 1287785.78 * FacteurALU);
        QCOMPARE(r.json.value("whetstone").toDouble(), 524779.59 * FacteurFPU);
        QCOMPARE(r.json.value("livermore").toDouble(), 104.43 * FacteurFPU);
        // The class of KV-cpu, not of KV-alu (Excellentes) nor of KV-fpu (Faibles).
        QCOMPARE(r.json.value("appreciation").toString(), QStringLiteral("Très bonnes performances"));
        // `valeur`, `valeur2` and `valeur3` follow the publication order: CPU, ALU, FPU.
        QCOMPARE((QStringList{r.valeur, r.valeur2, r.valeur3}), (QStringList{"86", "100", "30"}));
        for (const char* ligne : {"Indice KV-alu : 100", "Indice KV-fpu : 30", "Indice KV-cpu : 86"})
            QVERIFY2(r.texte.contains(QString::fromUtf8(ligne)), ligne);
    }

    // The batch mode of this test program (main below: the same fake kernels) publishes to a
    // server on 127.0.0.1: the exact request, with v = KV-cpu, v2 = KV-alu, v3 = KV-fpu.
    void modeTextePublieLesTroisIndicesDansLOrdre()
    {
        // The server answers every request with status 200 and body "ok".
        kv::ServeurHttpTest serveur(kv::ReponseHttpTest{200, {}, "ok", {}});
        QProcess batch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Sends the child's publication to the local server instead of the default one.
        env.insert(QStringLiteral("KORVEL_SERVEUR_RESULTATS"), QString::fromStdString(serveur.url("")));
        batch.setProcessEnvironment(env);
        // Restarts this executable with `--batch`, which `main` routes to `ExecuterBatch` with the
        // fake kernels.
        batch.start(QCoreApplication::applicationFilePath(),
                    {"--batch", "--json", "--publier", "--materiel", "Core 2 Duo 6600", "--email", "moi@exemple.fr"});
        QVERIFY(batch.waitForFinished(60000));
        QCOMPARE(batch.exitStatus(), QProcess::NormalExit);
        QVERIFY2(batch.exitCode() == 0, batch.readAllStandardError().constData());

        // One object per line: the results, then the publication.
        const QList<QByteArray> lignes = batch.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(lignes.size(), 2);
        const QJsonObject o = QJsonDocument::fromJson(lignes[0]).object();
        QCOMPARE(o.value("kv_cpu").toInt(), 86);
        QCOMPARE(o.value("kv_alu").toInt(), 100);
        QCOMPARE(o.value("kv_fpu").toInt(), 30);
        QVERIFY(QJsonDocument::fromJson(lignes[1]).object().value("publication").toObject().value("reussi").toBool());

        const auto requetes = serveur.requetes();
        QCOMPARE(requetes.size(), std::size_t(1));
        // In the query, spaces become %20 and "@" becomes %40, and `i` carries the machine's CPU
        // signature.
        const std::string cible = "/indices/submit.php?c=CPU&i=" + kv::TexteSignature(kv::LireSignatureCpu())
                                  + "&d=Core%202%20Duo%206600&v=86&v2=100&v3=30&o=n&m=moi%40exemple.fr";
        const std::string tete = "GET " + cible + " HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(serveur.port())
                                 + "\r\nUser-Agent: Mozilla/3.0 (compatible)\r\n"
                                   "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n\r\n";
        QCOMPARE(QString::fromStdString(requetes[0]), QString::fromStdString(tete));
    }
};

// Batch mode is checked before the application object is created, so the child run never builds a
// Qt test application.
int main(int argc, char** argv)
{
    // Started again by modeTextePublieLesTroisIndicesDansLOrdre: the real batch run on fake kernels.
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::cpu::ProgrammeBatchCPU(NoyauxFactices(FacteurALU, FacteurFPU)));
    kv::KVApplication app(argc, argv);
    TestBenchCPU t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kv_bench_cpu.moc"
