// The server over HTTPS: calls, kept-alive connections and the timeouts hold as over plain HTTP; one
// deadline runs from accept to a whole header, the server ends a connection with its close notify,
// and the cipher suites it agrees to and the headers of its answers.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <regex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "support/RawConnection.h"
#include "support/ServerTest.h"
#include "support/TlsConnection.h"

namespace server {
namespace {

using namespace std::chrono_literals;
using testing::RawConnection;
using testing::TlsConnection;

class Tls : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string command =
            std::string(ZTA_TEST_CERTIFICATES) + " " + database.folder().string() + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << "cannot make the test certificates";
    }
    std::string file(const std::string& name) const { return (database.folder() / name).string(); }

    // The server with the certificate and key NAME.pem, NAME.key (the EC one unless told).
    void start(app::Config config = {}, const std::string& name = "server") {
        config.database = database.connection();
        config.seedDemo = true;
        config.clock = testing::testToday;
        config.http.tlsCertificate = file(name + ".pem");
        config.http.tlsKey = file(name + ".key");
        server = std::make_unique<app::Application>(config);
    }
    std::unique_ptr<httplib::Client> client() const {
        auto c = std::make_unique<httplib::Client>("https://127.0.0.1:" + std::to_string(server->port()));
        c->enable_server_certificate_verification(true);
        c->set_ca_cert_path(file("ca.pem"));
        c->set_keep_alive(true);
        return c;
    }
    int call(httplib::Client& c) const {
        auto r = c.Post("/ZTA07300.rdmParamCQ", wire::encodeRequest({"GetControle", {"0001"}}), "application/json");
        return r ? r->status : 0;
    }
    bool openConnectionsBecome(std::size_t n) const {
        for (int i = 0; i < 200 && server->openConnections() != n; ++i) std::this_thread::sleep_for(10ms);
        return server->openConnections() == n;
    }

    testing::TestDatabase database{db::Kind::SQLite};
    // Declared after the database, so it is destroyed first, while the files it uses still exist.
    std::unique_ptr<app::Application> server;
};

TEST_F(Tls, CallsGoOverOneKeptAliveConnectionWhichTheIdleTimeoutCloses) {
    app::Config config;
    config.http.idleTimeout = 300ms;
    start(config);
    auto c = client();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(call(*c), 200) << "call " << i;
    // Three calls and one open connection: the handshake was not repeated.
    EXPECT_EQ(server->openConnections(), 1u);

    EXPECT_TRUE(openConnectionsBecome(0));
    EXPECT_EQ(call(*c), 200);  // the client opens a new one
}

TEST_F(Tls, AConnectionThatNeverShakesHandsOrSpeaksPlainHttpIsDropped) {
    app::Config config;
    config.http.headerTimeout = 300ms;
    start(config);
    RawConnection silent(server->port());
    RawConnection plain(server->port());
    plain.send(RawConnection::get("/health"));

    // Bytes that hold no complete HTTP answer, such as a TLS alert, are not taken for one, so 0 is
    // expected.
    EXPECT_EQ(plain.answerStatus(5s), 0);
    EXPECT_TRUE(silent.closedByServer(5s));
    auto c = client();
    EXPECT_EQ(call(*c), 200);
}

// A slow handshake leaves the header only what is left of the header timeout.
TEST_F(Tls, TheHeaderTimeoutRunsFromAcceptThroughTheHandshakeToAWholeHeader) {
    app::Config config;
    config.http.headerTimeout = 1500ms;
    start(config);
    TlsConnection slow(server->port());
    std::this_thread::sleep_for(1000ms);
    slow.handshake();
    slow.send("GET /health HTTP/1.1\r\n");

    EXPECT_NE(slow.endWithin(1000ms), TlsConnection::End::StillOpen);
}

