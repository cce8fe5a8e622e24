/*
 * Builds the introduction page of the configuration expert and links it to the expert page: a
 * boxed column of five wrapped explanation labels above two buttons. "&Suivant >" hides this page
 * and shows the expert page given through DefinirPageExpert, and "&Fermer" closes this page. The
 * expert page must be set before "&Suivant >" is pressed, or the button only hides this page.
 */
#include "programs/kv_expert_config/KV_ExpertConfigInfoDlg.h"

#include "common/KVWidgets.h"
#include "programs/kv_expert_config/KV_ExpertConfigDlg.h"
#include "programs/kv_expert_config/OutilsPages.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::config {

namespace {

// The shared expert frame at 640 by 380, with wider margins and fermerTermineProgramme set, which
// the header ties to "&Fermer" ending the program.
kv::ConfigFenetreBandeau Cadre()
{
    kv::ConfigFenetreBandeau c = CadreExpert(QSize(640, 380));
    c.marges = QMargins(20, 20, 20, 14);
    c.fermerTermineProgramme = true;
    return c;
}

} // namespace

TExpertConfigInfoDlg::TExpertConfigInfoDlg(QWidget* parent) : TKVFenetreBandeau(Cadre(), parent)
{
    setObjectName(QStringLiteral("ExpertConfigInfoDlg"));
    QVBoxLayout* droite = Contenu();
    auto* panneau = kv::Boite(this, QStringLiteral("Panel1"));
    auto* v = new QVBoxLayout(panneau);
    v->setContentsMargins(16, 14, 16, 14);
    v->setSpacing(10);
    // The object name and text of each label, shown top to bottom in this order.
    const std::pair<const char*, QString> textes[] = {
        {"Label2", QStringLiteral("L'expert configuration va établir la configuration répondant à vos besoins. Cochez les cases des applications que vous souhaitez utiliser sur votre ordinateur. (1)")},
        {"Label7", QStringLiteral("La configuration minimale conseillée est le matériel minimum qu'il vous faut pour pouvoir utiliser les applications choisies. (2)")},
        {"Label3", QStringLiteral("Il peut s'agir de matériel ancien.")},
        {"Label8", QStringLiteral("La configuration conseillée désigne le matériel que Korvel estime nécessaire pour pouvoir utiliser les applications avec un maximum de confort et de performances. (3)")},
        {"Label1", QStringLiteral("Les prix des configurations sont donnés à titre indicatif et se basent sur des composants de qualité. Vous pouvez choisir la monnaie dans laquelle s'affiche le prix (4)")},
    };
    for (const auto& [nom, texte] : textes) {
        auto* l = new QLabel(texte, panneau);
        l->setObjectName(QLatin1String(nom));
        l->setWordWrap(true);
        v->addWidget(l);
    }
    v->addStretch(1);
    droite->addWidget(panneau, 1);
    droite->addSpacing(14);

    QPushButton* suivant = AjouterBouton(QStringLiteral("Button2"), QStringLiteral("&Suivant >"));
    suivant->setDefault(true);
    QPushButton* fermer = AjouterBouton(QStringLiteral("Button1"), QStringLiteral("&Fermer"), 12);
    // Escape is "&Fermer" (which ends the program), never a silent hide.
    DefinirBoutonEchap(fermer);

    // The slots are crossed against the object names: the Button2 widget ("&Suivant >") runs
    // Button1Click and the Button1 widget ("&Fermer") runs Button2Click, as the header's slot
    // comments say.
    connect(suivant, &QPushButton::clicked, this, &TExpertConfigInfoDlg::Button1Click);
    connect(fermer, &QPushButton::clicked, this, &TExpertConfigInfoDlg::Button2Click);
}

void TExpertConfigInfoDlg::Button1Click()
{
    // Hidden before the expert page shows, so the two pages are not on screen together; with no
    // expert page set, nothing else appears.
    hide();
    if (pageExpert_)
        pageExpert_->show();
}

void TExpertConfigInfoDlg::Button2Click()
{
    close();
}

} // namespace kv::config
