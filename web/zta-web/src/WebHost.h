#pragma once
// The web host's HTTP side on Boost.Beast: the browser's files under a strict content policy, the
// sign-in page and its form, and the WebSocket each session's page speaks to its worker through.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>

#include "Logins.h"
#include "WebMetrics.h"
#include "Workers.h"

namespace boost::asio::ssl {
class context;
}

namespace zweb {

// The folder of the Breeze icon theme's 16-pixel action pictures among the system's data folders
// ($XDG_DATA_DIRS); empty when none has it.
std::filesystem::path breezeIcons();

struct WebHostConfig {
    std::string address = "127.0.0.1";
    unsigned short port = 8280;
    int maxWorkers = 100;                            // sessions' workers running at once, in all
    int maxWorkersPerUser = 4;                       // and of one user (a page open in several tabs has one each)
    std::chrono::seconds reconnectGrace{600};        // how long a tab's screen waits for its dropped page
    std::chrono::seconds sessionIdle{8 * 3600};      // a sign-in without a request or a message this long ends
    std::shared_ptr<boost::asio::ssl::context> tls;  // every connection speaks TLS; none: plain HTTP
    bool httpsPage = false;                          // the page's address is https: TLS here or at a proxy in front
    std::filesystem::path clientDir;                 // the page, its style sheet and its modules
    std::filesystem::path iconDir = breezeIcons();   // the buttons' pictures, NAME.svg
};

class WebHost {
public:
    WebHost(boost::asio::io_context& io, const WebHostConfig& config, Logins& logins, Workers& workers,
            WebMetrics& metrics);
    ~WebHost();
    unsigned short port() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace zweb
