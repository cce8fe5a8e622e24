/*
 * Builds the results dialog of a benchmark and animates its index. The configuration decides which
 * parts exist: chart tabs added later through AjouterOnglet, a result box whose index row, digit
 * counter, stars, class and index line are each optional, an optional comparison box filled
 * through AjouterFamille, and the button row. Each show the program itself triggers runs
 * FormActivate, which sets the chart backgrounds, goes to the first tab, shows the class and
 * restarts the counter that Timer steps up to the index. Closing the dialog in any way ends the
 * program; EcrireRapportSansPage writes the same report without a dialog.
 */
#include "common/KVPageResultats.h"

#include "common/KVAide.h"
#include "common/KVBureau.h"
#include "common/KVChart.h"
#include "common/KVChiffreAnime.h"
#include "common/noyau/KVCompteur.h"
#include "common/KVCouleurs.h"
#include "common/noyau/KVFormes.h"
#include "common/KVWidgets.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kv {

TKVPageResultats::TKVPageResultats(const ConfigPageResultats& config, QWidget* parent)
    : QDialog(parent), config_(config)
{
    // CustomizeWindowHint keeps only the hints listed: title, system menu and close button,
    // without minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(config.legende);
    Colorer(this, CouleurPage());

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(10, 10, 10, 10);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    // Unselected tabs take the chart colour, the selected one the page colour in bold.
    PageControl1->setStyleSheet(QStringLiteral(
        "QTabBar::tab { min-width: 250px; min-height: 25px; background: %1; padding: 0 8px; }"
        "QTabBar::tab:selected { background: %2; font-weight: bold; }"
        "QTabBar::tab:hover { color: #1f4fa0; }")
                                    .arg(CouleurGraphique().name(), CouleurPage().name()));
    colonne->addWidget(PageControl1, 1);

    rangeeBoites_ = new QHBoxLayout;
    colonne->addLayout(rangeeBoites_);

    // Result box: title, then as configured the index with its digits and stars, the class.
    QFrame* resultat = Boite(this, QStringLiteral("BoiteResultat"));
    lignesResultat_ = new QVBoxLayout(resultat);
    lignesResultat_->setContentsMargins(14, 10, 14, 10);
    lignesResultat_->addWidget(Libelle(resultat, QStringLiteral("LabelTitreResultat"), config.titreResultat, true));
    // The index row exists as soon as any of its three parts is configured.
    const bool ligneIndice = !config.libelleIndice.isEmpty() || config.chiffres > 0 || config.etoiles;
    if (ligneIndice) {
        auto* rangee = new QHBoxLayout;
        if (!config.libelleIndice.isEmpty())
            rangee->addWidget(Libelle(resultat, QStringLiteral("LabelIndice"), config.libelleIndice, true));
        if (config.chiffres > 0) {
            // Never fewer than three digits: chiffres = 1 gives a three-digit row, 5 gives five.
            compteur_ = new KVRangeeChiffres(resultat, {}, std::max(config.chiffres, 3));
            compteur_->setObjectName(QStringLiteral("Chiffres"));
            rangee->addWidget(compteur_);
        }
        if (config.etoiles) {
            rangee->addSpacing(16);
            Image1 = new QLabel(resultat);
            Image1->setObjectName(QStringLiteral("Image1"));
            // Keeps the stars' room in the row while the label is still empty, before
            // AfficherClasse sets its picture.
            Image1->setMinimumSize(120, 30);
            rangee->addWidget(Image1);
        }
        rangee->addStretch(1);
        lignesResultat_->addLayout(rangee);
    }
    if (config.classe) {
        Appreciation = Libelle(resultat, QStringLiteral("Appreciation"), QString(), true);
        lignesResultat_->addWidget(Appreciation);
    }
    if (config.ligneIndices) {
        Indices = Libelle(resultat, QStringLiteral("Indices"));
        Indices->setAlignment(Qt::AlignCenter);
        lignesResultat_->addWidget(Indices);
    }
    // Stretch 1 against 2 for the comparison box: of the spare width, the result box gets a third.
    rangeeBoites_->addWidget(resultat, 1);

    // Without a comparison title this box and its grid are never built, and AjouterFamille adds to
    // them, so it needs that title.
    if (!config.titreComparaison.isEmpty()) {
        boiteComparaison_ = Boite(this, QStringLiteral("BoiteComparaison"));
        auto* v = new QVBoxLayout(boiteComparaison_);
        v->setContentsMargins(14, 10, 14, 10);
        auto* t = Libelle(boiteComparaison_, QStringLiteral("LabelComparaison"), config.titreComparaison, true);
        t->setWordWrap(true);
        v->addWidget(t);
        familles_ = new QGridLayout;
        familles_->setHorizontalSpacing(12);
        v->addLayout(familles_);
        v->addStretch(1);
        rangeeBoites_->addWidget(boiteComparaison_, 2);
    }

    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    // The buttons' object names come from config.noms as Latin-1 strings.
    auto* imprimer = Bouton(this, QLatin1String(config.noms.imprimer), QStringLiteral("&Imprimer"));
    auto* aide = Bouton(this, QLatin1String(config.noms.aide), QStringLiteral("&Aide"));
    boutons->addWidget(imprimer);
    boutons->addWidget(aide);
    connect(imprimer, &QPushButton::clicked, this, &TKVPageResultats::Imprimer);
    connect(aide, &QPushButton::clicked, this, &TKVPageResultats::Aide);
    if (!config.codePublication.isEmpty()) {
        auto* publier = Bouton(this, QLatin1String(config.noms.publier), QStringLiteral("&Publier !"));
        boutons->addWidget(publier);
        connect(publier, &QPushButton::clicked, this, &TKVPageResultats::Publier);
    }
    auto* fermer = Bouton(this, QLatin1String(config.noms.fermer), QStringLiteral("&Fermer"));
    // Default button, so Enter with no other button focused closes the page and with it the
    // program.
    fermer->setDefault(true);
    boutons->addWidget(fermer);
    connect(fermer, &QPushButton::clicked, this, &TKVPageResultats::Fermer);
    colonne->addLayout(boutons);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(config.intervalleMs);
    connect(Timer, &QTimer::timeout, this, &TKVPageResultats::TimerTimer);
}

