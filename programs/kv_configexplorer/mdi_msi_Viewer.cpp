/*
 * Shows one machine's configuration from a SourceModele, which is either live (set by
 * DefinirSourceVivante) or built from the snapshot file in chemin_ (set by LoadStoredFile). Both
 * paths end in RefreshViewer, which gathers or reloads and then calls BuildTree. BuildTree builds
 * a NoeudConfig tree from the model and mirrors it in Tree_; each item keeps its index into
 * noeuds_, which points into racine_. Selecting an item makes TreeChange turn that node into rows
 * in List_ and its path into the status bar text. The header panel appears only in stored mode.
 */
#include "programs/kv_configexplorer/mdi_msi_Viewer.h"

#include "sysinfo/modele/KVInfoInstantane.h"
#include "sysinfo/widgets/KVLignesInfo.h"
#include "sysinfo/widgets/frmMSI_Overview.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kv::explorateur {

using namespace kv::sysinfo;

namespace {
// Modele() returns this shared, never-filled model whenever there is no source or it has not
// gathered yet, so callers always get a usable reference.
const ModeleMachine& ModeleVide()
{
    static const ModeleMachine vide;
    return vide;
}
} // namespace

Tmdi_msi_Viewer::Tmdi_msi_Viewer(const ListesNoms* noms, QWidget* parent) : QWidget(parent), noms_(noms)
{
    setWindowTitle(QStringLiteral("Korvel 2008 : Explorateur de Configuration"));
    // The viewer is deleted when closed, together with its source and tree.
    setAttribute(Qt::WA_DeleteOnClose);

    DataPanel_ = new QWidget(this);
    DataPanel_->setObjectName("DataPanel");
    OverviewIcon_ = new QLabel(DataPanel_);
    OverviewIcon_->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    // The filter lets a double-click on the icon hide the header panel (see eventFilter).
    OverviewIcon_->installEventFilter(this);
    lMachine_ = new QLabel(DataPanel_);
    lMachine_->setObjectName("lMachine");
    QFont gras = lMachine_->font();
    gras.setBold(true);
    lMachine_->setFont(gras);
    lOS_ = new QLabel(DataPanel_);
    lVersion_ = new QLabel(DataPanel_);
    lDate_ = new QLabel(DataPanel_);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(1);
    textes->addWidget(lMachine_);
    textes->addWidget(lOS_);
    auto* dates = new QVBoxLayout;
    dates->setSpacing(1);
    dates->addWidget(lVersion_);
    dates->addWidget(lDate_);
    auto* panneau = new QHBoxLayout(DataPanel_);
    panneau->addWidget(OverviewIcon_);
    panneau->addLayout(textes, 1);
    panneau->addLayout(dates);
    // Hidden until RefreshViewer runs in stored mode.
    DataPanel_->hide();

    auto* separation = new QSplitter(this);
    Tree_ = new QTreeWidget(separation);
    Tree_->setObjectName("Tree");
    Tree_->setHeaderHidden(true);
    // Long captions scroll sideways rather than lose their end.
    Tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Tree_->header()->setStretchLastSection(false);
    List_ = new TKVLignesInfo(separation);
    List_->setObjectName("List");
    List_->ActiverSurvol(true);
    List_->setHeaderLabels({QStringLiteral("Paramètre"), QStringLiteral("Description")});
    List_->setHeaderHidden(false);
    List_->setColumnWidth(0, 200);
    List_->setColumnWidth(1, 250);
    // Only the row list grows when the viewer is resized; the tree keeps its width.
    separation->setStretchFactor(1, 1);
    separation->setSizes({280, 450});
    sb_ = new QStatusBar(this);
    sb_->setSizeGripEnabled(false);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(DataPanel_);
    l->addWidget(separation, 1);
    l->addWidget(sb_);

    connect(Tree_, &QTreeWidget::currentItemChanged, this, [this] { TreeChange(); });
    // A double-click on a row copies its value to the clipboard.
    connect(List_, &QTreeWidget::itemDoubleClicked, this, [this] { CopierValeur(); });

    menuVue_ = new QMenu(QStringLiteral("&Vue"), this);
    QAction* resume = menuVue_->addAction(QStringLiteral("Résumé système"));
    resume->setShortcut(Qt::Key_F9);
    connect(resume, &QAction::triggered, this, [this] {
        // Nothing happens while the viewer has no source.
        if (source_)
            TfrmMSI_Overview::Afficher(*source_, 0x7FFFF, this);
    });
    QAction* developper = menuVue_->addAction(QStringLiteral("Tout développer"));
    developper->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(developper, &QAction::triggered, Tree_, &QTreeWidget::expandAll);
    QAction* reduire = menuVue_->addAction(QStringLiteral("Tout réduire"));
    reduire->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(reduire, &QAction::triggered, Tree_, &QTreeWidget::collapseAll);
    // The menu's actions are also put on the viewer itself, so F9 and the Ctrl shortcuts work
    // through the viewer whether or not its menu is in a menu bar.
    addActions(menuVue_->actions());
}

Tmdi_msi_Viewer::~Tmdi_msi_Viewer() = default;

const ModeleMachine& Tmdi_msi_Viewer::Modele() const
{
    // A live source is used only once it has gathered; before that the empty model stands in.
    return source_ && source_->DejaRassemble() ? source_->Modele() : ModeleVide();
}

void Tmdi_msi_Viewer::DefinirSourceVivante(std::unique_ptr<SourceModele> source)
{
    source_ = std::move(source);
    // Clearing the path switches to live mode, since ModeStocke() tests only chemin_.
    chemin_.clear();
}

bool Tmdi_msi_Viewer::LoadStoredFile(const QString& chemin, QString* erreur)
{
    setWindowTitle(QFileInfo(chemin).fileName());
    // The path must be stored before RefreshViewer, which reads it to choose stored mode.
    chemin_ = chemin;
    return RefreshViewer(erreur);
}

