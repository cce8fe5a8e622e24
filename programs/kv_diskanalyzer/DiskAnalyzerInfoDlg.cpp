#include "programs/kv_diskanalyzer/DiskAnalyzerInfoDlg.h"

#include "common/KVMessages.h"
#include "common/KVWidgets.h"
#include "platform/KVErreur.h"
#include "programs/kv_diskanalyzer/AnalyseEspaceDisqueDlg.h"
#include "programs/kv_diskanalyzer/Analyseur.h"
#include "programs/kv_diskanalyzer/AttenteDlg.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::analyse {

namespace {

kv::ConfigFenetreBandeau Cadre()
{
    kv::ConfigFenetreBandeau c;
    c.legende = Legende();
    c.taille = QSize(640, 400);
    c.bandeau = QStringLiteral("•  Analyse espace disque");
    c.nomLibelleBandeau = QStringLiteral("LabelBandeau");
    c.marges = QMargins(20, 18, 20, 14);
    c.contexteAide = ContexteAide;
    c.fermerTermineProgramme = true;
    return c;
}

} // namespace

QString TexteVolume(const Volume& v)
{
    return QStringLiteral("%1   (%2, %3)").arg(QString::fromStdString(v.point), QString::fromStdString(v.source),
                                              QString::fromStdString(v.type));
}

TDiskAnalyzernfoDlg::TDiskAnalyzernfoDlg(const Racines& racines, QWidget* parent)
    : TKVFenetreBandeau(Cadre(), parent), volumes_(VolumesMontes(racines))
{
    setObjectName(QStringLiteral("DiskAnalyzernfoDlg"));
    QVBoxLayout* v = Contenu();
    v->setSpacing(10);
    QLabel* titre = kv::Libelle(this, QStringLiteral("Label3"), QStringLiteral("Analyse de l'espace disque"), true);
    QFont f = titre->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titre->setFont(f);
    v->addWidget(titre);
    const std::pair<const char*, QString> textes[] = {
        {"Label1", QStringLiteral("L'analyse de l'espace disque permet de connaître l'espace disque occupé par les différents "
                                  "dossiers et les différents types de fichiers (documents, photos, musique, vidéo, application, etc ...)")},
        {"Label2", QStringLiteral("L'analyse identifie également les fichiers les plus volumineux. Cet outil vous permet de gérer "
                                  "de manière optimale vos disques et d'archiver les données volumineuses inutiles.")},
    };
    for (const auto& [nom, texte] : textes) {
        QLabel* l = kv::Libelle(this, QLatin1String(nom), texte);
        l->setWordWrap(true);
        v->addWidget(l);
    }
    v->addStretch(1);
    QLabel* invite = kv::Libelle(this, QStringLiteral("Label4"),
                                 QStringLiteral("Sélectionnez le disque à analyser dans la liste ci-dessous et cliquez sur suivant :"));
    invite->setWordWrap(true);
    v->addWidget(invite);
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("JamFolderCombo1"));
    for (const Volume& vol : volumes_)
        combo_->addItem(TexteVolume(vol), QString::fromStdString(vol.point));
    v->addWidget(combo_);
    etat_ = kv::Libelle(this, QStringLiteral("Etat"));
    v->addWidget(etat_);
    v->addSpacing(6);

    QPushButton* precedent = AjouterBouton(QStringLiteral("Button3"), QStringLiteral("< &Précédent"));
    precedent->setEnabled(false);
    QPushButton* suivant = AjouterBouton(QStringLiteral("Button2"), QStringLiteral("&Suivant >"));
    suivant->setDefault(true);
    suivant->setEnabled(!volumes_.empty());
    QPushButton* annuler = AjouterBouton(QStringLiteral("Button1"), QStringLiteral("&Annuler"), 12);
    DefinirBoutonEchap(annuler);
    connect(suivant, &QPushButton::clicked, this, &TDiskAnalyzernfoDlg::Button2Click);
    connect(annuler, &QPushButton::clicked, this, &TDiskAnalyzernfoDlg::Button1Click);
}

void TDiskAnalyzernfoDlg::Button2Click()
{
    if (combo_->currentIndex() < 0)
        return;
    const std::string point = combo_->currentData().toString().toStdString();
    if (!VolumePret(point)) {
        kv::MessageErreur(this, QStringLiteral("Disque non prêt"), QStringLiteral("Le disque n'est pas prêt. Lecteur vide."));
        return;
    }
    hide();
    etat_->clear();
    AnalyseComplete r;
    try {
        TAttenteDlg attente;
        const int fils = fils_ > 0 ? fils_ : FilsParDefaut();
        r = attente.Executer([&](Progression* p) { return travail_ ? travail_(point, fils, p) : AnalyserDossier(point, fils, p); });
    } catch (const AnalyseInterrompue&) {
        // Nothing of a stopped walk is shown.
        etat_->setText(QStringLiteral("L'analyse a été annulée."));
        show();
        return;
    } catch (const kv::Erreur&) {
        // Unmounted between the check and the walk.
        show();
        kv::MessageErreur(this, QStringLiteral("Disque non prêt"), QStringLiteral("Le disque n'est pas prêt. Lecteur vide."));
        return;
    }
    if (resultats_) {
        resultats_->Remplir(r);
        resultats_->exec();
    }
    close();
}

void TDiskAnalyzernfoDlg::Button1Click()
{
    close();
}

} // namespace kv::analyse
