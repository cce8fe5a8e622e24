#pragma once
// The explorer's main window: one tab per machine shown (the local one or stored snapshots), the
// tool panel for the overview pages and the processor and memory load in the status bar.
#include "platform/KVRacines.h"
#include "sysinfo/arbre/ListesNoms.h"
#include "sysinfo/modele/KVInfoSources.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;
class QToolButton;

namespace kv::explorateur {

class Tmdi_msi_Viewer;
class Twnd_msi_Summary;

// Processor load between two readings of the first line of /proc/stat; nullopt without both.
struct ChargeProcesseur {
    quint64 total = 0, inactif = 0;
};
std::optional<ChargeProcesseur> LireChargeProcesseur(const Racines& racines);
int PourcentageCharge(const ChargeProcesseur& avant, const ChargeProcesseur& apres);
// Memory load in percent from /proc/meminfo; -1 when unreadable.
int ChargeMemoire(const Racines& racines);

// Help pages: the main window and its summary, then a viewer window's tree and views.
inline constexpr int ContexteAide = 1601;
inline constexpr int ContexteAideVue = 1602;

class Twnd_msi_Main : public QMainWindow {
    Q_OBJECT
public:
    // `sondes` are the live machine's probes (tests leave them empty).
    // `noms`: the PCI, USB and monitor name lists loaded at start.
    Twnd_msi_Main(const Racines& racines, const sysinfo::SondesVivantes& sondes, ListesNoms noms = {},
                  QWidget* parent = nullptr);
    ~Twnd_msi_Main() override;

    void OpenStoredFiles(const QStringList& chemins);
    // A single file handed over by a second start: the message names the reason.
    void OpenStoredFile(const QString& chemin);
    Tmdi_msi_Viewer* OpenLocalMachine();
    Tmdi_msi_Viewer* FindOrCreateChild(const QString& legende, bool toujoursNouveau, const QString& bulle, bool stocke);
    // The error box; tests catch the text instead.
    void ShowError(const QString& message, const QString& legende = {});
    std::function<void(const QString&)> afficheurErreur;

    // Saves the active machine: ".sis" snapshot or ".xml" report (with its stylesheet beside it).
    bool Enregistrer(const QString& chemin, int type, QString* erreur = nullptr);

    QList<Tmdi_msi_Viewer*> Fenetres() const;
    Tmdi_msi_Viewer* Active() const;
    // F1: the page of the active viewer window, else the main window's.
    int ContexteAideActif() const { return Active() ? ContexteAideVue : ContexteAide; }
    QMdiArea* Zone() const { return mdi_; }
    QLabel* Panneau(int i) const { return panneaux_[i]; }
    QAction* ActionEnregistrer() const { return aEnregistrer_; }
    QAction* ActionFermer() const { return aFermer_; }
    QAction* ActionRafraichir() const { return aRafraichir_; }
    // The summary over the open machines, in window order ("Rapport" shows it modally).
    std::unique_ptr<Twnd_msi_Summary> CreerSynthese();
    // Reads the loads once (the timer does it every second).
    void RafraichirCharges();
    void MettreAJourActions();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void CreerOutils();
    void CreerMenus();
    void CreerBarreEtat();
    void MenuOnglet(const QPoint& position);
    void Ouvrir();
    void DialogueEnregistrer();
    void AfficherApercu(quint32 pages);
    void ActiverMenuVue(QMdiSubWindow* fenetre);

    Racines racines_;
    ListesNoms noms_;
    sysinfo::SondesVivantes sondes_;
    std::unique_ptr<sysinfo::SourceModele> MSI_;
    QMdiArea* mdi_ = nullptr;
    QLabel* panneaux_[5] = {};
    QAction* aEnregistrer_ = nullptr;
    QAction* aFermer_ = nullptr;
    QAction* aRafraichir_ = nullptr;
    QAction* menuVueActif_ = nullptr;
    std::optional<ChargeProcesseur> chargePrecedente_;
};

} // namespace kv::explorateur
