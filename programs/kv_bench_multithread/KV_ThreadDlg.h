#pragma once
// Test page of the multithread benchmark: the four steps (one thread three times, then 2, 4 and
// 8 simultaneous threads) with their bold label, bullets and status text. The GUI thread only
// shows the step and waits for the threads.
#include "common/KVPageTest.h"
#include "kernels/multithread/MesureMultiThread.h"

#include <functional>

namespace kv::mt {

class TThreadDlg : public kv::TKVPageTest {
    Q_OBJECT
public:
    explicit TThreadDlg(QWidget* parent = nullptr);

    // The kernel of the n-th thread created (tests give instant ones); empty: the real kernel.
    void DefinirNoyaux(std::function<kv::mt::NoyauDhrystone(int numero)> noyaux,
                       double parametre = kv::mt::ParametreDhrystone);

    // Shows the state of step n (1..4): its label bold, the bullets of the steps before it,
    // its status text; then a repaint and one pass of pending messages.
    void AfficherEtape(int n);
    int Etape() const { return etape_; }

    // Steps 1 to 4 into kv::mt::ResultatsThreads, then the page hides and closes itself.
    void LancerTests() override;

private:
    std::function<kv::mt::NoyauDhrystone(int)> noyaux_;
    double parametre_ = kv::mt::ParametreDhrystone;
    int etape_ = 0;
};

} // namespace kv::mt
