// A busy or failing database as the client sees it: a lock held longer than the busy timeout is
// answered "busy, try again" (503) with nothing done, a database fault is a 500, and neither carries
// the database's own words, which go to the log.

#include <gtest/gtest.h>
#include <mutex>

#include "support/Deltas.h"
#include "support/ServerTest.h"

namespace server {
namespace {

using namespace std::chrono_literals;
using testing::modified;

class DatabaseFailures : public testing::ServerTest {
protected:
    void configure(app::Config& config) override {
        config.busyTimeout = 1s;
        config.logCalls = false;
        config.log = [this](const app::LogRecord& record) {
            const std::lock_guard lock(logMutex);
            log += app::logText(record) + "\n";
        };
    }

    std::string logText() {
        const std::lock_guard lock(logMutex);
        return log;
    }

    // Saves a new number of days of notice on branch 0001 as the screen would.
    testing::Answer saveDaysOfNotice(double days) {
        const auto loaded = packet("GetControle", {"0001"});
        return call(
            "SetControle",
            {wire::Delta{loaded.fields, {modified(loaded.fields, loaded.rows.at(0), {{"NRDIASAVISO", days}})}}, ""});
    }

    std::mutex logMutex;
    std::string log;
};

// Words of SQLite's and PostgreSQL's own messages that must never reach a client.
void expectNoEngineText(const std::string& text) {
    for (const char* word : {"locked", "lock timeout", "canceling statement", "BEGIN", "no such table", "relation",
                             "does not exist", "sqlite", "postgres"})
        EXPECT_EQ(text.find(word), std::string::npos) << "\"" << word << "\" in: " << text;
}

TEST_P(DatabaseFailures, ASaveWaitingLongerThanTheBusyTimeoutIsAnsweredBusyWithNothingDone) {
    // Another writer holds the lock: SQLite's write lock, or on PostgreSQL the record's row lock.
    auto holder = database().open();
    *holder << "BEGIN";
    if (GetParam() == db::Kind::SQLite)
        *holder << "UPDATE CONTROLECQ SET NRDIASAVISO = NRDIASAVISO WHERE CDFILIAL = '0002'";
    else
        *holder << "SELECT CDFILIAL FROM CONTROLECQ WHERE CDFILIAL = '0001' FOR UPDATE";

    const auto started = std::chrono::steady_clock::now();
    const auto busy = saveDaysOfNotice(11);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(busy.status, 503) << busy.reply.error;
    EXPECT_GE(waited, 900ms);
    EXPECT_LT(waited, 10s);
    EXPECT_NE(busy.reply.error.find("ocupado por outro usuário"), std::string::npos) << busy.reply.error;
    EXPECT_NE(busy.reply.error.find("Tente novamente"), std::string::npos) << busy.reply.error;
    expectNoEngineText(busy.reply.error);
    EXPECT_NE(logText().find("SetControle 503"), std::string::npos) << logText();

    *holder << "ROLLBACK";
    EXPECT_EQ(query("SELECT NRDIASAVISO FROM CONTROLECQ WHERE CDFILIAL = '0001'"),
              (std::vector<std::vector<std::string>>{{"15"}}));
    EXPECT_TRUE(query("SELECT NMCAMPO FROM AUDITORIA").empty());
    const auto retried = saveDaysOfNotice(11);
    EXPECT_EQ(retried.status, 200) << retried.reply.error;
    EXPECT_EQ(query("SELECT NRDIASAVISO FROM CONTROLECQ WHERE CDFILIAL = '0001'"),
              (std::vector<std::vector<std::string>>{{"11"}}));
}

TEST_P(DatabaseFailures, ADatabaseFaultIsAServerFaultWhoseTextGoesToTheLogOnly) {
    *db << "DROP TABLE QUIMICO";
    const auto a = call("getQuimico", {"T"});
    EXPECT_EQ(a.status, 500);
    EXPECT_NE(a.reply.error.find("Falha no servidor de aplicação"), std::string::npos) << a.reply.error;
    expectNoEngineText(a.reply.error);
    EXPECT_NE(a.reply.error.find("log do servidor"), std::string::npos) << a.reply.error;
    const std::string logged = logText();
    EXPECT_NE(logged.find("getQuimico 500"), std::string::npos) << logged;
    EXPECT_NE(logged.find(GetParam() == db::Kind::SQLite ? "no such table" : "does not exist"), std::string::npos)
        << logged;
}

ZTA_ON_EACH_DATABASE(DatabaseFailures);

}  // namespace
}  // namespace server
