// kv_bench_multithread: the multithread benchmark.
#include "programs/kv_bench_multithread/BatchMultiThread.h"
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KVFormes.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "programs/kv_bench_multithread/KV_PerfAppDlg.h"
#include "programs/kv_bench_multithread/KV_PerfMultiThreadChartDlg.h"
#include "programs/kv_bench_multithread/KV_ThreadDlg.h"

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    // A batch request returns before any window or KVApplication exists, with the batch runner's
    // exit code.
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::mt::ProgrammeBatchMT());

    int code = 0;
    // Window mode still validates the command line against the batch description; an empty result
    // exits with the parser's code.
    const auto options = kv::AnalyserLigneFenetres(argc, argv, kv::mt::ProgrammeBatchMT(), code);
    if (!options)
        return code;
    kv::KVApplication app(argc, argv);
    // This program sets its title before creating its forms.
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 - Test de performances Multithread"));
    kv::mt::TPerfMultiThreadDlg intro;
    kv::mt::TThreadDlg test;
    kv::TEtoileDlg etoiles;
    kv::mt::TPerfMultiThreadChartDlg resultats;
    kv::TEnvoyerResultatDlg publication(QStringLiteral("MT"));
    // Wires the intro to both pages; the intro computes KV-mt once the test page finishes and then
    // opens the results page.
    intro.DefinirPages(&test, &resultats);
    // The results page reads the star dialog from this slot; an empty slot means no star pictures
    // and no chart backgrounds.
    kv::Formes().etoiles = &etoiles;
    kv::Formes().publication = &publication;

    // Only the intro is shown; the locals outlive app.exec(), so the registered pointers stay
    // valid.
    intro.show();
    return app.exec();
}
