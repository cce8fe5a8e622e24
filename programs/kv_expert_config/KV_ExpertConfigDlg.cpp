/*
 * Builds the configuration expert page in Qt: question tabs (a version radio group, application
 * check boxes grouped by theme, a profile radio group), a currency list, and two result boxes for
 * the minimal and the recommended configuration. A click on a check box or on the version group
 * runs RemettreAJour, which hands all displayed answers to AppliquerReponses and redraws. A
 * profile click goes through AppliquerProfil instead, and a currency change only redraws.
 * Redrawing reads the program-wide ConfigCourante and turns each half into eight lines and a price
 * text. Each show requested by the program resets the page through FormActivate.
 */
#include "programs/kv_expert_config/KV_ExpertConfigDlg.h"

#include "programs/kv_expert_config/GroupeRadio.h"
#include "common/KVAide.h"
#include "common/noyau/KVFormes.h"
#include "common/KVMessages.h"
#include "common/KVWidgets.h"
#include "programs/kv_expert_config/OutilsPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv::config {

namespace {

// The frame gets the fixed page size. The questions tab widget is pinned to 560×290, so the notes
// column beside it takes the rest of the width through its stretch of 1.
constexpr QSize TaillePage(1000, 580);
constexpr int LargeurOnglets = 560;
constexpr int HauteurOnglets = 290;

// The table strings are string_view with no guaranteed terminator, so the length is passed
// explicitly instead of relying on a trailing null byte.
QString Texte(std::string_view t)
{
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

// Overload for the std::string results of Description and TextePrix; fromStdString reads them as
// UTF-8.
QString Texte(const std::string& t)
{
    return QString::fromStdString(t);
}

// Starts from CadreExpert with the page size, then overrides the margins and sets
// fermerTermineProgramme before TKVFenetreBandeau receives the settings.
kv::ConfigFenetreBandeau Cadre()
{
    kv::ConfigFenetreBandeau c = CadreExpert(TaillePage);
    c.marges = QMargins(16, 14, 16, 12);
    c.fermerTermineProgramme = true;
    return c;
}

} // namespace

// Construction order matters: every application tab must exist before the loop that finds the
// boxes by object name, and ConfigType is created inside CreerOngletProfils before it is
// connected.
TExpertConfigDlg::TExpertConfigDlg(QWidget* parent) : TKVFenetreBandeau(Cadre(), parent)
{
    setObjectName(QStringLiteral("ExpertConfigDlg"));
    // A dialog border with the system menu box: this page can be closed from its title bar.
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    kv::Centrer(this);

    QVBoxLayout* droite = Contenu();
    droite->setSpacing(10);

    // --- Questions -----------------------------------------------------------------------------
    ExtPageControl1 = new QTabWidget(this);
    ExtPageControl1->setObjectName(QStringLiteral("ExtPageControl1"));
    ExtPageControl1->setFixedSize(LargeurOnglets, HauteurOnglets);

    // TabSheet3 holds the nested tab widget PageControl1. FormActivate reselects TabSheet3 and the
    // first inner tab on every reset.
    TabSheet3 = new QWidget(ExtPageControl1);
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    auto* v3 = new QVBoxLayout(TabSheet3);
    v3->setContentsMargins(6, 6, 6, 6);
    PageControl1 = new QTabWidget(TabSheet3);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    v3->addWidget(PageControl1);

    auto* systeme = new QWidget(PageControl1);
    auto* vs = new QVBoxLayout(systeme);
    // The seven items match NombreVersionsWindows; ReponsesAffichees reads the checked item
    // through ItemIndex as the version answer.
    VersionWindows = new TGroupeRadio(QStringLiteral("VersionWindows"),
                                      QStringLiteral("Quelle version de Windows souhaitez vous utiliser ?"),
                                      {QStringLiteral("Windows 95"), QStringLiteral("Windows 98 / 98 SE"),
                                       QStringLiteral("Windows ME"), QStringLiteral("Windows NT 4"),
                                       QStringLiteral("Windows 2000"), QStringLiteral("Windows XP"),
                                       QStringLiteral("Windows Vista")},
                                      systeme);
    vs->addWidget(VersionWindows);
    PageControl1->addTab(systeme, QStringLiteral("Système"));
    // The first string of each pair becomes a box's object name, and the lookup loop finds boxes
    // only by these names. The five tabs hold 4+6+4+8+4 = 26 boxes, the NombreApplications count.
    // With one column each, every tab lays out as a single column.
    PageControl1->addTab(CreerOngletApplications(QStringLiteral("Bureautique"),
                                                 {{"TraitementTexte", QStringLiteral("Traitement de texte")},
                                                  {"Tableur", QStringLiteral("Tableur")},
                                                  {"BaseDonnees", QStringLiteral("Base de données")},
                                                  {"GestionBudget", QStringLiteral("Gestion de budget familial")}},
                                                 1),
                         QStringLiteral("Bureautique"));
    PageControl1->addTab(CreerOngletApplications(QStringLiteral("Multimédia"),
                                                 {{"TraitementSon", QStringLiteral("Traitement du son")},
                                                  {"TraitementImages", QStringLiteral("Traitement d'images")},
                                                  {"TraitementVideo", QStringLiteral("Traitement vidéo (acquisition/montage DV ou Analogique)")},
                                                  {"Internet", QStringLiteral("Internet (navigation sur le web)")},
                                                  {"Musique", QStringLiteral("Musique")},
                                                  {"Culturelle", QStringLiteral("Application culturelle (langues, éducation...)")}},
                                                 1),
                         QStringLiteral("Multimédia"));
    PageControl1->addTab(CreerOngletApplications(QStringLiteral("Jeux"),
                                                 {{"JeuxAventure", QStringLiteral("Jeux d'aventure")},
                                                  {"JeuxArcade", QStringLiteral("Jeux d'arcade")},
                                                  {"Jeux3D", QStringLiteral("Jeux 3D")},
                                                  {"JeuxSimulation", QStringLiteral("Simulation")}},
                                                 1),
                         QStringLiteral("Jeux"));
    PageControl1->addTab(CreerOngletApplications(QStringLiteral("Développement"),
                                                 {{"VB", QStringLiteral("Visual Basic")},
                                                  {"Delphi", QStringLiteral("Delphi")},
                                                  {"VC", QStringLiteral("Visual C++ / C#")},
                                                  {"VJ", QStringLiteral("Dot Net")},
                                                  {"JBuilder", QStringLiteral("Java")},
                                                  {"CBuilder", QStringLiteral("C++ Builder")},
                                                  {"DevVisuel", QStringLiteral("Développement visuel")},
                                                  {"DevL4G", QStringLiteral("Développement avec un L4G")}},
                                                 1),
                         QStringLiteral("Développement"));
    PageControl1->addTab(CreerOngletApplications(QStringLiteral("Applications professionnelles"),
                                                 {{"PAO", QStringLiteral("PAO")},
                                                  {"CAO", QStringLiteral("CAO")},
                                                  {"ImageSynthese", QStringLiteral("Imagerie de synthèse")},
                                                  {"Calcul", QStringLiteral("Application de calcul scientifique et de modélisation")}},
                                                 1),
                         QStringLiteral("Professionnel"));
    ExtPageControl1->addTab(TabSheet3, QStringLiteral("Choisissez vos applications"));
    TabSheet4 = CreerOngletProfils();
    ExtPageControl1->addTab(TabSheet4, QStringLiteral("Configuration Type"));

    // The check boxes in the order of their records: that is the order of the merge.
    for (std::string_view nom : NomsApplications) {
        auto* c = findChild<QCheckBox*>(Texte(nom));
        Q_ASSERT(c);
        applications_.append(c);
        // QCheckBox::clicked fires only on user action, not on setChecked, so the resets in
        // FormActivate never trigger a recalculation.
        connect(c, &QCheckBox::clicked, this, &TExpertConfigDlg::RemettreAJour);
    }
    connect(VersionWindows, &TGroupeRadio::Click, this, &TExpertConfigDlg::RemettreAJour);
    // A profile click takes its own path, separate from the application answers.
    connect(ConfigType, &TGroupeRadio::Click, this, &TExpertConfigDlg::ConfigTypeClick);

    // --- Notes and currency, right of the questions ---------------------------------------------
    auto* notes = new QVBoxLayout;
    notes->setSpacing(10);
    Label9 = Libelle(this, QStringLiteral("Label9"),
                     QStringLiteral("Sélectionnez ci-dessus les différents types d'applications que vous souhaitez utiliser sur "
                                    "votre PC ou une configuration type.L'évaluation du prix des configurations se base sur "
                                    "des matériels de qualité réellement disponibles sur le marché"));
    Label9->setWordWrap(true);
    notes->addWidget(Label9);
    Label15 = Libelle(this, QStringLiteral("Label15"),
                      QStringLiteral("Vous pouvez également sélectionner une configuration type dans l'onglet config type"));
    Label15->setWordWrap(true);
    notes->addWidget(Label15);
    notes->addStretch(1);
    auto* ligneMonnaie = new QHBoxLayout;
    Label1 = Libelle(this, QStringLiteral("Label1"), QStringLiteral("Prix en : "));
    ligneMonnaie->addWidget(Label1);
    Monnaie = new QComboBox(this);
    Monnaie->setObjectName(QStringLiteral("Monnaie"));
    Monnaie->setToolTip(QStringLiteral("Choisissez votre monnaie "));
    // The items are added in Monnaies order, so a combo index is also an index into Monnaies, as
    // MonnaieChange and TextePrix expect.
    for (const kv::config::Monnaie& m : Monnaies)
        Monnaie->addItem(Texte(m.choix));
    ligneMonnaie->addWidget(Monnaie, 1);
    notes->addLayout(ligneMonnaie);
    DatePrix = Libelle(this, QStringLiteral("DatePrix"), QString());
    notes->addWidget(DatePrix);
    // activated fires only on a user choice, so setCurrentIndex(0) in FormActivate does not
    // re-enter MonnaieChange.
    connect(Monnaie, &QComboBox::activated, this, &TExpertConfigDlg::MonnaieChange);

    auto* haut = new QHBoxLayout;
    haut->setSpacing(16);
    haut->addWidget(ExtPageControl1, 0, Qt::AlignTop);
    haut->addLayout(notes, 1);
    droite->addLayout(haut);

    // --- The two configurations ---------------------------------------------------------------
    auto* resultats = new QHBoxLayout;
    resultats->setSpacing(12);
    // CreerResultat fills the four label members through its reference parameters. The pointers
    // are valid only after these two calls.
    resultats->addWidget(CreerResultat(QStringLiteral("BoiteMini"), Label5, QStringLiteral("Label5"),
                                       QStringLiteral("Configuration minimale conseillée (neuf ou ancien)"), ConfigMini,
                                       QStringLiteral("ConfigMini"), Label3, QStringLiteral("Label3"), PrixMini,
                                       QStringLiteral("PrixMini")));
    resultats->addWidget(CreerResultat(QStringLiteral("BoiteConseillee"), Label8, QStringLiteral("Label8"),
                                       QStringLiteral("Configuration conseillée (neuf)"), ConfigConseillee,
                                       QStringLiteral("ConfigConseillee"), Label6, QStringLiteral("Label6"), PrixConseil,
                                       QStringLiteral("PrixConseil")));
    droite->addLayout(resultats, 1);

    // --- Foot: the note, then the buttons (Escape does nothing: it would only hide the page) --
    Label14 = Libelle(this, QStringLiteral("Label14"),
                      QStringLiteral("Pensez à mettre à jour les prix en utilisant l'Expert Web UpDate."));
    // Inserted first with stretch 1, the note takes the free width and pushes the buttons to the
    // right end of the row.
    RangeeBoutons()->insertWidget(0, Label14, 1);
    Button2 = AjouterBouton(QStringLiteral("Button2"), QStringLiteral("&Aide"));
    Button1 = AjouterBouton(QStringLiteral("Button1"), QStringLiteral("&Fermer"), 12);

    connect(Button1, &QPushButton::clicked, this, &TExpertConfigDlg::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TExpertConfigDlg::Button2Click);
}

// Places the boxes column-major: lignes = ceil(n / colonnes), and box i goes to row i % lignes,
// column i / lignes. For example, 8 boxes in 2 columns give lignes = 4, and box 5 lands at row 1,
// column 1. colonnes must be at least 1.
QWidget* TExpertConfigDlg::CreerOngletApplications(const QString& titreGroupe,
                                                   const QList<QPair<const char*, QString>>& cases, int colonnes)
{
    auto* onglet = new QWidget(PageControl1);
    auto* v = new QVBoxLayout(onglet);
    auto* groupe = new QGroupBox(titreGroupe, onglet);
    auto* g = new QGridLayout(groupe);
    g->setVerticalSpacing(6);
    const int lignes = (static_cast<int>(cases.size()) + colonnes - 1) / colonnes;
    for (int i = 0; i < cases.size(); ++i) {
        auto* c = new QCheckBox(cases[i].second, groupe);
        c->setObjectName(QLatin1String(cases[i].first));
        g->addWidget(c, i % lignes, i / lignes);
    }
    // A stretch on the row after the last box keeps the boxes packed at the top of the group.
    g->setRowStretch(lignes, 1);
    v->addWidget(groupe);
    return onglet;
}

// The four items of ConfigType match NombreProfils. Its ItemIndex is passed to AppliquerProfil on
// each click.
QWidget* TExpertConfigDlg::CreerOngletProfils()
{
    auto* onglet = new QWidget(ExtPageControl1);
    onglet->setObjectName(QStringLiteral("TabSheet4"));
    auto* v = new QVBoxLayout(onglet);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(8);
    Label4 = Libelle(onglet, QStringLiteral("Label4"),
                     QStringLiteral("Sélectionnez la configuration type qui correspond à votre profil"));
    Label4->setWordWrap(true);
    v->addWidget(Label4);
    // The group is created here rather than in the constructor, so ConfigType exists only after
    // this method has run.
    ConfigType = new TGroupeRadio(QStringLiteral("ConfigType"), QStringLiteral("Configurations types"),
                                  {QStringLiteral("Ordinateur familial polyvalent (bureautique, jeux, internet)"),
                                   QStringLiteral("Configuration Etudiant (bureautique, jeux 3D, programmation)"),
                                   QStringLiteral("Ordinateur 'Grand Joueur (3D)'"),
                                   QStringLiteral("La configuration \"Top Puissance*\" au 20/07/2006")},
                                  onglet);
    v->addWidget(ConfigType, 1);
    Label10 = Libelle(onglet, QStringLiteral("Label10"),
                      QStringLiteral("* : configuration fiable basée sur des matériels réellement disponibles sur le marché"));
    Label10->setWordWrap(true);
    v->addWidget(Label10);
    return onglet;
}

QWidget* TExpertConfigDlg::CreerResultat(const QString& nomBoite, QLabel*& titre, const QString& nomTitre,
                                         const QString& texteTitre, QLabel*& config, const QString& nomConfig,
                                         QLabel*& libellePrix, const QString& nomLibellePrix, QLabel*& prix,
                                         const QString& nomPrix)
{
    QFrame* boite = kv::Boite(this, nomBoite);
    auto* v = new QVBoxLayout(boite);
    v->setContentsMargins(14, 10, 14, 10);
    v->setSpacing(8);
    titre = Libelle(boite, nomTitre, texteTitre, true);
    v->addWidget(titre);
    // Eight lines, one per component; a component that the configuration does without keeps
    // its (empty) line.
    config = Libelle(boite, nomConfig, QString());
    // Plain text keeps component names from being read as markup.
    config->setTextFormat(Qt::PlainText);
    config->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The minimum height fits eight lines, one per component from Description, plus 4 pixels, so
    // no line is cut off even when names are empty.
    config->setMinimumHeight(config->fontMetrics().lineSpacing() * NombreComposants + 4);
    config->setIndent(8);
    v->addWidget(config, 1);
    auto* ligne = new QHBoxLayout;
    libellePrix = Libelle(boite, nomLibellePrix, QStringLiteral("Prix approximatif : "));
    ligne->addWidget(libellePrix);
    // The price starts as "?", the same text TextePrix gives for an unknown price.
    prix = Libelle(boite, nomPrix, QStringLiteral("?"), true);
    ligne->addWidget(prix, 1);
    v->addLayout(ligne);
    return boite;
}

// Takes a snapshot of the widgets: the checked version index and one flag per box, in record
// order.
kv::config::Reponses TExpertConfigDlg::ReponsesAffichees() const
{
    Reponses r;
    r.versionWindows = VersionWindows->ItemIndex();
    for (int i = 0; i < applications_.size(); ++i)
        r.applications[static_cast<std::size_t>(i)] = applications_[i]->isChecked();
    return r;
}

// The currency goes back to the first entry and ConfigCourante to the starting record. The result
// labels are cleared rather than filled from that record, so nothing is shown until an answer is
// given.
void TExpertConfigDlg::FormActivate()
{
    FMonnaie = 0;
    FTaux = Monnaies[0].taux;
    Monnaie->setCurrentIndex(0);
    ExtPageControl1->setCurrentWidget(TabSheet3);
    PageControl1->setCurrentIndex(0);
    DatePrix->setText(QStringLiteral("Prix au ") + Texte(kv::config::DatePrix));
    ConfigMini->clear();
    ConfigConseillee->clear();
    // Must run before any answer can be applied, because AjouterBesoins only raises levels and
    // never lowers them.
    InitialiserConfig();
    // A page shown again starts afresh like a new one: no answer, no price yet.
    VersionWindows->EffacerChoix();
    ConfigType->EffacerChoix();
    for (QCheckBox* c : applications_)
        c->setChecked(false);
    PrixMini->setText(QStringLiteral("?"));
    PrixConseil->setText(QStringLiteral("?"));
}

// Description joins the eight names with '\r', and that text goes through AvecSautsDeLigne before
// display. Both prices use FMonnaie, and an index outside Monnaies yields "?".
void TExpertConfigDlg::AfficherConfig()
{
    ConfigMini->setText(kv::AvecSautsDeLigne(Texte(Description(ConfigCourante, Moitie::Mini))));
    ConfigConseillee->setText(kv::AvecSautsDeLigne(Texte(Description(ConfigCourante, Moitie::Conseille))));
    PrixMini->setText(Texte(TextePrix(ConfigCourante, Moitie::Mini, FMonnaie)));
    PrixConseil->setText(Texte(TextePrix(ConfigCourante, Moitie::Conseille, FMonnaie)));
}

// All displayed answers are handed over, not only the one just clicked, and the profile choice is
// cleared first.
void TExpertConfigDlg::RemettreAJour()
{
    // An application answer replaces a profile chosen before: the profile list says so.
    ConfigType->EffacerChoix();
    AppliquerReponses(ReponsesAffichees());
    AfficherConfig();
}

// Shows the configuration that AppliquerProfil leaves for the chosen item.
void TExpertConfigDlg::ConfigTypeClick()
{
    AppliquerProfil(ConfigType->ItemIndex());
    AfficherConfig();
}

// currentIndex is -1 when the list has no selection. The guard keeps FMonnaie and FTaux inside
// Monnaies. Only the price texts depend on the currency, though all four labels are redrawn.
void TExpertConfigDlg::MonnaieChange()
{
    const int i = Monnaie->currentIndex();
    if (i < 0 || i >= NombreMonnaies)
        return;
    FMonnaie = i;
    FTaux = Monnaies[static_cast<std::size_t>(i)].taux;
    AfficherConfig();
}

void TExpertConfigDlg::Button1Click()
{
    close();
}

// Opens help with the page's ContexteAide.
void TExpertConfigDlg::Button2Click()
{
    kv::OuvrirAide(this, ContexteAide);
}

// Spontaneous shows come from the window system, for example a restore after minimizing, and must
// keep the answers. Only a show requested by the program resets the page.
void TExpertConfigDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormActivate();
}

} // namespace kv::config
