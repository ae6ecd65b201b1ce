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

std::optional<std::string> caller(std::string_view header, std::string_view sharedToken, const Users* users) {
    if (sharedToken.empty() && !users) return std::string(anonymousUser);
    constexpr std::string_view scheme = "Bearer ";
    if (header.substr(0, scheme.size()) != scheme) return std::nullopt;
    const std::string_view token = header.substr(scheme.size());
    if (!sharedToken.empty() && sameSecret(token, sharedToken)) return std::string(sharedTokenUser);
    return users ? users->find(token) : std::nullopt;
}

}  // namespace server::app
