#pragma once
// Memory throughput kernel: the copy rate (1 600 copies of a 2 MiB block, timed with the
// millisecond tick counter) and the cache-level sweep (copy throughput for blocks of 1 KiB to
// 8 MiB, timed with the high-resolution counter, giving the L1, L2 and RAM rates).
//
// When the sweep's largest block fits in the last-level cache, the sweep measures one more, larger
// block for the RAM rate (see TailleBlocRAM).
//
// Every timed step is CopierBloc: a plain 32-bit word copy with the processor's string-move
// instruction (no vector registers, no non-temporal stores), the copy the published KV-mem
// reference values rest on.
//
// Rates are bytes per millisecond, except the copy rate, in KiB per millisecond.
// The kernel has no user interface; callers show progress between its steps.
#include "platform/KVHorloge.h"
#include "kernels/commun/KVClasse.h"
#include "kernels/commun/Real48.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace kv {

// --- constants ---------------------------------------------------------------------------------

inline constexpr std::size_t TailleTampon = 2'097'152;  // one copy buffer, bytes
inline constexpr int CopiesParPasse = 1'600;
inline constexpr long double KioParPasse = 3'276'800;   // 1 600 × 2 048 KiB
inline constexpr std::int32_t DiviseurIndiceMem = 42;   // reference constant of KV-mem
inline constexpr int NombreTailles = 14;                 // 1 KiB … 8 MiB
inline constexpr int NombreTaillesRapide = 12;           // 1 KiB … 2 MiB

// Size of the blocks of sweep entry k (1-based): 1024 × 2^(k−1) bytes.
constexpr std::size_t TailleBloc(int k) { return std::size_t(1024) << (k - 1); }

// --- program-wide results of the sweep ----------------------------------------------------------
// They start at 0, keep their values until the next sweep overwrites them, and are read by the
// results pages after the test.

// DebitsBlocs[k - 1] is the rate of entry k (blocks of TailleBloc(k) bytes).
extern std::array<std::int32_t, NombreTailles> DebitsBlocs;
extern std::int32_t DebitL1;
extern std::int32_t DebitL2;   // written only when the sweep finds a drop
extern std::int32_t DebitRAM;
// Size in bytes of the blocks DebitRAM was measured on: the sweep's largest, or the RAM block.
extern std::size_t BlocDebitRAM;

// Back to the values of a fresh process (all 0). For tests and for programs that measure twice.
void ReinitialiserDebits();

// --- the copy -----------------------------------------------------------------------------------

// Copies taille bytes with memmove semantics: taille / 4 32-bit words with the repeated
// string-move instruction, then the taille % 4 remaining bytes. Only when the destination
// overlaps the source from above does it run from the end downward; every other copy runs
// upward (the downward string move is several times slower on current processors, and which way
// two separate blocks lie in memory is the allocator's choice, not the benchmark's).
void CopierBloc(void* destination, const void* source, std::size_t taille);

// --- copy rate ----------------------------------------------------------------------------------

// Allocates buffers A and B (TailleTampon bytes each, cache-line aligned), writes 1, 2, 3 …
// 524 288 into A's 32-bit words and copies A into B one word at a time (a load and a store per
// word), so every page of both is touched before any timing. Buffers prepared earlier are freed
// first. Allocation failure raises kv::Erreur ("Mémoire insuffisante").
void PreparerTampons();
// 1 600 times CopierBloc of all of A into B. Nothing is timed inside. Raises kv::Erreur when
// the buffers are not prepared.
void PasseCopie();
// Frees B, then A. Harmless when nothing is prepared.
void LibererTampons();
// The buffers as 32-bit words while they exist (empty spans otherwise); owned by the kernel.
std::span<std::uint32_t> TamponA();
std::span<std::uint32_t> TamponB();

// KV-mem from a copy rate in KiB per ms: r × 100 / 42, × 0.5, × 0.11990407673860911, each step
// stored as a 6-byte real, then rounded half to even. Pure.
std::int32_t CalculerIndiceMem(std::int32_t debit);

// Classes of KV-mem (this ladder has "Assez bonnes performances" and no "Très bonnes").
inline constexpr PalierClasse EchelleMemoire[] = {
    {200, PerformancesExceptionnelles, 4},
    {90, ExcellentesPerformances, 3},
    {75, BonnesPerformances, 2},
    {45, AssezBonnesPerformances, 1},
    {SansSeuil, FaiblesPerformances, 0},
};

// What the copy-rate protocol needs from the outside, replaceable in tests.
struct OutilsDebitCopie {
    SourceTicks ticks = [] { return GetTickCount(); };
    std::function<void()> traiterMessages;          // lets the interface process its messages; may be empty
    std::function<void(unsigned ms)> dormir;        // empty: the real Sleep
    std::function<void()> passe;                    // empty: the real PasseCopie
};

