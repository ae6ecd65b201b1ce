/*
 * Reads, measures, cuts, repairs and writes UTF-8 byte by byte. The readers all find the extent of
 * a character through lengthAt, which takes its limits from leadOf and answers 0 for a bad byte.
 * utf8Valid stops at that 0; the others step over one byte and count one character, so decoding,
 * length, truncation and repair agree on where characters begin. Writing goes through utf8Append.
 * No state is kept between calls.
 */
#include "strings/Utf8.h"

#include <cstdint>
#include <cstring>

namespace strings {

namespace {

// The byte length of a character and the bounds of its second byte (which rule out overlong
// forms, surrogates and code points beyond U+10FFFF), by its first byte.
struct Lead {
    std::size_t length;
    unsigned char low, high;
};

constexpr Lead leadOf(unsigned char c) {
    if (c < 0x80) return {1, 0, 0};
    if (c >= 0xC2 && c <= 0xDF) return {2, 0x80, 0xBF};
    if (c == 0xE0) return {3, 0xA0, 0xBF};
    // Must precede the E1 to EF test, which includes 0xED and would accept ED A0 80, the surrogate
    // U+D800.
    if (c == 0xED) return {3, 0x80, 0x9F};
    if (c >= 0xE1 && c <= 0xEF) return {3, 0x80, 0xBF};
    if (c == 0xF0) return {4, 0x90, 0xBF};
    if (c >= 0xF1 && c <= 0xF3) return {4, 0x80, 0xBF};
    if (c == 0xF4) return {4, 0x80, 0x8F};
    // Reached by continuation bytes (80 to BF), by C0 and C1, which could only start overlong
    // forms, and by F5 to FF.
    return {0, 0, 0};
}

// The byte length of the character at `at`, or 0.
std::size_t lengthAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const Lead lead = leadOf(byte(0));
    if (lead.length <= 1) return lead.length;
    // The size test comes first so that byte(1) is read only when it exists. E0 80 AF fails here
    // because 0x80 is below the 0xA0 that E0 demands.
    if (text.size() - at < lead.length || byte(1) < lead.low || byte(1) > lead.high) return 0;
    for (std::size_t k = 2; k < lead.length; ++k)
        if ((byte(k) & 0xC0) != 0x80) return 0;
    return lead.length;
}

// How many ASCII bytes follow from `at` on, read eight at a time: most text is mostly ASCII.
std::size_t asciiRun(std::string_view text, std::size_t at) {
    std::size_t i = at;
    for (std::uint64_t word = 0; i + sizeof word <= text.size(); i += sizeof word) {
        // Copied rather than read through a cast pointer, since the text may start at any
        // alignment.
        std::memcpy(&word, text.data() + i, sizeof word);
        // The mask tests the top bit of all eight bytes at once, so byte order does not matter;
        // the loop below finds the exact byte.
        if (word & 0x8080808080808080u) break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    return i - at;
}

// The byte length of the character at `at`, a bad byte counting as one.
std::size_t stepAt(std::string_view text, std::size_t at) {
    if (static_cast<unsigned char>(text[at]) < 0x80) return 1;
    const std::size_t n = lengthAt(text, at);
    return n ? n : 1;
}

}  // namespace

Utf8Char utf8CharAt(std::string_view text, std::size_t at) {
    const std::size_t length = lengthAt(text, at);
    if (length == 0) return {};
    constexpr unsigned char leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(text[at]) & leadBits[length];
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    for (std::size_t k = 1; k < length; ++k) c = c << 6 | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return {c, length};
}

bool utf8Valid(std::string_view text) {
    for (std::size_t i = 0;;) {
        i += asciiRun(text, i);
        // Past the ASCII run, i is at the end or on a non-ASCII byte, so lengthAt has a byte to
        // read. Empty text is valid.
        if (i == text.size()) return true;
        const std::size_t n = lengthAt(text, i);
        if (n == 0) return false;
        i += n;
    }
}

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t run = asciiRun(text, i);
        count += run;
        i += run;
        if (i < text.size()) {
            i += stepAt(text, i);
            ++count;
        }
    }
    return count;
}

std::string utf8Truncate(std::string_view text, std::size_t characters) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size() && seen < characters; ++seen) i += stepAt(text, i);
    return std::string(text.substr(0, i));
}

std::vector<char32_t> utf8Decode(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = utf8CharAt(text, i);
        out.push_back(c.codePoint);
        // A bad byte has length 0; without the 1 the loop would never advance.
        i += c.length ? c.length : 1;
    }
    return out;
}

void utf8Append(std::string& out, char32_t c) {
    // Done before the width is chosen, so a surrogate or too large value is written as the three
    // bytes EF BF BD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf8Encode(char32_t codePoint) {
    std::string out;
    utf8Append(out, codePoint);
    return out;
}

std::string utf8Repaired(std::string_view text) {
    std::string out;
    // Only a starting size: each bad byte grows from one byte to three.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = lengthAt(text, i);
        if (n) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            utf8Append(out, kReplacementCharacter);
            ++i;
        }
    }
    return out;
}

}  // namespace strings
