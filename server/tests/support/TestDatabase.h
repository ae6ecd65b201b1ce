#pragma once
// A fresh, empty database for one test: a SQLite file in its own temporary folder, or a new
// PostgreSQL database on the cluster named by ZTA_TEST_PG_URL (started by scripts/postgres.sh),
// dropped again when the test ends.

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <soci/soci.h>
#include <string>

#include "db/Database.h"

namespace server::testing {

class TestDatabase {
public:
    // PostgreSQL needs ZTA_TEST_PG_URL: check available() first.
    explicit TestDatabase(db::Kind kind);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    static bool available(db::Kind kind);

    db::Kind kind() const { return kind_; }
    const std::string& connection() const { return connection_; }
    const std::filesystem::path& folder() const { return folder_; }
    // A new session, configured as the server configures its own.
    std::unique_ptr<soci::session> open() const;

private:
    db::Kind kind_;
    std::filesystem::path folder_;  // temporary folder of the test (SQLite file, other files)
    std::string connection_;
    std::string pgDatabase_;
};

// "SQLite" or "PostgreSQL", for the names of parameterised tests.
std::string kindName(db::Kind kind);

// A test run once per database kind with a fresh database; skipped on PostgreSQL when no cluster
// was started for the run.
class DatabaseTest : public ::testing::TestWithParam<db::Kind> {
protected:
    void SetUp() override {
        if (!TestDatabase::available(GetParam())) GTEST_SKIP() << "ZTA_TEST_PG_URL is not set";
        database_ = std::make_unique<TestDatabase>(GetParam());
    }
    TestDatabase& database() { return *database_; }

private:
    std::unique_ptr<TestDatabase> database_;
};

}  // namespace server::testing

#define ZTA_ON_EACH_DATABASE(Suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(Databases, Suite, ::testing::Values(db::Kind::SQLite, db::Kind::PostgreSQL), \
                             [](const auto& test) { return ::server::testing::kindName(test.param); })
