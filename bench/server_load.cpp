// zta-server under harsh load, measured black-box against running executables (not part of CI):
//
//   server_load busy  [EXE]  other users' saves while a 60,000-row save holds SQLite's write lock
//   server_load relay [EXE]  other calls' latency while eight users press "Enviar Email" with an SMTP
//                            relay that accepts connections and never answers
//   server_load scale        calls per second with one, two and four servers over one PostgreSQL
//                            database (ZTA_TEST_PG_URL), for reads and for saves
//
// EXE is the zta-server to measure, the one of this build by default: an older build gives the
// figures before a change.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <iostream>
#include <thread>

#include "SmtpSink.h"
#include "support/Deltas.h"
#include "support/ServerProcess.h"
#include "support/ServerTest.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using server::testing::Client;
using server::testing::ServerProcess;
using server::testing::TestDatabase;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

std::string firstWords(const std::string& text, std::size_t n = 90) {
    std::string s = text.substr(0, n);
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s + (text.size() > n ? "..." : "");
}

wire::DataPacket packet(Client& c, const std::string& method, std::vector<wire::Argument> args) {
    return std::get<wire::DataPacket>(c.call(server::testing::paramCQ, method, std::move(args)).reply.result);
}

// A change set inserting `rows` report permissions of branch 0001, with codes from `first` on.
wire::Delta permissions(const std::vector<wire::FieldDef>& fields, int first, int rows) {
    wire::Delta delta{fields, {}};
    for (int i = 0; i < rows; ++i) {
        wire::Row values;
        char code[16];
        std::snprintf(code, sizeof code, "R%07d", first + i);
        for (const auto& f : fields) {
            if (f.name == "CDFILIAL") values.emplace_back("0001");
            else if (f.name == "CDRELATORIO") values.emplace_back(code);
            else if (f.name == "CDGRUPOOPER") values.emplace_back("01");
            else if (f.name == "IDSITANALISE") values.emplace_back("1");
            else if (f.name == "DSINFOREL") values.emplace_back("Relatório de carga");
            else values.emplace_back(wire::Null{});
        }
        delta.rows.push_back(server::testing::inserted(values));
    }
    return delta;
}

