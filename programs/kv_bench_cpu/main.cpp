// kv_bench_cpu: the processor benchmark.
#include "programs/kv_bench_cpu/BatchCPU.h"
#include "programs/kv_bench_cpu/KI99_PerfCPUDlg.h"
#include "programs/kv_bench_cpu/KI99_PerfCPUInfoDlg.h"
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KVFormes.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    // Batch mode is checked before any application object exists, so a windowless run never builds
    // these windows.
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::cpu::ProgrammeBatchCPU());

    int code = 0;
    // The batch description also drives parsing of the windowed command line; an empty result
    // means the run stops with the code the parser set.
    const auto options = kv::AnalyserLigneFenetres(argc, argv, kv::cpu::ProgrammeBatchCPU(), code);
    if (!options)
        return code;
    kv::KVApplication app(argc, argv);
    // This program creates its forms first, then sets its title.
    kv::cpu::TPerfCPUInfoDlg intro;
    kv::cpu::TPerfCPUDlg test;
    kv::TEtoileDlg etoiles;
    kv::TEnvoyerResultatDlg publication(QStringLiteral("CPU"));
    // The intro is given the test page it opens, and the star and publication forms are registered
    // globally for the result pages to find.
    intro.DefinirPageTest(&test);
    kv::Formes().etoiles = &etoiles;
    kv::Formes().publication = &publication;
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : performances processeur"));

    intro.show();
    return app.exec();
}
