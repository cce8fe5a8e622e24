/*
 * Runs the global benchmark's four tests on the GUI thread and hands their indices to the results
 * page. LancerTests clears the success flag and lets LancerEnchainement check the drive and run
 * Enchainer. Only on success does it open TPerfGlobalesChartDlg, using the indices Enchainer left
 * in the shared globals.
 */
#include "programs/kv_bench_global/KI99_PerfGlobalesDlg.h"

#include "programs/commun_experts/EnchainementExperts.h"
#include "programs/kv_bench_global/KI99_PerfGlobalesChartDlg.h"
#include "common/KVApplication.h"
#include "common/KVCurseur.h"
#include "common/noyau/KVFormes.h"
#include "common/KVMessages.h"
#include "common/noyau/KV99_COMPerf.h"

#include <QCoreApplication>
#include <QLabel>


namespace kv::global {

TPerfGlobalesDlg::TPerfGlobalesDlg(kv::experts::NoyauxExperts noyaux, QWidget* parent)
    : TKVPageTest({QStringLiteral("Performances Globales"), QStringLiteral("•  Performances globales"), 201,
                   QStringLiteral("207.html")},
                  parent),
      noyaux_(std::move(noyaux))
{
    setObjectName(QStringLiteral("PerfGlobalesDlg"));
    SetArretPossible(true);
    // The four tests are numbered 1 to 4 in this order; Enchainer passes these numbers to
    // DebuterTest and MarquerTest.
    AjouterTest(QStringLiteral("LabelALU"), QStringLiteral("Test performances processeur"), {});
    AjouterTest(QStringLiteral("LabelRAM"), QStringLiteral("Test performances mémoire RAM"), {});
    AjouterTest(QStringLiteral("LabelHD"), QStringLiteral("Test performances disque dur"), {});
    AjouterTest(QStringLiteral("LabelVideo"), QStringLiteral("Test performances vidéo (2D)"), {});
}

void TPerfGlobalesDlg::Enchainer()
{
    DebuterTests();

    DebuterTest(1, QStringLiteral("Korvel évalue les performances de votre processeur..."));
    const kv::cpu::MesuresCPU cpu = kv::experts::MesurerProcesseur(noyaux_);
    FIndiceALU = cpu.alu;
    FIndiceFPU = cpu.fpu;
    FIndiceCPU = cpu.cpu;
    kv::IndiceCPU = FIndiceCPU;

    DebuterTest(2, QStringLiteral("Korvel évalue les performances de votre mémoire RAM."));
    // The memory test gets an event callback so the window keeps responding while it runs.
    kv::IndiceMem = kv::experts::MesurerMemoireCourte(noyaux_, [] { QCoreApplication::processEvents(); });

    MarquerTest(3, QStringLiteral("Korvel mesure les performances de votre premier disque dur..."));
    // The mark is shown and the page repainted before the disk test, which takes no event
    // callback, so the new state is visible while it runs.
    puces_[1]->show();
    repaint();
    kv::IndiceHD = kv::experts::MesurerDisqueMoyen(noyaux_).indice;

    DebuterTest(4, QStringLiteral("Korvel mesure les performances de votre carte vidéo en 2D..."));
    kv::IndiceVideo2D = noyaux_.video2D();
}

void TPerfGlobalesDlg::LancerTests()
{
    // Cleared first, so a run that stops early reads as failed through Reussi.
    reussi_ = false;
    // A drive that cannot be read would give a KV-hd of 0 and a KV-mark built on it; the
    // introduction is hidden, so an error must not leave the program without a window.
    if (!kv::experts::LancerEnchainement(*this, noyaux_, true, [this] { Enchainer(); }))
        return;
    reussi_ = true;
    TerminerEtMontrerResultats<TPerfGlobalesChartDlg>([&](TPerfGlobalesChartDlg& r) {
        // The values come from the shared globals set by Enchainer; the FIndice fields hold only
        // the processor figures.
        r.SetIndices({kv::IndiceCPU, kv::IndiceMem, kv::IndiceHD, kv::IndiceVideo2D});
    });
}

} // namespace kv::global
