#pragma once
// Test page of the global performance program: the processor, memory, hard disk and 2D tests in
// one run on the GUI thread, then the results page.
#include "common/KVPageTest.h"
#include "programs/commun_experts/MesureExperts.h"

#include <cstdint>

namespace kv::global {

class TPerfGlobalesDlg : public kv::TKVPageTest {
    Q_OBJECT
public:
    explicit TPerfGlobalesDlg(kv::experts::NoyauxExperts noyaux, QWidget* parent = nullptr);

    // The four tests; the drive is checked before any of them. A drive that cannot be read, or an
    // error in a test, is said in a message box and ends the run (and the program when the page
    // was started from the introduction): no KV-mark is made from a test that did not run.
    void LancerTests() override;
    bool Reussi() const { return reussi_; }

    std::int32_t FIndiceALU = 0;
    std::int32_t FIndiceFPU = 0;
    std::int32_t FIndiceCPU = 0;

private:
    void Enchainer();

    kv::experts::NoyauxExperts noyaux_;
    bool reussi_ = false;
};

} // namespace kv::global
