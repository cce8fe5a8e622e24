/*
 * Builds the introduction window, whose combo box lists the home folder (when known), folders
 * added by the user and the mounted volumes. Each item carries its path as Qt::UserRole data, and
 * folder items are also flagged with RoleDossier. ExtraireDossier pulls a folder named on the
 * command line out of the argument list, and AjouterDossier puts a folder in the list and selects
 * it. Button2Click checks that the chosen path answers, hides the window and runs the walk behind
 * a wait dialog. It then hands the result to the results window and closes; a cancelled or failed
 * walk brings the window back instead. Hooks can replace both the folder picker and the walk.
 */
#include "programs/kv_diskanalyzer/DiskAnalyzerInfoDlg.h"

#include "common/KVDialoguesFichiers.h"
#include "common/KVMessages.h"
#include "common/noyau/KVBatch.h"
#include "common/KVWidgets.h"
#include "platform/KVErreur.h"
#include "programs/kv_diskanalyzer/AnalyseEspaceDisqueDlg.h"
#include "programs/kv_diskanalyzer/Analyseur.h"
#include "programs/kv_diskanalyzer/AttenteDlg.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kv::analyse {

namespace {

// Settings handed to the TKVFenetreBandeau base: fixed size, banner text and its label's object
// name, margins and help context. fermerTermineProgramme is set because this is the program's main
// window.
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

// Items of the list that are folders rather than mounted volumes.
constexpr int RoleDossier = Qt::UserRole + 1;

// Used when no picker was given with DefinirChoixDossier. It opens in `depart`, accepts folders
// only and returns the first selected path. It returns an empty string when the dialog is
// cancelled, and value(0) also gives an empty string for an empty selection.
QString ChoixParDefaut(QWidget* parent, const QString& depart)
{
    QFileDialog d(parent, QStringLiteral("Choisir le dossier à analyser"), depart);
    d.setObjectName(QStringLiteral("DialogueDossier"));
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly, true);
    kv::FranciserDialogue(d);
    if (d.exec() != QDialog::Accepted)
        return {};
    return d.selectedFiles().value(0);
}

} // namespace

// Starts at 1 so the program name is left alone. Every word starting with '-' is skipped, and only
// the first other word is taken and erased. Example: {prog, -display, :1, ~/x, y} gives ~/x and
// leaves {prog, -display, :1, y}, provided OptionQt reports that -display takes a value.
QString ExtraireDossier(std::vector<char*>& arguments)
{
    QString dossier;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const QString a = QString::fromLocal8Bit(arguments[i]);
        if (a.startsWith(QLatin1Char('-'))) {
            // A Qt option written "-display :1" keeps its value.
            if (!a.startsWith(QLatin1String("--")) && !a.contains(QLatin1Char('=')) && kv::OptionQt(a).value_or(false))
                ++i;
            continue;
        }
        if (!dossier.isEmpty())
            continue;  // a second word is left for the usual parsing to refuse
        dossier = a;
        arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i));
        // Erasing moved the next word into slot i; stepping back makes the loop look at it instead
        // of skipping it.
        --i;
    }
    return dossier;
}

QString TexteVolume(const Volume& v)
{
    return QStringLiteral("%1   (%2, %3)").arg(QString::fromStdString(v.point), QString::fromStdString(v.source),
                                              QString::fromStdString(v.type));
}

// Only folder items get RoleDossier set; Button2Click uses it to choose the extra isDir check and
// the wording of the error. When present, the home item is always row 0, which AjouterDossier
// relies on.
TDiskAnalyzernfoDlg::TDiskAnalyzernfoDlg(const Racines& racines, QWidget* parent)
    : TKVFenetreBandeau(Cadre(), parent), volumes_(VolumesMontes(racines)), home_(QString::fromStdString(racines.home))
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
    if (!home_.isEmpty()) {
        // The kind first: a long path is then cut at its end only.
        combo_->addItem(QStringLiteral("Dossier personnel : %1").arg(home_), home_);
        combo_->setItemData(0, true, RoleDossier);
        combo_->setItemData(0, home_, Qt::ToolTipRole);
    }
    for (const Volume& vol : volumes_)
        combo_->addItem(TexteVolume(vol), QString::fromStdString(vol.point));
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(combo_, 1);
    QPushButton* dossier = kv::Bouton(this, QStringLiteral("BoutonDossier"), QStringLiteral("&Dossier..."));
    dossier->setToolTip(QStringLiteral("Analyser un autre dossier"));
    connect(dossier, &QPushButton::clicked, this, &TDiskAnalyzernfoDlg::ChoisirDossier);
    ligne->addWidget(dossier);
    v->addLayout(ligne);
    etat_ = kv::Libelle(this, QStringLiteral("Etat"));
    v->addWidget(etat_);
    v->addSpacing(6);

    QPushButton* precedent = AjouterBouton(QStringLiteral("Button3"), QStringLiteral("< &Précédent"));
    precedent->setEnabled(false);
    QPushButton* suivant = AjouterBouton(QStringLiteral("Button2"), QStringLiteral("&Suivant >"));
    suivant->setDefault(true);
    // Next is usable only when the list holds something; AjouterDossier enables it later.
    suivant->setEnabled(combo_->count() > 0);
    QPushButton* annuler = AjouterBouton(QStringLiteral("Button1"), QStringLiteral("&Annuler"), 12);
    DefinirBoutonEchap(annuler);
    connect(suivant, &QPushButton::clicked, this, &TDiskAnalyzernfoDlg::Button2Click);
    connect(annuler, &QPushButton::clicked, this, &TDiskAnalyzernfoDlg::Button1Click);
}

