#pragma once
// Fresh databases of each engine for the lookup tests, holding the code tables the server's schema
// (SQLite, PostgreSQL) or the Firebird setup creates. PostgreSQL and Firebird need the servers of
// scripts/test.sh: their connection texts in ZTA_TEST_PG_URL and ZTA_TEST_FIREBIRD.

#include <memory>
#include <string>

namespace zta07300::testing {

class TestDatabase {
public:
    // A new database of that engine ("sqlite", "postgresql" or "firebird") with the tables and no
    // rows, or null when the engine's server is not given.
    static std::unique_ptr<TestDatabase> create(const std::string& engine, const std::string& name);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& connection() const { return connection_; }

private:
    TestDatabase() = default;
    std::string connection_;
    std::string dropStatement_;  // run on adminConnection_ when done
    std::string adminConnection_;
    std::string file_;  // removed when done
};

}  // namespace zta07300::testing
