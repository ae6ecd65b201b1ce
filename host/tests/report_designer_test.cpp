/*
 * Checks how a report model reaches its designer: the host's own window when no program is set,
 * otherwise an external program with arguments built from the configured command.
 * HeadlessHostDisplay records what the window would have been given. A small script plays the
 * external program and writes its arguments to a file, which the tests read back.
 * designerArguments(), which splits a command and fills in its placeholders, is also tested by
 * itself.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/HostDisplay.h"
#include "host/Process.h"
#include "host/Settings.h"
#include "host/report/DesignerCommand.h"
#include "host/report/ReportDesignerDialog.h"

namespace {

namespace fs = std::filesystem;

class ReportDesigner : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("zta-designer-" + std::to_string(getpid()));
        fs::create_directories(dir);
        host::setHostDisplay(&display);
        designer.ConnectString = "vaDirira;user=zta";
    }
    void TearDown() override {
        // The display is a member of this fixture and dies with it, so the host must not keep its
        // address.
        host::setHostDisplay(nullptr);
        host::hostSettings() = {};
        fs::remove_all(dir);
    }

    // A designer program that writes each argument it gets on a line of its own, then exits with
    // `status`.
    fs::path fakeDesigner(int status) {
        fs::path script = dir / "designer";
        // The quoted "$@" keeps each argument whole, blanks included, so a split argument would
        // show as extra lines. The unnamed stream closes at the end of this statement, so the
        // script is complete before it is run.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                              << (dir / "args").string() << "\"\nexit " << status << "\n";
        // Without the execute permission the script could not be started as a program.
        chmod(script.c_str(), 0755);
        return script;
    }
    // One line stands for one argument, so the arguments used here must not contain line breaks.
    // The list is empty if the program never ran.
    std::vector<std::string> argumentsReceived() {
        std::ifstream in(dir / "args");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path dir;
    host::HeadlessHostDisplay display;
    host::TReportDesignerDialog designer;
    const wire::DateTime stamp = wire::DateTime::fromParts(2026, 12, 18, 9, 48, 45);
};

TEST_F(ReportDesigner, WithoutADesignerProgramTheHostsWindowShowsTheModel) {
    std::string file = "/reports/CERT01.QR2";
    designer.EditReport(file, stamp);
    ASSERT_EQ(display.designed.size(), 1u);
    EXPECT_EQ(display.designed[0].file, "/reports/CERT01.QR2");
    EXPECT_EQ(display.designed[0].connectString, "vaDirira;user=zta");
    EXPECT_EQ(display.designed[0].dateTime, stamp);
}

TEST_F(ReportDesigner, TheProgramGetsItsArgumentsAsTheyAreWithoutAShell) {
    const std::string marker = (dir / "not-created").string();
    // The name holds blanks, a semicolon, a command substitution and quotes. If a shell read it,
    // touch would create the marker file.
    std::string file = (dir / "my model; touch $(echo ").string() + marker + ") 'x'.qr2";
    // The quotes belong to the command's own syntax and keep the program's path together. No
    // {file} is given, so the file is added as the last argument.
    host::hostSettings().reportDesigner = "\"" + fakeDesigner(0).string() + "\" --connect={connect} --at {datetime}";
    designer.EditReport(file, stamp);
    EXPECT_EQ(argumentsReceived(),
              (std::vector<std::string>{"--connect=vaDirira;user=zta", "--at", "2026-12-18T09:48:45.000", file}));
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(display.designed.empty());
}

TEST_F(ReportDesigner, FailuresAreClearErrors) {
    std::string file = "/reports/CERT01.QR2";
    // The program starts and ends with status 3; a status other than zero counts as a failure,
    // just like the program below that cannot be started.
    host::hostSettings().reportDesigner = fakeDesigner(3).string() + " {file}";
    EXPECT_THROW(designer.EditReport(file, stamp), host::ProcessError);

    host::hostSettings().reportDesigner = (dir / "no-such-designer").string();
    EXPECT_THROW(designer.EditReport(file, stamp), host::ProcessError);

    // These lie on both sides of the limit: 255 characters are accepted and 256 are refused.
    std::string longest(255, 'a'), tooLong(256, 'a');
    host::hostSettings().reportDesigner.clear();
    EXPECT_NO_THROW(designer.EditReport(longest, stamp));
    EXPECT_THROW(designer.EditReport(tooLong, stamp), std::invalid_argument);
    // Only the accepted name reached the window; the refusal came before anything was shown.
    EXPECT_EQ(display.designed.size(), 1u);
}

TEST(DesignerCommand, PlaceholdersAreReplacedOnceAndTheFileGoesLastWhenUnnamed) {
    // The file's name itself contains {connect}. It must come out unchanged, because text put in
    // for a placeholder is not searched again.
    const host::ReportDesign report{"/r/{connect}.qr2", "db", wire::DateTime::fromParts(2026, 1, 2)};
    EXPECT_EQ(host::designerArguments("designer -f {file} -c {connect}", report),
              (std::vector<std::string>{"designer", "-f", "/r/{connect}.qr2", "-c", "db"}));
    // Blanks around the parts are dropped, while the quotes keep a path with a blank as one
    // argument.
    EXPECT_EQ(host::designerArguments("  \"/opt/my designer\"  --open ", report),
              (std::vector<std::string>{"/opt/my designer", "--open", "/r/{connect}.qr2"}));
    // Refused are a quote that is never closed and a command of blanks, which names no program.
    EXPECT_THROW(host::designerArguments("\"designer", report), std::invalid_argument);
    EXPECT_THROW(host::designerArguments("   ", report), std::invalid_argument);
}

}  // namespace
