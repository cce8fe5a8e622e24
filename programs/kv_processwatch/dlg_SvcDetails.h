#pragma once
// The details of one systemd service: unit properties, and the services it needs and that need
// it as two trees, each node expanded on demand with its own dependencies.
#include "programs/kv_processwatch/DialogueDetails.h"
#include "programs/kv_processwatch/SourcesProcessWatch.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace kv::processwatch {

class Tdlg_SvcDetails : public TDialogueDetails {
    Q_OBJECT
public:
    Tdlg_SvcDetails(const SourcesProcessWatch& sources, const QList<composants::Service>& services, const QString& unite,
                    QWidget* parent = nullptr);

private:
    void Deplier(QTreeWidgetItem* noeud, bool dependances);
    void AjouterNoeuds(QTreeWidget* arbre, QTreeWidgetItem* parent, const QList<composants::ServiceLie>& services);

    const SourcesProcessWatch& sources_;
    QList<composants::Service> services_;
    QTreeWidget* Dep1Tree = nullptr;
    QTreeWidget* Dep2Tree = nullptr;
};

} // namespace kv::processwatch
