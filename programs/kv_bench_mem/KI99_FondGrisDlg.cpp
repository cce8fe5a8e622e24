/*
 * Builds a dialog whose only content is a 200 by 150 label filled with grey 0xC0C0C0. The label
 * sits edge to edge with no layout margins and is kept in FondGris.
 */
#include "programs/kv_bench_mem/KI99_FondGrisDlg.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace kv::mem {

TFondGrisDlg::TFondGrisDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FondGrisDlg"));
    setWindowTitle(QStringLiteral("Fond gris"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    FondGris = new QLabel(this);
    FondGris->setObjectName(QStringLiteral("FondGris"));
    QPixmap gris(200, 150);
    gris.fill(QColor(0xC0, 0xC0, 0xC0));
    FondGris->setPixmap(gris);
    v->addWidget(FondGris);
}

} // namespace kv::mem
