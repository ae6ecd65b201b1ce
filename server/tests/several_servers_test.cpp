// Several zta-server processes over one PostgreSQL database: they start together, a server refuses
// a schema newer than it knows, a change to one row through two servers is still a conflict, and the
// expiry warnings are sent once whichever servers run the routine.

#include <future>
#include <gtest/gtest.h>
#include <set>

#include "SmtpSink.h"
#include "support/Deltas.h"
#include "support/ServerProcess.h"
#include "support/ServerTest.h"

namespace server {
namespace {

using namespace std::chrono_literals;
using testing::modified;
using testing::ServerProcess;
using warnings::fixtures::SmtpSink;
using Table = std::vector<std::vector<std::string>>;

// The servers are separate processes that share only this database. Tests keep them in local
// variables, which are destroyed before the fixture and its database.
class SeveralServers : public ::testing::Test {
protected:
    void SetUp() override {
        // After a skip in SetUp the test body doesn't run, so `database` is never used while null.
        if (!testing::TestDatabase::available(db::Kind::PostgreSQL)) GTEST_SKIP() << "ZTA_TEST_PG_URL is not set";
        database = std::make_unique<testing::TestDatabase>(db::Kind::PostgreSQL);
    }

    // Starts `count` servers at once over the test's database.
    std::vector<std::unique_ptr<ServerProcess>> start(std::size_t count, const std::vector<std::string>& extra = {}) {
        // launch::async gives each start a thread of its own, so the servers really race. The
        // threads use `extra` and the fixture by reference, which holds because they are all
        // finished before start() returns; only `i` is copied, as it changes with the loop.
        std::vector<std::future<std::unique_ptr<ServerProcess>>> starting;
        for (std::size_t i = 0; i < count; ++i)
            starting.push_back(std::async(std::launch::async, [&, i] {
                // Every server is told to seed, so creating the schema and loading the demo data
                // are both contested.
                std::vector<std::string> options = {"--database", database->connection(), "--seed-demo", "--quiet"};
                options.insert(options.end(), extra.begin(), extra.end());
                // The index in the name keeps the servers from writing to the same log.
                return std::make_unique<ServerProcess>(options,
                                                       database->folder() / ("server" + std::to_string(i) + ".log"));
            }));
        std::vector<std::unique_ptr<ServerProcess>> servers;
        // get() waits for the server and rethrows whatever its start threw, so a failed start
        // fails the test.
        for (auto& s : starting) servers.push_back(s.get());
        return servers;
    }

    // Each call opens its own session and so sees what the servers have committed. SOCI gives a
    // column as a string only if it is a text, which is why the counts are cast in the SQL.
    Table query(const std::string& sql) {
        auto session = database->open();
        soci::rowset<soci::row> rows = session->prepare << sql;
        Table out;
        for (const auto& row : rows) {
            std::vector<std::string> values;
            for (std::size_t i = 0; i < row.size(); ++i)
                values.push_back(row.get_indicator(i) == soci::i_null ? "<null>" : row.get<std::string>(i));
            out.push_back(std::move(values));
        }
        return out;
    }

