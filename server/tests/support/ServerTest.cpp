/*
 * Starts the application inside the test process and gives each test three ways to it: the server
 * object, an HTTP client and a database session of its own. SetUp builds them in that order on the
 * fresh database of DatabaseTest, and TearDown takes them apart. A call goes through Client::call,
 * which encodes the request, posts it to the module's path and decodes the reply. query bypasses
 * the server, so a test can compare what was answered with what was stored.
 */
#include "ServerTest.h"

namespace server::testing {

wire::DateTime testToday() { return wire::DateTime::fromParts(2026, 12, 18, 10, 0, 0); }

Client::Client(unsigned short port, std::string token) : http_("127.0.0.1", port), token_(std::move(token)) {
    http_.set_keep_alive(true);
    http_.set_tcp_nodelay(true);
    http_.set_read_timeout(30, 0);
}

httplib::Result Client::post(const std::string& path, const std::string& body) {
    httplib::Headers headers;
    if (!token_.empty()) headers.emplace("Authorization", "Bearer " + token_);
    return http_.Post(path.c_str(), headers, body, "application/json");
}

Answer Client::call(const std::string& module, const std::string& method, std::vector<wire::Argument> args) {
    auto result = post("/" + module, wire::encodeRequest({method, std::move(args)}));
    // No result means that the exchange itself failed, which throws; an HTTP error status still
    // comes back in the Answer for the test to check.
    if (!result) throw std::runtime_error("no answer from the server: " + httplib::to_string(result.error()));
    return {result->status, wire::decodeReply(result->body)};
}

void ServerTest::SetUp() {
    DatabaseTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the code
    // below would use a database that was never made.
    if (IsSkipped()) return;
    app::Config config;
    config.database = database().connection();
    config.seedDemo = true;
    config.clock = testToday;
    config.http.workers = 4;
    // Runs after the defaults, so a suite can override each of them, and before the server reads
    // the configuration.
    configure(config);
    server = std::make_unique<app::Application>(config);
    client = std::make_unique<Client>(server->port(), config.token);
    db = database().open();
}

void ServerTest::TearDown() {
    // The client goes first, closing its connection before the server stops. The database itself
    // goes later, with the base class, when these sessions are closed.
    client.reset();
    server.reset();
    db.reset();
}

wire::DataPacket ServerTest::packet(const std::string& method, std::vector<wire::Argument> args) {
    const Answer a = call(method, std::move(args));
    EXPECT_EQ(a.status, 200) << method << ": " << a.reply.error;
    if (auto p = std::get_if<wire::DataPacket>(&a.reply.result)) return *p;
    ADD_FAILURE() << method << " answered no packet";
    return {};
}

std::vector<std::vector<std::string>> ServerTest::query(const std::string& sql) {
    soci::rowset<soci::row> rows = db->prepare << sql;
    std::vector<std::vector<std::string>> out;
    for (const auto& row : rows) {
        std::vector<std::string> values;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Nulls are sorted out first because reading one as a plain type throws.
            if (row.get_indicator(i) == soci::i_null) {
                values.push_back("<null>");
                continue;
            }
            switch (row.get_properties(i).get_data_type()) {
                case soci::dt_string: values.push_back(row.get<std::string>(i)); break;
                case soci::dt_double: values.push_back(wire::displayText(row.get<double>(i))); break;
                case soci::dt_integer: values.push_back(std::to_string(row.get<int>(i))); break;
                case soci::dt_long_long: values.push_back(std::to_string(row.get<long long>(i))); break;
                default: values.push_back("?");
            }
        }
        out.push_back(std::move(values));
    }
    return out;
}

}  // namespace server::testing
