#pragma once
// Results page of the memory benchmark: KV-mem on the digit counter, class and stars, the run
// against a family of reference machines (bars), and the copy rate by block size (area) with
// the L1, L2 and RAM rates.
#include "common/KVPageResultats.h"

#include <cstdint>

class QLabel;

namespace kv::mem {

struct FamilleMemoire;

class TPerfMemoireChartDlg : public kv::TKVPageResultats {
    Q_OBJECT
public:
    explicit TPerfMemoireChartDlg(QWidget* parent = nullptr);

    void SetIndice(std::int32_t indice) { FIndice = indice; }

    // Fills Chart1 and the heading with a family (the radio buttons' handler).
    void ChoisirFamille(const kv::mem::FamilleMemoire& famille);
    // The report the page would write once shown with this index, written without it.
    static QStringList RapportSansPage(std::int32_t indice);

protected:
    int IndiceAffiche() const override { return FIndice; }
    void FormActivate() override;
    void RemplirPublication(TEnvoyerResultatDlg& dlg) const override;

private:
    std::int32_t FIndice = 0;
    KVChart* Chart1 = nullptr;
    KVChart* Chart2 = nullptr;
    QLabel* Famille = nullptr;
    QLabel* LL1 = nullptr;
    QLabel* LL2 = nullptr;
    QLabel* LRAM = nullptr;
};

} // namespace kv::mem
