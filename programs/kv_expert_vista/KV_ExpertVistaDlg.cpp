/*
 * Runs the Vista expert's three tests in a row on the GUI thread, then opens the results page with
 * the three indices. LancerTests hands Enchainer to the shared sequencing, which checks the drive
 * first. Enchainer marks each test before running it and lets pending events and a stop request be
 * handled between tests.
 */
#include "programs/kv_expert_vista/KV_ExpertVistaDlg.h"

#include "programs/kv_expert_vista/KV_ExpertVistaInfoDlg.h"
#include "programs/kv_expert_vista/KV_ExpertVistaResultatsDlg.h"
#include "programs/commun_experts/EnchainementExperts.h"

#include <QCoreApplication>
#include <QLabel>

namespace kv::vista {

TPerfCPUDlg::TPerfCPUDlg(kv::experts::NoyauxExperts noyaux, Racines racines, QWidget* parent)
    : TKVPageTest({QString::fromUtf8(LegendePages), QString::fromUtf8(TexteBandeau), ContexteAide,
                   QString::fromUtf8(PageAide)},
                  parent),
      noyaux_(std::move(noyaux)), racines_(std::move(racines))
{
    setObjectName(QStringLiteral("ExpertVistaDlg"));
    // Lets the user stop the run; VerifierArret acts on that request between tests.
    SetArretPossible(true);
    AjouterTest(QStringLiteral("LabelALU"), QStringLiteral("Test performances processeur"), {});
    AjouterTest(QStringLiteral("LabelRAM"), QStringLiteral("Test performances mémoire RAM"), {});
    AjouterTest(QStringLiteral("LabelHD"), QStringLiteral("Test performances disque dur"), {});
}

void TPerfCPUDlg::Marquer(int n, const QString& statut)
{
    MarquerTest(n, statut);
    // Here the bullet points at the running test, not at the finished ones.
    for (int i = 0; i < puces_.size(); ++i)
        puces_[i]->setVisible(i == n - 1);
    // Paints at once, because the tests block the event loop and a queued update would not show
    // until they end.
    repaint();
}

void TPerfCPUDlg::Enchainer()
{
    DebuterTests();

    Marquer(1, QStringLiteral("Korvel évalue les performances de votre processeur..."));
    QCoreApplication::processEvents();
    VerifierArret();
    FIndiceCPU = kv::experts::MesurerProcesseur(noyaux_).cpu;

    Marquer(2, QStringLiteral("Korvel évalue les performances de votre mémoire RAM."));
    QCoreApplication::processEvents();
    VerifierArret();
    FIndiceMem = kv::experts::MesurerMemoireCourte(noyaux_, [] { QCoreApplication::processEvents(); });

    Marquer(3, QStringLiteral("Korvel mesure les performances de votre premier disque dur..."));
    FIndiceHD = kv::experts::MesurerDisqueMoyen(noyaux_).indice;
}

void TPerfCPUDlg::LancerTests()
{
    // Stays false when the drive check or a test fails.
    reussi_ = false;
    if (!kv::experts::LancerEnchainement(*this, noyaux_, false, [this] { Enchainer(); }))
        return;
    reussi_ = true;
    TerminerEtMontrerResultats<TExpertVistaResultatsDlg>([&](TExpertVistaResultatsDlg& r) {
        r.FIndiceCPU = FIndiceCPU;
        r.FIndiceMem = FIndiceMem;
        r.FIndiceHD = FIndiceHD;
    }, racines_);
}

} // namespace kv::vista
