#pragma once
// Pieces the hard disk and CD-ROM programs build the same way: the progress bar of their test
// page and the measurement details of their batch mode.
#include "kernels/disk/KV_OutilsMesure.h"

#include <QJsonObject>
#include <QStringList>

class QProgressBar;
class QWidget;

namespace kv::disques {

// The progress bar of a test page (0–100, no text).
QProgressBar* CreerProgression(QWidget* page);

// The batch mode's "mesures" object: duration, reads and failed reads of the four timed loops.
QJsonObject DetailsJson(const DetailMesure (&d)[4]);

// A warning line when reads failed during the four loops.
void AvertirEchecs(QStringList& texte, const DetailMesure (&d)[4]);

// The report page and its two pictures, written beside it.
QStringList FichiersRapport(const QString& page, const QString& image, const QString& etoiles);

} // namespace kv::disques