TEST_F(Tls, TheServerEndsAConnectionWithItsCloseNotify) {
    app::Config config;
    config.http.maxConnections = 1;
    start(config);
    {
        TlsConnection last(server->port());
        last.handshake();
        last.send("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(last.answerStatus(), 200);
        EXPECT_EQ(last.endWithin(5s), TlsConnection::End::CloseNotify) << "after an answer that closes";
    }
    ASSERT_TRUE(openConnectionsBecome(0));
    TlsConnection kept(server->port());
    kept.handshake();
    kept.send("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(kept.answerStatus(), 200);
    TlsConnection fresh(server->port());  // takes the kept-alive connection's place
    fresh.handshake();
    EXPECT_EQ(kept.endWithin(5s), TlsConnection::End::CloseNotify) << "taken to make room";
}

TEST_F(Tls, ACertificateOrKeyThatCannotBeUsedStopsTheStart) {
    // The first pair fails on a file that does not exist. In the second both files exist, but
    // ca.key does not belong to server.pem.
    const std::vector<std::pair<std::pair<std::string, std::string>, std::string>> cases = {
        {{file("missing.pem"), file("server.key")}, "cannot load the TLS certificate " + file("missing.pem")},
        {{file("server.pem"), file("ca.key")}, "cannot load the TLS key " + file("ca.key") + ": key values mismatch"},
    };
    for (const auto& [files, message] : cases) {
        app::Config config;
        config.database = database.connection();
        config.http.tlsCertificate = files.first;
        config.http.tlsKey = files.second;
        try {
            app::Application refused(config);
            ADD_FAILURE() << "started with " << files.first << " and " << files.second;
        } catch (const std::runtime_error& e) {
            // The message is looked for as a part of the text, so the exception may say more
            // around it.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// What an OpenSSL client offering only the given suites of one TLS version gets from the server:
// the suite agreed and the answer to the request, or no suite when the server refuses the handshake.
struct Agreed {
    std::string suite;
    std::string answer;
};

constexpr const char* health = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

// The request is answered and the connection closed after it (the request says so, or is refused).
Agreed offer(unsigned short port, int version, const std::string& suites, const std::string& request = health) {
    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    SSL_CTX_set_security_level(context.get(), 0);  // a client that offers anything it is told to
    SSL_CTX_set_min_proto_version(context.get(), version);
    SSL_CTX_set_max_proto_version(context.get(), version);
    const int offered = version == TLS1_3_VERSION ? SSL_CTX_set_ciphersuites(context.get(), suites.c_str())
                                                  : SSL_CTX_set_cipher_list(context.get(), suites.c_str());
    EXPECT_EQ(offered, 1) << "this OpenSSL cannot offer " << suites;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(context.get()), SSL_free);
    SSL_set_fd(ssl.get(), fd);
    Agreed agreed;
    if (SSL_connect(ssl.get()) == 1) {
        agreed.suite = SSL_get_cipher_name(ssl.get());
        SSL_write(ssl.get(), request.data(), static_cast<int>(request.size()));
        char buffer[4096];
        for (int n = 0; (n = SSL_read(ssl.get(), buffer, sizeof buffer)) > 0;) agreed.answer.append(buffer, n);
    }
    close(fd);
    return agreed;
}

// TLS 1.2 suites with CBC or without forward secrecy are refused, and whatever the client's order,
// the server chooses by its own.
TEST_F(Tls, AgreesOnlyToAuthenticatedEncryptionWithForwardSecrecyInItsOwnOrder) {
    struct Case {
        const char* certificate;
        int version;
        const char* offered;
        const char* agreed;  // empty: refused
    };
    const Case cases[] = {
        {"server", TLS1_2_VERSION, "ECDHE-ECDSA-AES128-SHA", ""},
        {"server", TLS1_2_VERSION, "ECDHE-ECDSA-AES256-SHA384", ""},
        {"server", TLS1_2_VERSION,
         "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-ECDSA-AES128-GCM-SHA256",
         "ECDHE-ECDSA-AES128-GCM-SHA256"},
        {"server", TLS1_3_VERSION, "TLS_CHACHA20_POLY1305_SHA256:TLS_AES_256_GCM_SHA384:TLS_AES_128_GCM_SHA256",
         "TLS_AES_128_GCM_SHA256"},
        {"server", TLS1_3_VERSION, "TLS_CHACHA20_POLY1305_SHA256", "TLS_CHACHA20_POLY1305_SHA256"},
        {"rsa", TLS1_2_VERSION, "AES128-GCM-SHA256", ""},
        {"rsa", TLS1_2_VERSION, "AES256-GCM-SHA384", ""},
        {"rsa", TLS1_2_VERSION, "AES128-SHA256", ""},
        {"rsa", TLS1_2_VERSION, "ECDHE-RSA-AES128-SHA", ""},
        {"rsa", TLS1_2_VERSION, "ECDHE-RSA-CHACHA20-POLY1305:ECDHE-RSA-AES256-GCM-SHA384",
         "ECDHE-RSA-AES256-GCM-SHA384"},
    };
    for (const char* certificate : {"server", "rsa"}) {
        start({}, certificate);
        for (const auto& c : cases) {
            if (std::string(c.certificate) != certificate) continue;
            const Agreed agreed = offer(server->port(), c.version, c.offered);
            EXPECT_EQ(agreed.suite, c.agreed) << certificate << " offered " << c.offered;
            if (!agreed.suite.empty()) {
                EXPECT_TRUE(agreed.answer.starts_with("HTTP/1.1 200")) << agreed.answer;
            }
        }
        server.reset();
    }
}

// The header of that name in an HTTP answer, or "absent".
std::string header(const std::string& answer, const std::string& name) {
    std::smatch found;
    if (!std::regex_search(answer, found, std::regex("\r\n" + name + ": ([^\r]*)\r\n", std::regex::icase)))
        return "absent";
    return found[1];
}

// Whether a Date header is the present moment in HTTP's form.
bool isNow(const std::string& date) {
    std::tm parts{};
    const char* end = strptime(date.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &parts);
    return end && *end == 0 && date.size() == 29 && std::abs(timegm(&parts) - std::time(nullptr)) < 60;
}

TEST_F(Tls, EveryAnswerIsDatedAndOverTlsAsksForTlsFromThenOn) {
    app::Config config;
    config.token = "t0k3n";
    start(config);
    const std::string post =
        "POST /ZTA07300.rdmParamCQ HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: 2\r\n\r\n{}";
    for (const std::string& request : {std::string(health), post, std::string("NOT HTTP\r\n\r\n")}) {
        const std::string answer = offer(server->port(), TLS1_3_VERSION, "TLS_AES_128_GCM_SHA256", request).answer;
        EXPECT_EQ(header(answer, "Strict-Transport-Security"), "max-age=31536000") << answer;
        EXPECT_TRUE(isNow(header(answer, "Date"))) << answer;
    }
    server.reset();

    // Over plain HTTP: dated, but no promise of TLS.
    config.database = database.connection();
    config.http.bodyLimit = 16;
    app::Application plain(config);
    httplib::Client c("127.0.0.1", plain.port());
    for (const auto& answer : {c.Get("/health"), c.Post("/ZTA07300.rdmParamCQ", std::string(64, 'x'), "text/plain")}) {
        ASSERT_TRUE(answer);
        EXPECT_TRUE(isNow(answer->get_header_value("Date"))) << answer->status;
        EXPECT_FALSE(answer->has_header("Strict-Transport-Security"));
    }
}

}  // namespace
}  // namespace server
