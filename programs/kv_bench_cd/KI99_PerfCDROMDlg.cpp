/*
 * Runs the CD-ROM test page: four status texts, four test rows, then a run that checks the disc
 * and measures on the GUI thread. LancerTests resets its results and calls VerifierCD, which may
 * wait for a disc while letting events through. On any problem it stops the program with a
 * message. Otherwise MesurerCD calls back at the start of each step, to move the progress bar and
 * status text, and at its end, to show that step's bullet. The measures are then stored, the
 * global index set, and the results page shown with them.
 */
#include "programs/kv_bench_cd/KI99_PerfCDROMDlg.h"

#include "programs/kv_bench_cd/KI99_PerfCDROMChartDlg.h"
#include "common/KVWidgets.h"
#include "common/noyau/KV99_COMPerf.h"
#include "common/KVRefus.h"
#include "programs/kv_bench_cd/MessagesCD.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace kv::cd {

namespace {

// Status texts of steps 1 to 4, picked as statuts[n - 1]; \r breaks the lines inside the status
// box.
const char* const TexteEtape1 =
    "Korvel mesure le temps d'accès moyen de votre lecteur de CD-ROM.\r"
    "Le temps d'accès moyen est le temps moyen nécessaire à votre lecteur de CD-ROM pour trouver une information.\r"
    "Plus le temps d'accès moyen est faible, plus votre lecteur est rapide.";
const char* const TexteEtape2 =
    "Korvel a terminé la mesure du temps d'accès moyen.\r"
    "Korvel mesure maintenant le temps d'accès maximum de votre lecteur de CD-ROM\r\r"
    "Le temps d'accès maximum est le temps maximum nécessaire à votre lecteur de CD-ROM pour trouver une information.\r"
    "Plus le temps d'accès maximum est faible, plus votre lecteur est rapide.";
const char* const TexteEtape3 =
    "Korvel a terminé la mesure du temps d'accès maximum.\r"
    "Korvel mesure maintenant le taux de transfert moyen de votre lecteur de CD-ROM\r\r"
    "Le taux de transfert moyen est la vitesse moyenne à laquelle votre lecteur de CD-ROM lit les données.\r"
    "Plus le taux de transfert est élevé, plus votre lecteur est rapide.";
const char* const TexteEtape4 =
    "Korvel a terminé la mesure du taux de transfert moyen.\r"
    "Korvel mesure maintenant le taux de transfert maximum de votre lecteur de CD-ROM\r\r"
    "Le taux de transfert maximum est la vitesse maximale à laquelle votre lecteur de CD-ROM peut lire les données.\r"
    "Plus le taux de transfert maximum est élevé, plus votre lecteur est rapide.";

} // namespace

TPerfCDROMDlg::TPerfCDROMDlg(kv::cd::NoyauxCD noyaux, QWidget* parent)
    : TKVPageTestProgression(
          {QStringLiteral("Test de performances du CD-ROM"), QStringLiteral("•  Performances lecteur cd-rom"), 205},
          parent),
      noyaux_(std::move(noyaux))
{
    setObjectName(QStringLiteral("PerfCDROMDlg"));
    kv::RenommerControles(this, {{"LabelTests", "Label11"}, {"LabelStatut", "Label12"}});
    // Rows are added in the order of steps 1 to 4, the same order as the status texts.
    AjouterTest(QStringLiteral("Label1"), QStringLiteral("Mesure du temps d'accès moyen"), {});
    AjouterTest(QStringLiteral("Label2"), QStringLiteral("Mesure du temps d'accès maximum"), {});
    AjouterTest(QStringLiteral("Label3"), QStringLiteral("Mesure du taux de transfert moyen"), {});
    AjouterTest(QStringLiteral("Label4"), QStringLiteral("Mesure du taux de transfert maximum"), {});
    Status->setMinimumHeight(130);
}

void TPerfCDROMDlg::FinEtape(int n)
{
    // Repainting and one pass of events make the finished step visible, since the measurements
    // block the GUI thread between callbacks.
    repaint();
    QCoreApplication::processEvents();
    puces_[n - 1]->show();
}

void TPerfCDROMDlg::LancerTests()
{
    // Clearing the flag and the measures first means a run that stops early never carries a
    // previous result.
    reussi_ = false;
    mesures_ = {};
    DebuterTests();

    // The callback lets window events run while VerifierCD works on the drive.
    const auto probleme = VerifierCD(noyaux_, FLecteur, mesures_, [] { QCoreApplication::processEvents(); });
    if (probleme) {
        kv::RefuserEtTerminer(*this, {QString::fromUtf8(probleme->titre),
                                      probleme->lecteurIllisible ? TexteLecteurIllisible(probleme->texte)
                                                                 : QString::fromStdString(probleme->texte)});
        return;
    }

    const char* const statuts[] = {TexteEtape1, TexteEtape2, TexteEtape3, TexteEtape4};
    MesurerCD(
        noyaux_, FLecteur, mesures_,
        [&](int n) { Etape(n, n == 1 ? -1 : (n - 1) * 25, QString::fromUtf8(statuts[n - 1])); },
        [&](int n) { FinEtape(n); });
    kv::IndiceCD = mesures_.indice;
    Progression()->setValue(100);
    repaint();
    QCoreApplication::processEvents();
    // reussi_ becomes true only after the last measurement, just before the results page is shown.
    reussi_ = true;
    TerminerEtMontrerResultats<TPerfCDROMChartDlg>([&](TPerfCDROMChartDlg& r) {
        r.SetResultats(mesures_);
    });
}

} // namespace kv::cd
