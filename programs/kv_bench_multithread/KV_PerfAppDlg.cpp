/*
 * Configures the intro page of the multithread benchmark and drives the run from it. DefinirPages
 * must be called before a run: it stores the test and results pages and registers the test page
 * with the base class. PreparerTests sets the step to 1 and shows the clock cursor. TestsTermines
 * copies the step reached, computes KV-mt from ResultatsThreads and restores the cursor. It then
 * hands KV-mt to the results page, shows that page modally, and hides this page.
 */
#include "programs/kv_bench_multithread/KV_PerfAppDlg.h"

#include "common/KVCurseur.h"
#include "programs/kv_bench_multithread/KV_PerfMultiThreadChartDlg.h"
#include "programs/kv_bench_multithread/KV_ThreadDlg.h"
#include "kernels/multithread/MesureMultiThread.h"

namespace kv::mt {

namespace {

kv::ConfigPageIntro ConfigIntroMT()
{
    kv::ConfigPageIntro c;
    c.legende = QStringLiteral("Test de performances Multithread");
    c.titre = QStringLiteral("Mesure des performances multithread");
    c.textes = {QStringLiteral("Korvel va évaluer les performances de votre système"),
                QStringLiteral("en multithread (plusieurs traitements simultanés).  "),
                QStringLiteral("La durée des tests varie entre une minute et quelques minutes en fonction des "
                               "performances de votre système."),
                QStringLiteral("Ce test est particulièrement intéressant pour évaluer les performances d'un système "
                               "multi processeurs ou d'un processeur \"Dual core\".")};
    c.bandeau = QStringLiteral("•  Performances multithread");
    // Help context 210, the same one the test and results pages use.
    c.contexteAide = 210;
    return c;
}

} // namespace

TPerfMultiThreadDlg::TPerfMultiThreadDlg(QWidget* parent) : TKVPageIntro(ConfigIntroMT(), parent)
{
    setObjectName(QStringLiteral("PerfMultiThreadDlg"));
    kv::CurseurHorloge();  // the clock cursor is ready before the run needs it
}

void TPerfMultiThreadDlg::DefinirPages(TThreadDlg* test, TPerfMultiThreadChartDlg* resultats)
{
    test_ = test;
    resultats_ = resultats;
    DefinirPageTest(test);
}

bool TPerfMultiThreadDlg::PreparerTests(kv::TKVPageTest&)
{
    FEtape = 1;
    kv::ActiverCurseurHorloge();
    return true;
}

void TPerfMultiThreadDlg::TestsTermines(kv::TKVPageTest&)
{
    // test_ must already be set by DefinirPages; this takes the step the test page reached.
    FEtape = test_->Etape();
    FIndiceMT = CalculerIndiceMT(ResultatsThreads);
    kv::CurseurParDefaut();
    // Without a results page only the index is kept. exec blocks until the results page closes, so
    // the intro hides only after that.
    if (resultats_) {
        resultats_->SetIndiceMT(FIndiceMT);
        resultats_->exec();
    }
    hide();
}

} // namespace kv::mt
