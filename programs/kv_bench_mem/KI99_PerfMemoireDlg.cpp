/*
 * Runs the memory benchmark's two tests on this page. First the copy-rate kernel runs with an
 * event-pumping callback, then the full or quick cache sweep. The index then goes to the page, to
 * IndiceMem and to the results page. The weak point finder's form chooses the quick sweep and
 * keeps the results page from opening.
 */
#include "programs/kv_bench_mem/KI99_PerfMemoireDlg.h"

#include "programs/kv_bench_mem/KI99_PerfMemoireChartDlg.h"
#include "common/noyau/KV99_COMPerf.h"
#include "common/KVWidgets.h"

#include <QCoreApplication>
#include <QLabel>

namespace kv::mem {

TPerfMemoireDlg::TPerfMemoireDlg(kv::mem::NoyauxMemoire noyaux, QWidget* parent)
    : TKVPageTest({QStringLiteral("Tests de performances du sous système mémoire "), QStringLiteral("•  Performances mémoire"),
                   202},
                  parent),
      noyaux_(std::move(noyaux))
{
    setObjectName(QStringLiteral("PerfMemoireDlg"));
    AjouterTest(QStringLiteral("LabelALU"), QStringLiteral("Test des performances du sous système mémoire"), QString());
    AjouterTest(QStringLiteral("LabelFPU"), QStringLiteral("Mesure et analyse des débits moyens (cache L1/L2,  RAM)"),
                QString());
    // The page's own control names.
    Status->setObjectName(QStringLiteral("Statut"));
    kv::RenommerControles(this, {{"LabelTests", "Label6"}, {"LabelStatut", "Label7"}});
}

void TPerfMemoireDlg::SetFormePointFaible(bool b)
{
    formePointFaible_ = b;
    // Turning the form off does not set AfficherGraphique again; the caller has to do that.
    SetPuceEnCours(b);
    if (b)
        SetAfficherGraphique(false);
}

void TPerfMemoireDlg::LancerTests()
{
    DebuterTests();
    // Reset so that Mesure() reflects only this run.
    mesure_ = {};

    // The status stays bold, as the page's activation left it.
    DebuterTest(1, QStringLiteral("Korvel évalue les performances du sous système mémoire ..."));
    Gras(Status);
    // The callback's processEvents keeps the window responding while the copy test runs on the GUI
    // thread.
    mesure_ = noyaux_.debitCopie([] { QCoreApplication::processEvents(); });

    DebuterTest(2, QStringLiteral("Korvel mesure et analyse les débits des 3 niveaux L1, L2, RAM ..."));
    Gras(Status);
    // repaint draws the new status at once, because the sweep gets no event pump.
    Status->repaint();
    if (formePointFaible_)
        noyaux_.debitsCacheRapide();  // its rates are not shown: only the index counts there
    else
        noyaux_.debitsCache();

    // The index comes only from the copy test; the sweep only supplies rates. The results page
    // receives the index through SetIndice before it is shown.
    FIndice = mesure_.indice;
    kv::IndiceMem = FIndice;
    TerminerEtMontrerResultats<TPerfMemoireChartDlg>([&](TPerfMemoireChartDlg& r) { r.SetIndice(FIndice); });
}

} // namespace kv::mem