// Each tab holds an optional bold family label, a chart at least 620×300 and an optional label
// under it; the first chart added is the main one, used for the report.
KVChart* TKVPageResultats::AjouterOnglet(const QString& nomOnglet, const QString& titreOnglet, const QString& nomFamille,
                                         const QString& nomGraphique, const QString& nomLibelleSous,
                                         const QString& texteSous)
{
    auto* onglet = new QWidget(PageControl1);
    onglet->setObjectName(nomOnglet);
    Colorer(onglet, CouleurPage());
    auto* v = new QVBoxLayout(onglet);
    v->setContentsMargins(6, 6, 6, 4);
    if (!nomFamille.isEmpty()) {
        auto* famille = Libelle(onglet, nomFamille, QString(), true);
        famille->setWordWrap(true);
        v->addWidget(famille);
    }
    auto* g = new KVChart(onglet);
    g->setObjectName(nomGraphique);
    g->setMinimumSize(620, 300);
    g->DefinirCouleurPanneau(CouleurGraphique());
    // The same colour at both ends gives a flat gradient.
    g->DefinirDegrade(CouleurGraphique(), CouleurGraphique());
    v->addWidget(g, 1);
    if (!nomLibelleSous.isEmpty())
        v->addWidget(Libelle(onglet, nomLibelleSous, texteSous));
    PageControl1->addTab(onglet, titreOnglet);
    // The tab bar hides while a single tab has an empty title: one untitled tab shows none, a
    // second tab brings it back.
    PageControl1->tabBar()->setVisible(PageControl1->count() > 1 || !titreOnglet.isEmpty());
    graphiques_.append(g);
    return g;
}

QRadioButton* TKVPageResultats::AjouterFamille(const QString& nom, const QString& texte, int ligne, int colonne)
{
    // Radio buttons sharing a parent are exclusive by default in Qt, so one family at a time is
    // checked.
    auto* b = new QRadioButton(texte, boiteComparaison_);
    b->setObjectName(nom);
    familles_->addWidget(b, ligne, colonne);
    return b;
}

KVChart* TKVPageResultats::GraphiquePrincipal() const
{
    // Null while no tab has been added, in which case no report is written.
    return graphiques_.isEmpty() ? nullptr : graphiques_.first();
}

void TKVPageResultats::AppliquerFonds()
{
    // When Formes() has no etoiles the charts keep their current background.
    if (!Formes().etoiles)
        return;
    // The picture alone: the series and the labels stay as they are.
    for (KVChart* g : graphiques_)
        g->DefinirImageFond(ImageFond(*Formes().etoiles));
}

void TKVPageResultats::AfficherClasse(int indice)
{
    // ClasserPerformance places the index on the configured scale, giving both the class text and
    // the number of stars.
    const Classe c = ClasserPerformance(indice, config_.echelle);
    if (Appreciation) {
        Appreciation->clear();
        Appreciation->setText(QString::fromUtf8(c.texte));
    }
    if (Image1 && Formes().etoiles)
        Image1->setPixmap(ImageEtoiles(*Formes().etoiles, c.etoiles));
}

void TKVPageResultats::AfficherChiffres(int valeur)
{
    if (compteur_)
        compteur_->Afficher(valeur);
}

