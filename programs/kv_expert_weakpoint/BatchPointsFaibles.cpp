/*
 * Runs the weak point finder without windows. The program description carries only the disk
 * option. Its measuring step first turns the command line into a disk table and kernels, and
 * refuses to go on unless they can all be measured. It then measures the four indices as the pages
 * do and judges them with the same `Analyser`. It returns the indices, the three percentages and
 * the conclusion lines as one result.
 */
#include "programs/kv_expert_weakpoint/BatchPointsFaibles.h"

#include "programs/commun_experts/EnchainementExperts.h"
#include "programs/commun_disques/OptionDisque.h"
#include "programs/kv_expert_weakpoint/KV_AnalysePointsFaibles.h"
#include "common/noyau/KV99_COMPerf.h"
#include "kernels/disk/MesureHD.h"
#include "platform/KVErreur.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kv::weakpoint {

ProgrammeBatch ProgrammeBatchPointsFaibles(FabriqueNoyaux fabrique)
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_expert_weakpoint");
    p.rapport = false;
    p.options = {disques::OptionDisque()};
    // The factory is captured by value, so the measuring step can still call it after this
    // function has returned.
    p.mesurer = [fabrique](const ArgumentsBatch& a) {
        const TableDisques table = disques::DisquesDeLaLigne(a.options);
        const kv::experts::NoyauxExperts noyaux = fabrique(table);
        // Both checked before minutes of measurements; never a weak point from a test that failed.
        kv::experts::ExigerMesurable(noyaux, true);

        // The same measurements as the pages: the full copy-rate protocol (the quick sweep that
        // follows it there gives rates this program does not use), the five disk steps.
        const std::int32_t cpu = IndiceCPU = kv::experts::MesurerProcesseur(noyaux).cpu;
        // Each index is stored in its shared global (`IndiceCPU`, `IndiceMem`, …) and in a local.
        // The later steps read the local. `debitCopie({})` runs the copy-rate protocol with
        // default arguments.
        const std::int32_t mem = IndiceMem = noyaux.debitCopie({}).indice;
        kv::hd::MesuresHD disque;
        kv::hd::MesurerHD(noyaux.hd, kv::experts::CodeDisque, disque);
        const std::int32_t hd = IndiceHD = disque.indice;
        const std::int32_t video = IndiceVideo2D = noyaux.video2D();
        // Worked example: cpu 95 takes the row above 90, which expects mem 100, hd 100 and video
        // 60. Then mem 150, hd 80 and video 30 give 150 %, 80 % and 50 %. Those percentages give
        // the lines "cohérentes", "déséquilibrées" and "fortement déséquilibrées", because 50 does
        // not exceed 50.
        const Analyse analyse = Analyser(cpu, mem, hd, video);

        ConstructeurResultat r(QStringLiteral("Korvel 2008 : Expert Weak Point Finder"));
        r.Indice(QStringLiteral("kv_cpu"), QStringLiteral("KV-cpu"), cpu)
            .Indice(QStringLiteral("kv_mem"), QStringLiteral("KV-mem"), mem)
            .Indice(QStringLiteral("kv_hd"), QStringLiteral("KV-hd"), hd)
            .Indice(QStringLiteral("kv_video2d"), QStringLiteral("KV-video2D"), video)
            .Valeur(QStringLiteral("pourcentages"),
                    QJsonObject{{QStringLiteral("memoire"), analyse.FRatioMem},
                                {QStringLiteral("disque"), analyse.FRatioHD},
                                {QStringLiteral("video"), analyse.FRatioVideo}},
                    QStringLiteral("Par rapport à l'attendu : mémoire %1 %, disque dur %2 %, vidéo %3 %")
                        .arg(analyse.FRatioMem)
                        .arg(analyse.FRatioHD)
                        .arg(analyse.FRatioVideo))
            .Valeur(QStringLiteral("conclusions"), QJsonArray::fromStringList(analyse.lignes),
                    QStringLiteral("Conclusions :"));
        // The lines go into the result twice: once as the JSON array above, and once each as a
        // readable line after it.
        for (const QString& ligne : analyse.lignes)
            r.Ligne(ligne);
        return r.Resultat();
    };
    return p;
}

} // namespace kv::weakpoint
