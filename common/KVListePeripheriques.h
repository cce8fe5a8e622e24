#pragma once
// The drop-down list of the drive selection screens: each item keeps the text the program gives
// it ("Disque dur physique n°1", "D:"), and its open list shows beside it, in columns of their
// own, which device the item stands for and the device's model.
#include "platform/KVDisques.h"

#include <QComboBox>

class QLabel;

namespace kv {

class KVListePeripheriques : public QComboBox {
public:
    explicit KVListePeripheriques(QWidget* parent = nullptr);

    // An item and what it stands for (path and model may be empty).
    void AjouterPeripherique(const QString& texte, const DescriptionPeripherique& description);
    // "/dev/nvme0n1 — Samsung SSD 980" of an item; empty when the item has no description.
    QString Description(int index) const;
    // Keeps the label showing the description of the current item.
    void RelierDetail(QLabel* detail);

    void showPopup() override;
};

} // namespace kv
