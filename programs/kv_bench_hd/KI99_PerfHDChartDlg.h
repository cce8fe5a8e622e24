#pragma once
// Results page of the hard disk benchmark: KV-hd on the digit counter, class and stars, the four
// measurements, and the drive compared with one of three families of reference drives.
#include "programs/commun_disques/KVPageResultatsDisque.h"

namespace kv::hd {

struct FamilleHD;

class TPerfHDChartDlg : public kv::TKVPageResultatsDisque {
    Q_OBJECT
public:
    explicit TPerfHDChartDlg(QWidget* parent = nullptr);
    // The report the page would write once shown with these results (the index, and the four
    // figures it lists under the class), written without it.
    static QStringList RapportSansPage(const kv::QuatreMesures& m);
    // Shows a family in the chart (the radio buttons' handlers).
    void AfficherFamille(const kv::hd::FamilleHD& famille);

protected:
    void FormActivate() override;
    kv::MotsRapport MotsDuRapport() const override;
};

} // namespace kv::hd
