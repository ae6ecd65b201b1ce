// zta-server under load, each figure against its anchor in the same run. Every server and the load
// run as processes of their own, so that neither the client's cost nor its threads weigh on the
// server:
//   - the trivial method (same transport, dispatch and session lease as a real call, no query)
//     against a bare Boost.Beast server with 8 threads answering the same bytes, from 8, 32 and 128
//     kept-alive clients;
//   - GetControle (the 27-field control record, SQLite) against the trivial method, from the same
//     clients, throughput and p50/p99 latency; and GetControle of the zta-server executable itself
//     against that of the server with the trivial method, which should be even;
//   - the trivial method on a server that keeps its metrics, against the same without them;
//   - how many idle kept-alive connections the zta-server executable holds while a new client is
//     still answered within 50 ms, and its resident memory with 100 idle connections.
// The load is server_bench_load, a small program of this folder on raw sockets and epoll: it counts
// only 200 answers and keeps every call's latency from its send to its last byte. A program of our
// own rather than Debian's wrk, which counts error answers among its calls per second (a server
// refusing fast would look fast): here a refused call fails the run; and nothing needs installing. The runs of a round alternate between the servers, in reverse order every other
// round, so that a change of the machine's load weighs on all alike; each ratio is the median over
// the rounds, with the lowest and the highest.
//
// Another server to compare is one more `Server` (a process that prints "listening on ADDRESS:PORT")
// and its rows in `registerRound`.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Loopback.h"
#include "Process.h"
#include "RatioReporter.h"
#include "wire/Call.h"

namespace {

using Clock = std::chrono::steady_clock;
const std::filesystem::path workFolder =
    std::filesystem::temp_directory_path() / ("zta_server_bench_" + std::to_string(getpid()));

constexpr int rounds = 5;
constexpr double warmupSeconds = 0.3, measuredSeconds = 1.0;
const std::vector<int> clientCounts = {8, 32, 128};

// Every idle connection is a descriptor here too.
void allowManyDescriptors() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// A server process, started on first use and kept for the whole run.
struct Server {
    Server(const std::string& program, const std::vector<std::string>& args)
        : process(program, args), port(listeningPort(process.readLine())) {}
    Process process;
    unsigned short port;

