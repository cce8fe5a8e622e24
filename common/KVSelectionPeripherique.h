#pragma once
// The device-selection window of the benchmarks (a hard disk, an optical drive, a memory card
// reader): texts, the list of devices, "&OK" and "&Annuler". A program gives the texts and the
// control names of its own form, the devices each time the window shows, and what "&OK" takes.
#include "platform/KVDisques.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

namespace kv {

// A label of the window: its control name, its text, whether it wraps.
struct TexteSelection {
    QString nom;
    QString texte;
    bool retour = false;
};

struct ConfigSelectionPeripherique {
    QString nom;      // object name of the window
    QString legende;  // caption
    QSize taille;
    QList<TexteSelection> textes;  // above the list
    // The frame around the list (control name and title; none without a name) and its labels
    // above the list.
    QString nomCadre;
    QString titreCadre;
    QList<TexteSelection> textesCadre;
    QString nomListe;
    // The open list shows each device and its model beside the item, and a label `Peripherique`
    // under the list names the current one.
    bool descriptions = false;
    // The label under the list that names what will be tested once an item is picked; none
    // without a name.
    QString nomCible;
    QString nomOk = QStringLiteral("buttonOK");
    // "&OK" waits until an item is picked in the list.
    bool choixExige = false;
    // The first item is current when the window shows; otherwise none is until the user picks one.
    bool premierCourant = true;
};

// An item of the list and what it stands for.
struct ElementSelection {
    QString texte;
    DescriptionPeripherique description;
};

class TKVSelectionPeripherique : public QDialog {
    Q_OBJECT
public:
    explicit TKVSelectionPeripherique(const ConfigSelectionPeripherique& config, QWidget* parent = nullptr);

protected:
    // The items, asked each time the window shows, after the previous choice was forgotten.
    virtual QList<ElementSelection> Elements() = 0;
    // Once the list is filled (e.g. to say that it is empty).
    virtual void ListeRemplie() {}
    // An item picked in the list; the text of the target label.
    virtual void Choisi(int index);
    virtual QString TexteCible(int index) const;
    // "&OK" on the current item (-1: none): whether the window accepts.
    virtual bool Valider(int index);
    // "&Annuler", before the window rejects.
    virtual void Annule() {}

    // The frame's handlers, behind the form's own slots.
    void ChoixListe(int index);
    void Ok();
    void Annuler();

    QComboBox* Liste() const { return liste_; }

    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();

    ConfigSelectionPeripherique config_;
    QComboBox* liste_ = nullptr;
    QLabel* cible_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annuler_ = nullptr;
};

} // namespace kv
