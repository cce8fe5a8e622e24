// The weak point finder: expectations, percentages and conclusion lines over tables of indices,
// the triangle, the results page, and the whole analysis driven through the benchmarks' own test
// pages with instant fake measurements (order, drive code 128, bullets and status texts, results
// page), the drive that cannot be read and the errors that end the program.
#include "programs/kv_expert_weakpoint/BatchPointsFaibles.h"
#include "programs/kv_expert_weakpoint/KV_AnalysePointsFaibles.h"
#include "programs/kv_expert_weakpoint/KV_ExpertWeakPointFinderChartDlg.h"
#include "programs/kv_expert_weakpoint/KV_ExpertWeakPointInfoDlg.h"
#include "common/noyau/KV99_COMPerf.h"
#include "common/KVAide.h"
#include "common/KVApplication.h"
#include "common/KVChart.h"
#include "common/KVCurseur.h"
#include "kernels/cpu/KV2000_PerfCPU.h"
#include "kernels/disk/KV_MesuresDisque.h"
#include "kernels/video2d/KVFenetreX11.h"
#include "platform/KVErreur.h"
#include "tests/support/NoyauxExpertsFactices.h"
#include "tests/support/OutilsQt.h"

#include <QJsonArray>
#include <QLabel>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>

using namespace kv::weakpoint;
using test::Gras;
using test::Guetteur;
using test::Texte;
using test::Visible;

namespace {

// The six processor judgements, indexed by the "ligne" column of attentes_data. The rows there put
// index 0 above 110, 1 for 91 to 110, 2 for 86 to 90, 3 for 66 to 85, 4 for 41 to 65 and 5 for 40
// and below. The analysis must produce them byte for byte as its first line.
const char* const LigneCpu[] = {
    "- Votre processeur est extrêmement performant",
    "- Votre processeur est très performant",
    "- Votre processeur est performant",
    "- Votre processeur est moyennenement performant, upgradez vers un Athlon64 ou AthlonX2 (>=3200) ou équivalent.",
    "- Votre processeur est peu performant vers un Athlon64 ou AthlonX2 (>=3200) ou équivalent.",
    "- Votre processeur est très peu performant vers un Athlon64 ou AthlonX2 (>=3200) ou équivalent.",
};
// Memory ladder as lignesDesComposants_data checks it: above 300 % gives this line, 91 to 300 %
// "cohérentes", 51 to 90 % too weak, 50 % and below very weak.
const char* const MemoireExcellente =
    "- Les performances de votre mémoire sont excellentes et cohérentes avec la génération du processeur.";
const char* const MemoireCoherente = "- Les performances de votre mémoire sont cohérentes";
const char* const MemoireFaible = "- Les performances de votre mémoire sont déséquilibrées (trop faibles)";
const char* const MemoireTresFaible = "- Les performances de votre mémoire sont fortement déséquilibres (très faibles)";
// Hard disk ladder: above 120 % excellent, 91 to 120 % coherent, 51 to 90 % too weak, 50 % and
// below very weak. The rungs sit lower than memory's, where excellence starts only above 300 %.
const char* const DisqueExcellent =
    "- Les performances de votre disque dur sont excellentes et cohérentes avec votre configuration";
const char* const DisqueCoherent = "- Les performances de votre disque dur sont cohérentes";
const char* const DisqueFaible = "- Les performances de votre disque dur sont déséquilibrées (trop faibles), upgradez vers "
                                 "un disque rapide à 7200tr/min.";
const char* const DisqueTresFaible = "- Les performances de votre disque dur sont fortement déséquilibrées (très faibles), "
                                     "upgradez vers un disque rapide à 7200tr/min.";
// The video ladder has no "excellent" rung, so even 1000 % stays coherent. 91 % and above is
// coherent, 51 to 90 % too weak, 50 % and below very weak.
const char* const VideoCoherente = "- Les performances de votre carte vidéo sont cohérentes";
const char* const VideoFaible = "- Les performances de votre carte vidéo sont déséquilibrées (trop faibles), upgradez vers "
                                "une carte vidéo GeForce 8600 GT ou GeForce 8800 GTS ou supérieur";
const char* const VideoTresFaible = "- Les performances de votre carte vidéo sont fortement déséquilibrées (très faibles)";

// What the fake kernels give, and the indices the real formulas make of them.
constexpr test::ValeursFactices Valeurs{};
// The fake kernels' memory index, average access, average transfer and 2D index. Expected results
// are rebuilt from these through the same formulas the program uses, so the tests follow the fakes
// if they change.
constexpr std::int32_t IndiceMemFactice = Valeurs.indiceMem, AccesMoyen = Valeurs.accesMoyen,
                       TransfertMoyen = Valeurs.transfertMoyen, IndiceVideoFactice = Valeurs.indiceVideo;

// Gives the processor index the fake dhrystone, whetstone and livermore values lead to, so the
// chained and batch runs can predict KV-cpu.
std::int32_t CpuAttendu()
{
    return Valeurs.CpuAttendu();
}

using Appel = test::AppelNoyau;
using Journal = test::JournalNoyaux;

// Refusals and failures that the fake kernels are told to produce. A reason given here makes that
// check fail with that text, as disqueIllisible and modeBatch expect. videoEchoue makes the 2D
// test window fail.
struct Options {
    std::string raisonDisque;        // from the first check
    // Lets the first check pass and the drive fail only at the second "verifier" call, made once
    // the hard disk page is reached.
    std::string raisonDisqueEnPage;  // from the hard disk page's own check
    std::string raisonAffichage;
    bool videoEchoue = false;
};

// Builds the fake kernels and records, at each kernel call, the title, status text and bullets of
// whichever benchmark page is visible. intro points to a pointer because the dialog is built from
// these kernels, so its address exists only after construction. Until the caller sets it, the
// observer records nothing.
kv::experts::NoyauxExperts Factices(Journal* j, TPerfCPUInfoDlg** intro, Options o = {})
{
    const auto observer = [intro](Appel& a) {
        // Null while the dialog is being built and in tests that never set it, such as
        // textesDeLIntroduction.
        if (!*intro)
            return;
        // Only the visible page is read. Hidden pages and the 2D step therefore leave the call's
        // page and status empty, which is what the video2D row and the first "verifier" call
        // expect.
        for (kv::TKVPageTest* p : std::initializer_list<kv::TKVPageTest*>{
                 &(*intro)->PerfCPUDlg(), &(*intro)->PerfMemoireDlg(), &(*intro)->PerfHDDlg()})
            if (p->isVisible())
                test::LireEtatPage(p, {},
                                   p->findChild<QLabel*>(QStringLiteral("Statut")) ? QStringLiteral("Statut")
                                                                                  : QStringLiteral("Status"),
                                   5, a);
    };
    return test::NoyauxFactices(j, observer, Valeurs,
                                {{o.raisonDisque, o.raisonDisqueEnPage}, o.raisonAffichage, o.videoEchoue, false});
}

// The four indices are globals shared by every slot and by the program. Zeroing them first means a
// later check that one is still 0 proves the run under test wrote nothing.
void RemettreAZero()
{
    kv::IndiceCPU = kv::IndiceMem = kv::IndiceHD = kv::IndiceVideo2D = 0;
}

// Kernel calls of a full windowed run, in order: drive check, display check, the processor's
// dhrystone, whetstone and six livermore passes, two memory sweeps, the hard disk page's own drive
// check, its parameters, four disk measurements, then the 2D test. Failure tests compare against
// prefixes of it: mid(0, 11) ends at debitCopie and mid(0, 13) at the second "verifier".
const QStringList AppelsComplets{"verifier",   "verifierAffichage", "dhrystone",   "whetstone",  "livermore",
                                 "livermore",  "livermore",         "livermore",   "livermore",  "livermore",
                                 "debitCopie", "debitsCacheRapide", "verifier",    "parametres", "accesMoyen",
                                 "accesMax",   "transfertMoyen",    "transfertMax", "video2D"};

} // namespace

