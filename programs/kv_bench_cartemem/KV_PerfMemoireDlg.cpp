/*
 * Runs the memory card test page. It times a write to the chosen mount point, asks the user to
 * take the card out and put it back, and waits. It then times a read, retried as long as the user
 * answers yes, deletes the test file and shows the results page with both rates. The volume's
 * identifier is taken before the write, so the read can follow the card to a new mount point. A
 * failed write ends with a refusal; an abandoned read ends the program without results.
 */
#include "programs/kv_bench_cartemem/KV_PerfMemoireDlg.h"

#include "programs/kv_bench_cartemem/KV_PerfMemoireChartDlg.h"
#include "common/KVCurseur.h"
#include "common/noyau/KVFormes.h"
#include "common/KVMessages.h"
#include "common/KVRefus.h"
#include "common/KVWidgets.h"
#include "kernels/cartemem/MesureCarte.h"
#include "platform/KVAmovibles.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QThread>

namespace kv::carte {

namespace {

// Identifier of the removable volume mounted exactly at point. Empty when none is mounted there.
std::string UuidDuPoint(const kv::Racines& racines, const std::string& point)
{
    for (const kv::VolumeAmovible& v : kv::VolumesAmovibles(racines))
        if (v.point == point)
            return v.uuid;
    return {};
}

} // namespace

TPerfMemoireDlg::TPerfMemoireDlg(QWidget* parent)
    : TKVPageTest({QStringLiteral("Tests des performances d'une carte mémoire"),
                   BandeauCarte, 202, PageAideCarte},
                  parent)
{
    setObjectName(QStringLiteral("PerfMemoireDlg"));
    kv::RenommerControles(this, {{"LabelTests", "Label6"}, {"LabelStatut", "Label7"}});
    // Test 1 is the write and test 2 the read, the numbers DebuterTest uses below.
    AjouterTest(QStringLiteral("LabelALU"), QStringLiteral("Test du débit moyen en écriture"), {});
    AjouterTest(QStringLiteral("LabelFPU"), QStringLiteral("Test du débit moyen en lecture"), {});
}

void TPerfMemoireDlg::LancerTests()
{
    const SourceTicks ticks = [] { return GetTickCount(); };
    DebuterTests();
    DebuterTest(1, QStringLiteral("Korvel effectue des opérations d'écriture pour mesurer le débit moyen en écriture "
                                  "de votre carte mémoire..."));
    // Taken out and put back, the card may be mounted elsewhere: its file system tells it apart.
    const std::string uuid = UuidDuPoint(racines_, FLecteur);
    ecriture_ = TestEcriture(FLecteur, ticks);
    kv::CurseurParDefaut();
    // A negative rate is an error code. Its title and text come from MessageEcriture before the
    // test is refused and ended.
    if (ecriture_ < 0) {
        const MessageCarte& m = MessageEcriture(ecriture_);
        kv::RefuserEtTerminer(*this, {QString::fromUtf8(m.titre), QString::fromUtf8(m.texte)}, true);
        return;
    }
    kv::MessageInformation(this, QString::fromUtf8(Reinserer.titre), QString::fromUtf8(Reinserer.texte));
    kv::ActiverCurseurHorloge();  // the card is being waited for, then read

    DebuterTest(2, QStringLiteral("Korvel effectue des opérations de lecture pour mesurer le débit moyen en lecture "
                                  "de votre carte mémoire..."));
    // Leaves the desktop time to mount the card it was just given back.
    if (pause_)
        pause_(2000);
    else
        QThread::msleep(2000);
    for (;;) {
        // When the volume is found again, possibly under another mount point, FLecteur follows it.
        // Otherwise the last known point is tried again.
        if (const auto point = kv::RetrouverVolume(racines_, uuid))
            FLecteur = *point;
        lecture_ = TestLecture(FLecteur, ticks);
        // Only a positive rate counts. Zero also leads to the retry prompt.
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
    // The test file is removed from wherever the card was last read, whether or not the read
    // succeeded.
    EffacerFichierTest(FLecteur);
    if (lecture_ <= 0) {  // the user gave up reading the card
        TerminerTests();
        close();
        kv::TerminerProgramme();
        return;
    }
    // The results page receives both rates before it is shown.
    TerminerEtMontrerResultats<TPerfMemoireChartDlg>([&](TPerfMemoireChartDlg& r) {
        r.SetDebits(ecriture_, lecture_);
    });
}

} // namespace kv::carte
