// kv_bench_multithread: the multithread benchmark.
#include "BatchMultiThread.h"
#include "KVApplication.h"
#include "KVFormes.h"
#include "KV_COM.h"
#include "KV_EnvoyerResultatDlg.h"
#include "KV_Etoiles.h"
#include "KV_PerfAppDlg.h"
#include "KV_PerfMultiThreadChartDlg.h"
#include "KV_ThreadDlg.h"

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::mt::ProgrammeBatchMT());

    kv::KVApplication app(argc, argv);
    // This program sets its title before creating its forms.
    QApplication::setApplicationDisplayName(QStringLiteral("Korvel 2008 - Test de performances Multithread"));
    TPerfMultiThreadDlg intro;
    TThreadDlg test;
    TEtoileDlg etoiles;
    TPerfMultiThreadChartDlg resultats;
    TEnvoyerResultatDlg publication(QStringLiteral("MT"));
    intro.DefinirPages(&test, &resultats);
    kv::Formes().etoiles = &etoiles;
    kv::Formes().publication = &publication;

    intro.show();
    return app.exec();
}
