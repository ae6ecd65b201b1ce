#include <gtest/gtest.h>

#include "ScriptedDialogsFixture.h"
#include "host/forms/ShowAvi.h"
#include "vcl/Form.h"

namespace {

using namespace host;
using Kind = vcl::ShownDialog::Kind;

class ShowAviTest : public host::testing::WithScriptedDialogs {
protected:
    vcl::Form form;
};

TEST_F(ShowAviTest, ShowsKindAndCaptionOverTheFormUntilHidden) {
    ShowAvi::ActiveShowAvi(&form, 6, "Enviando e-mails...");
    EXPECT_TRUE(ShowAvi::Shown(&form));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].busyKind, 6);
    EXPECT_EQ(dialogs.shown()[0].caption, "Enviando e-mails...");
    ShowAvi::DeactiveShowAvi(&form);
    EXPECT_FALSE(ShowAvi::Shown(&form));
    EXPECT_FALSE(dialogs.busyShowing());
}

TEST_F(ShowAviTest, InnerPairKeepsTheOuterAnimationUp) {
    ShowAvi::ActiveShowAvi(nullptr, 6);
    ShowAvi::ActiveShowAvi(nullptr, 1);
    ShowAvi::DeactiveShowAvi(nullptr);
    EXPECT_TRUE(ShowAvi::Shown(nullptr));
    EXPECT_TRUE(dialogs.busyShowing());
    ShowAvi::DeactiveShowAvi(nullptr);
    EXPECT_FALSE(dialogs.busyShowing());
    EXPECT_EQ(kindsShown(), (std::vector<Kind>{Kind::BusyShow, Kind::BusyHide}));
}

TEST_F(ShowAviTest, HideWithoutShowIsHarmlessAndFormsAreCountedApart) {
    ShowAvi::DeactiveShowAvi(&form);
    ShowAvi::ActiveShowAvi(nullptr, 6);
    ShowAvi::DeactiveShowAvi(&form);
    EXPECT_TRUE(ShowAvi::Shown(nullptr));
    ShowAvi::DeactiveShowAvi(nullptr);
    ShowAvi::DeactiveShowAvi(nullptr);
    EXPECT_EQ(kindsShown(), (std::vector<Kind>{Kind::BusyShow, Kind::BusyHide}));
}

TEST_F(ShowAviTest, FormFreedWithItsAnimationUpTakesItDown) {
    auto* doomed = new vcl::Form;
    ShowAvi::ActiveShowAvi(doomed, 6);
    delete doomed;
    EXPECT_FALSE(ShowAvi::Shown(doomed));
    EXPECT_FALSE(dialogs.busyShowing());
}

}  // namespace
