#pragma once
// The report words of the processor benchmark, for the report tests (and the golden page).
#include "common/noyau/KVFichiersRapport.h"

namespace test {

inline kv::MotsRapport MotsProcesseur(int cpu, int alu, int fpu)
{
    kv::MotsRapport m;
    m.T = QStringLiteral("Performances CPU");
    m.T2 = QStringLiteral("Performances Processeur");
    m.C = QStringLiteral("perf_cpu.bmp");
    m.largeur = 596;
    m.hauteur = 234;
    m.S = QStringLiteral("cpu_stars.bmp");
    m.H = QStringLiteral("perf_cpu.htm");
    m.R = QStringLiteral("Résultats de votre processeur :");
    m.I = QStringLiteral("Indice KV-cpu");
    m.X = QStringLiteral("<small>KV-cpu: %1&nbsp;&nbsp;- &nbsp;KV-alu: %2 &nbsp;- KV-fpu: %3</small>").arg(cpu).arg(alu).arg(fpu);
    return m;
}

} // namespace test
