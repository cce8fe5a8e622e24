// kv_bench_global: the global performance of the computer (processor, memory, hard disk, 2D).
//   kv_bench_global [--disque CHEMIN]   with windows; CHEMIN replaces the machine's drives
//   kv_bench_global --batch …           without windows (see BatchGlobal.h)
#include "programs/kv_bench_global/BatchGlobal.h"
#include "programs/kv_bench_global/KI99_PerfGlobalesDlg.h"
#include "programs/kv_bench_global/KI99_PerfGlobalesInfoDlg.h"
#include "programs/commun_disques/OptionDisque.h"
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KVFormes.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "common/KV_PetitesEtoilesDlg.h"
#include "kernels/disk/KV_disk_nt.h"

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    // A batch run is handed off before any application or page object exists.
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::global::ProgrammeBatchGlobal());

    int code = 0;
    // Parsing uses the batch description, so --disque is accepted here too; an empty result means
    // stopping with the code the parser set.
    const auto options = kv::AnalyserLigneFenetres(argc, argv, kv::global::ProgrammeBatchGlobal(), code);
    if (!options)
        return code;
    kv::KVApplication app(argc, argv);
    // The drive table is read once, from --disque or else the machine's drives, and handed to the
    // real measurements owned by the test page.
    const kv::TableDisques disques = kv::disques::DisquesDeLaLigne(*options);
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : Performances Globales"));

    kv::global::TPerfGlobalesInfoDlg intro;
    kv::global::TPerfGlobalesDlg test(kv::experts::NoyauxReels(disques));
    kv::TEtoileDlg etoiles;
    kv::TPetitesEtoilesDlg petitesEtoiles;
    kv::TEnvoyerResultatDlg publication(QStringLiteral("GLOBAL"));
    // The intro opens this test page. The star, small-star and publication forms are registered
    // globally for the results page, which draws small stars only when that form is set. All of
    // these objects live on main's stack until exec returns.
    intro.DefinirPageTest(&test);
    kv::Formes().etoiles = &etoiles;
    kv::Formes().petitesEtoiles = &petitesEtoiles;
    kv::Formes().publication = &publication;

    intro.show();
    return app.exec();
}
