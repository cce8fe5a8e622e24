// kv_bench_video2D: the 2D display benchmark.
//   kv_bench_video2D               with windows
//   kv_bench_video2D --batch …     the test window alone, results as text (see BatchVideo2D.h)
#include "programs/kv_bench_video2D/BatchVideo2D.h"
#include "programs/kv_bench_video2D/KV99_PerfVideoInfoDlg.h"
#include "programs/commun_video/KVPageVideo.h"
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KVFormes.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "programs/commun_video/KV99_TestVideoDlg.h"

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    // Batch mode returns before any application object is built; it uses the same program
    // description the windowed path checks its options against.
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::video2d::ProgrammeBatchVideo2D());

    int code = 0;
    // A false result ends the program with the exit code left in `code`, before the application
    // object exists.
    if (!kv::AnalyserLigneFenetres(argc, argv, kv::video2d::ProgrammeBatchVideo2D(), code))
        return code;
    kv::KVApplication app(argc, argv);
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : performances vidéo 2D"));

    kv::TTestVideoDlg test;
    kv::video2d::TPerfVideoInfoDlg intro(test);
    kv::video::TPerfVideo2DChartDlg resultats;
    kv::TEtoileDlg etoiles;
    kv::TEnvoyerResultatDlg publication(QStringLiteral("VIDEO2D"));
    // The shared forms registry points at these local dialogs, which live until main returns after
    // app.exec().
    kv::Formes().etoiles = &etoiles;
    kv::Formes().publication = &publication;
    // The test window calls this with its index once the tests end, and the results page is then
    // shown modally.
    test.DefinirPageResultats([&resultats](std::int32_t indice) {
        resultats.SetIndice(indice);
        resultats.exec();
    });

    intro.show();
    return app.exec();
}
