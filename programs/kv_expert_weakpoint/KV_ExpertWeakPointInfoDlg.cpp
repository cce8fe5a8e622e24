#include "programs/kv_expert_weakpoint/KV_ExpertWeakPointInfoDlg.h"

#include "programs/commun_experts/EnchainementExperts.h"
#include "programs/kv_expert_weakpoint/KV_ExpertWeakPointFinderChartDlg.h"
#include "common/noyau/KV99_COMPerf.h"
#include "common/KVCurseur.h"
#include "common/noyau/KVFormes.h"
#include "common/KVWidgets.h"

#include <QCoreApplication>
#include <QThread>

namespace kv::weakpoint {

namespace {

kv::ConfigPageIntro ConfigIntro()
{
    kv::ConfigPageIntro c;
    c.legende = QStringLiteral("Expert Weak Point Finder");
    c.titre = QStringLiteral("Analyse des performances");
    c.textes = {QStringLiteral("L'Expert Weak Point Finder va analyser les performances des différents composants de votre "
                               "PC et détecter le ou les éventuels points faibles."),
                QStringLiteral("Les performances des principaux composants de votre PC vont être mesurées."),
                QStringLiteral("La durée des tests varie entre 30 secondes et quelques minutes en fonction des "
                               "performances de votre PC.")};
    c.bandeau = QStringLiteral("•  Expert Weak Point Finder");
    c.contexteAide = 201;
    c.pageAide = QStringLiteral("805.html");  // the program's own help, not the processor's
    c.pauseMs = 500;
    return c;
}

constexpr unsigned long PauseMemoireMs = 200;

} // namespace

TPerfCPUInfoDlg::TPerfCPUInfoDlg(kv::experts::NoyauxExperts noyaux, QWidget* parent)
    : TKVPageIntro(ConfigIntro(), parent), noyaux_(std::move(noyaux))
{
    setObjectName(QStringLiteral("PerfCPUInfoDlg"));
    kv::RenommerControles(this, {{"LabelTitre", "Label3"}, {"LabelTexte1", "Label1"}, {"LabelTexte2", "Label2"},
                                 {"LabelTexte3", "Label7"}});
    kv::CurseurHorloge();  // the clock cursor is ready before the tests need it
    cpu_ = kv::pages::PageProcesseur(noyaux_.cpu);
    mem_ = kv::pages::PageMemoirePointFaible(kv::experts::NoyauxMemoirePointFaible(noyaux_));
    // The first physical drive; no choice is offered.
    hd_ = kv::pages::PageDisque(noyaux_.hd, kv::experts::CodeDisque);
    for (kv::pages::PageEnchainee* p : {cpu_.get(), mem_.get(), hd_.get()})
        p->Page().SetArretPossible(true);
    DefinirEnchainement([this] { Enchainer(); });
}

TPerfCPUInfoDlg::~TPerfCPUInfoDlg() = default;

std::optional<IndicesMesures> TPerfCPUInfoDlg::Mesurer()
{
    cpu_->Montrer();
    cpu_->Lancer();

    mem_->Montrer();
    QCoreApplication::processEvents();
    kv::TKVPageTest::VerifierArret();
    QThread::msleep(PauseMemoireMs);
    mem_->Lancer();

    hd_->Montrer();
    hd_->Lancer();
    if (!hd_->Reussi())
        return std::nullopt;

    const std::int32_t video2D = noyaux_.video2D();
    return IndicesMesures{cpu_->Indice(), mem_->Indice(), hd_->Indice(), video2D};
}

void TPerfCPUInfoDlg::Terminer(const kv::Refus& refus)
{
    kv::RefuserEtTerminer({&cpu_->Page(), &mem_->Page(), &hd_->Page()}, this, nullptr, refus, true);
}

void TPerfCPUInfoDlg::Enchainer()
{
    reussi_ = false;

    // A drive that cannot be read would be judged "très faible" on a KV-hd of 0, and without a
    // display the 2D test would fail after minutes of measurements: both are checked first. This
    // page is hidden: an error in a test must not leave the program running without a window.
    std::optional<IndicesMesures> indices;
    try {
        if (const auto refus = kv::experts::EnchainerVerifie(noyaux_, true, [&] { indices = Mesurer(); })) {
            Terminer(*refus);
            return;
        }
    } catch (const kv::TestsInterrompus&) {
        // Stopped by the user: the pages put away; the introduction comes back.
        for (kv::pages::PageEnchainee* p : {cpu_.get(), mem_.get(), hd_.get()})
            p->Page().AbandonnerTests();
        throw;
    }
    if (!indices) {
        Terminer({});
        return;
    }

    reussi_ = true;
    TExpertWeakPointFinderChartDlg resultats;
    resultats.AnalyserPerformances(indices->cpu, indices->mem, indices->hd, indices->video2D);
    resultats.exec();
    close();
    kv::TerminerProgramme();
}

} // namespace kv::weakpoint
