#pragma once
// A titled group of radio buttons read as one choice (the radio groups of the expert page).
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace kv::config {

class TGroupeRadio : public QGroupBox {
    Q_OBJECT
public:
    // The items are named <nom>0, <nom>1, ... ; none is chosen at start.
    TGroupeRadio(const QString& nom, const QString& titre, const QStringList& elements, QWidget* parent = nullptr);

    int ItemIndex() const;  // -1 when none is chosen
    int NombreElements() const;
    QRadioButton* Element(int index) const;
    // Back to "none chosen", without Click.
    void EffacerChoix();

signals:
    // The user chose item `index` (also when it was already chosen).
    void Click(int index);

private:
    QButtonGroup* groupe_;
};

} // namespace kv::config
