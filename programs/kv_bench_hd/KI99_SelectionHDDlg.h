#pragma once
// Drive selection of the hard disk benchmark, shown when the machine has several readable drives.
// Beside each numbered drive its list shows the device and its model, and the chosen one is named
// under the list.
#include "platform/KVDisques.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

namespace kv::disques {
class KVListePeripheriques;
}

namespace kv::hd {

class TSelectionHDDlg : public QDialog {
    Q_OBJECT
public:
    // compter: the number of readable drives (CompterDisquesPhysiques); decrire: the device and
    // model of a drive code, may be empty.
    explicit TSelectionHDDlg(std::function<int()> compter,
                             std::function<DescriptionPeripherique(std::uint8_t code)> decrire = {},
                             QWidget* parent = nullptr);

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
    std::function<DescriptionPeripherique(std::uint8_t code)> decrire_;
    std::uint8_t FDisque = 0;
    kv::disques::KVListePeripheriques* HDComboBox = nullptr;
    QLabel* DisqueATester = nullptr;
    QLabel* Peripherique = nullptr;  // device and model of the chosen drive
    QPushButton* buttonOK = nullptr;
    QPushButton* Button2 = nullptr;
};

} // namespace kv::hd
