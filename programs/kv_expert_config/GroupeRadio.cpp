#include "programs/kv_expert_config/GroupeRadio.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv::config {

TGroupeRadio::TGroupeRadio(const QString& nom, const QString& titre, const QStringList& elements, QWidget* parent)
    : QGroupBox(titre, parent), groupe_(new QButtonGroup(this))
{
    setObjectName(nom);
    auto* v = new QVBoxLayout(this);
    v->setSpacing(4);
    for (int i = 0; i < elements.size(); ++i) {
        auto* b = new QRadioButton(elements[i], this);
        b->setObjectName(nom + QString::number(i));
        groupe_->addButton(b, i);
        v->addWidget(b);
    }
    v->addStretch(1);
    // clicked, not toggled: a click on the item already chosen is an answer too, and choices made
    // by the program itself are not.
    connect(groupe_, &QButtonGroup::idClicked, this, &TGroupeRadio::Click);
}

int TGroupeRadio::ItemIndex() const
{
    return groupe_->checkedId();
}

int TGroupeRadio::NombreElements() const
{
    return static_cast<int>(groupe_->buttons().size());
}

QRadioButton* TGroupeRadio::Element(int index) const
{
    return qobject_cast<QRadioButton*>(groupe_->button(index));
}

void TGroupeRadio::EffacerChoix()
{
    // An exclusive group never lets its last choice go by itself.
    groupe_->setExclusive(false);
    for (QAbstractButton* b : groupe_->buttons())
        b->setChecked(false);
    groupe_->setExclusive(true);
}

} // namespace kv::config
