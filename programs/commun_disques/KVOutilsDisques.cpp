#include "programs/commun_disques/KVOutilsDisques.h"

#include <QJsonObject>

#include <cstdio>

namespace kv::disques {

namespace {

QJsonObject Detail(const DetailMesure& d)
{
    return {{QStringLiteral("duree_ms"), static_cast<qint64>(d.ecouleMs)},
            {QStringLiteral("lectures"), static_cast<qint64>(d.lectures)},
            {QStringLiteral("lectures_echouees"), static_cast<qint64>(d.echecs)}};
}

} // namespace

void AjouterMesures(ConstructeurResultat& r, const QuatreMesures& m, const DetailMesure (&d)[4])
{
    r.Valeur(QStringLiteral("temps_acces_moyen"), m.tempsAccesMoyen,
             QStringLiteral("Temps d'accès moyen : %1 ms").arg(m.tempsAccesMoyen))
        .Valeur(QStringLiteral("temps_acces_max"), m.tempsAccesMax,
                QStringLiteral("Temps d'accès maximum : %1 ms").arg(m.tempsAccesMax))
        .Valeur(QStringLiteral("taux_transfert_moyen"), m.tauxTransfertMoyen,
                QStringLiteral("Taux de transfert moyen : %1 Ko/s").arg(m.tauxTransfertMoyen))
        .Valeur(QStringLiteral("taux_transfert_max"), m.tauxTransfertMax,
                QStringLiteral("Taux de transfert maximum : %1 Ko/s").arg(m.tauxTransfertMax))
        .Valeur(QStringLiteral("mesures"), QJsonObject{{QStringLiteral("temps_acces_moyen"), Detail(d[0])},
                                                       {QStringLiteral("temps_acces_max"), Detail(d[1])},
                                                       {QStringLiteral("taux_transfert_moyen"), Detail(d[2])},
                                                       {QStringLiteral("taux_transfert_max"), Detail(d[3])}});
}

void AvertirEchecs(ConstructeurResultat& r, const DetailMesure (&d)[4])
{
    int echecs = 0;
    for (const DetailMesure& x : d)
        echecs += static_cast<int>(x.echecs);
    if (echecs > 0)
        r.Ligne(echecs == 1 ? QStringLiteral("Attention : 1 lecture a échoué pendant les mesures.")
                            : QStringLiteral("Attention : %1 lectures ont échoué pendant les mesures.").arg(echecs));
}

} // namespace kv::disques