struct MesureDebitCopie {
    std::uint32_t tempsMs = 0;  // the time kept (best of three, or the single run)
    Real48 debit;               // KiB per ms, 0 when tempsMs is 0
    std::int32_t indice = 0;    // CalculerIndiceMem(round(debit))
};

// Full protocol: PreparerTampons; three times (messages, Sleep 300 ms, timed PasseCopie); the
// smallest time; LibererTampons; rate and index.
MesureDebitCopie MesurerDebitCopie(const OutilsDebitCopie& outils = {});
// Short protocol: PreparerTampons; messages; Sleep 300 ms; one timed PasseCopie; LibererTampons.
MesureDebitCopie MesurerDebitCopieCourt(const OutilsDebitCopie& outils = {});

// --- cache-level sweep --------------------------------------------------------------------------

// The high-resolution counter and its frequency; an empty optional means "not available".
struct HorlogeFine {
    std::function<std::optional<std::int64_t>()> lire;
    std::function<std::optional<std::int64_t>()> frequence;
};
HorlogeFine HorlogeFineSysteme();

// The copy the sweep times; replaceable in tests.
using FonctionCopie = std::function<void(void* destination, const void* source, std::size_t taille)>;

// The block of the RAM rate. The sweep's largest block (8 MiB) sits in the last-level cache of
// many current processors, where its rate is the cache's, not the memory's. When it fits in the
// last-level cache (cache of 8 MiB or more), the RAM rate comes from one more block of four times
// that cache, rounded up to a whole MiB: the copy's source and destination then hold eight times
// the cache. A smaller cache leaves the 8 MiB block in charge (0: no more block). When the system
// reports no cache (some virtual machines), CacheDernierNiveauSuppose stands in for it, a common
// last-level cache of current desktop processors: such a machine gets a 128 MiB block rather than
// a cache rate.
inline constexpr std::uint64_t CacheDernierNiveauSuppose = std::uint64_t(32) << 20;
std::size_t TailleBlocRAM(std::optional<std::uint64_t> cacheDernierNiveau);
// Repetitions of the RAM block: at least as many bytes as the sweep copies for its largest size,
// so that its timing is as long, and at least 4 copies.
int RepetitionsBlocRAM(int repetitionsBalayage, std::size_t tailleBlocRAM);

// The 14-size sweep: calibration (1 000 copies of 2 MiB: 500 repetitions per size when they take
// 800 ms or more, else 2 000), then for each size fresh blocks, one untimed warm-up copy and the
// timed repetitions; then the post-processing. Writes DebitsBlocs, DebitL1, DebitL2, DebitRAM.
// tailleBlocRAM (from TailleBlocRAM), when not 0: after the 14 sizes, that block is timed the
// same way (fresh blocks, source written, untimed warm-up copy, RepetitionsBlocRAM copies) and
// its rate becomes DebitRAM; the table keeps its 14 entries. A RAM block that cannot be measured
// leaves DebitRAM at the largest size's entry.
// An unavailable counter (or frequency) skips the measurement; the post-processing still runs.
// A size whose elapsed time is zero counter ticks or less, or whose rate does not fit a signed
// 32-bit entry, is left at 0 ("not measured"); the levelling then gives it the rate of the next
// larger size.
// bruts, when given, receives the table as measured, before the post-processing.
void MesurerDebitsCache(std::size_t tailleBlocRAM = 0, std::array<std::int32_t, NombreTailles>* bruts = nullptr);
void MesurerDebitsCache(const HorlogeFine& horloge, const FonctionCopie& copier, std::size_t tailleBlocRAM = 0,
                        std::array<std::int32_t, NombreTailles>* bruts = nullptr);

// The weak point finder's 12-size sweep: no calibration, 200 repetitions, elapsed time from the
// low 32 bits of the two readings as a signed 32-bit difference, a time of 0 ms or less taken as
// 1 ms (a rate that then does not fit a signed 32-bit entry is left at 0); post-processing over
// entries 1 to 12, DebitRAM = entry 12. Entries 13 and 14 are left alone.
void MesurerDebitsCacheRapide();
void MesurerDebitsCacheRapide(const HorlogeFine& horloge, const FonctionCopie& copier);

// The post-processing alone, over the first nombreTailles entries of DebitsBlocs: levelling (each
// entry becomes the largest of itself and the larger sizes), DebitL1 = entry 1, DebitL2 = the
// first entry that falls by more than 30 % from the one before (unchanged when none does),
// DebitRAM = the last entry (BlocDebitRAM its size).
void TraiterDebits(int nombreTailles);

} // namespace kv
