// kv_bench_mem: the memory benchmark.
#include "programs/kv_bench_mem/BatchMemoire.h"
#include "programs/kv_bench_mem/KI99_FondGrisDlg.h"
#include "programs/kv_bench_mem/KI99_PerfMemoireDlg.h"
#include "programs/kv_bench_mem/KI99_PerfMemoireInfoDlg.h"
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KVFormes.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    // A batch request returns before KVApplication or any window is created; the batch runner's
    // exit code becomes the program's.
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::mem::ProgrammeBatchMemoire());

    int code = 0;
    // The window mode still checks the command line against the batch description; an empty result
    // means exit with the code the parser wrote into code.
    const auto options = kv::AnalyserLigneFenetres(argc, argv, kv::mem::ProgrammeBatchMemoire(), code);
    if (!options)
        return code;
    kv::KVApplication app(argc, argv);
    // This program sets its title before creating its forms.
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : performances mémoire"));
    kv::mem::TPerfMemoireInfoDlg intro;
    kv::mem::TPerfMemoireDlg test;
    kv::TEtoileDlg etoiles;
    kv::mem::TFondGrisDlg fondGris;
    kv::TEnvoyerResultatDlg publication(QStringLiteral("MEM"));
    // Gives the intro page the test page it drives. All forms are locals of main, so the pointers
    // stay valid until app.exec() returns.
    intro.DefinirPageTest(&test);
    // Program-wide slots where other pages find the star and publication dialogs.
    kv::Formes().etoiles = &etoiles;
    kv::Formes().publication = &publication;

    intro.show();
    return app.exec();
}
