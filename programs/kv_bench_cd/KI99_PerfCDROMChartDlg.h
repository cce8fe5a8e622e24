#pragma once
// Results page of the CD-ROM benchmark: KV-cd on the digit counter, class and stars, the four
// measurements, and the drive compared with eight reference drives.
#include "programs/commun_disques/KVPageResultatsDisque.h"

namespace kv::cd {

class TPerfCDROMChartDlg : public kv::TKVPageResultatsDisque {
    Q_OBJECT
public:
    explicit TPerfCDROMChartDlg(QWidget* parent = nullptr);
    // The report the page would write once shown with this index, written without it.
    static QStringList RapportSansPage(std::int32_t indice);

protected:
    void FormActivate() override;
};

} // namespace kv::cd