// QTest runs the private slots in declaration order, and each xxx_data slot feeds its rows to the
// slot of the same name.
class TestExpertWeakPoint : public QObject {
    Q_OBJECT

private slots:
    // The expectation row at each edge of the processor ladder, with its line.
    void attentes_data()
    {
        QTest::addColumn<int>("cpu");
        QTest::addColumn<QList<int>>("attendus");
        QTest::addColumn<int>("ligne");
        // Each pair of rows straddles one rung of the processor ladder, for example 111 and 110 on
        // either side of the top rung. The list holds the memory, hard disk and video expectations
        // for that rung.
        QTest::newRow("111") << 111 << QList<int>{200, 100, 80} << 0;
        QTest::newRow("110") << 110 << QList<int>{100, 100, 60} << 1;
        QTest::newRow("91") << 91 << QList<int>{100, 100, 60} << 1;
        QTest::newRow("90") << 90 << QList<int>{50, 90, 50} << 2;
        QTest::newRow("86") << 86 << QList<int>{50, 90, 50} << 2;
        QTest::newRow("85") << 85 << QList<int>{45, 80, 40} << 3;
        QTest::newRow("66") << 66 << QList<int>{45, 80, 40} << 3;
        QTest::newRow("65") << 65 << QList<int>{15, 65, 20} << 4;
        QTest::newRow("41") << 41 << QList<int>{15, 65, 20} << 4;
        QTest::newRow("40") << 40 << QList<int>{8, 50, 10} << 5;
        QTest::newRow("0") << 0 << QList<int>{8, 50, 10} << 5;
    }

    void attentes()
    {
        QFETCH(int, cpu);
        QFETCH(QList<int>, attendus);
        QFETCH(int, ligne);
        // Only the processor index is non-zero, so only the expectations and the first line depend
        // on the row.
        const Analyse a = Analyser(cpu, 0, 0, 0);
        QCOMPARE(a.FIndiceCPU, cpu);
        QCOMPARE((QList<int>{a.FAttenduMem, a.FAttenduHD, a.FAttenduVideo}), attendus);
        QCOMPARE(a.lignes.value(0), QString::fromUtf8(LigneCpu[ligne]));
    }

    // Each component's ladder at its edges.
    void lignesDesComposants_data()
    {
        QTest::addColumn<int>("composant");
        QTest::addColumn<int>("pourcentage");
        QTest::addColumn<QString>("ligne");
        // composant is 0 for memory, 1 for disk and 2 for video. The order must match both noms
        // below and the echelles array in lignesDesComposants.
        const struct {
            int composant;
            int pourcentage;
            const char* ligne;
        } lignes[] = {
            {0, 301, MemoireExcellente}, {0, 300, MemoireCoherente}, {0, 91, MemoireCoherente},
            {0, 90, MemoireFaible},      {0, 51, MemoireFaible},     {0, 50, MemoireTresFaible},
            {0, 0, MemoireTresFaible},   {1, 121, DisqueExcellent},  {1, 120, DisqueCoherent},
            {1, 91, DisqueCoherent},     {1, 90, DisqueFaible},      {1, 51, DisqueFaible},
            {1, 50, DisqueTresFaible},   {2, 91, VideoCoherente},    {2, 90, VideoFaible},
            {2, 51, VideoFaible},        {2, 50, VideoTresFaible},   {2, 1000, VideoCoherente},
        };
        const char* noms[] = {"mémoire", "disque", "vidéo"};
        // addRow builds names such as "mémoire 301", so a failure names the component and the
        // percentage.
        for (const auto& l : lignes)
            QTest::addRow("%s %d", noms[l.composant], l.pourcentage)
                << l.composant << l.pourcentage << QString::fromUtf8(l.ligne);
    }

    void lignesDesComposants()
    {
        QFETCH(int, composant);
        QFETCH(int, pourcentage);
        QFETCH(QString, ligne);
        // Spans over the program's own ladders. LigneDe must pick the line for a percentage by
        // walking these rungs, so the boundary rows pin each comparison's strictness.
        const std::span<const LigneComposant> echelles[] = {LignesMemoire, LignesDisque, LignesVideo};
        QCOMPARE(LigneDe(echelles[composant], pourcentage), ligne);
    }

