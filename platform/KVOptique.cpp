/*
 * Finds the optical drives by listing the sr block devices under <sys>/block and orders them by
 * their numbers, so each can take its drive letter. It also turns a block device's size in bytes
 * into whole disc sectors.
 */
#include "platform/KVOptique.h"

#include "platform/KVBlocs.h"

#include <algorithm>
#include <filesystem>

namespace kv {

std::vector<std::string> LecteursOptiques(const Racines& racines)
{
    std::vector<std::pair<unsigned long, std::string>> trouves;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(racines.sys) / "block", ec)) {
        const std::string nom = e.path().filename().string();
        if (nom.size() < 3 || nom.size() > 11 || nom.compare(0, 2, "sr") != 0)
            continue;
        if (!std::all_of(nom.begin() + 2, nom.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // The length limit of 11 leaves one to nine digits, so std::stoul cannot overflow here.
        // Sorting on this number puts sr10 after sr9, which sorting by name would not.
        trouves.emplace_back(std::stoul(nom.substr(2)), nom);
    }
    std::sort(trouves.begin(), trouves.end());
    std::vector<std::string> noms;
    for (auto& [numero, nom] : trouves) {
        // With 'D' as the first letter, 'Z' - 'D' + 1 gives 23, so a 24th drive and any after it
        // are dropped.
        if (noms.size() >= static_cast<std::size_t>('Z' - PremiereLettreOptique + 1))
            break;
        noms.push_back(std::move(nom));
    }
    return noms;
}

std::optional<std::uint64_t> SecteursDuDisque(const PeripheriqueBloc& peripherique)
{
    const auto octets = peripherique.Taille();
    if (!octets)
        return std::nullopt;
    // Integer division drops a partial last sector: 4 097 bytes gives 2 sectors.
    return *octets / OctetsParSecteurOptique;
}

} // namespace kv
