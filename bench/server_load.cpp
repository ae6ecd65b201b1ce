// zta-server under harsh load, measured black-box against running executables (not part of CI):
//
//   server_load busy  [EXE [OPTIONS]]  other users' saves while a 60,000-row save holds SQLite's
//                            write lock; OPTIONS go to the server
//   server_load relay [EXE]  other calls' latency while eight users press "Enviar Email" with an SMTP
//                            relay that accepts connections and never answers
//   server_load scale        calls per second with one, two and four servers over one PostgreSQL
//                            database (ZTA_TEST_PG_URL), for reads and for saves
//   server_load durability   saves per second with SQLite's synchronous FULL, what the server runs,
//                            against NORMAL, which can lose the last answered saves on a power cut
//
// EXE is the zta-server to measure, the one of this build by default: an older build gives the
// figures before a change.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <iostream>
#include <map>
#include <mutex>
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

// Takes the first `n` bytes and turns line breaks into spaces, so that an answer stays on one line
// of the report. The dots are added only when something was cut: 120 bytes give the first 90 and
// "...", exactly 90 are printed whole.
std::string firstWords(const std::string& text, std::size_t n = 90) {
    std::string s = text.substr(0, n);
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s + (text.size() > n ? "..." : "");
}

// std::get throws when the result holds anything but a data packet, so a refused call ends the run
// through main's handler instead of passing on an empty column list. The callers below keep only
// `fields`, the columns that a change set for the same table has to carry.
wire::DataPacket packet(Client& c, const std::string& method, std::vector<wire::Argument> args) {
    return std::get<wire::DataPacket>(c.call(server::testing::paramCQ, method, std::move(args)).reply.result);
}

// A change set inserting `rows` report permissions of branch 0001, with codes from `first` on.
wire::Delta permissions(const std::vector<wire::FieldDef>& fields, int first, int rows) {
    wire::Delta delta{fields, {}};
    for (int i = 0; i < rows; ++i) {
        wire::Row values;
        char code[16];
        // R and at least seven digits: `first` 900000 with i = 3 gives R0900003. Different numbers
        // give different codes, so callers keep their number ranges apart to avoid inserting the
        // same permission twice.
        std::snprintf(code, sizeof code, "R%07d", first + i);
        // One value is added per column, in the order of `fields`, so the row lines up with the
        // definitions whatever order the server sent them in. A column without a branch here goes
        // as null.
        for (const auto& f : fields) {
            if (f.name == "CDFILIAL")
                values.emplace_back("0001");
            else if (f.name == "CDRELATORIO")
                values.emplace_back(code);
            else if (f.name == "CDGRUPOOPER")
                values.emplace_back("01");
            else if (f.name == "IDSITANALISE")
                values.emplace_back("1");
            else if (f.name == "DSINFOREL")
                values.emplace_back("Relatório de carga");
            else
                values.emplace_back(wire::Null{});
        }
        delta.rows.push_back(server::testing::inserted(values));
    }
    return delta;
}

