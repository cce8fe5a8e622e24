#pragma once
// Results page of the multithread benchmark: KV-mt and KV-mcpu shown at once with their stars,
// the efficiency and total power compared with reference systems, and the index of every thread
// of the run. It reads and rounds the program-wide table kv::mt::ResultatsThreads.
#include "common/KVPageResultats.h"

#include <cstdint>

namespace kv::mt {

class TPerfMultiThreadChartDlg : public kv::TKVPageResultats {
    Q_OBJECT
public:
    explicit TPerfMultiThreadChartDlg(QWidget* parent = nullptr);

    // KV-mt of the run, before the page is shown.
    void SetIndiceMT(double indiceMT);
    // The report the page would write once shown with this KV-mt, written without it.
    static QStringList RapportSansPage(double indiceMT);

    double IndiceMT() const { return FIndiceMT; }
    // Computed at activation from the rounded 4-thread step.
    std::int32_t IndiceMCPU() const { return FIndiceMCPU; }
    double PuissanceTotale() const { return puissanceTotale_; }

protected:
    int IndiceAffiche() const override { return static_cast<int>(FIndiceMT); }
    // Each activation rebuilds the three charts from the (rounded) table.
    void FormActivate() override;
    void RemplirPublication(TEnvoyerResultatDlg& dlg) const override;

private:
    double FIndiceMT = 0;
    std::int32_t FIndiceMCPU = 0;
    double puissanceTotale_ = 0;  // s: the 4-thread step's rounded values added
    KVChart* Chart1 = nullptr;    // efficiency
    KVChart* Chart3 = nullptr;    // total power
    KVChart* Chart2 = nullptr;    // per thread
    KVRangeeChiffres* Chiffres2 = nullptr;  // KV-mcpu
    QLabel* Image2 = nullptr;
};

} // namespace kv::mt
