#pragma once
// Optical drives of the machine: the sr devices of <sys>/block, named by the letters D, E, … in
// their order, read through /dev/srN (see KVBlocs.h for the reads themselves).
#include "platform/KVRacines.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

class PeripheriqueBloc;

// Sector size of a data disc.
inline constexpr std::uint32_t OctetsParSecteurOptique = 2048;
// Letter of the first optical drive; the next ones follow it in the alphabet up to 'Z'.
inline constexpr char PremiereLettreOptique = 'D';

// "sr0", "sr1", … in the order of their numbers (at most as many as there are letters left).
std::vector<std::string> LecteursOptiques(const Racines& racines);

// Size of the disc in 2 048-byte sectors (the device's size; an image file's size).
std::optional<std::uint64_t> SecteursDuDisque(const PeripheriqueBloc& peripherique);

} // namespace kv
