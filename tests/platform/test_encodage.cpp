/*
 * Converts UTF-8 text to Windows-1252 bytes, to a URL-encoded Windows-1252 form and to a list of
 * the characters Windows-1252 cannot hold. Also decodes Windows-1252 back to UTF-8. A character
 * with no Windows-1252 byte becomes '?', and EncoderUrl encodes that converted text, so such a
 * character comes out as "%3F".
 */
#include "platform/KVEncodage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Cas {
    const char* nom;
    std::string entree; // UTF-8
    std::string attendu;
};

std::ostream& operator<<(std::ostream& os, const Cas& c) { return os << c.nom; }

class EncoderUrlTable : public ::testing::TestWithParam<Cas> {};

// Each byte outside A–Z, a–z, 0–9 and "-._~" becomes '%' followed by two uppercase hex digits of
// its Windows-1252 value. So "é" is the single byte 0xE9, giving "%E9", not an encoding of its two
// UTF-8 bytes.
TEST_P(EncoderUrlTable, EncodesWindows1252BytesOutsideUnreserved)
{
    EXPECT_EQ(kv::EncoderUrl(GetParam().entree), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, EncoderUrlTable,
    ::testing::Values(
        Cas{"vide", "", ""},
        Cas{"non_reserves", "AZaz09-._~", "AZaz09-._~"},
        Cas{"materiel", "Core 2 Duo 6600", "Core%202%20Duo%206600"},
        Cas{"esperluette", "a&b", "a%26b"},
        Cas{"egal", "a=b", "a%3Db"},
        Cas{"diese", "#", "%23"},
        Cas{"pourcent", "100%", "100%25"},
        Cas{"interrogation", "?", "%3F"},
        Cas{"plus", "C++", "C%2B%2B"},
        Cas{"barre", "a/b", "a%2Fb"},
        Cas{"mail", "jean.dupont@exemple.fr", "jean.dupont%40exemple.fr"},
        Cas{"e_aigu", "\xC3\xA9", "%E9"},
        Cas{"euro", "\xE2\x82\xAC", "%80"},
        Cas{"oe", "\xC5\x93uvre", "%9Cuvre"},
        Cas{"espace_insecable", "\xC2\xA0", "%A0"},
        Cas{"hors_windows1252", "\xE2\x88\x9E", "%3F"},         // ∞
        Cas{"hors_plan_de_base", "\xF0\x9F\x98\x80", "%3F"},    // emoji, 4 bytes → one '?'
        Cas{"phrase", "Mémoire testée : 2 Go", "M%E9moire%20test%E9e%20%3A%202%20Go"},
        Cas{"controle", "a\tb\nc", "a%09b%0Ac"}));

class VersWindows1252Table : public ::testing::TestWithParam<Cas> {};

TEST_P(VersWindows1252Table, ConvertsOrReplacesByQuestionMark)
{
    EXPECT_EQ(kv::VersWindows1252(GetParam().entree), GetParam().attendu);
}

// The cases set the '?' rule. A valid character with no Windows-1252 byte gives one '?', however
// many bytes it takes, and so does a sequence cut short. An overlong form, a surrogate or a value
// past 10FFFF gives one '?' per byte. U+0080 and U+0081 also give '?', because Windows-1252 uses
// 0x80–0x9F for other characters. NUL is kept.
INSTANTIATE_TEST_SUITE_P(
    Cas, VersWindows1252Table,
    ::testing::Values(
        Cas{"vide", "", ""},
        Cas{"ascii", "Core 2 Duo & co = 100% ?", "Core 2 Duo & co = 100% ?"},
        Cas{"nul_garde", std::string("a\0b", 3), std::string("a\0b", 3)},
        Cas{"latin1", "\xC3\xA0\xC3\xA7\xC3\xA8\xC3\xAA\xC3\xBF", "\xE0\xE7\xE8\xEA\xFF"},
        Cas{"plage_80_9F", "\xE2\x82\xAC\xE2\x80\x9A\xC5\xA0\xE2\x84\xA2\xC5\xB8", "\x80\x82\x8A\x99\x9F"},
        Cas{"octet_non_defini_81", "\xC2\x81", "?"},
        Cas{"controle_C1_80", "\xC2\x80", "?"},
        Cas{"hors_windows1252", "x\xE2\x88\x9Ey", "x?y"},
        Cas{"cjk", "\xE4\xB8\xAD\xE6\x96\x87", "??"},
        Cas{"octet_isole", "a\x80z", "a?z"},
        Cas{"octet_FF", "a\xFFz", "a?z"},
        Cas{"sequence_tronquee_fin", "a\xE2\x82", "a?"},
        Cas{"sequence_tronquee_milieu", "\xE2\x82z", "?z"},
        Cas{"deux_octets_tronque", "\xC3z", "?z"},
        Cas{"surcodage", "\xC0\xAF", "??"},
        Cas{"surcodage_3_octets", "\xE0\x80\xAF", "???"},
        Cas{"demi_codet", "\xED\xA0\x80", "???"},
        Cas{"au_dela_10FFFF", "\xF4\x90\x80\x80", "????"},
        Cas{"latin1_en_entree_brute", "caf\xE9", "caf?"}));

// Bytes that are not valid UTF-8 get the same '?' replacement before they are encoded.
TEST(EncoderUrl, InvalidUtf8BecomesEncodedQuestionMark)
{
    EXPECT_EQ(kv::EncoderUrl("caf\xE9"), "caf%3F");
}

} // namespace

