/*
 * Creates a throwaway database for a test and removes it afterwards, by a different route for each
 * engine: a file given the server's schema, a CREATE DATABASE on the given server, or a script run
 * by isql-fb. The object is filled step by step and the destructor undoes just what its fields
 * record, so a creation that fails halfway is undone as far as it was recorded. An engine whose
 * environment variable is absent gives null, while a failing step throws.
 */
#include "TestDatabases.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <stdexcept>

#include "db/Database.h"
#include "host/Process.h"
#include "schema/Schema.h"

namespace zta07300::testing {

namespace {

// Lower case: PostgreSQL folds unquoted names.
std::string uniqueName(const std::string& name) {
    // The process id keeps test runs at the same time apart; within one process the caller's names
    // have to differ. FilialByCodeOrAll in process 4711 gives zta_filialbycodeorall_4711.
    std::string unique = "zta_" + name + "_" + std::to_string(getpid());
    std::transform(unique.begin(), unique.end(), unique.begin(), [](unsigned char c) { return std::tolower(c); });
    return unique;
}

std::optional<std::string> environment(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// Answers the first capture group, so the pattern must have one; a text without a match throws.
std::string match(const std::string& text, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(pattern))) throw std::runtime_error("cannot read " + text);
    return m[1];
}

}  // namespace

std::unique_ptr<TestDatabase> TestDatabase::create(const std::string& engine, const std::string& name) {
    std::unique_ptr<TestDatabase> created(new TestDatabase);
    TestDatabase& database = *created;
    const std::string unique = uniqueName(name);
    if (engine == "sqlite") {
        database.file_ = (std::filesystem::temp_directory_path() / (unique + ".db")).string();
        std::filesystem::remove(database.file_);
        database.connection_ = "sqlite:" + database.file_;
        server::schema::upgrade(*db::open(database.connection_), db::Kind::SQLite);
    } else if (engine == "postgresql") {
        const auto url = environment("ZTA_TEST_PG_URL");
        if (!url) return nullptr;
        database.adminConnection_ = *url;
        *db::open(*url) << "CREATE DATABASE " + unique;
        // Set once the database exists, so that the destructor does not drop one this object
        // failed to create. If the upgrade below throws, the drop still happens.
        database.dropStatement_ = "DROP DATABASE " + unique;
        // Swaps the last path segment and keeps the options after it: /base?x=1 becomes
        // /zta_name_4711?x=1.
        database.connection_ = std::regex_replace(*url, std::regex("/[^/?]*(\\?|$)"), "/" + unique + "$1");
        server::schema::upgrade(*db::open(database.connection_), db::Kind::PostgreSQL);
    } else if (engine == "firebird") {
        const auto connection = environment("ZTA_TEST_FIREBIRD");
        if (!connection) return nullptr;
        const std::string service = match(*connection, R"(service=(\S+))");
        // Only the file name changes, so the new database lands in the folder the given one is in.
        const std::string file = std::filesystem::path(service).replace_filename(unique + ".fdb").string();
        database.connection_ = std::regex_replace(*connection, std::regex(R"(service=\S+)"), "service=" + file);
        // isql creates the database through the server, which owns the folder, and applies the setup.
        const auto script = std::filesystem::temp_directory_path() / (unique + ".sql");
        // The temporary stream is closed at the end of this statement, so isql-fb reads a complete
        // file.
        std::ofstream(script) << "CREATE DATABASE '" << file << "' USER '" << match(*connection, R"(user=(\S+))")
                              << "' PASSWORD '" << match(*connection, R"(password=(\S+))")
                              << "' DEFAULT CHARACTER SET UTF8;\nINPUT '" << ZTA_FIREBIRD_SETUP << "';\n";
        const int status = host::runProgram({"isql-fb", "-q", "-b", "-i", script.string()});
        std::filesystem::remove(script);
        if (status != 0) throw std::runtime_error("isql-fb could not create " + file);
    } else {
        throw std::invalid_argument("unknown engine " + engine);
    }
    return created;
}

TestDatabase::~TestDatabase() {
    try {
        if (!dropStatement_.empty()) *db::open(adminConnection_) << dropStatement_;
        if (!file_.empty()) std::filesystem::remove(file_);
    } catch (const std::exception&) {
        // A database left behind goes with the throwaway server.
    }
}

}  // namespace zta07300::testing
