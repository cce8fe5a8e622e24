#pragma once
// Pieces the hard disk and CD-ROM programs build the same way: the measurement details of their
// batch mode.
#include "common/noyau/KVBatch.h"
#include "kernels/disk/KV_OutilsMesure.h"

#include <QString>

namespace kv::disques {

// The four figures into the batch result (values and lines), with what the timed loops did.
void AjouterMesures(ConstructeurResultat& r, const QuatreMesures& m, const DetailMesure (&d)[4]);
// A warning line when reads failed during the four loops.
void AvertirEchecs(ConstructeurResultat& r, const DetailMesure (&d)[4]);

// The index, its class, a warning when reads failed, the publication (index, average access,
// average transfer) and the report of the program's results page, written without the page.
template <typename Page>
void AjouterIndice(ConstructeurResultat& r, const QString& cle, const QString& nom, const QuatreMesures& m,
                   EchelleClasses echelle, const DetailMesure (&d)[4])
{
    r.Indice(cle, nom, m.indice).Appreciation(ClasserPerformance(m.indice, echelle));
    AvertirEchecs(r, d);
    r.Publication(QString::number(m.indice), QString::number(m.tempsAccesMoyen), QString::number(m.tauxTransfertMoyen))
        .Rapport([indice = m.indice] { return Page::RapportSansPage(indice); });
}

} // namespace kv::disques
