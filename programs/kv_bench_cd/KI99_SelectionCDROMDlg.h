#pragma once
// Optical drive selection of the CD-ROM benchmark, shown when there are several optical drives.
// Beside each letter its list shows the device the letter stands for and its model, and the
// current one is named under the list.
#include "common/KVSelectionPeripherique.h"
#include "platform/KVDisques.h"

#include <functional>
#include <vector>

namespace kv::cd {

class TSelectionCDROMDlg : public kv::TKVSelectionPeripherique {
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
    void ComboCDROMClick(int index) { ChoixListe(index); }
    void ButtonOKClick() { Ok(); }
    void xpButton2Click() { Annuler(); }  // "&Annuler"

protected:
    QList<kv::ElementSelection> Elements() override;
    QString TexteCible(int index) const override;
    bool Valider(int index) override;
    void Annule() override { lettre_ = 0; }

private:
    std::function<std::vector<char>()> lettres_;
    std::function<DescriptionPeripherique(char lettre)> decrire_;
    char lettre_ = 0;
};

} // namespace kv::cd
