// kv_bench_cartemem: the memory card benchmark.
//   kv_bench_cartemem [--volume CHEMIN]   with windows; CHEMIN replaces the removable volumes
//   kv_bench_cartemem --batch …           without windows (see BatchCarte.h)
#include "programs/kv_bench_cartemem/BatchCarte.h"
#include "programs/kv_bench_cartemem/KV_PerfMemoireDlg.h"
#include "programs/kv_bench_cartemem/KV_PerfMemoireInfoDlg.h"
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KVFormes.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"

// The version macro comes before main and is not inside any function.
KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    // Batch mode is decided before any application object exists, so a windowless run never builds
    // the GUI.
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::carte::ProgrammeBatchCarte());

    int code = 0;
    // The windowed command line is parsed against the batch program's option list, so --volume is
    // accepted here too. When no options come back, the program exits with the code the parser
    // wrote into code.
    const auto options = kv::AnalyserLigneFenetres(argc, argv, kv::carte::ProgrammeBatchCarte(), code);
    if (!options)
        return code;
    kv::KVApplication app(argc, argv);
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : performances carte mémoire"));

    const std::string volume = options->value(QStringLiteral("volume")).toStdString();
    // The lambda is stored, not called here. Each call lists the volumes again: the machine's
    // removable volumes, or, with --volume, only that path.
    kv::carte::ListeVolumes volumes = [volume] {
        if (volume.empty())
            return kv::VolumesAmovibles(kv::RacinesDuSysteme());
        // A folder standing for a card: listed as it is.
        std::vector<kv::VolumeAmovible> v;
        // A path whose space cannot be read gives an empty list. Otherwise only the size and free
        // space of the entry are filled in.
        if (const auto e = kv::EspaceVolume(volume))
            v.push_back({volume, {}, {}, {}, e->taille, e->libre, {}});
        return v;
    };

    kv::carte::TPerfMemoireInfoDlg intro(volumes);
    kv::carte::TPerfMemoireDlg test;
    kv::TEtoileDlg etoiles;
    kv::TEnvoyerResultatDlg publication(QStringLiteral("MEMCARD"));
    intro.DefinirPageTest(&test);
    // The global form registry holds pointers to these stack objects. They stay valid because main
    // only returns after app.exec() ends.
    kv::Formes().etoiles = &etoiles;
    kv::Formes().publication = &publication;

    intro.show();
    return app.exec();
}
