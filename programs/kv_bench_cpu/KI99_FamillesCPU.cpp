// Tables des processeurs de référence, recopiées telles que mesurées à l'époque :
// les libellés gardent leurs doubles espaces, parenthèses manquantes et espaces finales,
// et les listes ALU/FPU ont leur propre ordre (triées sur leur propre indice).
#include "programs/kv_bench_cpu/KI99_FamillesCPU.h"

#include <cstring>

namespace kv::cpu {
namespace {

// Bar colour of the Pentium, Pentium II and Pentium III families; the other eight families use
// Argent.
constexpr std::uint32_t CouleurReference = 0x009BA512;
// Bar colour of the Celeron, Pentium 4 and Core Duo families and of the last five entries of
// familles.
constexpr std::uint32_t Argent = 0x00C0C0C0;

// --- Pentium ---
constexpr BarreReference pentiumGeneral[] = {
    {1, "Pentium 90Mhz  (EDO60-i430TX)", 3},
    {2, "Pentium 133Mhz  (EDO66-i430TX)", 5},
    {3, "Pentium 166Mhz  (EDO66-i430TX)", 6},
    {4, "Pentium 200Mhz  (EDO66-i430TX)", 7},
    {5, "Pentium MMX 200Mhz  (EDO66-i430TX)", 7},
    {6, "Pentium Pro 200Mhz  (EDO66-i440)", 8},
};
// Identical to pentiumGeneral: same six labels, same order and same values 3, 5, 6, 7, 7, 8.
constexpr BarreReference pentiumALU[] = {
    {1, "Pentium 90Mhz  (EDO60-i430TX)", 3},
    {2, "Pentium 133Mhz  (EDO66-i430TX)", 5},
    {3, "Pentium 166Mhz  (EDO66-i430TX)", 6},
    {4, "Pentium 200Mhz  (EDO66-i430TX)", 7},
    {5, "Pentium MMX 200Mhz  (EDO66-i430TX)", 7},
    {6, "Pentium Pro 200Mhz  (EDO66-i440)", 8},
};
// Same labels and order as the general list, but positions 2 to 5 are one lower: 4, 5, 6, 6
// against 5, 6, 7, 7.
constexpr BarreReference pentiumFPU[] = {
    {1, "Pentium 90Mhz  (EDO60-i430TX)", 3},
    {2, "Pentium 133Mhz  (EDO66-i430TX)", 4},
    {3, "Pentium 166Mhz  (EDO66-i430TX)", 5},
    {4, "Pentium 200Mhz  (EDO66-i430TX)", 6},
    {5, "Pentium MMX 200Mhz  (EDO66-i430TX)", 6},
    {6, "Pentium Pro 200Mhz  (EDO66-i440)", 8},
};

// --- Celeron ---
constexpr BarreReference celeronGeneral[] = {
    {1, "Celeron 500Mhz  (SDRAM100-i810E)", 18},
    {2, "Celeron 633Mhz  (SDRAM100-i815E)", 26},
    {3, "Celeron 667Mhz  (SDRAM100-i815E)", 27},
    {4, "Celeron 700Mhz  (SDRAM100-i815E)", 29},
    {5, "Celeron 800Mhz  (SDRAM100-i815E)", 33},
};
// Identical to celeronGeneral, values 18 to 33.
constexpr BarreReference celeronALU[] = {
    {1, "Celeron 500Mhz  (SDRAM100-i810E)", 18},
    {2, "Celeron 633Mhz  (SDRAM100-i815E)", 26},
    {3, "Celeron 667Mhz  (SDRAM100-i815E)", 27},
    {4, "Celeron 700Mhz  (SDRAM100-i815E)", 29},
    {5, "Celeron 800Mhz  (SDRAM100-i815E)", 33},
};
// Differs from the other two Celeron lists only at position 3, where the 667 MHz part scores 28
// instead of 27.
constexpr BarreReference celeronFPU[] = {
    {1, "Celeron 500Mhz  (SDRAM100-i810E)", 18},
    {2, "Celeron 633Mhz  (SDRAM100-i815E)", 26},
    {3, "Celeron 667Mhz  (SDRAM100-i815E)", 28},
    {4, "Celeron 700Mhz  (SDRAM100-i815E)", 29},
    {5, "Celeron 800Mhz  (SDRAM100-i815E)", 33},
};

// --- Pentium II ---
constexpr BarreReference pentiumIIGeneral[] = {
    {1, "Pentium II 233Mhz  (SDRAM66-i440BX)", 10},
    {2, "Pentium II 266Mhz  (SDRAM66-i440BX)", 11},
    {3, "Pentium II 300Mhz  (SDRAM66-i440BX)", 12},
    {4, "Pentium II 350Mhz  (SDRAM100-i440BX)", 15},
    {5, "Pentium II 400Mhz  (SDRAM100-i440BX)", 17},
};
// Identical to pentiumIIGeneral, values 10 to 17.
constexpr BarreReference pentiumIIALU[] = {
    {1, "Pentium II 233Mhz  (SDRAM66-i440BX)", 10},
    {2, "Pentium II 266Mhz  (SDRAM66-i440BX)", 11},
    {3, "Pentium II 300Mhz  (SDRAM66-i440BX)", 12},
    {4, "Pentium II 350Mhz  (SDRAM100-i440BX)", 15},
    {5, "Pentium II 400Mhz  (SDRAM100-i440BX)", 17},
};
// Same order as the general list. Positions 1, 4 and 5 are lower (9, 13, 15 against 10, 15, 17),
// while positions 2 and 3 are equal.
constexpr BarreReference pentiumIIFPU[] = {
    {1, "Pentium II 233Mhz  (SDRAM66-i440BX)", 9},
    {2, "Pentium II 266Mhz  (SDRAM66-i440BX)", 11},
    {3, "Pentium II 300Mhz  (SDRAM66-i440BX)", 12},
    {4, "Pentium II 350Mhz  (SDRAM100-i440BX)", 13},
    {5, "Pentium II 400Mhz  (SDRAM100-i440BX)", 15},
};

// --- Pentium III ---
constexpr BarreReference pentiumIIIGeneral[] = {
    {1, "Pentium III 600E  (SDRAM100-i440BX)", 25},
    {2, "Pentium III 600EB  (SDRAM133-i815EP)", 25},
    {3, "Pentium III-M 650  (SDRAM100-i440BX)", 25},
    {4, "Pentium III 700E  (SDRAM100-Via 133A)", 29},
    {5, "Pentium III 800EB  (SDRAM133-i815EP)", 33},
    {6, "Pentium III 933EB  (SDRAM133-Via 133A)", 39},
    {7, "Pentium III 1 GHz EB  (SDRAM133-i815EP)", 42},
};
// Same labels and order as the general list; only position 4, the 700E, differs, at 30 instead of
// 29.
constexpr BarreReference pentiumIIIALU[] = {
    {1, "Pentium III 600E  (SDRAM100-i440BX)", 25},
    {2, "Pentium III 600EB  (SDRAM133-i815EP)", 25},
    {3, "Pentium III-M 650  (SDRAM100-i440BX)", 25},
    {4, "Pentium III 700E  (SDRAM100-Via 133A)", 30},
    {5, "Pentium III 800EB  (SDRAM133-i815EP)", 33},
    {6, "Pentium III 933EB  (SDRAM133-Via 133A)", 39},
    {7, "Pentium III 1 GHz EB  (SDRAM133-i815EP)", 42},
};
// Positions 2 and 3 carry the 650 and 600EB labels in the opposite order from the other two lists,
// so a position does not name the same processor in every list of this family. The values here run
// 25, 24, 25, 28, 33, 36, 42.
constexpr BarreReference pentiumIIIFPU[] = {
    {1, "Pentium III 600E  (SDRAM100-i440BX)", 25},
    {2, "Pentium III-M 650  (SDRAM100-i440BX)", 24},
    {3, "Pentium III 600EB  (SDRAM133-i815EP)", 25},
    {4, "Pentium III 700E  (SDRAM100-Via 133A)", 28},
    {5, "Pentium III 800EB  (SDRAM133-i815EP)", 33},
    {6, "Pentium III 933EB  (SDRAM133-Via 133A)", 36},
    {7, "Pentium III 1 GHz EB  (SDRAM133-i815EP)", 42},
};

// --- Pentium 4 ---
constexpr BarreReference pentium4General[] = {
    {1, "Pentium 4-M - 1,6 GHz  (SDRAM133-i845)", 47},
    {2, "Pentium 4 - 1,6 GHz  (SDRAM133-i845)", 48},
    {3, "Pentium 4 - 2 GHz  (SDRAM133-i845)", 60},
    {4, "Pentium 4B - 2,53 GHz  (PC2100-i845E)", 71},
    {5, "Pentium 4C HT - 2,4 GHz  (PC3200-i875P)", 78},
    {6, "Pentium 4C HT - 2,8 GHz  (PC3200-i875P)(@800Mhz)", 85},
    {7, "Pentium 4 540 - 3,2 GHz  (prescott-i925)", 87},
    {8, "Pentium 4 HT - 3,06 GHz  (PC3200-i875P) (@533Mhz)", 89},
    {9, "Pentium 4C HT - 3,2 GHz  (DualDDR-i865PE)(@800Mhz)", 93},
    {10, "Pentium 4 560 - 3,6 GHz  (DDR2-i925X)(@800Mhz)", 98},
    {11, "Pentium D 960 - 3,6 GHz  (DDR2-P965)(@800Mhz)", 101},
    {12, "Pentium 4 650 - 3,4 GHz 2Mo L2 (DDR2-i925X)(@800Mhz)", 104},
};
// Twelve entries like the general list, but two pairs trade places: the 3,06 GHz and 540 parts at
// 7 and 8, and the D 960 and 560 at 10 and 11. As a result, the values rise steadily from position
// 2, going from 48 up to 109.
constexpr BarreReference pentium4ALU[] = {
    {1, "Pentium 4-M - 1,6 GHz  (SDRAM133-i845)", 50},
    {2, "Pentium 4 - 1,6 GHz  (SDRAM133-i845)", 48},
    {3, "Pentium 4 - 2 GHz  (SDRAM133-i845)", 61},
    {4, "Pentium 4B - 2,53 GHz  (PC2100-i845E)", 74},
    {5, "Pentium 4C HT - 2,4 GHz  (PC3200-i875P)", 82},
    {6, "Pentium 4C HT - 2,8 GHz  (PC3200-i875P)(@800Mhz)", 90},
    {7, "Pentium 4 HT - 3,06 GHz  (PC3200-i875P (@533Mhz)", 94},
    {8, "Pentium 4 540 - 3,2 GHz  (prescott-i925)", 95},
    {9, "Pentium 4C HT - 3,2 GHz  (DualDDR-i865PE)(@800Mhz)", 101},
    {10, "Pentium D 960 - 3,6 GHz  (DDR2-P965)(@800Mhz)", 106},
    {11, "Pentium 4 560 - 3,6 GHz  (DDR2-i925X)(@800Mhz)", 107},
    {12, "Pentium 4 650 - 3,4 GHz 2Mo L2 (DDR2-i925X)(@800Mhz)", 109},
};
// The most reordered list of the family. The 540 moves up to position 3 and the 2 GHz down to 4,
// giving FPU values that rise from 39 to 83, with 61 at both positions 5 and 6.
constexpr BarreReference pentium4FPU[] = {
    {1, "Pentium 4-M - 1,6 GHz  (SDRAM133-i845)", 39},
    {2, "Pentium 4 - 1,6 GHz  (SDRAM133-i845)", 48},
    {3, "Pentium 4 540 - 3,2 GHz  (prescott-i925)", 58},
    {4, "Pentium 4 - 2 GHz  (SDRAM133-i845)", 59},
    {5, "Pentium 4C HT - 3,2 GHz  (DualDDR-i865PE)(@800Mhz)", 61},
    {6, "Pentium 4B - 2,53 GHz  (PC2100-i845E)", 61},
    {7, "Pentium 4 560 - 3,6 GHz  (DDR2-i925X)(@800Mhz)", 63},
    {8, "Pentium 4C HT - 2,4 GHz  (PC3200-i875P)", 64},
    {9, "Pentium 4C HT - 2,8 GHz  (PC3200-i875P)(@800Mhz)", 65},
    {10, "Pentium 4 HT - 3,06 GHz  (PC3200-i875P (@533Mhz)", 70},
    {11, "Pentium D 960 - 3,6 GHz  (DDR2-P965)(@800Mhz)", 80},
    {12, "Pentium 4 650 - 3,4 GHz 2Mo L2 (DDR2-i925X)(@800Mhz)", 83},
};

// --- Core Duo et Core 2 Duo ---
constexpr BarreReference coreDuoGeneral[] = {
    {1, "Core Duo 2300T - 1,66 GHz  (DDR2/Centrino)", 88},
    {2, "Core Duo T5500 - 1,66 GHz (2Mo cache L2) (DDR2-667/i945) (@667Mhz)", 93},
    {3, "Core 2 Duo E6300 - 1,86 Ghz (2Mo cache L2) (DDR2-P965) (@1066Mhz ", 111},
    {4, "Core 2 Duo E6400 - 2,13 Ghz (2Mo cache L2) (DDR2-P965)", 121},
    {5, "Core 2 Duo E6600 - 2,4 GHz  (4Mo cache L2) (DDR2-PC6400/i975X) (@1066Mhz)", 136},
    {6, "Core 2 Duo E6700 - 2,66 Ghz (4Mo cache L2) (DDR2-PC6400/i975X) (@1066Mhz)", 149},
    {7, "Core 2 Duo X6800 - 2,99 Ghz (4Mo cache L2) (DDR2-PC6400/i975X) (@1066Mhz)", 163},
};
// Same seven labels and order as coreDuoGeneral. Each value is higher than its general
// counterpart: 91 to 171 against 88 to 163.
constexpr BarreReference coreDuoALU[] = {
    {1, "Core Duo 2300T - 1,66 GHz  (DDR2/Centrino)", 91},
    {2, "Core Duo T5500 - 1,66 GHz (2Mo cache L2) (DDR2-667/i945) (@667Mhz)", 96},
    {3, "Core 2 Duo E6300 - 1,86 Ghz (2Mo cache L2) (DDR2-P965) (@1066Mhz ", 116},
    {4, "Core 2 Duo E6400 - 2,13 Ghz (2Mo cache L2) (DDR2-P965)", 128},
    {5, "Core 2 Duo E6600 - 2,4 GHz  (4Mo cache L2) (DDR2-PC6400/i975X) (@1066Mhz)", 144},
    {6, "Core 2 Duo E6700 - 2,66 Ghz (4Mo cache L2) (DDR2-PC6400/i975X) (@1066Mhz)", 159},
    {7, "Core 2 Duo X6800 - 2,99 Ghz (4Mo cache L2) (DDR2-PC6400/i975X) (@1066Mhz)", 171},
};
// Same order again, with values from 77 to 131, each below the general list's value at the same
// position.
constexpr BarreReference coreDuoFPU[] = {
    {1, "Core Duo 2300T - 1,66 GHz  (DDR2/Centrino)", 77},
    {2, "Core Duo T5500 - 1,66 GHz (2Mo cache L2) (DDR2-667/i945) (@667Mhz)", 79},
    {3, "Core 2 Duo E6300 - 1,86 Ghz (2Mo cache L2) (DDR2-P965) (@1066Mhz ", 90},
    {4, "Core 2 Duo E6400 - 2,13 Ghz (2Mo cache L2) (DDR2-P965)", 95},
    {5, "Core 2 Duo E6600 - 2,4 GHz  (4Mo cache L2) (DDR2-PC6400/i975X) (@1066Mhz)", 102},
    {6, "Core 2 Duo E6700 - 2,66 Ghz (4Mo cache L2) (DDR2-PC6400/i975X) (@1066Mhz)", 107},
    {7, "Core 2 Duo X6800 - 2,99 Ghz (4Mo cache L2) (DDR2-PC6400/i975X) (@1066Mhz)", 131},
};

// --- Duron / Sempron ---
constexpr BarreReference duronGeneral[] = {
    {1, "Duron 700 Mhz  (SDRAM133-Via KT133)", 29},
    {2, "Duron 750 Mhz  (SDRAM133-Via KT133)", 31},
    {3, "Duron 800 Mhz  (SDRAM133-Via KT133)", 33},
    {4, "Duron 850 Mhz  (SDRAM133-Via KT133)", 35},
    {5, "Duron 950 Mhz  (SDRAM133-Via KT133)", 39},
    {6, "Duron 1,2 Ghz  (SDRAM133-Sis 735)", 50},
    {7, "Sempron 2400+   (DDR333-Sis 746)", 65},
    {8, "Sempron 3000+   (DDR333-nForce2 Ultra 400)", 84},
    {9, "Sempron64 3300+   (DDR400-nForce3 250Gb)", 85},
};
// Nine entries in the general list's order. The first five labels drop the space before Mhz
// ("700Mhz" against "700 Mhz"), so those labels are not the same strings as in duronGeneral.
constexpr BarreReference duronALU[] = {
    {1, "Duron 700Mhz  (SDRAM133-Via KT133)", 30},
    {2, "Duron 750Mhz  (SDRAM133-Via KT133)", 32},
    {3, "Duron 800Mhz  (SDRAM133-Via KT133)", 34},
    {4, "Duron 850Mhz  (SDRAM133-Via KT133)", 36},
    {5, "Duron 950Mhz  (SDRAM133-Via KT133)", 40},
    {6, "Duron 1,2 Ghz  (SDRAM133-Sis 735)", 51},
    {7, "Sempron 2400+   (DDR333-Sis 746)", 65},
    {8, "Sempron 3000+   (DDR333-nForce2 Ultra 400)", 84},
    {9, "Sempron64 3300+   (DDR400-nForce3 250Gb)", 85},
};
// Same labels as duronALU. The three Sempron values, 65, 84 and 85, are the same in all three
// Duron lists, while the Duron values are lower here, 27 to 46.
constexpr BarreReference duronFPU[] = {
    {1, "Duron 700Mhz  (SDRAM133-Via KT133)", 27},
    {2, "Duron 750Mhz  (SDRAM133-Via KT133)", 29},
    {3, "Duron 800Mhz  (SDRAM133-Via KT133)", 31},
    {4, "Duron 850Mhz  (SDRAM133-Via KT133)", 33},
    {5, "Duron 950Mhz  (SDRAM133-Via KT133)", 37},
    {6, "Duron 1,2 Ghz  (SDRAM133-Sis 735)", 46},
    {7, "Sempron 2400+   (DDR333-Sis 746)", 65},
    {8, "Sempron 3000+   (DDR333-nForce2 Ultra 400)", 84},
    {9, "Sempron64 3300+   (DDR400-nForce3 250Gb)", 85},
};

// --- Athlon ---
constexpr BarreReference athlonGeneral[] = {
    {1, "Athlon 500Mhz (SDRAM133-KX133)", 20},
    {2, "Athlon 600Mhz (SDRAM133-KX133)", 25},
    {3, "Athlon 700Mhz (SDRAM133-KX133)", 29},
    {4, "Athlon 800Mhz (SDRAM133-KX133)", 33},
    {5, "Athlon 900Mhz (SDRAM133-KX133)", 37},
};
// Same five labels and order as athlonGeneral. From 600 MHz on, each value is one lower (24, 28,
// 32, 36), while 500 MHz stays at 20.
constexpr BarreReference athlonALU[] = {
    {1, "Athlon 500Mhz (SDRAM133-KX133)", 20},
    {2, "Athlon 600Mhz (SDRAM133-KX133)", 24},
    {3, "Athlon 700Mhz (SDRAM133-KX133)", 28},
    {4, "Athlon 800Mhz (SDRAM133-KX133)", 32},
    {5, "Athlon 900Mhz (SDRAM133-KX133)", 36},
};
// Same labels and order; every value is above the general one, ranging from 22 to 39.
constexpr BarreReference athlonFPU[] = {
    {1, "Athlon 500Mhz (SDRAM133-KX133)", 22},
    {2, "Athlon 600Mhz (SDRAM133-KX133)", 26},
    {3, "Athlon 700Mhz (SDRAM133-KX133)", 31},
    {4, "Athlon 800Mhz (SDRAM133-KX133)", 35},
    {5, "Athlon 900Mhz (SDRAM133-KX133)", 39},
};

// --- Athlon Thunderbird ---
constexpr BarreReference tbirdGeneral[] = {
    {1, "Athlon T-Bird 600Mhz (SDRAM133-Via KT133A)", 26},
    {2, "Athlon T-Bird 800MHz  (SDRAM133-Via KT133A)", 34},
    {3, "Athlon T-Bird 900MHz  (SDRAM133-Via KT133A)", 39},
    {4, "Athlon T-Bird 1 GHz  (SDRAM133-Via KT133A)", 43},
    {5, "Athlon T-Bird 1,2 GHz  (SDRAM133-Via KT133A)", 51},
    {6, "Athlon XP 1800+  (DDR/SDRAM-Via KT266)", 64},
};
// Same six labels and order; values differ from the general list by at most one (25 against 26 at
// 600 MHz, 38 against 39 at 900 MHz, 63 against 64 for the XP 1800+).
constexpr BarreReference tbirdALU[] = {
    {1, "Athlon T-Bird 600Mhz (SDRAM133-Via KT133A)", 25},
    {2, "Athlon T-Bird 800MHz  (SDRAM133-Via KT133A)", 34},
    {3, "Athlon T-Bird 900MHz  (SDRAM133-Via KT133A)", 38},
    {4, "Athlon T-Bird 1 GHz  (SDRAM133-Via KT133A)", 43},
    {5, "Athlon T-Bird 1,2 GHz  (SDRAM133-Via KT133A)", 51},
    {6, "Athlon XP 1800+  (DDR/SDRAM-Via KT266)", 63},
};
// Same labels and order; every value is above the general list's, ranging from 27 to 68.
constexpr BarreReference tbirdFPU[] = {
    {1, "Athlon T-Bird 600Mhz (SDRAM133-Via KT133A)", 27},
    {2, "Athlon T-Bird 800MHz  (SDRAM133-Via KT133A)", 36},
    {3, "Athlon T-Bird 900MHz  (SDRAM133-Via KT133A)", 41},
    {4, "Athlon T-Bird 1 GHz  (SDRAM133-Via KT133A)", 46},
    {5, "Athlon T-Bird 1,2 GHz  (SDRAM133-Via KT133A)", 55},
    {6, "Athlon XP 1800+  (DDR/SDRAM-Via KT266)", 68},
};

// --- Athlon XP ---
constexpr BarreReference athlonXPGeneral[] = {
    {1, "Athlon XP 1500+ (1,33 Ghz) (DDR/SDRAM-Via KT266)", 56},
    {2, "Athlon XP 1600+ (1,40 Ghz) (DDR/SDRAM-Via KT266)", 59},
    {3, "Athlon XP 1700+ (1,47 Ghz) (DDR/SDRAM-Via KT266)", 62},
    {4, "Athlon XP 1800+ (1,53 Ghz) (DDR/SDRAM-Via KT266)", 64},
    {5, "Athlon XP 1900+ (1,6 Ghz)  (DDR/SDRAM-Via KT266)", 67},
    {6, "Athlon XP 2000+ (1,67 Ghz)  (DDR/SDRAM-Via KT266)", 69},
    {7, "Athlon XP 2200+ (1,80 Ghz)  (DDR/SDRAM-Via KT266)", 72},
    {8, "Barton 2500+    (1,83 Ghz)  (Dual DDR-nForce2)", 78},
    {9, "Athlon XP 2400+ (2,00 Ghz)  (DDR/SDRAM-Via KT333)", 85},
    {10, "Athlon XP 2600+ (2,07 Ghz-333) (DDR2700-Via KT333)", 87},
};
// Same ten labels and order as athlonXPGeneral, with values within two of it, from 55 to 87.
constexpr BarreReference athlonXPALU[] = {
    {1, "Athlon XP 1500+ (1,33 Ghz) (DDR/SDRAM-Via KT266)", 55},
    {2, "Athlon XP 1600+ (1,40 Ghz) (DDR/SDRAM-Via KT266)", 58},
    {3, "Athlon XP 1700+ (1,47 Ghz) (DDR/SDRAM-Via KT266)", 61},
    {4, "Athlon XP 1800+ (1,53 Ghz) (DDR/SDRAM-Via KT266)", 63},
    {5, "Athlon XP 1900+ (1,6 Ghz)  (DDR/SDRAM-Via KT266)", 66},
    {6, "Athlon XP 2000+ (1,67 Ghz)  (DDR/SDRAM-Via KT266)", 70},
    {7, "Athlon XP 2200+ (1,80 Ghz)  (DDR/SDRAM-Via KT266)", 72},
    {8, "Barton 2500+    (1,83 Ghz)  (Dual DDR-nForce2)", 77},
    {9, "Athlon XP 2400+ (2,00 Ghz)  (DDR/SDRAM-Via KT333)", 83},
    {10, "Athlon XP 2600+ (2,07 Ghz-333) (DDR2700-Via KT333)", 87},
};
// The Barton 2500+ moves from position 8 to the end, under a label with -333 added and different
// spacing. Positions 8 and 9 therefore hold the XP 2400+ and 2600+, at 87 and 90.
constexpr BarreReference athlonXPFPU[] = {
    {1, "Athlon XP 1500+ (1,33 Ghz) (DDR/SDRAM-Via KT266)", 59},
    {2, "Athlon XP 1600+ (1,40 Ghz) (DDR/SDRAM-Via KT266)", 62},
    {3, "Athlon XP 1700+ (1,47 Ghz) (DDR/SDRAM-Via KT266)", 65},
    {4, "Athlon XP 1800+ (1,53 Ghz) (DDR/SDRAM-Via KT266)", 68},
    {5, "Athlon XP 1900+ (1,6 Ghz)  (DDR/SDRAM-Via KT266)", 71},
    {6, "Athlon XP 2000+ (1,67 Ghz)  (DDR/SDRAM-Via KT266)", 64},
    {7, "Athlon XP 2200+ (1,80 Ghz)  (DDR/SDRAM-Via KT266)", 71},
    {8, "Athlon XP 2400+ (2,00 Ghz)  (DDR/SDRAM-Via KT333)", 87},
    {9, "Athlon XP 2600+ (2,07 Ghz-333) (DDR2700-Via KT333)", 90},
    {10, "Barton 2500+   (1,83 Ghz-333) (Dual DDR-nForce2)", 82},
};

// --- Athlon 64 et X2 (bouton RadioBarton) : la liste FPU a une référence de moins ---
constexpr BarreReference athlon64General[] = {
    {1, "Athlon XP 2200+ (1,80 Ghz)  (DDR/SDRAM-Via KT266)", 72},
    {2, "Barton 2500+    (1,83 Ghz)  (Dual DDR-nForce2)", 78},
    {3, "Athlon XP 2600+ (2,07 Ghz-333) (DDR2700-Via KT333)", 87},
    {4, "Barton 3000+ (333Mhz-512K) (DDR3200-Via nForce2 Ultra)", 87},
    {5, "Athlon64 FX51 (2,2GHz-1024Ko) (DDR3200-Via nForce3)", 95},
    {6, "Athlon64 3400+ (2,4GHz-512Ko) (DDR3200-Via nForce3 250)", 100},
    {7, "Athlon64 4600+ (2,4GHz-512Ko) (DDR2-6400-Via nForce 590 SLI)", 104},
    {8, "Athlon64 3800+ (2,4GHz-512Ko) (DDR3200-Via nForce3 Ultra)", 105},
    {9, "Athlon64 X2 5000+ (2,6Hz-1024Ko) (DDR2-6400-Via nForce 590 SLI)", 111},
    {10, "Athlon64 FX57 (2,8Hz-1024Ko) (DDR-400-Via nForce 4 SLI)", 120},
};
// The Barton 3000+ and XP 2600+ trade places at 3 and 4, both scoring 86, and the FX51 label lacks
// the space before its parenthesis. The values rise from 72 to 121.
constexpr BarreReference athlon64ALU[] = {
    {1, "Athlon XP 2200+ (1,80 Ghz)  (DDR/SDRAM-Via KT266)", 72},
    {2, "Barton 2500+    (1,83 Ghz)  (Dual DDR-nForce2)", 77},
    {3, "Barton 3000+ (333Mhz-512K) (DDR3200-Via nForce2 Ultra)", 86},
    {4, "Athlon XP 2600+ (2,07 Ghz-333) (DDR2700-Via KT333)", 86},
    {5, "Athlon64 FX51(2,2Ghz-1024Ko) (DDR3200-Via nForce3)", 96},
    {6, "Athlon64 3400+ (2,4GHz-512Ko) (DDR3200-Via nForce3 250)", 102},
    {7, "Athlon64 4600+ (2,4GHz-512Ko) (DDR2-6400-Via nForce 590 SLI)", 105},
    {8, "Athlon64 3800+ (2,4GHz-512Ko) (DDR3200-Via nForce3 Ultra)", 106},
    {9, "Athlon64 X2 5000+ (2,6Hz-1024Ko) (DDR2-6400-Via nForce 590 SLI)", 113},
    {10, "Athlon64 FX57 (2,8Hz-1024Ko) (DDR-400-Via nForce 4 SLI)", 121},
};
// Nine entries, since the 3800+ has no FPU bar, so apres gives 10 here against 11 for the other
// two lists. The Barton 2500+ uses the -333 label of athlonXPFPU, and the FX51 label reads "Athlon
// 64" with a space.
constexpr BarreReference athlon64FPU[] = {
    {1, "Athlon XP 2200+ (1,80 Ghz)  (DDR/SDRAM-Via KT266)", 71},
    {2, "Barton 2500+   (1,83 Ghz-333) (Dual DDR-nForce2)", 82},
    {3, "Athlon XP 2600+ (2,07 Ghz-333) (DDR2700-Via KT333)", 90},
    {4, "Barton 3000+ (333Mhz-512K) (DDR3200-Via nForce2 Ultra)", 92},
    {5, "Athlon 64 FX51(2,2Ghz-1024Ko) (DDR3200-Via nForce3)", 90},
    {6, "Athlon64 3400+ (2,4GHz-512Ko) (DDR3200-Via nForce3 250)", 90},
    {7, "Athlon64 4600+ (2,4GHz-512Ko) (DDR2-6400-Via nForce 590 SLI)", 101},
    {8, "Athlon64 X2 5000+ (2,6Hz-1024Ko) (DDR2-6400-Via nForce 590 SLI)", 113},
    {9, "Athlon64 FX57 (2,8Hz-1024Ko) (DDR-400-Via nForce 4 SLI)", 115},
};

// La barre de la machine testée suit toujours la dernière référence de sa liste.
constexpr int apres(std::span<const BarreReference> liste) { return static_cast<int>(liste.size()) + 1; }

// One entry per radio button, eleven in all. Each entry holds the radio name, the shown name and a
// handler name, then two small numbers. The first of these is 0 for the first six entries and 1
// for the last five; the second counts from 0 within each of those groups. Next come the three
// chart titles, the bar colour and the three reference lists. Last is the position of the tested
// machine's bar in each list, which apres sets to the list size plus one: 7 for the six Pentium
// bars, 13 for the twelve Pentium 4 bars.
constexpr FamilleCPU familles[] = {
    {"RadioPentium", "Pentium", "CompareToPentiumClick", 0, 0,
     "Performances de votre processeur comparées aux processeurs de type Pentium",
     "Performances sur entiers/logiques comparées aux processeurs de type Pentium",
     "Performances sur flottants comparées aux processeurs de type Pentium",
     CouleurReference, pentiumGeneral, pentiumALU, pentiumFPU,
     apres(pentiumGeneral), apres(pentiumALU), apres(pentiumFPU)},
    {"RadioCeleron", "Celeron", "ButtonCeleronClick", 0, 1,
     "Performances de votre processeur comparées aux processeurs de type Celeron",
     "Performances sur entiers/logiques comparées aux processeurs de type Celeron",
     "Performances sur flottants comparées aux processeurs de type Celeron",
     Argent, celeronGeneral, celeronALU, celeronFPU,
     apres(celeronGeneral), apres(celeronALU), apres(celeronFPU)},
    {"RadioPentiumII", "Pentium II", "CompareToPentiumIIClick", 0, 2,
     "Performances de votre processeur comparées aux processeurs de type Pentium II",
     "Performances sur entiers/logiques comparées aux processeurs de type Pentium II",
     "Performances sur flottants comparées aux processeurs de type Pentium II",
     CouleurReference, pentiumIIGeneral, pentiumIIALU, pentiumIIFPU,
     apres(pentiumIIGeneral), apres(pentiumIIALU), apres(pentiumIIFPU)},
    {"RadioPentiumIII", "Pentium III", "CompareToPentiumIIIClick", 0, 3,
     "Performances de votre processeur comparées aux processeurs de type Pentium III",
     "Performances sur entiers/logiques comparées aux processeurs de type Pentium III",
     "Performances sur flottants comparées aux processeurs de type Pentium III",
     CouleurReference, pentiumIIIGeneral, pentiumIIIALU, pentiumIIIFPU,
     apres(pentiumIIIGeneral), apres(pentiumIIIALU), apres(pentiumIIIFPU)},
    {"RadioPentium4", "Pentium 4", "buttonCompareToPentium4Click", 0, 4,
     "Performances de votre processeur comparées aux processeurs de type Pentium 4",
     "Performances sur entiers/logiques comparées aux processeurs de type Pentium 4",
     "Performances sur flottants comparées aux processeurs de type Pentium 4",
     Argent, pentium4General, pentium4ALU, pentium4FPU,
     apres(pentium4General), apres(pentium4ALU), apres(pentium4FPU)},
    {"RadioCoreDuo", "Core Duo", "RadioCoreDuoClick", 0, 5,
     "Performances de votre processeur comparées aux processeurs de type Core Duo et Core 2 Duo",
     "Performances sur entiers/logiques comparées aux processeurs de type Core Duo et Core 2 Duo",
     "Performances sur flottants comparées aux processeurs de type Core Duo et Core 2 Duo",
     Argent, coreDuoGeneral, coreDuoALU, coreDuoFPU,
     apres(coreDuoGeneral), apres(coreDuoALU), apres(coreDuoFPU)},
    {"RadioDuron", "Duron/Sempron", "ButtonDuronClick", 1, 0,
     "Performances de votre processeur comparées aux processeurs de type AMD Duron",
     "Performances sur entiers/logiques comparées aux processeurs de AMD Duron",
     "Performances sur flottants comparées aux processeurs de type AMD Duron",
     Argent, duronGeneral, duronALU, duronFPU,
     apres(duronGeneral), apres(duronALU), apres(duronFPU)},
    {"RadioAthlon", "Athlon", "ButtonAthlonClick", 1, 1,
     "Performances de votre processeur comparées aux processeurs de type Athlon Thunderbird",
     "Performances sur entiers/logiques comparées aux processeurs de type Athlon Thunderbird",
     "Performances sur flottants comparées aux processeurs de type Athlon Thunderbird",
     Argent, athlonGeneral, athlonALU, athlonFPU,
     apres(athlonGeneral), apres(athlonALU), apres(athlonFPU)},
    {"RadioTBird", "Athlon T-Bird", "ButtonTBirdClick", 1, 2,
     "Performances de votre processeur comparées aux processeurs de type Athlon Thunderbird",
     "Performances sur entiers/logiques comparées aux processeurs de type Athlon Thunderbird",
     "Performances sur flottants comparées aux processeurs de type Athlon Thunderbird",
     Argent, tbirdGeneral, tbirdALU, tbirdFPU,
     apres(tbirdGeneral), apres(tbirdALU), apres(tbirdFPU)},
    {"RadioAthlonXP", "Athlon XP", "buttonCompareToAthlonXPClick", 1, 3,
     "Performances de votre processeur comparées aux processeurs de type Athlon XP",
     "Performances sur entiers/logiques comparées aux processeurs de type Athlon XP",
     "Performances sur flottants comparées aux processeurs de type Athlon XP",
     Argent, athlonXPGeneral, athlonXPALU, athlonXPFPU,
     apres(athlonXPGeneral), apres(athlonXPALU), apres(athlonXPFPU)},
    {"RadioBarton", "Athlon64 / X2", "RadioBartonClick", 1, 4,
     "Performances de votre processeur comparées aux processeurs de type Athlon 64 et X2",
     "Performances sur entiers/logiques comparées aux processeurs de type Athlon 64",
     "Performances sur flottants comparées aux processeurs de type Athlon 64",
     Argent, athlon64General, athlon64ALU, athlon64FPU,
     apres(athlon64General), apres(athlon64ALU), apres(athlon64FPU)},
};

}  // namespace

// Returns a view of the static table in the order above; the span copies nothing and stays valid
// for the whole run.
std::span<const FamilleCPU> FamillesCPU()
{
    return familles;
}

// Looks a family up by its radio button's object name; for example, "RadioBarton" gives the
// Athlon64 / X2 entry. The returned pointer points into the static table, so it stays valid for
// the whole run.
const FamilleCPU* FamilleParRadio(const char* radio)
{
    // A null name matches nothing and never reaches strcmp, which needs two valid strings.
    if (radio == nullptr)
        return nullptr;
    // Linear search with an exact, case-sensitive comparison. The eleven radio names all differ,
    // so at most one entry can match.
    for (const FamilleCPU& f : familles)
        if (std::strcmp(f.radio, radio) == 0)
            return &f;
    // Unknown names, including a different case such as "radiobarton", give nullptr, which callers
    // have to check.
    return nullptr;
}

}  // namespace kv::cpu
