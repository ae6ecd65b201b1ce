/*
 * Compares and uppercases names byte by byte through one shared character function.
 */
#include "sql/Names.h"

#include <algorithm>
#include <cctype>

namespace server::sql {

namespace {
// `toupper` is undefined for negative values, which a plain char may hold.
char upperChar(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
}  // namespace

bool sameName(std::string_view a, std::string_view b) {
    // The size test comes first because `equal` reads as many characters of `b` as `a` has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upperChar(x) == upperChar(y); });
}

std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), upperChar);
    return out;
}

}  // namespace server::sql
