/*
 * Finds the processor's caches, first from the system's per-cache folders of the first processor
 * and, when those give nothing, from CPUID. LireCaches reads each indexN folder's level, type and
 * size text through the small parsers at the top. CachesDepuisCpuid walks the vendor's cache leaf
 * subleaf by subleaf and falls back on CachesEtendusAnciens when that yields nothing.
 * LireCachesOuCpuid chains the two sources, and TailleCacheDernierNiveau picks one size out of
 * either list, since both fill the same CacheProcesseur record.
 */
#include "platform/KVCaches.h"

#include "platform/KVFichierSur.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>

namespace kv {

namespace {

// The first line of a small file, or nullopt when it cannot be read.
std::optional<std::string> PremiereLigne(const std::filesystem::path& chemin)
{
    // A stream in a failed state and a file with no line at all both give nullopt.
    std::istringstream f = FluxFichierOrdinaire(chemin);
    std::string ligne;
    if (!f || !std::getline(f, ligne))
        return std::nullopt;
    return ligne;
}

std::string_view SansBlancs(std::string_view t)
{
    // Only space, tab, line feed and carriage return count as blanks, which covers the final line
    // feed of the system's values.
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!t.empty() && blanc(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && blanc(t.back()))
        t.remove_suffix(1);
    return t;
}

std::optional<int> LireEntier(std::string_view t)
{
    t = SansBlancs(t);
    int v = 0;
    // from_chars takes no leading '+' and no blanks, and the whole trimmed text must be used: "12"
    // gives 12, while "12a" and "" give nullopt; "-3" gives -3, which the callers refuse.
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || erreur != std::errc{} || fin != t.data() + t.size())
        return std::nullopt;
    return v;
}

GenreCache LireGenre(std::string_view t)
{
    t = SansBlancs(t);
    // Any other text, in any other letter case, gives Autre, which TailleCacheDernierNiveau
    // ignores.
    if (t == "Data")
        return GenreCache::Donnees;
    if (t == "Instruction")
        return GenreCache::Instructions;
    if (t == "Unified")
        return GenreCache::Unifie;
    return GenreCache::Autre;
}

// N of a folder named indexN, or nullopt.
std::optional<int> NumeroIndex(const std::string& nom)
{
    constexpr std::string_view prefixe = "index";
    // A bare "index" fails the length test; "index3" gives 3, and "index-1", which LireEntier
    // reads as -1, is refused.
    if (nom.size() <= prefixe.size() || nom.compare(0, prefixe.size(), prefixe) != 0)
        return std::nullopt;
    const std::optional<int> n = LireEntier(std::string_view(nom).substr(prefixe.size()));
    if (!n || *n < 0)
        return std::nullopt;
    return n;
}

// Ways of the 4-bit associativity code of leaf 0x80000006; -1 for 0 (no cache) and for 9 (the
// geometry is in leaf 0x8000001D only), 0 for fully associative.
int VoiesCodeL2L3(std::uint32_t code)
{
    constexpr int voies[16] = {-1, 1, 2, 3, 4, 6, 8, -1, 16, -1, 32, 48, 64, 96, 128, 0};
    // Only the low four bits index the table, so callers pass the register already shifted right
    // by 12.
    return voies[code & 0xF];
}

// The older extended leaves some hypervisors answer while leaving 4 and 0x8000001D empty:
// 0x80000005 (L1 data in ECX, instructions in EDX: KiB in bits 24-31, ways in 16-23, 0xFF fully
// associative) and 0x80000006 (L2 in ECX: KiB in bits 16-31; L3 in EDX: 512 KiB units in bits 18-31;
// associativity codes in bits 12-15). Line size in bits 0-7 for all.
std::vector<CacheProcesseur> CachesEtendusAnciens(const LecteurCpuid& cpuid)
{
    std::vector<CacheProcesseur> caches;
    const auto ajouter = [&caches](int niveau, GenreCache genre, std::uint64_t kio, int voies, std::uint32_t registre) {
        // A cache of zero size or with -1 ways is left out; the index is its position among those
        // kept, so the indexes stay consecutive.
        if (kio == 0 || voies < 0)
            return;
        caches.push_back({static_cast<int>(caches.size()), niveau, genre, kio * 1024, voies, static_cast<int>(registre & 0xFF)});
    };
    if (const std::optional<RegistresCpuid> l1 = cpuid(0x80000005, 0)) {
        // 0 ways marks a missing L1 and is mapped to -1 so that ajouter drops it.
        const auto voiesL1 = [](std::uint32_t r) { const int v = (r >> 16) & 0xFF; return v == 0xFF ? 0 : v == 0 ? -1 : v; };
        ajouter(1, GenreCache::Donnees, l1->ecx >> 24, voiesL1(l1->ecx), l1->ecx);
        ajouter(1, GenreCache::Instructions, l1->edx >> 24, voiesL1(l1->edx), l1->edx);
    }
    if (const std::optional<RegistresCpuid> l2 = cpuid(0x80000006, 0)) {
        ajouter(2, GenreCache::Unifie, l2->ecx >> 16, VoiesCodeL2L3(l2->ecx >> 12), l2->ecx);
        // The L3 field counts 512 KiB units: a field of 16 gives 8192 KiB, which ajouter then
        // multiplies by 1024.
        ajouter(3, GenreCache::Unifie, (l2->edx >> 18) * 512ull, VoiesCodeL2L3(l2->edx >> 12), l2->edx);
    }
    return caches;
}

} // namespace

