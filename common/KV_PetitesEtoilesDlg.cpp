/*
 * Builds the hidden form holding the five small star pictures, each in a label named Etoile<n>,
 * and hands a stored picture back by clamped index.
 */
#include "common/KV_PetitesEtoilesDlg.h"

#include "common/KVImages.h"

#include <QLabel>

#include <algorithm>

namespace kv {

TPetitesEtoilesDlg::TPetitesEtoilesDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("PetitesEtoilesDlg"));
    // Pointers to the members let one loop build each label and store it in its named member.
    std::array<QLabel**, 5> controles{&Etoile0, &Etoile1, &Etoile2, &Etoile3, &Etoile4};
    for (int n = 0; n < int(etoiles_.size()); ++n) {
        etoiles_[n] = kv::images::PetitesEtoiles(n);
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Etoile%1").arg(n));
        label->setPixmap(etoiles_[n]);
        // The labels are 20 pixels apart, so Etoile4 sits at y 88.
        label->setGeometry(QRect(QPoint(8, 8 + 20 * n), etoiles_[n].size()));
        label->setFixedSize(etoiles_[n].size());
        *controles[n] = label;
    }
    setFixedSize(72, 112);
}

const QPixmap& ImagePetitesEtoiles(const TPetitesEtoilesDlg& dlg, int n)
{
    // n below 0 gives Etoile0's picture, above 4 gives Etoile4's.
    return dlg.etoiles_[std::clamp(n, 0, int(dlg.etoiles_.size()) - 1)];
}

} // namespace kv
