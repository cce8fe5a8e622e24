/*
 * Supplies the system clock, seed and sleep wherever a hook is unset. Arreter closes a timed loop
 * and copies its counts out.
 */
#include "kernels/disk/KV_OutilsMesure.h"

#include <chrono>
#include <thread>

namespace kv {

std::uint32_t EnvironnementMesure::Ticks() const
{
    return horloge ? horloge() : GetTickCount();
}

std::uint32_t EnvironnementMesure::Graine() const
{
    return graine ? graine() : static_cast<std::uint32_t>(CompteurHauteResolution());
}

void EnvironnementMesure::Pause(std::uint32_t ms) const
{
    if (pause)
        pause(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::uint32_t Chronometre::Arreter()
{
    // Unsigned subtraction stays right even if the tick counter wrapped between readings.
    detail_.ecouleMs = env_.Ticks() - debut_;
    if (env_.detail)
        *env_.detail = detail_;
    return detail_.ecouleMs;
}

} // namespace kv
