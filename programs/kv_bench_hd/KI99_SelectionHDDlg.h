#pragma once
// Drive selection of the hard disk benchmark, shown when the machine has several readable drives.
#include <QDialog>

#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace kv::hd {

class TSelectionHDDlg : public QDialog {
    Q_OBJECT
public:
    // compter: the number of readable drives (CompterDisquesPhysiques).
    explicit TSelectionHDDlg(std::function<int()> compter, QWidget* parent = nullptr);

    // The chosen drive code (128 + item), 0 while none is chosen.
    std::uint8_t DisqueChoisi() const { return FDisque; }

public slots:
    void HDComboBoxClick(int index);
    void ButtonOkClick();
    void Button1Click();  // "&Annuler"

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();

    std::function<int()> compter_;
    std::uint8_t FDisque = 0;
    QComboBox* HDComboBox = nullptr;
    QLabel* DisqueATester = nullptr;
    QPushButton* buttonOK = nullptr;
    QPushButton* Button2 = nullptr;
};

} // namespace kv::hd
