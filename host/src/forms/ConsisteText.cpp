// Consiste's text helpers: emptiness and the width of codes.
#include "host/forms/Consiste.h"
#include "strings/Utf8.h"

namespace host::Consiste {

namespace {

constexpr std::string_view kBlanks = " \t";

// The result is a view into the caller's text, so it must not outlive it.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

bool EmptyString(std::string_view text) { return trimmed(text).empty(); }

// Pads with zeros on the left: " 7 " at width 3 gives "007". A longer code is not cut, and a blank
// one stays empty instead of becoming zeros.
std::string Ajusta(std::string_view code, int width) {
    const std::string_view core = trimmed(code);
    if (core.empty()) return {};
    // Counted in characters, as an accented letter takes several bytes.
    const int missing = width - static_cast<int>(strings::utf8Length(core));
    return missing > 0 ? std::string(static_cast<std::size_t>(missing), '0') + std::string(core) : std::string(core);
}

}  // namespace host::Consiste
