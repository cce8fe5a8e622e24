/*
 * Builds the hidden form that holds the five star pictures and the chart background, each loaded
 * once from the image helpers and shown in a fixed-position label; ImageEtoiles and ImageFond hand
 * out the form's stored pixmaps by reference.
 */
#include "common/KV_Etoiles.h"

#include "common/KVImages.h"

#include <QLabel>

#include <algorithm>

namespace kv {

namespace {

QLabel* imageFixe(QWidget* parent, const char* nom, const QPixmap& image, QPoint ou)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(nom));
    label->setPixmap(image);
    label->setGeometry(QRect(ou, image.size()));
    label->setFixedSize(image.size());
    return label;
}

} // namespace

TEtoileDlg::TEtoileDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("EtoileDlg"));
    // The pictures are stored before the labels are built, since each label shows the stored
    // pixmap.
    for (int n = 0; n < int(etoiles_.size()); ++n)
        etoiles_[n] = kv::images::Etoiles(n);
    fond_ = kv::images::Fond();

    // The star labels are stacked down the left edge, 38 pixels apart.
    Etoile0 = imageFixe(this, "Etoile0", etoiles_[0], QPoint(8, 8));
    Etoile1 = imageFixe(this, "Etoile1", etoiles_[1], QPoint(8, 46));
    Etoile2 = imageFixe(this, "Etoile2", etoiles_[2], QPoint(8, 84));
    Etoile3 = imageFixe(this, "Etoile3", etoiles_[3], QPoint(8, 122));
    Etoile4 = imageFixe(this, "Etoile4", etoiles_[4], QPoint(8, 160));

    ImageFondTest = new QLabel(this);
    ImageFondTest->setObjectName(QStringLiteral("ImageFondTest"));
    // Scaled contents let the full background show inside the 377×241 label while fond_ keeps it
    // at full size.
    ImageFondTest->setScaledContents(true);
    ImageFondTest->setPixmap(fond_);
    ImageFondTest->setGeometry(140, 8, 377, 241);
    ImageFondTest->setFixedSize(377, 241);

    setFixedSize(525, 257);
}

const QPixmap& ImageEtoiles(const TEtoileDlg& dlg, int n)
{
    // An out-of-range n is clamped: -1 gives Etoile0's picture, 7 gives Etoile4's.
    return dlg.etoiles_[std::clamp(n, 0, int(dlg.etoiles_.size()) - 1)];
}

const QPixmap& ImageFond(const TEtoileDlg& dlg)
{
    return dlg.fond_;
}

} // namespace kv
