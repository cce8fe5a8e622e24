/*
 * Each function takes one CLOCK_MONOTONIC reading and converts it with the header's TicksDe or
 * NanosecondesDe.
 */
#include "platform/KVHorloge.h"

namespace kv {

timespec LireHorlogeMonotone()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts;
}

std::uint32_t GetTickCount()
{
    return TicksDe(LireHorlogeMonotone());
}

std::int64_t CompteurHauteResolution()
{
    return NanosecondesDe(LireHorlogeMonotone());
}

} // namespace kv
