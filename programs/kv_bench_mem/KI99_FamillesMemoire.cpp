// Reference tables of the memory results page, as measured at the time: captions keep their
// double spaces and spellings; values are KV-mem indices.
#include "programs/kv_bench_mem/KI99_FamillesMemoire.h"

#include <cstring>

namespace kv::mem {
namespace {

// Bar colour in $00BBGGRR form, used by six of the seven families.
constexpr std::uint32_t Reference = 0x009BA512;  // CouleurReference
// Blue, green and red bytes are equal, so this is a grey; only the Pentium III family uses it.
constexpr std::uint32_t Argent = 0x00C0C0C0;

// 486
constexpr LigneReference famille486[] = {
    {1, "FPM / 8K / 0K / 25MHz", 1.4},
    {2, "FPM / 8K / 128K / 25MHz", 1.8},
    {3, "FPM / 8K / 0K / 33MHz", 2.3},
    {4, "FPM / 8K / 128K / 33MHz", 2.5},
    {5, "FPM / 8K / 256K / 33MHz", 2.6},
    {6, "FPM / 8K / 256K / 40MHz", 3.0},
};

// Pentium
constexpr LigneReference famillePentium[] = {
    {1, "FPM / 16K / 0K / 60 Mhz", 3.8},
    {2, "FPM / 16K / 0K / 66 MHz", 4.4},
    {3, "FPM / 16K / 512K / 66 Mhz", 5.0},
    {4, "EDO / 16K / 0K / 66 MHz", 5.4},
    {5, "EDO / 16K / 512K / 66 MHz", 6.0},
    {6, "SD-RAM / 32K / 512K / 66MHz", 6.6},
};

// Pentium II
constexpr LigneReference famillePentiumII[] = {
    {1, "SD-RAM / 32K / 0K / 66 MHz", 6.0},
    {2, "SD-RAM / 32K / 128K / 66MHz", 6.6},
    {3, "SD-RAM / 32K / 128K / 66MHz", 7.8},
    {4, "SD-RAM / 32K / 512K / 66MHz", 8.0},
    {5, "SD-RAM / 32K / 512K / 100MHz", 11.1},
};

// Pentium III
constexpr LigneReference famillePentiumIII[] = {
    {1, "SD-RAM / 32K / 512K / 66MHz", 8.0},
    {2, "SD-RAM / 32K / 512K / 100MHz", 11.1},
    {3, "SD-RAM / 32K / 256K FS / 100MHz", 11.8},
    {4, "SD-RAM / 32K / 256K FS / 133MHz", 15.9},
    {5, "P3 RD-RAM / 32K / 256K FS / 133Mhz", 18.1},
    {6, "P4 SD-RAM / 12+8K / 256K FS / 400Mhz", 42},
};

// Pentium 4
constexpr LigneReference famillePentium4[] = {
    {1, "P4 SD-RAM / 12+8K / 256K FS / 400Mhz", 42},
    {2, "P4 RD-RAM / 12+8K / 256K FS / 400Mhz", 85},
    {3, "P4B RD-RAM4200 / 12+8K / 512K FS / 533Mhz", 124},
    {4, "P4C HT / Dual DDR 400 / 12+8K / 512K FS / 800Mhz", 157},
    {5, "P4 550 3.4Ghz / Dual DDR 400 / 32K / 1024 Ko  / 800Mhz", 163},
    {6, "P4 550 3.4Ghz / Dual DDR 400 / 32K / 1024 Ko  / 800Mhz", 163},
    {7, "Duo T2300 / DDR2 / 32K / 2048 Ko  / 667Mhz DDR2", 180},
    {8, "P4 670 3.8 Ghz / DDR2 PC5400 / 128K / 2048 Ko  / 800 Mhz", 225},
    {9, "Core 2 Duo 6600 2.2 Ghz / DDR2 PC4200 / 64K / 4096 Ko  / 1066 Mhz", 491},
    {10, "Core 2 Duo 6600 2.2 Ghz / DDR2 PC6400 Dual Channel / 64K / 4096 Ko  / 1066 Mhz", 713},
};

// Duron/Athlon
constexpr LigneReference familleAthlon[] = {
    {1, "SD-RAM / 128K / 64K  (Duron, 200Mhz)", 21},
    {2, "SD-RAM / 128K / 256K  (Athlon T-Bird, 200Mhz)", 29},
    {3, "DDR SDRAM / 128K / 256K  (Athlon T-Bird, 266Mhz, KT266)", 34},
    {4, "DDR SDRAM / 128K / 256K  (Athlon XP, 266Mhz, KT266)", 38},
    {5, "DDR PC2100 / 128K / 256K  (Athlon XP, 266Mhz, KT333 )", 45},
    {6, "DDR PC2700 / 128K / 256K  (Athlon XP, 266Mhz, KT333)", 46},
    {7, "DDR PC3200 / 128K / 256K  (Athlon XP, 333Mhz, nForce2)", 52},
    {8, "Dual-DDR  / 128K / 512K  (Barton, FSB 333Mhz, nForce2)", 73},
    {9, "DDR PC3200 / 128K / 512K  (Barton, FSB 400Mhz, nForce2)", 80},
};

// Athlon64 / Athlon X2
constexpr LigneReference familleAthlon64[] = {
    {1, "DDR PC3200 / 128K / 256K  (Athlon XP, 333Mhz, nForce2)", 52},
    {2, "Dual-DDR  / 128K / 512K  (Barton, FSB 333Mhz, nForce2)", 73},
    {3, "DDR PC3200 / 128K / 512K  (Barton, FSB 400Mhz, nForce2)", 80},
    {4, "DDR PC3200 / 128K / 512K  (Athlon64, FSB 400Mhz, nForce3 250)", 100},
    {5, "DDR PC3200 Dual / 128K / 1 M (Athlon64 San-Diego, nForce4 SLI)", 137},
    {6, "DDR PC4000 / 128K / 512K  (Athlon X2, FSB 400Mhz, nForce4 ultra)", 150},
};
// Columns: radio name, radio caption, handler name, family name for the heading, bar colour,
// reference rows, and the tested machine's row. In each family that row is one past the last
// reference: Athlon has nine rows and uses row 10, Pentium 4 has ten rows and uses row 11. Since
// row 1 is the bottom, the tested bar sits on top. Array order sets the radio buttons' order and,
// through PlacesRadios on the results page, their grid cells. Some machines appear in two
// families: the last Pentium III row is also the first Pentium 4 row, and the first three Athlon64
// rows repeat the last three Athlon rows.
constexpr FamilleMemoire Familles[] = {
    {"RadioAthlon", "Duron / Athlon / XP / Barton", "ButtonAthlonClick", "Duron/Athlon", Reference, familleAthlon, 10},
    {"RadioButton1", "Athlon64 / Athlon X2", "ButtonAthlon64Click", "Athlon64 / Athlon X2", Reference, familleAthlon64, 7},
    {"RadioP3", "Pentium 4 / Core Duo", "Pentium4Click", "Pentium 4", Reference, famillePentium4, 11},
    {"RadioButton2", "Pentium III", "RadioButton2Click", "Pentium III", Argent, famillePentiumIII, 7},
    {"RadioP2", "Pentium II", "CompareToPentiumIIClick", "Pentium II", Reference, famillePentiumII, 6},
    {"RadioP", "Pentium", "CompareToPentiumClick", "Pentium", Reference, famillePentium, 7},
    {"Radio486", "486", "CompareTo486Click", "486", Reference, famille486, 7},
};

} // namespace

// Returns a span over the static table of seven families. It stays valid for the whole run, so
// callers may keep references into it; the results page's radio handlers do.
std::span<const FamilleMemoire> FamillesMemoire()
{
    return Familles;
}

// Linear search that compares names with strcmp. The first match wins, and the pointer returned
// points into the static table, so it stays valid for the whole run.
const FamilleMemoire* FamilleParRadio(const char* radio)
{
    for (const FamilleMemoire& f : Familles) {
        if (std::strcmp(f.radio, radio) == 0)
            return &f;
    }
    // Returned for a name absent from the table. The results page dereferences the result without
    // a check, but only for "RadioAthlon", which the table holds.
    return nullptr;
}

} // namespace kv::mem
