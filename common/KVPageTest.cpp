/*
 * Builds the right-hand column of a test page (test rows with bullets, a status label, room under
 * it) and drives it through a run. DebuterTests sets the running flag and the clock cursor,
 * DebuterTest or MarquerTest mark each test, and TerminerTests or AbandonnerTests clear the flag
 * and hide the page. While a run is on and stopping is allowed, the close box and Escape open a
 * question box that does not block. Its answer goes into a flag shared by every page.
 * VerifierArret, called at the pauses between measures, waits for a pending answer and throws
 * TestsInterrompus once the user has said yes.
 */
#include "common/KVPageTest.h"

#include "common/KVCurseur.h"
#include "common/KVImages.h"
#include "common/KVMessages.h"
#include "common/KVWidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// The run's stop: one question and one answer for the whole program.
bool arretDemande = false;
// At most one question exists at a time; QPointer becomes null by itself when the box is
// destroyed, so the checks below never reach a deleted box.
QPointer<QMessageBox> questionArret;

// The clock cursor covers every window; over the question the user gets a pointer back.
void RendreLaFleche()
{
    // Pops the override cursor only when the top one is the arrow pushed by ProposerArret, so the
    // run's clock cursor underneath stays in place.
    if (const QCursor* c = QApplication::overrideCursor(); c && c->shape() == Qt::ArrowCursor)
        QApplication::restoreOverrideCursor();
}

// Hides the box at once and defers its deletion to the event loop; clearing the pointer lets a
// later run ask again.
void FermerQuestionArret()
{
    if (questionArret) {
        RendreLaFleche();
        questionArret->hide();
        questionArret->deleteLater();
        questionArret = nullptr;
    }
}

// Every test page shares this frame: a 660×440 window with 20/18 margins, plus the caption, banner
// and help taken from the page's configuration.
ConfigFenetreBandeau Cadre(const ConfigPageTest& c)
{
    ConfigFenetreBandeau f;
    f.legende = c.legende;
    f.taille = QSize(660, 440);
    f.bandeau = c.bandeau;
    f.marges = QMargins(20, 18, 20, 18);
    f.contexteAide = c.contexteAide;
    f.pageAide = c.pageAide;
    return f;
}

} // namespace

// The base builds the banner and the column; this adds the Tests heading, the tests_ list that
// AjouterTest fills, a status label that stretches over the remaining height (150 pixels at
// least), and sousStatut_ for a subclass's widgets such as progress bars.
TKVPageTest::TKVPageTest(const ConfigPageTest& config, QWidget* parent) : TKVFenetreBandeau(Cadre(config), parent)
{
    QVBoxLayout* droite = Contenu();
    droite->addWidget(Libelle(this, QStringLiteral("LabelTests"), QStringLiteral("Tests "), true));
    tests_ = new QVBoxLayout;
    tests_->setSpacing(2);
    droite->addLayout(tests_);
    droite->addSpacing(14);
    droite->addWidget(Libelle(this, QStringLiteral("LabelStatut"), QStringLiteral("Statut"), true));
    Status = Libelle(this, QStringLiteral("Status"));
    Status->setWordWrap(true);
    Status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Status->setMinimumHeight(150);
    droite->addWidget(Status, 1);
    sousStatut_ = new QVBoxLayout;
    sousStatut_->setContentsMargins(0, 0, 0, 0);
    droite->addLayout(sousStatut_);
}

