/*
 * Shows one service's properties and two dependency trees that grow on demand. The constructor
 * asks the sources for the service and fills the top levels. Each node stores its unit, and the
 * first time it is expanded Deplier asks the sources again for that unit. Deplier then adds the
 * node's own dependencies or dependants through AjouterNoeuds.
 */
#include "programs/kv_processwatch/dlg_SvcDetails.h"

#include "programs/kv_processwatch/ListesProcessWatch.h"
#include "sysinfo/widgets/KVLignesInfo.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kv::processwatch {

using namespace kv::composants;

namespace {
// These are item data roles: one holds the unit a node stands for, and the other is a flag set
// once the node's children have been loaded.
constexpr int RoleUnite = Qt::UserRole, RoleDeplie = Qt::UserRole + 1;
} // namespace

Tdlg_SvcDetails::Tdlg_SvcDetails(const SourcesProcessWatch& sources, const QList<Service>& services, const QString& unite,
                                 QWidget* parent)
    : TDialogueDetails(QStringLiteral("Détails du service"), QStringLiteral("&Fermer"), nullptr, parent), sources_(sources),
      services_(services)
{
    setObjectName(QStringLiteral("dlg_SvcDetails"));
    // With no source or no answer, a default DetailsService is used, so the page shows empty
    // fields.
    const std::optional<DetailsService> d = sources_.detailsService ? sources_.detailsService(services_, unite) : std::nullopt;
    const DetailsService details = d.value_or(DetailsService{});
    eName->setText(details.service.nomAffiche);
    DefinirIcone(details.cheminImage);
    const std::optional<processus::BlocVersion> version =
        sources_.blocVersion && !details.cheminImage.isEmpty() ? sources_.blocVersion(details.cheminImage) : std::nullopt;
    AfficherLignes(PageLignes(QStringLiteral(" Général"), QStringLiteral("GenList")), LignesService(details, version));

    auto* page = new QWidget(pc);
    auto* c = new QVBoxLayout(page);
    auto* l1 = new QLabel(QStringLiteral("Certains services dépendent d'autres services."), page);
    auto* l2 = new QLabel(QStringLiteral("Ce service dépend des services suivants :"), page);
    auto* l3 = new QLabel(QStringLiteral("Ces services dépendentent de ce service :"), page);
    Dep1Tree = new QTreeWidget(page);
    Dep1Tree->setObjectName(QStringLiteral("Dep1Tree"));
    Dep2Tree = new QTreeWidget(page);
    Dep2Tree->setObjectName(QStringLiteral("Dep2Tree"));
    c->addWidget(l1);
    c->addSpacing(6);
    c->addWidget(l2);
    c->addWidget(Dep1Tree, 1);
    c->addWidget(l3);
    c->addWidget(Dep2Tree, 1);
    pc->addTab(page, QStringLiteral(" Dépendances"));
    // Sorting stays off so that the order from AjouterNoeuds holds. The lambda records which list
    // a tree follows: dependencies for Dep1Tree and dependants for Dep2Tree.
    for (QTreeWidget* t : {Dep1Tree, Dep2Tree}) {
        t->setHeaderHidden(true);
        t->setSortingEnabled(false);
        const bool dependances = t == Dep1Tree;
        connect(t, &QTreeWidget::itemExpanded, this, [this, dependances](QTreeWidgetItem* n) { Deplier(n, dependances); });
    }
    AjouterNoeuds(Dep1Tree, nullptr, details.dependances);
    AjouterNoeuds(Dep2Tree, nullptr, details.dependants);
}

void Tdlg_SvcDetails::AjouterNoeuds(QTreeWidget* arbre, QTreeWidgetItem* parent, const QList<ServiceLie>& services)
{
    QList<QTreeWidgetItem*> noeuds;
    for (const ServiceLie& s : services) {
        auto* n = new QTreeWidgetItem({s.nomAffiche});
        n->setData(0, RoleUnite, s.unite);
        n->setToolTip(0, s.unite);
        // Every node may have some; the first expansion tells.
        n->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        noeuds << n;
    }
    // The nodes are put in locale-aware order of their shown names before insertion, since the
    // trees themselves do not sort.
    std::sort(noeuds.begin(), noeuds.end(),
              [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return QString::localeAwareCompare(a->text(0), b->text(0)) < 0; });
    if (parent)
        parent->addChildren(noeuds);
    else
        arbre->addTopLevelItems(noeuds);
}

void Tdlg_SvcDetails::Deplier(QTreeWidgetItem* noeud, bool dependances)
{
    // Only the first expansion loads, so collapsing and expanding again does not add the children
    // twice.
    if (noeud->data(0, RoleDeplie).toBool())
        return;
    noeud->setData(0, RoleDeplie, true);
    // The same service list is passed each time, so every expansion reads against the list the
    // dialog was given.
    const auto d = sources_.detailsService ? sources_.detailsService(services_, noeud->data(0, RoleUnite).toString()) : std::nullopt;
    const QList<ServiceLie> suivants = d ? (dependances ? d->dependances : d->dependants) : QList<ServiceLie>{};
    if (suivants.isEmpty()) {
        // With nothing below, the arrow is removed and the node stops looking expandable.
        noeud->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        return;
    }
    AjouterNoeuds(noeud->treeWidget(), noeud, suivants);
}

} // namespace kv::processwatch