bool Tmdi_msi_Viewer::RefreshViewer(QString* erreur)
{
    // The wait cursor is pushed once and popped once; both branches reach the restore below.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    DataPanel_->setVisible(ModeStocke());
    bool ok = true;
    if (ModeStocke()) {
        // Reloaded as a whole: a bad file leaves an empty model, never half of one.
        QString raison;
        auto modele = OuvrirInstantane(chemin_, &raison);
        if (modele) {
            const EnteteInstantane& e = modele->entete;
            lMachine_->setText(e.machine);
            lOS_->setText(QStringLiteral("%1 / %2").arg(e.texte1, e.texte2));
            lVersion_->setText(QStringLiteral("Version: %1").arg(e.version));
            // The creation date is written in French short format, whatever the system locale.
            lDate_->setText(QStringLiteral("Created: %1").arg(QLocale(QLocale::French, QLocale::France).toString(e.creation, QLocale::ShortFormat)));
            // The snapshot's model is moved into a fresh source, replacing any earlier one.
            source_ = CreerSourceInstantane(std::move(*modele));
        } else {
            // Dropping the source makes Modele() return the empty model, so the tree below is
            // built from nothing rather than from the previous file.
            source_.reset();
            ok = false;
            if (erreur)
                *erreur = raison;
        }
    } else if (source_) {
        // With no source in live mode nothing is gathered and the tree comes from the empty model.
        source_->Rassembler();
    }
    BuildTree();
    QGuiApplication::restoreOverrideCursor();
    return ok;
}

void Tmdi_msi_Viewer::BuildTree()
{
    Tree_->setUpdatesEnabled(false);
    Tree_->clear();
    // The pointer list is emptied before racine_ is replaced, since every entry points into the
    // old tree.
    noeuds_.clear();
    racine_ = ConstruireArbre(Modele(), noms_);
    std::function<void(NoeudConfig&, QTreeWidgetItem*)> ajouter = [&](NoeudConfig& n, QTreeWidgetItem* parent) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree_);
        item->setText(0, n.texte);
        // Items are numbered in preorder as they are added: the root is 0, its first child 1, that
        // child's first child 2, and so on. TreeChange reads the node back by this number.
        item->setData(0, Qt::UserRole, int(noeuds_.size()));
        noeuds_ << &n;
        // The addresses of racine_'s children are kept in noeuds_, so racine_ must not change
        // until the next BuildTree.
        for (NoeudConfig& e : n.enfants)
            ajouter(e, item);
    };
    ajouter(racine_, nullptr);
    Tree_->setUpdatesEnabled(true);
    // There is always one top-level item, because the root node is added even for an empty model.
    QTreeWidgetItem* premier = Tree_->topLevelItem(0);
    premier->setExpanded(true);
    Tree_->setCurrentItem(premier);
    // Fills the rows and the status bar for the root.
    TreeChange();
}

QString Tmdi_msi_Viewer::TexteEtat() const
{
    const QTreeWidgetItem* item = Tree_->currentItem();
    if (!item)
        return {};
    QStringList textes;
    // Walks up from the current item, prepending each caption: selecting C under B under A gives
    // A, B, C.
    for (const QTreeWidgetItem* i = item; i; i = i->parent())
        textes.prepend(i->text(0));
    // The current node's number of children is passed along with the path.
    return TexteChemin(textes, item->childCount());
}

void Tmdi_msi_Viewer::TreeChange()
{
    const QTreeWidgetItem* item = Tree_->currentItem();
    if (!item) {
        // With no current item the list is emptied and the status bar is left as it was.
        List_->Afficher({});
        return;
    }
    const QString etat = TexteEtat();
    sb_->showMessage(etat);
    sb_->setToolTip(etat);
    // Rows come from the data already loaded: selecting never reloads the file.
    List_->Afficher(LignesNoeud(Modele(), *noeuds_.value(item->data(0, Qt::UserRole).toInt()), noms_));
}

bool Tmdi_msi_Viewer::Selectionner(const QStringList& textes)
{
    QTreeWidgetItem* item = nullptr;
    // Each text selects, at its level, the first child whose caption matches it exactly, case
    // included.
    for (const QString& t : textes) {
        QTreeWidgetItem* suivant = nullptr;
        const int n = item ? item->childCount() : Tree_->topLevelItemCount();
        for (int i = 0; i < n && !suivant; ++i) {
            QTreeWidgetItem* c = item ? item->child(i) : Tree_->topLevelItem(i);
            if (c->text(0) == t)
                suivant = c;
        }
        // On the first level with no match the selection is left unchanged.
        if (!suivant)
            return false;
        item = suivant;
    }
    // An empty list reaches here with a null item, which clears the selection and returns false.
    Tree_->setCurrentItem(item);
    return item != nullptr;
}

void Tmdi_msi_Viewer::CopierValeur()
{
    const QTreeWidgetItem* item = List_->currentItem();
    // A row is matched to Lignes() by its position among the list's top-level items.
    const int i = item ? List_->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
    if (i < 0 || i >= List_->Lignes().size())
        return;
    const LigneInfo& l = List_->Lignes()[i];
    // Separator rows and empty values leave the clipboard untouched.
    if (l.style == LigneInfo::Style::Separateur || l.valeur.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(l.valeur);
}

bool Tmdi_msi_Viewer::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == OverviewIcon_ && evenement->type() == QEvent::MouseButtonDblClick) {
        // The panel stays hidden until the next RefreshViewer in stored mode shows it again.
        DataPanel_->hide();
        return true;
    }
    return QWidget::eventFilter(objet, evenement);
}

} // namespace kv::explorateur
