// kv_3dchart: the results page of a 3D display measurement made by another program.
//   kv_3dchart RESULTAT              the page (RESULTAT: the 3D result, "59" gives KV-video3D 100)
//   kv_3dchart --batch … RESULTAT    the index as text (see Batch3D.h)
#include "programs/kv_3dchart/Batch3D.h"
#include "programs/commun_video/KVPageVideo.h"
#include "common/KVApplication.h"
#include "common/noyau/KVFormes.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "kernels/video2d/KV99_PerfVideo.h"

KV_VERSION_PROGRAMME("6.3.0", "12/01/2007")

int main(int argc, char** argv)
{
    if (kv::ModeBatchDemande(argc, argv))
        return kv::video3d::ExecuterBatch3D(argc, argv);

    // Argument 1 is the result, read once here: the page shows what it gives each time it is active.
    kv::video3d::LigneCommande3D ligne = kv::video3d::SeparerResultat(argc, argv, false);
    int n = static_cast<int>(ligne.reste.size()) - 1;
    int code = 0;
    if (!kv::AnalyserLigneFenetres(n, ligne.reste.data(), kv::video3d::ProgrammeBatch3D(), code))
        return code;
    kv::KVApplication app(n, ligne.reste.data());
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 - Performances vidéo 3D"));

    kv::video::TPerfVideo3DChartDlg page;
    kv::TEnvoyerResultatDlg publication(QStringLiteral("VIDEO3D"));
    kv::TEtoileDlg etoiles;
    kv::Formes().etoiles = &etoiles;
    kv::Formes().publication = &publication;
    if (const auto indice = kv::IndiceVideo3D(ligne.resultat))
        page.SetIndice(*indice);
    else
        page.SetSansResultat(QString::fromStdString(kv::MessageValeurIncorrecte(ligne.resultat)));

    page.show();
    return app.exec();
}
