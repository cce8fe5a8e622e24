#pragma once
// The measurements of the programs that chain several tests in one run: the processor's ALU and
// FPU, the short copy-rate protocol and the quick cache sweep, the disk's readiness check and
// its average access and transfer on the first drive, the 2D test window without its results.
// Each reaches the pages through this struct, so a test gives instant fakes.
#include "kernels/cpu/MesureCPU.h"
#include "kernels/disk/MesureHD.h"
#include "kernels/memory/KI99_PerfMemoire.h"
#include "kernels/memory/MesureMemoire.h"
#include "kernels/video2d/KVCanevasVideo.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kv::experts {

// The first physical drive, as these programs address it.
inline constexpr std::uint8_t CodeDisque = 128;

struct NoyauxExperts {
    kv::cpu::NoyauxCPU cpu;
    // The short copy-rate protocol; the argument lets the interface process its messages.
    std::function<MesureDebitCopie(std::function<void()> traiterMessages)> debitCopieCourt;
    // The full copy-rate protocol (three timed passes, the best kept): the weak point finder's.
    std::function<MesureDebitCopie(std::function<void()> traiterMessages)> debitCopie;
    // The weak point finder's 12-size sweep (writes DebitsBlocs, DebitL1, DebitL2, DebitRAM).
    std::function<void()> debitsCacheRapide;
    // verifier, accesMoyen and transfertMoyen are the ones these programs call.
    kv::hd::NoyauxHD hd;
    // Shows the 2D test window, runs its three tests and hides it; no results page. Returns
    // KV-video2D (also left in IndiceVideo2D). Throws kv::Erreur without a usable display.
    std::function<std::int32_t()> video2D;
    // Why the 2D test window cannot open (French), empty when it can: checked before the first
    // test, so that a run without a display does not end after minutes of measurements.
    std::function<std::string()> verifierAffichage;
};

// The real measurements on these drives; the 2D window draws the given workload.
NoyauxExperts NoyauxReels(TableDisques disques, ChargeVideo2D charge = {});

// KV-cpu as the processor benchmark computes it (ALU test, then FPU test).
kv::cpu::MesuresCPU MesurerProcesseur(const NoyauxExperts& n);
// The memory page's measurements in the weak point finder: the full protocol, the quick sweep.
kv::mem::NoyauxMemoire NoyauxMemoirePointFaible(const NoyauxExperts& n);

// KV-mem from the short protocol: one timed pass.
std::int32_t MesurerMemoireCourte(const NoyauxExperts& n, std::function<void()> traiterMessages);
// Why the first drive cannot be measured (French), empty when it can.
std::string VerifierDisque(const NoyauxExperts& n);
// KV-hd from the average access time and the average transfer rate of the first drive.
struct MesuresDisqueMoyennes {
    std::int32_t tempsAccesMoyen = 0;     // ms
    std::int32_t tauxTransfertMoyen = 0;  // Ko/s
    std::int32_t indice = 0;
};
MesuresDisqueMoyennes MesurerDisqueMoyen(const NoyauxExperts& n);

} // namespace kv::experts
