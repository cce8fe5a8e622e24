// kv_bench_hd: the hard disk benchmark.
//   kv_bench_hd [--disque CHEMIN]   with windows; CHEMIN replaces the machine's drives
//   kv_bench_hd --batch …           without windows (see BatchHD.h)
#include "programs/kv_bench_hd/BatchHD.h"
#include "programs/kv_bench_hd/KI99_PerfHDDlg.h"
#include "programs/kv_bench_hd/KI99_PerfHDInfoDlg.h"
#include "common/KVApplication.h"
#include "common/KVFormes.h"
#include "common/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "kernels/disk/KV_disk_nt.h"
#include "programs/commun_disques/KVOutilsDisques.h"

#include <cstdio>

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    if (kv::ModeBatchDemande(argc, argv)) {
        const kv::ProgrammeBatch programme = kv::hd::ProgrammeBatchHD();
        if (const int code = kv::disques::RefuserCheminVide(argc, argv, programme, QStringLiteral("disque")))
            return code;
        return kv::ExecuterBatch(argc, argv, programme);
    }

    kv::KVApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype i = arguments.indexOf(QStringLiteral("--disque"));
    if (kv::disques::CheminVide(arguments, QStringLiteral("disque"))) {
        std::fputs("kv_bench_hd : l'option --disque attend un chemin (périphérique bloc ou fichier image).\n", stderr);
        return 2;
    }
    const kv::TableDisques disques = i >= 0 ? kv::TableDisques(std::vector<std::string>{arguments[i + 1].toStdString()})
                                            : kv::TableDisques::DeLaMachine(kv::RacinesDuSysteme());
    QApplication::setApplicationDisplayName(QStringLiteral("Korvel 2008 : performances disque dur"));

    kv::hd::TPerfHDInfoDlg intro;
    kv::hd::TPerfHDDlg test(kv::hd::NoyauxReels(disques));
    kv::TEtoileDlg etoiles;
    kv::TEnvoyerResultatDlg publication(QStringLiteral("HD"));
    intro.DefinirPageTest(&test);
    kv::Formes().etoiles = &etoiles;
    kv::Formes().publication = &publication;

    intro.show();
    return app.exec();
}
