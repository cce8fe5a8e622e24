// kv_bench_cpu: the processor benchmark.
#include "BatchCPU.h"
#include "KI99_PerfCPUDlg.h"
#include "KI99_PerfCPUInfoDlg.h"
#include "KVApplication.h"
#include "KVFormes.h"
#include "KV_COM.h"
#include "KV_EnvoyerResultatDlg.h"
#include "KV_Etoiles.h"

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::cpu::ProgrammeBatchCPU());

    kv::KVApplication app(argc, argv);
    // This program creates its forms first, then sets its title.
    TPerfCPUInfoDlg intro;
    TPerfCPUDlg test;
    TEtoileDlg etoiles;
    TEnvoyerResultatDlg publication(QStringLiteral("CPU"));
    intro.DefinirPageTest(&test);
    kv::Formes().etoiles = &etoiles;
    kv::Formes().publication = &publication;
    QApplication::setApplicationDisplayName(QStringLiteral("Korvel 2008 : performances processeur"));

    intro.show();
    return app.exec();
}
