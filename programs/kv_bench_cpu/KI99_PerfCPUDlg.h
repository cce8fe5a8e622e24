#pragma once
// Test page of the processor benchmark: the ALU test (Dhrystone), then the FPU test (Whetstone
// and the Livermore loops), on the GUI thread, then the results page.
#include "common/KVPageTest.h"
#include "kernels/cpu/MesureCPU.h"

#include <functional>

namespace kv::cpu {

class TPerfCPUChartDlg;

class TPerfCPUDlg : public kv::TKVPageTest {
    Q_OBJECT
public:
    explicit TPerfCPUDlg(kv::cpu::NoyauxCPU noyaux = kv::cpu::NoyauxReels(), QWidget* parent = nullptr);

    void LancerTests() override;

    std::int32_t FIndiceALU = 0;
    std::int32_t FIndiceFPU = 0;
    std::int32_t FIndiceCPU = 0;
    const kv::cpu::MesuresCPU& Mesures() const { return mesures_; }

private:
    kv::cpu::NoyauxCPU noyaux_;
    kv::cpu::MesuresCPU mesures_;
};

} // namespace kv::cpu
