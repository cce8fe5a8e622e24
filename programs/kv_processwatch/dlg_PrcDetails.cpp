/*
 * Shows one process of a snapshot the dialog owns, across eight tabs, and moves in place to other
 * entries of that same snapshot. The constructor builds the pages and buttons, then Remplir fills
 * every page for index_. AllerAuParent, AllerAuProcess and Rafraichir all end in Remplir, and
 * Rafraichir swaps the whole snapshot first. Details, version block and windows come from the
 * sources at fill time, so each Remplir asks the system again for that one entry.
 */
#include "programs/kv_processwatch/dlg_PrcDetails.h"

#include "common/KVCurseur.h"
#include "common/KVWidgets.h"
#include "programs/kv_processwatch/ProprietesFichier.h"
#include "programs/kv_processwatch/TextesProcessWatch.h"
#include "programs/kv_processwatch/dlg_WinDetails.h"
#include "sysinfo/widgets/KVLignesInfo.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv::processwatch {

using namespace kv::processus;

namespace {
// These are the tab positions used by setTabText and setCurrentIndex; they hold only while the
// constructor adds its pages in this order.
enum PageProcessus { General, Performance, Modules, Threads, Handles, Windows, Securite, Enfants };
} // namespace

// sources_ keeps a reference, so the sources given must outlive the dialog; the snapshot is moved
// in and owned here.
Tdlg_PrcDetails::Tdlg_PrcDetails(const SourcesProcessWatch& sources, Instantane instantane, int index, sysinfo::TEtatTri* tri,
                                 QWidget* parent)
    : TDialogueDetails(QStringLiteral("Détails du process"), QStringLiteral("&Fermer"), tri, parent), sources_(sources),
      instantane_(std::move(instantane))
{
    setObjectName(QStringLiteral("dlg_PrcDetails"));
    // Eight pages: every tab in sight.
    resize(860, 560);
    QVBoxLayout* colonne = nullptr;
    GenList = PageLignes(QStringLiteral(" Général "), QStringLiteral("GenList"), &colonne);
    {
        auto* rangee = new QHBoxLayout;
        rangee->addStretch(1);
        // Both buttons sit under the General list on the page's own widget, and autoDefault is
        // turned off so that Enter does not press them.
        auto* parentProcess = Bouton(colonne->parentWidget(), QStringLiteral("Button3"), QStringLiteral("Aller au process parent"));
        auto* proprietes = Bouton(colonne->parentWidget(), QStringLiteral("Button4"), QStringLiteral("Propriétés..."));
        parentProcess->setAutoDefault(false);
        proprietes->setAutoDefault(false);
        rangee->addWidget(parentProcess);
        rangee->addWidget(proprietes);
        colonne->addLayout(rangee);
        connect(parentProcess, &QPushButton::clicked, this, &Tdlg_PrcDetails::AllerAuParent);
        connect(proprietes, &QPushButton::clicked, this, [this] {
            // index_ is read at click time, so the button follows any move to a parent or child;
            // pids up to 9 get no properties window.
            const Processus& p = instantane_.processus.processus.at(std::size_t(index_));
            if (p.pid > 9)
                ShowFileProperties(this, p.executable, sources_.paquet);
        });
    }
    CntList = PageLignes(QStringLiteral(" Performance "), QStringLiteral("CntList"));
    // A third column holds the peaks, which Remplir writes beside each current value.
    CntList->setColumnCount(3);
    CntList->setHeaderLabels({QStringLiteral("Nom"), QStringLiteral("Courant"), QStringLiteral("Pic")});
    CntList->header()->resizeSection(0, 220);
    CntList->header()->resizeSection(1, 120);

    ModList = PageColonnes(QStringLiteral(" Modules "), QStringLiteral("ModList"),
                           {{QStringLiteral("Nom"), 120}, {QStringLiteral("Taille"), 70, true}, {QStringLiteral("Adresse base"), 110},
                            {QStringLiteral("Point entrée"), 80}, {QStringLiteral("Localisation"), 300}},
                           &colonne);
    // The button and a double click both open the selected module's file.
    connect(BoutonSous(colonne, QStringLiteral("Button2"), QStringLiteral("Properties...")), &QPushButton::clicked, this,
            &Tdlg_PrcDetails::ProprietesModule);
    connect(ModList, &QTreeWidget::itemDoubleClicked, this, &Tdlg_PrcDetails::ProprietesModule);

    ThdList = PageColonnes(QStringLiteral(" Threads "), QStringLiteral("ThdList"),
                           {{QStringLiteral("ID"), 60, true},
                            {QStringLiteral("Adresse début"), 90},
                            {QStringLiteral("Base Pri"), 55, true},
                            {QStringLiteral("Dyn Pri"), 55, true},
                            {QStringLiteral("Etat"), 150},
                            {QStringLiteral("CntxSwitch Cnt"), 95, true},
                            {QStringLiteral("Temps noyau"), 80, true},
                            {QStringLiteral("Temps utilisateur"), 100, true}});
    HList = PageColonnes(QStringLiteral(" Handles "), QStringLiteral("HList"),
                         {{QStringLiteral("Handle"), 60}, {QStringLiteral("Type"), 90}, {QStringLiteral("Access"), 70},
                          {QStringLiteral("Name"), 300}});

    {
        // The windows page is built by hand around a headerless tree; each node keeps its X11
        // handle for DetailsFenetre.
        auto* page = new QWidget(pc);
        auto* c = new QVBoxLayout(page);
        WinTree = new QTreeWidget(page);
        WinTree->setObjectName(QStringLiteral("WinTree"));
        WinTree->setHeaderHidden(true);
        c->addWidget(WinTree, 1);
        pc->addTab(page, QStringLiteral(" Windows "));
        connect(BoutonSous(c, QStringLiteral("Button5"), QStringLiteral("Détails...")), &QPushButton::clicked, this,
                &Tdlg_PrcDetails::DetailsFenetre);
        connect(WinTree, &QTreeWidget::itemDoubleClicked, this, &Tdlg_PrcDetails::DetailsFenetre);
    }
    SecList = PageLignes(QStringLiteral(" Sécurité"), QStringLiteral("SecList"));
    CPList = PageColonnes(QStringLiteral(" Process enfants "), QStringLiteral("CPList"),
                          {{QStringLiteral("PID"), 80, true}, {QStringLiteral("Nom"), 200}}, &colonne);
    connect(BoutonSous(colonne, QStringLiteral("Button1"), QStringLiteral("Aller au process")), &QPushButton::clicked, this,
            &Tdlg_PrcDetails::AllerAuProcess);
    connect(CPList, &QTreeWidget::itemDoubleClicked, this, &Tdlg_PrcDetails::AllerAuProcess);

    auto* rafraichir = new QPushButton(QStringLiteral("&Rafraîchir"), this);
    rafraichir->setObjectName(QStringLiteral("bRefresh"));
    rafraichir->setAutoDefault(false);
    rafraichir->setMinimumWidth(100);
    boutonsBas_->insertWidget(1, rafraichir);
    connect(rafraichir, &QPushButton::clicked, this, &Tdlg_PrcDetails::Rafraichir);

    // Fills from the given index, then opens on the General tab.
    Remplir(index);
    pc->setCurrentIndex(General);
}

