#include "http/Tls.h"

// Boost 1.74 asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio/ssl.hpp>
#include <boost/beast/core/error.hpp>
#include <stdexcept>

namespace server::http {

namespace net = boost::asio;
namespace beast = boost::beast;

namespace {

// Authenticated encryption with forward secrecy only, in the server's order of preference: AES-GCM,
// then ChaCha20 (TLS 1.3's suites are all such; TLS 1.2 is limited to ECDHE with AES-GCM or ChaCha20).
constexpr const char* tls13Suites = "TLS_AES_128_GCM_SHA256:TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256";
constexpr const char* tls12Suites =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384:"
    "ECDHE-RSA-AES256-GCM-SHA384:ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";

}  // namespace

// TLS 1.2 or later with the suites above and the certificate chain and its key from PEM files.
net::ssl::context tlsServerContext(const std::string& certificate, const std::string& key) {
    net::ssl::context context(net::ssl::context::tls_server);
    SSL_CTX* native = context.native_handle();
    SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
    if (SSL_CTX_set_ciphersuites(native, tls13Suites) != 1 || SSL_CTX_set_cipher_list(native, tls12Suites) != 1)
        throw std::runtime_error("this OpenSSL offers none of the TLS cipher suites the server uses");
    context.set_options(net::ssl::context::default_workarounds | net::ssl::context::single_dh_use |
                        SSL_OP_CIPHER_SERVER_PREFERENCE);
    beast::error_code error;
    context.use_certificate_chain_file(certificate, error);
    if (error) throw std::runtime_error("cannot load the TLS certificate " + certificate + ": " + error.message());
    context.use_private_key_file(key, net::ssl::context::pem, error);
    // Also refused when the key does not belong to the certificate ("key values mismatch").
    if (error) throw std::runtime_error("cannot load the TLS key " + key + ": " + error.message());
    return context;
}

}  // namespace server::http
