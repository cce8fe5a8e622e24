#pragma once
// Results page of the global performance program: KV-mark against six reference configurations
// (short or long labels), its class and big stars, each component's index with its small stars.
#include "programs/kv_bench_global/KI99_IndiceGlobal.h"
#include "common/KVPageResultats.h"

#include <array>

class QLabel;
class QPushButton;

namespace kv::global {

class TPerfGlobalesChartDlg : public kv::TKVPageResultats {
    Q_OBJECT
public:
    explicit TPerfGlobalesChartDlg(QWidget* parent = nullptr);

    void SetIndices(const IndicesComposants& indices) { indices_ = indices; }
    // The report the page would write once shown with these indices, written without it.
    static QStringList RapportSansPage(const IndicesComposants& indices);
    std::int32_t IndiceGlobal() const { return FIndiceGlobal; }
    bool Detail() const { return FDetail; }

public slots:
    void buttonResumeDetailClick();  // "&Résumé/détail"

protected:
    int IndiceAffiche() const override { return FIndiceGlobal; }
    void RemplirPublication(kv::TEnvoyerResultatDlg& dlg) const override;
    void FormActivate() override;

private:
    void RemplirGraphique();

    IndicesComposants indices_;
    std::int32_t FIndiceGlobal = 0;
    bool FDetail = false;
    QLabel* CPU = nullptr;
    QLabel* MEM = nullptr;
    QLabel* HD = nullptr;
    QLabel* VIDEO = nullptr;
    QLabel* GLOBAL = nullptr;
    std::array<QLabel*, 4> etoiles_{};  // EtoileCPU, EtoileMEM, EtoileHD, EtoileVideo
};

} // namespace kv::global
