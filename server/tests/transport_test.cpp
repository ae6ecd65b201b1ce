// The transport: idle keep-alive connections, a clean stop, timeouts, clients that go away, what a
// request's header alone decides, the memory of bodies, and the executable's signals.

#include <gtest/gtest.h>
#include <csignal>
#include <future>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/RawConnection.h"
#include "support/ServerTest.h"

namespace server {
namespace {

using namespace std::chrono_literals;
using testing::RawConnection;

// Every connection is two descriptors in this process, the client's and the server's.
void allowManyDescriptors() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // A process may raise its soft limit up to the hard one without privileges. Five hundred
    // connections need 1000 descriptors here, before the database and the listening socket are
    // counted.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// A module whose one method waits until the test opens the gate: calls kept in flight.
struct Gate {
    std::mutex mutex;
    std::condition_variable arrived;
    // Counts the calls that have arrived since the start and never goes down, so awaitEntered()
    // takes a total, not the number waiting now.
    int entered = 0;
    // A promise can be fulfilled once only, so a test opens the gate once and it stays open: calls
    // that come later pass straight through.
    std::promise<void> open;
    // Shared, so that one set_value() releases all the waiting calls. It is initialised from open
    // and must stay declared after it.
    std::shared_future<void> opened = open.get_future().share();

    // Waits without a time limit. Asking for more calls than the workers can take at once would
    // hang the test while the gate is shut.
    void awaitEntered(int calls) {
        std::unique_lock lock(mutex);
        arrived.wait(lock, [&] { return entered >= calls; });
    }

    rpc::Module module() {
        return {"Teste", {{"Espera", {}, [this](rpc::Call&) -> wire::Argument {
                               {
                                   // The lock covers the count only. Held while waiting at the
                                   // gate, it would keep the next call from counting itself and
                                   // awaitEntered() from waking.
                                   std::lock_guard lock(mutex);
                                   ++entered;
                               }
                               arrived.notify_all();
                               opened.wait();
                               return std::string("ok");
                           }}}};
    }
};

class Transport : public ::testing::Test {
protected:
    // A test sets only the limits, timeouts or token it is about; database, clock and demo data
    // are overwritten here whatever the caller passed.
    void start(app::Config config = {}) {
        config.database = database.connection();
        config.clock = testing::testToday;
        config.seedDemo = true;
        server = std::make_unique<app::ServerCore>(config, [this](const app::ModuleServices& services) {
            auto modules = app::screenModules(services);
            modules.push_back(gate.module());
            return modules;
        });
    }
    // Returns the request as text instead of sending it, so that a test can also send it in
    // pieces.
    std::string call(const std::string& method, const std::string& module = testing::paramCQ) {
        const std::string body = wire::encodeRequest({method, {}});
        return "POST /" + module +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
               "Content-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    // Connections that each send a call waiting at the gate.
    std::vector<std::unique_ptr<RawConnection>> waitingCalls(int count) {
        // On return the calls are sent but may not have reached the module yet; a test that needs
        // the workers busy calls gate.awaitEntered() next.
        std::vector<std::unique_ptr<RawConnection>> calls;
        for (int i = 0; i < count; ++i) {
            calls.push_back(std::make_unique<RawConnection>(server->port()));
            calls.back()->send(call("Espera", "Teste"));
        }
        return calls;
    }

    // Members are destroyed in reverse order, so the server goes first, while the gate its module
    // points to and the database still exist.
    testing::TestDatabase database{db::Kind::SQLite};
    Gate gate;
    std::unique_ptr<app::ServerCore> server;
};

TEST_F(Transport, HoldsFiveHundredIdleConnectionsAndStillAnswersANewClient) {
    allowManyDescriptors();
    start();
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 500; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server->port()));
        idle.back()->send(RawConnection::get("/health"));
        // Waiting for each answer makes sure the server has accepted the connection and that it is
        // now idle between requests, not merely queued.
        ASSERT_EQ(idle.back()->answerStatus(), 200) << "connection " << i;
    }
    EXPECT_EQ(server->openConnections(), 500u);

    testing::Client fresh(server->port());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fresh.call(testing::paramCQ, "GetControle", {"0001"}).status, 200);
    EXPECT_EQ(server->openConnections(), 501u);  // the three calls kept one connection
    // The oldest, a middle and the newest connection are still usable after the new client was
    // served.
    for (int i : {0, 250, 499}) {
        idle[i]->send(call("GetPermissoes"));
        EXPECT_EQ(idle[i]->answerStatus(), 200) << "connection " << i;
    }
}