void TKVPageResultats::DemarrerCompteur()
{
    // Reset even without a digit row; the timer starts only when there is one.
    FCompteur = 0;
    if (!compteur_)
        return;
    compteur_->Afficher(0);
    const std::int32_t indice = IndiceAffiche();
    pasCompteur_ = PasCompteur(config_.pas, indice);
    // Beyond an index of 1000 the step is raised to at least pasAuDelaDeMille: with 50 and an
    // index of 2400, a step of 20 becomes 50, one of 80 stays 80.
    if (config_.pasAuDelaDeMille > 0 && indice > 1000)
        pasCompteur_ = std::max<std::int32_t>(config_.pasAuDelaDeMille, pasCompteur_);
    Timer->start();
}

void TKVPageResultats::TimerTimer()
{
    // The index is read again at each tick, and the timer stops once the counter reaches or passes
    // it.
    const int indice = IndiceAffiche();
    FCompteur = AvancerCompteur(FCompteur, pasCompteur_, indice);
    AfficherChiffres(FCompteur);
    if (FCompteur >= indice)
        Timer->stop();
}

void TKVPageResultats::FormActivate()
{
    AppliquerFonds();
    if (PageControl1->count() > 0)
        PageControl1->setCurrentIndex(0);
    AfficherClasse(IndiceAffiche());
    DemarrerCompteur();
}

void TKVPageResultats::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as restoring a minimized window;
    // skipping them keeps the counter from running again.
    if (!e->spontaneous())
        FormActivate();
}

FichiersRapport TKVPageResultats::EcrireRapport()
{
    KVChart* g = GraphiquePrincipal();
    if (!g)
        return {};
    // Class text and stars are taken from the labels as shown; a missing label gives an empty text
    // or picture.
    return kv::EcrireRapport(DossierRapports(), MotsDuRapport(), IndiceAffiche(),
                             Appreciation ? Appreciation->text() : QString(), *g, Image1 ? Image1->pixmap() : QPixmap());
}

void TKVPageResultats::Imprimer()
{
    const FichiersRapport f = EcrireRapport();
    if (!f.page.isEmpty())
        OuvrirRapport(this, f.page);
}

void TKVPageResultats::Aide()
{
    OuvrirAide(this, config_.contexteAide, config_.pageAide);
}

void TKVPageResultats::RemplirPublication(TEnvoyerResultatDlg& dlg) const
{
    // Only the index is published; the two other values are set to "0".
    dlg.Valeur = QString::number(IndiceAffiche());
    dlg.Valeur2 = QStringLiteral("0");
    dlg.Valeur3 = QStringLiteral("0");
}

void TKVPageResultats::Publier()
{
    // The publication dialog comes from Formes(); without one the button does nothing.
    TEnvoyerResultatDlg* dlg = Formes().publication;
    if (!dlg)
        return;
    RemplirPublication(*dlg);
    // Back from the dialog the page stays as the user left it: same tab, counter not run again.
    dlg->exec();
}

void TKVPageResultats::Fermer()
{
    close();
}

void TKVPageResultats::keyPressEvent(QKeyEvent* e)
{
    // Escape does nothing here: it would end the program. Enter works as in any dialog: on the
    // button that has the focus, otherwise on the default one, "&Fermer".
    if (e->key() == Qt::Key_Escape) {
        // Accepted and not passed on: QDialog would reject on Escape, and done ends the program.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TKVPageResultats::done(int r)
{
    // The timer stops first, so no tick reaches the digits of a page being closed.
    Timer->stop();
    QDialog::done(r);
    // Closing the results page, by its button or otherwise, ends the program.
    TerminerProgramme();
}

void AppliquerFondDesPages(DonneesGraphique& graphique)
{
    // Only when Formes() has etoiles; otherwise the chart data keep the background they had.
    if (const TEtoileDlg* formes = Formes().etoiles)
        graphique.imageFond = ImageFond(*formes);
}

// graphique is taken by value, so the background set here stays in this copy. etoilesPropres, when
// given, replaces the class's star count and drops the class text: 3 draws three stars with no
// appreciation, while none uses the class for both. Stars appear only with config.etoiles.
QStringList EcrireRapportSansPage(const ConfigPageResultats& config, const MotsRapport& mots, int indice,
                                  DonneesGraphique graphique, std::optional<int> etoilesPropres)
{
    const Classe c = ClasserPerformance(indice, config.echelle);
    AppliquerFondDesPages(graphique);
    QPixmap etoiles;
    if (Formes().etoiles && config.etoiles)
        etoiles = ImageEtoiles(*Formes().etoiles, etoilesPropres.value_or(c.etoiles));
    const QString appreciation = config.classe && !etoilesPropres ? QString::fromUtf8(c.texte) : QString();
    return EcrireRapport(DossierRapports(), mots, indice, appreciation, graphique, QSize(mots.largeur, mots.hauteur),
                         etoiles)
        .Liste();
}

} // namespace kv
