/*
 * Runs the hard disk test page. The constructor lists five tests, each with a bullet label, and
 * enlarges the status area. LancerTests first clears the last result and shows step 1. It then
 * asks the layer through noyaux_.verifier whether the drive can be measured, and refuses the run
 * when a reason comes back. Otherwise MesurerHD takes the four measurements and calls back at each
 * step to show the next bullet, status text and progress. The index is copied to kv::IndiceHD and
 * the results page opens with the measures.
 */
#include "programs/kv_bench_hd/KI99_PerfHDDlg.h"

#include "programs/kv_bench_hd/KI99_PerfHDChartDlg.h"
#include "common/KVWidgets.h"
#include "common/noyau/KV99_COMPerf.h"
#include "common/KVRefus.h"
#include "programs/commun_disques/MessagesHD.h"

#include <QLabel>
#include <QProgressBar>

namespace kv::hd {

namespace {

// Status texts of the five steps. From step 2 on, each text reports the end of the previous
// measurement, then a blank line made of "\r\r", then the one now starting.
const char* const TexteEtape1 = "Korvel analyse les caractéristiques physiques de votre disque dur...";
const char* const TexteEtape2 =
    "Korvel a terminé l'analyse de votre disque dur\r\r"
    "Korvel évalue maintenant le temps d'accès moyen de votre disque dur...";
const char* const TexteEtape3 =
    "Korvel a terminé la mesure du temps d'accès moyen\r\r"
    "Korvel évalue maintenant le temps d'accès maximum de votre disque dur...";
const char* const TexteEtape4 =
    "Korvel a terminé la mesure du temps d'accès maximum\r\r"
    "Korvel évalue maintenant le taux de transfert moyen de votre disque dur...";
const char* const TexteEtape5 =
    "Korvel a terminé la mesure du taux de transfert moyen\r\r"
    "Korvel évalue maintenant le taux de transfert maximum de votre disque dur...";

} // namespace

TPerfHDDlg::TPerfHDDlg(kv::hd::NoyauxHD noyaux, QWidget* parent)
    : TKVPageTestProgression(
          {QStringLiteral("Test de performances du Disque dur"), QStringLiteral("•  Performances disque dur"), 203},
          parent),
      noyaux_(std::move(noyaux))
{
    setObjectName(QStringLiteral("PerfHDDlg"));
    kv::RenommerControles(this, {{"LabelTests", "Label6"}, {"LabelStatut", "Label7"}});
    AjouterTest(QStringLiteral("Label1"), QStringLiteral("Identification du disque"), {});
    AjouterTest(QStringLiteral("Label2"), QStringLiteral("Temps d'accès moyen"), {});
    AjouterTest(QStringLiteral("Label3"), QStringLiteral("Temps d'accès maximum"), {});
    AjouterTest(QStringLiteral("Label4"), QStringLiteral("Taux de transfert moyen"), {});
    AjouterTest(QStringLiteral("Label5"), QStringLiteral("Taux de transfert maximum"), {});
    Status->setMinimumHeight(110);
}

void TPerfHDDlg::LancerTests()
{
    // Cleared first, so a refused drive leaves Reussi() false and an index of 0 rather than the
    // figures of an earlier run.
    reussi_ = false;
    mesures_ = {};
    DebuterTests();

    // Each test's bullet appears as it begins; no message is processed before the measurement.
    const auto etape = [this](int n, int progression, const char* statut) {
        // puces_ is indexed from 0 and steps from 1, so step n shows bullet n - 1.
        puces_[n - 1]->show();
        Etape(n, progression, QString::fromUtf8(statut));
    };
    // Step 1 is shown before the check so the user sees the identification start even when the
    // drive is then refused.
    etape(1, -1, TexteEtape1);
    // A drive that cannot be opened or read would only give figures without meaning: say why.
    if (const std::string raison = noyaux_.verifier(FDisque); !raison.empty()) {
        kv::RefuserEtTerminer(*this, {QString::fromUtf8(kv::disques::TitreDisqueIllisible),
                                      kv::disques::TexteDisqueIllisible(raison)});
        return;
    }
    // The callback indexes this array with n - 2, so only steps 2 to 5 may be reported through it.
    // Step 1 was shown above.
    const char* const statuts[] = {TexteEtape2, TexteEtape3, TexteEtape4, TexteEtape5};
    // Progress is (n - 1) * 20. Step 2 gives 20 and step 5 gives 80, and the bar is then set to
    // 100 once all four measurements have returned.
    MesurerHD(noyaux_, FDisque, mesures_, [&](int n) { etape(n, (n - 1) * 20, statuts[n - 2]); });

    Progression()->setValue(100);
    // The index is published in kv::IndiceHD before the results page opens.
    kv::IndiceHD = mesures_.indice;
    // Set only after all four measurements have returned. The refusal path above returns with it
    // still false.
    reussi_ = true;
    TerminerEtMontrerResultats<TPerfHDChartDlg>([&](TPerfHDChartDlg& r) {
        r.SetResultats(mesures_);
    });
}

} // namespace kv::hd
