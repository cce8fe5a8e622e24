/*
 * Formats disk access times and writes the four disk figures into a batch result. Each figure goes
 * in as a value and a text line, followed by a per-loop details object and a warning when reads
 * failed. TexteTempsAcces is shared by the lines and, as the header declares, by the pages and
 * report. AjouterMesures and AvertirEchecs both take the same four-element detail array, whose
 * order is average access, maximum access, average transfer, maximum transfer.
 */
#include "programs/commun_disques/KVOutilsDisques.h"

#include <QJsonObject>
#include <QLocale>

#include <cmath>
#include <cstdio>

namespace kv::disques {

namespace {

// One loop's details: elapsed milliseconds, reads made and reads that failed.
QJsonObject Detail(const DetailMesure& d)
{
    return {{QStringLiteral("duree_ms"), static_cast<qint64>(d.ecouleMs)},
            {QStringLiteral("lectures"), static_cast<qint64>(d.lectures)},
            {QStringLiteral("lectures_echouees"), static_cast<qint64>(d.echecs)}};
}

} // namespace

QString TexteTempsAcces(std::int32_t entier, std::optional<double> ms)
{
    // Missing, non-finite, negative and 10 ms-or-more values fall back to the whole figure, such
    // as "12 ms".
    if (!ms || !std::isfinite(*ms) || *ms >= 10 || *ms < 0)
        return QStringLiteral("%1 ms").arg(entier);
    // Two decimals below 1 ms, one from 1 ms. For example, 0,1234 gives trunc(12,34) / 100 = 0,12,
    // shown "0,12 ms" with the French comma; 3,47 gives "3,4 ms".
    const int decimales = *ms < 1 ? 2 : 1;
    const double facteur = decimales == 2 ? 100 : 10;
    // The nudge keeps 240 × 0,0005 (0,1199999…) at 0,12 rather than 0,11.
    const double tronque = std::trunc(*ms * facteur + 1e-9) / facteur;
    return QLocale(QLocale::French, QLocale::France).toString(tronque, 'f', decimales) + QStringLiteral(" ms");
}

void AjouterMesures(ConstructeurResultat& r, const QuatreMesures& m, const DetailMesure (&d)[4], bool tempsAccesMs)
{
    r.Valeur(QStringLiteral("temps_acces_moyen"), m.tempsAccesMoyen,
             QStringLiteral("Temps d'accès moyen : %1").arg(TexteTempsAcces(m.tempsAccesMoyen, m.tempsAccesMoyenMs)))
        .Valeur(QStringLiteral("temps_acces_max"), m.tempsAccesMax,
                QStringLiteral("Temps d'accès maximum : %1").arg(TexteTempsAcces(m.tempsAccesMax, m.tempsAccesMaxMs)));
    // Where no decimals were measured, these keys repeat the whole figures.
    if (tempsAccesMs) {
        r.Valeur(QStringLiteral("temps_acces_moyen_ms"), m.tempsAccesMoyenMs.value_or(m.tempsAccesMoyen))
            .Valeur(QStringLiteral("temps_acces_max_ms"), m.tempsAccesMaxMs.value_or(m.tempsAccesMax));
    }
    r.Valeur(QStringLiteral("taux_transfert_moyen"), m.tauxTransfertMoyen,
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
    // Adds the failed reads of all four loops.
    for (const DetailMesure& x : d)
        echecs += static_cast<int>(x.echecs);
    // The singular wording is used for exactly one failure; nothing is written for zero.
    if (echecs > 0)
        r.Ligne(echecs == 1 ? QStringLiteral("Attention : 1 lecture a échoué pendant les mesures.")
                            : QStringLiteral("Attention : %1 lectures ont échoué pendant les mesures.").arg(echecs));
}

} // namespace kv::disques
