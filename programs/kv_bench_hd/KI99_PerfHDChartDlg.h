#pragma once
// Results page of the hard disk benchmark: KV-hd on the digit counter, class and stars, the four
// measurements, and the drive compared with one of three families of reference drives.
#include "KVPages.h"

#include <cstdint>

class QLabel;

namespace kv::hd {
struct FamilleHD;
}

class TPerfHDChartDlg : public kv::TKVPageResultats {
    Q_OBJECT
public:
    explicit TPerfHDChartDlg(QWidget* parent = nullptr);

    void SetResultats(std::int32_t tempsAccesMoyen, std::int32_t tempsAccesMax, std::int32_t tauxTransfertMoyen,
                      std::int32_t tauxTransfertMax, std::int32_t indice);
    // Shows a family in the chart (the radio buttons' handlers).
    void AfficherFamille(const kv::hd::FamilleHD& famille);

protected:
    int IndiceAffiche() const override { return FIndice; }
    void FormActivate() override;
    void RemplirPublication(TEnvoyerResultatDlg& dlg) const override;

private:
    std::int32_t FTempsAccesMoyen = 0;
    std::int32_t FTempsAccesMax = 0;
    std::int32_t FTauxTransfertMoyen = 0;
    std::int32_t FTauxTransfertMax = 0;
    std::int32_t FIndice = 0;
    QLabel* LTempsAccesMoyen = nullptr;
    QLabel* LTempsAccesMax = nullptr;
    QLabel* LTauxTransfertMoyen = nullptr;
    QLabel* LTauxTransfertMax = nullptr;
};