// n is the 1-based rank of the new test, so with two tests already added the third bullet is named
// puceTest3. A note, when given, is indented past the bullet plus 12 pixels and drawn at 90% of
// the label's font size.
QLabel* TKVPageTest::AjouterTest(const QString& nomLabel, const QString& texte, const QString& note)
{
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
    auto* libelle = Libelle(this, nomLabel, texte);
    ligne->addWidget(place);
    ligne->addSpacing(6);
    ligne->addWidget(libelle, 1);
    tests_->addSpacing(6);
    tests_->addLayout(ligne);
    if (!note.isEmpty()) {
        auto* n2 = Libelle(this, nomLabel + QStringLiteral("Note"), note);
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

// Resets the look for a new run; processEvents lets the reset state paint before any workload
// starts.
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

// Setting enCours_ here is what makes closeEvent and keyPressEvent ask, and PeutFermer refuse;
// repaint and processEvents show the clock cursor before the first measure.
void TKVPageTest::DebuterTests()
{
    enCours_ = true;
    ActiverCurseurHorloge();
    repaint();
    QCoreApplication::processEvents();
}

// The stop check comes first, so a yes given during the previous measure ends the run before the
// next test is marked. Only label n is bold; an n of 0 or beyond the list leaves every label
// normal.
void TKVPageTest::MarquerTest(int n, const QString& statut)
{
    VerifierArret();
    Gras(Status, false);
    for (int i = 0; i < libellesTests_.size(); ++i)
        Gras(libellesTests_[i], i == n - 1);
    Status->setText(AvecSautsDeLigne(statut));
}

// In the default form bullets 1 to n−1 are shown as done; in the experts' form they are hidden and
// only bullet n appears. E.g. n = 3: bullets 1 and 2 visible by default, or hidden with bullet 3
// shown. The closing VerifierArret catches a yes given during the processEvents pass.
void TKVPageTest::DebuterTest(int n, const QString& statut)
{
    MarquerTest(n, statut);
    for (int i = 0; i < n - 1 && i < puces_.size(); ++i)
        puces_[i]->setVisible(!puceEnCours_);
    if (puceEnCours_ && n - 1 < puces_.size())
        puces_[n - 1]->show();
    repaint();
    QCoreApplication::processEvents();
    VerifierArret();
}

void TKVPageTest::TerminerTests()
{
    VerifierArret();  // a stop chosen during the last measure: no result either
    FermerQuestionArret();
    if (puceEnCours_) {  // the last test's bullet stays; only the cursor and the page change
        AbandonnerTests();
        return;
    }
    // Every bullet shown marks all tests done; enCours_ is cleared before hiding so the page can
    // be closed again.
    for (QLabel* l : libellesTests_)
        Gras(l, false);
    for (QLabel* p : puces_)
        p->show();
    repaint();
    CurseurParDefaut();
    enCours_ = false;
    hide();
}

// Unlike TerminerTests, it leaves bullets and labels as they are; it clears the question, the
// cursor and the running flag so the page can close.
void TKVPageTest::AbandonnerTests()
{
    FermerQuestionArret();
    CurseurParDefaut();
    enCours_ = false;
    hide();
}

// Each show, including the one before LancerTests, resets bullets and status through FormActivate.
void TKVPageTest::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormActivate();
}

void TKVPageTest::closeEvent(QCloseEvent* e)
{
    // During a stoppable run the close is refused and turned into the question; otherwise the base
    // handles it, and PeutFermer reports false while enCours_ is set.
    if (enCours_ && arretPossible_) {
        e->ignore();
        ProposerArret();
        return;
    }
    TKVFenetreBandeau::closeEvent(e);
}

void TKVPageTest::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && enCours_ && arretPossible_) {
        ProposerArret();
        return;
    }
    TKVFenetreBandeau::keyPressEvent(e);
}

void TKVPageTest::ProposerArret()
{
    // Repeated Escape presses or close clicks never stack boxes, and a yes already pending is not
    // asked again.
    if (questionArret || arretDemande)
        return;
    // Not exec(): the measures go on while the question waits, so a "Non" leaves them untouched.
    auto* boite = new QMessageBox(QMessageBox::Question, windowTitle(),
                                  QStringLiteral("Voulez-vous arrêter le test en cours ?\n"
                                                 "Aucun résultat ne sera donné."),
                                  QMessageBox::Yes | QMessageBox::No, this);
    boite->setObjectName(QStringLiteral("QuestionArret"));
    boite->button(QMessageBox::Yes)->setText(QStringLiteral("&Oui"));
    boite->button(QMessageBox::No)->setText(QStringLiteral("&Non"));
    boite->setDefaultButton(QMessageBox::No);
    boite->setEscapeButton(QMessageBox::No);
    // Closing the box must not end the application.
    boite->setAttribute(Qt::WA_QuitOnClose, false);
    connect(boite, &QMessageBox::finished, boite, [boite] {
        if (boite->clickedButton() == boite->button(QMessageBox::Yes))
            arretDemande = true;
        RendreLaFleche();
        // The pointer is cleared only if it still names this box, since FermerQuestionArret may
        // already have reset it.
        if (questionArret == boite)
            questionArret = nullptr;
        boite->deleteLater();
    });
    questionArret = boite;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    boite->open();
}

void TKVPageTest::VerifierArret()
{
    // A local event loop runs until the visible question finishes, so the run pauses for the
    // answer.
    if (questionArret && questionArret->isVisible()) {
        // Between measures nothing is timed: the run waits for the answer.
        QEventLoop boucle;
        connect(questionArret.data(), &QMessageBox::finished, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
    if (arretDemande) {
        // The flag is reset before throwing, so the next run starts clean.
        arretDemande = false;
        FermerQuestionArret();
        throw TestsInterrompus{};
    }
}

// Static: every page reads the same program-wide flag.
bool TKVPageTest::ArretDemande()
{
    return arretDemande;
}

} // namespace kv
