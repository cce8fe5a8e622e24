// The memory test page as the weak point finder runs it.
#include "programs/commun_pages/PagesEnchainees.h"
#include "programs/kv_bench_mem/KI99_PerfMemoireDlg.h"

namespace kv::pages {

namespace {

// Adapts the memory test page to the PageEnchainee interface; the page is held by value, so it
// lives exactly as long as this object.
class PageMemoire final : public PageEnchainee {
public:
    explicit PageMemoire(kv::mem::NoyauxMemoire noyaux) : page_(std::move(noyaux)) {}

    kv::TKVPageTest& Page() override { return page_; }
    void Montrer() override
    {
        // The page is switched to its weak-point-finder form before every show.
        page_.SetFormePointFaible(true);
        page_.show();
    }
    // The index is read straight from the page's FIndice field.
    std::int32_t Indice() const override { return page_.FIndice; }

private:
    kv::mem::TPerfMemoireDlg page_;
};

} // namespace

// The kernels are moved into the page, so a caller can hand over fake ones.
std::unique_ptr<PageEnchainee> PageMemoirePointFaible(kv::mem::NoyauxMemoire noyaux)
{
    return std::make_unique<PageMemoire>(std::move(noyaux));
}

} // namespace kv::pages
