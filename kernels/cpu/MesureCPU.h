#pragma once
// The processor measurement shared by the test page and the batch mode: the kernels with the
// benchmark's parameters and the three indices.
#include <cstdint>
#include <functional>

namespace kv::cpu {

// The kernels, replaceable so that a test can run the page with instant fake rates.
struct NoyauxCPU {
    std::function<double(double)> dhrystone;
    std::function<double(bool, double)> whetstone;
    std::function<double(bool, double)> livermore;
};
NoyauxCPU NoyauxReels();

struct MesuresCPU {
    double dhrystone = 0;   // Dhrystones per second
    double whetstone = 0;   // Whetstone rate
    double livermore = 0;   // mean MFLOPS of the six calls
    std::int32_t alu = 0, fpu = 0, cpu = 0;
};

// The ALU test: Dhrystone(200000) and KV-alu.
void MesurerALU(const NoyauxCPU& n, MesuresCPU& m);
// The FPU test: Whetstone(false, 100000), six LivermoreLoops(false, 15000), KV-fpu, then KV-cpu.
void MesurerFPU(const NoyauxCPU& n, MesuresCPU& m);

} // namespace kv::cpu
