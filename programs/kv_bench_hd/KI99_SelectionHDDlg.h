#pragma once
// Drive selection of the hard disk benchmark, shown when the machine has several readable drives.
// Beside each numbered drive its list shows the device and its model, and the chosen one is named
// under the list.
#include "common/KVSelectionPeripherique.h"
#include "platform/KVDisques.h"

#include <cstdint>
#include <functional>

namespace kv::hd {

class TSelectionHDDlg : public kv::TKVSelectionPeripherique {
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
    void HDComboBoxClick(int index) { ChoixListe(index); }
    void ButtonOkClick() { Ok(); }
    void Button1Click() { Annuler(); }  // "&Annuler"

protected:
    QList<kv::ElementSelection> Elements() override;
    void Choisi(int index) override;
    QString TexteCible(int index) const override;

private:
    std::function<int()> compter_;
    std::function<DescriptionPeripherique(std::uint8_t code)> decrire_;
    std::uint8_t FDisque = 0;
};

} // namespace kv::hd
