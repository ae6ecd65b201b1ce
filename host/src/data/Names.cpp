/*
 * Compares and upper-cases names byte by byte with toupper; in the default C locale only ASCII
 * letters change, and accented UTF-8 letters must match exactly.
 */
#include "host/data/Names.h"

#include <algorithm>
#include <cctype>

namespace host {

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::toupper(x) == std::toupper(y);
    });
}

std::string upperCase(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

}  // namespace host
