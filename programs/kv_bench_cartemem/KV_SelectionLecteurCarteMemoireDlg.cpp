#include "programs/kv_bench_cartemem/KV_SelectionLecteurCarteMemoireDlg.h"

#include "common/KVMessages.h"
#include "common/KVWidgets.h"
#include "kernels/cartemem/MesureCarte.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace kv::carte {

TSelectionLecteurCarteMemoireDlg::TSelectionLecteurCarteMemoireDlg(ListeVolumes volumes, MesureEspace espace,
                                                                   QWidget* parent)
    : QDialog(parent), volumes_(std::move(volumes)), espace_(std::move(espace))
{
    setObjectName(QStringLiteral("SelectionLecteurCarteMemoireDlg"));
    kv::PreparerFenetrePage(this, QStringLiteral("Sélection lecteur carte mémoire"));
    setFixedSize(460, 150);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 14, 16, 12);
    auto* l9 = new QLabel(QStringLiteral("Sélectionnez le lecteur de carte mémoire à tester :"), this);
    l9->setObjectName(QStringLiteral("Label9"));
    v->addWidget(l9);
    ListeLecteurs = new QComboBox(this);
    ListeLecteurs->setObjectName(QStringLiteral("ListeLecteurs"));
    v->addWidget(ListeLecteurs);
    v->addStretch(1);
    const kv::BoutonsOkAnnuler boutons = kv::AjouterBoutonsOkAnnuler(this, v, QStringLiteral("Button1"));
    Button1 = boutons.ok;
    Button2 = boutons.annuler;
    connect(Button1, &QPushButton::clicked, this, &TSelectionLecteurCarteMemoireDlg::xpButton1Click);
    connect(Button2, &QPushButton::clicked, this, &TSelectionLecteurCarteMemoireDlg::xpButton2Click);
}

void TSelectionLecteurCarteMemoireDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormActivate();
}

void TSelectionLecteurCarteMemoireDlg::FormActivate()
{
    ListeLecteurs->clear();
    points_.clear();
    point_.clear();
    aucun_ = false;
    constexpr std::uint64_t Mio = 1'048'576;
    for (const VolumeAmovible& v : volumes_ ? volumes_() : std::vector<VolumeAmovible>{}) {
        const auto taille = TailleNominale(static_cast<std::int64_t>(v.taille / Mio));
        ListeLecteurs->addItem(QString::fromStdString(TexteElement(v.point, taille, static_cast<std::int64_t>(v.libre / Mio))));
        points_.push_back(v.point);
    }
    if (!points_.empty()) {
        ListeLecteurs->setCurrentIndex(0);
        return;
    }
    aucun_ = true;
    // After the dialog is up, so that the message has it as its parent and the caller's exec returns.
    QTimer::singleShot(0, this, [this] {
        kv::MessageErreur(this, QString::fromUtf8(AucunLecteur.titre), QString::fromUtf8(AucunLecteur.texte));
        reject();
    });
}

void TSelectionLecteurCarteMemoireDlg::xpButton1Click()
{
    point_.clear();
    const int i = ListeLecteurs->currentIndex();
    if (i < 0 || i >= static_cast<int>(points_.size()))
        return;
    const auto e = espace_ ? espace_(points_[i]) : std::nullopt;
    if (!e)
        return;
    if (!EspaceSuffisant(e->libre)) {
        kv::MessageErreur(this, QString::fromUtf8(EspaceInsuffisant.titre), QString::fromUtf8(EspaceInsuffisant.texte));
        return;
    }
    point_ = points_[i];
    accept();
}

void TSelectionLecteurCarteMemoireDlg::xpButton2Click()
{
    point_.clear();
    reject();
}

} // namespace kv::carte
