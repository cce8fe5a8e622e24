/*
 * Writes a results page's report files and opens the page with the desktop. EcrireRapport joins
 * the folder with the three file names from the words, turns the chart (whitened) and the star
 * pixmap into BMP bytes and the page text into its file, then writes them with one
 * EcritureGroupee. The widget overload only picks the size before delegating. ImprimerRapport
 * chains the write with OuvrirRapport.
 */
#include "common/KVRapport.h"

#include "common/KVApplication.h"
#include "common/KVBureau.h"
#include "common/KVChart.h"
#include "common/KVMessages.h"
#include "common/noyau/KV_COM.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace kv {

namespace {

QByteArray EnBmp(const QImage& image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    // Converting to RGB888 first drops any alpha channel, so the saved BMP is plain 24-bit colour.
    image.convertToFormat(QImage::Format_RGB888).save(&tampon, "BMP");
    return octets;
}

QByteArray ImageBlanche(DonneesGraphique d, QSize taille)
{
    // The data is taken by value, so Blanchir whitens this copy only and the caller's chart keeps
    // its own colours.
    d.Blanchir();
    return EnBmp(KVChart::Image(d, taille));
}

} // namespace

FichiersRapport EcrireRapport(const QString& dossier, const MotsRapport& mots, int indice, const QString& appreciation,
                              const DonneesGraphique& graphique, QSize taille, const QPixmap& etoiles)
{
    // Paths are plain concatenations, so the folder must already end with a separator, as the
    // comparison in OuvrirRapport also assumes.
    const FichiersRapport f{dossier + mots.H, dossier + mots.C, dossier + mots.S};
    EcritureGroupee fichiers;
    fichiers.Ajouter(f.graphique, ImageBlanche(graphique, taille));
    fichiers.Ajouter(f.etoiles, EnBmp(etoiles.toImage()));
    fichiers.Ajouter(f.page, PageRapport(mots, indice, appreciation));
    // The three files are only queued by Ajouter; this single call writes them.
    fichiers.Remplacer();
    return f;
}

FichiersRapport EcrireRapport(const QString& dossier, const MotsRapport& mots, int indice, const QString& appreciation,
                              const KVChart& graphique, const QPixmap& etoiles)
{
    // At the size the page shows it, so that the browser does not squash it.
    const QSize taille = mots.largeur > 0 && mots.hauteur > 0 ? QSize(mots.largeur, mots.hauteur) : graphique.size();
    return EcrireRapport(dossier, mots, indice, appreciation, graphique.Donnees(), taille, etoiles);
}

QStringList EcrireRapportGraphiques(const QString& dossier, const QString& fichierPage, const QStringList& lignes,
                                    const QList<GraphiqueRapport>& graphiques, QSize taille)
{
    EcritureGroupee fichiers;
    // The page path goes first so the returned list starts with it. With two charts the result is
    // page, chart 1, chart 2.
    QStringList chemins{dossier + fichierPage};
    for (const GraphiqueRapport& g : graphiques) {
        fichiers.Ajouter(dossier + g.fichier, ImageBlanche(g.graphique, taille));
        chemins << dossier + g.fichier;
    }
    // The page is queued after its bitmaps, under the path taken from the front of the list.
    fichiers.Ajouter(chemins.front(), LignesWindows1252(lignes));
    fichiers.Remplacer();
    return chemins;
}

void OuvrirRapport(QWidget* parent, const QString& page)
{
    // Said once per report, so the user knows where to look for it later.
    if (QFileInfo(page).absolutePath() + QLatin1Char('/') != RepertoireProgramme()) {
        MessageInformation(parent, KVApplication::Titre(),
                           QStringLiteral("Le dossier du programme n'est pas accessible en écriture : le rapport est "
                                          "écrit dans le dossier\r%1").arg(QDir::toNativeSeparators(QFileInfo(page).absolutePath())));
    }
    // When the desktop opens the page there is nothing more to say; otherwise the user is told the
    // path to open by hand.
    if (OuvrirAvecLeBureau(page))
        return;
    MessageInformation(parent, KVApplication::Titre(),
                       QStringLiteral("Le rapport a été écrit dans le fichier :\r%1\r\rAucun programme n'est "
                                      "disponible pour l'afficher : ouvrez ce fichier avec votre navigateur.")
                           .arg(QDir::toNativeSeparators(page)));
}

void ImprimerRapport(const QString& dossier, const MotsRapport& mots, int indice, const QString& appreciation,
                     const KVChart& graphique, const QPixmap& etoiles, QWidget* parent)
{
    OuvrirRapport(parent, EcrireRapport(dossier, mots, indice, appreciation, graphique, etoiles).page);
}

} // namespace kv
