// kv_expert_config: the configuration expert (recommended hardware and prices, no measurement).
#include "programs/kv_expert_config/BatchConfig.h"
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KV_COM.h"
#include "programs/kv_expert_config/KV_ExpertConfigDlg.h"
#include "programs/kv_expert_config/KV_ExpertConfigInfoDlg.h"

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::config::ProgrammeBatchConfig());

    int code = 0;
    const auto options = kv::AnalyserLigneFenetres(argc, argv, kv::config::ProgrammeBatchConfig(), code);
    if (!options)
        return code;
    kv::KVApplication app(argc, argv);
    // Title first, then the forms; the introduction page is the main window.
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : Expert Configuration"));
    kv::config::TExpertConfigInfoDlg intro;
    kv::config::TExpertConfigDlg expert;
    intro.DefinirPageExpert(&expert);

    intro.show();
    return app.exec();
}
