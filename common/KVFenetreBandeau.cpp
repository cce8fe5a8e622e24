/*
 * Builds the fixed-size window frame: a strip widget on the left and, on the right, a content
 * column above a right-aligned button row; Escape is routed to one chosen button and subclasses
 * can refuse closing.
 */
#include "common/KVFenetreBandeau.h"

#include "common/noyau/KVFormes.h"
#include "common/KVWidgets.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TKVFenetreBandeau::TKVFenetreBandeau(const ConfigFenetreBandeau& config, QWidget* parent)
    : QDialog(parent), config_(config)
{
    PreparerFenetrePage(this, config.legende);
    setFixedSize(config.taille);

    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(Bandeau(this, config.taille.height(), config.bandeau, config.nomLibelleBandeau));

    auto* droite = new QVBoxLayout;
    droite->setContentsMargins(config.marges);
    contenu_ = new QVBoxLayout;
    contenu_->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the content column all spare height, keeping the buttons at the bottom.
    droite->addLayout(contenu_, 1);
    boutons_ = new QHBoxLayout;
    // The stretch added before any button pushes every button to the right.
    boutons_->addStretch(1);
    droite->addLayout(boutons_);
    h->addLayout(droite, 1);

    if (config.contexteAide > 0)
        BrancherAide(this, config.contexteAide, config.pageAide);
    Centrer(this);
}

QPushButton* TKVFenetreBandeau::AjouterBouton(const QString& nom, const QString& texte, int espaceAvant)
{
    if (espaceAvant > 0)
        boutons_->addSpacing(espaceAvant);
    QPushButton* b = Bouton(this, nom, texte);
    boutons_->addWidget(b);
    return b;
}

void TKVFenetreBandeau::keyPressEvent(QKeyEvent* e)
{
    // Escape never reaches QDialog, whose default would reject the dialog; without a chosen button
    // it is just swallowed.
    if (e->key() == Qt::Key_Escape) {
        if (boutonEchap_)
            boutonEchap_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TKVFenetreBandeau::closeEvent(QCloseEvent* e)
{
    if (!PeutFermer()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
    // Only a close that PeutFermer allowed reaches this point.
    if (config_.fermerTermineProgramme)
        TerminerProgramme();
}

} // namespace kv
