// kv_expert_vista: is this PC ready for Windows Vista (processor, memory, hard disk, memory size)?
//   kv_expert_vista [--disque CHEMIN]   with windows; CHEMIN replaces the machine's drives
//   kv_expert_vista --batch …           without windows (see BatchVista.h)
#include "programs/kv_expert_vista/BatchVista.h"
#include "programs/kv_expert_vista/KV_ExpertVistaDlg.h"
#include "programs/kv_expert_vista/KV_ExpertVistaInfoDlg.h"
#include "programs/commun_disques/OptionDisque.h"
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KVFormes.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_Etoiles.h"

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::vista::ProgrammeBatchVista());

    int code = 0;
    const auto options = kv::AnalyserLigneFenetres(argc, argv, kv::vista::ProgrammeBatchVista(), code);
    if (!options)
        return code;
    kv::KVApplication app(argc, argv);
    const kv::Racines racines = kv::RacinesDuSysteme();
    const kv::TableDisques disques = kv::disques::DisquesDeLaLigne(*options, racines);
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : Expert Windows Vista"));

    kv::vista::TPerfCPUInfoDlg intro;
    kv::vista::TPerfCPUDlg test(kv::experts::NoyauxReels(disques), racines);
    kv::TEtoileDlg etoiles;
    intro.DefinirPageTest(&test);
    kv::Formes().etoiles = &etoiles;

    intro.show();
    return app.exec();
}
