/*
 * Makes and removes the database of a single test. Each TestDatabase gets its own temporary
 * folder, and for PostgreSQL also a database created through a session on the cluster's own URL.
 * connection_ then names the new database, and open hands out configured sessions on it.
 * pgDatabase_ stays empty for SQLite, which tells the destructor that there is nothing to drop
 * besides the folder.
 */
#include "TestDatabase.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <unistd.h>

#include "schema/Schema.h"

namespace server::testing {

namespace {

std::string pgUrl() {
    const char* url = std::getenv("ZTA_TEST_PG_URL");
    return url ? url : "";
}

// The same libpq URL naming another database.
std::string withDatabase(const std::string& url, const std::string& database) {
    const std::size_t query = url.find('?');
    // The backward search starts at the question mark, so slashes in the parameters do not count:
    // /postgres?host=/tmp becomes /zta_test_1?host=/tmp.
    const std::size_t slash = url.rfind('/', query);
    // Without a path the last slash belongs to "://", and replacing what follows it would
    // overwrite the host.
    if (slash == std::string::npos || slash < url.find("://") + 3)
        throw std::runtime_error("bad PostgreSQL URL " + url);
    return url.substr(0, slash + 1) + database + (query == std::string::npos ? "" : url.substr(query));
}

std::string uniqueName(const char* prefix) {
    static std::atomic<int> counter{0};
    static std::mt19937_64 random{std::random_device{}()};
    // The process id separates test programs running side by side, the counter the names within
    // one, and the random part guards against leftovers under a reused id. The result also serves
    // as an unquoted SQL name.
    return std::string(prefix) + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
           std::to_string(random() % 1'000'000);
}

}  // namespace

bool TestDatabase::available(db::Kind kind) { return kind == db::Kind::SQLite || !pgUrl().empty(); }

TestDatabase::TestDatabase(db::Kind kind) : kind_(kind) {
    folder_ = std::filesystem::temp_directory_path() / uniqueName("zta_server_test_");
    std::filesystem::create_directories(folder_);
    if (kind == db::Kind::SQLite) {
        connection_ = "sqlite:" + (folder_ / "zta.db").string();
        return;
    }
    pgDatabase_ = uniqueName("zta_test_");
    auto admin = db::open(pgUrl());
    *admin << "CREATE DATABASE " + pgDatabase_;
    connection_ = withDatabase(pgUrl(), pgDatabase_);
}

TestDatabase::~TestDatabase() {
    try {
        // FORCE ends sessions still connected, which would otherwise make the drop fail. A
        // destructor must not throw, hence the catch.
        if (!pgDatabase_.empty()) *db::open(pgUrl()) << "DROP DATABASE IF EXISTS " + pgDatabase_ + " WITH (FORCE)";
    } catch (const std::exception&) {
        // The cluster is thrown away after the run anyway.
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::unique_ptr<soci::session> TestDatabase::open() const {
    auto session = db::open(connection_);
    schema::configureSession(*session, kind_);
    return session;
}

std::string kindName(db::Kind kind) { return kind == db::Kind::SQLite ? "SQLite" : "PostgreSQL"; }

}  // namespace server::testing
