#pragma once
// Test page of the hard disk benchmark: identification of the drive, then the four measurements
// on the GUI thread, then the results page. A drive that cannot be measured is reported in a
// message box and gives no index.
#include "common/KVPageTestProgression.h"
#include "kernels/disk/MesureHD.h"

#include <cstdint>

namespace kv::hd {

class TPerfHDDlg : public kv::TKVPageTestProgression {
    Q_OBJECT
public:
    explicit TPerfHDDlg(kv::hd::NoyauxHD noyaux, QWidget* parent = nullptr);

    void SetDisque(std::uint8_t code) { FDisque = code; }
    std::uint8_t Disque() const { return FDisque; }
    // Runs the five steps. When the drive cannot be measured: message box, no index, and (when the
    // results page was asked for, i.e. in the hard disk program itself) the program ends.
    void LancerTests() override;

    const kv::hd::NoyauxHD& Noyaux() const { return noyaux_; }
    // Whether the last run produced an index.
    bool Reussi() const { return reussi_; }
    const kv::hd::MesuresHD& Mesures() const { return mesures_; }

private:
    kv::hd::NoyauxHD noyaux_;
    std::uint8_t FDisque = 128;
    kv::hd::MesuresHD mesures_;
    bool reussi_ = false;
};

} // namespace kv::hd
