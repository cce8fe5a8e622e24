#pragma once
// How the memory benchmark writes a rate.
#include <QString>

#include <cstdint>

namespace kv::mem {

// A rate in bytes per ms: above 1024, r × 0.001 with one decimal and a point, then " Mo/s"
// (45 678 gives "45.7 Mo/s"); otherwise the whole number and " Ko/s" ("1024 Ko/s").
QString FormaterDebit(std::int32_t debit);
// The same rule in French writing, for the batch mode's text where every number is French:
// "45,7 Mo/s", "146 662,2 Mo/s", "1 024 Ko/s".
QString FormaterDebitFrancais(std::int32_t debit);

} // namespace kv::mem
