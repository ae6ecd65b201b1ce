#include "app/LogText.h"

#include <cstdio>

#include "strings/Utf8.h"

namespace server::app {

namespace {

void appendEscape(std::string& out, const char* format, unsigned value) {
    char escape[12];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

}  // namespace

std::string logText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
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
            // A byte that starts no valid character shows as its own escape, not U+FFFD, so
            // that the log keeps what was sent.
            const auto [codePoint, length] = strings::utf8CharAt(text, i);
            if (length == 0) {
                appendEscape(out, "\\x%02x", c), ++i;
            } else {
                // C1 controls and the Unicode line and paragraph separators end lines too.
                if (codePoint <= 0x9F || codePoint == 0x2028 || codePoint == 0x2029)
                    appendEscape(out, "\\u%04x", static_cast<unsigned>(codePoint));
                else
                    out.append(text.substr(i, length));
                i += length;
            }
        }
    }
    return out;
}

}  // namespace server::app
