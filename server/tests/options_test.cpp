// The options of zta-server from the command line and a settings file: secrets from files or the
// environment, the command line first, and clear refusals naming the line of a bad entry.

#include <fstream>
#include <gtest/gtest.h>
#include <map>

#include "app/Options.h"
#include "support/TestDatabase.h"

namespace server {
namespace {

using app::parseCommandLine;

// Takes the place of the process environment, so that a test decides exactly which variables are
// set.
struct Environment {
    std::map<std::string, std::string> values;
    // The returned function refers to this object and hands out pointers into its map, so the
    // Environment must outlive the function and stay unchanged while a pointer is in use.
    std::function<const char*(const char*)> lookup() const {
        return [this](const char* name) -> const char* {
            auto it = values.find(name);
            // Like `getenv`, an unset variable gives a null pointer, which differs from a variable
            // set to an empty text.
            return it == values.end() ? nullptr : it->second.c_str();
        };
    }
};

class Options : public ::testing::Test {
protected:
    testing::TestDatabase scratch{db::Kind::SQLite};  // a temporary folder for the files

    // Writes the text to a file in the scratch folder and returns its path. The stream is a
    // temporary, closed at the end of its statement, so the content is on disk before the parser
    // opens it. Using a name again replaces the earlier file.
    std::string file(const std::string& name, const std::string& text) {
        const auto path = scratch.folder() / name;
        std::ofstream(path) << text;
        return path.string();
    }

