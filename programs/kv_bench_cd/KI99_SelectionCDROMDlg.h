#pragma once
// Optical drive selection of the CD-ROM benchmark, shown when there are several optical drives.
#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace kv::cd {

class TSelectionCDROMDlg : public QDialog {
    Q_OBJECT
public:
    // lettres: the letters of the optical drives ('D', 'E', …).
    explicit TSelectionCDROMDlg(std::function<std::vector<char>()> lettres, QWidget* parent = nullptr);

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
    char lettre_ = 0;
    QComboBox* ComboCDROM = nullptr;
    QLabel* CDATester = nullptr;
    QPushButton* buttonOK = nullptr;
    QPushButton* Button2 = nullptr;
};

} // namespace kv::cd
