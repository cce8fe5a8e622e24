/*
 * Builds the common frame of the detail dialogs. The constructor lays out a row with the icon and
 * a read-only name field, a tab widget, and a bottom row that ends with the close button. Derived
 * dialogs then add pages through PageLignes or PageColonnes, fill label/value pages with
 * AfficherLignes, and add buttons under a page through BoutonSous, using the layout those page
 * methods hand back. The sort state tri_ is passed in and not owned, and PageColonnes wires each
 * column page to it through CreerListe. DefinirIcone can be called at any time to replace or clear
 * the icon.
 */
#include "programs/kv_processwatch/DialogueDetails.h"

#include "common/KVWidgets.h"
#include "sysinfo/widgets/KVLignesInfo.h"
#include "sysinfo/widgets/KVTriListes.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace kv::processwatch {

TDialogueDetails::TDialogueDetails(const QString& legende, const QString& texteFermer, sysinfo::TEtatTri* tri, QWidget* parent)
    : QDialog(parent), tri_(tri)
{
    setWindowTitle(legende);
    resize(520, 560);
    auto* colonne = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setFixedSize(32, 32);
    eName = new QLineEdit(this);
    eName->setObjectName(QStringLiteral("eName"));
    eName->setReadOnly(true);
    haut->addWidget(imgIcon);
    haut->addWidget(eName, 1);
    colonne->addLayout(haut);
    pc = new QTabWidget(this);
    pc->setObjectName(QStringLiteral("pc"));
    colonne->addWidget(pc, 1);
    boutonsBas_ = new QHBoxLayout;
    // The stretch comes first, so the close button and any later buttons sit against the right
    // edge.
    boutonsBas_->addStretch(1);
    bClose = Bouton(this, QStringLiteral("bClose"), texteFermer);
    // Default and auto-default make Enter press this button, and QDialog's own reject handling
    // makes Escape close the dialog.
    bClose->setDefault(true);
    bClose->setAutoDefault(true);
    // Closing with the button reports the dialog as accepted.
    connect(bClose, &QPushButton::clicked, this, &QDialog::accept);
    boutonsBas_->addWidget(bClose);
    colonne->addLayout(boutonsBas_);
}

// The page is created as a child of pc and added as the next tab. The optional out-parameter
// returns the page's layout so callers can add buttons under the list, and a null pointer skips
// it.
sysinfo::TKVLignesInfo* TDialogueDetails::PageLignes(const QString& legende, const QString& nomListe, QVBoxLayout** colonne)
{
    auto* page = new QWidget(pc);
    auto* c = new QVBoxLayout(page);
    auto* l = new sysinfo::TKVLignesInfo(page);
    l->setObjectName(nomListe);
    // The row under the mouse is underlined.
    l->setMouseTracking(true);
    // Each time the mouse enters a row, every top-level row and column is checked. A font is
    // rewritten only when its underline differs from the wanted state, so moving within the same
    // row changes nothing.
    connect(l, &QTreeWidget::itemEntered, l, [l](QTreeWidgetItem* survole) {
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QTreeWidgetItem* e = l->topLevelItem(i);
            for (int c = 0; c < l->columnCount(); ++c) {
                QFont f = e->font(c);
                if (f.underline() != (e == survole)) {
                    f.setUnderline(e == survole);
                    e->setFont(c, f);
                }
            }
        }
    });
    c->addWidget(l, 1);
    pc->addTab(page, legende);
    if (colonne)
        *colonne = c;
    return l;
}

QTreeWidget* TDialogueDetails::PageColonnes(const QString& legende, const QString& nomListe, const QList<Colonne>& colonnes,
                                            QVBoxLayout** colonne)
{
    auto* page = new QWidget(pc);
    auto* c = new QVBoxLayout(page);
    // In the dialogs the sort column takes the tooltip colour.
    auto* l = CreerListe(page, nomListe, colonnes, tri_, QToolTip::palette().color(QPalette::ToolTipBase));
    c->addWidget(l, 1);
    pc->addTab(page, legende);
    if (colonne)
        *colonne = c;
    return l;
}

void TDialogueDetails::AfficherLignes(sysinfo::TKVLignesInfo* liste, const sysinfo::LignesPage& lignes)
{
    liste->Afficher(lignes);
    liste->resizeColumnToContents(0);
    // Example: labels measuring 200 px give 208, which is raised to 220. Labels measuring 400 px
    // give 408, which is capped at 360.
    liste->setColumnWidth(0, std::clamp(liste->columnWidth(0) + 8, 220, 360));
}

QPushButton* TDialogueDetails::BoutonSous(QVBoxLayout* colonne, const QString& nom, const QString& texte)
{
    auto* rangee = new QHBoxLayout;
    rangee->addStretch(1);
    // The layout's parent widget is the page, so the button belongs to that page. Turning off
    // auto-default keeps focus on it from taking Enter away from bClose.
    auto* b = Bouton(colonne->parentWidget(), nom, texte);
    b->setAutoDefault(false);
    rangee->addWidget(b);
    colonne->addLayout(rangee);
    return b;
}

void TDialogueDetails::DefinirIcone(const QString& chemin)
{
    const QFileInfo f(chemin);
    // An empty or missing path sets an empty pixmap, which also clears an icon shown earlier.
    imgIcon->setPixmap(!chemin.isEmpty() && f.exists() ? QFileIconProvider().icon(f).pixmap(32, 32) : QPixmap());
}

} // namespace kv::processwatch