// What the publication refuses: each character without a Windows-1252 form, once, in order.
TEST(CaracteresHorsWindows1252, ListsEachUnencodableCharacterOnce)
{
    struct Cas { std::string texte; std::vector<std::string> hors; };
    const Cas cas[] = {
        {"Core 2 Duo 6600", {}},
        {"Mémoire DDR2 « 800 » – 2 Go €", {}},          // Latin-1 letters, guillemets, en dash, euro
        {"Процессор", {"П", "р", "о", "ц", "е", "с"}},
        {"酷睿 2 酷", {"酷", "睿"}},
        {"PC \xF0\x9F\x98\x80 ok", {"\xF0\x9F\x98\x80"}},  // emoji
        {"a\xFF" "b", {"\xEF\xBF\xBD"}},                   // a stray byte
        {"", {}},
    };
    // Each character is listed once, in the order it first appears: "Процессор" has nine letters
    // but only six distinct ones. A stray byte is listed as the same three-byte sequence
    // DepuisWindows1252 gives for an undefined byte.
    for (const Cas& c : cas)
        EXPECT_EQ(kv::CaracteresHorsWindows1252(c.texte), c.hors) << c.texte;
}

// What the results server reads back: every defined byte round-trips through VersWindows1252.
TEST(DepuisWindows1252, RoundTripsEveryDefinedByte)
{
    // Starts at 1 because byte 0 does not round-trip: DepuisWindows1252 turns it into the
    // undefined-byte sequence, while VersWindows1252 keeps NUL.
    for (int b = 1; b < 256; ++b) {
        const std::string octet(1, static_cast<char>(b));
        const std::string texte = kv::DepuisWindows1252(octet);
        // These five bytes have no character in Windows-1252, so they decode to the undefined-byte
        // sequence instead of round-tripping.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            EXPECT_EQ(texte, "\xEF\xBF\xBD") << b;
        else
            EXPECT_EQ(kv::VersWindows1252(texte), octet) << b;
    }
}

TEST(DepuisWindows1252, DecodesKnownTexts)
{
    const std::pair<std::string, std::string> cas[] = {
        {"", ""},
        {"Core 2 Duo", "Core 2 Duo"},
        {"M\xE9moire test\xE9" "e", "Mémoire testée"},
        {"\x80 \x9C" "uvre \x99", "€ œuvre ™"},
        {std::string("a\0b", 3), "a\xEF\xBF\xBD" "b"},
        {"\t\x7F", "\t\x7F"},
    };
    // The expected text is streamed on failure, so the message shows readable characters rather
    // than raw bytes.
    for (const auto& [octets, attendu] : cas)
        EXPECT_EQ(kv::DepuisWindows1252(octets), attendu) << attendu;
}
