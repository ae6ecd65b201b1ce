#include "Auth.h"

namespace server::app {

namespace {

// Looks at every character of both texts whatever they hold, so the time taken tells nothing
// about how much of a guess was right.
bool sameSecret(std::string_view a, std::string_view b) {
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    const std::size_t n = a.size() > b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        difference |= static_cast<unsigned char>(x ^ y);
    }
    return difference == 0;
}

}  // namespace

bool authorized(std::string_view header, std::string_view token) {
    constexpr std::string_view scheme = "Bearer ";
    if (header.substr(0, scheme.size()) != scheme) return false;
    return sameSecret(header.substr(scheme.size()), token);
}

}  // namespace server::app
