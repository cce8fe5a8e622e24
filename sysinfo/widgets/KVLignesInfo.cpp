/*
 * Shows a page of LigneInfo rows in a two-column tree, building one top-level item per row with
 * its style's font, colours, span and flags, and keeps a copy of the page. An optional hover mode
 * tracks the mouse through viewportEvent and stores the hovered row. A private delegate then draws
 * that row blue and underlined while styling each cell.
 */
#include "sysinfo/widgets/KVLignesInfo.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace kv::sysinfo {

namespace {
const QColor kFondEntete(0xE4, 0xEC, 0xF7);
const QColor kTexteEntete(0x1F, 0x3F, 0x7A);

// Draws the hovered row of its list blue and underlined, whatever the row's own colours.
class DelegueSurvol : public QStyledItemDelegate {
public:
    // The list is both the delegate's parent, which owns it, and the source it asks for the
    // hovered row.
    explicit DelegueSurvol(TKVLignesInfo* liste) : QStyledItemDelegate(liste), liste_(liste) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the hovered top-level row is restyled; every other cell keeps the default look.
        if (index.row() != liste_->LigneSurvolee() || index.parent().isValid())
            return;
        option->font.setUnderline(true);
        // Setting the highlighted text colour too keeps the hovered row blue when it is also
        // selected.
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::HighlightedText, QPalette::WindowText})
            option->palette.setColor(role, Qt::blue);
    }

private:
    const TKVLignesInfo* liste_;
};
} // namespace

TKVLignesInfo::TKVLignesInfo(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Élément"), QStringLiteral("Valeur")});
    setRootIsDecorated(false);
    setIndentation(0);
    // Rows must be allowed different heights because separators ask for 6 pixels.
    setUniformRowHeights(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->setStretchLastSection(true);
    header()->resizeSection(0, 220);
}

void TKVLignesInfo::ActiverSurvol(bool actif)
{
    survol_ = actif;
    // Tracking on the viewport is what makes MouseMove arrive without a pressed button.
    setMouseTracking(actif);
    viewport()->setMouseTracking(actif);
    // The delegate is installed once, so calling again with true does not stack another;
    // setItemDelegate replaces whatever delegate the list had, and turning hover off keeps it with
    // no row hovered.
    if (actif && !dynamic_cast<DelegueSurvol*>(itemDelegate()))
        setItemDelegate(new DelegueSurvol(this));
    Survoler(-1);
}

void TKVLignesInfo::Survoler(int ligne)
{
    // Repaints only when the hovered row changes; the whole viewport is updated so both the old
    // and the new row are redrawn.
    if (ligne == survolee_)
        return;
    survolee_ = ligne;
    viewport()->update();
}

bool TKVLignesInfo::viewportEvent(QEvent* evenement)
{
    if (survol_) {
        if (evenement->type() == QEvent::MouseMove) {
            const QModelIndex index = indexAt(static_cast<QMouseEvent*>(evenement)->position().toPoint());
            // Separators and the empty-page text are no rows to point at.
            const bool ligne = index.isValid() && index.row() < lignes_.size() &&
                               lignes_[index.row()].style != LigneInfo::Style::Separateur;
            // With an empty page lignes_ holds no rows, so the placeholder's row 0 fails the size
            // check and no row is hovered.
            Survoler(ligne ? index.row() : -1);
        } else if (evenement->type() == QEvent::Leave) {
            Survoler(-1);
        }
    }
    // Events always reach the tree as well, so hover tracking never swallows clicks or scrolling.
    return QTreeWidget::viewportEvent(evenement);
}

void TKVLignesInfo::Afficher(const LignesPage& lignes)
{
    lignes_ = lignes;
    // The old hovered row number would otherwise point at an unrelated row of the new page.
    survolee_ = -1;
    clear();
    if (lignes.isEmpty()) {
        auto* item = new QTreeWidgetItem(this, {texteVide_});
        // Enabled but not selectable, so the placeholder cannot be picked.
        item->setFlags(Qt::ItemIsEnabled);
        QFont f = font();
        f.setItalic(true);
        item->setFont(0, f);
        item->setFirstColumnSpanned(true);
        return;
    }
    for (const LigneInfo& l : lignes) {
        auto* item = new QTreeWidgetItem(this);
        switch (l.style) {
        case LigneInfo::Style::Entete: {
            item->setText(0, l.libelle);
            QFont f = font();
            f.setBold(true);
            item->setFont(0, f);
            item->setForeground(0, kTexteEntete);
            item->setBackground(0, kFondEntete);
            if (l.valeur.isEmpty()) {
                // Without a value, the label spans both columns as one band.
                item->setFirstColumnSpanned(true);
            } else {
                // A header that names its element (the explorer's views) keeps its value beside it.
                item->setText(1, l.valeur);
                item->setFont(1, f);
                item->setForeground(1, kTexteEntete);
                item->setBackground(1, kFondEntete);
            }
            break;
        }
        case LigneInfo::Style::Separateur:
            // With no flags, the separator can be neither selected nor focused.
            item->setFlags(Qt::NoItemFlags);
            item->setSizeHint(0, QSize(0, 6));
            item->setFirstColumnSpanned(true);
            break;
        case LigneInfo::Style::Coche:
            item->setText(0, l.libelle);
            item->setCheckState(0, l.coche ? Qt::Checked : Qt::Unchecked);
            // The box already says yes or no; only a value of its own is written beside it, else the
            // label (a processor feature and its description) has the whole row.
            if (l.valeur != QLatin1String("1") && l.valeur != QLatin1String("0"))
                item->setText(1, l.valeur);
            else
                item->setFirstColumnSpanned(true);
            // Shown, never changed by a click.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            break;
        case LigneInfo::Style::Normale:
            item->setText(0, l.libelle);
            item->setText(1, l.valeur);
            // The tooltip gives the full value when the column is too narrow to show it.
            item->setToolTip(1, l.valeur);
            break;
        }
    }
}

} // namespace kv::sysinfo
