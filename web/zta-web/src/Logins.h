#pragma once
// Who may open the screen, and the sessions of those who signed in. A user signs in with a name
// and the token zta-server knows them by (a line of its users file), or with the host's one
// configured token; the session id the browser keeps in its cookie names the session.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <app/Users.h>

namespace zweb {

struct WebSession {
    std::string user;
    std::string token;  // the user's token, for the worker's calls to zta-server
    std::string branch;
    std::chrono::steady_clock::time_point used;  // the last sign of the user: a request, a message
};

class Logins {
public:
    // From zta-server's users file and/or the shared token (either may be empty, not both).
    Logins(const std::string& usersFile, std::string sharedToken, std::string branch);

    // A new session for a right name and token; nothing otherwise.
    std::optional<std::string> signIn(const std::string& name, const std::string& token);
    // The session, marked used now; nothing when there is none (never signed in, or ended).
    const WebSession* find(const std::string& sessionId);
    void end(const std::string& sessionId) { sessions_.erase(sessionId); }
    // The session was used now: a request or a message of its pages.
    void touch(const std::string& sessionId);
    // Ends the sessions unused for `idle` or longer, and answers their ids.
    std::vector<std::string> endIdle(std::chrono::steady_clock::duration idle);
    std::size_t count() const { return sessions_.size(); }
    // A random id of 64 hex digits.
    static std::string newId();

private:
    std::optional<server::app::Users> users_;
    std::string sharedToken_;
    std::string branch_;
    std::map<std::string, WebSession> sessions_;
};

}  // namespace zweb
