#pragma once
// Pieces shared by the two pages of the configuration expert.
#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QWidget;

namespace kv::config {

inline constexpr int ContexteAide = 801;
inline constexpr int LargeurBandeau = 150;

// The left strip, `hauteur` pixels high, with its text in the label Label12.
QLabel* CreerBandeau(QWidget* parent, int hauteur);
// A rounded box in the box colour.
QFrame* CreerBoite(QWidget* parent, const QString& nom);
// F1 on the page opens the help at the program's context.
void BrancherAide(QDialog* page);
// Centres a window on the screen.
void Centrer(QWidget* fenetre);

} // namespace kv::config
