#pragma once
// The processor caches the system reports for the first processor, from
// <sys>/devices/system/cpu/cpu0/cache/index*/ (files level, type, size).
#include "platform/KVCpuId.h"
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
    int voies = -1;            // ways of associativity, 0 when fully associative, -1 unknown
    int ligne = 0;             // line size in bytes, 0 unknown
};

// A size as the system writes it: a whole number of bytes, or of kibibytes ("32K"), mebibytes
// ("8M") or gibibytes ("1G"); blanks and the final line feed around it are ignored. nullopt for
// anything else, 0 included.
std::optional<std::uint64_t> LireTailleCache(std::string_view texte);

// Every cache whose level, type and size are readable, by index number (index10 after index9).
// Empty when the system reports none (no such folder, as in some virtual machines).
std::vector<CacheProcesseur> LireCaches(const Racines& racines);

// The caches CPUID describes: leaf 0x8000001D on AMD and Hygon processors, leaf 4 on the others,
// subleaf by subleaf until the null type; size = ways x partitions x line size x sets. index is the
// subleaf. When that leaf describes nothing (as under some hypervisors), the older extended leaves
// 0x80000005 and 0x80000006 (an L3 whose geometry they defer to 0x8000001D is left out). Empty when
// none is answered.
std::vector<CacheProcesseur> CachesDepuisCpuid(const LecteurCpuid& cpuid);

// The system's caches, else (no cache folder, as in some virtual machines) those of CPUID.
std::vector<CacheProcesseur> LireCachesOuCpuid(const Racines& racines, const LecteurCpuid& cpuid);

// The last-level cache that holds data: the largest data or unified cache of the highest level
// among them (instruction caches do not count). nullopt when there is none.
std::optional<std::uint64_t> TailleCacheDernierNiveau(const std::vector<CacheProcesseur>& caches);

} // namespace kv
