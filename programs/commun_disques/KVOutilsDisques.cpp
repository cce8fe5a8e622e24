#include "programs/commun_disques/KVOutilsDisques.h"

#include <QProgressBar>

namespace kv::disques {

namespace {

QJsonObject Detail(const DetailMesure& d)
{
    return {{QStringLiteral("duree_ms"), static_cast<qint64>(d.ecouleMs)},
            {QStringLiteral("lectures"), static_cast<qint64>(d.lectures)},
            {QStringLiteral("lectures_echouees"), static_cast<qint64>(d.echecs)}};
}

} // namespace

QProgressBar* CreerProgression(QWidget* page)
{
    auto* p = new QProgressBar(page);
    p->setObjectName(QStringLiteral("Progress"));
    p->setRange(0, 100);
    p->setTextVisible(false);
    return p;
}

QJsonObject DetailsJson(const DetailMesure (&d)[4])
{
    return QJsonObject{{QStringLiteral("temps_acces_moyen"), Detail(d[0])},
                       {QStringLiteral("temps_acces_max"), Detail(d[1])},
                       {QStringLiteral("taux_transfert_moyen"), Detail(d[2])},
                       {QStringLiteral("taux_transfert_max"), Detail(d[3])}};
}

void AvertirEchecs(QStringList& texte, const DetailMesure (&d)[4])
{
    int echecs = 0;
    for (const DetailMesure& x : d)
        echecs += static_cast<int>(x.echecs);
    if (echecs > 0)
        texte << (echecs == 1 ? QStringLiteral("Attention : 1 lecture a échoué pendant les mesures.")
                              : QStringLiteral("Attention : %1 lectures ont échoué pendant les mesures.").arg(echecs));
}

QStringList FichiersRapport(const QString& page, const QString& image, const QString& etoiles)
{
    const QString dossier = page.left(page.lastIndexOf(QLatin1Char('/')) + 1);
    return QStringList{page, dossier + image, dossier + etoiles};
}

} // namespace kv::disques
