// kv_diskanalyzer: where the space of a disk goes (folders, types of files, largest files).
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KV_COM.h"
#include "programs/kv_diskanalyzer/AnalyseEspaceDisqueDlg.h"
#include "programs/kv_diskanalyzer/Analyseur.h"
#include "programs/kv_diskanalyzer/BatchAnalyse.h"
#include "programs/kv_diskanalyzer/DiskAnalyzerInfoDlg.h"

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    const kv::ProgrammeBatch programme = kv::analyse::ProgrammeBatchAnalyse();
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, programme);

    int code = 0;
    if (!kv::AnalyserLigneFenetres(argc, argv, programme, code))
        return code;
    kv::KVApplication app(argc, argv);
    kv::KVApplication::DefinirTitre(kv::analyse::Legende());
    kv::analyse::TDiskAnalyzernfoDlg intro(kv::RacinesDuSysteme());
    kv::analyse::TAnalyseEspaceDisqueDlg resultats;
    intro.DefinirResultats(&resultats);
    intro.show();
    return app.exec();
}
