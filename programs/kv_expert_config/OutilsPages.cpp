#include "programs/kv_expert_config/OutilsPages.h"

#include "common/KVAide.h"
#include "common/KVCouleurs.h"
#include "common/KVImages.h"

#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace kv::config {

QLabel* CreerBandeau(QWidget* parent, int hauteur)
{
    auto* bandeau = new QLabel(parent);
    bandeau->setObjectName(QStringLiteral("Bandeau"));
    bandeau->setPixmap(images::Bandeau(QSize(LargeurBandeau, hauteur), QString()));
    bandeau->setFixedSize(LargeurBandeau, hauteur);

    // The text is a label of its own over the picture, as the page describes it.
    auto* texte = new QLabel(QStringLiteral("•  Expert configuration"), bandeau);
    texte->setObjectName(QStringLiteral("Label12"));
    texte->setWordWrap(true);
    QFont police(QStringLiteral("Arial"));
    police.setBold(true);
    police.setPixelSize(13);
    texte->setFont(police);
    texte->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    auto* v = new QVBoxLayout(bandeau);
    v->setContentsMargins(15, 0, 15, 30);
    v->addStretch(1);
    v->addWidget(texte);
    return bandeau;
}

QFrame* CreerBoite(QWidget* parent, const QString& nom)
{
    auto* f = new QFrame(parent);
    f->setObjectName(nom);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; border: 1px solid #a9b7c6; border-radius: 10px; }")
                         .arg(nom, CouleurBoite().name()));
    return f;
}

void BrancherAide(QDialog* page)
{
    auto* f1 = new QShortcut(QKeySequence::HelpContents, page);
    QObject::connect(f1, &QShortcut::activated, page, [page] { OuvrirAide(page, ContexteAide); });
}

void Centrer(QWidget* fenetre)
{
    if (QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect zone = ecran->availableGeometry();
        fenetre->move(zone.center() - QPoint(fenetre->width() / 2, fenetre->height() / 2));
    }
}

} // namespace kv::config
