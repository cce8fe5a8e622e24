/*
 * Builds the three pages of a benchmark and the helpers they share. The introduction page is the
 * main window: "Suivant" hides it, pauses, shows the test page and runs LancerTests on the GUI
 * thread inside the click, and closing it ends the program. The test page lists tests with bullets
 * and a status and refuses to close while enCours_ is set. The results page holds chart tabs, a
 * result box with an animated digit counter, stars and class, an optional comparison box and the
 * buttons. Each activation of it applies backgrounds, rates the index and restarts the counter,
 * and closing it also ends the program.
 */
#include "common/KVPages.h"

#include "common/KVAide.h"
#include "common/KVBureau.h"
#include "common/KVChart.h"
#include "common/KVChiffreAnime.h"
#include "common/KVCompteur.h"
#include "common/KVCouleurs.h"
#include "common/KVCurseur.h"
#include "platform/KVErreur.h"
#include "common/KVFormes.h"
#include "common/KVImages.h"
#include "common/KV_COM.h"
#include "common/KV_Etoiles.h"
#include "common/KV_EnvoyerResultatDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

namespace {

// Width of the side banner; its height follows each page so the banner fills the left edge.
constexpr int LargeurBandeau = 150;
constexpr QSize TaillePageIntro(640, 420);
constexpr QSize TaillePageTest(660, 440);

// Both the Window and Button roles get the colour; without autoFillBackground the palette's window
// colour would not be painted.
void Colorer(QWidget* w, const QColor& couleur)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, couleur);
    pal.setColor(QPalette::Button, couleur);
    w->setPalette(pal);
}

// Text comes before the object name here; an empty name leaves the label unnamed.
QLabel* Libelle(QWidget* parent, const QString& texte, const QString& nom = {}, bool gras = false)
{
    auto* l = new QLabel(texte, parent);
    if (!nom.isEmpty())
        l->setObjectName(nom);
    if (gras) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Changes only the weight and keeps the rest of the font.
void Gras(QLabel* l, bool gras)
{
    QFont f = l->font();
    f.setBold(gras);
    l->setFont(f);
}

// The picture is drawn at LargeurBandeau by the page height, and the label is fixed to that size
// so layouts cannot stretch it.
QLabel* Bandeau(QWidget* parent, int hauteur, const QString& texte)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("Bandeau"));
    l->setPixmap(images::Bandeau(QSize(LargeurBandeau, hauteur), texte));
    l->setFixedSize(LargeurBandeau, hauteur);
    return l;
}

// The object name is given as a C string, the same form as NomsBoutonsResultats; a minimum width
// of 100 lines the buttons up.
QPushButton* Bouton(QWidget* parent, const char* nom, const QString& texte)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QLatin1String(nom));
    b->setMinimumWidth(100);
    return b;
}

// A rounded box in the box colour.
QFrame* Boite(QWidget* parent, const QString& nom)
{
    auto* f = new QFrame(parent);
    f->setObjectName(nom);
    const QColor c = CouleurBoite();
    // The selector is scoped to the object name, so frames inside the box do not inherit the
    // rounded border.
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; border: 1px solid #a9b7c6; border-radius: 10px; }")
                         .arg(nom, c.name()));
    return f;
}

// Centres on the primary screen's available area using the widget's current size, so the fixed
// size must be set first; without a screen the position is left as it is.
void Centrer(QWidget* w)
{
    if (QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect zone = ecran->availableGeometry();
        w->move(zone.center() - QPoint(w->width() / 2, w->height() / 2));
    }
}

} // namespace

// Three fixed advice rows under a bold heading, each indented 12 pixels with a bullet aligned to
// the top of its wrapping text.
QFrame* CreerBlocConseils(QWidget* parent)
{
    auto* bloc = new QFrame(parent);
    bloc->setObjectName(QStringLiteral("BlocConseils"));
    auto* v = new QVBoxLayout(bloc);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    v->addWidget(Libelle(bloc, QStringLiteral("Afin d'obtenir des résultats précis veillez à :"), QStringLiteral("LabelConseils"), true));
    const char* conseils[] = {
        "Ne pas toucher à la souris et au clavier pendant les tests",
        "Quitter toutes les autres applications ",
        "Quitter ou désactiver les applications résidentes (antivirus, gadgets, ...)",
    };
    for (const char* c : conseils) {
        auto* ligne = new QHBoxLayout;
        auto* puce = new QLabel(bloc);
        puce->setPixmap(images::Puce());
        ligne->addSpacing(12);
        ligne->addWidget(puce, 0, Qt::AlignTop);
        auto* texte = Libelle(bloc, QString::fromUtf8(c));
        texte->setWordWrap(true);
        ligne->addWidget(texte, 1);
        v->addLayout(ligne);
    }
    return bloc;
}

