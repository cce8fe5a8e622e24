#pragma once
// The three pages of every benchmark: introduction (the main window), test (runs the workloads on
// the GUI thread) and results (digit counter, class and stars, charts, report, publication).
// A program's page is a short subclass that gives its texts and its own content.
#include "common/KVClasse.h"
#include "common/KVRapport.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <initializer_list>
#include <span>
#include <utility>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QVBoxLayout;

namespace kv {

class KVChart;
class KVChiffreAnime;
class TEnvoyerResultatDlg;

// The advice block of the introduction pages.
QFrame* CreerBlocConseils(QWidget* parent);

// A window of the suite: page colour, fixed size, centred, no title-bar buttons.
void PreparerFenetrePage(QDialog* page, const QString& legende);

// Gives controls of the shared layout the names a program's own form uses for them (the tests and
// the descriptions find controls by name). A name that is not on the page raises kv::Erreur.
void RenommerControles(QWidget* page, std::initializer_list<std::pair<const char*, const char*>> noms);

// ---------------------------------------------------------------------------------------------

class TKVPageTest;

struct ConfigPageIntro {
    QString legende;     // window caption
    QString titre;       // bold title
    QStringList textes;  // the explanations, one label each
    QString bandeau;     // text of the left strip
    int contexteAide = 0;
    int pauseMs = 0;     // pause between hiding the page and starting the tests
};

class TKVPageIntro : public QDialog {
    Q_OBJECT
public:
    explicit TKVPageIntro(const ConfigPageIntro& config, QWidget* parent = nullptr);

    void DefinirPageTest(TKVPageTest* page) { pageTest_ = page; }
    TKVPageTest* PageTest() const { return pageTest_; }
    const ConfigPageIntro& Config() const { return config_; }

public slots:
    virtual void Button1Click();  // "&Suivant >"
    virtual void Button2Click();  // "&Annuler"

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    ConfigPageIntro config_;
    TKVPageTest* pageTest_ = nullptr;
};

// ---------------------------------------------------------------------------------------------

struct ConfigPageTest {
    QString legende;
    QString bandeau;
    int contexteAide = 0;
};

class TKVPageTest : public QDialog {
    Q_OBJECT
public:
    explicit TKVPageTest(const ConfigPageTest& config, QWidget* parent = nullptr);

    void SetAfficherGraphique(bool b) { afficherGraphique_ = b; }
    bool AfficherGraphique() const { return afficherGraphique_; }
    bool TestsEnCours() const { return enCours_; }

    // The program's sequence of tests.
    virtual void LancerTests() = 0;
    // After an error in a workload: default cursor, the page can be closed again and is hidden.
    void AbandonnerTests();

protected:
    // A test line: its label (bold while it runs), a note under it, and its bullet puceTestN.
    QLabel* AjouterTest(const QString& nomLabel, const QString& texte, const QString& note);

    // Marks the start of the whole run (clock cursor, repaint) and of test n (1-based): its label
    // bold, the others normal, the bullets of the tests before it shown, the status text set, a
    // repaint and one pass of pending messages. Nothing else is processed during the workload.
    void DebuterTests();
    void DebuterTest(int n, const QString& statut);
    // After the last test: labels normal, every bullet shown, default cursor, page hidden.
    void TerminerTests();
    // Called when the page is shown: bullets hidden, labels normal, status emptied and bold.
    virtual void FormActivate();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    QLabel* Status = nullptr;
    QList<QLabel*> libellesTests_;
    QList<QLabel*> puces_;

private:
    bool afficherGraphique_ = false;
    bool enCours_ = false;
    QVBoxLayout* tests_ = nullptr;
};

// ---------------------------------------------------------------------------------------------

struct NomsBoutonsResultats {
    const char* imprimer = "Button1";
    const char* aide = "Button2";
    const char* publier = "Button4";
    const char* fermer = "Button5";
};

struct ConfigPageResultats {
    QString legende;
    int contexteAide = 0;
    QString codePublication;            // empty: no "&Publier !" button
    QString titreResultat;              // title of the result box
    QString libelleIndice;              // "Indice KV-cpu : "
    int chiffres = 3;                   // digit pictures: 0, 3 or 4
    int intervalleMs = 2;               // digit counter timer
    int pas = 3;                        // digit counter step
    bool ligneIndices = false;          // the centred `Indices` line under the class
    QString titreComparaison;           // empty: no comparison box
    std::span<const PalierClasse> echelle;
    MotsRapport mots;
    NomsBoutonsResultats noms;
};

class TKVPageResultats : public QDialog {
    Q_OBJECT
public:
    explicit TKVPageResultats(const ConfigPageResultats& config, QWidget* parent = nullptr);

    const ConfigPageResultats& Config() const { return config_; }
    int Compteur() const { return FCompteur; }
    QTimer* Minuterie() const { return Timer; }
    // The chart saved by the report (the first one added).
    KVChart* GraphiquePrincipal() const;
    // Writes the report's three files into the program folder without opening them; the page's path.
    QString EcrireRapport();

public slots:
    void Imprimer();
    void Aide();
    void Publier();
    void Fermer();
    void TimerTimer();

protected:
    // The page's index: the digit counter runs up to it, the class and the report use it.
    virtual int IndiceAffiche() const = 0;
    // The words of the report (the configured ones unless the page adds its own).
    virtual MotsRapport MotsDuRapport() const { return config_.mots; }
    // The values given to the publication dialog.
    virtual void RemplirPublication(TEnvoyerResultatDlg& dlg) const;
    // Each time the page becomes the active window: on first display and when the publication
    // dialog closes. The default applies the chart backgrounds, shows the first tab, sets the class
    // and starts the counter; subclasses add their own steps in the order they need.
    virtual void FormActivate();

    // Building blocks for subclasses.
    KVChart* AjouterOnglet(const QString& nomOnglet, const QString& titreOnglet, const QString& nomFamille,
                           const QString& nomGraphique, const QString& nomLibelleSous, const QString& texteSous);
    QRadioButton* AjouterFamille(const QString& nom, const QString& texte, int ligne, int colonne);
    void AppliquerFonds();
    void AfficherClasse(int indice);
    void DemarrerCompteur();
    void AfficherChiffres(int valeur);
    QLabel* Indices = nullptr;
    QLabel* Appreciation = nullptr;
    QLabel* Image1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QList<KVChart*> graphiques_;

    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    ConfigPageResultats config_;
    std::int32_t FCompteur = 0;
    QTimer* Timer = nullptr;
    QList<KVChiffreAnime*> chiffres_;
    QGridLayout* familles_ = nullptr;
    QVBoxLayout* colonneFamilles_ = nullptr;
    QFrame* boiteComparaison_ = nullptr;
};

} // namespace kv