TEST_F(Transport, StopAnswersTheCallInFlightAndClosesIdleConnections) {
    start();
    RawConnection idle(server->port());
    idle.send(RawConnection::get("/health"));
    ASSERT_EQ(idle.answerStatus(), 200);
    testing::Answer inFlight;
    std::thread caller([&] { inFlight = testing::Client(server->port()).call("Teste", "Espera", {}); });
    // Without this wait the stop could begin before the call had reached the server, and there
    // would be no call in flight to test.
    gate.awaitEntered(1);

    // Runs on its own thread so that this one can look at the idle connection and open the gate
    // while the stop is under way.
    std::thread stopper([&] { server->stop(); });
    // The gate is still shut here, so the idle connection must be closed without waiting for the
    // call in flight to finish.
    EXPECT_TRUE(idle.closedByServer(10s));
    gate.open.set_value();
    caller.join();
    stopper.join();

    EXPECT_EQ(inFlight.status, 200);
    EXPECT_EQ(inFlight.reply.result, wire::Argument("ok"));
    EXPECT_THROW(RawConnection{server->port()}, std::runtime_error);
}

TEST_F(Transport, EveryReadIsBoundedByATimeout) {
    app::Config config;
    config.http.headerTimeout = 200ms;
    config.http.idleTimeout = 200ms;
    config.http.readTimeout = 400ms;
    start(config);
    RawConnection silent(server->port());
    RawConnection kept(server->port());
    kept.send(RawConnection::get("/health"));
    ASSERT_EQ(kept.answerStatus(), 200);
    RawConnection trickling(server->port());
    trickling.send("GET /health HTTP/1.1\r\n");
    RawConnection stalled(server->port());
    // The four clients stop at different points: before the first byte, after an answer, inside
    // the header and, here, inside the body, with 9 of the 100 announced bytes sent.
    stalled.send(
        "POST /ZTA07300.rdmParamCQ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
        "100\r\n\r\n{\"method\"");

    for (auto* c : {&silent, &kept, &trickling, &stalled}) EXPECT_TRUE(c->closedByServer(10s));
}

// A connection that never sends a request is dropped soon; one that sent a call may stay idle.
TEST_F(Transport, ANewConnectionMustSendARequestSoonWhileAKeptAliveOneMayWait) {
    app::Config config;
    config.http.headerTimeout = 300ms;
    start(config);
    RawConnection silent(server->port());
    RawConnection kept(server->port());
    kept.send(RawConnection::get("/health"));
    ASSERT_EQ(kept.answerStatus(), 200);

    EXPECT_TRUE(silent.closedByServer(5s));
    // One second is more than three times the header timeout, so that timeout no longer applies to
    // a connection that has had an answer.
    EXPECT_FALSE(kept.closedByServer(1s));
    kept.send(call("GetPermissoes"));
    EXPECT_EQ(kept.answerStatus(), 200);
}

