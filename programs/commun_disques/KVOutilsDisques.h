#pragma once
// Pieces the hard disk and CD-ROM programs build the same way: the buttons of their selection
// dialog, the progress bar and steps of their test page, and the measurement details of their
// batch mode.
#include "kernels/disk/KV_OutilsMesure.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace kv::disques {

// "&OK" (default) and "&Annuler" at the right, under the rest of the dialog.
void AjouterBoutonsOkAnnuler(QWidget* dlg, QVBoxLayout* v, QPushButton*& ok, QPushButton*& annuler);

// The progress bar (0–100, no text) just under the status text of a test page.
QProgressBar* AjouterProgression(QWidget* page, QLabel* status);

// Test n begins: its label bold, the others regular, the status in regular type with its text.
void MarquerEtape(const QList<QLabel*>& libelles, QLabel* status, int n, const char* statut);

// The batch mode's "mesures" object: duration, reads and failed reads of the four timed loops.
QJsonObject DetailsJson(const DetailMesure (&d)[4]);

// A warning line when reads failed during the four loops.
void AvertirEchecs(QStringList& texte, const DetailMesure (&d)[4]);

// The report page and its two pictures, written beside it.
QStringList FichiersRapport(const QString& page, const QString& image, const QString& etoiles);

} // namespace kv::disques
