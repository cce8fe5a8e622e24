// kv_bench_cartemem: the memory card benchmark.
//   kv_bench_cartemem --batch …   without windows (see BatchCarte.h)
#include "programs/kv_bench_cartemem/BatchCarte.h"
#include "common/KV_COM.h"

#include <cstdio>

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::carte::ProgrammeBatchCarte());

    int code = 0;
    if (!kv::AnalyserLigneFenetres(argc, argv, kv::carte::ProgrammeBatchCarte(), code))
        return code;
    // The windows are not there yet: only the batch mode measures.
    std::fputs("kv_bench_cartemem : seul le mode --batch est disponible.\n", stderr);
    return 2;
}
