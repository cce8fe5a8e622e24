#pragma once
// Results page of the processor benchmark: KV-cpu on the digit counter, class and stars, and the
// run compared with a family of reference processors in three bar charts.
#include "common/KVPageResultats.h"

#include <cstdint>

namespace kv::cpu {

struct FamilleCPU;

class TPerfCPUChartDlg : public kv::TKVPageResultats {
    Q_OBJECT
public:
    explicit TPerfCPUChartDlg(QWidget* parent = nullptr);

    void SetIndices(std::int32_t alu, std::int32_t fpu, std::int32_t cpu);

    // Fills the three charts and the tab titles with a family (the radio buttons' handler).
    void ChoisirFamille(const kv::cpu::FamilleCPU& famille);
    // The family chosen by default for a KV-cpu.
    static const char* RadioParDefaut(std::int32_t cpu);
    // The report the page would write once shown with these indices, written without it.
    static QStringList RapportSansPage(std::int32_t alu, std::int32_t fpu, std::int32_t cpu);

protected:
    int IndiceAffiche() const override { return FIndiceCPU; }
    void FormActivate() override;
    kv::MotsRapport MotsDuRapport() const override;
    void RemplirPublication(TEnvoyerResultatDlg& dlg) const override;

private:
    std::int32_t FIndiceALU = 0;
    std::int32_t FIndiceFPU = 0;
    std::int32_t FIndiceCPU = 0;
};

} // namespace kv::cpu
