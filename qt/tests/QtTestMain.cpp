// Test main for the Qt front end: one QApplication for all tests, on the offscreen platform
// unless the environment names another (test discovery runs the program without the test's
// environment).
#include <cstdlib>

#include <gtest/gtest.h>

#include <QApplication>

#include "ModalHelper.h"
#include "qtdialogs/QtTranslation.h"

namespace {

struct EndOfTest : ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { ++endedTests(); }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qtdialogs::useBrazilianLocale();  // as zta-host runs
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndOfTest);
    return RUN_ALL_TESTS();
}
