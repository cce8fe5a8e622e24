// Connexions de référence, recopiées telles quelles.
#include "programs/kv_bench_internet/KI99_ReferencesInternet.h"

namespace kv::internet {
namespace {

// Each row is position, caption and KV-int value. Positions run 1 to 12 in array order, which
// leaves 13 free for the tested connection's bar (PositionVotreConnexion).
constexpr BarreReference connexions[] = {
    {1, "Connexion RTC 28.8", 3},
    {2, "Connexion RTC 33.6", 3.5},
    {3, "Connexion RTC 56K V90", 5.2},
    {4, "Connexion RNIS 64K", 6.9},
    {5, "Connexion RNIS 128K", 13.5},
    {6, "Connexion ADSL 512K", 58},
    {7, "Connexion Câble 512K", 59},
    {8, "Connexion ADSL 1024K", 100},
    {9, "Connexion ADSL 3.3 Mbit", 373},
    {10, "Connexion ADSL 2+ 4 Mbit", 442},
    {11, "Connexion câble 4Mbit", 555},
    {12, "Connexion ADSL 2+ 20 Mbit", 1110},
};

} // namespace

std::span<const BarreReference> ConnexionsReference()
{
    // The span covers the whole static array, all twelve rows, and stays valid for the whole run.
    return connexions;
}

} // namespace kv::internet
