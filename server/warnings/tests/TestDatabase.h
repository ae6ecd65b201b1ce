#pragma once
// A fresh database per test: a SQLite file in the temporary folder, or a uniquely named PostgreSQL database on the
// server of ZTA_TEST_PG_URL, dropped again at the end.

#include <filesystem>
#include <memory>
#include <soci/soci.h>
#include <string>

namespace server::warnings::fixtures {

class TestDatabase {
public:
    // "sqlite" or "postgresql"; a PostgreSQL database without ZTA_TEST_PG_URL is not available().
    explicit TestDatabase(const std::string& kind);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    bool available() const { return session_ != nullptr; }
    soci::session& session() { return *session_; }
    // One more connection to the same database, as a second user of the server would have.
    std::unique_ptr<soci::session> openSession() const;

private:
    std::string name_;
    std::string adminUrl_;
    std::filesystem::path file_;
    std::string connection_;
    std::unique_ptr<soci::session> session_;
};

// The server's branch and control-record tables, as far as the warnings read them.
void createServerTables(soci::session& session);

}  // namespace server::warnings::fixtures
