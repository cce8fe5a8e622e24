#pragma once
// Small pieces every window of the suite builds the same way. One argument order throughout:
// the parent first, then the object name (the tests find controls by it), then the text.
// Every widget returned is owned by its parent.
#include <QColor>
#include <QString>

#include <initializer_list>
#include <utility>

class QBoxLayout;
class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace kv {

// A label; bold when asked.
QLabel* Libelle(QWidget* parent, const QString& nom, const QString& texte = {}, bool gras = false);
// Sets or clears the bold type of a label.
void Gras(QLabel* libelle, bool gras = true);
// A push button at least 100 pixels wide.
QPushButton* Bouton(QWidget* parent, const QString& nom, const QString& texte);
// A rounded box in the box colour (result and comment boxes, panels).
QFrame* Boite(QWidget* parent, const QString& nom);
// The left strip of the suite's windows, `hauteur` pixels high. Without a label name the text is
// drawn into the picture; with one it is a label of that name over the picture.
QLabel* Bandeau(QWidget* parent, int hauteur, const QString& texte, const QString& nomLibelle = {});
// Fills the widget's background (and its buttons') with this colour.
void Colorer(QWidget* w, const QColor& couleur);
// Centres a window on the primary screen.
void Centrer(QWidget* fenetre);
// F1 in the window opens the help at this context.
void BrancherAide(QWidget* fenetre, int contexte, const QString& page = {});

// "&OK" (default) and "&Annuler" at the right of a new row at the end of the layout.
struct BoutonsOkAnnuler {
    QPushButton* ok = nullptr;
    QPushButton* annuler = nullptr;
};
BoutonsOkAnnuler AjouterBoutonsOkAnnuler(QWidget* parent, QBoxLayout* colonne, const QString& nomOk = QStringLiteral("buttonOK"),
                                         const QString& nomAnnuler = QStringLiteral("Button2"));

// A window of the suite: page colour, fixed size once set, no title-bar buttons.
void PreparerFenetrePage(QDialog* page, const QString& legende);

// Gives controls of a shared layout the names a program's own form uses for them. A name that is
// not on the page raises kv::Erreur.
void RenommerControles(QWidget* page, std::initializer_list<std::pair<const char*, const char*>> noms);

} // namespace kv
