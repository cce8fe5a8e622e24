#include "common/KVListePeripheriques.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTreeView>

namespace kv {

namespace {

enum Colonne { ColonneTexte, ColonneChemin, ColonneModele, NombreColonnes };
// Room between two columns, and after the last one.
constexpr int EspaceColonnes = 16;

} // namespace

KVListePeripheriques::KVListePeripheriques(QWidget* parent) : QComboBox(parent)
{
    setModel(new QStandardItemModel(0, NombreColonnes, this));
    auto* vue = new QTreeView(this);
    vue->setHeaderHidden(true);
    vue->setRootIsDecorated(false);
    vue->setItemsExpandable(false);
    vue->setUniformRowHeights(true);
    vue->setAllColumnsShowFocus(true);
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->header()->setStretchLastSection(true);
    vue->header()->setSectionResizeMode(QHeaderView::Fixed);
    setView(vue);
}

void KVListePeripheriques::AjouterPeripherique(const QString& texte, const DescriptionPeripherique& description)
{
    // The whole row at once: the list makes its first item current as soon as it is inserted, and
    // its description must be there by then.
    QList<QStandardItem*> ligne;
    for (const QString& t : {texte, QString::fromStdString(description.chemin), QString::fromStdString(description.modele)}) {
        auto* element = new QStandardItem(t);
        element->setEditable(false);
        ligne << element;
    }
    static_cast<QStandardItemModel*>(model())->appendRow(ligne);
}

QString KVListePeripheriques::Description(int index) const
{
    if (index < 0 || index >= count())
        return {};
    QStringList parties;
    for (int c : {ColonneChemin, ColonneModele}) {
        const QString t = model()->index(index, c).data().toString();
        if (!t.isEmpty())
            parties << t;
    }
    return parties.join(QStringLiteral(" — "));
}

void KVListePeripheriques::RelierDetail(QLabel* detail)
{
    connect(this, &QComboBox::currentIndexChanged, detail, [this, detail](int index) {
        // A long model is shortened rather than widening the fixed window; the whole text stays
        // in the tip.
        const QString texte = Description(index);
        detail->setText(detail->fontMetrics().elidedText(texte, Qt::ElideRight, width()));
        detail->setToolTip(texte);
    });
}

void KVListePeripheriques::showPopup()
{
    // The open list as wide as its columns, so that no path or model is cut.
    auto* vue = static_cast<QTreeView*>(view());
    int largeur = 0;
    for (int c = 0; c < NombreColonnes; ++c) {
        vue->setColumnWidth(c, static_cast<QAbstractItemView*>(vue)->sizeHintForColumn(c) + EspaceColonnes);
        largeur += vue->columnWidth(c);
    }
    vue->setMinimumWidth(largeur + 2 * vue->frameWidth() + 8);
    QComboBox::showPopup();
}

} // namespace kv