    // Percentages: the product in 64 bits, the quotient rounded half to even, and the lines they
    // choose through the whole analysis.
    void pourcentages_data()
    {
        // Columns: indices are KV-cpu, KV-mem, KV-hd and KV-video2D, and ratios are memory, disk
        // and video as index × 100 over the expectation of the processor's rung. In "90 et 91",
        // KV-cpu 100 expects 100, 100 and 60, so 90, 91 and 60 give 90 %, 91 % and 100 %.
        QTest::addColumn<QList<int>>("indices");
        QTest::addColumn<QList<int>>("ratios");
        QTest::addColumn<QStringList>("lignes");
        QTest::newRow("90 et 91") << QList<int>{100, 90, 91, 60}
                                  << QList<int>{90, 91, 100}
                                  << QStringList{LigneCpu[1], MemoireFaible, DisqueCoherent, VideoCoherente};
        // Video 54 × 100 / 60 = 90 lands just under the coherent rung, while memory at 91 sits
        // just above it.
        QTest::newRow("91 et 90") << QList<int>{100, 91, 90, 54}
                                  << QList<int>{91, 90, 90}
                                  << QStringList{LigneCpu[1], MemoireCoherente, DisqueFaible, VideoFaible};
        // 30 × 100 / 60 = 50 puts video on the very weak rung and disk at 51 on the weak one,
        // testing the lower boundary from both sides.
        QTest::newRow("50 et 51") << QList<int>{100, 50, 51, 30}
                                  << QList<int>{50, 51, 50}
                                  << QStringList{LigneCpu[1], MemoireTresFaible, DisqueFaible, VideoTresFaible};
        // 7 × 100 / 8 = 87,5 and 181 × 100 / 200 = 90,5: halves go to the even neighbour.
        QTest::newRow("87,5 vers 88") << QList<int>{40, 7, 25, 9} << QList<int>{88, 50, 90}
                                      << QStringList{LigneCpu[5], MemoireFaible, DisqueTresFaible, VideoFaible};
        // KV-cpu 111 is on the top rung, expecting 200, 100 and 80. Disk 121 gives 121 %, above
        // the excellent boundary, and video 73 × 100 / 80 = 91,25 rounds down to 91.
        QTest::newRow("90,5 vers 90") << QList<int>{111, 181, 121, 73} << QList<int>{90, 121, 91}
                                      << QStringList{LigneCpu[0], MemoireFaible, DisqueExcellent, VideoCoherente};
        // The case used again by the results page: 120 / 100, 95 / 100 and 45 × 100 / 60 give 120,
        // 95 and 75.
        QTest::newRow("le cas (100, 120, 95, 45)")
            << QList<int>{100, 120, 95, 45} << QList<int>{120, 95, 75}
            << QStringList{LigneCpu[1], MemoireCoherente, DisqueCoherent, VideoFaible};
    }

    void pourcentages()
    {
        QFETCH(QList<int>, indices);
        QFETCH(QList<int>, ratios);
        QFETCH(QStringList, lignes);
        const Analyse a = Analyser(indices[0], indices[1], indices[2], indices[3]);
        QCOMPARE((QList<int>{a.FRatioMem, a.FRatioHD, a.FRatioVideo}), ratios);
        QCOMPARE(a.lignes, lignes);
        // Conclusion() joins the lines with a carriage return, while the results page shows them
        // joined with '\n' (pageDeResultats).
        QCOMPARE(a.Conclusion(), lignes.join(QLatin1Char('\r')));
    }

    // Each halfway case goes to the even neighbour: 87,5 to 88, 112,5 to 112, 90,5 to 90 and 91,5
    // to 92.
    void pourcentageSur64Bits()
    {
        QCOMPARE(Pourcentage(7, 8), 88);
        QCOMPARE(Pourcentage(9, 8), 112);  // 112,5
        QCOMPARE(Pourcentage(181, 200), 90);
        QCOMPARE(Pourcentage(183, 200), 92);  // 91,5
        // 30 000 000 × 100 does not fit 32 bits; the percentage does.
        QCOMPARE(Pourcentage(30'000'000, 8), 375'000'000);
        // Negatives round symmetrically: -87,5 goes to -88, not toward zero.
        QCOMPARE(Pourcentage(-7, 8), -88);
    }

    // Memory is on the +x axis, disk on +y and video on -x. The four lines are the two horizontal
    // half-axes from the origin and the two edges meeting at the disk corner (0, 95). The three
    // labels are point shapes whose start and end are equal.
    void triangle()
    {
        const auto f = FormesTriangle(120, 95, 75);
        const struct {
            QPointF de, a;
            const char* texte;
        } attendues[] = {
            {{0, 0}, {120, 0}, nullptr},       {{0, 0}, {-75, 0}, nullptr},         {{-75, 0}, {0, 95}, nullptr},
            {{120, 0}, {0, 95}, nullptr},      {{160, 10}, {160, 10}, "Mémoire"},   {{20, 125}, {20, 125}, "Disque dur"},
            {{-105, 0}, {-105, 0}, "Video"},
        };
        // The index follows the order FormesTriangle returns: lines first, then the memory, disk
        // and video labels.
        for (std::size_t i = 0; i < f.size(); ++i) {
            QCOMPARE(f[i].de, attendues[i].de);
            QCOMPARE(f[i].a, attendues[i].a);
            QCOMPARE(QString::fromUtf8(f[i].texte), QString::fromUtf8(attendues[i].texte));
        }
    }

    void pageDeResultats()
    {
        TExpertWeakPointFinderChartDlg r;
        // KV-cpu 100 expects 100, 100 and 60, so 120, 95 and 45 give the 120, 95 and 75 % checked
        // below.
        r.AnalyserPerformances(100, 120, 95, 45);
        QCOMPARE(r.windowTitle(), QStringLiteral("Korvel 2008 : Expert Weak Point Finder"));
        QCOMPARE((QList<int>{r.FIndiceCPU, r.FAttenduMem, r.FAttenduHD, r.FAttenduVideo, r.FRatioMem, r.FRatioHD,
                             r.FRatioVideo}),
                 (QList<int>{100, 100, 100, 60, 120, 95, 75}));
        QCOMPARE(Texte(&r, "Label6"), QStringLiteral("Conclusions :"));
        // The page joins the same lines as Conclusion() but with '\n'.
        QCOMPARE(Texte(&r, "Conclusions"),
                 (QStringList{LigneCpu[1], MemoireCoherente, DisqueCoherent, VideoFaible}.join(QLatin1Char('\n'))));
        const char* boutons[][2] = {
            {"BoutonDemarrer", "&Imprimer"}, {"TransparentButton4", "&Aide"}, {"TransparentButton3", "&Fermer"}};
        for (const auto& b : boutons)
            QCOMPARE(r.findChild<QPushButton*>(QLatin1String(b[0]))->text(), QString::fromUtf8(b[1]));
        // The help topic the Aide button opens; aideOuvreLaRubrique805 checks that it reaches the
        // matching help file.
        QCOMPARE(TExpertWeakPointFinderChartDlg::ContexteAide, 805);

        // The chart is read only after the window is exposed, so the shapes checked are those of
        // the shown page.
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        kv::KVChart* g = r.Graphique();
        const auto formes = g->Formes();
        // Four red lines and three labels, none extra since every corner here lies within the ±200
        // axes.
        QCOMPARE(formes.size(), 7);
        const auto attendues = FormesTriangle(120, 95, 75);
        for (int i = 0; i < 7; ++i) {
            const bool texte = attendues[i].texte != nullptr;
            QCOMPARE(formes[i].genre, texte ? kv::KVChart::Forme::Genre::Texte : kv::KVChart::Forme::Genre::Ligne);
            QCOMPARE(formes[i].de, attendues[i].de);
            QCOMPARE(formes[i].a, attendues[i].a);
            if (texte) {
                QCOMPARE(formes[i].texte, QString::fromUtf8(attendues[i].texte));
                QVERIFY(formes[i].alignement & Qt::AlignRight);
                // Labels must be dark enough to read on the white wall; lines must be pure red.
                QVERIFY(formes[i].couleur.lightness() < 100);  // readable on the white wall
            } else {
                QCOMPARE(formes[i].couleur, QColor(Qt::red));
            }
        }
        QCOMPARE(g->CouleurMur(), QColor(Qt::white));
        // The axes stay at -200 … 200 whatever the percentages.
        const QRectF zone = g->ZoneGraphique();
        // Pixel mapping: -200,-200 lands on the bottom-left of the plotting area and +200,+200 on
        // the top-right. The y axis is flipped, and the origin sits at the centre.
        QCOMPARE(g->VersPixel({-200, -200}), zone.bottomLeft());
        QCOMPARE(g->VersPixel({200, 200}), zone.topRight());
        QCOMPARE(g->VersPixel({0, 0}), zone.center());
        test::Capturer(&r, QStringLiteral("weakpoint_resultats"));

        // Shown again after another analysis, the shapes follow.
        r.hide();
        // Memory at 300 % falls outside the axes. The first line still ends at (300, 0): the shape
        // data is not clipped, only drawn within the chart.
        r.AnalyserPerformances(100, 300, 100, 60);
        r.show();
        QCOMPARE(g->Formes().value(0).a, QPointF(300, 0));
        r.hide();
    }

