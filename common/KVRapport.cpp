#include "common/KVRapport.h"

#include "common/KVApplication.h"
#include "common/KVBureau.h"
#include "common/KVChart.h"
#include "common/KVCouleurs.h"
#include "common/KVMessages.h"
#include "common/noyau/KV_COM.h"

#include <QCoreApplication>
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
    image.convertToFormat(QImage::Format_RGB888).save(&tampon, "BMP");
    return octets;
}

// Puts the chart's colours back whatever happens while the files are written.
class CouleursBlanches {
public:
    explicit CouleursBlanches(KVChart& g) : g_(g)
    {
        g_.DefinirDegrade(Qt::white, Qt::white);
        g_.DefinirCouleurPanneau(Qt::white);
        Rafraichir();
    }
    ~CouleursBlanches()
    {
        g_.DefinirDegrade(CouleurGraphique(), CouleurGraphique());
        g_.DefinirCouleurPanneau(CouleurGraphique());
        Rafraichir();
    }

private:
    void Rafraichir()
    {
        g_.repaint();
        QCoreApplication::processEvents();
    }
    KVChart& g_;
};

} // namespace

FichiersRapport EcrireRapport(const QString& dossier, const MotsRapport& mots, int indice, const QString& appreciation,
                              KVChart& graphique, const QPixmap& etoiles)
{
    const FichiersRapport f{dossier + mots.H, dossier + mots.C, dossier + mots.S};
    QByteArray image;
    {
        CouleursBlanches blanc(graphique);
        // At the size the page shows it, so that the browser does not squash it.
        image = EnBmp(mots.largeur > 0 && mots.hauteur > 0 ? graphique.VersImage(QSize(mots.largeur, mots.hauteur))
                                                            : graphique.VersImage());
    }
    EcritureGroupee fichiers;
    fichiers.Ajouter(f.graphique, image);
    fichiers.Ajouter(f.etoiles, EnBmp(etoiles.toImage()));
    fichiers.Ajouter(f.page, PageRapport(mots, indice, appreciation));
    fichiers.Remplacer();
    return f;
}

QStringList EcrireRapportGraphiques(const QString& dossier, const QString& fichierPage, const QStringList& lignes,
                                    const QList<GraphiqueRapport>& graphiques, QSize taille)
{
    EcritureGroupee fichiers;
    QStringList chemins{dossier + fichierPage};
    for (const GraphiqueRapport& g : graphiques) {
        QByteArray image;
        {
            CouleursBlanches blanc(*g.graphique);
            image = EnBmp(g.graphique->VersImage(taille));
        }
        fichiers.Ajouter(dossier + g.fichier, image);
        chemins << dossier + g.fichier;
    }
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
    if (OuvrirAvecLeBureau(page))
        return;
    MessageInformation(parent, KVApplication::Titre(),
                       QStringLiteral("Le rapport a été écrit dans le fichier :\r%1\r\rAucun programme n'est "
                                      "disponible pour l'afficher : ouvrez ce fichier avec votre navigateur.")
                           .arg(QDir::toNativeSeparators(page)));
}

void ImprimerRapport(const QString& dossier, const MotsRapport& mots, int indice, const QString& appreciation,
                     KVChart& graphique, const QPixmap& etoiles, QWidget* parent)
{
    OuvrirRapport(parent, EcrireRapport(dossier, mots, indice, appreciation, graphique, etoiles).page);
}

} // namespace kv
