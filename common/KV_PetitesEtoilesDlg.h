#pragma once
// Hidden form of the global performance program: the five star pictures at 12 px high.
#include <QDialog>
#include <QPixmap>

#include <array>

class QLabel;

namespace kv {

class TPetitesEtoilesDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPetitesEtoilesDlg(QWidget* parent = nullptr);

    // Picture controls, owned by the form (objectName = member name).
    QLabel* Etoile0 = nullptr;  // 12×12, blank
    QLabel* Etoile1 = nullptr;  // 12×12
    QLabel* Etoile2 = nullptr;  // 24×12
    QLabel* Etoile3 = nullptr;  // 36×12
    QLabel* Etoile4 = nullptr;  // 48×12

private:
    friend const QPixmap& ImagePetitesEtoiles(const TPetitesEtoilesDlg& dlg, int n);

    std::array<QPixmap, 5> etoiles_;
};

// The small picture of Etoile<n> (n in 0..4; other values are clamped), owned by the form.
const QPixmap& ImagePetitesEtoiles(const TPetitesEtoilesDlg& dlg, int n);

} // namespace kv