    // Percentages as the page writes them: French groups of three, no-break spaces.
    void textePourcentage_data()
    {
        // Columns: an integer percentage and the text TextePourcentage must give.
        QTest::addColumn<int>("pourcentage");
        QTest::addColumn<QString>("texte");
        const struct {
            int pourcentage;
            const char* texte;
        } cas[] = {{0, "0 %"},        {45, "45 %"},       {300, "300 %"},         {1250, "1 250 %"},
                   {3000, "3 000 %"}, {-300, "-300 %"}, {375'000'000, "375 000 000 %"}};
        // The literals use plain spaces so the row names stay readable. Each is then turned into
        // U+00A0, the no-break space the page writes both between groups of three and before "%".
        for (const auto& c : cas)
            QTest::newRow(c.texte) << c.pourcentage << QString::fromUtf8(c.texte).replace(QLatin1Char(' '), QChar(0x00A0));
    }

    void textePourcentage()
    {
        QFETCH(int, pourcentage);
        QFETCH(QString, texte);
        QCOMPARE(TextePourcentage(pourcentage), texte);
    }

    // The three percentages written beside the chart whatever they are, and each corner beyond
    // the ±200 axes still seen: arrowheads at the edge of its axis, its name inside the chart.
    void pourcentagesACoteDuGraphique_data()
    {
        // Indices in the Analyser order. The expectations come from KV-cpu 100 in every row (100,
        // 100, 60), so video's percentage is index × 100 / 60.
        QTest::addColumn<QList<int>>("indices");  // KV-cpu, KV-mem, KV-hd, KV-video2D
        QTest::addColumn<QStringList>("textes");
        QTest::addColumn<QList<QPointF>>("bords");  // where a corner leaves the axes
        // One point at the end of each half-axis, where a corner beyond ±BorneAxes is cut.
        const QPointF droite(BorneAxes, 0), gauche(-BorneAxes, 0), haut(0, BorneAxes), bas(0, -BorneAxes);
        // KV-cpu 100 expects 100, 100 and 60.
        QTest::newRow("dans les axes") << QList<int>{100, 120, 95, 45} << QStringList{"120 %", "95 %", "75 %"}
                                       << QList<QPointF>{};
        // Memory 300 % goes past the right edge and disk 1250 % past the top. Video 1800 × 100 /
        // 60 = 3000 % goes past the left edge, since video is drawn on -x.
        QTest::newRow("PC récent") << QList<int>{100, 300, 1250, 1800} << QStringList{"300 %", "1 250 %", "3 000 %"}
                                   << QList<QPointF>{droite, haut, gauche};
        // Video 27 × 100 / 60 = 45 % stays inside, so only memory and disk leave the axes.
        QTest::newRow("avec un petit") << QList<int>{100, 1250, 3000, 27} << QStringList{"1 250 %", "3 000 %", "45 %"}
                                       << QList<QPointF>{droite, haut};
        // Disk at -300 % goes below the chart. Memory at -50 % and video at 60 × 100 / 60 = 100 %
        // stay inside.
        QTest::newRow("négatifs") << QList<int>{100, -50, -300, 60} << QStringList{"-50 %", "-300 %", "100 %"}
                                  << QList<QPointF>{bas};
        // Memory -250 % leaves on the left of its +x axis, and video -150 × 100 / 60 = -250 %
        // leaves on the right of its -x axis, so a negative value flips the side.
        QTest::newRow("négatifs au-delà") << QList<int>{100, -250, 50, -150} << QStringList{"-250 %", "50 %", "-250 %"}
                                          << QList<QPointF>{gauche, droite};
    }

