// The load of the server benchmark, in a process of its own so that its cost is not the server's:
// CLIENTS kept-alive connections, each sending the same POST again as soon as its answer is in
// (closed loop), spread over up to eight threads with one epoll each. Calls sent in the first
// WARMUP seconds are not counted; then every call sent within SECONDS is, and each answer must be
// a 200 with a Content-Length, or the run fails.
//
//   server_bench_load PORT PATH BODY CLIENTS WARMUP SECONDS
//   prints "calls N seconds S p50_us X p99_us Y"
#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Loopback.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
    unsigned short port = 0;
    std::string request;
    Clock::time_point counted;  // calls sent from here on are counted
    Clock::time_point end;      // no call is sent from here on
};

struct Connection {
    int fd = -1;
    std::string received;
    Clock::time_point sent;
};

void send(Connection& c, const std::string& request) {
    c.sent = Clock::now();
    for (std::size_t done = 0; done < request.size();) {
        const ssize_t n = ::send(c.fd, request.data() + done, request.size() - done, MSG_NOSIGNAL);
        if (n <= 0) throw std::runtime_error(std::string("send failed: ") + std::strerror(errno));
        done += static_cast<std::size_t>(n);
    }
}

// The length of the first whole answer in `text`, 0 while it is incomplete; throws on any answer
// but a 200 with a Content-Length.
std::size_t wholeAnswer(const std::string& text) {
    const auto headerEnd = text.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return 0;
    if (text.compare(0, 12, "HTTP/1.1 200") != 0)
        throw std::runtime_error("answered " + text.substr(0, text.find('\r')));
    std::string header = text.substr(0, headerEnd);
    std::transform(header.begin(), header.end(), header.begin(), [](unsigned char ch) { return std::tolower(ch); });
    const auto length = header.find("\r\ncontent-length:");
    if (length == std::string::npos) throw std::runtime_error("an answer without Content-Length");
    const std::size_t total = headerEnd + 4 + std::stoul(header.substr(length + 17));
    return text.size() >= total ? total : 0;
}

// Drives `connections` until every counted call is answered; answers the counted latencies in µs.
std::vector<float> drive(std::vector<Connection>& connections, const Settings& settings) {
    const int poll = epoll_create1(0);
    for (std::size_t i = 0; i < connections.size(); ++i) {
        epoll_event event{EPOLLIN, {.u64 = i}};
        epoll_ctl(poll, EPOLL_CTL_ADD, connections[i].fd, &event);
    }
    std::vector<float> latencies;
    latencies.reserve(1 << 18);
    for (auto& c : connections) send(c, settings.request);
    std::size_t busy = connections.size();
    epoll_event events[64];
    char buffer[16384];
    while (busy > 0) {
        const int ready = epoll_wait(poll, events, 64, 5000);
        if (ready <= 0) throw std::runtime_error("no answer within 5 s");
        for (int e = 0; e < ready; ++e) {
            Connection& c = connections[events[e].data.u64];
            const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
            if (n <= 0) throw std::runtime_error("the server closed a connection");
            c.received.append(buffer, static_cast<std::size_t>(n));
            const std::size_t length = wholeAnswer(c.received);
            if (length == 0) continue;
            c.received.erase(0, length);
            const auto now = Clock::now();
            if (c.sent >= settings.counted)
                latencies.push_back(std::chrono::duration<float, std::micro>(now - c.sent).count());
            if (now < settings.end)
                send(c, settings.request);
            else
                --busy;
        }
    }
    close(poll);
    return latencies;
}

float percentile(std::vector<float>& v, double p) {
    const auto at = v.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), at, v.end());
    return *at;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "usage: server_bench_load PORT PATH BODY CLIENTS WARMUP SECONDS\n";
        return 2;
    }
    try {
        Settings settings;
        settings.port = static_cast<unsigned short>(std::stoi(argv[1]));
        const std::string path = argv[2], body = argv[3];
        const int clients = std::stoi(argv[4]);
        const double warmup = std::stod(argv[5]), seconds = std::stod(argv[6]);
        settings.request = "POST " + path +
                           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\n\r\n" + body;

        const int threads = std::min(clients, 8);
        std::vector<std::vector<Connection>> shares(static_cast<std::size_t>(threads));
        for (int i = 0; i < clients; ++i)
            shares[static_cast<std::size_t>(i % threads)].push_back({connectToLoopback(settings.port), {}, {}});
        const auto start = Clock::now();
        settings.counted = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(warmup));
        settings.end =
            settings.counted + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));

        std::vector<std::vector<float>> results(shares.size());
        std::vector<std::string> failures(shares.size());
        std::vector<std::thread> pool;
        for (std::size_t t = 0; t < shares.size(); ++t)
            pool.emplace_back([&, t] {
                try {
                    results[t] = drive(shares[t], settings);
                } catch (const std::exception& e) {
                    failures[t] = e.what();
                }
            });
        for (auto& t : pool) t.join();
        for (const auto& f : failures)
            if (!f.empty()) throw std::runtime_error(f);

        std::vector<float> all;
        for (const auto& r : results) all.insert(all.end(), r.begin(), r.end());
        if (all.empty()) throw std::runtime_error("no call was answered");
        std::cout << "calls " << all.size() << " seconds " << seconds << " p50_us " << percentile(all, 0.50)
                  << " p99_us " << percentile(all, 0.99) << std::endl;
        for (auto& share : shares)
            for (auto& c : share) close(c.fd);
    } catch (const std::exception& e) {
        std::cerr << "server_bench_load: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
