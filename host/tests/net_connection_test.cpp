/*
 * Calls servers on loopback ports through host::TNetConnection and checks replies, changed
 * arguments, exceptions and how often a request was sent. ModuleServer answers over ordinary HTTP
 * with a function given by the test and records what reached it. ScriptedHttpServer takes its
 * place where a connection must be closed or left unanswered at a set step. connectionTo() builds
 * the client for both kinds, and expectNetError() checks the text of what is thrown.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "host/Settings.h"
#include "host/net/NetConnection.h"
#include "support/ScriptedHttpServer.h"

namespace {

using host::testing::ScriptedHttpServer;
using Step = ScriptedHttpServer::Step;

// A real HTTP server on a loopback port answering one module's calls through `answer`.
class ModuleServer {
public:
    using Answer = std::function<void(const wire::CallRequest&, httplib::Response&)>;

    explicit ModuleServer(Answer answer) : answer_(std::move(answer)) {
        // Small replies leave at once instead of being held back by Nagle's algorithm.
        server_.set_tcp_nodelay(true);
        // Health requests are not recorded, so the two vectors hold module calls only.
        server_.Get("/health", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"status":"ok"})", "application/json");
        });
        server_.Post("/ZTA07300.rdmParamCQ", [this](const httplib::Request& req, httplib::Response& res) {
            authorizations.push_back(req.get_header_value("Authorization"));
            requests.push_back(wire::decodeRequest(req.body));
            answer_(requests.back(), res);
        });
        // The system picks a free port, and it is known before the thread starts, so port() is
        // valid as soon as the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Bound and listening already: calls wait in the backlog until the thread serves them.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~ModuleServer() {
        // Makes listen_after_bind return; without it the join below would wait for ever.
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

    // Entry i here and entry i of authorizations come from the same call. Server threads fill
    // both, and the tests read them after their calls have returned.
    std::vector<wire::CallRequest> requests;
    std::vector<std::string> authorizations;

private:
    // Runs on a server thread, so whatever it captures by reference must outlive the server.
    Answer answer_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// The connection comes back unopened: a test either calls Open or lets the first Call connect.
std::unique_ptr<host::TNetConnection> connectionTo(int port) {
    auto net = std::make_unique<host::TNetConnection>("ZTA07300.rdmParamCQ");
    net->Host = "127.0.0.1";
    net->Port = port;
    return net;
}

// Gives a port where nothing listens. The zeroed sin_port makes bind choose a free port,
// getsockname reads it back in network byte order, and close frees it again, so a later connection
// is refused at once instead of timing out.
int closedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    close(s);
    return ntohs(address.sin_port);
}

// Passes only if the call throws a NetError whose text contains each of the parts, in whatever
// order. Another type of exception is not caught here and fails the test.
void expectNetError(const std::function<void()>& call, const std::vector<std::string>& parts) {
    try {
        call();
        ADD_FAILURE() << "no NetError";
    } catch (const host::NetError& e) {
        for (const auto& part : parts) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
}

// The host's settings are shared by the whole process, so the destructor clears the token even
// when an ASSERT leaves the test early.
struct AccessToken {
    explicit AccessToken(std::string token) { host::hostSettings().accessToken = std::move(token); }
    ~AccessToken() { host::hostSettings().accessToken.clear(); }
};

TEST(NetConnection, GoodReplyGivesTheResultAndTheVarArgumentsAsTheServerLeftThem) {
    ModuleServer server([](const wire::CallRequest& call, httplib::Response& res) {
        wire::CallReply reply;
        reply.result = call.method + " ok";
        // The arguments go back as they came except for the first, so the test can tell a changed
        // argument from an untouched one.
        reply.vars = call.args;
        reply.vars[0] = "renamed.qr2";
        res.set_content(wire::encodeReply(reply), "application/json");
    });
    const AccessToken token("tok-123");
    auto net = host::TNetConnection("ZTA07300.rdmParamCQ");
    int beforeConnect = 0;
    // The connection is built without an address and gets it here, as late as in Open.
    net.BeforeConnect = [&](host::TNetConnection& sender) {
        ++beforeConnect;
        sender.Host = "127.0.0.1";
        sender.Port = server.port();
    };
    net.Open();
    ASSERT_TRUE(net.Connected());

    std::vector<wire::Argument> args{std::string("model.qr2"), std::string()};
    const auto reply = net.Call("RetornaRel", args);
    ASSERT_TRUE(reply.ok);
    EXPECT_EQ(wire::argumentText(reply.result), "RetornaRel ok");
    // Call has copied the reply's vars over the caller's arguments: the first is renamed and the
    // empty second one stays empty.
    EXPECT_EQ(args, (std::vector<wire::Argument>{std::string("renamed.qr2"), std::string()}));
    EXPECT_TRUE(net.Call("GetControle", {std::string("0001")}).ok);

    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(server.requests[0].args, (std::vector<wire::Argument>{std::string("model.qr2"), std::string()}));
    EXPECT_EQ(server.requests[1].method, "GetControle");
    EXPECT_EQ(server.authorizations, (std::vector<std::string>{"Bearer tok-123", "Bearer tok-123"}));
    // Opening runs the event, not calling: there were two calls but one run.
    EXPECT_EQ(beforeConnect, 1);
}

// A body with an error text makes a reply with ok false, even under status 200, and no exception.
// The arguments keep the values they were sent with, and the connection stays open.
TEST(NetConnection, FailureAnswersAreRepliesWhateverTheirStatus) {
    for (const int status : {200, 400, 401, 404, 500}) {
        ModuleServer server([&](const wire::CallRequest&, httplib::Response& res) {
            res.status = status;
            res.set_content(R"({"error":"Filial não cadastrada."})", "application/json");
        });
        auto net = connectionTo(server.port());
        std::vector<wire::Argument> args{std::string("0001")};
        const auto reply = net->Call("GetControle", args);
        EXPECT_FALSE(reply.ok) << status;
        EXPECT_EQ(reply.error, "Filial não cadastrada.") << status;
        EXPECT_EQ(args, std::vector<wire::Argument>{std::string("0001")}) << status;
        EXPECT_TRUE(net->Connected());
    }
}

TEST(NetConnection, UnreadableAnswersRaiseNamingServerAndMethod) {
    struct Case {
        int status;
        std::string body;
        std::string expected;
    };
    // The first body is not JSON, and the second is JSON but no reply object. The third can be
    // read, but it has no var to write back to the one argument that was sent.
    const Case cases[] = {
        {502, "<html>Bad gateway</html>", "resposta ilegível (status HTTP 502)"},
        {200, "[1, 2]", "resposta ilegível (status HTTP 200)"},
        {200, R"({"result": "x", "vars": []})", "a resposta traz 0 argumentos para 1 enviados"},
    };
    for (const auto& c : cases) {
        ModuleServer server([&](const wire::CallRequest&, httplib::Response& res) {
            res.status = c.status;
            res.set_content(c.body, "application/json");
        });
        auto net = connectionTo(server.port());
        expectNetError(
            [&] { net->Call("GetControle", {std::string("0001")}); },
            {"ZTA07300.rdmParamCQ em 127.0.0.1:" + std::to_string(server.port()), "método GetControle", c.expected});
    }
}

TEST(NetConnection, ServerThatIsDown) {
    const int port = closedPort();
    auto quiet = connectionTo(port);
    // This quiets Open alone, which then returns with Connected false; Call still raises when it
    // cannot connect.
    quiet->ThrowException = false;
    quiet->Open();
    EXPECT_FALSE(quiet->Connected());
    expectNetError(
        [&] { quiet->Call("GetControle", {std::string("0001")}); },
        {"ZTA07300.rdmParamCQ", "método GetControle", "não foi possível conectar: o servidor não pode ser alcançado"});

    // Left at its default, ThrowException makes Open itself raise.
    auto loud = connectionTo(port);
    expectNetError([&] { loud->Open(); },
                   {"ZTA07300.rdmParamCQ em 127.0.0.1:" + std::to_string(port), "não foi possível conectar"});
    EXPECT_FALSE(loud->Connected());
}

TEST(NetConnection, KeptAliveConnectionClosedByTheServerWhileIdleIsReopenedBeforeTheCall) {
    ScriptedHttpServer server(R"({"result":"ok","vars":[]})");
    server.script({Step::ReplyThenClose});
    auto net = connectionTo(server.port());
    net->Open();
    EXPECT_TRUE(net->Call("GetPermissoes").ok);
    // Waits until the server has really closed the connection, so the second call cannot slip in
    // before that and test nothing.
    server.waitForClosed(1);

    EXPECT_TRUE(net->Call("GetPermissoes").ok);
    // Two calls over two connections: the second was sent once, on a fresh connection, and not
    // first on the dead one.
    EXPECT_EQ(server.calls(), 2);
    EXPECT_EQ(server.connections(), 2);
}

TEST(NetConnection, CallBrokenOffRaisesAndIsNeverSentAgain) {
    // Broken on a new connection, and on one kept alive from an earlier call; whatever comes after
    // the script is answered, so a call sent again would succeed unnoticed but for the count.
    for (const bool afterGoodCall : {false, true}) {
        // A new server for each round, so its counts start from zero.
        ScriptedHttpServer server(R"({"result":"ok","vars":[]})");
        std::deque<Step> steps{Step::CloseWithoutReply};
        // The script becomes Reply, then CloseWithoutReply, so the break falls on the second call.
        if (afterGoodCall) steps.push_front(Step::Reply);
        server.script(steps);
        auto net = connectionTo(server.port());
        net->Open();
        if (afterGoodCall) {
            EXPECT_TRUE(net->Call("GetPermissoes").ok);
        }

        // The client cannot know whether the server acted before the connection broke, so sending
        // the call again could do its work twice.
        expectNetError([&] { net->Call("SetPermissoes"); },
                       {"ZTA07300.rdmParamCQ", "método SetPermissoes", "a conexão caiu"});
        // The broken call counts once: 1 on its own, 2 after a good call.
        EXPECT_EQ(server.calls(), afterGoodCall ? 2 : 1);
        EXPECT_FALSE(net->Connected());

        EXPECT_TRUE(net->Call("GetPermissoes").ok);  // the next call opens a new connection
        EXPECT_EQ(server.calls(), afterGoodCall ? 3 : 2);
    }
}

TEST(NetConnection, CallWithoutAnswerEndsAfterTheReadTimeout) {
    ScriptedHttpServer server(R"({"result":"ok","vars":[]})");
    server.script({Step::NeverReply});
    auto net = connectionTo(server.port());
    // One second keeps the test short, and the message must state this same limit.
    net->ReadTimeout = std::chrono::seconds(1);
    expectNetError([&] { net->Call("EnviaEmailAnaVenc"); },
                   {"método EnviaEmailAnaVenc", "nenhuma resposta veio em 1 s"});
    // A call that timed out is not sent a second time either.
    EXPECT_EQ(server.calls(), 1);
}

}  // namespace