    void pourcentagesACoteDuGraphique()
    {
        QFETCH(QList<int>, indices);
        QFETCH(QStringList, textes);
        QFETCH(QList<QPointF>, bords);
        TExpertWeakPointFinderChartDlg r;
        r.AnalyserPerformances(indices[0], indices[1], indices[2], indices[3]);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        test::Capturer(&r, QStringLiteral("weakpoint_pourcentages_%1").arg(QString::fromUtf8(QTest::currentDataTag())));

        // Each label is its name followed by the percentage, with no-break spaces as in
        // textePourcentage.
        const char* noms[][2] = {{"LRatioMem", "Mémoire : "}, {"LRatioHD", "Disque dur : "}, {"LRatioVideo", "Vidéo 2D : "}};
        auto* boite = r.findChild<QWidget*>(QStringLiteral("BoitePourcentages"));
        QVERIFY(boite);
        for (int i = 0; i < 3; ++i) {
            auto* l = r.findChild<QLabel*>(QLatin1String(noms[i][0]));
            QVERIFY(l);
            QCOMPARE(l->text(), QString::fromUtf8(noms[i][1]) + QString(textes[i]).replace(QLatin1Char(' '), QChar(0x00A0)));
            QVERIFY(l->isVisible());
            // Whole: as wide as its text needs, inside its box, beside the chart.
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
            // The label's rectangle, mapped into the box's coordinates, must lie wholly inside the
            // box so no text is clipped.
            QVERIFY(boite->rect().contains(QRect(l->mapTo(boite, QPoint(0, 0)), l->size())));
        }
        QCOMPARE(Texte(&r, "LReference"), QStringLiteral("100 % : l'attendu d'un KV-cpu de 100."));
        // A note is shown exactly when at least one corner is beyond the axes.
        QCOMPARE(Visible(&r, "LHorsAxes"), !bords.isEmpty());
        kv::KVChart* g = r.Graphique();
        // The box's left edge must be at or right of the chart's right edge, so the percentages
        // sit beside the chart and never over it.
        QVERIFY(boite->mapTo(&r, QPoint(0, 0)).x() >= g->mapTo(&r, QPoint(g->width(), 0)).x());
        // The chart keeps its height: the box beside it holds its lines.
        QCOMPARE(g->height(), 400);

        // The axes stay at ±200 whatever the percentages.
        const QRectF zone = g->ZoneGraphique();
        QCOMPARE(g->VersPixel({-BorneAxes, -BorneAxes}), zone.bottomLeft());
        QCOMPARE(g->VersPixel({BorneAxes, BorneAxes}), zone.topRight());
        const auto formes = g->Formes();
        // Each corner cut at an edge adds four shapes, so "PC récent" with three edges expects 7 +
        // 12 = 19.
        QCOMPARE(formes.size(), 7 + 4 * bords.size());
        const QImage image = g->VersImage();
        // Each cut corner must have at least two lines ending exactly at its edge point, the
        // arrowhead, and red pixels drawn there.
        for (const QPointF& bord : bords) {
            int pointes = 0;
            for (const auto& f : formes)
                pointes += f.genre == kv::KVChart::Forme::Genre::Ligne && f.a == bord ? 1 : 0;
            QVERIFY2(pointes >= 2, qPrintable(QStringLiteral("%1, %2").arg(bord.x()).arg(bord.y())));
            // Drawn: red pixels just inside the edge (outwards is up on the screen for +y).
            const QPointF dehors(bord.x() / BorneAxes, -bord.y() / BorneAxes);
            // dehors is the outward unit direction in screen space: (200, 0) gives (1, 0), and (0,
            // 200) gives (0, -1) because screen y grows downward. Subtracting six of it steps six
            // pixels back inside, where the arrowhead is drawn.
            const QPoint dedans = (g->VersPixel(bord) - dehors * 6).toPoint();
            int rouges = 0;
            // A 7 × 7 square around that point, of which at least three pixels must be strongly
            // red.
            for (int dx = -3; dx <= 3; ++dx)
                for (int dy = -3; dy <= 3; ++dy) {
                    const QColor c = image.pixelColor(dedans + QPoint(dx, dy));
                    rouges += c.red() > 150 && c.green() < 120 && c.blue() < 120 ? 1 : 0;
                }
            QVERIFY2(rouges >= 3, qPrintable(QStringLiteral("%1 rouges en %2, %3").arg(rouges).arg(dedans.x()).arg(dedans.y())));
        }
        // Every name within the chart, where it can be read.
        for (const auto& f : formes) {
            // Labels of corners beyond the axes must still be placed within the plotting area.
            if (f.genre == kv::KVChart::Forme::Genre::Texte)
                QVERIFY2(zone.contains(g->VersPixel(f.de)), qPrintable(f.texte));
        }
        r.hide();
    }

    void impression()
    {
        TExpertWeakPointFinderChartDlg r;
        r.AnalyserPerformances(100, 120, 95, 45);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        // The print dialog opens; cancelled, nothing is printed and the page stays.
        QString titre;
        QStringList boutons;
        // The Guetteur runs when a QPrintDialog appears, captures its title and visible buttons,
        // then rejects it. The click below therefore returns with nothing printed.
        Guetteur<QPrintDialog> dialogue([&](QPrintDialog* d) {
            titre = d->windowTitle();
            for (const QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisible())
                    boutons << b->text();
            test::CapturerEcran(QStringLiteral("weakpoint_impression"));
            d->reject();
        });
        r.findChild<QPushButton*>("BoutonDemarrer")->click();
        // Exactly one print dialog per click on "&Imprimer".
        QCOMPARE(dialogue.Vus(), 1);
        // Qt's own dialog, in French.
        QCOMPARE(titre, QStringLiteral("Imprimer"));
        // The expected French texts require Qt's own translations to be loaded for the dialog.
        QVERIFY2(boutons.contains(QStringLiteral("Im&primer")),
                 qPrintable(boutons.join(QLatin1Char('|'))));
        QVERIFY2(boutons.contains(QStringLiteral("Annuler")),
                 qPrintable(boutons.join(QLatin1Char('|'))));
        QVERIFY(r.isVisible());

        // The PDF goes to a temporary directory that is removed when the slot ends.
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString pdf = dossier.filePath(QStringLiteral("page.pdf"));
        {
            // The inner scope ends the writer before the file is read, so the document is finished
            // when its bytes are checked.
            QPdfWriter ecrivain(pdf);
            r.Imprimer(ecrivain);
        }
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray contenu = f.readAll();
        QVERIFY(contenu.startsWith("%PDF"));
        // The printout must embed at least one image object, which the page's picture provides.
        QVERIFY(contenu.contains("/Image"));  // the window's picture
        r.hide();
    }

    void aideOuvreLaRubrique805()
    {
        TExpertWeakPointFinderChartDlg r;
        r.AnalyserPerformances(100, 120, 95, 45);
        r.show();
        // TransparentButton4 is "&Aide". The help window is created as a child of the results
        // page, so findChild finds it.
        r.findChild<QPushButton*>("TransparentButton4")->click();
        auto* fenetre = r.findChild<kv::KVFenetreAide*>();
        QVERIFY(fenetre);
        QVERIFY(fenetre->isVisible());
        // The help page is a local file named after ContexteAide 805.
        QVERIFY(fenetre->Navigateur()->source().toLocalFile().endsWith(QStringLiteral("/aide/805.html")));
        QVERIFY(fenetre->Navigateur()->toPlainText().contains(QStringLiteral("Expert Weak Point Finder")));
        fenetre->close();
        r.hide();
    }

