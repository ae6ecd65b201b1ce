// The server over HTTPS: calls, kept-alive connections and the timeouts hold as over plain HTTP; one
// deadline runs from accept to a whole header, and the server ends a connection with its close
// notify.

#include <gtest/gtest.h>
#include <thread>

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

    void start(app::Config config = {}) {
        config.database = database.connection();
        config.seedDemo = true;
        config.clock = testing::testToday;
        config.http.tlsCertificate = file("server.pem");
        config.http.tlsKey = file("server.key");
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
    std::unique_ptr<app::Application> server;
};

TEST_F(Tls, CallsGoOverOneKeptAliveConnectionWhichTheIdleTimeoutCloses) {
    app::Config config;
    config.http.idleTimeout = 300ms;
    start(config);
    auto c = client();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(call(*c), 200) << "call " << i;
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
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace server
