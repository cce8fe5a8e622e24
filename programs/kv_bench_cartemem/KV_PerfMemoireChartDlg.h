#pragma once
// Results page of the memory card benchmark: the write and read rates, each on its own tab
// against five reference cards. No index, class or stars.
#include "common/KVPageResultats.h"

#include <cstdint>

class QLabel;

namespace kv::carte {

// A reference card of the charts.
struct CarteReference {
    const char* libelle;
    std::int32_t debit;  // Ko/s
};
// Positions 1 to 5 of each chart; the measured card comes 6th.
extern const CarteReference ReferencesEcriture[5];
extern const CarteReference ReferencesLecture[5];
inline constexpr const char* LibelleVotreCarte = "Votre carte mémoire";

class TPerfMemoireChartDlg : public kv::TKVPageResultats {
    Q_OBJECT
public:
    explicit TPerfMemoireChartDlg(QWidget* parent = nullptr);

    void SetDebits(std::int32_t ecriture, std::int32_t lecture);
    // The report of the page with these rates (both charts), written without the page and
    // without being opened; the paths, page first.
    static QStringList RapportSansPage(std::int32_t ecriture, std::int32_t lecture);

public slots:
    void xpButton1Click();  // "&Imprimer"

protected:
    void FormActivate() override;
    void RemplirPublication(kv::TEnvoyerResultatDlg& dlg) const override;

private:
    std::int32_t FDebitEcriture = 0;
    std::int32_t FDebitLecture = 0;
    QLabel* LDebitEcriture = nullptr;
    QLabel* LDebitLecture = nullptr;
};

} // namespace kv::carte
