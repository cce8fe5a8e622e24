// The launcher's batch mode alone, so that its tests run it as a process of their own.
#include "sysinfo/modele/KVInfoBatch.h"

int main(int argc, char** argv)
{
    return kv::sysinfo::ExecuterBatchInfos(argc, argv);
}
