#include "programs/kv_bench_cd/KI99_SelectionCDROMDlg.h"

#include "common/KVWidgets.h"
#include "programs/commun_disques/KVListePeripheriques.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv::cd {

TSelectionCDROMDlg::TSelectionCDROMDlg(std::function<std::vector<char>()> lettres,
                                       std::function<DescriptionPeripherique(char lettre)> decrire, QWidget* parent)
    : QDialog(parent), lettres_(std::move(lettres)), decrire_(std::move(decrire))
{
    setObjectName(QStringLiteral("SelectionCDROMDlg"));
    kv::PreparerFenetrePage(this, QStringLiteral("Sélection du lecteur de CD-ROM"));
    setFixedSize(440, 260);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 14, 16, 12);
    auto* l1 = new QLabel(QStringLiteral("Korvel a détecté que votre système comporte plusieurs lecteurs de CD."), this);
    l1->setObjectName(QStringLiteral("Label1"));
    l1->setWordWrap(true);
    v->addWidget(l1);
    auto* l3 = new QLabel(QStringLiteral("(CD-ROM / CD-R / CD-RW)"), this);
    l3->setObjectName(QStringLiteral("Label3"));
    v->addWidget(l3);

    auto* cadre = new QGroupBox(QStringLiteral(" Sélection du lecteur CD à tester"), this);
    cadre->setObjectName(QStringLiteral("Label6"));
    auto* c = new QVBoxLayout(cadre);
    auto* l2 = new QLabel(QStringLiteral("Veuillez sélectionner le lecteur de CD à tester :"), cadre);
    l2->setObjectName(QStringLiteral("Label2"));
    c->addWidget(l2);
    ComboCDROM = new kv::disques::KVListePeripheriques(cadre);
    ComboCDROM->setObjectName(QStringLiteral("ComboCDROM"));
    c->addWidget(ComboCDROM);
    Peripherique = new QLabel(cadre);
    Peripherique->setObjectName(QStringLiteral("Peripherique"));
    Peripherique->setTextInteractionFlags(Qt::TextSelectableByMouse);
    c->addWidget(Peripherique);
    ComboCDROM->RelierDetail(Peripherique);
    CDATester = new QLabel(cadre);
    CDATester->setObjectName(QStringLiteral("CDATester"));
    c->addWidget(CDATester);
    v->addWidget(cadre);
    v->addStretch(1);

    const kv::BoutonsOkAnnuler boutons = kv::AjouterBoutonsOkAnnuler(this, v);
    buttonOK = boutons.ok;
    Button2 = boutons.annuler;

    connect(ComboCDROM, &QComboBox::activated, this, &TSelectionCDROMDlg::ComboCDROMClick);
    connect(buttonOK, &QPushButton::clicked, this, &TSelectionCDROMDlg::ButtonOKClick);
    connect(Button2, &QPushButton::clicked, this, &TSelectionCDROMDlg::xpButton2Click);
}

void TSelectionCDROMDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormActivate();
}

void TSelectionCDROMDlg::FormActivate()
{
    lettre_ = 0;
    ComboCDROM->clear();
    if (lettres_) {
        for (char l : lettres_())
            ComboCDROM->AjouterPeripherique(QStringLiteral("%1:").arg(QLatin1Char(l)),
                                            decrire_ ? decrire_(l) : DescriptionPeripherique{});
    }
    ComboCDROM->setCurrentIndex(ComboCDROM->count() > 0 ? 0 : -1);
    buttonOK->setEnabled(false);
    CDATester->clear();
}

void TSelectionCDROMDlg::ComboCDROMClick(int index)
{
    if (index < 0)
        return;
    buttonOK->setEnabled(true);
    CDATester->setText(QStringLiteral("Korvel va tester le lecteur %1:").arg(ComboCDROM->itemText(index).left(1)));
    QCoreApplication::processEvents();
}

void TSelectionCDROMDlg::ButtonOKClick()
{
    const QString item = ComboCDROM->currentText();
    lettre_ = item.isEmpty() ? 0 : item.at(0).toLatin1();
    accept();
}

void TSelectionCDROMDlg::xpButton2Click()
{
    lettre_ = 0;
    reject();
}

} // namespace kv::cd
