#pragma once
// Results page of a drive benchmark (hard disk, CD-ROM): besides the index, the four measurements
// in the result box, and the average access time and transfer rate in the publication.
#include "common/KVPageResultats.h"
#include "kernels/disk/KV_OutilsMesure.h"

#include <cstdint>
#include <optional>

class QLabel;

namespace kv {

class TKVPageResultatsDisque : public TKVPageResultats {
    Q_OBJECT
public:
    explicit TKVPageResultatsDisque(const ConfigPageResultats& config, QWidget* parent = nullptr);

    // Whole figures alone: the access times are shown without decimals.
    void SetResultats(std::int32_t tempsAccesMoyen, std::int32_t tempsAccesMax, std::int32_t tauxTransfertMoyen,
                      std::int32_t tauxTransfertMax, std::int32_t indice);
    // With the access times' decimals when the measurement gave them.
    void SetResultats(const QuatreMesures& m)
    {
        SetResultats(m.tempsAccesMoyen, m.tempsAccesMax, m.tauxTransfertMoyen, m.tauxTransfertMax, m.indice);
        FTempsAccesMoyenMs = m.tempsAccesMoyenMs;
        FTempsAccesMaxMs = m.tempsAccesMaxMs;
    }
    // The four figures as last given.
    QuatreMesures Mesures() const;

protected:
    int IndiceAffiche() const override { return FIndice; }
    void RemplirPublication(TEnvoyerResultatDlg& dlg) const override;
    // The four measurement lines, under what the result box already holds.
    void AjouterMesures();
    // Their values, from the last SetResultats.
    void AfficherMesures();

    std::int32_t FTempsAccesMoyen = 0;
    std::int32_t FTempsAccesMax = 0;
    std::int32_t FTauxTransfertMoyen = 0;
    std::int32_t FTauxTransfertMax = 0;
    std::int32_t FIndice = 0;
    std::optional<double> FTempsAccesMoyenMs, FTempsAccesMaxMs;
    QLabel* LTempsAccesMoyen = nullptr;
    QLabel* LTempsAccesMax = nullptr;
    QLabel* LTauxTransfertMoyen = nullptr;
    QLabel* LTauxTransfertMax = nullptr;
};

} // namespace kv
