/*
 * Checks a name and token against the users file and the shared token, and keeps the signed-in
 * sessions in a map under random ids. Finding or touching a session resets its idle clock, and the
 * idle sweep removes those whose clock ran out.
 */
#include "Logins.h"

#include <fstream>
#include <stdexcept>

namespace zweb {

namespace {

// Combines the differences of the whole common length instead of stopping at the first, so the
// time taken does not tell how many leading bytes matched.
bool sameSecret(const std::string& a, const std::string& b) {
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

std::string Logins::newId() {
    std::ifstream random("/dev/urandom", std::ios::binary);
    unsigned char bytes[32];
    if (!random.read(reinterpret_cast<char*>(bytes), sizeof bytes)) throw std::runtime_error("no random source");
    static const char hex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // High half first: byte 0xa7 adds "a7", so 32 bytes give 64 digits.
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    return id;
}

Logins::Logins(const std::string& usersFile, std::string sharedToken, std::string branch)
    : sharedToken_(std::move(sharedToken)), branch_(std::move(branch)) {
    if (!usersFile.empty()) users_ = server::app::Users::read(usersFile);
    if (!users_ && sharedToken_.empty())
        throw std::runtime_error("give --users-file or --token-file: nobody could sign in");
}

std::optional<std::string> Logins::signIn(const std::string& name, const std::string& token) {
    if (name.empty() || token.empty()) return std::nullopt;
    // The shared token goes with any non-empty name; a token from the users file must go with its
    // own name.
    const bool shared = !sharedToken_.empty() && sameSecret(token, sharedToken_);
    const bool known = users_ && users_->find(token) == name;
    if (!shared && !known) return std::nullopt;
    const std::string id = newId();
    sessions_[id] = {name, token, branch_, std::chrono::steady_clock::now()};
    return id;
}

// The pointer stays good while other sessions come and go, but not once this one is erased.
const WebSession* Logins::find(const std::string& sessionId) {
    auto it = sessions_.find(sessionId);
    if (it == sessions_.end()) return nullptr;
    it->second.used = std::chrono::steady_clock::now();
    return &it->second;
}

void Logins::touch(const std::string& sessionId) {
    if (auto it = sessions_.find(sessionId); it != sessions_.end()) it->second.used = std::chrono::steady_clock::now();
}

std::vector<std::string> Logins::endIdle(std::chrono::steady_clock::duration idle) {
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::string> ended;
    for (auto it = sessions_.begin(); it != sessions_.end();)
        if (now - it->second.used >= idle) {
            ended.push_back(it->first);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = sessions_.erase(it);
        } else
            ++it;
    return ended;
}

}  // namespace zweb