void PreparerFenetrePage(QDialog* page, const QString& legende)
{
    // CustomizeWindowHint with only the title hint leaves out the close, minimise and maximise
    // buttons.
    page->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    page->setWindowTitle(legende);
    Colorer(page, CouleurPage());
}

void RenommerControles(QWidget* page, std::initializer_list<std::pair<const char*, const char*>> noms)
{
    // Pairs are applied in list order, so a later pair can rename a control renamed earlier; a
    // name not found throws Erreur naming it.
    for (const auto& [ancien, nouveau] : noms) {
        QWidget* w = page->findChild<QWidget*>(QLatin1String(ancien));
        if (!w)
            throw Erreur(std::string("Contrôle introuvable sur la page : ") + ancien);
        w->setObjectName(QLatin1String(nouveau));
    }
}

// ---------------------------------------------------------------------------------------------

TKVPageIntro::TKVPageIntro(const ConfigPageIntro& config, QWidget* parent) : QDialog(parent), config_(config)
{
    PreparerFenetrePage(this, config.legende);
    // Fixed before Centrer runs; the banner takes the full height.
    setFixedSize(TaillePageIntro);

    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(Bandeau(this, TaillePageIntro.height(), config.bandeau));

    auto* droite = new QVBoxLayout;
    droite->setContentsMargins(20, 18, 20, 14);
    auto* titre = Libelle(this, config.titre, QStringLiteral("LabelTitre"), true);
    QFont f = titre->font();
    // The title is drawn at 1.4 times the base font size.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titre->setFont(f);
    titre->setWordWrap(true);
    droite->addWidget(titre);
    droite->addSpacing(12);
    auto* contenu = new QVBoxLayout;
    contenu->setSpacing(8);
    // The texts are named LabelTexte1, LabelTexte2… in configuration order.
    for (int i = 0; i < config.textes.size(); ++i) {
        auto* l = Libelle(this, config.textes[i], QStringLiteral("LabelTexte%1").arg(i + 1));
        l->setWordWrap(true);
        contenu->addWidget(l);
    }
    droite->addLayout(contenu);
    droite->addStretch(1);
    droite->addWidget(CreerBlocConseils(this));
    droite->addSpacing(14);

    // The object names are kept as given: Suivant is Button2 but runs Button1Click, and Annuler is
    // Button1 but runs Button2Click.
    auto* precedent = Bouton(this, "Button3", QStringLiteral("< &Précédent"));
    precedent->setEnabled(false);
    auto* suivant = Bouton(this, "Button2", QStringLiteral("&Suivant >"));
    suivant->setDefault(true);
    auto* annuler = Bouton(this, "Button1", QStringLiteral("&Annuler"));
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(precedent);
    boutons->addWidget(suivant);
    boutons->addSpacing(12);
    boutons->addWidget(annuler);
    droite->addLayout(boutons);
    h->addLayout(droite, 1);

    connect(suivant, &QPushButton::clicked, this, &TKVPageIntro::Button1Click);
    connect(annuler, &QPushButton::clicked, this, &TKVPageIntro::Button2Click);
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    // F1 opens help at the configured context.
    connect(f1, &QShortcut::activated, this, [this] { OuvrirAide(this, config_.contexteAide); });
    Centrer(this);
}

// Hides the introduction and lets it disappear before the pause, then runs the whole sequence
// synchronously inside this click. Without a test page the click only hides the page.
// SetAfficherGraphique(true) makes MontreSesResultats true by default.
void TKVPageIntro::Button1Click()
{
    hide();
    QCoreApplication::processEvents();
    if (config_.pauseMs > 0)
        QThread::msleep(static_cast<unsigned long>(config_.pauseMs));
    QCoreApplication::processEvents();
    if (!pageTest_)
        return;
    pageTest_->SetAfficherGraphique(true);
    pageTest_->show();
    try {
        pageTest_->LancerTests();
    } catch (...) {
        // The error goes on to the default handler; the user gets the introduction back instead
        // of a test page that can no longer be closed.
        pageTest_->AbandonnerTests();
        show();
        throw;
    }
}

