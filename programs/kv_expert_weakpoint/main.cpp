// kv_expert_weakpoint: the weak point finder (processor, memory, hard disk and 2D measured, then
// the three others judged against the processor).
//   kv_expert_weakpoint [--disque CHEMIN]   with windows; CHEMIN replaces the machine's drives
//   kv_expert_weakpoint --batch …           without windows (see BatchPointsFaibles.h)
#include "programs/kv_expert_weakpoint/BatchPointsFaibles.h"
#include "programs/kv_expert_weakpoint/KV_ExpertWeakPointInfoDlg.h"
#include "programs/commun_disques/OptionDisque.h"
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KV_COM.h"
#include "kernels/disk/KV_disk_nt.h"

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::weakpoint::ProgrammeBatchPointsFaibles());

    int code = 0;
    const auto options = kv::AnalyserLigneFenetres(argc, argv, kv::weakpoint::ProgrammeBatchPointsFaibles(), code);
    if (!options)
        return code;
    kv::KVApplication app(argc, argv);
    const kv::TableDisques disques = kv::disques::DisquesDeLaLigne(*options);
    // This program creates its forms first, then sets its title.
    kv::weakpoint::TPerfCPUInfoDlg intro(kv::experts::NoyauxReels(disques));
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : Expert Weak Point Finder"));

    intro.show();
    return app.exec();
}
