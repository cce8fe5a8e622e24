// Lecteurs de référence, recopiés tels quels (le graphique n'est pas trié par valeur).
#include "programs/kv_bench_cd/KI99_ReferencesCD.h"

namespace kv::cd {
namespace {

constexpr BarreReference lecteurs[] = {
    {1, "Bon CD-ROM 12X", 100},
    {2, "Toshiba 32X", 132},
    {3, "ASUS 40x", 135},
    {4, "Sony 48x", 138},
    {5, "Pioneer DR-A14S 36x IDE/UDMA", 151},
    {6, "Plextor Ultraplex SCSI", 158},
    {7, "Pioneer DVD106", 181},
    {8, "Pioneer SCSI", 194},
};

} // namespace

std::span<const BarreReference> LecteursReference()
{
    return lecteurs;
}

} // namespace kv::cd
