/*
 * Describes the 2D video benchmark for the batch runner. The measurement creates the video test
 * page with the given load, shows it, runs its tests, and reads the drawing size and three
 * timings. It then takes the index from IndiceVideo2D and builds a result with the size, timings,
 * index, performance class and a report written by the video results page.
 */
#include "programs/kv_bench_video2D/BatchVideo2D.h"

#include "programs/commun_video/KVPageVideo.h"
#include "common/noyau/KV99_COMPerf.h"
#include "kernels/video2d/KV99_PerfVideo.h"
#include "programs/commun_video/KV99_TestVideoDlg.h"

namespace kv::video2d {

ProgrammeBatch ProgrammeBatchVideo2D(ChargeVideo2D charge)
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_bench_video2D");
    p.codePublication = QStringLiteral("VIDEO2D");
    p.mesurer = [charge](const ArgumentsBatch&) {
        TTestVideoDlg test(charge);
        test.Show();
        test.LancerTests();
        // t[0] to t[2] are the shape, text and image times in ms, as the labels below say.
        const auto t = test.Temps();
        // The index is not computed here; it is read from the program-wide IndiceVideo2D after
        // LancerTests.
        const std::int32_t indice = IndiceVideo2D;

        ConstructeurResultat r(QStringLiteral("Korvel 2008 : performances vidéo 2D"));
        r.Valeur(QStringLiteral("largeur"), test.Largeur(),
                 QStringLiteral("Zone de dessin : %1 x %2 pixels").arg(test.Largeur()).arg(test.Hauteur()))
            .Valeur(QStringLiteral("hauteur"), test.Hauteur())
            .Valeur(QStringLiteral("t1"), static_cast<qint64>(t[0]), QStringLiteral("Formes : %1 ms").arg(t[0]))
            .Valeur(QStringLiteral("t2"), static_cast<qint64>(t[1]), QStringLiteral("Textes : %1 ms").arg(t[1]))
            .Valeur(QStringLiteral("t3"), static_cast<qint64>(t[2]), QStringLiteral("Images : %1 ms").arg(t[2]))
            .Indice(QStringLiteral("kv_video2d"), QStringLiteral("KV-video2D"), indice)
            .Appreciation(ClasserPerformance(indice, EchelleVideo2D))
            .Publication(QString::number(indice), QStringLiteral("0"), QStringLiteral("0"))
            .Rapport([indice] { return video::TPerfVideoChartDlg::RapportSansPage(video::ConfigPageVideo2D(), indice); });
        return r.Resultat();
    };
    return p;
}

} // namespace kv::video2d
