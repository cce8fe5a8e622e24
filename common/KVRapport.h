#pragma once
// The HTML report of a results page: the chart and the star picture as bitmaps and a small page
// that shows them, written into the program folder and opened with the desktop.
#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QWidget;


namespace kv {

class KVChart;


// The words each program gives its report.
struct MotsRapport {
    QString T;        // title
    QString T2;       // heading (T when empty)
    QString C;        // chart bitmap
    int largeur = 0;  // shown size of the chart in the page
    int hauteur = 0;
    QString S;        // star bitmap
    QString H;        // report page
    QString R;        // results heading
    QString I;        // index label
    QString X;        // extra text of the last paragraph
};

// Where reports are written: the program folder when it can be written to, otherwise (a suite
// installed for all users) the "Korvel" folder of the user's documents, created when needed.
QString DossierRapports();
// The choice alone, so that it can be checked whoever runs the tests.
QString ChoisirDossierRapports(const QString& dossierProgramme, bool programmeEcrivable, const QString& documents);

// The 19 lines of the page, CR LF, in Windows-1252.
QByteArray PageRapport(const MotsRapport& mots, int indice, const QString& appreciation);

// The full paths of the three files a report wrote.
struct FichiersRapport {
    QString page;        // H
    QString graphique;   // C
    QString etoiles;     // S
    QStringList Liste() const { return {page, graphique, etoiles}; }
};

// Writes C, S and H into the folder (each replacing any earlier file) and returns their paths.
// The chart is drawn white for the bitmap and given its colours back afterwards, even on error.
// A file that cannot be written raises kv::Erreur with a French text.
FichiersRapport EcrireRapport(const QString& dossier, const MotsRapport& mots, int indice, const QString& appreciation,
                      KVChart& graphique, const QPixmap& etoiles);

// A report of a program's own layout: the page's lines (written CR LF in Windows-1252) and one
// bitmap per chart, each drawn white at the given size, all written into the folder or none.
// Returns the paths, the page first.
struct GraphiqueRapport {
    QString fichier;
    KVChart* graphique;
};
QStringList EcrireRapportGraphiques(const QString& dossier, const QString& fichierPage, const QStringList& lignes,
                                    const QList<GraphiqueRapport>& graphiques, QSize taille);

// Opens the written page with the desktop; without a desktop opener, a message box tells where
// the report was written.
void OuvrirRapport(QWidget* parent, const QString& page);

// EcrireRapport, then OuvrirRapport.
void ImprimerRapport(const QString& dossier, const MotsRapport& mots, int indice, const QString& appreciation,
                     KVChart& graphique, const QPixmap& etoiles, QWidget* parent = nullptr);

} // namespace kv
