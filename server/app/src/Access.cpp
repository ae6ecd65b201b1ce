/*
 * Turns away requests by their Host, Origin, method and content type alone, with no token or body
 * looked at. refusal() tries its checks in a fixed order and the first that fails becomes a 403 or
 * 415 outcome with the reason in an encoded reply; std::nullopt means that none objected. The text
 * helpers above it lower the case and cut blanks, so that these comparisons don't hang on how a
 * client spells its headers.
 */
#include "app/Access.h"

#include <algorithm>
#include <cctype>

#include "wire/Call.h"

namespace server::app {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "localhost", "127.x.x.x" or "[::1]", with or without a port.
bool loopbackHost(std::string_view host) {
    const std::string h = lower(host);
    std::string_view name = h;
    if (name.substr(0, 5) == "[::1]") {
        name.remove_prefix(5);
        return name.empty() || (name[0] == ':' && digits(name.substr(1)));
    }
    if (const auto colon = name.find(':'); colon != std::string_view::npos) {
        // An empty port fails as well: "localhost:" is refused, "localhost:8080" goes on as
        // "localhost".
        if (!digits(name.substr(colon + 1))) return false;
        name = name.substr(0, colon);
    }
    if (name == "localhost") return true;
    if (name.substr(0, 4) != "127.") return false;
    int parts = 0;
    for (std::size_t start = 0; start <= name.size(); ++parts) {
        const auto dot = std::min(name.find('.', start), name.size());
        const std::string_view part = name.substr(start, dot - start);
        // The order matters: std::stoi sees only one to three digits, so it can neither throw nor
        // overflow.
        if (!digits(part) || part.size() > 3 || std::stoi(std::string(part)) > 255) return false;
        start = dot + 1;
    }
    return parts == 4;
}

rpc::Outcome refused(int status, const std::string& message) {
    return {status, wire::encodeReply(wire::CallReply::failure(message)), {}, {}};
}

}  // namespace

std::optional<rpc::Outcome> refusal(const http::Request& r, bool loopback) {
    if (loopback && !loopbackHost(r.host))
        return refused(403,
                       "this server listens on loopback and answers only requests to a loopback name "
                       "(localhost or 127.0.0.1), not to \"" +
                           r.host + "\"");
    if (!r.origin.empty()) {
        const std::string origin = lower(r.origin), host = lower(r.host);
        if (origin != "http://" + host && origin != "https://" + host)
            return refused(403, "calls from a web page of another site are refused (Origin " + r.origin + ")");
    }
    if (r.method == "POST") {
        const std::string_view type = r.contentType;
        // Parameters are cut off first, so "Application/JSON; charset=utf-8" passes; a missing
        // type is refused.
        if (lower(trimmed(type.substr(0, type.find(';')))) != "application/json")
            return refused(415, "remote calls are sent as application/json, not \"" + r.contentType + "\"");
    }
    return std::nullopt;
}

}  // namespace server::app