void Tdlg_PrcDetails::Remplir(int index)
{
    index_ = index;
    // at() throws for an index outside the snapshot. The moves below call this only with i >= 0
    // from a lookup in the current snapshot.
    const Processus& p = instantane_.processus.processus.at(std::size_t(index));
    eName->setText(p.nom);
    DefinirIcone(p.executable);
    const std::optional<DetailsProcessus> details = sources_.detailsProcessus ? sources_.detailsProcessus(p.Id()) : std::nullopt;
    // No version block is asked for a process without an executable path.
    const std::optional<BlocVersion> version =
        sources_.blocVersion && !p.executable.isEmpty() ? sources_.blocVersion(p.executable) : std::nullopt;
    const PagesProcessus pages = RemplirPagesProcessus(instantane_, index, details, version);

    AfficherLignes(GenList, pages.general);
    AfficherLignes(CntList, pages.performance);
    // Peaks go row by row beside the current values; extra peaks or extra rows are left as they
    // are.
    for (int i = 0; i < pages.pics.size() && i < CntList->topLevelItemCount(); ++i)
        CntList->topLevelItem(i)->setText(2, pages.pics[i]);
    RemplirListe(ModList, pages.modules, tri_);
    RemplirListe(ThdList, pages.threads, tri_);
    RemplirListe(HList, pages.handles, tri_);
    AfficherLignes(SecList, pages.securite);
    RemplirListe(CPList, pages.enfants, tri_);

    // The windows in the order X11 gives them, each under its parent when the parent came first.
    WinTree->clear();
    fenetres_ = sources_.fenetres ? sources_.fenetres(p.pid) : std::vector<FenetreX11>{};
    QHash<quint64, QTreeWidgetItem*> noeuds;
    for (const FenetreX11& f : fenetres_) {
        // An unknown parent gives null, so a window whose parent is not yet in the hash becomes a
        // top-level node.
        QTreeWidgetItem* parent = noeuds.value(f.parent);
        auto* n = parent ? new QTreeWidgetItem(parent, {TexteNoeudFenetre(f)}) : new QTreeWidgetItem(WinTree, {TexteNoeudFenetre(f)});
        // The handle is what DetailsFenetre reads back from the selected node.
        n->setData(0, Qt::UserRole, QVariant::fromValue<quint64>(f.handle));
        noeuds.insert(f.handle, n);
    }
    WinTree->expandAll();
    if (WinTree->topLevelItemCount() > 0)
        WinTree->scrollToItem(WinTree->topLevelItem(0));

    pc->setTabText(Modules, QStringLiteral(" Modules (%1) ").arg(pages.modules.size()));
    pc->setTabText(Threads, QStringLiteral(" Threads (%1) ").arg(pages.threads.size()));
    pc->setTabText(Handles, QStringLiteral(" Handles (%1) ").arg(pages.handles.size()));
    // Counts the distinct handles in the hash, not the length of the list.
    pc->setTabText(Windows, QStringLiteral(" Windows (%1) ").arg(noeuds.size()));
    pc->setTabText(Enfants, QStringLiteral(" Process enfants (%1) ").arg(pages.enfants.size()));
}

