// zta-host --help, as a user reads it before the first run: the defaults it names are the ones the
// host takes when the settings give none.
#include <gtest/gtest.h>

#include <QProcess>

#include <host/Settings.h>

namespace {

TEST(HostHelp, NamesTheServerThatTheHostCallsWhenNoneIsGiven) {
    QProcess process;
    process.start(ZTA_HOST_EXE, {"--help"});
    ASSERT_TRUE(process.waitForFinished(10'000));
    EXPECT_EQ(process.exitCode(), 0);
    const std::string help = process.readAllStandardOutput().toStdString();

    const host::Settings defaults;
    EXPECT_NE(help.find("--server-host=HOST    the application server (default " + defaults.serverHost + ")"),
              std::string::npos)
        << help;
    EXPECT_NE(help.find("--server-port=PORT    its port (default " + std::to_string(defaults.serverPort) + ")"),
              std::string::npos)
        << help;
}

}  // namespace
