#pragma once
// Hidden form that holds the star pictures and the chart background of the results pages.
// Every benchmark program creates it at start and never shows it.
#include <QDialog>
#include <QPixmap>

#include <array>

class QLabel;

namespace kv {

class TEtoileDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEtoileDlg(QWidget* parent = nullptr);

    // Picture controls, owned by the form (objectName = member name).
    QLabel* Etoile0 = nullptr;        // 30×30, blank
    QLabel* Etoile1 = nullptr;        // 30×30
    QLabel* Etoile2 = nullptr;        // 60×30
    QLabel* Etoile3 = nullptr;        // 90×30
    QLabel* Etoile4 = nullptr;        // 120×30
    QLabel* ImageFondTest = nullptr;  // shown 377×241, holds the 450×281 picture

private:
    friend const QPixmap& ImageEtoiles(const TEtoileDlg& dlg, int n);
    friend const QPixmap& ImageFond(const TEtoileDlg& dlg);

    std::array<QPixmap, 5> etoiles_;
    QPixmap fond_;
};

// The picture of Etoile<n> (n in 0..4; other values are clamped). The picture belongs to the
// form and stays valid as long as it lives; callers copy it.
const QPixmap& ImageEtoiles(const TEtoileDlg& dlg, int n);
// The picture of ImageFondTest, at its full 450×281 size.
const QPixmap& ImageFond(const TEtoileDlg& dlg);

} // namespace kv
