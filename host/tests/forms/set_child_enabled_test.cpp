#include <gtest/gtest.h>

#include "host/forms/Consiste.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/GroupBox.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

namespace {

using host::Consiste::SetChildEnabled;

// A branch panel: code box, search button, display-only name box, and a nested group with a box.
class SetChildEnabledTest : public ::testing::Test {
protected:
    template <class T>
    T* place(vcl::WinControl* parent) {
        auto* control = new T(&form);
        control->setParent(parent);
        return control;
    }

    vcl::Form form;
    vcl::Panel* panel = place<vcl::Panel>(&form);
    vcl::Edit* code = place<vcl::Edit>(panel);
    vcl::SpeedButton* search = place<vcl::SpeedButton>(panel);
    vcl::Edit* name = place<vcl::Edit>(panel);
    vcl::GroupBox* group = place<vcl::GroupBox>(panel);
    vcl::CheckBox* flag = place<vcl::CheckBox>(group);

    void SetUp() override { name->setEnabled(false); }

    std::vector<bool> states() const {
        return {code->enabled(), search->enabled(), name->enabled(), group->enabled(), flag->enabled()};
    }
};

TEST_F(SetChildEnabledTest, DisablesEveryNestedControlButNotTheContainer) {
    SetChildEnabled(*panel, false);
    EXPECT_EQ(states(), std::vector<bool>(5, false));
    EXPECT_TRUE(panel->enabled());
}

TEST_F(SetChildEnabledTest, EnablingAgainKeepsDisplayOnlyControlsDisabled) {
    SetChildEnabled(*panel, false);
    SetChildEnabled(*panel, false);  // a second state change while still disabled
    SetChildEnabled(*panel, true);
    EXPECT_EQ(states(), (std::vector<bool>{true, true, false, true, true}));
    SetChildEnabled(*panel, true);
    EXPECT_EQ(states(), (std::vector<bool>{true, true, false, true, true}));
}

TEST_F(SetChildEnabledTest, EnablingWithoutAPriorDisableEnablesEveryControl) {
    flag->setEnabled(false);
    SetChildEnabled(*panel, true);
    EXPECT_EQ(states(), std::vector<bool>(5, true));
}

}  // namespace
