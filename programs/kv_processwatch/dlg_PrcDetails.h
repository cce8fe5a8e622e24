#pragma once
// The details of one process of the snapshot: version block, ids, command line, counters,
// mapped files, threads, descriptors, X11 windows, groups and capabilities, children. It moves to
// the parent or a child in place, and "&Rafraîchir" takes a new snapshot (given back to the caller).
#include "programs/kv_processwatch/DialogueDetails.h"
#include "programs/kv_processwatch/SourcesProcessWatch.h"

class QTreeWidget;

namespace kv::sysinfo {
class TKVLignesInfo;
}

namespace kv::processwatch {

class Tdlg_PrcDetails : public TDialogueDetails {
    Q_OBJECT
public:
    Tdlg_PrcDetails(const SourcesProcessWatch& sources, Instantane instantane, int index, sysinfo::TEtatTri* tri,
                    QWidget* parent = nullptr);

    // The snapshot as it is now (replaced by "&Rafraîchir").
    const Instantane& Donnees() const { return instantane_; }
    int Index() const { return index_; }

    // Shows another entry of the snapshot.
    void Remplir(int index);
    void AllerAuParent();     // Button3
    void AllerAuProcess();    // Button1, on the selected child
    void Rafraichir();        // bRefresh: closes the dialog when the process has ended
    void ProprietesModule();  // Button2, on the selected module
    void DetailsFenetre();    // Button5, on the selected window

private:
    const SourcesProcessWatch& sources_;
    Instantane instantane_;
    int index_ = -1;
    sysinfo::TKVLignesInfo* GenList = nullptr;
    sysinfo::TKVLignesInfo* CntList = nullptr;
    sysinfo::TKVLignesInfo* SecList = nullptr;
    QTreeWidget* ModList = nullptr;
    QTreeWidget* ThdList = nullptr;
    QTreeWidget* HList = nullptr;
    QTreeWidget* WinTree = nullptr;
    QTreeWidget* CPList = nullptr;
    std::vector<processus::FenetreX11> fenetres_;
};

} // namespace kv::processwatch
