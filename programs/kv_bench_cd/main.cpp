// kv_bench_cd: the CD-ROM benchmark.
//   kv_bench_cd [--lecteur CHEMIN]   with windows; CHEMIN replaces the machine's optical drives
//   kv_bench_cd --batch …            without windows (see BatchCD.h)
#include "programs/kv_bench_cd/BatchCD.h"
#include "programs/kv_bench_cd/KI99_PerfCDInfoDlg.h"
#include "programs/kv_bench_cd/KI99_PerfCDROMDlg.h"
#include "common/KVApplication.h"
#include "common/KVFormes.h"
#include "kernels/cdrom/KV_CDROM_NT.h"
#include "common/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "programs/commun_disques/KVOutilsDisques.h"

#include <cstdio>

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    if (kv::ModeBatchDemande(argc, argv)) {
        const kv::ProgrammeBatch programme = kv::cd::ProgrammeBatchCD();
        if (const int code = kv::disques::RefuserCheminVide(argc, argv, programme, QStringLiteral("lecteur")))
            return code;
        return kv::ExecuterBatch(argc, argv, programme);
    }

    kv::KVApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype i = arguments.indexOf(QStringLiteral("--lecteur"));
    if (kv::disques::CheminVide(arguments, QStringLiteral("lecteur"))) {
        std::fputs("kv_bench_cd : l'option --lecteur attend un chemin (périphérique ou image de disque).\n", stderr);
        return 2;
    }
    const kv::TableLecteursCD lecteurs =
        i >= 0 ? kv::TableLecteursCD(std::vector<std::string>{arguments[i + 1].toStdString()})
               : kv::TableLecteursCD::DeLaMachine(kv::RacinesDuSysteme());
    QApplication::setApplicationDisplayName(QStringLiteral("Korvel 2008 : performances lecteur CD"));

    kv::cd::TPerfCDInfoDlg intro;
    kv::cd::TPerfCDROMDlg test(kv::cd::NoyauxReels(lecteurs));
    kv::TEtoileDlg etoiles;
    kv::TEnvoyerResultatDlg publication(QStringLiteral("CD"));
    intro.DefinirPageTest(&test);
    kv::Formes().etoiles = &etoiles;
    kv::Formes().publication = &publication;

    intro.show();
    return app.exec();
}
