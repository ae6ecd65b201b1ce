// zta-web's options on the program itself: a setup that would let a sign-in cross a network
// unprotected, or that cannot work, stops the start with a message saying why.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The status stays -1 when the program could not be started or did not end by exiting, which no
// expected status matches.
struct Ended {
    int status = -1;
    std::string output;
};

// Runs the program through the shell, so a string with several options is split at its blanks.
// Messages on the error stream are joined to the output, where the tests look for them.
Ended runWeb(const std::string& options) {
    const std::string command = std::string(ZTA_WEB_EXECUTABLE) + " " + options + " 2>&1";
    Ended run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // Reading goes on until the program closes its output, so a setup that started serving would
    // keep the test waiting here instead of failing at once.
    std::array<char, 4096> chunk{};
    while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) run.output.append(chunk.data(), n);
    // pclose gives a wait status, not the exit code: an exit with 2 has to be unpacked by
    // WEXITSTATUS first.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class Options : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run side by side out of each other's
        // folder.
        folder_ =
            std::filesystem::temp_directory_path() / ("zta-web-options-" + std::to_string(::getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "token") << "a-token-of-the-test\n";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // The path goes into the command unquoted, so the folder's name must hold no blanks.
    std::string tokenFile() const { return "--token-file=" + (folder_ / "token").string(); }
    std::filesystem::path folder_;
};

TEST_F(Options, SetupsThatCannotBeServedSafelyStopTheStartWithTheReason) {
    // Several cases sit right at a limit: 599 seconds is one less than the grace of 600, and 0 is
    // one less than the smallest idle time. With a certificate, a key and the proxy option
    // together, the conflict is reported rather than the files that cannot be loaded.
    const struct {
        std::string options;
        std::string says;
    } cases[] = {
        {"--address=0.0.0.0", "refusing to serve on 0.0.0.0 without TLS"},
        {"--address=192.0.2.1", "refusing to serve on 192.0.2.1 without TLS"},
        {"--address=::", "refusing to serve on :: without TLS"},
        {"--address=example", "--address takes an IP address"},
        {"--tls-certificate=/nowhere/cert.pem", "--tls-certificate and --tls-key go together"},
        {"--tls-key=/nowhere/key.pem", "--tls-certificate and --tls-key go together"},
        {"--tls-certificate=/nowhere/cert.pem --tls-key=/nowhere/key.pem --tls-at-proxy",
         "--tls-at-proxy is for plain HTTP behind a proxy"},
        {"--tls-certificate=/nowhere/cert.pem --tls-key=/nowhere/key.pem",
         "cannot load the TLS certificate /nowhere/cert.pem"},
        {"--reconnect-grace=600 --session-idle=599", "--session-idle must be at least --reconnect-grace"},
        {"--session-idle=0", "--session-idle takes a whole number from 1"},
        {"--metrics-port=70000", "--metrics-port takes a whole number from 0 to 65535"},
        {"--port=80x", "--port takes a whole number"},
        {"--metrics", "unknown option --metrics"},
    };
    for (const auto& c : cases) {
        // The token file is always given and present, so the start can only fail over the options
        // of the case.
        const Ended run = runWeb(tokenFile() + " " + c.options);
        EXPECT_EQ(run.status, 2) << c.options << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.options << "\n" << run.output;
        // The refusal must come before the program says it is listening, not after.
        EXPECT_EQ(run.output.find("listening"), std::string::npos) << c.options;
    }
}

TEST_F(Options, HelpNamesTheTlsTheIdleTimeAndTheMetricsPort) {
    // Given without a token file: help has to work with no setup at all.
    const Ended run = runWeb("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--tls-certificate=FILE", "--tls-key=FILE", "--tls-at-proxy", "--session-idle=SECONDS", "--metrics-port=N"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

}  // namespace
