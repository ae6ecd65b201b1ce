// Connection texts without their passwords: PostgreSQL's taken apart by libpq itself, so that no
// spelling libpq accepts (a percent-encoded name in a URI, a quoted key=value) keeps a secret.

#include <cctype>
#include <libpq-fe.h>
#include <memory>
#include <regex>
#include <vector>

#include "db/Database.h"

namespace db {

namespace {

struct OptionsDeleter {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

std::string percentEncoded(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A host fits the authority of a URI unless it is a socket folder or a list of hosts.
bool fitsAuthority(std::string_view host) {
    return !host.empty() && host.find_first_of("/,@?#[]%") == std::string_view::npos;
}

std::string postgresqlWithoutPassword(std::string_view connection) {
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, OptionsDeleter> options(PQconninfoParse(std::string(connection).c_str(), &error));
    if (!options) {
        PQfreemem(error);
        return "postgresql://(unreadable connection text)";
    }
    std::string user, host, port, dbname;
    std::vector<std::pair<std::string, std::string>> rest;
    for (const PQconninfoOption* o = options.get(); o->keyword; ++o) {
        if (!o->val) continue;
        // libpq marks every secret option (password, sslpassword) with "*" as its display character.
        if (o->dispchar && o->dispchar[0] == '*') continue;
        const std::string keyword = o->keyword;
        if (keyword == "user")
            user = o->val;
        else if (keyword == "host")
            host = o->val;
        else if (keyword == "port")
            port = o->val;
        else if (keyword == "dbname")
            dbname = o->val;
        else
            rest.emplace_back(keyword, o->val);
    }
    std::string text = "postgresql://";
    if (!user.empty()) text += percentEncoded(user) + "@";
    const bool hostInAuthority = fitsAuthority(host) && port.find(',') == std::string::npos;
    if (hostInAuthority) {
        text += host.find(':') == std::string::npos ? host : "[" + host + "]";
        if (!port.empty()) text += ":" + percentEncoded(port);
    } else {
        if (!host.empty()) rest.emplace_back("host", host);
        if (!port.empty()) rest.emplace_back("port", port);
    }
    text += "/" + percentEncoded(dbname);
    for (std::size_t i = 0; i < rest.size(); ++i)
        text += (i == 0 ? "?" : "&") + rest[i].first + "=" + percentEncoded(rest[i].second);
    return text;
}

std::string withoutPassword(Kind kind, std::string_view connection) {
    if (kind == Kind::PostgreSQL) return postgresqlWithoutPassword(connection);
    if (kind == Kind::SQLite) return std::string(connection);
    // Firebird and ODBC texts: key=value pairs split by blanks or ";", an ODBC value possibly in braces.
    static const std::regex keyValue(R"(\s*\b(password|pwd)\s*=\s*(\{[^}]*\}|[^ ;]*);?)", std::regex::icase);
    return std::regex_replace(std::string(connection), keyValue, "");
}

}  // namespace

std::string describe(std::string_view connection) { return withoutPassword(parseTarget(connection).kind, connection); }

std::string describe(const Target& target) { return withoutPassword(target.kind, target.connect); }

}  // namespace db
