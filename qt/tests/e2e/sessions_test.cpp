// The screen's scripted user sessions, each run by the real zta-host against the real zta-server
// on a fresh demo database; each script states what it leaves in the database ("# database: SQL
// => VALUE" lines), and every such query must give that value once the session has ended. The
// browser's tests run the same scripts against zta-web.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <soci/soci.h>

#include <db/Database.h>

#include "HostProcesses.h"

namespace {

struct DatabaseCheck {
    std::string query;
    std::string value;
};

struct Session {
    QStringList lines;
    std::vector<DatabaseCheck> checks;
};

std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

Session readSession(const std::filesystem::path& file) {
    const std::string marker = "# database:";
    const std::string separator = " => ";
    Session session;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        session.lines.push_back(QString::fromStdString(line));
        if (line.rfind(marker, 0) != 0) continue;
        const std::size_t at = line.find(separator, marker.size());
        if (at == std::string::npos) {
            ADD_FAILURE() << file << ": no \"" << separator << "\" in " << line;
            continue;
        }
        session.checks.push_back(
            {trimmed(line.substr(marker.size(), at - marker.size())), trimmed(line.substr(at + separator.size()))});
    }
    return session;
}

std::vector<std::filesystem::path> sessionFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ZTA_SESSIONS_DIR))
        if (entry.path().extension() == ".script") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The query's single value as text; a NULL reads as the empty text.
std::string valueOf(soci::session& database, const std::string& query) {
    std::string value;
    soci::indicator indicator = soci::i_ok;
    database << query, soci::into(value, indicator);
    return indicator == soci::i_ok ? value : std::string();
}

class ScriptedSession : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(ScriptedSession, RunsInTheHostAndLeavesWhatItStatesInTheDatabase) {
    const Session session = readSession(GetParam());
    ASSERT_FALSE(session.checks.empty()) << GetParam() << " states nothing about the database";
    QTemporaryDir folder;
    const QString database = "sqlite:" + folder.filePath("demo.db");
    e2e::ServerProcess server(database);
    ASSERT_NE(server.port(), 0);

    const e2e::HostRun run = e2e::runHost(server.port(), database, QDir(folder.path()), session.lines);
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    auto stored = db::open(database.toStdString());
    for (const DatabaseCheck& check : session.checks)
        EXPECT_EQ(valueOf(*stored, check.query), check.value) << check.query;
}

// The script's file name, as a test name can have it.
std::string testName(const testing::TestParamInfo<std::filesystem::path>& script) {
    std::string name = script.param.stem().string();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Sessions, ScriptedSession, testing::ValuesIn(sessionFiles()), testName);

}  // namespace