void TDiskAnalyzernfoDlg::AjouterDossier(const QString& chemin)
{
    // cleanPath makes different spellings of one folder compare equal (a trailing slash,
    // "a/../b"). A folder already listed is then selected instead of being added twice.
    const QString propre = QDir::cleanPath(chemin);
    int i = combo_->findData(propre);
    // An item with the same path but without RoleDossier, such as a volume's mount point, does not
    // count, so a new folder item is inserted anyway.
    if (i < 0 || !combo_->itemData(i, RoleDossier).toBool()) {
        // New folders go right after the home item, or first when there is none.
        i = home_.isEmpty() ? 0 : 1;
        // A long path loses its middle, so that its end (the folder's own name) still shows.
        const int place = std::max(combo_->width(), 300) - 40;
        const QString texte = combo_->fontMetrics().elidedText(QStringLiteral("Dossier : %1").arg(propre), Qt::ElideMiddle, place);
        combo_->insertItem(i, texte, propre);
        combo_->setItemData(i, true, RoleDossier);
        combo_->setItemData(i, propre, Qt::ToolTipRole);
    }
    combo_->setCurrentIndex(i);
    // The button is found by object name, so this depends on the constructor having created
    // "Button2".
    findChild<QPushButton*>(QStringLiteral("Button2"))->setEnabled(true);
}

void TDiskAnalyzernfoDlg::ChoisirDossier()
{
    // The picker starts at the selected item's path. currentIndex is -1 only when the list is
    // empty, and the home folder is used then.
    const QString depart = combo_->currentIndex() >= 0 ? combo_->currentData().toString() : home_;
    const QString choisi = choixDossier_ ? choixDossier_(this, depart) : ChoixParDefaut(this, depart);
    if (!choisi.isEmpty())
        AjouterDossier(choisi);
}

void TDiskAnalyzernfoDlg::Button2Click()
{
    if (combo_->currentIndex() < 0)
        return;
    const std::string point = combo_->currentData().toString().toStdString();
    // RoleDossier tells a folder from a volume; it decides both the isDir check and which error
    // message `absent` shows.
    const bool dossier = combo_->currentData(RoleDossier).toBool();
    const auto absent = [&] {
        if (dossier)
            kv::MessageErreur(this, QStringLiteral("Dossier introuvable"),
                              QStringLiteral("Le dossier « %1 » n'existe pas ou ne peut pas être lu.").arg(QString::fromStdString(point)));
        else
            kv::MessageErreur(this, QStringLiteral("Disque non prêt"), QStringLiteral("Le disque n'est pas prêt. Lecteur vide."));
    };
    // VolumePret is checked for both kinds of item; a folder must in addition still be a
    // directory.
    if (!VolumePret(point) || (dossier && !QFileInfo(QString::fromStdString(point)).isDir())) {
        absent();
        return;
    }
    // The window stays hidden during the walk. It is shown again when the walk is stopped or
    // fails, and closed once the results are done.
    hide();
    etat_->clear();
    AnalyseComplete r;
    try {
        TAttenteDlg attente;
        // A count of 0 or less, the default, means FilsParDefaut().
        const int fils = fils_ > 0 ? fils_ : FilsParDefaut();
        // The walk runs inside the wait dialog, using travail_ when one was given. Its exceptions
        // reach the handlers below.
        r = attente.Executer([&](Progression* p) { return travail_ ? travail_(point, fils, p) : AnalyserDossier(point, fils, p); });
    } catch (const AnalyseInterrompue&) {
        // Nothing of a stopped walk is shown.
        etat_->setText(QStringLiteral("L'analyse a été annulée."));
        show();
        return;
    } catch (const kv::Erreur&) {
        // Unmounted (or removed) between the check and the walk.
        show();
        absent();
        return;
    }
    // The results window receives fils_ as stored, which may still be 0, not the count resolved
    // above. Without a results window, the result of the walk is not shown.
    if (resultats_) {
        resultats_->DefinirFils(fils_);
        resultats_->Remplir(r);
        resultats_->exec();
    }
    // Reached only after the results window's exec() returns, so the intro closes once the results
    // are dismissed.
    close();
}

void TDiskAnalyzernfoDlg::Button1Click()
{
    close();
}

} // namespace kv::analyse
