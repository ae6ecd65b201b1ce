#pragma once
// Who may open the screen, and the sessions of those who signed in. A user signs in with a name
// and the token zta-server knows them by (a line of its users file), or with the host's one
// configured token; the session id the browser keeps in its cookie names the session.
#include <map>
#include <optional>
#include <string>

#include <app/Users.h>

namespace zweb {

struct WebSession {
    std::string user;
    std::string token;  // the user's token, for the worker's calls to zta-server
    std::string branch;
};

class Logins {
public:
    // From zta-server's users file and/or the shared token (either may be empty, not both).
    Logins(const std::string& usersFile, std::string sharedToken, std::string branch);

    // A new session for a right name and token; nothing otherwise.
    std::optional<std::string> signIn(const std::string& name, const std::string& token);
    const WebSession* find(const std::string& sessionId) const;
    void end(const std::string& sessionId) { sessions_.erase(sessionId); }
    // A random id of 64 hex digits.
    static std::string newId();

private:
    std::optional<server::app::Users> users_;
    std::string sharedToken_;
    std::string branch_;
    std::map<std::string, WebSession> sessions_;
};

}  // namespace zweb
