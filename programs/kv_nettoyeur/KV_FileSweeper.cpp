/*
 * A two-page cleaner window. The first page explains the tool; "&Suivant >" counts the three
 * stores and shows the second page. There, each store has a check box, a count, a shortened list
 * of folders to free and a Détails button. Counting is a dry run of kv::Nettoyeur stored in
 * simulations_, which both the labels and the detail dialog read, so details reflect the last
 * count. buttonNettoyerClick cleans each ticked store on the GUI thread, keeps the marquee alive
 * through Avancer, then recounts and sums up in a message box.
 */
#include "programs/kv_nettoyeur/KV_FileSweeper.h"

#include "common/KVMessages.h"
#include "common/KVWidgets.h"
#include "programs/kv_nettoyeur/TextesNettoyeur.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv::nettoyeur {

namespace {

const QColor BleuCompte(0x48, 0x89, 0xCA);
const QColor GrisGains(0x55, 0x5D, 0x66);
const QColor RougeRefus(0xB0, 0x24, 0x18);
// Folders listed under a box; the others are in "Détails...".
constexpr int GainsMontres = 3;

// MontrerDetails indexes this array through Indice, so its order must follow the kv::Magasin
// values of Temporaires, Internet and Cookies.
const char* const NomsMagasins[] = {"Fichiers temporaires", "Fichiers temporaires internet", "Cookies"};

const QString TexteCookies = QStringLiteral(
    "Vous serez déconnecté des sites où vous êtes identifié (messagerie, banque, achats en ligne…) et "
    "ils oublieront vos préférences : il faudra vous identifier de nouveau.\r\r"
    "Voulez-vous vraiment supprimer les cookies ?");

// Window settings handed to TKVFenetreBandeau: caption, initial size, banner text and help
// context.
kv::ConfigFenetreBandeau Cadre()
{
    kv::ConfigFenetreBandeau c;
    c.legende = QStringLiteral("Korvel 2008 : Nettoyeur de fichiers");
    c.taille = QSize(720, 540);
    c.bandeau = QStringLiteral("•  Nettoyeur de fichiers");
    c.contexteAide = ContexteAide;
    c.fermerTermineProgramme = true;
    return c;
}

// Whole lines, each shortened in its middle to the label's width so that none wraps or is cut;
// the full lines in its tooltip.
class LignesCourtes : public QLabel {
public:
    // PlainText shows paths containing < or & as typed instead of reading them as rich text.
    explicit LignesCourtes(QWidget* parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        // Its width is the page's, never its text's.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Together with the Ignored horizontal policy, this lets the layout shrink the label below
        // its text width, which Ajuster then fills.
        setMinimumWidth(1);
    }
    // The full lines are kept so each resize elides from the original text, never from an already
    // shortened one.
    void DefinirLignes(const QStringList& lignes)
    {
        lignes_ = lignes;
        setToolTip(lignes.join(QLatin1Char('\n')));
        Ajuster();
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        Ajuster();
    }

private:
    // Each line keeps a head whole and elides only the tail in its middle. Example: "X — 12
    // fichiers : C:\a\b\c" in a 200 px label keeps "X — 12 fichiers : " and elides the path into
    // 200 px minus the head's width. If that room is not wider than "……", the whole line is cut at
    // the right instead.
    void Ajuster()
    {
        const int largeur = contentsRect().width();
        QStringList courtes;
        for (const QString& l : lignes_) {
            // The counts and the browser stay whole; the path gives way.
            const qsizetype tiret = l.indexOf(QStringLiteral(" — "));
            const qsizetype deuxPoints = tiret < 0 ? -1 : l.indexOf(QStringLiteral(" : "), tiret);
            // The +3 is the length of the separator " : " or " — ", so the head ends just after
            // it. Without " — ", coupe is 0 and the whole line is elided as a path.
            const qsizetype coupe = deuxPoints >= 0 ? deuxPoints + 3 : (tiret >= 0 ? tiret + 3 : 0);
            const QString tete = l.left(coupe);
            const int reste = largeur - fontMetrics().horizontalAdvance(tete);
            // Before the label has a width (largeur 0 or less), and for any line that already
            // fits, the line is shown whole.
            if (largeur <= 0 || fontMetrics().horizontalAdvance(l) <= largeur)
                courtes << l;
            else if (reste > fontMetrics().horizontalAdvance(QStringLiteral("……")))
                courtes << tete + fontMetrics().elidedText(l.mid(coupe), Qt::ElideMiddle, reste);
            else
                courtes << fontMetrics().elidedText(l, Qt::ElideRight, largeur);
        }
        const QString texte = courtes.join(QLatin1Char('\n'));
        // Only a changed text is set, so a resize that gives the same elided lines leaves the
        // label alone.
        if (texte != text())
            setText(texte);
    }

