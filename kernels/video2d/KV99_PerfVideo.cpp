/*
 * Computes the display indices and the error text for a 3D argument that does not convert.
 * IndiceVideo3D parses the integer part that PartieEntiere cuts off at the first "." or ",", and
 * MessageValeurIncorrecte quotes that same part. The two therefore agree on what the user typed.
 */
#include "kernels/video2d/KV99_PerfVideo.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace kv {

std::int32_t CalculerIndiceVideo2D(std::int64_t t1, std::int64_t t2, std::int64_t t3)
{
    auto ms = [](std::int64_t t) { return static_cast<long double>(t < 1 ? 1 : t); };
    const long double somme = 1135985.328L / ms(t1) * 0.5L + 769892.28L / ms(t2) * 0.25L + 938485.536L / ms(t3) * 0.25L;
    return static_cast<std::int32_t>(std::nearbyint(somme * 0.21881838074398249453L));
}

std::string PartieEntiere(const std::string& argument)
{
    return argument.substr(0, argument.find_first_of(".,"));
}

std::optional<std::int32_t> IndiceVideo3D(const std::string& argument)
{
    std::string texte = PartieEntiere(argument);
    // Blanks around the number are accepted, as the usual text-to-number conversion does.
    const auto debut = texte.find_first_not_of(" \t");
    if (debut == std::string::npos)
        return std::nullopt;
    // Only spaces and tabs are trimmed. The text is non-empty here because debut found a
    // character.
    texte = texte.substr(debut, texte.find_last_not_of(" \t") - debut + 1);
    long double x = 0;
    for (char c : texte) {
        if (c < '0' || c > '9')
            return std::nullopt;
        x = x * 10 + (c - '0');
        // The loop stops as soon as the value passes the int32 maximum, so a long string of digits
        // is never read to its end.
        if (x > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    // Examples: "59" gives 100, and "60" gives 101.69…, rounded to 102.
    const long double indice = std::nearbyint(x * 100 * 0.016949152542372881356L);
    // A parsed 2147483647 would give about 3.64e9, so the scaled index needs its own check.
    if (indice > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(indice);
}

std::string MessageValeurIncorrecte(const std::string& argument)
{
    const std::string partie = PartieEntiere(argument);
    const auto debut = partie.find_first_not_of(" \t");
    // Said as it is, rather than as a failed conversion of nothing or of a sign.
    if (debut == std::string::npos)
        return "aucune valeur : donnez le résultat de la mesure 3D (par exemple 59)";
    // Only the first non-blank character is looked at: "-5" is named negative, while "5-" gets the
    // generic message.
    if (partie[debut] == '-')
        return "'" + partie + "' est une valeur négative : le résultat d'une mesure 3D est positif";
    return "'" + partie + "' n'est pas une valeur flottante correcte";
}

} // namespace kv
