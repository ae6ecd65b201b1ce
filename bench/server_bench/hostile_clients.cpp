// zta-server against hostile clients, this build's executable beside another one (an earlier build)
// when given, each figure of both from the same run:
//   - memory: 300 connections each sending an 8 MiB body without the token; the server's peak
//     resident memory and what it holds once they have closed;
//   - room: 5,000 silent attacker connections churning against --max-connections 1000, while a
//     kept-alive client calls every 100 ms, another uploads each call over 2 s, and a new client
//     connects every 200 ms; answers received out of calls sent, and the new clients' time to
//     connect and to their answer. An attacker connection the server closes is opened again at
//     once, so about 4,000 always wait in the listen queue: a new client's answer waits behind them.
// Usage: server_bench_hostile [OTHER_ZTA_SERVER]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Loopback.h"
#include "Process.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::filesystem::path workFolder =
    std::filesystem::temp_directory_path() / ("zta_hostile_bench_" + std::to_string(getpid()));

// One field of /proc/PID/status, in MiB.
double statusMiB(int pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    return -1;
}

struct Started {
    std::unique_ptr<Process> process;
    unsigned short port;
};

std::unique_ptr<Started> startServer(const std::string& executable, const std::string& name,
                                     std::vector<std::string> options) {
    options.insert(options.end(), {"--database", "sqlite:" + (workFolder / (name + ".db")).string(), "--port", "0",
                                   "--quiet", "--seed-demo"});
    auto process = std::make_unique<Process>(executable, options);
    const unsigned short port = listeningPort(process->readLine());
    return std::make_unique<Started>(Started{std::move(process), port});
}

