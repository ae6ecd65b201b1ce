// The command line of zta-server: secrets from files or the environment, and clear refusals.

#include <fstream>
#include <gtest/gtest.h>
#include <map>

#include "app/Options.h"
#include "support/TestDatabase.h"

namespace server {
namespace {

using app::parseCommandLine;

struct Environment {
    std::map<std::string, std::string> values;
    std::function<const char*(const char*)> lookup() const {
        return [this](const char* name) -> const char* {
            auto it = values.find(name);
            return it == values.end() ? nullptr : it->second.c_str();
        };
    }
};

TEST(CommandLine, ReadsEveryOptionAndTakesSecretsFromFilesOrTheEnvironment) {
    testing::TestDatabase scratch(db::Kind::SQLite);
    const auto tokenFile = scratch.folder() / "token";
    std::ofstream(tokenFile) << "from-the-file\n";
    Environment env{{{"ZTA_SERVER_TOKEN", "from-the-environment"}, {"ZTA_SMTP_PASSWORD", "relay-secret"}}};

    const auto c = parseCommandLine({"--listen", "0.0.0.0", "--port", "9000", "--database", "postgresql://zta@db/zta",
                                     "--token-file", tokenFile.string(), "--smtp-url", "smtp://mail:587", "--smtp-from",
                                     "cq@example.com", "--smtp-user", "cq", "--seed-demo", "--workers", "16",
                                     "--idle-timeout", "30", "--quiet"},
                                    env.lookup());
    EXPECT_EQ(c.config.http.address, "0.0.0.0");
    EXPECT_EQ(c.config.http.port, 9000);
    EXPECT_EQ(c.config.database, "postgresql://zta@db/zta");
    EXPECT_EQ(c.config.token, "from-the-file");
    ASSERT_TRUE(c.config.smtp);
    EXPECT_EQ(c.config.smtp->password, "relay-secret");
    EXPECT_EQ(c.config.smtp->user, "cq");
    EXPECT_TRUE(c.config.seedDemo);
    EXPECT_EQ(c.config.http.workers, 16u);
    EXPECT_EQ(c.config.http.idleTimeout, std::chrono::seconds(30));
    EXPECT_TRUE(c.quiet);

    const auto defaults = parseCommandLine({}, env.lookup());
    EXPECT_EQ(defaults.config.http.address, "127.0.0.1");
    EXPECT_EQ(defaults.config.database, "sqlite:data/zta.db");
    EXPECT_EQ(defaults.config.token, "from-the-environment");
    EXPECT_FALSE(defaults.config.smtp);
}

TEST(CommandLine, RefusesWhatItCannotUse) {
    const Environment none;
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--port", "70000"}, "--port takes a whole number from 0 to 65535"},
        {{"--workers", "many"}, "--workers takes a whole number"},
        {{"--database"}, "--database needs a value"},
        {{"--token-file", "/nonexistent/token"}, "cannot read the token file"},
        {{"--smtp-url", "smtp://mail"}, "--smtp-url needs --smtp-from"},
        {{"--smtp-user", "cq"}, "the SMTP options need --smtp-url"},
        {{"--token", "secret"}, "unknown option --token"},
    };
    for (const auto& [args, message] : cases) {
        try {
            parseCommandLine(args, none.lookup());
            ADD_FAILURE() << args[0] << " was accepted";
        } catch (const app::UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace server
