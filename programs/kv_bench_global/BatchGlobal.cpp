/*
 * Describes the global benchmark for windowless runs: its name, publication code, drive option and
 * a measuring function. That function builds the drive table from the options, gets the
 * measurements from the factory and checks them. It then runs the processor, short memory, average
 * disk and 2D tests in that order. Each index is written both to the shared global indices and to
 * a local set. KV-mark, the small stars, the result, its publication values and a deferred report
 * are all derived from that local set.
 */
#include "programs/kv_bench_global/BatchGlobal.h"

#include "programs/commun_experts/EnchainementExperts.h"
#include "programs/kv_bench_global/KI99_IndiceGlobal.h"
#include "programs/kv_bench_global/KI99_PerfGlobalesChartDlg.h"
#include "programs/commun_disques/OptionDisque.h"
#include "common/noyau/KV99_COMPerf.h"
#include "platform/KVErreur.h"

#include <QJsonArray>

namespace kv::global {

ProgrammeBatch ProgrammeBatchGlobal(FabriqueNoyauxGlobaux fabrique)
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_bench_global");
    p.codePublication = QStringLiteral("GLOBAL");
    p.options = {disques::OptionDisque()};
    // The factory is captured by value, so the description stays usable after the caller's copy is
    // gone.
    p.mesurer = [fabrique](const ArgumentsBatch& a) {
        const TableDisques table = disques::DisquesDeLaLigne(a.options);
        const kv::experts::NoyauxExperts noyaux = fabrique(table);
        // Checked before minutes of measurements; never a KV-mark built on a test that failed.
        kv::experts::ExigerMesurable(noyaux, true);

        IndicesComposants i;
        i.cpu = IndiceCPU = kv::experts::MesurerProcesseur(noyaux).cpu;
        i.mem = IndiceMem = kv::experts::MesurerMemoireCourte(noyaux, {});
        i.hd = IndiceHD = kv::experts::MesurerDisqueMoyen(noyaux).indice;
        i.video2D = IndiceVideo2D = noyaux.video2D();
        const std::int32_t kvMark = IndiceGlobal = CalculerIndiceGlobal(i);
        const std::array<int, 4> etoiles = PetitesEtoiles(i);

        ConstructeurResultat r(QStringLiteral("Korvel 2008 : performances globales"));
        // The publication carries KV-mark, KV-cpu and KV-hd, the same three values the results
        // page gives the publication dialog. The report lambda copies the indices, so it can run
        // after this function returns.
        r.Indice(QStringLiteral("kv_cpu"), QStringLiteral("KV-cpu"), i.cpu)
            .Indice(QStringLiteral("kv_mem"), QStringLiteral("KV-mem"), i.mem)
            .Indice(QStringLiteral("kv_hd"), QStringLiteral("KV-hd"), i.hd)
            .Indice(QStringLiteral("kv_video2d"), QStringLiteral("KV-video2D"), i.video2D)
            .Indice(QStringLiteral("kv_mark"), QStringLiteral("KV-mark"), kvMark)
            .Appreciation(ClasserPerformance(kvMark, EchelleGlobale))
            .Valeur(QStringLiteral("petites_etoiles"), QJsonArray{etoiles[0], etoiles[1], etoiles[2], etoiles[3]},
                    QStringLiteral("Étoiles : processeur %1, mémoire %2, disque dur %3, vidéo %4")
                        .arg(etoiles[0])
                        .arg(etoiles[1])
                        .arg(etoiles[2])
                        .arg(etoiles[3]))
            .Publication(QString::number(kvMark), QString::number(i.cpu), QString::number(i.hd))
            .Rapport([i] { return TPerfGlobalesChartDlg::RapportSansPage(i); });
        return r.Resultat();
    };
    return p;
}

} // namespace kv::global
