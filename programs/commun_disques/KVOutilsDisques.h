#pragma once
// Pieces the hard disk and CD-ROM programs build the same way: the measurement details of their
// batch mode.
#include "common/noyau/KVBatch.h"
#include "kernels/disk/KV_OutilsMesure.h"

#include <QString>

#include <optional>

namespace kv::disques {

// An access time as the pages, the report and the text output show it: below 10 ms with the
// decimals that matter, two under 1 ms ("0,12 ms"), one from 1 ms ("3,4 ms"), truncated like the
// whole figure; from 10 ms, or without decimals measured, the whole figure ("12 ms").
QString TexteTempsAcces(std::int32_t entier, std::optional<double> ms);

// The four figures into the batch result (values and lines), with what the timed loops did.
// tempsAccesMs adds temps_acces_moyen_ms and temps_acces_max_ms: the decimals when measured,
// otherwise the whole figures.
void AjouterMesures(ConstructeurResultat& r, const QuatreMesures& m, const DetailMesure (&d)[4],
                    bool tempsAccesMs = false);
// A warning line when reads failed during the four loops.
void AvertirEchecs(ConstructeurResultat& r, const DetailMesure (&d)[4]);

// The index, its class, a warning when reads failed, the publication (index, average access,
// average transfer) and the report of the program's results page, written without the page
// (from the four figures when the page lists them, otherwise from the index).
template <typename Page>
void AjouterIndice(ConstructeurResultat& r, const QString& cle, const QString& nom, const QuatreMesures& m,
                   EchelleClasses echelle, const DetailMesure (&d)[4])
{
    r.Indice(cle, nom, m.indice).Appreciation(ClasserPerformance(m.indice, echelle));
    AvertirEchecs(r, d);
    r.Publication(QString::number(m.indice), QString::number(m.tempsAccesMoyen), QString::number(m.tauxTransfertMoyen))
        .Rapport([m] {
            if constexpr (requires { Page::RapportSansPage(m); })
                return Page::RapportSansPage(m);
            else
                return Page::RapportSansPage(m.indice);
        });
}

} // namespace kv::disques
