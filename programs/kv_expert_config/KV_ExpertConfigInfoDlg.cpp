#include "programs/kv_expert_config/KV_ExpertConfigInfoDlg.h"

#include "programs/kv_expert_config/KV_ExpertConfigDlg.h"
#include "common/KVFormes.h"
#include "common/KVPages.h"
#include "programs/kv_expert_config/OutilsPages.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::config {

namespace {

constexpr QSize TaillePage(640, 380);

} // namespace

TExpertConfigInfoDlg::TExpertConfigInfoDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExpertConfigInfoDlg"));
    kv::PreparerFenetrePage(this, QStringLiteral("Expert Configuration"));
    setFixedSize(TaillePage);

    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(kv::config::CreerBandeau(this, TaillePage.height()));

    auto* droite = new QVBoxLayout;
    droite->setContentsMargins(20, 20, 20, 14);
    auto* panneau = kv::config::CreerBoite(this, QStringLiteral("Panel1"));
    auto* v = new QVBoxLayout(panneau);
    v->setContentsMargins(16, 14, 16, 14);
    v->setSpacing(10);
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

    auto* suivant = new QPushButton(QStringLiteral("&Suivant >"), this);
    suivant->setObjectName(QStringLiteral("Button2"));
    suivant->setMinimumWidth(100);
    suivant->setDefault(true);
    auto* fermer = new QPushButton(QStringLiteral("&Fermer"), this);
    fermer->setObjectName(QStringLiteral("Button1"));
    fermer->setMinimumWidth(100);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(suivant);
    boutons->addSpacing(12);
    boutons->addWidget(fermer);
    droite->addLayout(boutons);
    h->addLayout(droite, 1);

    connect(suivant, &QPushButton::clicked, this, &TExpertConfigInfoDlg::Button1Click);
    connect(fermer, &QPushButton::clicked, this, &TExpertConfigInfoDlg::Button2Click);
    kv::config::BrancherAide(this);
    kv::config::Centrer(this);
}

void TExpertConfigInfoDlg::Button1Click()
{
    hide();
    if (pageExpert_)
        pageExpert_->show();
}

void TExpertConfigInfoDlg::Button2Click()
{
    close();
}

void TExpertConfigInfoDlg::keyPressEvent(QKeyEvent* e)
{
    // Escape is "&Fermer" (which ends the program), never a silent hide.
    if (e->key() == Qt::Key_Escape) {
        Button2Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TExpertConfigInfoDlg::closeEvent(QCloseEvent* e)
{
    QDialog::closeEvent(e);
    kv::TerminerProgramme();
}

} // namespace kv::config
