// The PostgreSQL connect text the server shows (start-up line, report designer's settings) never
// holds the password, however the text spells it.

#include <gtest/gtest.h>

#include "support/ServerProcess.h"
#include "support/ServerTest.h"

namespace server {
namespace {

TEST(ConnectText, NeitherTheStartUpLineNorTheReportSettingsShowAPasswordSpelledAnyWay) {
    if (!testing::TestDatabase::available(db::Kind::PostgreSQL)) GTEST_SKIP() << "ZTA_TEST_PG_URL is not set";
    testing::TestDatabase database(db::Kind::PostgreSQL);
    // The test cluster trusts its clients, so the password libpq reads is sent and not needed.
    const std::string& url = database.connection();
    const std::string connection =
        url + (url.find('?') == std::string::npos ? "?" : "&") + "passwor%64=Secret-One&%73slpassword=Secret-Two";

    testing::ServerProcess process({"--database", connection, "--quiet"}, database.folder() / "server.log");
    EXPECT_NE(process.firstLine().find("(database postgresql://"), std::string::npos) << process.firstLine();

    testing::Client client(process.port());
    const auto a = client.call(testing::docFiscSaida, "RetornaRel", {"novo.qr2", ""});
    ASSERT_EQ(a.status, 200) << a.reply.error;
    const std::string settings = wire::argumentText(a.reply.result);
    EXPECT_EQ(settings.rfind("postgresql://", 0), 0u) << settings;
    for (const std::string& shown : {process.firstLine(), settings, process.log()})
        for (const char* secret : {"Secret-One", "Secret-Two"})
            EXPECT_EQ(shown.find(secret), std::string::npos) << shown;
}

}  // namespace
}  // namespace server
