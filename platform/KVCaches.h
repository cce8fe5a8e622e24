#pragma once
// The processor caches the system reports for the first processor, from
// <sys>/devices/system/cpu/cpu0/cache/index*/ (files level, type, size).
#include "platform/KVRacines.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kv {

enum class GenreCache { Donnees, Instructions, Unifie, Autre };

struct CacheProcesseur {
    int index = 0;  // N of indexN
    int niveau = 0;
    GenreCache genre = GenreCache::Autre;
    std::uint64_t taille = 0;  // bytes
};

// A size as the system writes it: a whole number of bytes, or of kibibytes ("32K"), mebibytes
// ("8M") or gibibytes ("1G"); blanks and the final line feed around it are ignored. nullopt for
// anything else, 0 included.
std::optional<std::uint64_t> LireTailleCache(std::string_view texte);

// Every cache whose level, type and size are readable, by index number (index10 after index9).
// Empty when the system reports none (no such folder, as in some virtual machines).
std::vector<CacheProcesseur> LireCaches(const Racines& racines);

// The last-level cache that holds data: the largest data or unified cache of the highest level
// among them (instruction caches do not count). nullopt when there is none.
std::optional<std::uint64_t> TailleCacheDernierNiveau(const std::vector<CacheProcesseur>& caches);

} // namespace kv