std::optional<std::uint64_t> LireTailleCache(std::string_view texte)
{
    std::string_view t = SansBlancs(texte);
    std::uint64_t multiple = 1;
    // Only an upper-case K, M or G is taken off: "32K" gives 32 × 1024 = 32768, while in "32k"
    // from_chars stops before the k and the text is refused.
    if (!t.empty()) {
        switch (t.back()) {
        case 'K': multiple = 1ull << 10; break;
        case 'M': multiple = 1ull << 20; break;
        case 'G': multiple = 1ull << 30; break;
        default: break;
        }
        if (multiple != 1)
            t.remove_suffix(1);
    }
    std::uint64_t v = 0;
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The division keeps the product below 2^64, so with a G suffix any v above UINT64_MAX >> 30
    // is refused instead of wrapping; a suffix with no digits leaves t empty.
    if (t.empty() || erreur != std::errc{} || fin != t.data() + t.size() || v == 0 || v > UINT64_MAX / multiple)
        return std::nullopt;
    return v * multiple;
}

std::vector<CacheProcesseur> LireCaches(const Racines& racines)
{
    std::vector<CacheProcesseur> caches;
    const std::filesystem::path dossier = std::filesystem::path(racines.sys) / "devices/system/cpu/cpu0/cache";
    std::error_code ec;
    // A missing folder is reported through ec and the loop then runs zero times, so the result is
    // empty.
    for (const auto& e : std::filesystem::directory_iterator(dossier, ec)) {
        const std::optional<int> index = NumeroIndex(e.path().filename().string());
        if (!index)
            continue;
        const auto niveau = PremiereLigne(e.path() / "level");
        const auto genre = PremiereLigne(e.path() / "type");
        const auto taille = PremiereLigne(e.path() / "size");
        // A folder lacking any one of the three files is skipped whole rather than kept with
        // defaults.
        if (!niveau || !genre || !taille)
            continue;
        const std::optional<int> n = LireEntier(*niveau);
        const std::optional<std::uint64_t> octets = LireTailleCache(*taille);
        if (!n || *n < 1 || !octets)
            continue;
        // voies and ligne are not read here and keep -1 and 0, their unknown values.
        caches.push_back({*index, *n, LireGenre(*genre), *octets});
    }
    // Directory order is unspecified, so the numeric index sets the order, not the name.
    std::sort(caches.begin(), caches.end(),
              [](const CacheProcesseur& a, const CacheProcesseur& b) { return a.index < b.index; });
    return caches;
}

