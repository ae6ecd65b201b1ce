/*
 * Counts and cuts text at the bytes that start a character, without checking for well-formed
 * UTF-8.
 */
#include "strings/Utf8.h"

namespace strings {

namespace {
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

std::size_t utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (startsCharacter(c)) ++n;
    return n;
}

std::string utf8Truncate(std::string_view text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (startsCharacter(text[i])) {
            // Cutting at the next character's start keeps the previous one whole: "Análise" with 3
            // stops at byte 4.
            if (seen == characters) return std::string(text.substr(0, i));
            ++seen;
        }
    }
    return std::string(text);
}

}  // namespace strings
