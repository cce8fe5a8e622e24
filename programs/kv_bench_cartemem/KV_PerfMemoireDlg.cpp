#include "programs/kv_bench_cartemem/KV_PerfMemoireDlg.h"

#include "programs/kv_bench_cartemem/KV_PerfMemoireChartDlg.h"
#include "common/KVCurseur.h"
#include "common/KVFormes.h"
#include "common/KVMessages.h"
#include "common/KVWidgets.h"
#include "kernels/cartemem/MesureCarte.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>

namespace kv::carte {

TPerfMemoireDlg::TPerfMemoireDlg(QWidget* parent)
    : TKVPageTest({QStringLiteral("Tests des performances d'une carte mémoire"),
                   QStringLiteral("•  Performances carte mémoire"), 202},
                  parent)
{
    setObjectName(QStringLiteral("PerfMemoireDlg"));
    kv::RenommerControles(this, {{"LabelTests", "Label6"}, {"LabelStatut", "Label7"}});
    AjouterTest(QStringLiteral("LabelALU"), QStringLiteral("Test du débit moyen en écriture"), {});
    AjouterTest(QStringLiteral("LabelFPU"), QStringLiteral("Test du débit moyen en lecture"), {});
}

void TPerfMemoireDlg::LancerTests()
{
    const SourceTicks ticks = [] { return GetTickCount(); };
    DebuterTests();
    DebuterTest(1, QStringLiteral("Korvel effectue des opérations d'écriture pour mesurer le débit moyen en écriture "
                                  "de votre carte mémoire..."));
    ecriture_ = TestEcriture(FLecteur, ticks);
    kv::CurseurParDefaut();
    if (ecriture_ < 0) {
        const MessageCarte& m = ecriture_ == ErreurOuverture ? ErreurCreation : ErreurEcriture;
        kv::MessageErreur(this, QString::fromUtf8(m.titre), QString::fromUtf8(m.texte));
        AbandonnerTests();
        close();
        kv::TerminerProgramme();
        return;
    }
    kv::MessageInformation(this, QString::fromUtf8(Reinserer.titre), QString::fromUtf8(Reinserer.texte));

    DebuterTest(2, QStringLiteral("Korvel effectue des opérations de lecture pour mesurer le débit moyen en lecture "
                                  "de votre carte mémoire..."));
    for (;;) {
        lecture_ = TestLecture(FLecteur, ticks);
        if (lecture_ > 0)
            break;
        kv::CurseurParDefaut();
        const auto reponse = QMessageBox::critical(this, QString::fromUtf8(LectureImpossible.titre),
                                                   kv::AvecSautsDeLigne(QString::fromUtf8(LectureImpossible.texte)),
                                                   QMessageBox::Yes | QMessageBox::No);
        if (reponse != QMessageBox::Yes)
            break;
        kv::ActiverCurseurHorloge();
    }
    EffacerFichierTest(FLecteur);
    TerminerTests();
    if (lecture_ > 0 && AfficherGraphique()) {
        TPerfMemoireChartDlg resultats(this);
        resultats.SetDebits(ecriture_, lecture_);
        resultats.exec();
    } else if (lecture_ <= 0) {
        close();
        kv::TerminerProgramme();
        return;
    }
    close();
}

} // namespace kv::carte
