/*
 * Runs the processor kernels through a replaceable NoyauxCPU and turns their rates into KV-alu,
 * KV-fpu and KV-cpu; MesurerALU must come before MesurerFPU, since KV-cpu reads m.alu.
 */
#include "kernels/cpu/MesureCPU.h"

#include "kernels/cpu/KV2000_Dhrystone.h"
#include "kernels/cpu/KV2000_LLL_MFLOPS.h"
#include "kernels/cpu/KV2000_PerfCPU.h"
#include "kernels/cpu/KV2000_Whetstone.h"

namespace kv::cpu {

NoyauxCPU NoyauxReels()
{
    return {[](double x) { return kv::Dhrystone(x); },
            [](bool single, double x) { return kv::Whetstone(single, x); },
            [](bool single, double x) { return kv::LivermoreLoops(single, x); }};
}

void MesurerALU(const NoyauxCPU& n, MesuresCPU& m)
{
    m.dhrystone = n.dhrystone(200000);
    m.alu = CalculerIndiceALU(m.dhrystone);
}

void MesurerFPU(const NoyauxCPU& n, MesuresCPU& m)
{
    m.whetstone = n.whetstone(false, 100000);
    double s = 0;  // a double variable: each sum is stored
    for (int i = 0; i < 6; ++i)
        s = s + n.livermore(false, 15000);
    // The six-call sum is multiplied by the extended 1/6 rather than divided by 6, then stored as
    // a double.
    m.livermore = static_cast<double>(static_cast<long double>(s) * (1.0L / 6.0L));
    m.fpu = CalculerIndiceFPU(m.whetstone, m.livermore);
    m.cpu = CalculerIndiceCPU(m.alu, m.fpu);
}

} // namespace kv::cpu
