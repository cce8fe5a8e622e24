/*
 * Shows a summary over several machines as a dialog with four tabbed tables (hardware, software,
 * OS, network) and writes the table on the active tab to a CSV file. The constructor copies each
 * Synthese table into its own QTreeWidget and keeps the four in listes_ in the same order as the
 * tabs, so a tab index also picks the matching list and the proposed file name. TrierMateriel
 * re-sorts only the hardware list and remembers the column and direction between clicks.
 * Enregistrer asks for a path and hands it to Exporter, which rebuilds the table from the widget
 * with TableActive and writes it out.
 */
#include "programs/kv_configexplorer/wnd_msi_Summary.h"

#include "common/KVDialoguesFichiers.h"
#include "platform/KVErreur.h"
#include "platform/KVFichierSur.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kv::explorateur {

using CelluleMateriel = sysinfo::TElementTriable;

Twnd_msi_Summary::Twnd_msi_Summary(const Synthese& s, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Rapport de synthèse"));
    resize(760, 480);
    auto* lMachine = new QLabel(QStringLiteral("Rapport de synthèse"), this);
    QFont gras = lMachine->font();
    gras.setBold(true);
    gras.setPointSizeF(gras.pointSizeF() * 1.3);
    lMachine->setFont(gras);
    lCount_ = new QLabel(QStringLiteral("Count: %1").arg(s.nombre), this);
    pages_ = new QTabWidget(this);
    // These three arrays are read by the same page index p, so the table, tab caption and object
    // name of each page must stay in the same position in all three.
    const TableSynthese* tables[4] = {&s.materiel, &s.logiciels, &s.os, &s.reseau};
    const char* legendes[4] = {" Matériel ", " Logiciels", " OS ", " Réseau"};
    const char* noms[4] = {"HWList", "SWList", "OSList", "NetList"};
    for (int p = 0; p < 4; ++p) {
        auto* l = new QTreeWidget(pages_);
        l->setObjectName(noms[p]);
        l->setRootIsDecorated(false);
        l->setHeaderLabels(tables[p]->colonnes);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
        for (const QStringList& ligne : tables[p]->lignes) {
            // Hardware rows use the sortable item type, so sortItems on that list goes through
            // that type's ordering; the other three pages use plain items and are never sorted.
            auto* item = p == 0 ? new CelluleMateriel(l, ligne) : new QTreeWidgetItem(l, ligne);
            // Counts and sizes of the hardware table line up on the right.
            for (int c = 1; p == 0 && c <= 10; ++c)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        // Widths are fitted only after every row has been added, so they follow the longest cell
        // rather than the header alone.
        for (int c = 0; c < l->columnCount(); ++c)
            l->resizeColumnToContents(c);
        listes_[p] = l;
        pages_->addTab(l, QString::fromUtf8(legendes[p]));
    }
    // Only the hardware header reacts to clicks; the other lists keep the row order of their
    // Synthese table.
    listes_[0]->header()->setSectionsClickable(true);
    connect(listes_[0]->header(), &QHeaderView::sectionClicked, this, &Twnd_msi_Summary::TrierMateriel);

    bSave_ = new QPushButton(QStringLiteral("Enregistrer..."), this);
    bSave_->setObjectName("bSave");
    connect(bSave_, &QPushButton::clicked, this, &Twnd_msi_Summary::Enregistrer);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);

    auto* haut = new QHBoxLayout;
    haut->addWidget(lMachine, 1);
    haut->addWidget(lCount_);
    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(bSave_);
    bas->addWidget(fermer);
    auto* l = new QVBoxLayout(this);
    l->addLayout(haut);
    l->addWidget(pages_, 1);
    l->addLayout(bas);
    pages_->setCurrentIndex(0);
}

void Twnd_msi_Summary::TrierMateriel(int colonne)
{
    // The order flips only when the same column is clicked again while ascending. For example, a
    // first click on column 2 (colonneTri_ still -1) sorts ascending, a second click sorts
    // descending, a third sorts ascending again, and a click on column 3 after that starts
    // ascending.
    ordre_ = colonne == colonneTri_ && ordre_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    colonneTri_ = colonne;
    QTreeWidget* l = listes_[0];
    l->sortItems(colonne, ordre_);
    // The sorted column gets the tooltip background colour and every other cell is reset to white,
    // so the previous column's highlight is cleared.
    const QBrush fondTri = QToolTip::palette().toolTipBase(), blanc(Qt::white);
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        for (int c = 0; c < l->columnCount(); ++c)
            l->topLevelItem(i)->setBackground(c, c == colonne ? fondTri : blanc);
}

TableSynthese Twnd_msi_Summary::TableActive() const
{
    // The current tab index maps straight to listes_, because the constructor adds exactly four
    // tabs in list order. The rows are read back from the widget, so the export follows the order
    // on screen after a sort.
    const QTreeWidget* l = listes_[pages_->currentIndex()];
    TableSynthese t;
    for (int c = 0; c < l->columnCount(); ++c)
        t.colonnes << l->headerItem()->text(c);
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        QStringList ligne;
        for (int c = 0; c < l->columnCount(); ++c)
            ligne << l->topLevelItem(i)->text(c);
        t.lignes << ligne;
    }
    return t;
}

QString Twnd_msi_Summary::NomPropose() const
{
    // Indexed by the active tab, in the same page order as the constructor's arrays.
    const char* noms[4] = {"HW.csv", "SW.csv", "OS.csv", "Network.csv"};
    return QString::fromLatin1(noms[pages_->currentIndex()]);
}

bool Twnd_msi_Summary::Exporter(const QString& chemin, QString* erreur) const
{
    const QByteArray csv = ExportListToCsv(TableActive());
    try {
        // The name is converted with the local 8-bit file name encoding. Only kv::Erreur is caught
        // and turned into false plus a message; any other exception leaves this method.
        EcrireFichierSur(QFile::encodeName(chemin).toStdString(), std::string_view(csv.constData(), std::size_t(csv.size())));
    } catch (const Erreur& e) {
        if (erreur)
            *erreur = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void Twnd_msi_Summary::Enregistrer()
{
    const QString chemin = FichierAEnregistrer(this, {}, NomPropose(),
                                               QStringLiteral("Fichiers CSV (*.csv);;Tous les fichiers (*)"));
    // An empty path returns here without writing anything.
    if (chemin.isEmpty())
        return;
    QString erreur;
    if (!Exporter(chemin, &erreur))
        QMessageBox::critical(this, QStringLiteral("Error"), erreur);
}

} // namespace kv::explorateur
