#pragma once
// Optical drive selection of the CD-ROM benchmark, shown when there are several optical drives.
// Beside each letter its list shows the device the letter stands for and its model, and the
// current one is named under the list.
#include "platform/KVDisques.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace kv::disques {
class KVListePeripheriques;
}

namespace kv::cd {

class TSelectionCDROMDlg : public QDialog {
    Q_OBJECT
public:
    // lettres: the letters of the optical drives ('D', 'E', …); decrire: the device and model of a
    // letter, may be empty.
    explicit TSelectionCDROMDlg(std::function<std::vector<char>()> lettres,
                                std::function<DescriptionPeripherique(char lettre)> decrire = {},
                                QWidget* parent = nullptr);

    // The chosen letter; 0 while none is chosen (and after "&Annuler").
    char LecteurChoisi() const { return lettre_; }

public slots:
    void ComboCDROMClick(int index);
    void ButtonOKClick();
    void xpButton2Click();  // "&Annuler"

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();

    std::function<std::vector<char>()> lettres_;
    std::function<DescriptionPeripherique(char lettre)> decrire_;
    char lettre_ = 0;
    kv::disques::KVListePeripheriques* ComboCDROM = nullptr;
    QLabel* CDATester = nullptr;
    QLabel* Peripherique = nullptr;  // device and model of the current drive
    QPushButton* buttonOK = nullptr;
    QPushButton* Button2 = nullptr;
};

} // namespace kv::cd
