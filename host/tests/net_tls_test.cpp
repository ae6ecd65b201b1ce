// TNetConnection over HTTPS: the server's certificate is checked against the authority and the
// name, and the access token never travels in clear off this machine.

#include <gtest/gtest.h>

#include <filesystem>
#include <httplib.h>
#include <thread>
#include <unistd.h>

#include "host/Settings.h"
#include "host/net/NetConnection.h"

namespace {

// Throwaway certificates made for this run (see scripts/test-certificates.sh).
class Certificates {
public:
    Certificates() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zta-tls-XXXXXX").string();
        // mkdtemp writes the unique name over the six X characters in place, so it needs the
        // string's own writable buffer.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder_ = pattern;
        const std::string command = std::string(ZTA_TEST_CERTIFICATES) + " " + folder_.string() + " >/dev/null";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make the test certificates");
    }
    ~Certificates() { std::filesystem::remove_all(folder_); }
    // A copy would delete the folder when destroyed, while the first object still hands out paths
    // inside it.
    Certificates(const Certificates&) = delete;
    Certificates& operator=(const Certificates&) = delete;
    std::string operator()(const std::string& name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
};

// Made at the first use and shared from then on, so the script runs once per program; the folder
// goes when the program ends.
const Certificates& certificates() {
    static const Certificates made;
    return made;
}

// An HTTPS server on a loopback port with the certificate `name`, answering every call with null.
class TlsServer {
public:
    // The name picks a pair of files: "server" stands for server.pem and its key, server.key.
    explicit TlsServer(const std::string& name)
        : server_(certificates()(name + ".pem").c_str(), certificates()(name + ".key").c_str()) {
        // An idle connection is dropped after one second, so the test that waits for this needs to
        // sleep only a little longer.
        server_.set_keep_alive_timeout(1);
        server_.Get("/health", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"status":"ok"})", "application/json");
        });
        server_.Post("/ZTA07300.rdmParamCQ", [this](const httplib::Request& req, httplib::Response& res) {
            authorizations.push_back(req.get_header_value("Authorization"));
            res.set_content(wire::encodeReply(wire::CallReply{}), "application/json");
        });
        // Binding before the thread starts makes the port known to the test and lets early
        // connections wait in the backlog.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // The thread must have ended before the members its handlers use are destroyed, and destroying
    // a std::thread that was not joined would end the program.
    ~TlsServer() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

    // One entry for each call that reached the handler. If it is empty, no call came through, and
    // so no token either.
    std::vector<std::string> authorizations;

private:
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
};

// The host settings of one test, put back as they were after it.
class NetTls : public ::testing::Test {
protected:
    // A test may still override these values before it builds its connection, as the two refusal
    // tests below do.
    void SetUp() override {
        auto& s = host::hostSettings();
        s.serverTls = true;
        s.serverCaFile = certificates()("ca.pem");
        s.accessToken = "t0k3n";
    }
    void TearDown() override { host::hostSettings() = saved_; }

private:
    // Copied while the fixture is constructed, which is before SetUp changes anything.
    host::Settings saved_ = host::hostSettings();
};

TEST_F(NetTls, CallsGoOverHttpsWithTheTokenAndSurviveTheServerClosingAnIdleConnection) {
    TlsServer server("server");
    // The client checks the certificate against what it was given as Host, so this one has to be
    // valid for the address as well as for the name.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        host::TNetConnection net("ZTA07300.rdmParamCQ");
        net.Host = host;
        net.Port = server.port();
        EXPECT_TRUE(net.Call("GetPermissoes").ok) << host;
        // The wait of 1.5 s exceeds the keep-alive of 1 s, so the second call finds its connection
        // closed and needs a new one.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // past the server's keep-alive
        EXPECT_TRUE(net.Call("GetPermissoes").ok) << host;
    }
    // Two hosts with two calls each make four requests: each carried the token, and none was sent
    // twice.
    EXPECT_EQ(server.authorizations, std::vector<std::string>(4, "Bearer t0k3n"));
}

TEST_F(NetTls, RefusesAServerWhoseCertificateItCannotTrust) {
    struct Case {
        const char* what;
        std::string certificate;
        std::string authority;
        std::string reason;
    };
    // One thing is wrong in each case: the authority, the name or the validity period. The English
    // endings are OpenSSL's own texts, while the refusal over the name is worded in Portuguese
    // throughout.
    const Case cases[] = {
        {"another authority", "server", "other-ca.pem",
         "o certificado do servidor foi recusado: unable to get local issuer certificate"},
        {"another name", "wrong-name", "ca.pem",
         "o certificado do servidor foi recusado: não foi emitido para 127.0.0.1"},
        {"expired", "expired", "ca.pem", "o certificado do servidor foi recusado: certificate has expired"},
    };
    for (const auto& c : cases) {
        TlsServer server(c.certificate);
        // Each case sets its own authority in the shared settings; TearDown puts the first one
        // back.
        host::hostSettings().serverCaFile = certificates()(c.authority);
        host::TNetConnection net("ZTA07300.rdmParamCQ");
        net.Host = "127.0.0.1";
        net.Port = server.port();
        try {
            net.Call("GetPermissoes");
            ADD_FAILURE() << c.what << ": the call went through";
        } catch (const host::NetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("ZTA07300.rdmParamCQ em 127.0.0.1:" + std::to_string(server.port())),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
        }
        EXPECT_FALSE(net.Connected());
        // The refusal comes during the handshake, before a request is sent, so the server has seen
        // no token.
        EXPECT_TRUE(server.authorizations.empty()) << c.what;
    }
}

TEST_F(NetTls, NeverSendsTheTokenInClearToAnotherMachine) {
    // With TLS off, the token that SetUp left in place is what makes Open refuse; a plain
    // connection with a token is accepted to this machine only.
    host::hostSettings().serverTls = false;
    host::TNetConnection net("ZTA07300.rdmParamCQ");
    // An address from a range reserved for documentation, so the test depends on no real machine.
    // The expected text tells the refusal from a failed connection.
    net.Host = "192.0.2.10";
    net.Port = 8080;
    try {
        net.Open();
        ADD_FAILURE() << "opened a plain connection to another machine with a token";
    } catch (const host::NetError& e) {
        EXPECT_NE(
            std::string(e.what()).find("ZTA07300.rdmParamCQ em 192.0.2.10:8080: o token de acesso nunca é enviado por "
                                       "HTTP sem criptografia a outra máquina"),
            std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(net.Connected());
}

}  // namespace
