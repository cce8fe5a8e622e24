/*
 * Integer arithmetic of the digit counter: choose the step, advance it clamped at the index, count
 * the ticks and split a value into its digits.
 */
#include "common/noyau/KVCompteur.h"

#include <algorithm>

namespace kv {

std::int32_t AvancerCompteur(std::int32_t compteur, std::int32_t pas, std::int32_t indice)
{
    // Summed in 64 bits so that a counter and step past the 32-bit range are clamped to the index
    // instead of wrapping.
    const std::int64_t suivant = static_cast<std::int64_t>(compteur) + pas;
    return suivant > indice ? indice : static_cast<std::int32_t>(suivant);
}

namespace {
std::int64_t Plafond(std::int64_t a, std::int64_t b)
{
    return (a + b - 1) / b;
}
} // namespace

std::int32_t PasCompteur(std::int32_t pas, std::int32_t indice)
{
    pas = std::max<std::int32_t>(pas, 1);
    if (indice <= 999)
        return pas;
    const std::int64_t ticksMax = Plafond(999, pas);
    // Example: step 10, index 5000: 999 needs ceil(999/10) = 100 ticks, so the step becomes
    // ceil(5000/100) = 50, which again takes 100 ticks.
    return static_cast<std::int32_t>(std::max<std::int64_t>(pas, Plafond(indice, ticksMax)));
}

std::int32_t NombreDeTicks(std::int32_t pas, std::int32_t indice)
{
    if (indice <= 0)
        return 0;
    return static_cast<std::int32_t>(Plafond(indice, std::max<std::int32_t>(pas, 1)));
}

std::vector<int> ChiffresIndice(std::int32_t valeur)
{
    std::vector<int> c;
    for (std::int64_t v = std::max<std::int32_t>(valeur, 0); v > 0; v /= 10)
        c.insert(c.begin(), static_cast<int>(v % 10));
    while (c.size() < 3)
        c.insert(c.begin(), 0);
    return c;
}

} // namespace kv
