#include "MailMessage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "strings/Utf8.h"

namespace server::warnings {

namespace {

// Packs three bytes into 24 bits and writes them as four 6-bit digits. A short last group is
// filled with zero bits and marked with "=": the single byte "M" becomes "TQ==".
std::string base64(std::string_view bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t block = 0;
        for (std::size_t k = 0; k < 3; ++k)
            block = block << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n input bytes fill n + 1 digits, so positions after n are padding.
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? alphabet[block >> (18 - 6 * k) & 63] : '=';
    }
    return out;
}

// Control characters count as not plain, so a tab also leads to encoding.
bool isPlainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// Encoded words of at most 45 bytes each (60 base64 characters), cut between UTF-8 characters.
std::string encodedWords(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        // Starts at 45 bytes and backs off while the next word would begin with a UTF-8
        // continuation byte; an "é" across bytes 44 and 45 moves the cut to 44. With its 12
        // characters of framing a word reaches 72, under the 75 that RFC 2047 allows.
        std::size_t cut = std::min<std::size_t>(45, text.size());
        while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        out += (out.empty() ? "" : "\r\n ") + std::string("=?UTF-8?B?") + base64(text.substr(0, cut)) + "?=";
        text.remove_prefix(cut);
    }
    return out;
}

// Line breaks become spaces, since a raw one would end the header and let the rest of the subject
// be read as another header.
std::string headerText(std::string_view text) {
    std::string flat;
    for (char c : text) flat += (c == '\r' || c == '\n') ? ' ' : c;
    return isPlainAscii(flat) ? flat : encodedWords(flat);
}

// One address per line, so no header line grows past the limit whatever the list holds.
std::string addressHeader(const char* name, const std::vector<std::string>& addresses) {
    std::string header = name;
    for (std::size_t i = 0; i < addresses.size(); ++i) header += (i == 0 ? " " : ",\r\n ") + addresses[i];
    return header + "\r\n";
}

// The body's lines (ended by CR, LF or CRLF) in quoted-printable (RFC 2045): printable ASCII as it
// is, other bytes as =XX, a blank before a line end encoded, and lines longer than 76 characters
// broken with a soft "=" line end. Every encoded line ends with CRLF.
std::string quotedPrintable(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    constexpr std::size_t longest = 76;
    std::string out, line;
    const auto put = [&](std::string_view piece) {
        if (line.size() + piece.size() > longest - 1) {  // room for the soft break's "="
            out += line + "=\r\n";
            line.clear();
        }
        line += piece;
    };
    const auto endLine = [&] {
        out += line + "\r\n";
        line.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endLine();
            continue;
        }
        const bool beforeLineEnd = i + 1 == text.size() || text[i + 1] == '\r' || text[i + 1] == '\n';
        const bool literal = (c > 32 && c < 127 && c != '=') || ((c == ' ' || c == '\t') && !beforeLineEnd);
        if (literal) {
            put(std::string_view(&text[i], 1));
        } else {
            const char escaped[] = {'=', digits[c >> 4], digits[c & 15]};
            put(std::string_view(escaped, 3));
        }
    }
    if (!line.empty() || out.empty()) endLine();
    return out;
}

std::string messageId(const MailMessage& message) {
    const std::string_view from = message.from;
    return "Message-ID: <" + message.id + "@" + std::string(from.substr(from.rfind('@') + 1)) + ">\r\n";
}

// The English names come from fixed tables because strftime would follow the process's locale.
std::string dateHeader(std::time_t date) {
    std::tm utc{};
    gmtime_r(&date, &utc);
    static constexpr const char* weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "Date: %s, %02d %s %04d %02d:%02d:%02d +0000\r\n", weekdays[utc.tm_wday],
                  utc.tm_mday, months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

}  // namespace

std::string mimeText(const MailMessage& message, std::time_t date) {
    std::string text = dateHeader(date) + "From: " + message.from + "\r\n" + addressHeader("To:", message.to);
    if (!message.cc.empty()) text += addressHeader("Cc:", message.cc);
    text += "Subject: " + headerText(strings::utf8Repaired(message.subject)) + "\r\n" + messageId(message);
    text +=
        "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: "
        "quoted-printable\r\n\r\n";
    return text + quotedPrintable(strings::utf8Repaired(message.body));
}

}  // namespace server::warnings
