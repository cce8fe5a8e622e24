#pragma once
// The digit counter of the results pages: a value that climbs by a step up to the index, shown
// on three (or four) digit pictures. The logic stays apart from the widgets so it can be checked.
#include <array>
#include <cstdint>

namespace kv {

// Next counter value: grows by the step, never past the index.
std::int32_t AvancerCompteur(std::int32_t compteur, std::int32_t pas, std::int32_t indice);

// Frames of hundreds, tens and units for a counter value. From 100 on the three pictures show the
// first three characters of its decimal text (so 1234 shows 1, 2, 3).
std::array<int, 3> ChiffresCompteur(std::int32_t valeur);

// Four pictures (thousands first). From 1000 on they show the first four characters of the text;
// below, the thousands picture is not used (0) and the others follow ChiffresCompteur.
std::array<int, 4> ChiffresCompteur4(std::int32_t valeur);

} // namespace kv
