#include "programs/kv_bench_hd/KI99_SelectionHDDlg.h"

#include "common/KVWidgets.h"
#include "programs/commun_disques/KVListePeripheriques.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv::hd {

TSelectionHDDlg::TSelectionHDDlg(std::function<int()> compter,
                                 std::function<DescriptionPeripherique(std::uint8_t code)> decrire, QWidget* parent)
    : QDialog(parent), compter_(std::move(compter)), decrire_(std::move(decrire))
{
    setObjectName(QStringLiteral("SelectionHDDlg"));
    kv::PreparerFenetrePage(this, QStringLiteral("Sélection du Disque dur "));
    setFixedSize(440, 220);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 14, 16, 12);
    auto* l1 = new QLabel(QStringLiteral("Korvel a détecté que votre système comporte plusieurs disques durs."), this);
    l1->setObjectName(QStringLiteral("Label1"));
    l1->setWordWrap(true);
    v->addWidget(l1);
    auto* l2 = new QLabel(QStringLiteral("Veuillez sélectionner le disque dur à tester :"), this);
    l2->setObjectName(QStringLiteral("Label2"));
    v->addWidget(l2);

    auto* cadre = new QGroupBox(QStringLiteral(" Sélection du disque dur à tester "), this);
    cadre->setObjectName(QStringLiteral("Label6"));
    auto* c = new QVBoxLayout(cadre);
    HDComboBox = new kv::disques::KVListePeripheriques(cadre);
    HDComboBox->setObjectName(QStringLiteral("HDComboBox"));
    c->addWidget(HDComboBox);
    Peripherique = new QLabel(cadre);
    Peripherique->setObjectName(QStringLiteral("Peripherique"));
    Peripherique->setTextInteractionFlags(Qt::TextSelectableByMouse);
    c->addWidget(Peripherique);
    HDComboBox->RelierDetail(Peripherique);
    DisqueATester = new QLabel(cadre);
    DisqueATester->setObjectName(QStringLiteral("DisqueATester"));
    c->addWidget(DisqueATester);
    v->addWidget(cadre);
    v->addStretch(1);

    const kv::BoutonsOkAnnuler boutons = kv::AjouterBoutonsOkAnnuler(this, v);
    buttonOK = boutons.ok;
    Button2 = boutons.annuler;

    connect(HDComboBox, &QComboBox::activated, this, &TSelectionHDDlg::HDComboBoxClick);
    connect(buttonOK, &QPushButton::clicked, this, &TSelectionHDDlg::ButtonOkClick);
    connect(Button2, &QPushButton::clicked, this, &TSelectionHDDlg::Button1Click);
}

void TSelectionHDDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormActivate();
}

void TSelectionHDDlg::FormActivate()
{
    FDisque = 0;
    buttonOK->setEnabled(false);
    HDComboBox->clear();
    DisqueATester->clear();
    const int n = compter_ ? compter_() : 0;
    for (int i = 1; i <= n; ++i) {
        const auto code = static_cast<std::uint8_t>(127 + i);
        HDComboBox->AjouterPeripherique(QStringLiteral("Disque dur physique n°%1").arg(i),
                                        decrire_ ? decrire_(code) : DescriptionPeripherique{});
    }
    HDComboBox->setCurrentIndex(-1);  // nothing chosen until the user picks a drive
}

void TSelectionHDDlg::HDComboBoxClick(int index)
{
    if (index < 0)
        return;
    buttonOK->setEnabled(true);
    FDisque = static_cast<std::uint8_t>(128 + index);
    DisqueATester->setText(QStringLiteral("Vomark va tester le disque n°%1").arg(index + 1));
    QCoreApplication::processEvents();
}

void TSelectionHDDlg::ButtonOkClick()
{
    accept();
}

void TSelectionHDDlg::Button1Click()
{
    reject();
}

} // namespace kv::hd
