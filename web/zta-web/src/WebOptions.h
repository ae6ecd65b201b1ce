#pragma once
// zta-web's own options (the host's settings are read before, by host::applyOptions): where it
// serves, over TLS or not, who signs in, the caps and times of sessions, and the metrics port.
#include <optional>
#include <string>
#include <vector>

#include "WebHost.h"

namespace zweb {

extern const char* const usage;

struct WebOptions {
    WebHostConfig web;
    std::string usersFile;
    std::string token;
    std::string package;
    std::optional<unsigned short> metricsPort;  // /metrics served on 127.0.0.1 when given
};

// Throws host::SettingsError for an unknown or bad option, and for a setup that would let a
// sign-in cross a network unprotected: off loopback, only with TLS here or at a proxy in front;
// std::runtime_error naming the file when the TLS certificate or key cannot be used.
WebOptions readWebOptions(const std::vector<std::string>& args, WebOptions defaults);

}  // namespace zweb