    long residentKb() const {
        std::ifstream status("/proc/" + std::to_string(process.pid()) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
        return -1;
    }
};

std::vector<std::string> demoDatabase(const std::string& name) {
    std::filesystem::create_directories(workFolder);
    return {"--port",      "0",       "--database", "sqlite:" + (workFolder / name).string(),
            "--seed-demo", "--quiet", "--workers",  "8"};
}

struct Call {
    std::string path;
    std::string body;
};
const Call trivial{"/Bench", wire::encodeRequest({"Nada", {}})};
const Call getControle{"/ZTA07300.rdmParamCQ", wire::encodeRequest({"GetControle", {std::string("0001")}})};

Server& withTrivialMethod() {
    static Server server(BASELINE_SERVER, demoDatabase("baseline.db"));
    return server;
}

Server& withTrivialMethodAndMetrics() {
    std::vector<std::string> options = demoDatabase("metrics.db");
    options.insert(options.end(), {"--metrics-port", "0"});
    static Server server(BASELINE_SERVER, options);
    return server;
}

Server& executable() {
    static Server server(ZTA_SERVER_EXECUTABLE, demoDatabase("executable.db"));
    return server;
}

// Answers what the trivial method answers, byte for byte.
Server& bareBeast() {
    static Server server = [] {
        httplib::Client client("127.0.0.1", withTrivialMethod().port);
        auto answer = client.Post(trivial.path, trivial.body, "application/json");
        if (!answer || answer->status != 200) throw std::runtime_error("the trivial method did not answer");
        return Server(BARE_BEAST_SERVER, {answer->body});
    }();
    return server;
}

void Calls(benchmark::State& state, Server& (*server)(), const Call& call, int clients) {
    double calls = 0, p50 = 0, p99 = 0;
    for (auto _ : state) {
        Process load(LOAD_GENERATOR, {std::to_string(server().port), call.path, call.body, std::to_string(clients),
                                      std::to_string(warmupSeconds), std::to_string(measuredSeconds)});
        std::istringstream figures(load.readLine());
        load.wait();
        std::string word;
        double seconds = 0;
        figures >> word >> calls >> word >> seconds >> word >> p50 >> word >> p99;
        state.SetIterationTime(seconds / calls);
    }
    state.counters["calls/s"] = calls / measuredSeconds;
    state.counters["p50_us"] = p50;
    state.counters["p99_us"] = p99;
}

std::string name(const std::string& what, int clients) { return what + "/clients:" + std::to_string(clients); }

void registerRun(const std::string& what, Server& (*server)(), const Call& call, int clients, int round) {
    benchmark::RegisterBenchmark(name(what, clients).c_str(), Calls, server, call, clients)
        ->Arg(round)
        ->Iterations(1)
        ->UseManualTime();
}

void registerRound(int round) {
    std::vector<std::function<void()>> runs;
    for (int clients : clientCounts) {
        runs.push_back([=] { registerRun("BareBeast", bareBeast, trivial, clients, round); });
        runs.push_back([=] { registerRun("Trivial", withTrivialMethod, trivial, clients, round); });
        runs.push_back([=] { registerRun("GetControle", withTrivialMethod, getControle, clients, round); });
    }
    runs.push_back([=] { registerRun("TrivialWithMetrics", withTrivialMethodAndMetrics, trivial, 8, round); });
    runs.push_back([=] { registerRun("ExecutableGetControle", executable, getControle, 8, round); });
    if (round % 2 == 1) std::reverse(runs.begin(), runs.end());
    for (auto& r : runs) r();
}

void printRatios(const RatioReporter& reporter) {
    std::cout << "\nRatios, each the median of " << rounds << " alternating rounds:\n";
    for (int clients : clientCounts) reporter.ratio(name("Trivial", clients), name("BareBeast", clients), "calls/s");
    for (int clients : clientCounts) {
        reporter.ratio(name("GetControle", clients), name("Trivial", clients), "calls/s");
        reporter.ratio(name("GetControle", clients), name("Trivial", clients), "p50_us");
        reporter.ratio(name("GetControle", clients), name("Trivial", clients), "p99_us");
    }
    reporter.ratio(name("TrivialWithMetrics", 8), name("Trivial", 8), "calls/s");
    reporter.ratio(name("ExecutableGetControle", 8), name("GetControle", 8), "calls/s");
}

// A connection that made one call and then stays open, idle.
int idleConnection(unsigned short port) {
    const int fd = connectToLoopback(port);
    const std::string request = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char answer[512];
    if (recv(fd, answer, sizeof answer, 0) <= 0) throw std::runtime_error("no answer on an idle connection");
    return fd;
}

struct Capacity {
    std::map<long, double> slowestNewClientMs;  // by idle connections held
    long residentKbAt100 = -1;
};
Capacity capacity;

// A new client's first call (connect included) while `range(0)` connections stay idle.
void NewClientAmongIdleConnections(benchmark::State& state) {
    Server& server = executable();
    static std::vector<int> idle;
    while (idle.size() < static_cast<std::size_t>(state.range(0))) idle.push_back(idleConnection(server.port));
    if (state.range(0) == 100) capacity.residentKbAt100 = server.residentKb();
    double slowest = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        httplib::Client client("127.0.0.1", server.port);
        client.set_tcp_nodelay(true);
        auto result = client.Post(getControle.path, getControle.body, "application/json");
        if (!result || result->status != 200) {
            state.SkipWithError("the new client got no answer");
            break;
        }
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["idle"] = static_cast<double>(idle.size());
    state.counters["slowest_ms"] = slowest;
    state.counters["server_rss_kb"] = static_cast<double>(server.residentKb());
    capacity.slowestNewClientMs[state.range(0)] = slowest;
}

void printCapacity() {
    long held = 0;
    for (const auto& [idle, ms] : capacity.slowestNewClientMs)
        if (ms < 50.0) held = idle;
    std::cout << "idle connections held while every new client was answered within 50 ms: " << held << "\n"
              << "zta-server resident memory with 100 idle connections: " << capacity.residentKbAt100 << " kB\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    allowManyDescriptors();
    for (int r = 0; r < rounds; ++r) registerRound(r);
    // Last: the idle connections it opens stay open.
    benchmark::RegisterBenchmark("NewClientAmongIdleConnections", NewClientAmongIdleConnections)
        ->Arg(100)
        ->Arg(500)
        ->Arg(1000)
        ->Arg(2000)
        ->Arg(4000)
        ->Arg(8000)
        ->Iterations(20)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printRatios(reporter);
    printCapacity();
    std::error_code ignored;
    std::filesystem::remove_all(workFolder, ignored);
    return 0;
}
