#pragma once
// Introduction page of the weak point finder (the main window). "&Suivant >" runs the whole
// analysis: the drive and the display are checked first, then the processor, memory and hard disk
// test pages of the benchmarks and the 2D test window run one after the other, and the results
// page shows the judgement. A drive that cannot be read, a missing display or an error in a test
// is said in a message box and ends the program: no weak point is drawn from a test that failed.
//
// The processor benchmark has its own TPerfCPUInfoDlg (kv::cpu); this one is the expert's.
#include "common/KVPageIntro.h"
#include "common/KVRefus.h"
#include "programs/commun_experts/MesureExperts.h"
#include "programs/commun_pages/PagesEnchainees.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace kv::weakpoint {

struct IndicesMesures {
    std::int32_t cpu = 0, mem = 0, hd = 0, video2D = 0;
};

class TPerfCPUInfoDlg : public kv::TKVPageIntro {
    Q_OBJECT
public:
    // The test pages are created here, in the order the program has always created them, and run
    // on these measurements.
    explicit TPerfCPUInfoDlg(kv::experts::NoyauxExperts noyaux, QWidget* parent = nullptr);
    ~TPerfCPUInfoDlg() override;

    // The benchmarks' own test pages.
    kv::TKVPageTest& PerfCPUDlg() const { return cpu_->Page(); }
    kv::TKVPageTest& PerfMemoireDlg() const { return mem_->Page(); }
    kv::TKVPageTest& PerfHDDlg() const { return hd_->Page(); }
    // Whether the last analysis reached its results page.
    bool Reussi() const { return reussi_; }

private:
    // The chained run of "&Suivant >": the checks, the four tests, the results page, the end.
    void Enchainer();
    // The four tests, each page shown, run and closed by itself. Nothing when the hard disk page
    // could not measure (it has said why). Throws what a test throws.
    std::optional<IndicesMesures> Mesurer();
    // The end after a failure: every page put away, default cursor, the message (none when
    // `texte` is empty; the default error box when `titre` is), then the program ends.
    void Terminer(const kv::Refus& refus);

    kv::experts::NoyauxExperts noyaux_;
    std::unique_ptr<kv::pages::PageEnchainee> cpu_;
    std::unique_ptr<kv::pages::PageEnchainee> mem_;
    std::unique_ptr<kv::pages::PageEnchainee> hd_;
    bool reussi_ = false;
};

} // namespace kv::weakpoint
