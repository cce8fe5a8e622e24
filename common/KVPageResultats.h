#pragma once
// The results page of a benchmark: chart tabs, the result box (index with its digit counter,
// stars and class, each optional), a box of reference families, and "&Imprimer", "&Aide",
// "&Publier !", "&Fermer". Closing it ends the program. A program's page is a short subclass that
// adds its tabs and families and fills them at activation.
#include "kernels/commun/KVClasse.h"
#include "common/KVRapport.h"
#include "common/graphique/DonneesGraphique.h"

#include <QDialog>
#include <QList>

#include <cstdint>
#include <optional>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QTabWidget;
class QTimer;
class QVBoxLayout;

namespace kv {

class KVChart;
class KVChiffreAnime;
class KVRangeeChiffres;
class TEnvoyerResultatDlg;

struct NomsBoutonsResultats {
    const char* imprimer = "Button1";
    const char* aide = "Button2";
    const char* publier = "Button4";
    const char* fermer = "Button5";
};

struct ConfigPageResultats {
    QString legende;
    int contexteAide = 0;
    QString pageAide = {};              // the program's own help page, if not the context's
    QString codePublication;            // empty: no "&Publier !" button
    QString titreResultat;              // title of the result box
    QString libelleIndice;              // "Indice KV-cpu : "; empty: no index row
    int chiffres = 3;                   // 0: no counter; otherwise three digit pictures, more from 1000 on
    int intervalleMs = 2;               // digit counter timer
    int pas = 3;                        // digit counter step
    int pasAuDelaDeMille = 0;           // step for an index above 1000 (0: `pas`); a larger one
                                        // still when `pas` itself has to grow (see PasCompteur)
    bool etoiles = true;                // the star picture Image1
    bool classe = true;                 // the class label Appreciation
    bool ligneIndices = false;          // the centred `Indices` line under the class
    QString titreComparaison;           // empty: no comparison box
    EchelleClasses echelle;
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
    // Writes the report's three files into the program folder without opening them.
    FichiersRapport EcrireRapport();

public slots:
    void Imprimer();
    void Aide();
    void Publier();
    void Fermer();
    void TimerTimer();

protected:
    // The page's index: the digit counter runs up to it, the class and the report use it.
    virtual int IndiceAffiche() const { return 0; }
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
    // The rows of the result box, to add a page's own rows under the configured ones.
    QVBoxLayout* LignesResultat() const { return lignesResultat_; }
    // The row of boxes under the charts (result box, comparison box), to add a box of the page's.
    QHBoxLayout* RangeeBoites() const { return rangeeBoites_; }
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
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    ConfigPageResultats config_;
    std::int32_t FCompteur = 0;
    QTimer* Timer = nullptr;
    KVRangeeChiffres* compteur_ = nullptr;
    std::int32_t pasCompteur_ = 1;
    QGridLayout* familles_ = nullptr;
    QFrame* boiteComparaison_ = nullptr;
    QVBoxLayout* lignesResultat_ = nullptr;
    QHBoxLayout* rangeeBoites_ = nullptr;
};

// The results pages' background picture inside the axes, when the program has its star form.
void AppliquerFondDesPages(DonneesGraphique& graphique);

// The report a results page of that configuration writes, from its results alone, with no page
// built (batch mode): the class and star picture of `indice` on the page's ladder, the chart's
// data over the pages' background picture, at the size the words give. A page that rates its
// index itself gives its number of stars and shows no class. Returns the paths.
QStringList EcrireRapportSansPage(const ConfigPageResultats& config, const MotsRapport& mots, int indice,
                                  DonneesGraphique graphique, std::optional<int> etoilesPropres = {});

} // namespace kv
