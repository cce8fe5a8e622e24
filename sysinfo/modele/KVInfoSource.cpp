#include "sysinfo/modele/KVInfoPages.h"

namespace kv::sysinfo {

namespace {

// Placeholder until the collectors exist: one empty model.
class SourceVide final : public SourceInfos {
public:
    bool DejaRassemble() const override { return rassemble_; }
    void Rassembler() override { rassemble_ = true; }
    LignesPage Lignes(Page) const override { return {}; }

private:
    bool rassemble_ = false;
};

} // namespace

std::unique_ptr<SourceInfos> CreerSourceMachine(const Racines&)
{
    return std::make_unique<SourceVide>();
}

} // namespace kv::sysinfo