    void textesDeLIntroduction()
    {
        // p stays null here, so the observer records nothing, and the check below proves building
        // and showing the dialog calls no kernel.
        Journal j;
        TPerfCPUInfoDlg* p = nullptr;
        TPerfCPUInfoDlg intro(Factices(&j, &p));
        QCOMPARE(intro.windowTitle(), QStringLiteral("Expert Weak Point Finder"));
        const char* textes[][2] = {
            {"Label3", "Analyse des performances"},
            {"Label1", "L'Expert Weak Point Finder va analyser les performances des différents composants de votre PC et "
                       "détecter le ou les éventuels points faibles."},
            {"Label2", "Les performances des principaux composants de votre PC vont être mesurées."},
            {"Label7", "La durée des tests varie entre 30 secondes et quelques minutes en fonction des performances de "
                       "votre PC."},
        };
        for (const auto& t : textes)
            QCOMPARE(Texte(&intro, t[0]), QString::fromUtf8(t[1]));
        // Button3 is disabled on the introduction.
        QVERIFY(!intro.findChild<QPushButton*>("Button3")->isEnabled());
        QCOMPARE(intro.findChild<QPushButton*>("Button2")->text(), QStringLiteral("&Suivant >"));
        QCOMPARE(intro.findChild<QPushButton*>("Button1")->text(), QStringLiteral("&Annuler"));
        // Pause between steps, help topic and banner text the introduction hands to the chain.
        QCOMPARE(intro.Config().pauseMs, 500);
        QCOMPARE(intro.Config().contexteAide, 201);
        QCOMPARE(intro.Config().bandeau, QStringLiteral("•  Expert Weak Point Finder"));
        // The benchmarks' own pages, not copies of them.
        QCOMPARE(intro.PerfCPUDlg().windowTitle(), QStringLiteral("Test de performances du Processeur"));
        QCOMPARE(intro.PerfMemoireDlg().windowTitle(), QStringLiteral("Tests de performances du sous système mémoire "));
        QCOMPARE(intro.PerfHDDlg().windowTitle(), QStringLiteral("Test de performances du Disque dur"));
        QVERIFY(j.appels.isEmpty());
        intro.show();
        test::Capturer(&intro, QStringLiteral("weakpoint_intro"));
        intro.hide();
    }

    // The whole analysis from "&Suivant >": the checks first, then each benchmark page in its
    // weak point form (the tick marks the test under way, the quick sweep, drive 128), the 2D test,
    // and the results page with the judgement of the four indices.
    void enchainementJusquAuxResultats()
    {
        // The chain writes the global indices; they are zeroed so the comparison below sees only
        // this run's values.
        RemettreAZero();
        Journal j;
        TPerfCPUInfoDlg* p = nullptr;
        TPerfCPUInfoDlg intro(Factices(&j, &p));
        // Set after construction so the observer can read the benchmark pages from now on.
        p = &intro;
        intro.show();
        QString conclusions;
        QList<int> ratios;
        bool pagesCachees = false;
        // Runs when the results page appears, while the chain is still waiting on it. It records
        // the page's state, checks that every earlier page is already hidden, then clicks
        // "&Fermer" (TransparentButton3) so the chain can finish.
        Guetteur<TExpertWeakPointFinderChartDlg> resultats([&](TExpertWeakPointFinderChartDlg* r) {
            conclusions = Texte(r, QStringLiteral("Conclusions"));
            ratios = {r->FRatioMem, r->FRatioHD, r->FRatioVideo};
            pagesCachees = !intro.PerfCPUDlg().isVisible() && !intro.PerfMemoireDlg().isVisible()
                           && !intro.PerfHDDlg().isVisible() && !intro.isVisible();
            test::Capturer(r, QStringLiteral("weakpoint_resultats_enchainement"));
            r->findChild<QPushButton*>("TransparentButton3")->click();
        });
        // The whole chain runs inside this click; the checks below read its journal afterwards.
        intro.findChild<QPushButton*>("Button2")->click();

        QCOMPARE(j.noms(), AppelsComplets);
        // Every call that carries a drive code must carry 128; calls recorded with -1 are skipped.
        for (const Appel& a : j.appels)
            if (a.code != -1)
                QCOMPARE(a.code, 128);

        const QString texteALU = QStringLiteral("Korvel évalue les performances l'ALU du processeur");
        const QString texteFPU = QStringLiteral("Korvel évalue les performances de la FPU du processeur");
        // Each step's first call must be made from the named page, with the status text containing
        // the given phrase and the given bullets visible.
        const struct {
            const char* nom;
            const char* page;
            QString statut;
            const char* puces;  // the visible bullets
        } etapes[] = {
            {"dhrystone", "PerfCPUDlg", texteALU, "1"},
            {"whetstone", "PerfCPUDlg", texteFPU, "2"},
            {"debitCopie", "PerfMemoireDlg", QStringLiteral("Korvel évalue les performances du sous système mémoire ..."),
             "1"},
            {"debitsCacheRapide", "PerfMemoireDlg",
             QStringLiteral("Korvel mesure et analyse les débits des 3 niveaux L1, L2, RAM ..."), "2"},
            {"accesMoyen", "PerfHDDlg", QStringLiteral("Korvel évalue maintenant le temps d'accès moyen"), "12"},
            {"video2D", "", QString(), ""},
        };
        // premier takes the first call of that name, so for livermore-free steps each row checks
        // the first occurrence only.
        for (const auto& e : etapes) {
            const Appel a = j.premier(QLatin1String(e.nom));
            QCOMPARE(a.page, QLatin1String(e.page));
            QVERIFY2(a.status.contains(e.statut), qPrintable(a.status));
            QCOMPARE(a.puces, QLatin1String(e.puces));
        }
        // The first check runs before any page is shown.
        QCOMPARE(j.appels[0].page, QString());

        // Expected indices rebuilt with the program's formulas from the fake values; the hard disk
        // index comes from average access and average transfer.
        const std::int32_t cpu = CpuAttendu();
        const std::int32_t hd = kv::CalculerIndiceHD(AccesMoyen, TransfertMoyen);
        const Analyse attendue = Analyser(cpu, IndiceMemFactice, hd, IndiceVideoFactice);
        QCOMPARE(resultats.Vus(), 1);
        // Reussi() reports that the chain ran to the results page.
        QVERIFY(intro.Reussi());
        QVERIFY(pagesCachees);
        QCOMPARE((QList<std::int32_t>{kv::IndiceCPU, kv::IndiceMem, kv::IndiceHD, kv::IndiceVideo2D}),
                 (QList<std::int32_t>{cpu, IndiceMemFactice, hd, IndiceVideoFactice}));
        QCOMPARE(ratios, (QList<int>{attendue.FRatioMem, attendue.FRatioHD, attendue.FRatioVideo}));
        QCOMPARE(conclusions, attendue.lignes.join(QLatin1Char('\n')));
        QVERIFY(!intro.isVisible());
        // The busy cursor must be off and no page may still count a test as running once the chain
        // returns.
        QVERIFY(!kv::CurseurHorlogeActif());
        for (kv::TKVPageTest* page : std::initializer_list<kv::TKVPageTest*>{&intro.PerfCPUDlg(), &intro.PerfMemoireDlg(),
                                                                             &intro.PerfHDDlg()})
            QVERIFY(!page->TestsEnCours());
    }

