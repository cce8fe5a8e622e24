#pragma once
// One machine's configuration inside the explorer: the tree of its components on the left, the
// rows of the selected node on the right, and the stored file's header above them.
#include "sysinfo/arbre/ArbreConfig.h"
#include "sysinfo/modele/KVInfoSources.h"

#include <QWidget>
#include <memory>

class QLabel;
class QMenu;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace kv::sysinfo {
class TKVLignesInfo;
}

namespace kv::explorateur {

class Tmdi_msi_Viewer : public QWidget {
    Q_OBJECT
public:
    // `noms` (PCI, USB, monitor names) outlives the window; none in tests that do not need them.
    explicit Tmdi_msi_Viewer(const ListesNoms* noms = nullptr, QWidget* parent = nullptr);
    ~Tmdi_msi_Viewer() override;

    // Live mode on the machine given; the data are gathered by RefreshViewer.
    void DefinirSourceVivante(std::unique_ptr<sysinfo::SourceModele> source);
    // Stored mode on a snapshot file, then RefreshViewer. False with the reason on a bad file.
    bool LoadStoredFile(const QString& chemin, QString* erreur = nullptr);
    // Gathers (live) or reloads (stored), fills the header panel and rebuilds the tree. The tree
    // is rebuilt even when loading fails (then from an empty model).
    bool RefreshViewer(QString* erreur = nullptr);

    bool ModeStocke() const { return !chemin_.isEmpty(); }
    const QString& FichierStocke() const { return chemin_; }
    const sysinfo::ModeleMachine& Modele() const;
    sysinfo::SourceModele* Source() const { return source_.get(); }

    QTreeWidget* Tree() const { return Tree_; }
    sysinfo::TKVLignesInfo* List() const { return List_; }
    QStatusBar* Barre() const { return sb_; }
    QWidget* DataPanel() const { return DataPanel_; }
    QMenu* MenuVue() const { return menuVue_; }
    QString TexteEtat() const;

    // Selects the node whose path from the root is `textes` (tests, batch).
    bool Selectionner(const QStringList& textes);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void BuildTree();
    void TreeChange();
    void CopierValeur();

    const ListesNoms* noms_ = nullptr;
    std::unique_ptr<sysinfo::SourceModele> source_;
    QString chemin_;
    QList<NoeudConfig*> noeuds_;  // owned by racine_
    NoeudConfig racine_;
    QWidget* DataPanel_ = nullptr;
    QLabel* OverviewIcon_ = nullptr;
    QLabel* lMachine_ = nullptr;
    QLabel* lOS_ = nullptr;
    QLabel* lVersion_ = nullptr;
    QLabel* lDate_ = nullptr;
    QTreeWidget* Tree_ = nullptr;
    sysinfo::TKVLignesInfo* List_ = nullptr;
    QStatusBar* sb_ = nullptr;
    QMenu* menuVue_ = nullptr;
};

} // namespace kv::explorateur
