#pragma once
// The digit counter of the results pages: a value that climbs by a step up to the index, shown
// on digit pictures. The logic stays apart from the widgets so it can be checked.
#include <cstdint>
#include <vector>

namespace kv {

// Next counter value: grows by the step, never past the index.
std::int32_t AvancerCompteur(std::int32_t compteur, std::int32_t pas, std::int32_t indice);

// The step actually used: the page's own up to 999; above, a larger one, so that a large index is
// reached in no more ticks than 999 takes.
std::int32_t PasCompteur(std::int32_t pas, std::int32_t indice);

// Ticks needed to count from 0 up to the index with that step.
std::int32_t NombreDeTicks(std::int32_t pas, std::int32_t indice);

// Digits of a counter value, most significant first: three pictures below 1000 (leading zeros),
// one per digit above. A negative value shows as 000.
std::vector<int> ChiffresIndice(std::int32_t valeur);

} // namespace kv
