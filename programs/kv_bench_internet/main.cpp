// kv_bench_internet: the internet connection benchmark.
//   kv_bench_internet               with windows
//   kv_bench_internet --batch …     without windows (see BatchInternet.h)
// The download server: KORVEL_SERVEUR_TESTHTTP ("http://host[:port]"), serving /testhttp/.
#include "programs/kv_bench_internet/BatchInternet.h"
#include "programs/kv_bench_internet/KI99_PerfInternetDlg.h"
#include "programs/kv_bench_internet/KI99_PerfInternetInfoDlg.h"
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KVFormes.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    // A batch request runs the measurement through ProgrammeBatchInternet and returns before any
    // Qt application or window is created.
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::internet::ProgrammeBatchInternet());

    int code = 0;
    // Checks the windowed command line; when it asks to stop, main returns the code it set without
    // opening a window.
    if (!kv::AnalyserLigneFenetres(argc, argv, kv::internet::ProgrammeBatchInternet(), code))
        return code;
    kv::KVApplication app(argc, argv);
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : performances connexion internet"));

    kv::internet::TPerfInternetInfoDlg intro;
    kv::internet::TPerfInternetDlg test;
    kv::TEtoileDlg etoiles;
    kv::TEnvoyerResultatDlg publication(QStringLiteral("INTERNET"));
    // Links the intro to its test page and registers the stars and publication dialogs in the
    // shared Formes() table. All four objects live on main's stack, so they stay valid until exec
    // returns.
    intro.DefinirPageTest(&test);
    kv::Formes().etoiles = &etoiles;
    kv::Formes().publication = &publication;

    intro.show();
    return app.exec();
}
