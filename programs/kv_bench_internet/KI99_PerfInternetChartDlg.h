#pragma once
// Results page of the internet benchmark: KV-int on a four-digit counter, class and stars, the
// average rate, and the connection compared with twelve reference connections.
#include "common/KVPageResultats.h"

#include <cstdint>

class QLabel;

namespace kv::internet {

// "2048 octets par seconde (2,0 Ko/s)" and "Soit 16384 bits par seconde (16 Kbps)".
QString TexteDebitMoyen(std::int64_t debit);
QString TexteBitsParSeconde(std::int64_t debit);

class TPerfInternetChartDlg : public kv::TKVPageResultats {
    Q_OBJECT
public:
    explicit TPerfInternetChartDlg(QWidget* parent = nullptr);

    void SetResultats(std::int32_t indice, std::int64_t debit);
    // The report the page would write once shown with this index, written without it.
    static QStringList RapportSansPage(std::int32_t indice);
    std::int32_t Indice() const { return FIndice; }
    std::int64_t Debit() const { return FDebit; }

protected:
    int IndiceAffiche() const override { return FIndice; }
    void RemplirPublication(kv::TEnvoyerResultatDlg& dlg) const override;
    void FormActivate() override;

private:
    std::int32_t FIndice = 0;
    std::int64_t FDebit = 0;
    QLabel* LDebitMoyen = nullptr;
    QLabel* BPS = nullptr;
};

} // namespace kv::internet