void TKVPageIntro::Button2Click()
{
    close();
}

void TKVPageIntro::keyPressEvent(QKeyEvent* e)
{
    // Escape is "&Annuler" (which ends the program), never a silent hide.
    if (e->key() == Qt::Key_Escape) {
        Button2Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TKVPageIntro::closeEvent(QCloseEvent* e)
{
    QDialog::closeEvent(e);
    // The introduction page is the main window: closing it ends the program.
    TerminerProgramme();
}

// ---------------------------------------------------------------------------------------------

TKVPageTest::TKVPageTest(const ConfigPageTest& config, QWidget* parent) : QDialog(parent)
{
    // Same column as the frame-based test page: heading, tests_ list and a status label stretched
    // to 150 pixels at least. F1 captures the context by value.
    PreparerFenetrePage(this, config.legende);
    setFixedSize(TaillePageTest);

    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(Bandeau(this, TaillePageTest.height(), config.bandeau));

    auto* droite = new QVBoxLayout;
    droite->setContentsMargins(20, 18, 20, 18);
    droite->addWidget(Libelle(this, QStringLiteral("Tests "), QStringLiteral("LabelTests"), true));
    tests_ = new QVBoxLayout;
    tests_->setSpacing(2);
    droite->addLayout(tests_);
    droite->addSpacing(14);
    droite->addWidget(Libelle(this, QStringLiteral("Statut"), QStringLiteral("LabelStatut"), true));
    Status = Libelle(this, QString(), QStringLiteral("Status"));
    Status->setWordWrap(true);
    Status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Status->setMinimumHeight(150);
    droite->addWidget(Status, 1);
    h->addLayout(droite, 1);

    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    const int contexte = config.contexteAide;
    connect(f1, &QShortcut::activated, this, [this, contexte] { OuvrirAide(this, contexte); });
    Centrer(this);
}

QLabel* TKVPageTest::AjouterTest(const QString& nomLabel, const QString& texte, const QString& note)
{
    // n is 1-based: the first test's bullet is puceTest1.
    const int n = static_cast<int>(libellesTests_.size()) + 1;
    auto* ligne = new QHBoxLayout;
    auto* puce = new QLabel(this);
    puce->setObjectName(QStringLiteral("puceTest%1").arg(n));
    puce->setPixmap(images::Puce());
    puce->setFixedSize(images::Puce().size());
    auto* place = new QWidget(this);  // keeps the row's layout when the bullet is hidden
    place->setFixedSize(images::Puce().size());
    auto* pile = new QHBoxLayout(place);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->addWidget(puce);
    auto* libelle = Libelle(this, texte, nomLabel);
    ligne->addWidget(place);
    ligne->addSpacing(6);
    ligne->addWidget(libelle, 1);
    tests_->addSpacing(6);
    tests_->addLayout(ligne);
    if (!note.isEmpty()) {
        auto* n2 = Libelle(this, note, nomLabel + QStringLiteral("Note"));
        n2->setIndent(images::Puce().width() + 12);
        QFont f = n2->font();
        f.setPointSizeF(f.pointSizeF() * 0.9);
        n2->setFont(f);
        tests_->addWidget(n2);
    }
    libellesTests_.append(libelle);
    puces_.append(puce);
    return libelle;
}

// Called from showEvent; processEvents paints the reset state before any work.
void TKVPageTest::FormActivate()
{
    for (QLabel* p : puces_)
        p->hide();
    for (QLabel* l : libellesTests_)
        Gras(l, false);
    Status->clear();
    Gras(Status, true);
    QCoreApplication::processEvents();
}

void TKVPageTest::DebuterTests()
{
    // closeEvent checks enCours_ to refuse closing during the run.
    enCours_ = true;
    ActiverCurseurHorloge();
    repaint();
    QCoreApplication::processEvents();
}

// Bullets of the tests before n are shown and never hidden here; e.g. n = 3 shows bullets 1 and 2
// and bolds label 3. The status text is set as given, with no line-break conversion.
void TKVPageTest::DebuterTest(int n, const QString& statut)
{
    Gras(Status, false);
    for (int i = 0; i < libellesTests_.size(); ++i) {
        Gras(libellesTests_[i], i == n - 1);
        if (i < n - 1)
            puces_[i]->show();
    }
    Status->setText(statut);
    repaint();
    QCoreApplication::processEvents();
}

void TKVPageTest::TerminerTests()
{
    // Every bullet is shown, then enCours_ is cleared before hiding so the page can close
    // afterwards.
    for (QLabel* l : libellesTests_)
        Gras(l, false);
    for (QLabel* p : puces_)
        p->show();
    repaint();
    CurseurParDefaut();
    enCours_ = false;
    hide();
}

// Labels and bullets stay as they were; only the cursor, the flag and the visibility change.
void TKVPageTest::AbandonnerTests()
{
    CurseurParDefaut();
    enCours_ = false;
    hide();
}

void TKVPageTest::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormActivate();
}

void TKVPageTest::closeEvent(QCloseEvent* e)
{
    // Nobody closes the page while its tests run.
    if (enCours_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TKVPageTest::keyPressEvent(QKeyEvent* e)
{
    // Escape is swallowed in every case, so QDialog never rejects this page with it.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------

TKVPageResultats::TKVPageResultats(const ConfigPageResultats& config, QWidget* parent)
    : QDialog(parent), config_(config)
{
    // Unlike the other pages this one keeps the system menu and the close button; every way of
    // closing goes through done.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(config.legende);
    Colorer(this, CouleurPage());

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(10, 10, 10, 10);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Tabs sit below the charts; %1 fills unselected tabs with the chart colour and %2 the
    // selected one with the page colour.
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->setStyleSheet(QStringLiteral(
        "QTabBar::tab { min-width: 250px; min-height: 25px; background: %1; padding: 0 8px; }"
        "QTabBar::tab:selected { background: %2; font-weight: bold; }"
        "QTabBar::tab:hover { color: #1f4fa0; }")
                                    .arg(CouleurGraphique().name(), CouleurPage().name()));
    colonne->addWidget(PageControl1, 1);

    auto* bas = new QHBoxLayout;
    colonne->addLayout(bas);

    // Result box: title, index and its digits, stars and class.
    QFrame* resultat = Boite(this, QStringLiteral("BoiteResultat"));
    auto* r = new QVBoxLayout(resultat);
    r->setContentsMargins(14, 10, 14, 10);
    r->addWidget(Libelle(resultat, config.titreResultat, QStringLiteral("LabelTitreResultat"), true));
    auto* ligneIndice = new QHBoxLayout;
    ligneIndice->addWidget(Libelle(resultat, config.libelleIndice, QStringLiteral("LabelIndice"), true));
    // With chiffres 4 a hidden Millier comes first, then Centaine, Dizaine and Unite for any value
    // of 3 or more; below 3 there is no counter. chiffres_ thus runs from the most significant
    // digit, which AfficherChiffres relies on.
    const char* nomsChiffres3[] = {"Centaine", "Dizaine", "Unite"};
    if (config.chiffres == 4) {
        auto* millier = new KVChiffreAnime(resultat);
        millier->setObjectName(QStringLiteral("Millier"));
        millier->hide();
        chiffres_.append(millier);
        ligneIndice->addWidget(millier);
    }
    if (config.chiffres >= 3) {
        for (const char* nom : nomsChiffres3) {
            auto* c = new KVChiffreAnime(resultat);
            c->setObjectName(QLatin1String(nom));
            chiffres_.append(c);
            ligneIndice->addWidget(c);
        }
    }
    ligneIndice->addSpacing(16);
    Image1 = new QLabel(resultat);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumSize(120, 30);
    ligneIndice->addWidget(Image1);
    ligneIndice->addStretch(1);
    r->addLayout(ligneIndice);
    // Appreciation is always created, whatever config.classe says; AfficherClasse fills it.
    Appreciation = Libelle(resultat, QString(), QStringLiteral("Appreciation"), true);
    r->addWidget(Appreciation);
    // Without ligneIndices, Indices stays null.
    if (config.ligneIndices) {
        Indices = Libelle(resultat, QString(), QStringLiteral("Indices"));
        Indices->setAlignment(Qt::AlignCenter);
        r->addWidget(Indices);
    }
    bas->addWidget(resultat, 1);

    // With an empty titreComparaison, boiteComparaison_ and familles_ stay null, and
    // AjouterFamille would then dereference a null grid.
    if (!config.titreComparaison.isEmpty()) {
        boiteComparaison_ = Boite(this, QStringLiteral("BoiteComparaison"));
        colonneFamilles_ = new QVBoxLayout(boiteComparaison_);
        colonneFamilles_->setContentsMargins(14, 10, 14, 10);
        auto* t = Libelle(boiteComparaison_, config.titreComparaison, QStringLiteral("LabelComparaison"), true);
        t->setWordWrap(true);
        colonneFamilles_->addWidget(t);
        familles_ = new QGridLayout;
        familles_->setHorizontalSpacing(12);
        colonneFamilles_->addLayout(familles_);
        colonneFamilles_->addStretch(1);
        bas->addWidget(boiteComparaison_, 2);
    }

    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    auto* imprimer = Bouton(this, config.noms.imprimer, QStringLiteral("&Imprimer"));
    auto* aide = Bouton(this, config.noms.aide, QStringLiteral("&Aide"));
    boutons->addWidget(imprimer);
    boutons->addWidget(aide);
    connect(imprimer, &QPushButton::clicked, this, &TKVPageResultats::Imprimer);
    connect(aide, &QPushButton::clicked, this, &TKVPageResultats::Aide);
    // No publication code, no publish button.
    if (!config.codePublication.isEmpty()) {
        auto* publier = Bouton(this, config.noms.publier, QStringLiteral("&Publier !"));
        boutons->addWidget(publier);
        connect(publier, &QPushButton::clicked, this, &TKVPageResultats::Publier);
    }
    auto* fermer = Bouton(this, config.noms.fermer, QStringLiteral("&Fermer"));
    fermer->setDefault(true);
    boutons->addWidget(fermer);
    connect(fermer, &QPushButton::clicked, this, &TKVPageResultats::Fermer);
    colonne->addLayout(boutons);

    // The timer only drives the counter; TimerTimer stops it once the index is reached, and done
    // stops it as well.
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(config.intervalleMs);
    connect(Timer, &QTimer::timeout, this, &TKVPageResultats::TimerTimer);
}

// Each tab gets an optional bold family label, a chart of at least 620×300 whose panel and
// gradient are both in the chart colour, and an optional caption. The tab bar stays hidden while
// there is one tab with an empty title. The first chart added is the principal one that the report
// saves.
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
        auto* famille = Libelle(onglet, QString(), nomFamille, true);
        famille->setWordWrap(true);
        v->addWidget(famille);
    }
    auto* g = new KVChart(onglet);
    g->setObjectName(nomGraphique);
    g->setMinimumSize(620, 300);
    g->DefinirCouleurPanneau(CouleurGraphique());
    g->DefinirDegrade(CouleurGraphique(), CouleurGraphique());
    v->addWidget(g, 1);
    if (!nomLibelleSous.isEmpty())
        v->addWidget(Libelle(onglet, texteSous, nomLibelleSous));
    PageControl1->addTab(onglet, titreOnglet);
    PageControl1->tabBar()->setVisible(PageControl1->count() > 1 || !titreOnglet.isEmpty());
    graphiques_.append(g);
    return g;
}

QRadioButton* TKVPageResultats::AjouterFamille(const QString& nom, const QString& texte, int ligne, int colonne)
{
    // The radio button is placed at (ligne, colonne) in the comparison grid.
    auto* b = new QRadioButton(texte, boiteComparaison_);
    b->setObjectName(nom);
    familles_->addWidget(b, ligne, colonne);
    return b;
}

KVChart* TKVPageResultats::GraphiquePrincipal() const
{
    return graphiques_.isEmpty() ? nullptr : graphiques_.first();
}

void TKVPageResultats::AppliquerFonds()
{
    // Without the star form nothing changes; otherwise every chart gets the same background
    // picture.
    if (!Formes().etoiles)
        return;
    for (KVChart* g : graphiques_)
        g->DefinirImageFond(ImageFond(*Formes().etoiles));
}

// Text and star count come from the index's class on config_.echelle. The star picture is set only
// with the star form; otherwise Image1 keeps whatever it had.
void TKVPageResultats::AfficherClasse(int indice)
{
    Appreciation->clear();
    const Classe c = ClasserPerformance(indice, config_.echelle);
    Appreciation->setText(c.texte);
    if (Formes().etoiles)
        Image1->setPixmap(ImageEtoiles(*Formes().etoiles, c.etoiles));
}

void TKVPageResultats::AfficherChiffres(int valeur)
{
    // With four digits the thousands picture shows only from 1000 on: 987 hides Millier, 1000
    // shows it. With any other count of digits nothing is drawn.
    if (chiffres_.size() == 4) {
        const auto c = ChiffresCompteur4(valeur);
        chiffres_[0]->setVisible(valeur >= 1000);
        for (int i = 0; i < 4; ++i)
            chiffres_[i]->setFrame(c[static_cast<std::size_t>(i)]);
    } else if (chiffres_.size() == 3) {
        const auto c = ChiffresCompteur(valeur);
        for (int i = 0; i < 3; ++i)
            chiffres_[i]->setFrame(c[static_cast<std::size_t>(i)]);
    }
}

// Puts the counter back to 0, every picture at frame 0 and Millier hidden, then starts the timer
// that TimerTimer uses to move the count toward the index.
void TKVPageResultats::DemarrerCompteur()
{
    FCompteur = 0;
    for (KVChiffreAnime* c : chiffres_)
        c->setFrame(0);
    if (chiffres_.size() == 4)
        chiffres_[0]->hide();
    Timer->start();
}

// Each tick advances FCompteur by config_.pas toward the index and redraws; once the count is at
// or past the index the timer stops. The index is read again at each tick.
void TKVPageResultats::TimerTimer()
{
    const int indice = IndiceAffiche();
    FCompteur = AvancerCompteur(FCompteur, config_.pas, indice);
    AfficherChiffres(FCompteur);
    if (FCompteur >= indice)
        Timer->stop();
}

// Order: backgrounds, first tab, class from the index, then the counter restart.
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
    // Only shows from show() or exec(), not ones coming from the window system, run FormActivate,
    // so a restore from the taskbar does not restart the counter.
    if (!e->spontaneous())
        FormActivate();
}

QString TKVPageResultats::EcrireRapport()
{
    KVChart* g = GraphiquePrincipal();
    // Without a chart nothing is written and an empty path comes back; otherwise the report takes
    // the program folder, the words, the index, the class text, the principal chart and the star
    // picture.
    if (!g)
        return {};
    return kv::EcrireRapport(RepertoireProgramme(), MotsDuRapport(), IndiceAffiche(), Appreciation->text(), *g,
                             Image1->pixmap());
}

void TKVPageResultats::Imprimer()
{
    // The written page is opened with the desktop's default handler; an empty path opens nothing.
    const QString page = EcrireRapport();
    if (!page.isEmpty())
        OuvrirAvecLeBureau(page);
}

void TKVPageResultats::Aide()
{
    OuvrirAide(this, config_.contexteAide);
}

void TKVPageResultats::RemplirPublication(TEnvoyerResultatDlg& dlg) const
{
    // By default the index is published, with 0 for the two other values.
    dlg.Valeur = QString::number(IndiceAffiche());
    dlg.Valeur2 = QStringLiteral("0");
    dlg.Valeur3 = QStringLiteral("0");
}

void TKVPageResultats::Publier()
{
    // Without a publication dialog in the forms the button does nothing; the shared dialog is
    // filled, then run modally until it closes.
    TEnvoyerResultatDlg* dlg = Formes().publication;
    if (!dlg)
        return;
    RemplirPublication(*dlg);
    dlg->exec();
    // Back from the dialog the page is active again: its activation runs anew.
    FormActivate();
}

void TKVPageResultats::Fermer()
{
    close();
}

void TKVPageResultats::done(int r)
{
    // The timer is stopped before the dialog finishes and the program ends.
    Timer->stop();
    QDialog::done(r);
    // Closing the results page, by its button or otherwise, ends the program.
    TerminerProgramme();
}

} // namespace kv
