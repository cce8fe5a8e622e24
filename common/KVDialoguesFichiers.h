#pragma once
// The file dialogs of the suite: Qt's own dialog, whose texts the French translation covers
// (a desktop's native dialog speaks the session's language), with the dates and sizes of its
// list written in French too ("15 déc. 2026", "12 Kio") whatever the session's locale is.
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace kv {

// Puts a dialog built by the caller in that form.
void FranciserDialogue(QFileDialog& dialogue);

// Files to open (empty when the user cancels).
QStringList FichiersAOuvrir(QWidget* parent, const QString& titre, const QString& dossier, const QString& filtres);
// The file to write (empty when the user cancels); asks before replacing an existing one.
QString FichierAEnregistrer(QWidget* parent, const QString& titre, const QString& propose, const QString& filtres);

} // namespace kv
