/*
 * Holds the two constant tables of reference systems behind the comparison charts and hands them
 * out as spans over static storage, so callers may keep the spans. Each table has 13 rows, listed
 * from the bottom bar up; a row's position is its bar slot, and the tested system takes slot 14.
 */
#include "programs/kv_bench_multithread/KV_ReferencesMT.h"

namespace kv::mt {

namespace {

// KV-mt values rise from 100 to 371. Two labels end with a blank, which is kept as shown.
constexpr ReferenceMT Efficacite[] = {
    {"Système mono processeur non HyperThread", 100},
    {"Système mono processeur HyperThread", 108},
    {"Système processeur Duo T2300T", 162},
    {"Système processeur Duo 2 Duo 6600", 164},
    {"Système processeur dual core Athlon 64X2 4400", 188},
    {"Système bi Pentium III 866 Mhz", 190},
    {"Système bi Athlon MP 1700+", 190},
    {"Système bi Pentium Pro 200 Mhz", 191},
    {"Système bi Xeon 2,8 Ghz", 192},
    {"Système bi Pentium III Tualatin 1,26 Ghz", 193},
    {"Système bi Pentium III 1 Ghz ", 196},
    {"Système tri Pentium III Xeon 550Mhz", 299},
    {"Système quadri Xeon 2,8 Ghz ", 371},
};

// KV-mcpu values rise from 16 to 324. Some systems are labelled differently here than in the
// efficiency table.
constexpr ReferenceMT Puissance[] = {
    {"Système bi Pentium Pro 200 Mhz", 16},
    {"Système tri Pentium III Xeon 550Mhz", 64},
    {"Système bi Pentium III 1 Ghz", 85},
    {"Système mono Pentium 4 HT 3,06 Ghz", 95},
    {"Système bi Pentium III Tualatin 1,26 Ghz", 96},
    {"Système Pentium 4 3,06 Ghz HyperThread", 98},
    {"Système mono Athlon 64 3400+ 2,4 Ghz", 100},
    {"Système bi Athlon MP 1700+", 110},
    {"Système processeur Duo T2300T", 131},
    {"Système processeur dual core Athlon 64X2 4400", 168},
    {"Système bi Xeon 2,8 Ghz", 169},
    {"Système Core 2 Duo 6600", 214},
    {"Système quadri Xeon 2,8 Ghz", 324},
};

} // namespace

// The array converts to a span whose size, 13, is deduced from the array.
std::span<const ReferenceMT> ReferencesEfficacite()
{
    return Efficacite;
}

std::span<const ReferenceMT> ReferencesPuissance()
{
    return Puissance;
}

} // namespace kv::mt
