#include "TestDatabase.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

#include "db/Database.h"

namespace server::warnings::fixtures {

namespace {

std::string withDatabase(const std::string& url, const std::string& database) {
    return url.substr(0, url.rfind('/') + 1) + database;
}

}  // namespace

TestDatabase::TestDatabase(const std::string& kind) {
    if (kind == "sqlite") {
        session_ = db::open("sqlite::memory:");
        return;
    }
    const char* url = std::getenv("ZTA_TEST_PG_URL");
    if (url == nullptr || *url == '\0') return;
    static std::atomic<int> counter{0};
    adminUrl_ = url;
    name_ = "zta_warnings_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    *db::open(adminUrl_) << "CREATE DATABASE " + name_;
    session_ = db::open(withDatabase(adminUrl_, name_));
}

TestDatabase::~TestDatabase() {
    session_.reset();
    if (!name_.empty()) *db::open(adminUrl_) << "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)";
}

void createServerTables(soci::session& session) {
    session << "CREATE TABLE FILIAL (CDFILIAL varchar(4) PRIMARY KEY, NMFILIAL varchar(40))";
    session << "CREATE TABLE CONTROLECQ (CDFILIAL varchar(4) PRIMARY KEY, DSEMAILAVISO varchar(4000),"
               " DSCCEMAILAVISO varchar(4000), NRDIASAVISO double precision)";
}

}  // namespace server::warnings::fixtures
