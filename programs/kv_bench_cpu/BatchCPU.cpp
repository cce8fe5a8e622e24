/*
 * Describes the processor benchmark for batch runs: its name, publication code and a measuring
 * function that takes no options. The function runs the ALU kernels and then the FPU kernels into
 * one MesuresCPU. It then builds a result holding the three raw scores, the KV-alu, KV-fpu and
 * KV-cpu indices, and the class of KV-cpu on EchelleCPU. The result also carries the publication
 * values and a report that is built only when asked for.
 */
#include "programs/kv_bench_cpu/BatchCPU.h"

#include "kernels/cpu/KV2000_PerfCPU.h"
#include "programs/kv_bench_cpu/KI99_PerfCPUChartDlg.h"

#include <QLocale>

namespace kv::cpu {

namespace {

// Always uses French formatting, whatever the system locale: Nombre(2.5, 2) gives "2,50".
QString Nombre(double v, int decimales)
{
    return QLocale(QLocale::French, QLocale::France).toString(v, 'f', decimales);
}

} // namespace

ProgrammeBatch ProgrammeBatchCPU(NoyauxCPU noyaux)
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_bench_cpu");
    p.codePublication = QStringLiteral("CPU");
    p.mesurer = [noyaux](const ArgumentsBatch&) {
        MesuresCPU m;
        MesurerALU(noyaux, m);
        MesurerFPU(noyaux, m);

        ConstructeurResultat r(QStringLiteral("Korvel 2008 : performances processeur"));
        r.Valeur(QStringLiteral("dhrystone"), m.dhrystone,
                 QStringLiteral("Dhrystone : %1 Dhrystones/s").arg(Nombre(m.dhrystone, 0)))
            .Valeur(QStringLiteral("whetstone"), m.whetstone, QStringLiteral("Whetstone : %1").arg(Nombre(m.whetstone, 0)))
            .Valeur(QStringLiteral("livermore"), m.livermore,
                    QStringLiteral("Boucles de Livermore : %1 MFLOPS en moyenne").arg(Nombre(m.livermore, 2)))
            .Indice(QStringLiteral("kv_alu"), QStringLiteral("KV-alu"), m.alu)
            .Indice(QStringLiteral("kv_fpu"), QStringLiteral("KV-fpu"), m.fpu)
            .Indice(QStringLiteral("kv_cpu"), QStringLiteral("KV-cpu"), m.cpu)
            .Appreciation(ClasserPerformance(m.cpu, EchelleCPU))
            .Publication(QString::number(m.cpu), QString::number(m.alu), QString::number(m.fpu))
            .Rapport([m] { return TPerfCPUChartDlg::RapportSansPage(m.alu, m.fpu, m.cpu); });
        return r.Resultat();
    };
    return p;
}

} // namespace kv::cpu
