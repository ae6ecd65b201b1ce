/*
 * Fills host::Settings from files, options and the environment and checks which source wins and
 * how bad input is refused. applyOptions() reads the file named by --settings, lets the other
 * options override it and returns the arguments it does not know. Tests on a local Settings object
 * leave the host's shared one alone; the test of the Orvane helpers changes the shared one and
 * resets it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/Orvane.h"
#include "host/Settings.h"

namespace {

// The process id keeps parallel runs apart. Within one run the same name gives the same path, so a
// later call replaces the earlier file.
std::filesystem::path writeFile(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".conf");
    std::ofstream(path) << text;
    return path;
}

TEST(HostSettings, FileThenOptionsWithUnknownArgumentsLeftInOrder) {
    // Only the first line is the token, and the blank and carriage return at its end are cut off;
    // the blank inside it stays.
    const auto tokenFile = writeFile("host-token", "s3cret token \r\nsecond line\n");
    const auto file = writeFile("host-settings",
                                "# the test branch\n"
                                "branch = 0001\n"
                                "server_host = 10.0.0.5\n"
                                "server_port=9000\n"
                                "server_tls = on\n"
                                "server_ca_file = /etc/zta/ca.pem\n"
                                "\n"
                                "access_token_file = " +
                                    tokenFile.string() +
                                    "\n"
                                    "report_dir = /srv/reports\n"
                                    "database = sqlite:/tmp/zta.db\n");
    host::Settings s;
    // The settings file is read first even when named last, so the options win over it.
    const auto rest = host::applyOptions(s, {"-platform", "--server-port=9100", "ZTA07300",
                                             "--report-designer=designer {file}", "--settings=" + file.string()});

    // An unknown argument is handed back and is no error, unlike an unknown key in a settings
    // file.
    EXPECT_EQ(rest, (std::vector<std::string>{"-platform", "ZTA07300"}));
    EXPECT_EQ(s.branch, "0001");
    EXPECT_EQ(s.serverHost, "10.0.0.5");
    // The file says 9000 and the option 9100, so the option has won.
    EXPECT_EQ(s.serverPort, 9100);
    EXPECT_TRUE(s.serverTls);
    EXPECT_EQ(s.serverCaFile, "/etc/zta/ca.pem");
    EXPECT_EQ(s.accessToken, "s3cret token");
    // The folder was given without a closing slash and has gained one.
    EXPECT_EQ(s.reportDir, "/srv/reports/");
    EXPECT_EQ(s.database, "sqlite:/tmp/zta.db");
    EXPECT_EQ(s.reportDesigner, "designer {file}");
}

TEST(HostSettings, BadInputIsRefusedWithItsPlaceAndChangesNothing) {
    struct Case {
        std::string fileText;
        std::vector<std::string> options;
        std::string expected;
    };
    // Each expected text is a part of the message, which names the line of a file or the option at
    // fault. The ports cover a number with a letter after it, one above 65535 and zero; the
    // branches cover five characters and a hyphen. A token is refused wherever it is written out
    // directly, and a token file must exist and hold one.
    const Case cases[] = {
        {"branch = 0001\ncolour = blue\n", {}, "line 2: unknown setting \"colour\""},
        {"server_port = 80a\n", {}, "line 1: server_port must be a number from 1 to 65535"},
        {"server_port = 70000\n", {}, "server_port must be a number"},
        {"server_tls = yes\n", {}, "line 1: server_tls must be on or off"},
        {"branch = 00011\n", {}, "branch must be up to 4 letters or digits"},
        {"branch 0001\n", {}, "line 1: expected \"key = value\""},
        {"database = mysql://x\n", {}, "database: unknown kind of database connection"},
        {"", {"--server-port=0"}, "option --server-port: server_port must be a number"},
        {"", {"--branch=0-01"}, "option --branch: branch must be up to 4"},
        {"access_token = s3cret\n", {}, "line 1: the access token is never written in the settings"},
        {"", {"--access-token=s3cret"}, "option --access-token: the access token is never written"},
        {"access_token_file = /nonexistent/token\n", {}, "line 1: access_token_file: cannot read /nonexistent/token"},
        {"access_token_file = " + writeFile("host-token-empty", "\n").string() + "\n", {}, "holds no token"},
    };
    for (const auto& c : cases) {
        const auto file = writeFile("host-settings-bad", c.fileText);
        host::Settings s;
        s.branch = "KEEP";
        auto options = c.options;
        options.push_back("--settings=" + file.string());
        try {
            host::applyOptions(s, options);
            ADD_FAILURE() << "accepted: " << c.fileText;
        } catch (const host::SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        EXPECT_EQ(s.branch, "KEEP") << c.fileText;
        // No case may move the port away from its default, not even those that fail on the port
        // itself.
        EXPECT_EQ(s.serverPort, host::Settings{}.serverPort);
    }
    host::Settings s;
    EXPECT_THROW(host::readSettingsFile(s, "/nonexistent/zta-host.conf"), host::SettingsError);
}

TEST(HostSettings, TokenFromTheEnvironmentGivesWayToATokenFile) {
    setenv(std::string(host::accessTokenVariable).c_str(), "from-environment", 1);
    host::Settings fromEnvironment;
    host::applyOptions(fromEnvironment, {});
    EXPECT_EQ(fromEnvironment.accessToken, "from-environment");

    const auto file = writeFile("host-token", "from-file\n");
    // Copied into a string before HOME is changed, because setenv may invalidate the pointer that
    // getenv returned.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // The file lies in the temporary folder, so making that folder HOME lets the path with ~/
    // below lead to it.
    setenv("HOME", file.parent_path().c_str(), 1);
    // The variable is still set at this point, so "from-file" shows that the file wins over it.
    host::Settings fromFile;
    host::applyOptions(fromFile, {"--access-token-file=~/" + file.filename().string()});
    EXPECT_EQ(fromFile.accessToken, "from-file");
    // The environment belongs to the whole process, so the changes are undone for the tests that
    // follow.
    setenv("HOME", home.c_str(), 1);
    unsetenv(std::string(host::accessTokenVariable).c_str());
}

TEST(HostSettings, OrvaneHelpersReadTheHostsSettings) {
    // The helpers take no arguments and read the shared settings, so the options are applied to
    // those and not to a local object.
    host::applyOptions(host::hostSettings(),
                       {"--branch=0002", "--server-host=127.0.0.9", "--server-port=8300", "--report-dir=/r"});
    EXPECT_EQ(host::Orvane::FiliProc(), "0002");
    EXPECT_EQ(host::Orvane::WebURL(), "127.0.0.9");
    EXPECT_EQ(host::Orvane::WebPort(), 8300);
    EXPECT_EQ(host::Orvane::ReportDir(), "/r/");
    // Back to the defaults, so that no later test sees this branch or server.
    host::hostSettings() = {};
}

}  // namespace
