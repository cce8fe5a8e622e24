#pragma once
// One reader for the line files of the system: key=value files (os-release, .desktop, profiles.ini),
// "Clé:\tvaleur" files (/proc/PID/status, /proc/cpuinfo, dpkg's status) and colon tables (passwd).
// It works on bytes: the callers decode the text they keep.
#include <algorithm>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kv {

// What surrounds keys and values: spaces, tabs and the line ends of a file written elsewhere.
inline constexpr std::string_view BlancsLigne = " \t\n\v\f\r";

inline std::string_view SansBlancs(std::string_view texte)
{
    const std::size_t debut = texte.find_first_not_of(BlancsLigne);
    if (debut == std::string_view::npos)
        return {};
    return texte.substr(debut, texte.find_last_not_of(BlancsLigne) - debut + 1);
}

// Calls `traiter` with every line of `texte`, without its line feed; a final line feed ends the last
// line rather than starting an empty one. A `traiter` that returns false stops the walk.
template <typename Traiter>
void ParcourirLignes(std::string_view texte, Traiter&& traiter)
{
    while (!texte.empty()) {
        const std::size_t fin = std::min(texte.find('\n'), texte.size());
        const std::string_view ligne = texte.substr(0, fin);
        texte.remove_prefix(std::min(fin + 1, texte.size()));
        if constexpr (std::is_same_v<decltype(traiter(ligne)), bool>) {
            if (!traiter(ligne))
                return;
        } else {
            traiter(ligne);
        }
    }
}

inline std::vector<std::string_view> Lignes(std::string_view texte)
{
    std::vector<std::string_view> lignes;
    ParcourirLignes(texte, [&](std::string_view ligne) { lignes.push_back(ligne); });
    return lignes;
}

struct CleValeur {
    std::string_view cle, valeur;
};

// A line cut at its first separator, each side without its blanks; a line without the separator is
// all key.
inline CleValeur CouperLigne(std::string_view ligne, char separateur)
{
    const std::size_t i = ligne.find(separateur);
    if (i == std::string_view::npos)
        return {SansBlancs(ligne), {}};
    return {SansBlancs(ligne.substr(0, i)), SansBlancs(ligne.substr(i + 1))};
}

// The value of the first line that starts with `cle` right before the separator, without its blanks;
// empty when no line does.
inline std::string_view ValeurDeCle(std::string_view texte, std::string_view cle, char separateur)
{
    std::string_view valeur;
    ParcourirLignes(texte, [&](std::string_view ligne) {
        if (ligne.size() <= cle.size() || !ligne.starts_with(cle) || ligne[cle.size()] != separateur)
            return true;
        valeur = SansBlancs(ligne.substr(cle.size() + 1));
        return false;
    });
    return valeur;
}

} // namespace kv
