#pragma once
// A benchmark's test page as a program that chains several tests runs it (the weak point finder):
// the page, shown in the form such a run wants, run, and its index read back. Each benchmark makes
// its own page (the factories below live in its pages library), so the chaining program reaches
// the pages through this interface and links their libraries.
#include "common/KVPageTest.h"
#include "kernels/cpu/MesureCPU.h"
#include "kernels/disk/MesureHD.h"
#include "kernels/memory/MesureMemoire.h"

#include <cstdint>
#include <memory>

namespace kv::pages {

class PageEnchainee {
public:
    virtual ~PageEnchainee() = default;

    virtual kv::TKVPageTest& Page() = 0;
    // Puts the page in its chained form and shows it; the run follows with Lancer.
    virtual void Montrer() = 0;
    // The page's run; it closes the page itself and never opens its results page.
    void Lancer() { Page().LancerTests(); }
    // The index of the last run, and whether that run produced one.
    virtual std::int32_t Indice() const = 0;
    virtual bool Reussi() const { return true; }
};

// The processor page: the bullet marks the test under way.
std::unique_ptr<PageEnchainee> PageProcesseur(kv::cpu::NoyauxCPU noyaux);
// The memory page in its weak point form (the quick sweep).
std::unique_ptr<PageEnchainee> PageMemoirePointFaible(kv::mem::NoyauxMemoire noyaux);
// The hard disk page on drive `code`: no choice is offered. Not successful when the drive could
// not be measured (the page has said why).
std::unique_ptr<PageEnchainee> PageDisque(kv::hd::NoyauxHD noyaux, std::uint8_t code);

} // namespace kv::pages
