// zta-server under load, each figure against its baseline in the same run:
//   - GetControle calls per second from 1 and from 8 kept-alive clients, against a trivial method
//     of the same server (same transport and dispatch, no database), with p50 and p99 latency;
//   - the trivial method on a server that keeps its metrics, against the same without them;
//   - how many idle kept-alive connections the zta-server executable holds while a new client is
//     still answered within 50 ms, and its resident memory with 100 idle connections.
// Prints a summary with the ratios at the end.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Application.h"

namespace {

using Clock = std::chrono::steady_clock;
// The process id keeps two runs at the same time apart. The name is fixed before any fork, so
// parent and child agree on it.
const std::filesystem::path workFolder = std::filesystem::temp_directory_path() / ("zta_server_bench_" + std::to_string(getpid()));

// Every idle connection is a descriptor here too.
void allowManyDescriptors() {
    // Raises the soft limit to the hard one, which needs no privilege. Limits pass through fork
    // and exec, so the server executable started later gets the raised limit as well.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// A server in this process, over the demo data, with a baseline module beside the three.
server::app::Application startInProcess(bool metrics) {
    // Repeated in Executable, since a filter may run either kind of benchmark alone; a folder that
    // already exists is no error.
    std::filesystem::create_directories(workFolder);
    server::app::Config config;
    // Each of the two servers has its own database file, as both can be alive in this process at
    // once.
    config.database = "sqlite:" + (workFolder / (metrics ? "inprocess-metrics.db" : "inprocess.db")).string();
    config.seedDemo = true;
    config.logCalls = false;
    config.http.workers = 8;
    if (metrics) config.metricsPort = 0;
    // Nada takes no arguments and returns an empty string, leaving only the cost of transport and
    // dispatch. Calls posts to "/" plus the module name, so "Bench" and "Nada" must match the
    // registrations in main.
    server::rpc::Module baseline{"Bench", {{"Nada", {}, [](server::rpc::Call&) -> wire::Argument { return std::string(); }}}};
    return server::app::Application(config, {baseline});
}

// The server of the call benchmarks, and the same keeping its metrics.
server::app::Application& inProcessServer(bool metrics) {
    // Each server starts on its first use, so a filtered run pays only for what it needs.
    // Initialisation of a function's static is thread-safe in C++: of eight client threads
    // arriving together one builds the server and the others wait.
    if (metrics) {
        static server::app::Application app = startInProcess(true);
        return app;
    }
    static server::app::Application app = startInProcess(false);
    return app;
}

// Latencies of every call of a run, by benchmark name, for the summary.
struct Run {
    std::vector<double> latenciesMs;
    // The extremes make the first min and max in Calls take that thread's own times. The span then
    // runs from the earliest start to the latest end of all threads: 8 clients with 2,000 calls
    // each over 2 s give 16,000 / 2 = 8,000 calls per second.
    Clock::time_point first = Clock::time_point::max(), last = Clock::time_point::min();
    double perSecond() const {
        return static_cast<double>(latenciesMs.size()) / std::chrono::duration<double>(last - first).count();
    }
};
std::mutex runsMutex;
std::map<std::string, Run> runs;

// Runs once in each client thread, with its own connection and its own list of latencies, so that
// no lock is taken between calls. The round number arrives as range(0) and serves only to tell the
// runs apart.
void Calls(benchmark::State& state, const std::string& module, const std::string& method, std::vector<wire::Argument> args,
           bool metrics) {
    httplib::Client client("127.0.0.1", inProcessServer(metrics).port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string path = "/" + module;
    const std::string body = wire::encodeRequest({method, std::move(args)});
    std::vector<double> latencies;
    // Room for the whole run in advance, so that the vector does not reallocate between timed
    // calls.
    latencies.reserve(static_cast<std::size_t>(state.max_iterations));
    const auto started = Clock::now();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto result = client.Post(path.c_str(), body, "application/json");
        if (!result || result->status != 200) {
            // Leaves the loop but not the function: latencies taken before the failure are still
            // merged below. If no call succeeded the list stays empty, and printSummary leaves
            // that round out of its ratios.
            state.SkipWithError("the call failed");
            break;
        }
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const auto ended = Clock::now();
    state.SetItemsProcessed(state.iterations());
    // The threads of one run finish together and add to the same entry. The key is method, clients
    // and round, as in "Nada/8/3" or "metrics:Nada/1/0"; printSummary builds the same strings, so
    // change both together.
    std::lock_guard lock(runsMutex);
    Run& run = runs[(metrics ? "metrics:" : "") + method + "/" + std::to_string(state.threads()) + "/" +
                    std::to_string(state.range(0))];
    run.latenciesMs.insert(run.latenciesMs.end(), latencies.begin(), latencies.end());
    run.first = std::min(run.first, started);
    run.last = std::max(run.last, ended);
}

// The two methods alternate in short rounds, so that a change of the machine's load during the
// run weighs on both alike; registered in main().
constexpr int rounds = 6;
// For each thread, so a round with 8 clients makes 16,000 calls. The fixed count gives every round
// the same weight when latencies are pooled.
constexpr int callsPerClientAndRound = 2'000;

// The zta-server executable, started once with the demo data; its standard output gives the port.
struct Executable {
    pid_t pid = 0;
    unsigned short port = 0;

    Executable() {
        std::filesystem::create_directories(workFolder);
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("no pipe");
        // The child's standard output becomes the pipe, from which the parent reads the first line
        // to learn the port the server took for "--port 0".
        pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            const std::string db = "sqlite:" + (workFolder / "executable.db").string();
            execl(ZTA_SERVER_EXECUTABLE, "zta-server", "--port", "0", "--database", db.c_str(), "--seed-demo", "--quiet",
                  static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit skips the exit handlers and stream buffers copied
            // from the parent, and the parent then finds an empty line and throws.
            _exit(127);
        }
        // The parent must drop its own write end, or the read below would not see the end of the
        // pipe when the child dies without printing a line.
        close(out[1]);
        std::string line;
        char ch = 0;
        while (read(out[0], &ch, 1) == 1 && ch != '\n') line += ch;
        close(out[0]);
        const auto colon = line.rfind("127.0.0.1:");
        if (colon == std::string::npos) throw std::runtime_error("zta-server did not start: " + line);
        port = static_cast<unsigned short>(std::stoi(line.substr(colon + 10)));
    }
    ~Executable() {
        kill(pid, SIGTERM);
        // Waits for the server to end, so that no zombie is left.
        waitpid(pid, nullptr, 0);
    }

    // Reads the VmRSS line of the server's status in /proc, in kB: stol skips the blanks after the
    // colon and stops before the unit. Gives -1 if there is no such line, as when the process is
    // gone.
    long residentKb() const {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
        return -1;
    }
};

Executable& executable() {
    static Executable e;
    return e;
}

// A connection that made one call and then stays open, idle.
int idleConnection(unsigned short port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("connect");
    const std::string request = "GET /health HTTP/1.1\r\nHost: bench\r\n\r\n";
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char answer[512];
    // Waiting for the answer makes sure that the server has taken the connection and served it
    // before it counts as idle. HTTP/1.1 keeps it open by default, and the caller keeps the
    // descriptor.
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
    allowManyDescriptors();
    Executable& server = executable();
    // Static, so the connections carry over from one argument to the next: after 100, the run for
    // 500 opens only 400 more. They are not closed before the process ends, so the arguments must
    // be registered in ascending order.
    static std::vector<int> idle;
    while (idle.size() < static_cast<std::size_t>(state.range(0))) idle.push_back(idleConnection(server.port));
    // Taken before the timed calls, while exactly the 100 idle connections are held.
    if (state.range(0) == 100) capacity.residentKbAt100 = server.residentKb();
    double slowest = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        httplib::Client client("127.0.0.1", server.port);
        client.set_tcp_nodelay(true);
        auto result = client.Post("/ZTA07300.rdmParamCQ", R"({"method":"GetControle","args":["0001"]})", "application/json");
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

BENCHMARK(NewClientAmongIdleConnections)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Iterations(20)->UseRealTime();

// Takes the sorted value at the truncated index p * (n - 1), without interpolation: for 12,000
// latencies p99 is index 11,879, and the median of six rounds is the third smallest. The vector is
// passed by value because it gets sorted.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

double median(std::vector<double> v) { return percentile(std::move(v), 0.5); }

// Needs no lock, as the client threads have ended by now. Rates and ratios are medians over the
// rounds, while p50 and p99 come from the latencies of all usable rounds pooled together.
void printSummary() {
    std::cout << "\nzta-server summary (" << rounds << " alternating rounds)\n";
    for (const char* clients : {"1", "8"}) {
        std::map<std::string, Run> merged;
        std::vector<double> ratios;
        for (int r = 0; r < rounds; ++r) {
            // The lookup adds an empty entry for a round that did not run. Inserting into a
            // std::map leaves references valid, so base survives the next lookup.
            const Run& base = runs[std::string("Nada/") + clients + "/" + std::to_string(r)];
            const Run& control = runs[std::string("GetControle/") + clients + "/" + std::to_string(r)];
            if (base.latenciesMs.empty() || control.latenciesMs.empty()) continue;
            // Paired within one round: 9,000 calls per second against 12,000 gives 0.75, printed
            // as 75%.
            ratios.push_back(control.perSecond() / base.perSecond());
            for (const auto& [name, run] : {std::pair{"trivial method", &base}, std::pair{"GetControle", &control}}) {
                Run& m = merged[name];
                m.latenciesMs.insert(m.latenciesMs.end(), run->latenciesMs.begin(), run->latenciesMs.end());
            }
        }
        std::vector<double> rates[2];
        for (int r = 0; r < rounds; ++r) {
            rates[0].push_back(runs[std::string("Nada/") + clients + "/" + std::to_string(r)].perSecond());
            rates[1].push_back(runs[std::string("GetControle/") + clients + "/" + std::to_string(r)].perSecond());
        }
        std::printf("  %s client(s):\n", clients);
        std::printf("    trivial method %9.0f calls/s   p50 %.3f ms   p99 %.3f ms\n", median(rates[0]),
                    percentile(merged["trivial method"].latenciesMs, 0.50), percentile(merged["trivial method"].latenciesMs, 0.99));
        std::printf("    GetControle    %9.0f calls/s   p50 %.3f ms   p99 %.3f ms\n", median(rates[1]),
                    percentile(merged["GetControle"].latenciesMs, 0.50), percentile(merged["GetControle"].latenciesMs, 0.99));
        std::printf("    GetControle against the trivial method: %.0f%% (median of the rounds; lowest %.0f%%, highest %.0f%%)\n",
                    100.0 * median(ratios), 100.0 * *std::min_element(ratios.begin(), ratios.end()),
                    100.0 * *std::max_element(ratios.begin(), ratios.end()));
        std::vector<double> withMetrics;
        for (int r = 0; r < rounds; ++r) {
            const Run& base = runs[std::string("Nada/") + clients + "/" + std::to_string(r)];
            // The baseline is the same round's Nada without metrics; with no complete pair the
            // line is not printed.
            const Run& kept = runs[std::string("metrics:Nada/") + clients + "/" + std::to_string(r)];
            if (!base.latenciesMs.empty() && !kept.latenciesMs.empty()) withMetrics.push_back(kept.perSecond() / base.perSecond());
        }
        if (!withMetrics.empty())
            std::printf("    trivial method with metrics kept against without: %.0f%% (median; lowest %.0f%%, highest %.0f%%)\n",
                        100.0 * median(withMetrics), 100.0 * *std::min_element(withMetrics.begin(), withMetrics.end()),
                        100.0 * *std::max_element(withMetrics.begin(), withMetrics.end()));
    }
    long held = 0;
    for (const auto& [idle, ms] : capacity.slowestNewClientMs)
        if (ms < 50.0) held = idle;
    std::printf("  idle connections held while every new client was answered within 50 ms: %ld\n", held);
    std::printf("  zta-server resident memory with 100 idle connections: %ld kB\n", capacity.residentKbAt100);
}

}  // namespace

int main(int argc, char** argv) {
    // Writing to a connection the server has closed then returns an error instead of ending this
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    allowManyDescriptors();
    // The round is the outer loop, so the three methods follow one another at each client count.
    // NewClientAmongIdleConnections was registered before main began and so comes first; its idle
    // connections stay open during these calls.
    for (int r = 0; r < rounds; ++r)
        for (int clients : {1, 8}) {
            benchmark::RegisterBenchmark("Calls/Trivial", Calls, "Bench", "Nada", std::vector<wire::Argument>{}, false)
                ->Arg(r)->Threads(clients)->Iterations(callsPerClientAndRound)->UseRealTime();
            // Real time, because a client waiting for its answer uses little processor time and
            // rates based on that would come out too high.
            benchmark::RegisterBenchmark("Calls/TrivialWithMetrics", Calls, "Bench", "Nada", std::vector<wire::Argument>{},
                                         true)
                ->Arg(r)->Threads(clients)->Iterations(callsPerClientAndRound)->UseRealTime();
            benchmark::RegisterBenchmark("Calls/GetControle", Calls, "ZTA07300.rdmParamCQ", "GetControle",
                                         std::vector<wire::Argument>{std::string("0001")}, false)
                ->Arg(r)->Threads(clients)->Iterations(callsPerClientAndRound)->UseRealTime();
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    std::error_code ignored;
    // With an error_code the removal reports failure instead of throwing, so leftover files do not
    // change the exit status.
    std::filesystem::remove_all(workFolder, ignored);
    return 0;
}
