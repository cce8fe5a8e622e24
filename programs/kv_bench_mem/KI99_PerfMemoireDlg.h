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
    // The weak point finder's form: the tick marks the test under way, the second test is the
    // quick 12-size sweep, and the page never opens its results (AfficherGraphique cleared).
    void SetFormePointFaible(bool b);
    bool FormePointFaible() const { return formePointFaible_; }
    // Never in the weak point finder's form, even when AfficherGraphique is set again after it.
    bool MontreSesResultats() const override { return AfficherGraphique() && !formePointFaible_; }

    std::int32_t FIndice = 0;
    const kv::MesureDebitCopie& Mesure() const { return mesure_; }

private:
    kv::mem::NoyauxMemoire noyaux_;
    kv::MesureDebitCopie mesure_;
    bool formePointFaible_ = false;
};

} // namespace kv::mem
