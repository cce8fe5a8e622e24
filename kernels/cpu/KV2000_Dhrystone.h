#pragma once
// Dhrystone 2.1, the integer workload of the processor benchmark. All of the kernel's variables
// live in one EtatDhrystone: the processor benchmark uses a single instance through Dhrystone(),
// the multithread benchmark gives each thread its own instance.
#include "platform/KVHorloge.h"

#include <cstdint>

namespace kv {

enum class Enumeration : std::uint8_t { Ident_1 = 0, Ident_2 = 1, Ident_3 = 2, Ident_4 = 3, Ident_5 = 4 };

// A string[30]: one length byte, then 30 characters (not zero-terminated).
struct ChaineDhrystone {
    std::uint8_t Longueur;
    char Car[30];
};
static_assert(sizeof(ChaineDhrystone) == 31);

// The record is the 40-byte record of the 32-bit reference build: the link is a 32-bit reference into
// the state's own records (0 = nil, 1 = Next_Ptr_Glob^, 2 = Ptr_Glob^), not a 64-bit pointer, so
// a whole-record copy still moves 40 bytes.
struct EnregistrementDhrystone {
    std::uint32_t Ptr_Comp;
    std::uint8_t Discr;
    Enumeration Enum_Comp;
    std::uint8_t Int_Comp;
    ChaineDhrystone Str_Comp;
};
static_assert(sizeof(EnregistrementDhrystone) == 40);

// Every variable of the kernel, with the published names. Arrays are 1-based in the published
// program: Arr_1_Glob[i - 1], Arr_2_Glob[i - 1][j - 1].
struct DonneesDhrystone {
    EnregistrementDhrystone* Ptr_Glob = nullptr;
    EnregistrementDhrystone* Next_Ptr_Glob = nullptr;
    std::int32_t Int_Glob = 0;
    bool Bool_Glob = false;
    char Ch_1_Glob = 0;
    char Ch_2_Glob = 0;
    std::int32_t Arr_1_Glob[50] = {};
    std::int32_t Arr_2_Glob[50][50] = {};
    std::uint8_t Int_1_Loc = 0;
    std::uint8_t Int_2_Loc = 0;
    std::uint8_t Int_3_Loc = 0;
    Enumeration Enum_Loc = Enumeration::Ident_1;
    ChaineDhrystone Str_1_Loc = {};
    ChaineDhrystone Str_2_Loc = {};
    std::int32_t Run_Index = 0;
    std::int32_t Number_Of_Runs = 0;
    std::uint32_t Begin_Time = 0;
    std::uint32_t End_Time = 0;
    std::uint32_t User_Time = 0;
    // The two records of the run; Ptr_Glob and Next_Ptr_Glob point here, so they live (and die)
    // with the state instead of leaking two records per call.
    EnregistrementDhrystone Enregistrements[2] = {};
};

class EtatDhrystone {
public:
    EtatDhrystone() = default;
    // The records point into the object itself: a copy would point into the object it came from.
    EtatDhrystone(const EtatDhrystone&) = delete;
    EtatDhrystone& operator=(const EtatDhrystone&) = delete;

    // Runs the loop NombreDeRuns(x) times, timed by `source`; Dhrystones per second.
    // Throws ErreurDivisionParZero when the clock shows no elapsed time.
    double Executer(double x, const SourceTicks& source);
    // Same with an explicit run count (measurement tools).
    double ExecuterRuns(std::int32_t nombreDeRuns, const SourceTicks& source);

    const DonneesDhrystone& Donnees() const { return d_; }
    // 1-based, as in the published program.
    std::int32_t Arr_1_Glob(int i) const { return d_.Arr_1_Glob[i - 1]; }
    std::int32_t Arr_2_Glob(int i, int j) const { return d_.Arr_2_Glob[i - 1][j - 1]; }

private:
    DonneesDhrystone d_;
};

// Round((x / 3 + 1) * 200), half to even, as a 32-bit count: 200000 gives 13 333 533.
std::int32_t NombreDeRunsDhrystone(double x);

// (1000 / elapsed) * runs in extended precision. Throws ErreurDivisionParZero for 0 ms.
double TauxDhrystone(std::int32_t nombreDeRuns, std::uint32_t ecouleMs);

// The processor benchmark's entry: the process-wide instance timed by GetTickCount.
// Not reentrant (GUI thread only); threads use their own EtatDhrystone.
double Dhrystone(double x);

} // namespace kv
