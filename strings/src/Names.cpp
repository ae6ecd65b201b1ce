/*
 * Compares and upper-cases names byte by byte through one shared ASCII fold, so lengths never
 * change.
 */
#include "strings/Names.h"

#include <algorithm>

namespace strings {

namespace {
char upperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool sameName(std::string_view a, std::string_view b) {
    // Passing both ends makes unequal lengths differ, so a prefix never matches.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return upperChar(x) == upperChar(y); });
}

std::string upper(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), upperChar);
    return out;
}

}  // namespace strings
