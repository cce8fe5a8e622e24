// kv_bench_cd: the CD-ROM benchmark.
//   kv_bench_cd [--lecteur CHEMIN]   with windows; CHEMIN replaces the machine's optical drives
//   kv_bench_cd --batch …            without windows (see BatchCD.h)
#include "programs/kv_bench_cd/BatchCD.h"
#include "programs/kv_bench_cd/KI99_PerfCDInfoDlg.h"
#include "programs/kv_bench_cd/KI99_PerfCDROMDlg.h"
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KVFormes.h"
#include "kernels/cdrom/KV_CDROM_NT.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"

#include <cstdio>

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    // Batch mode is checked before the application object is created.
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::cd::ProgrammeBatchCD());

    int code = 0;
    // Parses the windowed command line against the batch program's options. When no options come
    // back, main exits with the code the parser set.
    const auto options = kv::AnalyserLigneFenetres(argc, argv, kv::cd::ProgrammeBatchCD(), code);
    if (!options)
        return code;
    kv::KVApplication app(argc, argv);
    const QString lecteur = options->value(QStringLiteral("lecteur"));
    // An empty --lecteur value uses the machine's optical drives; otherwise that path is the only
    // drive.
    const kv::TableLecteursCD lecteurs = lecteur.isEmpty()
                                             ? kv::TableLecteursCD::DeLaMachine(kv::RacinesDuSysteme())
                                             : kv::TableLecteursCD(std::vector<std::string>{lecteur.toStdString()});
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : performances lecteur CD"));

    kv::cd::TPerfCDInfoDlg intro;
    // The test page owns the kernels for this table, and the intro page reads them through
    // Noyaux() when choosing the drive.
    kv::cd::TPerfCDROMDlg test(kv::cd::NoyauxReels(lecteurs));
    kv::TEtoileDlg etoiles;
    kv::TEnvoyerResultatDlg publication(QStringLiteral("CD"));
    intro.DefinirPageTest(&test);
    // The registry keeps pointers to these locals, which stay valid until main returns after exec.
    kv::Formes().etoiles = &etoiles;
    kv::Formes().publication = &publication;

    intro.show();
    return app.exec();
}
