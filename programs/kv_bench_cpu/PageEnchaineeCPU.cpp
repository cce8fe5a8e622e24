// The processor test page as a chained run shows it.
#include "programs/commun_pages/PagesEnchainees.h"
#include "programs/kv_bench_cpu/KI99_PerfCPUDlg.h"

namespace kv::pages {

namespace {

class PageCPU final : public PageEnchainee {
public:
    // Takes the core set by value and moves it into the test page it owns, so the wrapper and its
    // page live and die together.
    explicit PageCPU(kv::cpu::NoyauxCPU noyaux) : page_(std::move(noyaux)) {}

    kv::TKVPageTest& Page() override { return page_; }
    // In a chained run the page is shown with its graph turned off.
    void Montrer() override
    {
        page_.SetAfficherGraphique(false);
        page_.SetPuceEnCours(true);
        page_.show();
    }
    // The chain reads its index from the page's FIndiceCPU field.
    std::int32_t Indice() const override { return page_.FIndiceCPU; }

private:
    kv::cpu::TPerfCPUDlg page_;
};

} // namespace

std::unique_ptr<PageEnchainee> PageProcesseur(kv::cpu::NoyauxCPU noyaux)
{
    return std::make_unique<PageCPU>(std::move(noyaux));
}

} // namespace kv::pages
