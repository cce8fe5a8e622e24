#pragma once
// Test page of the Windows Vista readiness expert: the processor, memory and hard disk tests in
// one run on the GUI thread, then the results page. Its class has the processor benchmark's
// name; the namespace keeps the two apart.
#include "common/KVPageTest.h"
#include "programs/commun_experts/MesureExperts.h"
#include "platform/KVRacines.h"

#include <cstdint>

namespace kv::vista {

class TPerfCPUDlg : public kv::TKVPageTest {
    Q_OBJECT
public:
    // racines: where the results page reads the installed memory.
    TPerfCPUDlg(kv::experts::NoyauxExperts noyaux, Racines racines, QWidget* parent = nullptr);

    // The three tests; the drive is checked before any of them. A drive that cannot be read, or
    // an error in a test, is said in a message box and ends the run (and the program when the
    // page was started from the introduction): no verdict is made from a test that did not run.
    void LancerTests() override;
    bool Reussi() const { return reussi_; }

    std::int32_t FIndiceCPU = 0;
    std::int32_t FIndiceMem = 0;
    std::int32_t FIndiceHD = 0;

private:
    void Enchainer();
    // Test n begins: its label bold and its bullet the only one shown.
    void Marquer(int n, const QString& statut);

    kv::experts::NoyauxExperts noyaux_;
    Racines racines_;
    bool reussi_ = false;
};

} // namespace kv::vista
