#include "sysinfo/widgets/KVLignesInfo.h"

#include <QHeaderView>

namespace kv::sysinfo {

namespace {
const QColor kFondEntete(0xE4, 0xEC, 0xF7);
const QColor kTexteEntete(0x1F, 0x3F, 0x7A);
} // namespace

TKVLignesInfo::TKVLignesInfo(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Élément"), QStringLiteral("Valeur")});
    setRootIsDecorated(false);
    setIndentation(0);
    setUniformRowHeights(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->setStretchLastSection(true);
    header()->resizeSection(0, 220);
}

void TKVLignesInfo::Afficher(const LignesPage& lignes)
{
    lignes_ = lignes;
    clear();
    if (lignes.isEmpty()) {
        auto* item = new QTreeWidgetItem(this, {texteVide_});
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
            item->setFlags(Qt::NoItemFlags);
            item->setSizeHint(0, QSize(0, 6));
            item->setFirstColumnSpanned(true);
            break;
        case LigneInfo::Style::Coche:
            item->setText(0, l.libelle);
            item->setCheckState(0, l.coche ? Qt::Checked : Qt::Unchecked);
            // The box already says yes or no; only a value of its own is written beside it.
            if (l.valeur != QLatin1String("1") && l.valeur != QLatin1String("0"))
                item->setText(1, l.valeur);
            // Shown, never changed by a click.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            break;
        case LigneInfo::Style::Normale:
            item->setText(0, l.libelle);
            item->setText(1, l.valeur);
            item->setToolTip(1, l.valeur);
            break;
        }
    }
}

} // namespace kv::sysinfo
