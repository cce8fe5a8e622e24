/*
 * Builds the introduction page of the Vista expert from the shared intro page, with this program's
 * caption, title, three texts, strip and help page.
 */
#include "programs/kv_expert_vista/KV_ExpertVistaInfoDlg.h"

#include "common/KVCurseur.h"
#include "common/KVWidgets.h"

namespace kv::vista {

namespace {

kv::ConfigPageIntro ConfigIntroVista()
{
    kv::ConfigPageIntro c;
    c.legende = QString::fromUtf8(LegendePages);
    c.titre = QStringLiteral("Expert Windows Vista");
    c.textes = {QStringLiteral("Korvel va évaluer les performances de votre PC et analyser votre configuration pour "
                               "vérifier si votre PC est prêt pour Windows Vista."),
                QStringLiteral("Il va simuler différents traitements effectués couramment par votre ordinateur."),
                QStringLiteral("La durée des tests varie entre 30 secondes et quelques minutes en fonction du type de "
                               "processeur.")};
    c.bandeau = QString::fromUtf8(TexteBandeau);
    // The same help context and help page as the test page, taken from the shared constants.
    c.contexteAide = ContexteAide;
    c.pageAide = QString::fromUtf8(PageAide);
    c.pauseMs = 500;
    return c;
}

} // namespace

TPerfCPUInfoDlg::TPerfCPUInfoDlg(QWidget* parent) : TKVPageIntro(ConfigIntroVista(), parent)
{
    setObjectName(QStringLiteral("ExpertVistaInfoDlg"));
    // Gives the shared page's title and text labels the object names Label3, Label1, Label2 and
    // Label7.
    kv::RenommerControles(this, {{"LabelTitre", "Label3"}, {"LabelTexte1", "Label1"}, {"LabelTexte2", "Label2"},
                                 {"LabelTexte3", "Label7"}});
    kv::CurseurHorloge();  // the clock cursor is ready before the tests need it
}

} // namespace kv::vista
