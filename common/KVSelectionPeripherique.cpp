/*
 * Builds the device-selection dialog from a ConfigSelectionPeripherique and runs its fill, pick
 * and confirm cycle, leaving the items and what a choice means to a subclass. The constructor lays
 * out the texts, an optional group box, either a KVListePeripheriques with a detail label or a
 * plain QComboBox, an optional target label and the OK/Annuler row. Each show asked for by the
 * program calls FormActivate, which clears the old choice, asks Elements() for fresh items, then
 * calls ListeRemplie(). A pick goes through ChoixListe to Choisi and TexteCible; OK asks Valider,
 * and Annuler calls Annule before rejecting.
 */
#include "common/KVSelectionPeripherique.h"

#include "common/KVListePeripheriques.h"
#include "common/KVWidgets.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv {

namespace {

// Adds one label per entry, in order, at the end of the column, wrapping only when the entry asks;
// an empty list adds nothing.
void AjouterTextes(QWidget* parent, QVBoxLayout* colonne, const QList<TexteSelection>& textes)
{
    for (const TexteSelection& t : textes) {
        auto* l = new QLabel(t.texte, parent);
        l->setObjectName(t.nom);
        if (t.retour)
            l->setWordWrap(true);
        colonne->addWidget(l);
    }
}

} // namespace

TKVSelectionPeripherique::TKVSelectionPeripherique(const ConfigSelectionPeripherique& config, QWidget* parent)
    : QDialog(parent), config_(config)
{
    setObjectName(config.nom);
    PreparerFenetrePage(this, config.legende);
    setFixedSize(config.taille);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 14, 16, 12);
    AjouterTextes(this, v, config.textes);

    // cadre and c start as the dialog and its column; with a frame name they switch to the group
    // box and its own layout, so every later control lands inside the frame.
    QWidget* cadre = this;
    QVBoxLayout* c = v;
    if (!config.nomCadre.isEmpty()) {
        auto* boite = new QGroupBox(config.titreCadre, this);
        boite->setObjectName(config.nomCadre);
        cadre = boite;
        c = new QVBoxLayout(boite);
        AjouterTextes(boite, c, config.textesCadre);
    }
    if (config.descriptions) {
        // liste_ is typed as QComboBox, so the concrete pointer is kept here for RelierDetail;
        // FormActivate casts liste_ back whenever descriptions is set.
        auto* liste = new KVListePeripheriques(cadre);
        liste_ = liste;
        liste_->setObjectName(config.nomListe);
        c->addWidget(liste_);
        auto* peripherique = new QLabel(cadre);
        peripherique->setObjectName(QStringLiteral("Peripherique"));
        peripherique->setTextInteractionFlags(Qt::TextSelectableByMouse);
        c->addWidget(peripherique);
        liste->RelierDetail(peripherique);
    } else {
        liste_ = new QComboBox(cadre);
        liste_->setObjectName(config.nomListe);
        c->addWidget(liste_);
    }
    if (!config.nomCible.isEmpty()) {
        cible_ = new QLabel(cadre);
        cible_->setObjectName(config.nomCible);
        c->addWidget(cible_);
    }
    // The group box joins the outer column after its content is built and before the stretch and
    // buttons, so it sits between the top texts and the buttons.
    if (cadre != this)
        v->addWidget(cadre);
    v->addStretch(1);

    const BoutonsOkAnnuler boutons = AjouterBoutonsOkAnnuler(this, v, config.nomOk);
    ok_ = boutons.ok;
    annuler_ = boutons.annuler;

    // activated fires only on a user pick, not on the setCurrentIndex in FormActivate, so OK stays
    // disabled until the user chooses.
    if (config.choixExige)
        connect(liste_, &QComboBox::activated, this, &TKVSelectionPeripherique::ChoixListe);
    connect(ok_, &QPushButton::clicked, this, &TKVSelectionPeripherique::Ok);
    connect(annuler_, &QPushButton::clicked, this, &TKVSelectionPeripherique::Annuler);
}

void TKVSelectionPeripherique::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous shows come from the window system; only a show the program asks for refills the
    // list, so those do not wipe the current choice.
    if (!e->spontaneous())
        FormActivate();
}

void TKVSelectionPeripherique::FormActivate()
{
    if (config_.choixExige)
        ok_->setEnabled(false);
    if (cible_)
        cible_->clear();
    liste_->clear();
    for (const ElementSelection& e : Elements()) {
        if (config_.descriptions)
            static_cast<KVListePeripheriques*>(liste_)->AjouterPeripherique(e.texte, e.description);
        else
            liste_->addItem(e.texte);
    }
    // With premierCourant and at least one item, item 0 is current; otherwise -1 leaves nothing
    // selected, and Valider would then receive -1.
    liste_->setCurrentIndex(config_.premierCourant && liste_->count() > 0 ? 0 : -1);
    ListeRemplie();
}

void TKVSelectionPeripherique::Choisi(int)
{
}

QString TKVSelectionPeripherique::TexteCible(int) const
{
    return {};
}

bool TKVSelectionPeripherique::Valider(int)
{
    return true;
}

void TKVSelectionPeripherique::ChoixListe(int index)
{
    if (index < 0)
        return;
    ok_->setEnabled(true);
    Choisi(index);
    if (cible_)
        cible_->setText(TexteCible(index));
    // Pending events are handled so the enabled OK and the new target text show at once.
    QCoreApplication::processEvents();
}

void TKVSelectionPeripherique::Ok()
{
    // A false answer from Valider keeps the dialog open.
    if (Valider(liste_->currentIndex()))
        accept();
}

void TKVSelectionPeripherique::Annuler()
{
    // Annule runs while the dialog is still open, before reject ends it.
    Annule();
    reject();
}

} // namespace kv
