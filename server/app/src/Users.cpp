/*
 * Keeps users in a text file, one NAME:sha256:SALT:DIGEST line each, and recognises a caller by
 * the token presented. addUser makes a random token, appends its salted digest to the file and
 * returns the token, which is itself never written. Users::read parses the file into a map by
 * name, throwing at the first line it cannot accept. Users::find takes the name from the token,
 * hashes the whole token with that user's salt and compares digests. Both sides must build the
 * digest the same way, through digestOf, or existing tokens stop matching.
 */
#include "app/Users.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace server::app {

namespace {

// read() refuses a salt or digest of another length, so changing saltBytes or digestBytes makes
// existing files unreadable. The error texts below repeat these sizes as literals: 30 characters,
// 32 and 64 hexadecimal digits.
constexpr std::size_t saltBytes = 16, tokenBytes = 32, digestBytes = 32, longestName = 30;
constexpr std::string_view scheme = "sha256";

std::string hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    // Unsigned, since a negative char would give a negative index into digits.
    for (const unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::optional<std::string> fromHex(std::string_view text) {
    const auto value = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Digits go in pairs, so the loop may read text[i + 1] unchecked; empty text gives an empty
    // string, not nullopt.
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = value(text[i]), low = value(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For example "a3" gives 10 * 16 + 3 = 163.
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

std::string randomBytes(std::size_t n) {
    std::string bytes(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(n)) != 1)
        throw UsersFileError("the system gave no random bytes for a new token");
    return bytes;
}

std::string digestOf(std::string_view salt, std::string_view token) {
    // The salt has a fixed length, so the boundary between salt and token is never ambiguous.
    const std::string input = std::string(salt) + std::string(token);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(input.data(), input.size(), out, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    // Built with an explicit size because a digest may contain zero bytes.
    return {reinterpret_cast<const char*>(out), size};
}

// Why a name cannot be a user's, or nothing.
std::optional<std::string> badName(std::string_view name) {
    const auto plain = [](unsigned char c) { return std::isalnum(c) != 0; };
    if (name.empty() || name.size() > longestName || !plain(static_cast<unsigned char>(name[0])) ||
        !std::all_of(name.begin(), name.end(),
                     [&](unsigned char c) { return plain(c) || c == '.' || c == '_' || c == '-'; }))
        return "a user's name is 1 to 30 letters, digits, \".\", \"_\" or \"-\", starting with a letter or digit, not "
               "\"" +
               std::string(name) + "\"";
    if (name == sharedTokenUser || name == anonymousUser)
        return "\"" + std::string(name) + "\" is the name the server gives callers without a users file's token";
    return std::nullopt;
}

// Empty parts are kept, so "a::b" gives three parts and an empty line one. The views point into
// the caller's text and must not outlive it.
std::vector<std::string_view> split(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto at = line.find(separator, start);
        parts.push_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string readWhole(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw UsersFileError("cannot read the users file " + file);
    std::stringstream text;
    // For an empty file this sets text's failbit, but str() still returns the empty string.
    text << in.rdbuf();
    return text.str();
}

}  // namespace

Users Users::read(const std::string& file) {
    const std::string text = readWhole(file);
    Users users;
    std::istringstream lines(text);
    std::string line;
    // Skipped lines count too, so the number in an error matches an editor's.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        // Always throws, which is why the code after each check dereferences its optional without
        // testing again.
        const auto refuse = [&](const std::string& why) {
            throw UsersFileError("users file " + file + ", line " + std::to_string(number) + ": " + why);
        };
        const auto parts = split(line, ':');
        if (parts.size() != 4 || parts[1] != scheme) refuse("expected NAME:sha256:SALT:DIGEST, as add-user writes it");
        if (auto why = badName(parts[0])) refuse(*why);
        const auto salt = fromHex(parts[2]);
        const auto digest = fromHex(parts[3]);
        if (!salt || salt->size() != saltBytes) refuse("the salt is 32 hexadecimal digits");
        if (!digest || digest->size() != digestBytes) refuse("the digest is 64 hexadecimal digits");
        const std::string name(parts[0]);
        if (users.holds(name)) refuse("the user " + name + " is already on an earlier line");
        users.byName_.emplace(name, User{*salt, *digest});
    }
    return users;
}

std::optional<std::string> Users::find(std::string_view token) const {
    // The last dot, since a name may contain dots while the hexadecimal secret cannot: "ann.b.3f"
    // splits into "ann.b" and "3f".
    const auto dot = token.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    // No token's digest is all zeros: the stand-in of an unknown name costs a digest and a comparison
    // like a user's, and never matches.
    static const User standIn{std::string(saltBytes, '\0'), std::string(digestBytes, '\0')};
    const auto found = byName_.find(token.substr(0, dot));
    const User& user = found == byName_.end() ? standIn : found->second;
    const std::string digest = digestOf(user.salt, token);
    // Compares in constant time; both sides hold digestBytes bytes, as read() checked the stored
    // one.
    const bool same = CRYPTO_memcmp(digest.data(), user.digest.data(), digestBytes) == 0;
    if (!same || found == byName_.end()) return std::nullopt;
    return found->first;
}

std::string addUser(const std::string& file, const std::string& name) {
    if (auto why = badName(name)) throw UsersFileError(*why);
    const bool exists = access(file.c_str(), F_OK) == 0;
    const std::string text = exists ? readWhole(file) : std::string();
    // Parses the whole file, so a malformed line anywhere stops the addition before anything is
    // written.
    if (exists && Users::read(file).holds(name))
        throw UsersFileError("the users file " + file + " already holds " + name);

    std::string token = name + "." + hex(randomBytes(tokenBytes));
    const std::string salt = randomBytes(saltBytes);
    // A last line without its newline gets one first, or the new record would run on from it.
    const std::string line = (text.empty() || text.back() == '\n' ? "" : "\n") + name + ":" + std::string(scheme) +
                             ":" + hex(salt) + ":" + hex(digestOf(salt, token)) + "\n";
    // Appended in place, so the file keeps its owner and mode.
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0640);
    if (fd < 0) throw UsersFileError("cannot write the users file " + file + ": " + std::strerror(errno));
    // A short write counts as failure, and fsync comes before the token is handed out, so a
    // returned token has its line on disk.
    const bool written = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && fsync(fd) == 0;
    // Saved at once, because close may overwrite errno.
    const int error = errno;
    close(fd);
    if (!written) throw UsersFileError("cannot write the users file " + file + ": " + std::strerror(error));
    return token;
}

}  // namespace server::app