void busy(const std::string& exe, const std::vector<std::string>& serverOptions) {
    // Declared before the server process, so destroyed after it: the server is gone before its
    // database is. The other modes keep the same order.
    TestDatabase database(db::Kind::SQLite);
    std::vector<std::string> options = {"--database", database.connection(), "--seed-demo", "--quiet"};
    options.insert(options.end(), serverOptions.begin(), serverOptions.end());
    ServerProcess process(options, database.folder() / "log", exe);
    Client loader(process.port());
    // The columns and the 60,000 rows are prepared before `started` is taken, so building them
    // does not count as time of the save.
    const auto fields = packet(loader, "getPermiRel", {"0001"}).fields;
    const auto big = permissions(fields, 0, 60'000);
    const auto started = Clock::now();
    // launch::async gives the big save a thread of its own at once; a deferred one would not start
    // before get(). The references it captures stay valid because get() is called in this same
    // function.
    auto bigSave = std::async(std::launch::async, [&] {
        Client c(process.port());
        const auto a = c.call(server::testing::paramCQ, "SetPermiRel", {big});
        return std::pair{a.status, secondsSince(started)};
    });
    // Five other users save one permission each, again and again, until the big save is answered.
    std::mutex mutex;
    // Answers by status code. The five threads share this map, `slowest` and `sample`, and change
    // them only with `mutex` held.
    std::map<int, int> statuses;
    double slowest = 0;
    std::string sample;
    std::atomic<bool> bigDone = false;
    std::vector<std::thread> others;
    for (int user = 0; user < 5; ++user)
        others.emplace_back([&, user] {
            Client c(process.port());
            // Each user has a block of 1,000 codes above the big save's 0 to 59,999: user 2 starts
            // at 902,000 and its fourth save (n = 3) inserts 902,003. The blocks stay apart while
            // n is below 1,000, which the pause of 200 ms makes at least 200 s of saving.
            for (int n = 0; !bigDone; ++n) {
                const auto t0 = Clock::now();
                const auto a = c.call(server::testing::paramCQ, "SetPermiRel",
                                      {permissions(fields, 900'000 + 1000 * user + n, 1)});
                {
                    // Locked only once the answer is in. Held during the call, it would let one
                    // user save at a time and hide how the saves compete.
                    const std::lock_guard lock(mutex);
                    ++statuses[a.status];
                    slowest = std::max(slowest, secondsSince(t0));
                    if (a.status != 200 && sample.empty()) sample = std::to_string(a.status) + " " + a.reply.error;
                }
                std::this_thread::sleep_for(200ms);
            }
        });
    // Waits for the big save. Only then is `bigDone` set, and it must be set before the joins,
    // since the other users loop until they see it.
    const auto [status, seconds] = bigSave.get();
    bigDone = true;
    for (auto& o : others) o.join();
    for (const auto& [code, count] : statuses) std::printf("  other users' saves answered %d: %d\n", code, count);
    std::printf("  slowest of them: %.2f s\n", slowest);
    if (!sample.empty()) std::printf("  a refusal as the user sees it: %s\n", sample.c_str());
    std::printf("  the 60,000-row save: %d after %.2f s\n", status, seconds);
}

void relay(const std::string& exe) {
    // Created before the server, which gets its address as --smtp-url, and destroyed after it, so
    // the relay stays up as long as the server may connect to it.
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
            char line[512];
            // The call throws when its client gives up. It has to be caught here, because an
            // exception that leaves a thread's function ends the whole program.
            try {
                const auto a = c.call(server::testing::avisoAnaVenc, "EnviaEmailAnaVenc", {});
                std::snprintf(line, sizeof line, "  press %d: %d after %.2f s: %s", user + 1, a.status,
                              secondsSince(started), firstWords(wire::argumentText(a.reply.result)).c_str());
            } catch (const std::exception&) {
                std::snprintf(line, sizeof line,
                              "  press %d: no answer within the client's 30 s, given up after %.2f s", user + 1,
                              secondsSince(started));
            }
            const std::lock_guard lock(mutex);
            // Each press adds one line, with an answer or without, so the size of `answers` tells
            // the loop below how many presses are over.
            answers.push_back(line);
        });
    // A head start for the presses, so that the first GetControle already competes with them.
    std::this_thread::sleep_for(100ms);
    Client other(process.port());
    double slowest = 0, total = 0;
    int calls = 0, unanswered = 0;
    // The limit is checked between calls only: a call begun just before 65 s is still waited for,
    // and the loop can end later by that wait.
    while (secondsSince(started) < observed) {
        const auto t0 = Clock::now();
        try {
            other.call(server::testing::paramCQ, "GetControle", {"0001"});
        } catch (const std::exception&) {
            ++unanswered;  // the client gave up after its 30 s
        }
        // A call that got no answer counts too, with the time it was waited for. Leaving it out
        // would make the mean look better the worse the server does.
        const double s = secondsSince(t0);
        slowest = std::max(slowest, s);
        total += s;
        ++calls;
        {
            const std::lock_guard lock(mutex);
            // With all eight presses over there is nothing left to compete with, but at least 5 s
            // are observed, so that a server that answers them at once still gets a fair number of
            // samples.
            if (answers.size() == 8 && secondsSince(started) > 5) break;
        }
        std::this_thread::sleep_for(20ms);
    }
    {
        const std::lock_guard lock(mutex);
        for (const auto& a : answers) std::cout << a << "\n";
        std::printf("  presses answered within %.0f s: %zu of 8\n", secondsSince(started), answers.size());
    }
    std::printf("  other calls meanwhile: %d GetControle (%d unanswered), mean %.1f ms, slowest %.1f ms\n", calls,
                unanswered, 1000 * total / calls, 1000 * slowest);
    // _Exit runs no destructors and need not write out buffers, so the report must be flushed
    // first or it could be lost when the output is a pipe or a file.
    std::cout.flush();
    if (answers.size() < 8) std::_Exit(0);  // the rest would take minutes: the server goes with the process
    for (auto& p : presses) p.join();
}

// Calls per second from 16 clients spread over the servers, for a few seconds.
double throughput(const std::vector<std::unique_ptr<ServerProcess>>& servers, bool saves, int& failures) {
    // Asked once, of the first server, and used for all of them, since they share one database.
    // The client lives only inside this lambda and is gone before the load starts.
    const auto fields = [&] {
        Client c(servers.front()->port());
        return packet(c, "getPermiRel", {"0001"}).fields;
    }();
    // Static, so the codes go on from one call of this function to the next, and atomic, so no two
    // of the 16 clients draw the same one. A repeated code would insert the same permission again.
    static std::atomic<int> nextCode{1'000'000};
    std::atomic<long> done{0};
    std::atomic<int> failed{0};
    // Set before the threads start, so their connecting falls within the 4 s. It is checked before
    // each call: one already sent at the deadline is still finished and counted.
    const auto until = Clock::now() + 4s;
    std::vector<std::thread> clients;
    for (int i = 0; i < 16; ++i)
        clients.emplace_back([&, i] {
            // Clients are dealt out in turn: with four servers each gets four, with one server it
            // gets all 16.
            Client c(servers[static_cast<std::size_t>(i) % servers.size()]->port());
            while (Clock::now() < until) {
                const int status =
                    saves ? c.call(server::testing::paramCQ, "SetPermiRel", {permissions(fields, nextCode++, 1)}).status
                          : c.call(server::testing::paramCQ, "GetControle", {"0001"}).status;
                // Failures are counted apart, so that a server refusing quickly does not show a
                // high rate.
                if (status == 200)
                    ++done;
                else
                    ++failed;
            }
        });
    for (auto& c : clients) c.join();
    failures = failed;
    return static_cast<double>(done) / 4.0;
}

void scale(const std::string& exe) {
    if (!TestDatabase::available(db::Kind::PostgreSQL)) throw std::runtime_error("ZTA_TEST_PG_URL is not set");
    for (std::size_t count : {1u, 2u, 4u}) {
        // A new TestDatabase for each number of servers, shared by all servers of that step. Reads
        // are measured before saves, so the rows saved in a step do not weigh on its reads.
        TestDatabase database(db::Kind::PostgreSQL);
        std::vector<std::unique_ptr<ServerProcess>> servers;
        for (std::size_t i = 0; i < count; ++i)
            servers.push_back(
                std::make_unique<ServerProcess>(std::vector<std::string>{"--database", database.connection(),
                                                                         "--seed-demo", "--quiet", "--workers", "4"},
                                                database.folder() / ("log" + std::to_string(i)), exe));
        int readFailures = 0, saveFailures = 0;
        const double reads = throughput(servers, false, readFailures);
        const double saves = throughput(servers, true, saveFailures);
        std::printf(
            "  %zu server(s), 4 workers each, 16 clients: GetControle %7.0f calls/s, SetPermiRel %6.0f saves/s"
            " (failed: %d, %d)\n",
            count, reads, saves, readFailures, saveFailures);
    }
}

// One client's saves on a server of one worker, so of one database session, whose `synchronous` a
// method of this tool switches, in alternating rounds.
void durability() {
    TestDatabase database(db::Kind::SQLite);
    server::app::Config config;
    config.database = database.connection();
    config.seedDemo = true;
    config.logCalls = false;
    // SQLite's synchronous setting belongs to a connection. With more workers the switch could
    // reach one session while the saves ran on another.
    config.http.workers = 1;
    server::rpc::Module bench{"Bench", {{"Sincronismo", {{"setting"}}, [](server::rpc::Call& call) -> wire::Argument {
                                             // The argument only chooses between two fixed words
                                             // and never enters the SQL itself; anything but
                                             // "NORMAL" sets FULL.
                                             call.session
                                                 << "PRAGMA synchronous = " +
                                                        std::string(call.text(0) == "NORMAL" ? "NORMAL" : "FULL");
                                             return std::string();
                                         }}}};
    // The tool's own module is added to the regular screen modules, so the switch and SetPermiRel
    // are served by the same server and session.
    server::app::ServerCore app(config, [&](const server::app::ModuleServices& services) {
        auto modules = server::app::screenModules(services);
        modules.push_back(bench);
        return modules;
    });
    Client c(app.port());
    const auto fields = packet(c, "getPermiRel", {"0001"}).fields;
    std::map<std::string, std::vector<double>> rates;
    std::vector<double> ratios;
    // Never reset: 6 rounds of 2 settings with 300 saves each use the codes 0 to 3,599 once.
    int code = 0;
    for (int round = 0; round < 6; ++round) {
        for (const char* setting : {"NORMAL", "FULL"}) {
            c.call("Bench", "Sincronismo", {std::string(setting)});
            // Started after the switch, so only the 300 saves are timed.
            const auto t0 = Clock::now();
            for (int i = 0; i < 300; ++i)
                if (c.call(server::testing::paramCQ, "SetPermiRel", {permissions(fields, code++, 1)}).status != 200)
                    throw std::runtime_error("a save failed");
            rates[setting].push_back(300 / secondsSince(t0));
        }
        // Both rates come from the same round, one right after the other, so a slow change of the
        // machine's load largely cancels out: 250 against 500 saves/s gives 0.5, printed as 50%.
        ratios.push_back(rates["FULL"].back() / rates["NORMAL"].back());
    }
    // Works on a copy, so the caller's order is kept. Of an even number it takes the upper of the
    // two middle values, without averaging: for six rounds v[3], the fourth lowest. The list must
    // not be empty.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("  one client, one-row SetPermiRel: synchronous NORMAL %.0f saves/s, FULL %.0f saves/s\n",
                median(rates["NORMAL"]), median(rates["FULL"]));
    std::printf("  FULL against NORMAL: %.0f%% (median of 6 rounds; lowest %.0f%%, highest %.0f%%)\n",
                100 * median(ratios), 100 * *std::min_element(ratios.begin(), ratios.end()),
                100 * *std::max_element(ratios.begin(), ratios.end()));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string exe = argc > 2 ? argv[2] : "";
    try {
        // Options start at the fourth argument. The min keeps the range valid when there are
        // fewer: "busy" alone has argc 2 and gives an empty list, while "busy EXE --workers 4" has
        // argc 5 and passes the last two.
        if (mode == "busy")
            busy(exe, {argv + std::min(argc, 3), argv + argc});
        else if (mode == "relay")
            relay(exe);
        else if (mode == "scale")
            scale(exe);
        else if (mode == "durability")
            durability();
        else {
            // A missing or unknown mode ends here with code 2; code 1 is for a measurement that
            // threw.
            std::cerr << "usage: server_load busy [zta-server [options]] | relay|scale [zta-server] | durability\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "server_load: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
