#include "Codes.h"

#include <algorithm>
#include <cctype>

namespace server::modules {

// With width 6 and one value already bound, " 12 " binds "12" and "000012" and gives "(column =
// :p2 OR column = :p3)". The parentheses keep the OR together when a caller puts AND before it.
// Blank input binds an empty text.
std::string matchesCode(const std::string& column, const std::string& typed, std::size_t width, sql::Params& params) {
    const auto first = typed.find_first_not_of(' ');
    const std::string trimmed =
        first == std::string::npos ? "" : typed.substr(first, typed.find_last_not_of(' ') - first + 1);
    const bool digits = !trimmed.empty() &&
                        std::all_of(trimmed.begin(), trimmed.end(), [](unsigned char c) { return std::isdigit(c); });
    params.text(trimmed);
    const std::string exact = column + " = :p" + std::to_string(params.size());
    if (!digits || trimmed.size() >= width) return "(" + exact + ")";
    params.text(std::string(width - trimmed.size(), '0') + trimmed);
    return "(" + exact + " OR " + column + " = :p" + std::to_string(params.size()) + ")";
}

}  // namespace server::modules
