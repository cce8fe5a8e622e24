#pragma once
// The test page of a benchmark: the list of tests, each with its bullet, and the status text that
// explains the running test. The workloads run on the GUI thread; the page refuses to close while
// they run. A program's page adds its tests and writes LancerTests.
#include "common/KVFenetreBandeau.h"

#include <QList>

#include <utility>

class QLabel;
class QMessageBox;
class QVBoxLayout;

namespace kv {

// Thrown at a pause between measures when the user chose to stop the run (raison empty), or by a
// test that cannot go on for a reason the user caused and must read (raison set). It goes up to
// whoever started the run, which gives back the introduction; no result is made.
struct TestsInterrompus {
    QString raison;
};

struct ConfigPageTest {
    QString legende;
    QString bandeau;
    int contexteAide = 0;
    QString pageAide = {};  // see ConfigFenetreBandeau
};

class TKVPageTest : public TKVFenetreBandeau {
    Q_OBJECT
public:
    explicit TKVPageTest(const ConfigPageTest& config, QWidget* parent = nullptr);

    void SetAfficherGraphique(bool b) { afficherGraphique_ = b; }
    bool AfficherGraphique() const { return afficherGraphique_; }
    bool TestsEnCours() const { return enCours_; }
    // The experts' form: the bullet marks the test under way (shown when it starts, hidden when
    // the next one starts) rather than the tests done, and the end only hides the page.
    void SetPuceEnCours(bool b) { puceEnCours_ = b; }
    bool PuceEnCours() const { return puceEnCours_; }

    // The program's sequence of tests.
    virtual void LancerTests() = 0;

    // Long runs can be stopped: while they run, the close box and Escape ask "Voulez-vous arrêter
    // le test en cours ?" in a box that does not stop the measures; "Oui" ends the run at the next
    // pause between measures (VerifierArret), never inside a timed one.
    void SetArretPossible(bool b) { arretPossible_ = b; }
    bool ArretPossible() const { return arretPossible_; }
    // Asks the question (once at a time); what the close box and Escape do during a run.
    void ProposerArret();
    // A pause between measures: waits for a pending answer, then throws TestsInterrompus when the
    // user chose to stop. One decision for the whole program (a chain goes through several pages).
    static void VerifierArret();
    static bool ArretDemande();
    // After an error in a workload: default cursor, the page can be closed again and is hidden.
    void AbandonnerTests();

    // Whether a run that went through opens the results page: by default when they were asked
    // for; a page with a form that never shows them says so here.
    virtual bool MontreSesResultats() const { return AfficherGraphique(); }

    // The end of a run that went through: the tests finished, then, when the page shows its
    // results, the results page (built from `args` and this page, filled by `remplir`) shown
    // modal, then this page closes.
    template <class Page, class Remplir, class... Args>
    void TerminerEtMontrerResultats(Remplir&& remplir, Args&&... args)
    {
        TerminerTests();
        if (MontreSesResultats()) {
            Page resultats(std::forward<Args>(args)..., this);
            remplir(resultats);
            resultats.exec();
        }
        close();
    }

protected:
    // A test line: its label (bold while it runs), a note under it, and its bullet puceTestN.
    QLabel* AjouterTest(const QString& nomLabel, const QString& texte, const QString& note);
    // Room under the status text for a page's own widgets (a progress bar…).
    QVBoxLayout* SousStatut() const { return sousStatut_; }

    // Marks the start of the whole run (clock cursor, repaint) and of test n (1-based): its label
    // bold, the others normal, the bullets of the tests before it shown, the status text set, a
    // repaint and one pass of pending messages. Nothing else is processed during the workload.
    void DebuterTests();
    void DebuterTest(int n, const QString& statut);
    // Test n begins without the message pass: its label bold, the others normal, the status in
    // regular type with its text ('\r' breaks lines).
    void MarquerTest(int n, const QString& statut);
    // After the last test: labels normal, every bullet shown, default cursor, page hidden.
    void TerminerTests();
    // Called when the page is shown: bullets hidden, labels normal, status emptied and bold.
    virtual void FormActivate();

    bool PeutFermer() const override { return !enCours_; }
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    QLabel* Status = nullptr;
    QList<QLabel*> libellesTests_;
    QList<QLabel*> puces_;

private:
    bool afficherGraphique_ = false;
    bool puceEnCours_ = false;
    bool enCours_ = false;
    bool arretPossible_ = false;
    QVBoxLayout* tests_ = nullptr;
    QVBoxLayout* sousStatut_ = nullptr;
};

} // namespace kv
