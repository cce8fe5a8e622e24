#include "programs/kv_bench_mem/KI99_FormatDebit.h"

namespace kv::mem {

QString FormaterDebit(std::int32_t debit)
{
    if (debit > 1024) {
        // QString::number writes a point whatever the locale.
        const double mo = static_cast<double>(static_cast<long double>(debit) * 0.001L);
        return QString::number(mo, 'f', 1) + QStringLiteral(" Mo/s");
    }
    return QString::number(debit) + QStringLiteral(" Ko/s");
}

} // namespace kv::mem
