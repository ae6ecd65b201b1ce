#pragma once
// A real zta-server in the test process, on a free loopback port, over a fresh database loaded
// with the demo data, and an HTTP client that keeps its connection alive.

#include <httplib.h>
#include <memory>
#include <string>
#include <vector>

#include "TestDatabase.h"
#include "app/Application.h"
#include "wire/Call.h"

namespace server::testing {

inline constexpr const char* paramCQ = "ZTA07300.rdmParamCQ";
inline constexpr const char* docFiscSaida = "KHV20000.rdmDocFiscSaida";
inline constexpr const char* avisoAnaVenc = "ZTA07500.rdmAvisoAnaVenc";

// The day the tests run on, whatever the machine's clock says.
wire::DateTime testToday();

struct Answer {
    int status = 0;
    wire::CallReply reply;
};

// A client of one server, with its own kept-alive connection.
class Client {
public:
    explicit Client(unsigned short port, std::string token = {});
    Answer call(const std::string& module, const std::string& method, std::vector<wire::Argument> args);
    httplib::Result post(const std::string& path, const std::string& body);

private:
    httplib::Client http_;
    std::string token_;
};

class ServerTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Adjusts the server's configuration before it starts.
    virtual void configure(app::Config&) {}

    Answer call(const std::string& method, std::vector<wire::Argument> args) {
        return client->call(paramCQ, method, std::move(args));
    }
    // The packet a read method answers; fails the test when it answers anything else.
    wire::DataPacket packet(const std::string& method, std::vector<wire::Argument> args);
    // Rows of a query on the server's database, read as texts (numbers without needless fractions).
    std::vector<std::vector<std::string>> query(const std::string& sql);

    std::unique_ptr<app::Application> server;
    std::unique_ptr<Client> client;
    std::unique_ptr<soci::session> db;
};

}  // namespace server::testing