void Tdlg_PrcDetails::AllerAuParent()
{
    const Processus& p = instantane_.processus.processus.at(std::size_t(index_));
    // pid 0 is nobody's entry: the kernel's own threads and init have no parent to show.
    const int i = p.ppid > 0 ? instantane_.FindProcessByPid(p.ppid) : -1;
    // A parent missing from the snapshot leaves the dialog on the same process.
    if (i >= 0)
        Remplir(i);
}

void Tdlg_PrcDetails::AllerAuProcess()
{
    const QTreeWidgetItem* e = CPList->currentItem();
    if (!e)
        return;
    // The child's PID is read back from column 0 of the list, then narrowed to int for the lookup.
    const auto pid = LirePid(e->text(0));
    const int i = pid ? instantane_.FindProcessByPid(int(*pid)) : -1;
    if (i >= 0)
        Remplir(i);
}

void Tdlg_PrcDetails::Rafraichir()
{
    if (!sources_.rassembler)
        return;
    // The identity is taken before the snapshot is replaced, since index_ points into the old one.
    const Identite id = instantane_.processus.processus.at(std::size_t(index_)).Id();
    ActiverCurseurHorloge();
    // The hourglass covers the whole gather.
    instantane_ = sources_.rassembler();
    CurseurParDefaut();
    // Same pid and same start time: a pid given to another process since is not this process.
    const int i = instantane_.processus.IndexDe(id);
    if (i < 0) {
        // When the process has ended, the dialog closes as accepted, and the caller can still read
        // the new snapshot through Donnees.
        accept();
        return;
    }
    Remplir(i);
}

void Tdlg_PrcDetails::ProprietesModule()
{
    // Column 4 is Localisation, the mapped file's path; a path that no longer exists shows
    // nothing.
    if (const QTreeWidgetItem* e = ModList->currentItem())
        ShowFileProperties(this, e->text(4), sources_.paquet);
}

void Tdlg_PrcDetails::DetailsFenetre()
{
    const QTreeWidgetItem* e = WinTree->currentItem();
    if (!e || !sources_.detailsFenetre)
        return;
    const auto details = sources_.detailsFenetre(e->data(0, Qt::UserRole).value<quint64>());
    // When the sources return no details, no dialog opens.
    if (!details)
        return;
    // Modal: this dialog waits until the window details close.
    Tdlg_WinDetails d(*details, this);
    d.exec();
}

} // namespace kv::processwatch
