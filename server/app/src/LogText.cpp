/*
 * Escapes text for the log in one pass from left to right. Printable ASCII is copied, control
 * characters are written as escapes, and longer sequences go through decodeUtf8(), which tells
 * real characters from stray bytes. Each step moves on by at least one byte, so the loop ends on
 * any input.
 */
#include "app/LogText.h"

#include <cstdio>

namespace server::app {

namespace {

void appendEscape(std::string& out, const char* format, unsigned value) {
    char escape[12];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

// The length of the UTF-8 sequence at `i` and its code point, or 0 when the bytes are no UTF-8.
std::size_t decodeUtf8(std::string_view s, std::size_t i, unsigned& codePoint) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    unsigned minimum = 0;
    // The lead byte gives the length and the first bits. 0xC0 and 0xC1 are left out because they
    // could only begin an overlong form of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, codePoint = lead & 0x1Fu, minimum = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, codePoint = lead & 0x0Fu, minimum = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, codePoint = lead & 0x07u, minimum = 0x10000;
    else
        return 0;
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0u) != 0x80u) return 0;
        // Each following byte adds six bits: for C3 A9 the lead leaves 3, and 3 << 6 | 0x29 is
        // 0xE9, "é".
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // Turns down overlong forms, such as E0 80 80 whose value 0 is below 0x800, as well as
    // surrogates and values past the end of Unicode.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string logText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            // A typed backslash and "n" come out as `\\n`, a real line break as `\n`, so a reader
            // can tell them apart.
            if (c == '\\') out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c == '\n') {
            out += "\\n", ++i;
        } else if (c == '\r') {
            out += "\\r", ++i;
        } else if (c == '\t') {
            out += "\\t", ++i;
        } else if (c < 0x80) {
            appendEscape(out, "\\x%02x", c), ++i;
        } else {
            unsigned codePoint = 0;
            const std::size_t length = decodeUtf8(text, i, codePoint);
            if (length == 0) {
                // Only the one bad byte is consumed; the next may begin a valid character.
                appendEscape(out, "\\x%02x", c), ++i;
            } else {
                // C1 controls and the Unicode line and paragraph separators end lines too.
                if (codePoint <= 0x9F || codePoint == 0x2028 || codePoint == 0x2029)
                    appendEscape(out, "\\u%04x", codePoint);
                else
                    out.append(text.substr(i, length));
                i += length;
            }
        }
    }
    return out;
}

}  // namespace server::app