    // The message of the UsageError `args` raise, or "" when they are accepted.
    static std::string refusal(const std::vector<std::string>& args, const Environment& env = {}) {
        // Only a UsageError counts as a refusal; an exception of another type leaves this method
        // and fails the test. The default empty Environment lives until the call ends, long enough
        // for the lookup made from it.
        try {
            parseCommandLine(args, env.lookup());
        } catch (const app::UsageError& e) {
            return e.what();
        }
        return "";
    }
};

// Both ways of giving the options pass through the same checks, so an option that is read
// differently in one of them fails under the trace of that pass.
TEST_F(Options, EveryOptionReadsAlikeFromTheCommandLineAndTheSettingsFile) {
    // Both secret files end in a newline, and the checks below expect the secrets without it.
    const auto token = file("token", "from-the-file\n");
    const auto password = file("password", "relay-secret\n");
    // The variables hold other values than the files, so the checks on the token and the password
    // also show that a named file wins over the environment.
    const Environment env{{{"ZTA_SERVER_TOKEN", "from-the-environment"}, {"ZTA_SMTP_PASSWORD", "other"}}};
    // Nearly every value differs from its default, so an option that was dropped shows up.
    // `--seed-demo`, `--smtp-login-without-tls` and `--quiet` stand alone here, where the settings
    // file writes `= true`.
    const std::vector<std::string> args = {"--listen",
                                           "0.0.0.0",
                                           "--port",
                                           "9000",
                                           "--database",
                                           "postgresql://zta@db/zta",
                                           "--token-file",
                                           token,
                                           "--smtp-url",
                                           "smtp://mail:587",
                                           "--smtp-from",
                                           "cq@example.com",
                                           "--smtp-user",
                                           "cq",
                                           "--smtp-password-file",
                                           password,
                                           "--seed-demo",
                                           "--workers",
                                           "16",
                                           "--idle-timeout",
                                           "30",
                                           "--busy-timeout",
                                           "12",
                                           "--header-timeout",
                                           "5",
                                           "--max-connections",
                                           "2000",
                                           "--body-limit",
                                           "16",
                                           "--smtp-connect-timeout",
                                           "4",
                                           "--smtp-timeout",
                                           "20",
                                           "--smtp-answer-wait",
                                           "2",
                                           "--smtp-retry",
                                           "90",
                                           "--smtp-ca-file",
                                           "/etc/zta/relay-ca.pem",
                                           "--smtp-login-without-tls",
                                           "--quiet",
                                           "--tls-certificate",
                                           "/etc/zta/cert.pem",
                                           "--tls-key",
                                           "/etc/zta/key.pem",
                                           "--metrics-port",
                                           "9381",
                                           "--log-format",
                                           "json"};
    // The keys are the option names without the leading dashes. Numbers and booleans stand bare
    // and texts in quotes, as a value of the wrong type is refused.
    const auto settings = file("server.toml",
                               "# every option\n"
                               "listen = \"0.0.0.0\"\nport = 9000\ndatabase = \"postgresql://zta@db/zta\"\n"
                               "token-file = \"" +
                                   token +
                                   "\"\n"
                                   "smtp-url = \"smtp://mail:587\"\nsmtp-from = \"cq@example.com\"\n"
                                   "smtp-user = \"cq\"\nsmtp-password-file = \"" +
                                   password +
                                   "\"\n"
                                   "seed-demo = true\nworkers = 16\nidle-timeout = 30\nbusy-timeout = 12\n"
                                   "header-timeout = 5\nmax-connections = 2000\nbody-limit = 16\n"
                                   "smtp-connect-timeout = 4\nsmtp-timeout = 20\nsmtp-answer-wait = 2\n"
                                   "smtp-retry = 90\nsmtp-ca-file = \"/etc/zta/relay-ca.pem\"\n"
                                   "smtp-login-without-tls = true\n"
                                   "tls-certificate = \"/etc/zta/cert.pem\"\ntls-key = \"/etc/zta/key.pem\"\n"
                                   "quiet = true\nmetrics-port = 9381\nlog-format = \"json\"\n");

    for (const auto& given : {args, std::vector<std::string>{"--settings", settings}}) {
        // Names the failing pass by its first argument: `--listen` for the command line,
        // `--settings` for the file.
        SCOPED_TRACE(given[0]);
        const auto c = parseCommandLine(given, env.lookup());
        EXPECT_EQ(c.config.http.address, "0.0.0.0");
        EXPECT_EQ(c.config.http.port, 9000);
        EXPECT_EQ(c.config.database, "postgresql://zta@db/zta");
        EXPECT_EQ(c.config.token, "from-the-file");
        // Stops the test here if there are no SMTP settings, since the next lines dereference the
        // optional.
        ASSERT_TRUE(c.config.smtp);
        EXPECT_EQ(c.config.smtp->url, "smtp://mail:587");
        EXPECT_EQ(c.config.smtp->from, "cq@example.com");
        EXPECT_EQ(c.config.smtp->user, "cq");
        EXPECT_EQ(c.config.smtp->password, "relay-secret");
        EXPECT_TRUE(c.config.seedDemo);
        EXPECT_EQ(c.config.http.workers, 16u);
        EXPECT_EQ(c.config.http.idleTimeout, std::chrono::seconds(30));
        EXPECT_EQ(c.config.busyTimeout, std::chrono::seconds(12));
        EXPECT_EQ(c.config.http.headerTimeout, std::chrono::seconds(5));
        EXPECT_EQ(c.config.http.maxConnections, 2000u);
        // The option counts in MiB and the config in bytes: 16 becomes 16 << 20 = 16777216.
        EXPECT_EQ(c.config.http.bodyLimit, 16u << 20);
        EXPECT_EQ(c.config.smtp->connectTimeout, std::chrono::seconds(4));
        EXPECT_EQ(c.config.smtp->messageTimeout, std::chrono::seconds(20));
        // The answer wait and the retry delay belong to the courier's settings, although their
        // options start with `smtp-` like those of the relay.
        EXPECT_EQ(c.config.courier.answerWait, std::chrono::seconds(2));
        EXPECT_EQ(c.config.courier.firstRetry, std::chrono::seconds(90));
        EXPECT_EQ(c.config.smtp->caFile, "/etc/zta/relay-ca.pem");
        EXPECT_TRUE(c.config.smtp->loginWithoutTls);
        EXPECT_EQ(c.config.http.tlsCertificate, "/etc/zta/cert.pem");
        EXPECT_EQ(c.config.http.tlsKey, "/etc/zta/key.pem");
        EXPECT_TRUE(c.quiet);
        EXPECT_EQ(c.config.metricsPort, 9381);
        EXPECT_EQ(c.logFormat, app::LogFormat::Json);
    }

    // The environment still holds both variables: the token is taken from it, but an SMTP password
    // alone does not bring SMTP settings into being.
    const auto defaults = parseCommandLine({}, env.lookup());
    EXPECT_EQ(defaults.config.http.address, "127.0.0.1");
    EXPECT_EQ(defaults.config.http.port, 8080);
    EXPECT_EQ(defaults.config.database, "sqlite:data/zta.db");
    EXPECT_EQ(defaults.config.token, "from-the-environment");
    EXPECT_FALSE(defaults.config.smtp);
    EXPECT_FALSE(defaults.quiet);
    // Checks that no metrics port is set at all, which is not the same as port 0: that one asks
    // for a port the system picks.
    EXPECT_FALSE(defaults.config.metricsPort);
    EXPECT_EQ(defaults.logFormat, app::LogFormat::Text);
}

// Each source sets some values that the others set too and some that they don't, so the test shows
// both which one wins and that the rest is kept.
TEST_F(Options, TheCommandLineWinsOverTheSettingsFileAndBothOverTheEnvironment) {
    const auto fileToken = file("file-token", "named-in-settings\n");
    const auto lineToken = file("line-token", "named-on-the-line\n");
    const auto settings =
        file("server.toml", "port = 9000\nworkers = 4\nquiet = true\ntoken-file = \"" + fileToken + "\"\n");
    const Environment env{{{"ZTA_SERVER_TOKEN", "from-the-environment"}}};

    // Order on the command line does not matter: --settings is read first.
    const auto c = parseCommandLine({"--port", "9381", "--settings", settings}, env.lookup());
    // The sources are merged option by option: 9381 replaces the file's 9000, while `workers` and
    // `quiet`, absent from the command line, keep the file's values.
    EXPECT_EQ(c.config.http.port, 9381);
    EXPECT_EQ(c.config.http.workers, 4u);
    EXPECT_TRUE(c.quiet);
    EXPECT_EQ(c.config.token, "named-in-settings");

    // Both sources name a token file here, and the environment holds a token as well; the file
    // named on the command line decides.
    EXPECT_EQ(parseCommandLine({"--settings", settings, "--token-file", lineToken}, env.lookup()).config.token,
              "named-on-the-line");
    // Only when neither source names a token file does the variable count.
    const auto noToken = file("no-token.toml", "port = 9000\n");
    EXPECT_EQ(parseCommandLine({"--settings", noToken}, env.lookup()).config.token, "from-the-environment");
}

TEST_F(Options, RefusesWhatItCannotUse) {
    // Each case pairs arguments with a part of the message they must raise. Some values are bad by
    // themselves, such as 70000 above the highest port 65535 or a busy timeout of 0 below the
    // lowest of 1. Others fail only through what is missing beside them, such as a certificate
    // without its key, or an SMTP user without a relay. A token file with nothing but a newline is
    // refused too, rather than read as an empty token, and a token cannot be given on the command
    // line itself.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--port", "70000"}, "--port takes a whole number from 0 to 65535"},
        {{"--workers", "many"}, "--workers takes a whole number"},
        {{"--busy-timeout", "0"}, "--busy-timeout takes a whole number from 1 to 600"},
        {{"--max-connections", "3"}, "--max-connections takes a whole number from 16"},
        {{"--body-limit", "0"}, "--body-limit takes a whole number from 1 to 1024"},
        {{"--tls-certificate", "cert.pem"}, "--tls-certificate and --tls-key go together"},
        {{"--database"}, "--database needs a value"},
        {{"--token-file", "/nonexistent/token"}, "cannot read the token file"},
        {{"--token-file", file("empty", "\n")}, "the token file"},
        {{"--smtp-url", "smtp://mail"}, "--smtp-url needs --smtp-from"},
        {{"--smtp-user", "cq"}, "the SMTP options need --smtp-url"},
        {{"--token", "secret"}, "unknown option --token"},
        {{"port"}, "unknown option port"},
        {{"--settings", "/nonexistent/server.toml"}, "cannot read the settings file /nonexistent/server.toml"},
    };
    for (const auto& [args, message] : cases) {
        const std::string refused = refusal(args);
        // Looking for a part lets a message say more than the case lists. Arguments that are
        // wrongly accepted give "", in which no expected text is found, so they fail as well.
        EXPECT_NE(refused.find(message), std::string::npos) << args[0] << ": " << refused;
    }
}

TEST_F(Options, ABadSettingIsRefusedWithItsLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"port = 9000\nport = 70000\n", "line 2: "},  // a key twice is a TOML error
        {"\nport = 70000\n", "line 2: --port takes a whole number from 0 to 65535"},
        {"port = \"9000\"\n", "line 1: --port takes a whole number"},
        {"workers = 2.5\n", "line 1: --workers takes a whole number"},
        {"# quiet\n\nquiet = \"yes\"\n", "line 3: --quiet is true or false"},
        {"listen = 127\n", "line 1: --listen takes a text in quotes"},
        {"log-format = \"xml\"\n", "line 1: --log-format takes one of text, json"},
        {"colour = \"red\"\n", "line 1: unknown setting colour"},
        {"help = true\n", "line 1: unknown setting help"},
        {"settings = \"other.toml\"\n", "line 1: unknown setting settings"},
        {"port = 9000\n[smtp]\nurl = \"smtp://mail\"\n", "line 2: unknown setting smtp"},
        {"token = \"secret\"\n",
         "line 1: a secret does not stand in the settings file; name the file that holds it "
         "with token-file"},
        {"port = 9000\ntoken-file = \"/nonexistent/token\"\n", "line 2: cannot read the token file /nonexistent/token"},
        {"port = 9000\nlisten = \n", "line 2: "},
        {"smtp-user = \"cq\"\n", "the SMTP options need --smtp-url"},
    };
    for (const auto& [text, message] : cases) {
        // Every case writes the same file anew, so nothing of the case before remains in it.
        const auto settings = file("server.toml", text);
        const std::string expected =
            message.rfind("line ", 0) == 0 ? "settings file " + settings + ", " + message : message;
        const std::string refused = refusal({"--settings", settings});
        EXPECT_NE(refused.find(expected), std::string::npos) << text << "-> " << refused;
    }
}

}  // namespace
}  // namespace server