    // The close box of the memory page, in the middle of the chain: "Oui" stops at the next pause,
    // every page is put away and the introduction comes back, with no analysis.
    void arretDemandeParLUtilisateur()
    {
        RemettreAZero();
        Journal j;
        TPerfCPUInfoDlg* p = nullptr;
        // When debitCopie runs, closing the memory page is queued rather than done at once. The
        // close is therefore handled by the event loop at the chain's next pause, not inside the
        // kernel call.
        auto observer = [&p](Appel& a) {
            if (p && a.nom == QLatin1String("debitCopie"))
                QMetaObject::invokeMethod(&p->PerfMemoireDlg(), [p] { p->PerfMemoireDlg().close(); }, Qt::QueuedConnection);
        };
        TPerfCPUInfoDlg intro(test::NoyauxFactices(&j, observer, Valeurs));
        p = &intro;
        intro.show();
        QStringList questions;
        // Answers "Yes" to every message box and records its object name and title; exactly one,
        // QuestionArret on the memory page, is expected.
        Guetteur<QMessageBox> boites([&](QMessageBox* b) {
            questions << b->objectName() + QLatin1Char('|') + b->windowTitle();
            b->button(QMessageBox::Yes)->click();
        });
        // With no callback this watcher only counts results pages, and none may appear.
        Guetteur<TExpertWeakPointFinderChartDlg> resultats;
        intro.findChild<QPushButton*>("Button2")->click();

        QCOMPARE(questions, QStringList{QStringLiteral("QuestionArret|") + intro.PerfMemoireDlg().windowTitle()});
        // The calls stop at debitCopie, the eleventh, so debitsCacheRapide and everything after
        // are never called.
        QCOMPARE(j.noms(), AppelsComplets.mid(0, 11));
        QCOMPARE(resultats.Vus(), 0);
        QVERIFY(!intro.Reussi());
        QCOMPARE(kv::IndiceVideo2D, 0);
        // Unlike a finished or failed run, stopping returns to the introduction, which stays
        // shown.
        QVERIFY(intro.isVisible());
        for (kv::TKVPageTest* page : std::initializer_list<kv::TKVPageTest*>{&intro.PerfCPUDlg(), &intro.PerfMemoireDlg(),
                                                                             &intro.PerfHDDlg()}) {
            QVERIFY(!page->isVisible());
            QVERIFY(!page->TestsEnCours());
        }
        QVERIFY(!kv::CurseurHorlogeActif());
        intro.hide();
    }

    // Never a weak point on a drive that cannot be read: the hard disk program's box, nothing
    // measured, the program ends. The same when the drive fails only at the hard disk page.
    void disqueIllisible_data()
    {
        QTest::addColumn<bool>("auDebut");
        QTest::addColumn<QStringList>("appels");
        // A drive refused at the first check stops after that single call; refused at the hard
        // disk page, the calls run up to the second "verifier", the thirteenth.
        QTest::newRow("avant les tests") << true << QStringList{"verifier"};
        QTest::newRow("à la page du disque") << false << AppelsComplets.mid(0, 13);
    }

    void disqueIllisible()
    {
        QFETCH(bool, auDebut);
        QFETCH(QStringList, appels);
        RemettreAZero();
        Journal j;
        TPerfCPUInfoDlg* p = nullptr;
        // Literal reason the fake kernel fails with; the box text must begin with it.
        const std::string raison = "Korvel ne peut pas lire le disque /dev/sda : la lecture d'un disque physique demande "
                                   "les droits du groupe « disk ».";
        Options o;
        (auDebut ? o.raisonDisque : o.raisonDisqueEnPage) = raison;
        TPerfCPUInfoDlg intro(Factices(&j, &p, o));
        p = &intro;
        intro.show();
        test::BoiteVue boite;
        // Captures and answers the next message box, storing its title, icon and text in boite.
        test::RepondreBoite(&boite);
        Guetteur<TExpertWeakPointFinderChartDlg> resultats;
        intro.findChild<QPushButton*>("Button2")->click();
        QVERIFY(boite.vue);
        QCOMPARE(boite.titre, QStringLiteral("Disque dur illisible"));
        QCOMPARE(boite.icone, QMessageBox::Critical);
        QVERIFY(boite.texte.startsWith(QString::fromStdString(raison)));
        QCOMPARE(j.noms(), appels);
        // The very first call already carries drive code 128.
        QCOMPARE(j.appels[0].code, 128);
        QCOMPARE(resultats.Vus(), 0);
        QVERIFY(!intro.Reussi());
        QCOMPARE(kv::IndiceHD, 0);
        // A refused drive ends the program: the introduction and the hard disk page are both
        // hidden, with no index written.
        QVERIFY(!intro.isVisible());
        QVERIFY(!intro.PerfHDDlg().isVisible());
        QVERIFY(!kv::CurseurHorlogeActif());
    }

    // An error inside the chain (the 2D window) and a missing display before any test: shown, the
    // cursor back, no results page, no page left open.
    void erreurDansLaChaine_data()
    {
        QTest::addColumn<bool>("sansAffichage");
        QTest::addColumn<QStringList>("appels");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("fenetreFermee");
        // Columns: whether the display check refuses, expected calls, the one error message and
        // whether the 2D window is closed by the user. The first row lets the full chain run and
        // fails only the 2D window.
        QTest::newRow("fenêtre 2D") << false << AppelsComplets << "La fenêtre de test vidéo ne s'est pas affichée." << false;
        // A refused display stops after the second call, before any benchmark page.
        QTest::newRow("sans affichage") << true << QStringList{"verifier", "verifierAffichage"}
                                        << "Aucun affichage X11 n'est disponible." << false;
        // Closed by the user while it drew: the chain stops on the interruption, without index.
        QTest::newRow("fenêtre 2D fermée") << false << AppelsComplets << QString::fromUtf8(kv::TexteFenetreFermee) << true;
    }

