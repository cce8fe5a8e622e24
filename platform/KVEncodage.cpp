/*
 * Converts text between UTF-8 and Windows-1252 and percent-encodes it for URLs. On the way to
 * Windows-1252, LongueurSequence validates each UTF-8 sequence so that a malformed run yields one
 * '?'. ASCII is copied as it is, and every other character goes through iconv one at a time in a
 * Convertisseur opened for the call; CaracteresHorsWindows1252 walks the text the same way to list
 * what would be lost. The way back uses a fixed table and no iconv, and EncoderUrl escapes
 * Windows-1252 bytes.
 */
#include "platform/KVEncodage.h"

#include "platform/KVErreur.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace kv {

namespace {

// One iconv descriptor for the length of a conversion.
class Convertisseur {
public:
    Convertisseur() : cd_(iconv_open("WINDOWS-1252", "UTF-8"))
    {
        // iconv_open signals failure with (iconv_t)-1, not null; throwing here means no conversion
        // starts without a descriptor.
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw Erreur("Conversion en Windows-1252 indisponible sur ce système");
    }
    ~Convertisseur() { iconv_close(cd_); }
    Convertisseur(const Convertisseur&) = delete;
    Convertisseur& operator=(const Convertisseur&) = delete;

    // Converts one well-formed UTF-8 character; false when Windows-1252 has no form for it.
    bool convertir(std::string_view caractere, char& octet)
    {
        // Resetting first keeps any shift state of an earlier character from affecting this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* entree = const_cast<char*>(caractere.data());
        std::size_t resteEntree = caractere.size();
        char sortie[4];
        char* ecriture = sortie;
        std::size_t resteSortie = sizeof sortie;
        const std::size_t r = iconv(cd_, &entree, &resteEntree, &ecriture, &resteSortie);
        // A character that would need more than one output byte, or none, counts as not
        // convertible, just like an iconv error.
        if (r == static_cast<std::size_t>(-1) || ecriture - sortie != 1)
            return false;
        octet = sortie[0];
        return true;
    }

private:
    iconv_t cd_;
};

// Length of the well-formed UTF-8 sequence at the start of s, or the negated length of its maximal
// invalid prefix (at least one byte), so that each bad run becomes a single '?'.
int LongueurSequence(std::string_view s)
{
    const auto octet = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t b0 = octet(0);
    if (b0 < 0x80)
        return 1;
    int longueur;
    std::uint8_t min1 = 0x80, max1 = 0xBF; // bounds of the second byte (overlongs, surrogates, > U+10FFFF)
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        longueur = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        longueur = 3;
        if (b0 == 0xE0) min1 = 0xA0;
        if (b0 == 0xED) max1 = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        longueur = 4;
        if (b0 == 0xF0) min1 = 0x90;
        if (b0 == 0xF4) max1 = 0x8F;
    } else {
        // Lead bytes 80 to C1 and F5 to FF give -1 at once.
        return -1;
    }
    for (int i = 1; i < longueur; ++i) {
        // A sequence cut off by the end of the text counts the bytes so far: E2 82 at the end
        // gives -2, one '?' for both. A bad continuation stops before itself: E2 41 gives -1, and
        // 41 is then read as 'A'.
        if (static_cast<std::size_t>(i) >= s.size())
            return -i;
        const std::uint8_t b = octet(static_cast<std::size_t>(i));
        const std::uint8_t bas = i == 1 ? min1 : 0x80;
        const std::uint8_t haut = i == 1 ? max1 : 0xBF;
        if (b < bas || b > haut)
            return -i;
    }
    return longueur;
}

} // namespace

std::string VersWindows1252(std::string_view utf8)
{
    std::string resultat;
    resultat.reserve(utf8.size());
    Convertisseur convertisseur;
    while (!utf8.empty()) {
        const int n = LongueurSequence(utf8);
        // é, C3 A9, has length 2 and becomes the single byte E9.
        if (n == 1) {
            resultat += utf8[0];
        } else if (n < 0) {
            resultat += '?';
        } else {
            char octet;
            resultat += convertisseur.convertir(utf8.substr(0, static_cast<std::size_t>(n)), octet) ? octet : '?';
        }
        utf8.remove_prefix(static_cast<std::size_t>(n < 0 ? -n : n));
    }
    return resultat;
}

std::vector<std::string> CaracteresHorsWindows1252(std::string_view utf8)
{
    std::vector<std::string> hors;
    // Duplicates are dropped by a linear search, which keeps the order of first appearance.
    const auto ajouter = [&hors](std::string c) {
        for (const std::string& h : hors) {
            if (h == c)
                return;
        }
        hors.push_back(std::move(c));
    };
    Convertisseur convertisseur;
    while (!utf8.empty()) {
        const int n = LongueurSequence(utf8);
        char octet;
        // Every malformed run is reported as the same replacement sequence; ASCII is never
        // reported.
        if (n < 0)
            ajouter("\xEF\xBF\xBD");
        else if (n > 1 && !convertisseur.convertir(utf8.substr(0, static_cast<std::size_t>(n)), octet))
            ajouter(std::string(utf8.substr(0, static_cast<std::size_t>(n))));
        utf8.remove_prefix(static_cast<std::size_t>(n < 0 ? -n : n));
    }
    return hors;
}

std::string DepuisWindows1252(std::string_view octets)
{
    // 80 to 9F; 0: undefined. Every other byte is the Latin-1 code point of the same value.
    static constexpr char16_t Haut[32] = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
        0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
    };
    std::string resultat;
    resultat.reserve(octets.size());
    for (const char caractere : octets) {
        const auto b = static_cast<std::uint8_t>(caractere);
        char32_t point = b;
        // A NUL byte is not passed through and, like the undefined bytes, becomes U+FFFD.
        if (b == 0)
            point = 0xFFFD;
        else if (b >= 0x80 && b <= 0x9F)
            point = Haut[b - 0x80] ? Haut[b - 0x80] : 0xFFFD;
        // No code point here exceeds 0xFFFD, so one to three bytes always suffice: byte E9 gives
        // C3 A9.
        if (point < 0x80) {
            resultat += static_cast<char>(point);
        } else if (point < 0x800) {
            resultat += static_cast<char>(0xC0 | (point >> 6));
            resultat += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            resultat += static_cast<char>(0xE0 | (point >> 12));
            resultat += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            resultat += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return resultat;
}

std::string EncoderUrl(std::string_view utf8)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const auto nonReserve = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~';
    };
    std::string resultat;
    // Each character becomes at most one byte first, so é gives %E9 rather than two escapes, an
    // unconvertible character gives the escaped '?', %3F, and a space gives %20.
    for (const char caractere : VersWindows1252(utf8)) {
        const auto c = static_cast<unsigned char>(caractere);
        if (nonReserve(c)) {
            resultat += caractere;
        } else {
            resultat += '%';
            resultat += hex[c >> 4];
            resultat += hex[c & 0x0F];
        }
    }
    return resultat;
}

} // namespace kv
