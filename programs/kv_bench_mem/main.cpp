// kv_bench_mem: the memory benchmark.
#include "BatchMemoire.h"
#include "KI99_FondGrisDlg.h"
#include "KI99_PerfMemoireDlg.h"
#include "KI99_PerfMemoireInfoDlg.h"
#include "KVApplication.h"
#include "KVFormes.h"
#include "KV_COM.h"
#include "KV_EnvoyerResultatDlg.h"
#include "KV_Etoiles.h"

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::mem::ProgrammeBatchMemoire());

    kv::KVApplication app(argc, argv);
    // This program sets its title before creating its forms.
    QApplication::setApplicationDisplayName(QStringLiteral("Korvel 2008 : performances mémoire"));
    TPerfMemoireInfoDlg intro;
    TPerfMemoireDlg test;
    TEtoileDlg etoiles;
    TFondGrisDlg fondGris;
    TEnvoyerResultatDlg publication(QStringLiteral("MEM"));
    intro.DefinirPageTest(&test);
    kv::Formes().etoiles = &etoiles;
    kv::Formes().publication = &publication;

    intro.show();
    return app.exec();
}
