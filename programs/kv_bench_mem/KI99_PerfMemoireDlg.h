#pragma once
// Test page of the memory benchmark: the copy rate, then the cache-level sweep, on the GUI
// thread, then the results page.
#include "common/KVPageTest.h"
#include "kernels/memory/MesureMemoire.h"

namespace kv::mem {

class TPerfMemoireDlg : public kv::TKVPageTest {
    Q_OBJECT
public:
    explicit TPerfMemoireDlg(kv::mem::NoyauxMemoire noyaux = kv::mem::NoyauxReels(), QWidget* parent = nullptr);

    void LancerTests() override;

    std::int32_t FIndice = 0;
    const kv::MesureDebitCopie& Mesure() const { return mesure_; }

private:
    kv::mem::NoyauxMemoire noyaux_;
    kv::MesureDebitCopie mesure_;
};

} // namespace kv::mem