    QStringList lignes_;
};

// A heading label four points larger than the font it was created with.
QLabel* Titre(QWidget* page, const QString& nom)
{
    QLabel* l = kv::Libelle(page, nom, QStringLiteral("Nettoyeur de fichiers"), true);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 4);
    l->setFont(f);
    return l;
}

} // namespace

// Both pages live in one QTabWidget whose tab bar is hidden, so only the Précédent and Suivant
// buttons switch between them.
TFileSweeper::TFileSweeper(kv::ContexteNettoyeur contexte, QWidget* parent)
    : TKVFenetreBandeau(Cadre(), parent), contexte_(std::move(contexte))
{
    setObjectName(QStringLiteral("FileSweeper"));
    kv::RenommerControles(this, {{"Bandeau", "Image2"}});

    auto* panneau = new QFrame(this);
    panneau->setObjectName(QStringLiteral("Panel1"));
    kv::Colorer(panneau, Qt::white);
    panneau->setAutoFillBackground(true);
    auto* vp = new QVBoxLayout(panneau);
    vp->setContentsMargins(0, 0, 0, 0);
    ExtPageControl1 = new QTabWidget(panneau);
    ExtPageControl1->setObjectName(QStringLiteral("ExtPageControl1"));
    ExtPageControl1->tabBar()->hide();
    ExtPageControl1->setDocumentMode(true);
    vp->addWidget(ExtPageControl1);
    Contenu()->addWidget(panneau, 1);
    Contenu()->addSpacing(12);

    // --- Page 1: what the cleaner does ------------------------------------------------------
    TabSheet1 = new QWidget(ExtPageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* v1 = new QVBoxLayout(TabSheet1);
    v1->setContentsMargins(20, 18, 20, 18);
    v1->setSpacing(8);
    v1->addWidget(Titre(TabSheet1, QStringLiteral("Label1")));
    v1->addSpacing(10);
    const std::pair<const char*, QString> textes[] = {
        {"Label2", QStringLiteral("Le nettoyeur de fichiers permet de supprimer les fichiers temporaires,")},
        {"Label3", QStringLiteral("les cookies et autres fichiers inutiles.")},
        {"Label4", QStringLiteral("Ces fichiers occupent inutilement de l'espace disque et ralentissent le système.")},
        {"Label5", QStringLiteral("Cliquez sur suivant pour sélectionner les fichiers à supprimer.")},
    };
    for (const auto& [nom, texte] : textes) {
        QLabel* l = kv::Libelle(TabSheet1, QLatin1String(nom), texte);
        l->setWordWrap(true);
        v1->addWidget(l);
        // The extra space after Label4 sets the closing instruction apart from the description
        // above it.
        if (QLatin1String(nom) == QLatin1String("Label4"))
            v1->addSpacing(14);
    }
    v1->addStretch(1);
    ExtPageControl1->addTab(TabSheet1, QString());

    // --- Page 2: the three stores -----------------------------------------------------------
    TabSheet2 = new QWidget(ExtPageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* v2 = new QVBoxLayout(TabSheet2);
    v2->setContentsMargins(20, 18, 20, 14);
    v2->setSpacing(4);
    v2->addWidget(Titre(TabSheet2, QStringLiteral("Label6")));
    v2->addSpacing(6);
    v2->addWidget(kv::Libelle(TabSheet2, QStringLiteral("Label7"),
                              QStringLiteral("Sélectionnez les fichiers à supprimer et cliquez sur Nettoyer")));
    v2->addSpacing(10);
    // Builds one store's row: a check box, a Détails button disabled until a count finds
    // something, a blue count label and a grey gains label, both indented 22 px. The new widgets
    // go into details_[i] and gains_[i] at Indice(magasin), and case_ and compte are references so
    // the named members point at them.
    auto boite = [&](kv::Magasin magasin, QCheckBox*& case_, const char* nomCase, const QString& texte, QLabel*& compte,
                     const char* nomCompte) {
        const std::size_t i = Indice(magasin);
        auto* ligne = new QHBoxLayout;
        case_ = new QCheckBox(texte, TabSheet2);
        case_->setObjectName(QLatin1String(nomCase));
        ligne->addWidget(case_);
        ligne->addStretch(1);
        // The button name comes from the box name: "checkTemp".mid(5) is "Temp", giving
        // "buttonDetailsTemp".
        details_[i] = kv::Bouton(TabSheet2, QStringLiteral("buttonDetails") + QLatin1String(nomCase).mid(5),
                                 QStringLiteral("&Détails..."));
        details_[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        details_[i]->setEnabled(false);
        connect(details_[i], &QPushButton::clicked, this, [this, magasin] { MontrerDetails(magasin); });
        ligne->addWidget(details_[i]);
        v2->addLayout(ligne);
        compte = kv::Libelle(TabSheet2, QLatin1String(nomCompte));
        compte->setWordWrap(true);
        QPalette p = compte->palette();
        p.setColor(QPalette::WindowText, BleuCompte);
        compte->setPalette(p);
        compte->setContentsMargins(22, 0, 0, 0);
        v2->addWidget(compte);
        gains_[i] = new LignesCourtes(TabSheet2);
        gains_[i]->setObjectName(QLatin1String(nomCompte) + QStringLiteral("Gains"));
        // The palette copied from the count label is reused with only its text colour changed to
        // grey.
        p.setColor(QPalette::WindowText, GrisGains);
        gains_[i]->setPalette(p);
        gains_[i]->setContentsMargins(22, 0, 0, 0);
        v2->addWidget(gains_[i]);
        v2->addSpacing(8);
    };
    boite(kv::Magasin::Temporaires, checkTemp, "checkTemp", QStringLiteral("Fichiers temporaires du système et des applications"),
          LTemp, "LTemp");
    boite(kv::Magasin::Internet, checkInternet, "checkInternet", QStringLiteral("Fichiers temporaires internet"), LInternet,
          "LInternet");
    boite(kv::Magasin::Cookies, checkCookies, "checkCookies", QStringLiteral("Cookies"), LCookies, "LCookies");
    v2->addStretch(1);
    auto* rangee = new QHBoxLayout;
    buttonNettoyer = kv::Bouton(TabSheet2, QStringLiteral("buttonNettoyer"), QStringLiteral("&Nettoyer"));
    Progress = new QProgressBar(TabSheet2);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setRange(0, 0);  // marquee: the amount of work is not known in advance
    Progress->setTextVisible(false);
    Progress->hide();
    buttonNettoyer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Progress->setFixedWidth(280);
    rangee->addWidget(buttonNettoyer);
    rangee->addSpacing(12);
    rangee->addWidget(Progress);
    rangee->addStretch(1);
    v2->addLayout(rangee);
    ExtPageControl1->addTab(TabSheet2, QString());

    Button3 = AjouterBouton(QStringLiteral("Button3"), QStringLiteral("< &Précédent"));
    Button1 = AjouterBouton(QStringLiteral("Button1"), QStringLiteral("&Suivant >"));
    Button2 = AjouterBouton(QStringLiteral("Button2"), QStringLiteral("&Fermer"), 12);
    Button1->setDefault(true);
    // Précédent starts disabled because the window opens on the first page.
    Button3->setEnabled(false);
    DefinirBoutonEchap(Button2);

    connect(Button1, &QPushButton::clicked, this, &TFileSweeper::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TFileSweeper::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    connect(buttonNettoyer, &QPushButton::clicked, this, &TFileSweeper::buttonNettoyerClick);
    // Only the user's own click asks; a box ticked by the program does not.
    connect(checkCookies, &QCheckBox::clicked, this, &TFileSweeper::ConfirmerCookies);
}

// The enum's value is used directly as the index into details_, gains_ and simulations_.
std::size_t TFileSweeper::Indice(kv::Magasin magasin)
{
    return static_cast<std::size_t>(magasin);
}

// Runs a dry Nettoyer for each store and keeps each result in simulations_. The labels, the gains
// lines and MontrerDetails all read those results without scanning again.
void TFileSweeper::CountItems()
{
    const kv::Nettoyeur n(contexte_);
    const std::pair<kv::Magasin, QLabel*> labels[] = {
        {kv::Magasin::Temporaires, LTemp}, {kv::Magasin::Internet, LInternet}, {kv::Magasin::Cookies, LCookies}};
    for (const auto& [magasin, label] : labels) {
        // The dry run counts like Compter and tells, folder by folder, what cleaning would free.
        const std::size_t i = Indice(magasin);
        simulations_[i] = n.Nettoyer(magasin, true);
        const kv::BilanMagasin& b = simulations_[i];
        // A refused store says why in place of its count.
        label->setText(b.refus.empty() ? TexteCompte(magasin, b.nombre) : QString::fromStdString(b.refus));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, b.refus.empty() ? BleuCompte : RougeRefus);
        label->setPalette(p);
        QStringList lignes;
        // Only the first GainsMontres lines are built. With five gains, three lines are shown,
        // followed by "… et 2 autres dossiers (voir Détails...)".
        for (const kv::Gain& g : b.gains) {
            if (lignes.size() < GainsMontres)
                lignes << TexteGain(magasin, g, contexte_.racines.home);
        }
        if (b.gains.size() > std::size_t(GainsMontres))
            lignes << QStringLiteral("… et %1 (voir Détails...)")
                          .arg(Nombre(qint64(b.gains.size()) - GainsMontres, QStringLiteral("autre dossier"),
                                      QStringLiteral("autres dossiers")));
        // This cast holds because boite creates every gains_ entry as a LignesCourtes.
        static_cast<LignesCourtes*>(gains_[i])->DefinirLignes(lignes);
        // A hidden label takes no room in the layout, so a store with nothing to free leaves no
        // empty line.
        gains_[i]->setVisible(!lignes.isEmpty());
        // Détails is enabled only for a store that was not refused and has at least one folder to
        // free.
        details_[i]->setEnabled(b.refus.empty() && !b.gains.empty());
    }
}

// Shows the last dry run kept in simulations_ and rescans nothing. The modal dialog lives on the
// stack and owns the widgets created with it as parent.
void TFileSweeper::MontrerDetails(kv::Magasin magasin)
{
    const kv::BilanMagasin& b = simulations_[Indice(magasin)];
    QDialog d(this);
    d.setObjectName(QStringLiteral("DialogueDetails"));
    d.setWindowTitle(QStringLiteral("Détails : %1").arg(QString::fromUtf8(NomsMagasins[Indice(magasin)])));
    auto* v = new QVBoxLayout(&d);
    QStringList lignes;
    for (const kv::Gain& g : b.gains)
        lignes << TexteGain(magasin, g, contexte_.racines.home);
    auto* resume = new QLabel(lignes.join(QLatin1Char('\n')), &d);
    resume->setObjectName(QStringLiteral("ResumeDetails"));
    resume->setTextFormat(Qt::PlainText);
    resume->setWordWrap(true);
    v->addWidget(resume);
    QStringList texte;
    // The number shown is the count of paths in supprimes.
    texte << (b.supprimes.empty() ? QStringLiteral("Rien ne sera supprimé.")
                                  : QStringLiteral("Sera supprimé (%1) :").arg(b.supprimes.size()));
    for (const std::string& s : b.supprimes)
        texte << QStringLiteral("  ") + Chemin(s);
    if (!b.conserves.empty()) {
        texte << QString() << QStringLiteral("Sera gardé (%1) :").arg(b.conserves.size());
        for (const kv::Conserve& k : b.conserves)
            texte << QStringLiteral("  %1 (%2)").arg(Chemin(k.chemin), QString::fromUtf8(kv::TexteRaison(k.raison)));
    }
    auto* liste = new QPlainTextEdit(texte.join(QLatin1Char('\n')), &d);
    liste->setObjectName(QStringLiteral("ListeDetails"));
    liste->setReadOnly(true);
    liste->setLineWrapMode(QPlainTextEdit::NoWrap);
    v->addWidget(liste, 1);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, &d);
    boutons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Fermer"));
    connect(boutons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    v->addWidget(boutons);
    d.resize(820, 460);
    d.exec();
}

// Asks only when the box becomes ticked; unticking needs no confirmation. Since No is both the
// default and the escape button, Enter or Esc leaves cookies unticked.
void TFileSweeper::ConfirmerCookies(bool coche)
{
    if (!coche)
        return;
    QMessageBox question(QMessageBox::Warning, QStringLiteral("Supprimer les cookies"), kv::AvecSautsDeLigne(TexteCookies),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setObjectName(QStringLiteral("QuestionCookies"));
    question.button(QMessageBox::Yes)->setText(QStringLiteral("&Oui"));
    question.button(QMessageBox::No)->setText(QStringLiteral("&Non"));
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    // setChecked does not emit clicked, so unticking here does not call this slot again.
    if (question.exec() != QMessageBox::Yes)
        checkCookies->setChecked(false);
}

// Called by the cleaner through the avancer callback. The first call always processes events
// because buttonNettoyerClick invalidates the timer; after that, pending non-input events are
// handled at most about every 40 ms.
void TFileSweeper::Avancer()
{
    // The marquee moves while the work runs on this thread; clicks wait until it is done.
    ++compteur_;
    if (!dernierAffichage_.isValid() || dernierAffichage_.elapsed() > 40) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        dernierAffichage_.restart();
    }
}

// The context is copied so the avancer callback applies only to real cleanings. CountItems' dry
// runs use contexte_ unchanged.
kv::BilanMagasin TFileSweeper::Nettoyer(kv::Magasin magasin)
{
    kv::ContexteNettoyeur c = contexte_;
    c.avancer = [this] { Avancer(); };
    return kv::Nettoyeur(c).Nettoyer(magasin);
}

kv::BilanMagasin TFileSweeper::CleanTemporaryFolder()
{
    return Nettoyer(kv::Magasin::Temporaires);
}

kv::BilanMagasin TFileSweeper::CleanInternetCache()
{
    return Nettoyer(kv::Magasin::Internet);
}

kv::BilanMagasin TFileSweeper::CleanCookies()
{
    return Nettoyer(kv::Magasin::Cookies);
}

// Counting runs on every press of Suivant, so going back and forward refreshes the figures.
void TFileSweeper::Button1Click()
{
    CountItems();
    ExtPageControl1->setCurrentWidget(TabSheet2);
    Button1->setEnabled(false);
    Button3->setEnabled(true);
}

void TFileSweeper::Button3Click()
{
    ExtPageControl1->setCurrentWidget(TabSheet1);
    Button1->setEnabled(true);
    Button3->setEnabled(false);
}

void TFileSweeper::buttonNettoyerClick()
{
    if (!checkTemp->isChecked() && !checkInternet->isChecked() && !checkCookies->isChecked()) {
        kv::MessageErreur(this, QStringLiteral("Aucune sélection"),
                          QStringLiteral("Veuillez sélectionner les fichiers à supprimer"));
        return;
    }
    // Nettoyer, Fermer and Précédent stay disabled for the whole run, while Avancer repaints the
    // window.
    enCours_ = true;
    compteur_ = 0;
    dernierAffichage_.invalidate();
    for (QWidget* w : {static_cast<QWidget*>(buttonNettoyer), static_cast<QWidget*>(Button2),
                       static_cast<QWidget*>(Button3)})
        w->setEnabled(false);
    Progress->show();
    QStringList refus, navigateurs;
    ComptesConserves conserves;
    // Merges each store's result: kept files go into conserves, refusals into their list, and
    // browser names are added once. For example, a browser open for both the internet cache and
    // the cookies is named once.
    auto retenir = [&](const kv::BilanMagasin& b) {
        AjouterConserves(conserves, b);
        if (!b.refus.empty())
            refus << QString::fromStdString(b.refus);
        for (const std::string& n : b.navigateursOuverts) {
            if (!navigateurs.contains(QString::fromStdString(n)))
                navigateurs << QString::fromStdString(n);
        }
    };
    // Stores are cleaned in a fixed order, temporaries, internet, then cookies, whatever order
    // they were ticked in.
    if (checkTemp->isChecked())
        retenir(CleanTemporaryFolder());
    if (checkInternet->isChecked())
        retenir(CleanInternetCache());
    if (checkCookies->isChecked())
        retenir(CleanCookies());
    Progress->hide();
    for (QWidget* w : {static_cast<QWidget*>(buttonNettoyer), static_cast<QWidget*>(Button2),
                       static_cast<QWidget*>(Button3)})
        w->setEnabled(true);
    enCours_ = false;
    // The recount refreshes the labels and simulations_ so the window shows what remains before
    // the summary box opens.
    CountItems();
    kv::MessageInformation(this, QStringLiteral("Nettoyage terminé"), MessageFin(refus, navigateurs, conserves));
}

} // namespace kv::nettoyeur
