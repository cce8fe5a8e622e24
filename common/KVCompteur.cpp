/*
 * Steps the results counter toward the index and splits counter values into digit frames read from
 * their decimal text.
 */
#include "common/KVCompteur.h"

#include <string>

namespace kv {

std::int32_t AvancerCompteur(std::int32_t compteur, std::int32_t pas, std::int32_t indice)
{
    // Summed in 64 bits so compteur + pas cannot overflow before the cap at indice applies.
    const std::int64_t suivant = static_cast<std::int64_t>(compteur) + pas;
    return suivant > indice ? indice : static_cast<std::int32_t>(suivant);
}

namespace {
int Chiffre(const std::string& texte, std::size_t i)
{
    // A negative index never reaches the counter; a '-' shows as 0 rather than garbage.
    const char c = i < texte.size() ? texte[i] : '0';
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}
} // namespace

std::array<int, 3> ChiffresCompteur(std::int32_t valeur)
{
    const std::string t = std::to_string(valeur);
    // Values below 10, negatives included, show only their last character: -5 gives {0, 0, 5}; on
    // the next branch 42 gives {0, 4, 2}.
    if (valeur < 10)
        return {0, 0, Chiffre(t, t.size() - 1)};
    if (valeur < 100)
        return {0, Chiffre(t, 0), Chiffre(t, t.size() - 1)};
    return {Chiffre(t, 0), Chiffre(t, 1), Chiffre(t, 2)};
}

std::array<int, 4> ChiffresCompteur4(std::int32_t valeur)
{
    if (valeur < 1000) {
        const auto c = ChiffresCompteur(valeur);
        return {0, c[0], c[1], c[2]};
    }
    const std::string t = std::to_string(valeur);
    return {Chiffre(t, 0), Chiffre(t, 1), Chiffre(t, 2), Chiffre(t, 3)};
}

} // namespace kv
