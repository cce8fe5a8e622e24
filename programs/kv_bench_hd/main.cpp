// kv_bench_hd: the hard disk benchmark.
//   kv_bench_hd [--disque CHEMIN]   with windows; CHEMIN replaces the machine's drives
//   kv_bench_hd --batch …           without windows (see BatchHD.h)
#include "programs/kv_bench_hd/BatchHD.h"
#include "programs/commun_disques/OptionDisque.h"
#include "programs/kv_bench_hd/KI99_PerfHDDlg.h"
#include "programs/kv_bench_hd/KI99_PerfHDInfoDlg.h"
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KVFormes.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "kernels/disk/KV_disk_nt.h"

#include <cstdio>

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    // Batch mode returns before any QApplication or window is created.
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::hd::ProgrammeBatchHD());

    int code = 0;
    // An empty result means the command line was handled or rejected. The process then exits with
    // the code this call set.
    const auto options = kv::AnalyserLigneFenetres(argc, argv, kv::hd::ProgrammeBatchHD(), code);
    if (!options)
        return code;
    kv::KVApplication app(argc, argv);
    // The drive table comes from the command line, so --disque replaces the machine's drives.
    const kv::TableDisques disques = kv::disques::DisquesDeLaLigne(*options);
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : performances disque dur"));

    kv::hd::TPerfHDInfoDlg intro;
    // The real layer on that table, with copies of it captured by the layer's functions.
    kv::hd::TPerfHDDlg test(kv::hd::NoyauxReels(disques));
    kv::TEtoileDlg etoiles;
    kv::TEnvoyerResultatDlg publication(QStringLiteral("HD"));
    // Registers the test page that the introduction hands to PreparerTests.
    intro.DefinirPageTest(&test);
    // The stars and publication dialogs are registered globally. As locals of main they stay valid
    // until app.exec() returns.
    kv::Formes().etoiles = &etoiles;
    kv::Formes().publication = &publication;

    intro.show();
    return app.exec();
}
