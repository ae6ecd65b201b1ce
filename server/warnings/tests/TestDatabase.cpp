/*
 * Gives each object a database of its own and removes it again. The constructor makes a name, sets
 * the file path or runs CREATE DATABASE, and then opens the session; the destructor closes that
 * session before it drops or deletes the database.
 */
#include "TestDatabase.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "db/Database.h"

namespace server::warnings::fixtures {

namespace {

std::string withDatabase(const std::string& url, const std::string& database) {
    return url.substr(0, url.rfind('/') + 1) + database;
}

}  // namespace

TestDatabase::TestDatabase(const std::string& kind) {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test programs apart, the counter the objects within one
    // program.
    name_ = "zta_warnings_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    if (kind == "sqlite") {
        file_ = std::filesystem::temp_directory_path() / (name_ + ".db");
        connection_ = "sqlite:" + file_.string();
    } else {
        const char* url = std::getenv("ZTA_TEST_PG_URL");
        // session_ stays null, so available() is false, and adminUrl_ stays empty, so the
        // destructor drops nothing.
        if (url == nullptr || *url == '\0') return;
        adminUrl_ = url;
        *db::open(adminUrl_) << "CREATE DATABASE " + name_;
        connection_ = withDatabase(adminUrl_, name_);
    }
    session_ = openSession();
}

TestDatabase::~TestDatabase() {
    session_.reset();
    if (!adminUrl_.empty()) *db::open(adminUrl_) << "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)";
    if (!file_.empty()) std::filesystem::remove(file_);
}

std::unique_ptr<soci::session> TestDatabase::openSession() const { return db::open(connection_); }

void createServerTables(soci::session& session) {
    session << "CREATE TABLE FILIAL (CDFILIAL varchar(4) PRIMARY KEY, NMFILIAL varchar(40))";
    session << "CREATE TABLE CONTROLECQ (CDFILIAL varchar(4) PRIMARY KEY, DSEMAILAVISO varchar(4000),"
               " DSCCEMAILAVISO varchar(4000), NRDIASAVISO double precision)";
}

}  // namespace server::warnings::fixtures
