/*
 * Turns numbers and date-times into text and back. Spaces around the input are dropped before
 * reading, and text that cannot be read raises EConvertError with the text as it was given.
 */
#include "vcl/data/FieldText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "vcl/data/DatabaseError.h"
#include "vcl/Texts.h"

namespace vcl {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Reads exactly `count` digits at `pos`.
bool readNumber(std::string_view s, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > s.size()) return false;
    const auto [end, ec] = std::from_chars(s.data() + pos, s.data() + pos + count, out);
    // The parse must end exactly at the full width, so "1/" fails as a two-digit number.
    return ec == std::errc{} && end == s.data() + pos + count;
}

}  // namespace

std::string floatToText(double value) {
    char buf[32];
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 comes out as 0.3.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

double textToFloat(std::string_view text) {
    std::string s(trimmed(text));
    // A comma is a decimal point, not a thousands separator: "1,234" reads as 1.234.
    for (char& c : s)
        if (c == ',') c = '.';
    // "+-5" keeps its plus so that from_chars rejects it; stripped, it would read as -5.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.erase(0, 1);  // from_chars takes no plus
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up, so "12a" fails. The finite test is needed because from_chars
    // accepts "inf" and "nan".
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(value))
        throw EConvertError(libText(LibText::InvalidFloat, {text}));
    return value;
}

std::string dateTimeToText(wire::DateTime value) {
    const std::string iso = value.iso();  // YYYY-MM-DDThh:mm:ss.mmm
    const char* d = iso.c_str();
    char buf[24];
    // A time of midnight is left out: 5 March 2024 gives "05/03/2024", and at half past two
    // "05/03/2024 14:30:00". Milliseconds are dropped.
    if (iso.compare(11, 8, "00:00:00") == 0)
        std::snprintf(buf, sizeof buf, "%.2s/%.2s/%.4s", d + 8, d + 5, d);
    else
        std::snprintf(buf, sizeof buf, "%.2s/%.2s/%.4s %.8s", d + 8, d + 5, d, d + 11);
    return buf;
}

wire::DateTime textToDateTime(std::string_view text) {
    const std::string_view t = trimmed(text);
    try {
        if (t.size() == 23 && t[10] == 'T') return wire::DateTime::parseIso(t);
        int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
        // The length test must come first, as it guards the indexing after it.
        bool ok = t.size() >= 10 && t[2] == '/' && t[5] == '/' && readNumber(t, 0, 2, day) &&
                  readNumber(t, 3, 2, month) && readNumber(t, 6, 4, year);
        // Beyond the date, only lengths 16 (hh:mm) and 19 (hh:mm:ss) are accepted; seconds left
        // out stay 0.
        if (ok && t.size() > 10)
            ok = t[10] == ' ' && (t.size() == 16 || t.size() == 19) && t[13] == ':' && readNumber(t, 11, 2, hour) &&
                 readNumber(t, 14, 2, minute) && (t.size() == 16 || (t[16] == ':' && readNumber(t, 17, 2, second)));
        if (ok) return wire::DateTime::fromParts(year, month, day, hour, minute, second);
    } catch (const wire::WireError&) {
        // an impossible date: reported below like any other bad text
    }
    throw EConvertError(libText(LibText::InvalidDateTime, {text}));
}

}  // namespace vcl
