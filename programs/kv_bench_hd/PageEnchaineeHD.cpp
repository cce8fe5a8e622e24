// The hard disk test page as a chained run shows it.
#include "programs/commun_pages/PagesEnchainees.h"
#include "programs/kv_bench_hd/KI99_PerfHDDlg.h"

namespace kv::pages {

namespace {

// Adapts the hard disk test page to a chained run. The page is owned here, and the drive code
// given at construction is applied each time the page is shown.
class PageHD final : public PageEnchainee {
public:
    PageHD(kv::hd::NoyauxHD noyaux, std::uint8_t code) : page_(std::move(noyaux)), code_(code) {}

    kv::TKVPageTest& Page() override { return page_; }
    void Montrer() override
    {
        page_.SetDisque(code_);
        // The results chart is turned off before the page shows in a chained run.
        page_.SetAfficherGraphique(false);
        page_.show();
    }
    // Reads 0 after a refused drive or before any run, since LancerTests clears the measures
    // first.
    std::int32_t Indice() const override { return page_.Mesures().indice; }
    bool Reussi() const override { return page_.Reussi(); }

private:
    kv::hd::TPerfHDDlg page_;
    std::uint8_t code_;
};

} // namespace

std::unique_ptr<PageEnchainee> PageDisque(kv::hd::NoyauxHD noyaux, std::uint8_t code)
{
    return std::make_unique<PageHD>(std::move(noyaux), code);
}

} // namespace kv::pages
