/*
 * Writes a rate in Ko/s, or in Mo/s above 1024. One version uses a point for the pages, the other
 * uses French commas and digit grouping for batch text.
 */
#include "programs/kv_bench_mem/KI99_FormatDebit.h"

#include <QLocale>

namespace kv::mem {

namespace {

// Multiplies by 0.001 in long double, then narrows to double: 45 678 gives 45.678, which is
// printed as 45.7.
double EnMo(std::int32_t debit)
{
    return static_cast<double>(static_cast<long double>(debit) * 0.001L);
}

} // namespace

QString FormaterDebit(std::int32_t debit)
{
    // QString::number writes a point whatever the locale.
    if (debit > 1024)
        return QString::number(EnMo(debit), 'f', 1) + QStringLiteral(" Mo/s");
    // Exactly 1024 stays in this branch and gives "1024 Ko/s", while 1025 already gives "1.0
    // Mo/s".
    return QString::number(debit) + QStringLiteral(" Ko/s");
}

QString FormaterDebitFrancais(std::int32_t debit)
{
    const QLocale fr(QLocale::French, QLocale::France);
    if (debit > 1024)
        return fr.toString(EnMo(debit), 'f', 1) + QStringLiteral(" Mo/s");
    return fr.toString(debit) + QStringLiteral(" Ko/s");
}

} // namespace kv::mem
