/*
 * Creates and fills the report lists. CreerListe sets up a read-only QTreeWidget with whole-row
 * single selection, the given titles, widths and right alignments, then connects it to the shared
 * TEtatTri. RemplirListe later replaces every row, copying the header's right alignment onto each
 * cell. When columns are named for it, RemplirListe uses a row type that keeps "-" cells last.
 * Both functions sort through the same TEtatTri, which must outlive the rows because those rows
 * keep a pointer to it.
 */
#include "programs/kv_processwatch/ListeRapport.h"

#include "programs/kv_processwatch/TextesProcessWatch.h"
#include "sysinfo/widgets/KVTriListes.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>

namespace kv::processwatch {

namespace {

// A row whose "-" cells in some columns sort after every value, whichever the direction.
class TElementTiretsEnFin : public sysinfo::TElementTriable {
public:
    TElementTiretsEnFin(const QStringList& textes, const sysinfo::TEtatTri* tri, const QList<int>& colonnes)
        : TElementTriable(textes), tri_(tri), colonnes_(colonnes)
    {
    }
    bool operator<(const QTreeWidgetItem& autre) const override
    {
        // If the item is not yet in a tree, column 0 is used.
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (colonnes_.contains(c)) {
            // When both cells are "-", or neither is, the comparison falls through to the base row
            // order.
            const bool a = text(c) == SansValeur;
            const bool b = autre.text(c) == SansValeur;
            // A descending sort compares the other way round.
            if (a != b)
                return tri_->Croissant() ? b : a;
        }
        // Example, ascending: comparing "-" with "12" returns false, and comparing "12" with "-"
        // returns true, so "-" goes after "12". A descending sort compares the items in the other
        // order, and reading the result from a instead of b keeps "-" last there too.
        return TElementTriable::operator<(autre);
    }

private:
    const sysinfo::TEtatTri* tri_;
    QList<int> colonnes_;
};

} // namespace

QTreeWidget* CreerListe(QWidget* parent, const QString& nom, const QList<Colonne>& colonnes, sysinfo::TEtatTri* tri,
                        const QColor& fond)
{
    auto* l = new QTreeWidget(parent);
    l->setObjectName(nom);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setAllColumnsShowFocus(true);
    QStringList titres;
    for (const Colonne& c : colonnes)
        titres << c.titre;
    l->setHeaderLabels(titres);
    // Without a stretching last section, every column keeps the width set below.
    l->header()->setStretchLastSection(false);
    // The given widths, but never narrower than the column's title.
    const QFontMetrics fm(l->header()->font());
    for (int i = 0; i < colonnes.size(); ++i) {
        // Example: a width of 100 and a title measuring 120 px give 136. The extra 16 px leave
        // room around the title text.
        l->header()->resizeSection(i, std::max(colonnes[i].largeur, fm.horizontalAdvance(colonnes[i].titre) + 16));
        if (colonnes[i].aDroite)
            l->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    // CreerListe hands the list to the shared sort state, which paints the sort column in fond.
    tri->Brancher(l, fond);
    return l;
}

void RemplirListe(QTreeWidget* liste, const Lignes& lignes, const sysinfo::TEtatTri* tri, const QList<int>& tiretsEnFin)
{
    // Repainting is suspended through the clear, the insert and the sort, then turned back on once
    // at the end.
    liste->setUpdatesEnabled(false);
    liste->clear();
    QList<QTreeWidgetItem*> elements;
    elements.reserve(lignes.size());
    const QTreeWidgetItem* entete = liste->headerItem();
    for (const QStringList& l : lignes) {
        // Without tiretsEnFin columns the plain sortable row is used. Otherwise each row keeps the
        // column list and the tri pointer for its comparisons.
        auto* e = tiretsEnFin.isEmpty() ? new sysinfo::TElementTriable(l) : new TElementTiretsEnFin(l, tri, tiretsEnFin);
        // Only the cells present in the row are aligned, so a short row simply has fewer aligned
        // cells.
        for (int c = 0; c < l.size(); ++c) {
            // The header says which columns line up on the right.
            if (entete->textAlignment(c) & Qt::AlignRight)
                e->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        elements << e;
    }
    // Inserting all rows in one call avoids adding them to the tree one at a time.
    liste->addTopLevelItems(elements);
    // The sort state decides whether and how the new rows are sorted.
    tri->Appliquer(liste);
    liste->setUpdatesEnabled(true);
}

} // namespace kv::processwatch