std::vector<CacheProcesseur> CachesDepuisCpuid(const LecteurCpuid& cpuid)
{
    std::vector<CacheProcesseur> caches;
    // An empty LecteurCpuid gives an empty list without trying the older leaves either.
    if (!cpuid)
        return caches;
    const std::string fabricant = FabricantCpuid(cpuid);
    // Only these two vendor strings select 0x8000001D; every other vendor, an empty one included,
    // uses leaf 4.
    const std::uint32_t feuille = fabricant == "AuthenticAMD" || fabricant == "HygonGenuine" ? 0x8000001D : 4;
    // A bound on subleaves, should a processor never answer the null type.
    for (std::uint32_t sous = 0; sous < 32; ++sous) {
        const std::optional<RegistresCpuid> r = cpuid(feuille, sous);
        if (!r)
            break;
        const std::uint32_t type = r->eax & 0x1F;
        if (type == 0)
            break;
        CacheProcesseur c;
        c.index = static_cast<int>(sous);
        c.niveau = static_cast<int>((r->eax >> 5) & 0x7);
        c.genre = type == 1 ? GenreCache::Donnees : type == 2 ? GenreCache::Instructions : type == 3 ? GenreCache::Unifie : GenreCache::Autre;
        // Each field holds its value minus one: a line field of 63, ways 7, partitions 0 and ECX
        // 63 give 8 × 1 × 64 × 64 = 32768 bytes.
        const std::uint64_t ligne = (r->ebx & 0xFFF) + 1ull;
        const std::uint64_t partitions = ((r->ebx >> 12) & 0x3FF) + 1ull;
        const std::uint64_t voies = ((r->ebx >> 22) & 0x3FF) + 1ull;
        const std::uint64_t ensembles = static_cast<std::uint64_t>(r->ecx) + 1ull;
        c.taille = voies * partitions * ligne * ensembles;
        // Bit 9 of EAX marks a fully associative cache, recorded as 0 ways whatever the ways field
        // says.
        c.voies = (r->eax >> 9) & 1 ? 0 : static_cast<int>(voies);
        c.ligne = static_cast<int>(ligne);
        // A subleaf with a nonzero type but level 0 is skipped without ending the walk.
        if (c.niveau < 1)
            continue;
        caches.push_back(c);
    }
    // The fallback also runs when the very first subleaf is not answered.
    if (caches.empty())
        caches = CachesEtendusAnciens(cpuid);
    return caches;
}

std::vector<CacheProcesseur> LireCachesOuCpuid(const Racines& racines, const LecteurCpuid& cpuid)
{
    std::vector<CacheProcesseur> caches = LireCaches(racines);
    // A partial system list is kept as it is; CPUID is asked only when the system lists no cache
    // at all.
    if (caches.empty())
        caches = CachesDepuisCpuid(cpuid);
    return caches;
}

std::optional<std::uint64_t> TailleCacheDernierNiveau(const std::vector<CacheProcesseur>& caches)
{
    const CacheProcesseur* dernier = nullptr;
    for (const CacheProcesseur& c : caches) {
        if (c.genre != GenreCache::Donnees && c.genre != GenreCache::Unifie)
            continue;
        // A higher level always wins; at equal level the larger size wins, and a tie keeps the
        // first seen. L1 data 32 KiB, L2 1 MiB and two L3 of 16 and 32 MiB give 32 MiB.
        if (!dernier || c.niveau > dernier->niveau || (c.niveau == dernier->niveau && c.taille > dernier->taille))
            dernier = &c;
    }
    if (!dernier)
        return std::nullopt;
    return dernier->taille;
}

} // namespace kv
