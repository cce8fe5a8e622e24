#pragma once
// Texts sent to the results server: Windows-1252 bytes, percent-encoded for a URL query.
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// UTF-8 text to Windows-1252 bytes. A character with no Windows-1252 form becomes '?', and so does
// each maximal invalid UTF-8 sequence (a stray byte, a truncated or overlong sequence, a surrogate).
// Throws kv::Erreur if the system has no Windows-1252 converter.
std::string VersWindows1252(std::string_view utf8);

// The characters of a UTF-8 text that Windows-1252 cannot hold, each once, in order of appearance
// (an invalid UTF-8 run counts as U+FFFD).
std::vector<std::string> CaracteresHorsWindows1252(std::string_view utf8);

// Windows-1252 bytes to UTF-8 text. The five bytes Windows-1252 leaves undefined (81, 8D, 8F, 90,
// 9D) and NUL become U+FFFD, so the text can be stored anywhere a text goes.
std::string DepuisWindows1252(std::string_view octets);

// UTF-8 text to a URL query value: its Windows-1252 bytes, each byte outside A-Z a-z 0-9 - . _ ~
// written as %XX (uppercase hex). A blank gives "%20", an unrepresentable character "%3F".
std::string EncoderUrl(std::string_view utf8);

} // namespace kv
