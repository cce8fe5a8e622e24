#pragma once
// The HTML report of a results page: the chart and the star picture as bitmaps and a small page
// that shows them, written into the program folder and opened with the desktop. The page's text
// and the writing of the files are in common/noyau/KVFichiersRapport.h.
#include "common/graphique/DonneesGraphique.h"
#include "common/noyau/KVFichiersRapport.h"

#include <QPixmap>
#include <QString>
#include <QStringList>

class QWidget;


namespace kv {

class KVChart;


// Writes C, S and H into the folder (each replacing any earlier file) and returns their paths.
// The chart is drawn from its data on white, at the size the page shows it (`taille`).
// A file that cannot be written raises kv::Erreur with a French text.
FichiersRapport EcrireRapport(const QString& dossier, const MotsRapport& mots, int indice, const QString& appreciation,
                              const DonneesGraphique& graphique, QSize taille, const QPixmap& etoiles);
// The same with a chart widget's data, at the words' size, or else at the widget's.
FichiersRapport EcrireRapport(const QString& dossier, const MotsRapport& mots, int indice, const QString& appreciation,
                              const KVChart& graphique, const QPixmap& etoiles);

// A report of a program's own layout: the page's lines (written CR LF in Windows-1252) and one
// bitmap per chart, each drawn white at the given size, all written into the folder or none.
// Returns the paths, the page first.
struct GraphiqueRapport {
    QString fichier;
    DonneesGraphique graphique;
};
QStringList EcrireRapportGraphiques(const QString& dossier, const QString& fichierPage, const QStringList& lignes,
                                    const QList<GraphiqueRapport>& graphiques, QSize taille);

// Opens the written page with the desktop; without a desktop opener, a message box tells where
// the report was written.
void OuvrirRapport(QWidget* parent, const QString& page);

// EcrireRapport, then OuvrirRapport.
void ImprimerRapport(const QString& dossier, const MotsRapport& mots, int indice, const QString& appreciation,
                     const KVChart& graphique, const QPixmap& etoiles, QWidget* parent = nullptr);

} // namespace kv
