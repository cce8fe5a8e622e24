/*
 * Supplies the real kernels behind NoyauxMemoire and turns a rate into display text. The copy-rate
 * kernel puts the caller's message callback into an OutilsDebitCopie before measuring, so the
 * interface can keep processing messages during the run.
 */
#include "programs/kv_bench_mem/MesureMemoire.h"

namespace kv::mem {

NoyauxMemoire NoyauxReels()
{
    return {[](std::function<void()> traiterMessages) {
                OutilsDebitCopie o;
                o.traiterMessages = std::move(traiterMessages);
                return MesurerDebitCopie(o);
            },
            [] { MesurerDebitsCache(); }};
}

QString FormaterDebit(std::int32_t debit)
{
    // The limit is strict: 1024 stays "1024 Ko/s", while 1025 gives 1.025 and is written "1.0
    // Mo/s". The factor is decimal (0.001), not 1/1024.
    if (debit > 1024) {
        // QString::number writes a point whatever the locale.
        const double mo = static_cast<double>(static_cast<long double>(debit) * 0.001L);
        return QString::number(mo, 'f', 1) + QStringLiteral(" Mo/s");
    }
    return QString::number(debit) + QStringLiteral(" Ko/s");
}

} // namespace kv::mem