void sendAll(int fd, const char* data, std::size_t size) {
    for (std::size_t sent = 0; sent < size;) {
        const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// The status of the next answer on `fd`, 0 when none came whole within the time.
int answerStatus(int fd, std::chrono::milliseconds within) {
    const auto deadline = Clock::now() + within;
    std::string got;
    for (;;) {
        const auto end = got.find("\r\n\r\n");
        if (end != std::string::npos) {
            const auto at = got.find("Content-Length: ");
            const std::size_t length = at < end ? std::stoul(got.substr(at + 16)) : 0;
            if (got.size() >= end + 4 + length) return std::stoi(got.substr(9, 3));
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return 0;
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return 0;
        got.append(buffer, static_cast<std::size_t>(n));
    }
}

void memoryRound(const std::string& executable, const std::string& name) {
    setenv("ZTA_SERVER_TOKEN", "a-token-the-attackers-do-not-have", 1);
    auto server = startServer(executable, name + "-memory", {});
    unsetenv("ZTA_SERVER_TOKEN");
    const int pid = server->process->pid();
    const double idle = statusMiB(pid, "VmRSS");
    const std::size_t size = std::size_t{8} << 20;
    const std::string request =
        "POST /ZTA07300.rdmParamCQ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
        std::to_string(size) + "\r\n\r\n" + std::string(size, ' ');
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 300; ++i)
        clients.emplace_back([&] {
            const int fd = connectToLoopback(server->port);
            sendAll(fd, request.data(), request.size());
            if (answerStatus(fd, 60s) != 0) ++answered;
            ::close(fd);
        });
    for (auto& t : clients) t.join();
    std::this_thread::sleep_for(2s);
    std::printf("%-10s memory: idle %.0f MB, peak %.0f MB, 2 s after the 300 closed %.0f MB (%d answered)\n",
                name.c_str(), idle, statusMiB(pid, "VmHWM"), statusMiB(pid, "VmRSS"), answered.load());
}

// Keeps `count` silent connections open, opening a new one for each the server closes and
// replacing each after at most a second.
class Attackers {
public:
    Attackers(unsigned short port, int count) : port_(port), count_(count) {
        thread_ = std::thread([this] { run(); });
    }
    ~Attackers() {
        stop_ = true;
        thread_.join();
    }
    long reconnects() const { return reconnects_; }

private:
    void run() {
        const int epoll = epoll_create1(0);
        std::vector<std::pair<int, Clock::time_point>> open;
        auto add = [&] {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(port_);
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            epoll_event e{EPOLLIN | EPOLLRDHUP, {}};
            e.data.fd = fd;
            epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &e);
            open.emplace_back(fd, Clock::now() + std::chrono::milliseconds(200 + std::rand() % 800));
            ++reconnects_;
        };
        for (int i = 0; i < count_; ++i) add();
        std::vector<epoll_event> events(1024);
        while (!stop_) {
            const int n = epoll_wait(epoll, events.data(), static_cast<int>(events.size()), 10);
            std::vector<int> closed;
            for (int i = 0; i < n; ++i) closed.push_back(events[static_cast<std::size_t>(i)].data.fd);
            const auto now = Clock::now();
            for (auto& [fd, until] : open)
                if (until < now) closed.push_back(fd);
            std::sort(closed.begin(), closed.end());
            closed.erase(std::unique(closed.begin(), closed.end()), closed.end());
            std::erase_if(open,
                          [&](const auto& o) { return std::binary_search(closed.begin(), closed.end(), o.first); });
            for (int fd : closed) ::close(fd);
            for (std::size_t i = 0; i < closed.size(); ++i) add();
        }
        for (auto& [fd, until] : open) ::close(fd);
        ::close(epoll);
    }

    unsigned short port_;
    int count_;
    std::atomic<bool> stop_{false};
    std::atomic<long> reconnects_{0};
    std::thread thread_;
};

std::string call() {
    const std::string body = R"({"method":"GetPermissoes","args":[]})";
    return "POST /ZTA07300.rdmParamCQ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
           "application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Calls every `pause` on one kept-alive connection (a new one when the server closed it), each
// sent over `upload`; answers how many of `calls` were answered 200.
int keptAliveCalls(unsigned short port, int calls, std::chrono::milliseconds pause, std::chrono::milliseconds upload) {
    const std::string request = call();
    int fd = connectToLoopback(port), answered = 0;
    const std::size_t pieces = upload.count() > 0 ? 20 : 1;
    for (int i = 0; i < calls; ++i) {
        for (std::size_t p = 0; p < pieces; ++p) {
            const std::size_t from = request.size() * p / pieces, to = request.size() * (p + 1) / pieces;
            sendAll(fd, request.data() + from, to - from);
            if (pieces > 1) std::this_thread::sleep_for(upload / pieces);
        }
        if (answerStatus(fd, 10s) == 200) {
            ++answered;
        } else {
            ::close(fd);
            fd = connectToLoopback(port);
        }
        std::this_thread::sleep_for(pause);
    }
    ::close(fd);
    return answered;
}

void roomRound(const std::string& executable, const std::string& name) {
    auto server = startServer(executable, name + "-room", {"--max-connections", "1000"});
    Attackers attackers(server->port, 5000);
    std::this_thread::sleep_for(1s);
    std::atomic<int> kept{0}, slow{0};
    std::thread keptClient([&] { kept = keptAliveCalls(server->port, 100, 100ms, 0ms); });
    std::thread slowClient([&] { slow = keptAliveCalls(server->port, 5, 100ms, 2000ms); });
    std::vector<double> connected, answered;  // ms from the start of connect()
    int freshAnswered = 0;
    for (int i = 0; i < 50; ++i) {
        const auto began = Clock::now();
        const int fd = connectToLoopback(server->port);
        connected.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
        const std::string health = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        sendAll(fd, health.data(), health.size());
        if (answerStatus(fd, 10s) == 200) ++freshAnswered;
        answered.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
        ::close(fd);
        std::this_thread::sleep_for(200ms);
    }
    keptClient.join();
    slowClient.join();
    std::sort(connected.begin(), connected.end());
    std::sort(answered.begin(), answered.end());
    std::printf(
        "%-10s room: kept-alive every 100 ms %d/100 answered, uploaded over 2 s %d/5, new clients %d/50 answered "
        "(connected: median %.2f ms, slowest %.2f ms; answered: median %.1f ms, slowest %.1f ms), %ld attacker "
        "connections opened\n",
        name.c_str(), kept.load(), slow.load(), freshAnswered, connected[connected.size() / 2], connected.back(),
        answered[answered.size() / 2], answered.back(), attackers.reconnects());
}

}  // namespace

int main(int argc, char** argv) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    std::filesystem::create_directories(workFolder);
    std::vector<std::pair<std::string, std::string>> servers = {{"this", ZTA_SERVER_EXECUTABLE}};
    if (argc > 1) servers.emplace_back("other", argv[1]);
    for (const auto& [name, executable] : servers) memoryRound(executable, name);
    for (const auto& [name, executable] : servers) roomRound(executable, name);
    std::filesystem::remove_all(workFolder);
    return 0;
}
