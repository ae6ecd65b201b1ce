#pragma once
// Named users of the server, read from a users file of one line per user:
//
//   NAME:sha256:SALT:DIGEST
//
// SALT is 16 random bytes and DIGEST the SHA-256 of the salt followed by the user's token, both in
// hexadecimal; the file never holds a token. A token is "NAME." followed by 256 random bits in
// hexadecimal, so that a call names the one line to compare it with. Blank lines and lines starting
// with "#" are skipped.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <functional>
#include <unordered_map>

namespace server::app {

// The users file cannot be read or a line of it is no user; the message names the file and line.
struct UsersFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The names the server gives callers that are not in a users file.
inline constexpr std::string_view sharedTokenUser = "shared-token";  // the single access token
inline constexpr std::string_view anonymousUser = "anonymous";       // a server that requires no token

class Users {
public:
    Users() = default;
    // Reads the users file; throws UsersFileError.
    static Users read(const std::string& file);

    // The name of the user whose token this is, or nothing. The user is found by name through a hash
    // table, and a token naming no user is checked against a stand-in, so that the time taken tells
    // neither where a name stands in the file nor whether it is there; the digests are compared in
    // constant time.
    std::optional<std::string> find(std::string_view token) const;
    bool holds(std::string_view name) const { return byName_.contains(name); }
    std::size_t size() const { return byName_.size(); }

private:
    struct User {
        std::string salt;    // bytes
        std::string digest;  // bytes
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, User, NameHash, std::equal_to<>> byName_;
};

// Adds a user with a new token to the end of the users file (made, readable by its owner and group,
// when missing) and answers the token, which is kept nowhere. Refuses a name the file already holds, a
// name that is not 1 to 30 letters, digits, ".", "_" or "-" starting with a letter or digit, and a
// file with a line that is no user. Throws UsersFileError.
std::string addUser(const std::string& file, const std::string& name);

}  // namespace server::app
