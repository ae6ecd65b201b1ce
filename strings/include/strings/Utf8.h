#pragma once
// UTF-8 for every layer. One rule for bad bytes: a byte that starts no valid character (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate, a code point beyond
// U+10FFFF) is one character, U+FFFD. A caller whose protocol refuses such text asks utf8Valid.
// Text sizes count characters, not bytes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace strings {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8Char {
    char32_t codePoint = kReplacementCharacter;
    std::size_t length = 0;  // 0 when the bytes start no valid character
};

// The character that starts at byte `at` of the text (at < text.size()).
Utf8Char utf8CharAt(std::string_view text, std::size_t at);
bool utf8Valid(std::string_view text);

std::size_t utf8Length(std::string_view text);
// The first `characters` characters of the text, or all of it.
std::string utf8Truncate(std::string_view text, std::size_t characters);

std::vector<char32_t> utf8Decode(std::string_view text);
void utf8Append(std::string& out, char32_t codePoint);
std::string utf8Encode(char32_t codePoint);
// The text with each bad byte replaced by U+FFFD.
std::string utf8Repaired(std::string_view text);

}  // namespace strings