void busy(const std::string& exe) {
    TestDatabase database(db::Kind::SQLite);
    ServerProcess process({"--database", database.connection(), "--seed-demo", "--quiet"}, database.folder() / "log", exe);
    Client loader(process.port());
    const auto fields = packet(loader, "getPermiRel", {"0001"}).fields;
    const auto big = permissions(fields, 0, 60'000);
    const auto started = Clock::now();
    auto bigSave = std::async(std::launch::async, [&] {
        Client c(process.port());
        const auto a = c.call(server::testing::paramCQ, "SetPermiRel", {big});
        return std::pair{a.status, secondsSince(started)};
    });
    std::this_thread::sleep_for(300ms);
    std::vector<std::future<std::string>> others;
    for (int user = 0; user < 5; ++user)
        others.push_back(std::async(std::launch::async, [&, user] {
            Client c(process.port());
            const auto t0 = Clock::now();
            const auto a = c.call(server::testing::paramCQ, "SetPermiRel", {permissions(fields, 900'000 + user, 1)});
            char line[512];
            std::snprintf(line, sizeof line, "  user %d: %d after %.2f s: %s", user + 1, a.status, secondsSince(t0),
                          firstWords(a.reply.error).c_str());
            return std::string(line);
        }));
    for (auto& o : others) std::cout << o.get() << "\n";
    const auto [status, seconds] = bigSave.get();
    std::printf("  the 60,000-row save: %d after %.2f s\n", status, seconds);
}

void relay(const std::string& exe) {
    server::warnings::fixtures::SmtpSink silent(server::warnings::fixtures::SmtpSink::Behaviour::neverAnswering());
    TestDatabase database(db::Kind::SQLite);
    ServerProcess process({"--database", database.connection(), "--seed-demo", "--quiet", "--smtp-url", silent.url(),
                           "--smtp-from", "avisos@empresa.com.br"},
                          database.folder() / "log", exe);
    const auto started = Clock::now();
    constexpr double observed = 65;  // seconds: an old server answers one press per 30 s
    std::vector<std::thread> presses;
    std::mutex mutex;
    std::vector<std::string> answers;
    for (int user = 0; user < 8; ++user)
        presses.emplace_back([&, user] {
            Client c(process.port());
            const auto a = c.call(server::testing::avisoAnaVenc, "EnviaEmailAnaVenc", {});
            char line[512];
            std::snprintf(line, sizeof line, "  press %d: %d after %.2f s: %s", user + 1, a.status, secondsSince(started),
                          firstWords(wire::argumentText(a.reply.result)).c_str());
            const std::lock_guard lock(mutex);
            answers.push_back(line);
        });
    std::this_thread::sleep_for(100ms);
    Client other(process.port());
    double slowest = 0, total = 0;
    int calls = 0;
    while (secondsSince(started) < observed) {
        const auto t0 = Clock::now();
        other.call(server::testing::paramCQ, "GetControle", {"0001"});
        const double s = secondsSince(t0);
        slowest = std::max(slowest, s);
        total += s;
        ++calls;
        {
            const std::lock_guard lock(mutex);
            if (answers.size() == 8 && secondsSince(started) > 5) break;
        }
        std::this_thread::sleep_for(20ms);
    }
    {
        const std::lock_guard lock(mutex);
        for (const auto& a : answers) std::cout << a << "\n";
        std::printf("  presses answered within %.0f s: %zu of 8\n", secondsSince(started), answers.size());
    }
    std::printf("  other calls meanwhile: %d GetControle, mean %.1f ms, slowest %.1f ms\n", calls, 1000 * total / calls,
                1000 * slowest);
    std::cout.flush();
    if (answers.size() < 8) std::_Exit(0);  // the rest would take minutes: the server goes with the process
    for (auto& p : presses) p.join();
}

// Calls per second from 16 clients spread over the servers, for a few seconds.
double throughput(const std::vector<std::unique_ptr<ServerProcess>>& servers, bool saves, int& failures) {
    const auto fields = [&] {
        Client c(servers.front()->port());
        return packet(c, "getPermiRel", {"0001"}).fields;
    }();
    static std::atomic<int> nextCode{1'000'000};
    std::atomic<long> done{0};
    std::atomic<int> failed{0};
    const auto until = Clock::now() + 4s;
    std::vector<std::thread> clients;
    for (int i = 0; i < 16; ++i)
        clients.emplace_back([&, i] {
            Client c(servers[static_cast<std::size_t>(i) % servers.size()]->port());
            while (Clock::now() < until) {
                const int status = saves ? c.call(server::testing::paramCQ, "SetPermiRel", {permissions(fields, nextCode++, 1)}).status
                                         : c.call(server::testing::paramCQ, "GetControle", {"0001"}).status;
                if (status == 200) ++done;
                else ++failed;
            }
        });
    for (auto& c : clients) c.join();
    failures = failed;
    return static_cast<double>(done) / 4.0;
}

void scale(const std::string& exe) {
    if (!TestDatabase::available(db::Kind::PostgreSQL)) throw std::runtime_error("ZTA_TEST_PG_URL is not set");
    for (std::size_t count : {1u, 2u, 4u}) {
        TestDatabase database(db::Kind::PostgreSQL);
        std::vector<std::unique_ptr<ServerProcess>> servers;
        for (std::size_t i = 0; i < count; ++i)
            servers.push_back(std::make_unique<ServerProcess>(
                std::vector<std::string>{"--database", database.connection(), "--seed-demo", "--quiet", "--workers", "4"},
                database.folder() / ("log" + std::to_string(i)), exe));
        int readFailures = 0, saveFailures = 0;
        const double reads = throughput(servers, false, readFailures);
        const double saves = throughput(servers, true, saveFailures);
        std::printf("  %zu server(s), 4 workers each, 16 clients: GetControle %7.0f calls/s, SetPermiRel %6.0f saves/s"
                    " (failed: %d, %d)\n",
                    count, reads, saves, readFailures, saveFailures);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string exe = argc > 2 ? argv[2] : "";
    try {
        if (mode == "busy") busy(exe);
        else if (mode == "relay") relay(exe);
        else if (mode == "scale") scale(exe);
        else {
            std::cerr << "usage: server_load busy|relay|scale [zta-server]\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "server_load: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
