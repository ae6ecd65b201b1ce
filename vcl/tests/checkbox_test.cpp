/*
 * Checks how a check box moves through its states and when onClick runs. A user click first moves
 * the focus to the box and only then toggles it, so a control that refuses to be left stops the
 * click. State changes made by code run onClick as well, provided the state really changes.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "vcl/CheckBox.h"
#include "vcl/Exceptions.h"

namespace vcl {
namespace {

using test::make;

struct ToggleCase {
    bool allowGrayed;
    CheckBoxState from;
    CheckBoxState to;
};

class CheckBoxClick : public ::testing::TestWithParam<ToggleCase> {};

// The handler is attached after the starting state is set, as setState would otherwise add a call
// of its own to the count.
TEST_P(CheckBoxClick, MovesToTheNextStateAndRunsOnClick) {
    const ToggleCase& c = GetParam();
    Form form;
    auto* box = make<CheckBox>(form, nullptr, "dbc");
    form.show();
    box->setAllowGrayed(c.allowGrayed);
    box->setState(c.from);
    int clicks = 0;
    box->onClick = [&](Component*) { ++clicks; };
    box->userClick();
    EXPECT_EQ(box->state(), c.to);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(box->focused());
}

// With allowGrayed the order is unchecked, grayed, checked. Without it a click does not lead to
// grayed, but code can still set that state, and the next click then goes to checked.
INSTANTIATE_TEST_SUITE_P(CheckBox, CheckBoxClick,
                         ::testing::Values(ToggleCase{false, CheckBoxState::Unchecked, CheckBoxState::Checked},
                                           ToggleCase{false, CheckBoxState::Checked, CheckBoxState::Unchecked},
                                           ToggleCase{false, CheckBoxState::Grayed, CheckBoxState::Checked},
                                           ToggleCase{true, CheckBoxState::Unchecked, CheckBoxState::Grayed},
                                           ToggleCase{true, CheckBoxState::Grayed, CheckBoxState::Checked}));

TEST(CheckBox, EveryStateChangeByCodeRunsOnClickOnce) {
    Form form;
    auto* box = make<CheckBox>(form, nullptr, "dbc");
    std::vector<CheckBoxState> seen;
    box->onClick = [&](Component*) { seen.push_back(box->state()); };
    box->setChecked(true);
    // Repeats the current state, so it adds no entry: four calls give three.
    box->setChecked(true);
    box->setState(CheckBoxState::Grayed);
    box->setChecked(false);
    EXPECT_EQ(seen,
              (std::vector<CheckBoxState>{CheckBoxState::Checked, CheckBoxState::Grayed, CheckBoxState::Unchecked}));
}

TEST(CheckBox, ClickOnDisabledBoxChangesNothing) {
    Form form;
    auto* box = make<CheckBox>(form, nullptr, "dbc");
    form.show();
    box->setEnabled(false);
    // A disabled box ignores the click, so it stays in its initial unchecked state.
    box->userClick();
    EXPECT_FALSE(box->checked());
}

TEST(CheckBox, ClickIsLostWhenTheExitCheckOfTheFocusedControlFails) {
    test::WithScriptedDialogs scripted;
    Form form;
    auto* edit = make<Edit>(form, nullptr, "edt");
    auto* box = make<CheckBox>(form, nullptr, "dbc");
    form.show();
    edit->setFocus();
    // The exception in onExit is shown as a message and keeps the focus on the edit. The box is
    // not reached and stays unchecked.
    edit->onExit = [](Component*) { throw Exception("Código inválido"); };
    box->userClick();
    EXPECT_FALSE(box->checked());
    EXPECT_TRUE(edit->focused());
    EXPECT_EQ(scripted.dialogs.messagesShown(), std::vector<std::string>{"Código inválido"});
}

}  // namespace
}  // namespace vcl
