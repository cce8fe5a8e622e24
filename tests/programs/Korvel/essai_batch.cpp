// The launcher's batch mode alone, so that its tests run it as a process of their own.
#include "programs/Korvel/BatchLanceur.h"

int main(int argc, char** argv)
{
    return kv::lanceur::ExecuterBatchInfos(argc, argv);
}
