#pragma once
// The TLS side of a server's connections: TLS 1.2 or later, authenticated encryption with forward
// secrecy only, in the server's order of preference, with a certificate chain and its key.

#include <string>

#include <boost/asio/ssl/context.hpp>

namespace server::http {

// From PEM files; std::runtime_error naming the file when the certificate or key cannot be used
// (a key of another certificate included).
boost::asio::ssl::context tlsServerContext(const std::string& certificate, const std::string& key);

}  // namespace server::http
