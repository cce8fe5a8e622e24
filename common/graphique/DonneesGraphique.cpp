/*
 * Stores what a chart shows and says which kind of series it gives: bars win over points, and
 * points win over shapes alone. The Ajouter methods only append, in call order, and never check
 * values.
 */
#include "common/graphique/DonneesGraphique.h"

#include "common/KVCouleurs.h"

#include <algorithm>
#include <cmath>

namespace kv {

DonneesGraphique::DonneesGraphique()
    : couleurPanneau(CouleurGraphique()), debutDegrade(CouleurGraphique()), finDegrade(CouleurGraphique())
{
}

DonneesGraphique::Genre DonneesGraphique::genre() const
{
    // Any bar makes a horizontal bar chart, even when points are also present.
    if (!barres.isEmpty())
        return Genre::BarresHorizontales;
    if (!points.isEmpty())
        return styleAire == StyleAire::Barres ? Genre::BarresVerticales : Genre::Aire;
    return Genre::Vide;
}

int DonneesGraphique::nombreRangs() const
{
    // Starts at 1, so an empty list, or positions all at 0 or below, still give one row.
    int n = 1;
    if (genre() == Genre::BarresHorizontales) {
        for (const Barre& b : barres)
            n = std::max(n, b.position);
    } else if (genre() == Genre::BarresVerticales) {
        for (const PointAire& p : points)
            n = std::max(n, int(std::lround(p.x)));
    }
    return n;
}

void DonneesGraphique::AjouterBarre(double valeur, int position, const QString& libelle, const QColor& couleur)
{
    barres.append({valeur, position, libelle, couleur});
}

void DonneesGraphique::AjouterPointAire(double x, double y, const QString& libelle, const QColor& couleur)
{
    points.append({x, y, libelle, couleur});
}

void DonneesGraphique::AjouterLigne(QPointF de, QPointF a, const QColor& couleur)
{
    formes.append({Forme::Genre::Ligne, de, a, QString(), couleur, Qt::Alignment()});
}

void DonneesGraphique::AjouterTexte(QPointF ou, const QString& texte, const QColor& couleur, Qt::Alignment alignement)
{
    // A text stores its anchor in both points, so a bound taken over de and a, as ConstruireFormes
    // does, counts it once.
    formes.append({Forme::Genre::Texte, ou, ou, texte, couleur, alignement});
}

void DonneesGraphique::Blanchir()
{
    // The gradient colours equal the panel, so the background is flat white.
    debutDegrade = finDegrade = couleurPanneau = QColor(Qt::white);
}

} // namespace kv
