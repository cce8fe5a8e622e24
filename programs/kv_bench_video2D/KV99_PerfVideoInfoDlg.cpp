/*
 * Runs the introduction page of the 2D display benchmark. Its captions come from a fixed
 * configuration, and its button compares the primary screen's size with 1024x768 before handing
 * control to the test window. When the size differs, a Yes/No box asks whether to go on, and only
 * Yes continues. The page then hides itself, lets pending events run, switches the test window to
 * graphic display and runs the tests. If anything throws, the page reappears and the exception is
 * rethrown unchanged.
 */
#include "programs/kv_bench_video2D/KV99_PerfVideoInfoDlg.h"

#include "common/KVCurseur.h"
#include "common/KVMessages.h"
#include "common/KVWidgets.h"
#include "programs/commun_video/KV99_TestVideoDlg.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace kv::video2d {

// The \r separators are passed through kv::AvecSautsDeLigne when the message box is built, not
// shown as they stand.
const char* const TexteResolution =
    "Attention !\r\rLa résolution actuelle de votre affichage est différente\rde la résolution de référence du bench 2D "
    "(1024x768x32 bits). \rLes résultats des mesures ne seront donc pas comparables aux résultats de référence.\r\r"
    "Souhaitez vous quand même lancer le test de performances 2D ?";

namespace {

kv::ConfigPageIntro ConfigIntroVideo()
{
    kv::ConfigPageIntro c;
    c.legende = QStringLiteral("Tester les performances de la carte vidéo (mode standard 2D)");
    c.titre = QStringLiteral("Mesure des performances vidéo 2D");
    c.textes = {QStringLiteral("Korvel va évaluer les performances de votre carte vidéo."),
                QStringLiteral("Il va simuler différents traitements effectués couramment par votre carte vidéo."),
                QStringLiteral("La durée des tests varie entre 30 secondes et quelques minutes en fonction du type de "
                               "carte vidéo."),
                QStringLiteral("Les indices ont été réalisés dans une résolution de 1024 x 768 en 32 bits. Il est donc "
                               "souhaitable que vous soyez dans cette résolution pour effectuer le test afin de pouvoir "
                               "comparer efficacement les performances de votre système vidéo."),
                QStringLiteral("Ce test évalue les performances 2D de votre carte.      En 2D les performances sont "
                               "fortement dépendantes de la puissance de votre processeur.")};
    c.bandeau = QStringLiteral("•  Performances vidéo");
    c.contexteAide = 204;
    return c;
}

} // namespace

bool ResolutionDeReference(QSize ecran)
{
    // QSize equality compares width and height in order, so 1024x768 passes while 1280x1024, or
    // 768x1024 in portrait, does not.
    return ecran == QSize(1024, 768);
}

TPerfVideoInfoDlg::TPerfVideoInfoDlg(kv::TTestVideoDlg& test, QWidget* parent)
    : TKVPageIntro(ConfigIntroVideo(), parent), test_(test)
{
    setObjectName(QStringLiteral("PerfVideoInfoDlg"));
    kv::RenommerControles(this, {{"LabelTitre", "Label16"}, {"LabelTexte1", "Label3"}, {"LabelTexte2", "Label6"},
                                 {"LabelTexte3", "Label8"}, {"LabelTexte4", "Label9"}, {"LabelTexte5", "Label10"},
                                 {"LabelConseils", "Label12"}});
    kv::CurseurHorloge();  // the clock cursor is ready before the tests need it
}

void TPerfVideoInfoDlg::Button1Click()
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    // With no primary screen the check is skipped and the test starts as if the resolution were
    // right.
    if (ecran && !ResolutionDeReference(ecran->geometry().size())) {
        QMessageBox boite(QMessageBox::Critical, QString::fromUtf8(TitreResolution),
                          kv::AvecSautsDeLigne(QString::fromUtf8(TexteResolution)), QMessageBox::Yes | QMessageBox::No, this);
        // Yes is the default, so pressing Enter starts the test despite the mismatch; No or
        // closing the box returns and leaves this page shown.
        boite.setDefaultButton(QMessageBox::Yes);
        if (boite.exec() != QMessageBox::Yes)
            return;
    }
    hide();
    // Lets the hide take effect so the page is off screen before the test window is shown.
    QCoreApplication::processEvents();
    test_.SetAfficherGraphique(true);
    try {
        test_.Show();
        test_.LancerTests();
    } catch (...) {
        // The reason goes on to the default handler; the introduction comes back, no index.
        show();
        throw;
    }
}

} // namespace kv::video2d
