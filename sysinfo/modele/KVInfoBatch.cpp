/*
 * Batch entry point: it writes a French notice to standard error and returns 1, whatever its
 * arguments.
 */
#include "sysinfo/modele/KVInfoBatch.h"

#include <cstdio>

namespace kv::sysinfo {

int ExecuterBatchInfos(int, char**)
{
    std::fputs("Korvel : le mode batch n'est pas encore disponible.\n", stderr);
    return 1;
}

} // namespace kv::sysinfo
