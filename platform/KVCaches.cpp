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
    std::istringstream f = FluxFichierOrdinaire(chemin);
    std::string ligne;
    if (!f || !std::getline(f, ligne))
        return std::nullopt;
    return ligne;
}

std::string_view SansBlancs(std::string_view t)
{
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
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || erreur != std::errc{} || fin != t.data() + t.size())
        return std::nullopt;
    return v;
}

GenreCache LireGenre(std::string_view t)
{
    t = SansBlancs(t);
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
    if (nom.size() <= prefixe.size() || nom.compare(0, prefixe.size(), prefixe) != 0)
        return std::nullopt;
    const std::optional<int> n = LireEntier(std::string_view(nom).substr(prefixe.size()));
    if (!n || *n < 0)
        return std::nullopt;
    return n;
}

} // namespace

std::optional<std::uint64_t> LireTailleCache(std::string_view texte)
{
    std::string_view t = SansBlancs(texte);
    std::uint64_t multiple = 1;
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
    if (t.empty() || erreur != std::errc{} || fin != t.data() + t.size() || v == 0 || v > UINT64_MAX / multiple)
        return std::nullopt;
    return v * multiple;
}

std::vector<CacheProcesseur> LireCaches(const Racines& racines)
{
    std::vector<CacheProcesseur> caches;
    const std::filesystem::path dossier = std::filesystem::path(racines.sys) / "devices/system/cpu/cpu0/cache";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dossier, ec)) {
        const std::optional<int> index = NumeroIndex(e.path().filename().string());
        if (!index)
            continue;
        const auto niveau = PremiereLigne(e.path() / "level");
        const auto genre = PremiereLigne(e.path() / "type");
        const auto taille = PremiereLigne(e.path() / "size");
        if (!niveau || !genre || !taille)
            continue;
        const std::optional<int> n = LireEntier(*niveau);
        const std::optional<std::uint64_t> octets = LireTailleCache(*taille);
        if (!n || *n < 1 || !octets)
            continue;
        caches.push_back({*index, *n, LireGenre(*genre), *octets});
    }
    std::sort(caches.begin(), caches.end(),
              [](const CacheProcesseur& a, const CacheProcesseur& b) { return a.index < b.index; });
    return caches;
}

std::vector<CacheProcesseur> CachesDepuisCpuid(const LecteurCpuid& cpuid)
{
    std::vector<CacheProcesseur> caches;
    if (!cpuid)
        return caches;
    const std::string fabricant = FabricantCpuid(cpuid);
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
        const std::uint64_t ligne = (r->ebx & 0xFFF) + 1ull;
        const std::uint64_t partitions = ((r->ebx >> 12) & 0x3FF) + 1ull;
        const std::uint64_t voies = ((r->ebx >> 22) & 0x3FF) + 1ull;
        const std::uint64_t ensembles = static_cast<std::uint64_t>(r->ecx) + 1ull;
        c.taille = voies * partitions * ligne * ensembles;
        c.voies = (r->eax >> 9) & 1 ? 0 : static_cast<int>(voies);
        c.ligne = static_cast<int>(ligne);
        if (c.niveau < 1)
            continue;
        caches.push_back(c);
    }
    return caches;
}

std::vector<CacheProcesseur> LireCachesOuCpuid(const Racines& racines, const LecteurCpuid& cpuid)
{
    std::vector<CacheProcesseur> caches = LireCaches(racines);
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
        if (!dernier || c.niveau > dernier->niveau || (c.niveau == dernier->niveau && c.taille > dernier->taille))
            dernier = &c;
    }
    if (!dernier)
        return std::nullopt;
    return dernier->taille;
}

} // namespace kv