TEST_F(Transport, ANewClientBeyondTheLimitTakesThePlaceOfTheLongestWaiting) {
    app::Config config;
    config.http.maxConnections = 20;
    start(config);
    std::vector<std::unique_ptr<RawConnection>> silent;
    for (int i = 0; i < 20; ++i) silent.push_back(std::make_unique<RawConnection>(server->port()));
    // A client's connect can succeed before the server has accepted the connection, so the count
    // is polled, for half a second at most.
    for (int i = 0; i < 50 && server->openConnections() < 20; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(server->openConnections(), 20u);

    std::vector<std::unique_ptr<RawConnection>> fresh;
    // Each round brings a client above the limit of 20. The silent connections were opened in
    // index order, so round 0 must cost silent[0], round 1 silent[1] and round 2 silent[2].
    for (int round = 0; round < 3; ++round) {
        fresh.push_back(std::make_unique<RawConnection>(server->port()));
        fresh.back()->send(call("GetPermissoes"));
        EXPECT_EQ(fresh.back()->answerStatus(5s), 200) << "round " << round;
        EXPECT_TRUE(silent[round]->closedByServer(5s)) << "the oldest silent connection, round " << round;
    }
    // Three clients needed three places, so the fourth oldest connection must still be open.
    EXPECT_FALSE(silent[3]->closedByServer(100ms));
    for (int i = 0; i < 50 && server->openConnections() > 20; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server->openConnections(), 20u);
}

TEST_F(Transport, ANewClientBeyondTheLimitIsAnswered503WhenEveryConnectionHasACallInFlight) {
    app::Config config;
    config.http.maxConnections = 3;
    start(config);
    const auto busy = waitingCalls(3);
    // All three calls must be inside the module before the next client comes; a connection whose
    // call had not arrived might still count as idle and be taken instead.
    gate.awaitEntered(3);

    RawConnection refused(server->port());
    refused.send(call("GetPermissoes"));
    EXPECT_EQ(refused.answerStatus(5s), 503);
    gate.open.set_value();
    for (auto& c : busy) EXPECT_EQ(c->answerStatus(), 200);
}

// A new client that came while every connection was busy waits until its header is whole: the
// first connection to turn idle meanwhile makes room for it.
TEST_F(Transport, ANewClientBeyondTheLimitTakesThePlaceOfTheFirstConnectionToTurnIdle) {
    app::Config config;
    config.http.maxConnections = 3;
    start(config);
    const auto busy = waitingCalls(3);
    gate.awaitEntered(3);
    RawConnection waiting(server->port());
    for (int i = 0; i < 500 && server->openConnections() < 4; ++i) std::this_thread::sleep_for(10ms);
    // The fourth connection is accepted and counted above the limit of 3, since none of the others
    // can make room yet.
    ASSERT_EQ(server->openConnections(), 4u);

    gate.open.set_value();
    for (auto& c : busy) EXPECT_EQ(c->answerStatus(), 200);
    for (int i = 0; i < 500 && server->openConnections() > 3; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(server->openConnections(), 3u) << "one of the three made room";
    // The three left are two of the busy ones and this one; its answer shows that the newcomer was
    // not the connection dropped.
    waiting.send(call("GetPermissoes"));
    EXPECT_EQ(waiting.answerStatus(5s), 200);
}

// Only connections idle between requests make room: one sending its request finishes it, and one
// kept alive goes after those that have sent nothing.
TEST_F(Transport, MakingRoomTakesNeitherAConnectionSendingItsRequestNorAKeptAliveOneWhileFreshOnesWait) {
    app::Config config;
    config.http.maxConnections = 5;
    start(config);
    RawConnection kept(server->port());
    kept.send(RawConnection::get("/health"));
    ASSERT_EQ(kept.answerStatus(), 200);
    RawConnection sending(server->port());
    const std::string request = call("GetPermissoes");
    // Forty characters end inside the header, so the server has the start of a request but cannot
    // act on it yet.
    sending.send(request.substr(0, 40));
    std::vector<std::unique_ptr<RawConnection>> silent;
    // With the two above, these make 14 connections for 5 places, so nine have to go. The twelve
    // silent ones are enough to cover that without touching the other two.
    for (int i = 0; i < 12; ++i) {
        silent.push_back(std::make_unique<RawConnection>(server->port()));
        std::this_thread::sleep_for(20ms);  // accepted in this order
    }
    // Shows that room was really being made before the two connections that must survive are
    // tried.
    EXPECT_TRUE(silent.front()->closedByServer(5s));

    sending.send(request.substr(40));
    EXPECT_EQ(sending.answerStatus(5s), 200);
    kept.send(call("GetPermissoes"));
    EXPECT_EQ(kept.answerStatus(5s), 200);
}

// Whatever the header alone refuses is answered at once, without waiting for a body the server
// would not read.
TEST_F(Transport, ARequestItsHeaderRefusesIsAnsweredWithoutItsBody) {
    app::Config config;
    config.token = "t0k3n-de-teste-9f2c";
    // Far longer than the five seconds allowed for each answer, so an answer in time cannot come
    // from the wait for the body running out.
    config.http.readTimeout = 60s;
    start(config);
    const std::string length = "Content-Length: " + std::to_string(std::size_t{8} * 1024 * 1024) + "\r\n\r\n";
    const std::string post = "POST /ZTA07300.rdmParamCQ HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::pair<std::string, int> cases[] = {
        {post + "Content-Type: application/json\r\n" + length, 401},
        {post + "Content-Type: application/json\r\nAuthorization: Bearer wrong\r\n" + length, 401},
        {post + "Content-Type: text/plain\r\nAuthorization: Bearer t0k3n-de-teste-9f2c\r\n" + length, 415},
    };
    for (const auto& [header, status] : cases) {
        RawConnection c(server->port());
        c.send(header);
        EXPECT_EQ(c.answerStatus(5s), status) << header;
        // The announced 8 MiB never come, so the connection has no point at which a next request
        // could begin.
        EXPECT_TRUE(c.closedByServer(5s)) << header;
    }
}

TEST_F(Transport, BodiesBeyondTheServersBudgetAreAnswered503UntilTheBudgetIsFreeAgain) {
    app::Config config;
    config.http.bodyLimit = std::size_t{1} << 20;
    // Room for exactly two bodies of the largest size allowed, 1 MiB each.
    config.http.bodyBudget = std::size_t{2} << 20;
    start(config);
    const std::string header =
        "POST /ZTA07300.rdmParamCQ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: " +
        std::to_string(config.http.bodyLimit) + "\r\n\r\n";
    const std::string body(config.http.bodyLimit, ' ');
    RawConnection first(server->port()), second(server->port()), beyond(server->port());
    // Only 1000 body bytes are sent before the third client is refused, so the budget must be
    // charged with the announced length, not with what has arrived.
    first.send(header + body.substr(0, 1000));
    second.send(header);
    // Gives the server 300 ms to take in both headers before the third comes, and shows that the
    // second was not turned away.
    ASSERT_FALSE(second.closedByServer(300ms));
    beyond.send(header);
    EXPECT_EQ(beyond.answerStatus(5s), 503);

    first.send(body.substr(1000));
    EXPECT_EQ(first.answerStatus(), 400);  // spaces are no call
    // The second client still holds its 1 MiB, so this body fits only if the first one's share was
    // given back: 1 + 1 = 2 MiB.
    RawConnection after(server->port());
    after.send(header + body);
    EXPECT_EQ(after.answerStatus(), 400);
}

// Resident memory of this process, in bytes.
std::size_t residentBytes() {
    // The first two numbers in statm are the total and the resident size, both in pages. If the
    // file cannot be read the result is 0.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST_F(Transport, MemoryTheBodiesOfABurstHeldGoesBackWhenItIsOver) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator holds freed memory in its quarantine";
#endif
    allowManyDescriptors();
    app::Config config;
    // The forty bodies add up to 320 MiB, so a budget of 1 GiB lets all of them in together.
    config.http.bodyBudget = std::size_t{1} << 30;
    start(config);
    // A whole call of 8 MiB, refused for its argument: what a body holds is read whole before that.
    const std::string call = R"({"method":"GetPermissoes","args":[""]})";
    // The first 35 characters of the call end just after the opening quote of its argument. The
    // filler goes in there, which keeps the JSON valid and makes the body exactly 8 MiB.
    const std::string body =
        call.substr(0, 35) + std::string((std::size_t{8} << 20) - call.size(), 'x') + call.substr(35);
    const std::string request =
        "POST /ZTA07300.rdmParamCQ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    // Taken once the server runs and the request text is built, so that neither counts as memory
    // of the burst.
    const std::size_t before = residentBytes();
    std::vector<std::unique_ptr<RawConnection>> burst;
    std::vector<std::thread> senders;
    for (int i = 0; i < 40; ++i) burst.push_back(std::make_unique<RawConnection>(server->port()));
    // One thread for each connection, since sending 8 MiB can block until the server reads; sent
    // in turn, the bodies would hardly overlap.
    for (auto& c : burst) senders.emplace_back([&c, &request] { c->send(request); });
    for (auto& t : senders) t.join();
    // Any status will do, as 0 means that no answer came; what matters is that the server is done
    // with each body before memory is measured.
    for (auto& c : burst) EXPECT_NE(c->answerStatus(30s), 0);
    burst.clear();
    for (int i = 0; i < 100 && server->openConnections() > 0; ++i) std::this_thread::sleep_for(10ms);

    // Leaves 64 MiB for threads and allocator overhead, a fifth of the 320 MiB of bodies, so
    // keeping most of them would fail the test.
    EXPECT_LT(residentBytes(), before + (std::size_t{64} << 20))
        << "before the burst " << (before >> 20) << " MiB, after it " << (residentBytes() >> 20) << " MiB";
}

// HTTP allows these fields once; a second Host or Content-Length would make two readers of one
// request see two different requests.
TEST_F(Transport, AFieldThatMustComeOnceIsAnswered400WhenRepeated) {
    start();
    const std::string body = wire::encodeRequest({"GetPermissoes", {}});
    const std::string post = "POST /ZTA07300.rdmParamCQ HTTP/1.1\r\nContent-Type: application/json\r\n";
    const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    // Each case repeats one field. The Content-Length is repeated with the same value, so the
    // repetition alone must be refused, not only a contradiction.
    const std::string cases[] = {
        post + "Host: 127.0.0.1\r\nHost: evil.example\r\n" + length,
        post + "Host: 127.0.0.1\r\n" + length + length,
        post + "Host: 127.0.0.1\r\nAuthorization: Bearer a\r\nAuthorization: Bearer b\r\n" + length,
        post + "Host: 127.0.0.1\r\nOrigin: http://127.0.0.1\r\nOrigin: http://evil.example\r\n" + length,
    };
    for (const auto& header : cases) {
        RawConnection c(server->port());
        c.send(header + "\r\n" + body);
        EXPECT_EQ(c.answerStatus(5s), 400) << header;
    }
    // The counterpart: with Host, Origin and Content-Length once each, the same call passes, so
    // the 400s above come from the repetition.
    RawConnection once(server->port());
    once.send(post + "Host: 127.0.0.1\r\nOrigin: http://127.0.0.1\r\n" + length + "\r\n" + body);
    EXPECT_EQ(once.answerStatus(5s), 200);
}

// Calls beyond the workers wait their turn, while the connections are still served: a new one that
// sends nothing is timed out even though every worker waits in a call.
TEST_F(Transport, WhileEveryWorkerIsInACallConnectionsAreStillTimedOutAndTheNextCallWaitsItsTurn) {
    app::Config config;
    config.http.workers = 2;
    config.http.headerTimeout = 300ms;
    start(config);
    const auto calls = waitingCalls(3);
    // Two, not three: the third call cannot enter while both workers wait at the gate.
    gate.awaitEntered(2);

    RawConnection silent(server->port());
    EXPECT_TRUE(silent.closedByServer(5s));
    {
        // By now the silent connection has sat out its 300 ms, time in which a third call would
        // have entered had a worker been free.
        std::lock_guard lock(gate.mutex);
        EXPECT_EQ(gate.entered, 2);
    }
    gate.open.set_value();
    for (auto& c : calls) EXPECT_EQ(c->answerStatus(), 200);
    EXPECT_EQ(gate.entered, 3);
}

TEST_F(Transport, ClientsGoingAwayBeforeTheAnswerDoNotHurtTheServer) {
    start();
    for (int i = 0; i < 50; ++i) {
        // Goes out of scope at the end of each round, right after sending, with the answer unread.
        RawConnection c(server->port());
        c.send(call("GetPermissoes"));
    }
    testing::Client fresh(server->port());
    EXPECT_EQ(fresh.call(testing::paramCQ, "GetPermissoes", {}).status, 200);
}

// The executable prints where it listens and stops cleanly on either signal.
TEST(Executable, ListensAndStopsCleanlyOnSigintAndSigterm) {
    for (int stopSignal : {SIGINT, SIGTERM}) {
        testing::TestDatabase database(db::Kind::SQLite);
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            const std::string& db = database.connection();
            // Port 0 lets the system choose a free port, which the test then learns from the line
            // the server prints.
            execl(ZTA_SERVER_EXECUTABLE, "zta-server", "--port", "0", "--database", db.c_str(), "--quiet",
                  static_cast<char*>(nullptr));
            // Reached only if execl failed. _exit skips the exit handlers and stream buffers
            // copied from the test process, and 127 fails the status check below.
            _exit(127);
        }
        ::close(out[1]);
        // This process has closed its copy of the write end, so if the child ends without
        // printing, read returns 0 and the loop stops instead of hanging.
        std::string line;
        char ch = 0;
        while (::read(out[0], &ch, 1) == 1 && ch != '\n') line += ch;
        ::close(out[0]);
        const auto colon = line.rfind("127.0.0.1:");
        ASSERT_NE(colon, std::string::npos) << line;
        const auto port = static_cast<unsigned short>(std::stoi(line.substr(colon + 10)));

        httplib::Client client("127.0.0.1", port);
        auto health = client.Get("/health");
        ASSERT_TRUE(health);
        EXPECT_EQ(health->status, 200);

        ::kill(pid, stopSignal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // WIFEXITED is false for a process killed by the signal itself, so the server must catch
        // it and exit on its own with 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "signal " << stopSignal << ", status " << status;
    }
}

}  // namespace
}  // namespace server