    std::unique_ptr<testing::TestDatabase> database;
};

TEST_F(SeveralServers, FourStartingTogetherCreateTheSchemaAndTheDemoDataOnce) {
    const auto servers = start(4);
    for (const auto& s : servers) {
        testing::Client client(s->port());
        EXPECT_EQ(client.call(testing::paramCQ, "GetControle", {"0001"}).status, 200);
    }
    // A second seeding would double these counts or fail on a key, and a second creation could
    // leave two version rows.
    EXPECT_EQ(query("SELECT CAST(COUNT(*) AS VARCHAR) FROM FILIAL"), (Table{{"4"}}));
    EXPECT_EQ(query("SELECT CAST(COUNT(*) AS VARCHAR) FROM ANALISE"), (Table{{"9"}}));
    EXPECT_EQ(query("SELECT CAST(COUNT(*) AS VARCHAR) FROM VERSAOESQUEMA"), (Table{{"1"}}));
}

TEST_F(SeveralServers, AServerRefusesASchemaNewerThanItKnows) {
    // This server is here just to create the schema. It is stopped before the version is raised,
    // so that the refusal comes from a fresh start.
    start(1).front()->stop();
    *database->open() << "UPDATE VERSAOESQUEMA SET NRVERSAO = NRVERSAO + 1";
    // The refusal has to end the process by itself, with status 1 and the reason in its output.
    const auto [status, output] = testing::runServerToEnd({"--database", database->connection(), "--port", "0"});
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("newer than this zta-server knows"), std::string::npos) << output;
}

TEST_F(SeveralServers, AChangeToOneRowThroughTwoServersIsStillAConflict) {
    const auto servers = start(2);
    testing::Client first(servers[0]->port()), second(servers[1]->port());
    const auto control = [&](testing::Client& c, const std::string& branch) {
        return std::get<wire::DataPacket>(c.call(testing::paramCQ, "GetControle", {branch}).reply.result);
    };
    // Both users load 0001 and 0002; the first saves 0001, the second then saves both with 0001 stale.
    const auto one = control(first, "0001"), two = control(second, "0002");
    const auto firstSave =
        first.call(testing::paramCQ, "SetControle",
                   {wire::Delta{one.fields, {modified(one.fields, one.rows[0], {{"IDAUDITANA", "N"}})}}, ""});
    ASSERT_EQ(firstSave.status, 200) << firstSave.reply.error;
    // The valid change of 0002 comes before the stale one of 0001, so the conflict appears when
    // there may already be something to undo. Afterwards 0002 must still have 7 and not 99.
    const auto secondSave = second.call(testing::paramCQ, "SetControle",
                                        {wire::Delta{one.fields,
                                                     {modified(one.fields, two.rows[0], {{"NRDIASAVISO", 99.0}}),
                                                      modified(one.fields, one.rows[0], {{"IDAUDITANA", "S"}})}},
                                         ""});
    EXPECT_EQ(secondSave.status, 409);
    EXPECT_NE(secondSave.reply.error.find("Outro usuário alterou"), std::string::npos) << secondSave.reply.error;
    EXPECT_EQ(
        query("SELECT CDFILIAL, IDAUDITANA, CAST(NRDIASAVISO AS VARCHAR) FROM CONTROLECQ "
              "WHERE CDFILIAL IN ('0001', '0002') ORDER BY CDFILIAL"),
        (Table{{"0001", "N", "15"}, {"0002", std::get<std::string>(two.rows[0][two.fieldIndex("IDAUDITANA")]), "7"}}))
        << "nothing of the refused change set stays";

    // The same field saved through both servers at the same moment: one wins, the other is refused.
    for (int round = 0; round < 10; ++round) {
        // The winner of the last round changed the record, so it is loaded again; with the old
        // originals both saves would be refused. In round 3 the users write "a3@..." and "b3@...",
        // two values that differ from each other and from the stored one.
        const auto loaded = control(first, "0003");
        const std::string value = std::to_string(round);
        auto save = [&](testing::Client& c, const std::string& who) {
            return c
                .call(testing::paramCQ, "SetControle",
                      {wire::Delta{loaded.fields,
                                   {modified(loaded.fields, loaded.rows[0],
                                             {{"DSEMAILAVISO", who + value + "@grupo.com.br"}})}},
                       ""})
                .status;
        };
        auto a = std::async(std::launch::async, [&] { return save(first, "a"); });
        auto b = std::async(std::launch::async, [&] { return save(second, "b"); });
        // Either server may win; a multiset compares the two statuses whatever their order.
        const std::multiset<int> statuses = {a.get(), b.get()};
        EXPECT_EQ(statuses, (std::multiset<int>{200, 409})) << "round " << round;
    }
}

TEST_F(SeveralServers, TheExpiryWarningsRunOnTwoServersAtOnceAreSentOnce) {
    // Declared before the servers, the relay is destroyed after them and can take mail as long as
    // they run.
    SmtpSink relay;
    const auto servers =
        start(2, {"--smtp-url", relay.url(), "--smtp-from", "avisos@empresa.com.br", "--smtp-answer-wait", "1"});
    {
        auto session = database->open();
        // Twenty branches, 0011 to 0030, each with its own address and one analysis that expires
        // in 2 days, within the 5 days of notice. With one address for each branch, a repeated
        // recipient means a repeated warning.
        for (int b = 11; b <= 30; ++b) {
            const std::string code = "00" + std::to_string(b);
            *session << "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('" + code + "', 'Filial " + code + "')";
            *session << "INSERT INTO CONTROLECQ (CDFILIAL, DSEMAILAVISO, NRDIASAVISO) VALUES ('" + code +
                            "', 'qualidade" + code + "@grupo.com.br', 5)";
            *session << "INSERT INTO ANALISE (CDFILIAL, NRANALISE, CDPRODUTO, NMPRODUTO, DTVENCIMENTO, IDSITANALISE) "
                        "VALUES ('" +
                            code + "', 1, '000145', 'Ácido cítrico', CURRENT_DATE + 2, '2')";
        }
    }
    std::vector<std::future<int>> presses;
    // Six presses at once, three on each server, so the routine competes with itself both within a
    // server and between the two.
    for (int i = 0; i < 6; ++i)
        presses.push_back(std::async(std::launch::async, [&, i] {
            testing::Client user(servers[i % 2]->port());
            return user.call(testing::avisoAnaVenc, "EnviaEmailAnaVenc", {}).status;
        }));
    for (auto& p : presses) EXPECT_EQ(p.get(), 200);
    // The calls may return before the mail is out, so this waits until no warning is marked
    // unsent, for up to 200 × 50 ms = 10 seconds.
    for (int i = 0; i < 200 && query("SELECT NRAVISO FROM AVISOEMAIL WHERE IDENVIADO = 'N'").size() > 0; ++i)
        std::this_thread::sleep_for(50ms);
    // A duplicate could still be on its way when the last warning is marked as sent; this pause
    // gives it time to reach the relay and be counted.
    std::this_thread::sleep_for(300ms);

    // The multiset keeps repeated recipients and the set below drops them, so equal sizes mean
    // that nobody was written to twice.
    std::multiset<std::string> recipients;
    for (const auto& m : relay.messages()) recipients.insert(m.recipients.at(0));
    const std::set<std::string> distinct(recipients.begin(), recipients.end());
    EXPECT_EQ(recipients.size(), 22u) << "20 branches added and the two of the demo";
    EXPECT_EQ(distinct.size(), recipients.size()) << "a warning was sent twice";
    // The database must agree with the relay: 22 warnings marked as sent, each at its first
    // attempt.
    EXPECT_EQ(query("SELECT CAST(COUNT(*) AS VARCHAR) FROM AVISOEMAIL WHERE IDENVIADO = 'S' AND NRTENTATIVAS = 1"),
              (Table{{"22"}}));
}

}  // namespace
}  // namespace server