    void erreurDansLaChaine()
    {
        QFETCH(bool, sansAffichage);
        QFETCH(QStringList, appels);
        QFETCH(QString, message);
        QFETCH(bool, fenetreFermee);
        RemettreAZero();
        Journal j;
        TPerfCPUInfoDlg* p = nullptr;
        Options o;
        o.videoEchoue = !sansAffichage;
        if (sansAffichage)
            o.raisonAffichage = "Aucun affichage X11 n'est disponible.";
        // The kernels are built first so that video2D can be replaced before the dialog takes
        // them.
        kv::experts::NoyauxExperts noyaux = Factices(&j, &p, o);
        if (fenetreFermee)  // the user closed the 2D test window while it drew
            noyaux.video2D = [&j]() -> std::int32_t {
                test::AppelNoyau a;
                a.nom = QStringLiteral("video2D");
                j.appels.push_back(a);
                throw kv::ErreurFenetreFermee();
            };
        TPerfCPUInfoDlg intro(std::move(noyaux));
        intro.show();
        QStringList erreurs;
        // The displayer captures the test's local list, and it also checks that the busy cursor is
        // already off when an error is shown.
        kv::KVApplication::DefinirAfficheurErreur([&](const QString& t) {
            erreurs << t;
            QVERIFY(!kv::CurseurHorlogeActif());
        });
        Guetteur<TExpertWeakPointFinderChartDlg> resultats;
        intro.findChild<QPushButton*>("Button2")->click();
        // Cleared right after the chain because the lambda refers to locals of this slot.
        kv::KVApplication::DefinirAfficheurErreur({});
        QCOMPARE(j.noms(), appels);
        // Exactly one error is shown for each failure, never one per page.
        QCOMPARE(erreurs, QStringList{message});
        QCOMPARE(resultats.Vus(), 0);
        QCOMPARE(kv::IndiceVideo2D, 0);
        QVERIFY(!intro.Reussi());
        QVERIFY(!intro.isVisible());
        for (kv::TKVPageTest* page : std::initializer_list<kv::TKVPageTest*>{&intro.PerfCPUDlg(), &intro.PerfMemoireDlg(),
                                                                             &intro.PerfHDDlg()}) {
            QVERIFY(!page->isVisible());
            QVERIFY(!page->TestsEnCours());
        }
        QVERIFY(!kv::CurseurHorlogeActif());
    }

    void modeBatch()
    {
        RemettreAZero();
        Journal j;
        TPerfCPUInfoDlg* p = nullptr;
        // The batch program gets its kernels from this factory, which receives the drive table and
        // ignores it here.
        const auto programme = ProgrammeBatchPointsFaibles([&](const kv::TableDisques&) { return Factices(&j, &p); });
        QVERIFY(programme.codePublication.isEmpty());
        // mesurer runs the whole measurement without windows and returns a JSON object, a text and
        // a value.
        const kv::ResultatBatch r = programme.mesurer({});
        const std::int32_t cpu = CpuAttendu();
        const std::int32_t hd = kv::CalculerIndiceHD(AccesMoyen, TransfertMoyen);
        const Analyse a = Analyser(cpu, IndiceMemFactice, hd, IndiceVideoFactice);
        // The window's order of checks: the drive, then the display.
        QCOMPARE(j.noms(), (QStringList{"verifier", "verifierAffichage", "dhrystone", "whetstone", "livermore", "livermore",
                                        "livermore", "livermore", "livermore", "livermore", "debitCopie", "parametres",
                                        "accesMoyen", "accesMax", "transfertMoyen", "transfertMax", "video2D"}));
        // As in the windowed run, every call that has a drive code uses 128.
        for (const Appel& c : j.appels)
            if (c.code != -1)
                QCOMPARE(c.code, 128);
        QCOMPARE(r.json.value("kv_cpu").toInt(), cpu);
        QCOMPARE(r.json.value("kv_mem").toInt(), IndiceMemFactice);
        QCOMPARE(r.json.value("kv_hd").toInt(), hd);
        QCOMPARE(r.json.value("kv_video2d").toInt(), IndiceVideoFactice);
        const QJsonObject pourcentages = r.json.value("pourcentages").toObject();
        QCOMPARE((QList<int>{pourcentages.value("memoire").toInt(), pourcentages.value("disque").toInt(),
                             pourcentages.value("video").toInt()}),
                 (QList<int>{a.FRatioMem, a.FRatioHD, a.FRatioVideo}));
        // The conclusions array holds the same lines as the analysis, in order, and the text
        // contains each one.
        QCOMPARE(r.json.value("conclusions").toArray(), QJsonArray::fromStringList(a.lignes));
        for (const QString& ligne : a.lignes)
            QVERIFY(r.texte.contains(ligne));
        QVERIFY(r.texte.contains(QStringLiteral("Indice KV-cpu : %1").arg(cpu)));
        QVERIFY(r.valeur.isEmpty());

        // A drive or a display that cannot be used: its reason, and nothing measured.
        const struct {
            // Options fields in order: drive reason, reason at the hard disk page, display reason,
            // video failure.
            Options o;
            QStringList appels;
            std::string raison;
        } refus[] = {
            {{"raison du disque", {}, "raison de l'affichage", false}, {"verifier"}, "raison du disque"},
            {{{}, {}, "raison de l'affichage", false}, {"verifier", "verifierAffichage"}, "raison de l'affichage"},
        };
        // In the first case both reasons are set, yet only "verifier" runs and the drive's reason
        // is thrown, so the drive is checked before the display. The second case reaches the
        // display check and fails there.
        for (const auto& cas : refus) {
            Journal j2;
            const auto refuse = ProgrammeBatchPointsFaibles([&](const kv::TableDisques&) { return Factices(&j2, &p, cas.o); });
            // mesurer must throw kv::Erreur; returning normally fails the test.
            try {
                refuse.mesurer({});
                QFAIL("pas d'erreur");
            } catch (const kv::Erreur& e) {
                QCOMPARE(QString::fromUtf8(e.what()), QString::fromStdString(cas.raison));
            }
            QCOMPARE(j2.noms(), cas.appels);
        }

        // No report in this program: --rapport is refused like an unknown option.
        QString erreur;
        // AnalyserArguments returns false and puts a message naming the option into erreur.
        QVERIFY(!kv::AnalyserArguments({"--batch", "--rapport"}, programme, erreur));
        QVERIFY(erreur.contains(QStringLiteral("rapport")));
        QVERIFY(kv::TexteUsage(programme).startsWith(
            QStringLiteral("Utilisation : kv_expert_weakpoint --batch [--json] [--disque CHEMIN]\n")));
        // The batch options the usage line lists are accepted together.
        QVERIFY(kv::AnalyserArguments({"--batch", "--json", "--disque", "/x"}, programme, erreur));
    }
};

int main(int argc, char** argv)
{
    // The application must exist before the test object and its widgets; qExec then runs every
    // slot with the command-line arguments.
    kv::KVApplication app(argc, argv);
    TestExpertWeakPoint t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kv_expert_weakpoint.moc"
