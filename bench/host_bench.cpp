// The host's two ways to the data, each against its bare baseline in the same run:
// a remote call through TNetConnection against a bare cpp-httplib POST of the same body to the same
// loopback server, and opening the sector lookup (all 100 rows, or one code's, SQLite) against
// reading the same statement with SOCI alone, prepared for each read. Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <iostream>
#include <map>
#include <thread>

#include "RatioReporter.h"
#include "access/Lookups.h"
#include "host/data/DataModule.h"
#include "host/net/NetConnection.h"
#include "schema/Schema.h"

namespace {

// A module that answers every call with its arguments and a small text.
class EchoServer {
public:
    EchoServer() {
        server_.set_tcp_nodelay(true);
        server_.set_keep_alive_max_count(1'000'000);
        server_.Get("/health", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"status":"ok"})", "application/json");
        });
        server_.Post("/ZTA07300.rdmParamCQ", [](const httplib::Request& req, httplib::Response& res) {
            wire::CallReply reply;
            reply.result = std::string("ok");
            reply.vars = wire::decodeRequest(req.body).args;
            res.set_content(wire::encodeReply(reply), "application/json");
        });
        port = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~EchoServer() {
        server_.stop();
        thread_.join();
    }
    int port = 0;

private:
    httplib::Server server_;
    std::thread thread_;
};

EchoServer& echoServer() {
    static EchoServer server;
    return server;
}

const std::vector<wire::Argument> callArguments{std::string("0001"), std::string("T")};

void BareHttpPost(benchmark::State& state) {
    httplib::Client client("127.0.0.1", echoServer().port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string body = wire::encodeRequest({"GetTipoOperAna", callArguments});
    for (auto _ : state) {
        auto res = client.Post("/ZTA07300.rdmParamCQ", body, "application/json");
        benchmark::DoNotOptimize(res->body);
    }
}
BENCHMARK(BareHttpPost);

void NetConnectionCall(benchmark::State& state) {
    host::TNetConnection net("ZTA07300.rdmParamCQ");
    net.Host = "127.0.0.1";
    net.Port = echoServer().port;
    net.Open();
    for (auto _ : state) {
        std::vector<wire::Argument> args = callArguments;
        auto reply = net.Call("GetTipoOperAna", args);
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(NetConnectionCall);

// An embedded database with the code tables and 100 sectors.
host::TdtmDBGeral& database() {
    static host::TdtmDBGeral module("sqlite::memory:");
    static const bool filled = [] {
        soci::session& s = module.session();
        server::schema::upgrade(s, db::Kind::SQLite);
        soci::transaction transaction(s);
        for (int i = 1; i <= 100; ++i) {
            const std::string code = std::string(4 - std::to_string(i).size(), '0') + std::to_string(i);
            const std::string name = "Setor " + code;  // bound by reference, so not a temporary
            s << "INSERT INTO SETOR VALUES (:c, :n)", soci::use(code), soci::use(name);
        }
        transaction.commit();
        return true;
    }();
    benchmark::DoNotOptimize(filled);
    return module;
}

// The lookup's statement read with SOCI alone, prepared for each read: all rows, or one code's.
void BareSociRead(benchmark::State& state, const std::string& code) {
    soci::session& session = database().session();
    const std::string sql = "SELECT CDSETOR, NMSETOR FROM SETOR WHERE CDSETOR = NVL(:p, CDSETOR) ORDER BY CDSETOR";
    for (auto _ : state) {
        std::string value = code;
        soci::indicator isNull = code.empty() ? soci::i_null : soci::i_ok;
        soci::rowset<soci::row> rows = (session.prepare << sql, soci::use(value, isNull));
        std::vector<std::pair<std::string, std::string>> read;
        for (const auto& row : rows) read.emplace_back(row.get<std::string>(0), row.get<std::string>(1));
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK_CAPTURE(BareSociRead, All, std::string());
BENCHMARK_CAPTURE(BareSociRead, One, std::string("0042"));

// The sector lookup opened for all sectors (an empty code) or for one, as a typed code checks it.
void LookupOpen(benchmark::State& state, const std::string& code) {
    vcl::Component form;
    host::TADOIBQuery& qrySetor = *zta07300::createQrySetor(&form, database()).query;
    for (auto _ : state) {
        qrySetor.Close();
        if (code.empty())
            qrySetor.ParamByName("P_CDSETOR").clear();
        else
            qrySetor.ParamByName("P_CDSETOR").setAsString(code);
        qrySetor.Open();
        benchmark::DoNotOptimize(qrySetor.Query().recordCount());
    }
}
BENCHMARK_CAPTURE(LookupOpen, All, std::string());
BENCHMARK_CAPTURE(LookupOpen, One, std::string("0042"));

// Keeps each benchmark's real time per iteration (the mean over repetitions) for the ratios.

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.ratio("NetConnectionCall", "BareHttpPost");
    reporter.ratio("LookupOpen/All", "BareSociRead/All");
    reporter.ratio("LookupOpen/One", "BareSociRead/One");
    benchmark::Shutdown();
}
