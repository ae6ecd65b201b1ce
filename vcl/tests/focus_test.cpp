/*
 * Moves the focus by Tab, click and code over nested containers and compares the exact order of
 * exit and enter events. A move first makes the target the active control, then runs the exits
 * from the old control outwards, then the enters inwards to the target. Handlers may redirect,
 * abort or raise on the way, and the tests fix where the focus ends and which events still run.
 * Each test clears the log after its setup, so the log holds only the move it checks.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "vcl/Button.h"
#include "vcl/Exceptions.h"
#include "vcl/GroupBox.h"
#include "vcl/Panel.h"

namespace vcl {
namespace {

using test::make;
using Log = std::vector<std::string>;

// panA { edA1 edA2 }  panB { grbB { edB1 } edB2 }  edC
struct FocusForm : ::testing::Test {
    test::WithScriptedDialogs scripted;
    test::EventLog log;
    Form form;
    Panel* panA = make<Panel>(form, nullptr, "panA");
    Edit* edA1 = make<Edit>(form, panA, "edA1");
    Edit* edA2 = make<Edit>(form, panA, "edA2");
    Panel* panB = make<Panel>(form, nullptr, "panB");
    GroupBox* grbB = make<GroupBox>(form, panB, "grbB");
    Edit* edB1 = make<Edit>(form, grbB, "edB1");
    Edit* edB2 = make<Edit>(form, panB, "edB2");
    Edit* edC = make<Edit>(form, nullptr, "edC");

    FocusForm() {
        // The list's type is spelled out because panels, group boxes and edits have no common type
        // to deduce.
        for (WinControl* c : std::initializer_list<WinControl*>{panA, edA1, edA2, panB, grbB, edB1, edB2, edC})
            log.watchFocus(*c);
        form.show();  // focuses edA1
        // Drops the enter events of the first focus.
        log.take();
    }
    // Dereferences the result of find, so the name must belong to a control of the form.
    WinControl& byName(const std::string& name) { return *form.find<WinControl>(name); }
    // Gives a test its starting focus without leaving that move's events in the log.
    void startAt(const std::string& name) {
        byName(name).setFocus();
        log.take();
    }
};

// Tab and ShiftTab let the form choose the target, Click goes through the form's user path, and
// SetFocus is a call from code.
enum class Move { Tab, ShiftTab, Click, SetFocus };

struct FocusCase {
    const char* from;
    Move move;
    const char* to;  // target of Click and SetFocus; expected focus for Tab and Shift+Tab
    Log events;
};

class FocusMoves : public FocusForm, public ::testing::WithParamInterface<FocusCase> {};

// A container holding both the old and the new control is neither left nor entered. From edB1 back
// to edA2 only the form is shared, so edB1, grbB and panB are exited, then panA and edA2 entered.
TEST_P(FocusMoves, FireExitsUpToTheCommonContainerThenEntersDownToTheTarget) {
    const FocusCase& c = GetParam();
    startAt(c.from);
    switch (c.move) {
        case Move::Tab: form.userTab(false); break;
        case Move::ShiftTab: form.userTab(true); break;
        case Move::Click: form.userFocus(byName(c.to)); break;
        case Move::SetFocus: byName(c.to).setFocus(); break;
    }
    EXPECT_EQ(log.take(), c.events);
    EXPECT_EQ(form.activeControl(), &byName(c.to));
}

// Between edB1 and edB2 panB is shared and stays silent while grbB is left or entered. Tab from
// edC and Shift+Tab from edA1 wrap around the form. Focusing the control that already has the
// focus logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Focus, FocusMoves,
    ::testing::Values(
        FocusCase{"edA1", Move::Tab, "edA2", {"edA1.exit", "edA2.enter"}},
        FocusCase{"edA2", Move::Tab, "edB1", {"edA2.exit", "panA.exit", "panB.enter", "grbB.enter", "edB1.enter"}},
        FocusCase{"edB1", Move::Tab, "edB2", {"edB1.exit", "grbB.exit", "edB2.enter"}},
        FocusCase{"edC", Move::Tab, "edA1", {"edC.exit", "panA.enter", "edA1.enter"}},
        FocusCase{"edB1", Move::ShiftTab, "edA2", {"edB1.exit", "grbB.exit", "panB.exit", "panA.enter", "edA2.enter"}},
        FocusCase{"edA1", Move::ShiftTab, "edC", {"edA1.exit", "panA.exit", "edC.enter"}},
        FocusCase{"edB2", Move::Click, "edB1", {"edB2.exit", "grbB.enter", "edB1.enter"}},
        FocusCase{"edC", Move::Click, "edB1", {"edC.exit", "panB.enter", "grbB.enter", "edB1.enter"}},
        FocusCase{"edB1", Move::SetFocus, "edC", {"edB1.exit", "grbB.exit", "panB.exit", "edC.enter"}},
        FocusCase{"edB1", Move::SetFocus, "edB1", {}}));

TEST_F(FocusForm, TabSkipsWhatCannotTakeTheFocusAndNonTabStops) {
    startAt("edA1");
    edA2->setTabStop(false);
    // Disabling the group box takes edB1 out of the order, so Tab from edA1 passes edA2 and edB1
    // and stops at edB2.
    grbB->setEnabled(false);
    form.userTab(false);
    EXPECT_EQ(form.activeControl(), edB2);
    edC->setVisible(false);
    form.userTab(false);
    EXPECT_EQ(form.activeControl(), edA1) << "wraps around past the hidden edit";
}

TEST_F(FocusForm, DisabledContainerBlocksFocusFromCodeClickAndTab) {
    startAt("edA1");
    panB->setEnabled(false);
    // Code gets an exception, while the same wish from a user is ignored without events or
    // message.
    EXPECT_THROW(edB1->setFocus(), EInvalidOperation);
    form.userFocus(*edB1);
    EXPECT_EQ(form.activeControl(), edA1);
    EXPECT_TRUE(log.take().empty());

    auto* button = make<Button>(form, nullptr, "btn");
    button->onClick = [&](Component*) { edB2->setFocus(); };
    // The button takes the focus before OnClick runs. The handler then fails on edB2, whose panel
    // is disabled, and the exception ends as a message instead of leaving userClick.
    button->userClick();
    EXPECT_EQ(scripted.dialogs.messagesShown(), Log{"Não é possível focar uma janela desabilitada ou invisível"});
    EXPECT_EQ(form.activeControl(), button) << "the click itself moved the focus to the button";
}

TEST_F(FocusForm, ExitHandlerPuttingTheFocusBackStopsTheMove) {
    startAt("edA2");
    panA->onExit = [&](Component* sender) {
        // Assigning onExit replaced the handler that logs, so the event is recorded by hand;
        // record returns a handler, which is called here at once.
        log.record("exit")(sender);
        // Both edA2 and panA have been exited by now, so this nested move enters panA again before
        // edA1. Abort then keeps the outer Tab from going on to panB.
        edA1->setFocus();  // a failed check returns the user to the field
        Abort();
    };
    form.userTab(false);
    EXPECT_EQ(log.take(), (Log{"edA2.exit", "panA.exit", "panA.enter", "edA1.enter"}))
        << "the panel was left: coming back enters it again";
    EXPECT_EQ(form.activeControl(), edA1);
    EXPECT_TRUE(scripted.dialogs.messagesShown().empty()) << "the silent abort shows nothing";
}

// When the handler runs, edA1 already counts as left, though it is also the target of setFocus. It
// is therefore entered afresh and its text selected, so "01" replaces "99" instead of making
// "9901".
TEST_F(FocusForm, ExitCheckKeepingTheFocusOnItsOwnEditEntersItAgainWithTheTextSelected) {
    startAt("edA1");
    edA1->userTypeText("99");
    edA1->onExit = [&](Component* sender) {
        log.record("exit")(sender);
        edA1->setFocus();  // the code is refused: the user is back in the box
        Abort();
    };
    form.userTab(false);
    EXPECT_EQ(log.take(), (Log{"edA1.exit", "edA1.enter"}));
    EXPECT_EQ(form.activeControl(), edA1);
    edA1->userTypeText("01");
    EXPECT_EQ(edA1->text(), "01") << "typing replaces the refused code";
}

// The outer move is dropped once a handler has moved the focus: edB2 is never entered. panB was,
// so it gets its exit before edC is entered.
TEST_F(FocusForm, EnterHandlerMovingTheFocusElsewhereWins) {
    startAt("edA1");
    panB->onEnter = [&](Component* sender) {
        log.record("enter")(sender);
        edC->setFocus();
    };
    form.userFocus(*edB2);
    EXPECT_EQ(log.take(), (Log{"edA1.exit", "panA.exit", "panB.enter", "panB.exit", "edC.enter"}));
    EXPECT_EQ(form.activeControl(), edC);
}

TEST_F(FocusForm, ExceptionInExitHandlerIsShownAndKeepsTheFocusWhereItWas) {
    startAt("edA2");
    // The exception is raised after edA2's exit has run, yet the focus ends on edA2 again.
    panA->onExit = [](Component*) { throw Exception("Filial não cadastrada."); };
    form.userTab(false);
    EXPECT_EQ(form.activeControl(), edA2);
    EXPECT_EQ(scripted.dialogs.messagesShown(), Log{"Filial não cadastrada."});
    log.take();
    // Puts a logging handler back in place of the one that raises, so the second try can succeed
    // and be compared in full.
    panA->onExit = log.record("exit");
    form.userTab(false);
    EXPECT_EQ(log.take(), (Log{"edA2.exit", "panA.exit", "panB.enter", "grbB.enter", "edB1.enter"}))
        << "leaving again runs the checks again";
}

TEST_F(FocusForm, ExceptionInEnterHandlerLeavesTheFocusOnTheTarget) {
    startAt("edA2");
    // The raising handler replaces the logging one, which is why no grbB.enter shows in the log
    // below.
    grbB->onEnter = [](Component*) { throw Exception("boom"); };
    form.userTab(false);
    EXPECT_EQ(form.activeControl(), edB1);
    EXPECT_EQ(log.take(), (Log{"edA2.exit", "panA.exit", "panB.enter"}));
    form.userTab(false);
    // grbB counts as entered although its handler raised. edB1 was never reached, so it gets no
    // exit even though it held the focus.
    EXPECT_EQ(log.take(), (Log{"grbB.exit", "edB2.enter"})) << "only what was entered is exited";
}

// The active control changes before the exits run, so an exit handler can tell where the user is
// going.
TEST_F(FocusForm, ExitHandlersSeeTheTargetAsActiveControl) {
    startAt("edA1");
    WinControl* seen = nullptr;
    edA1->onExit = [&](Component*) { seen = form.activeControl(); };
    form.userFocus(*edC);
    EXPECT_EQ(seen, edC);
}

// While the form is hidden, setFocus only records the active control. The first show then runs the
// enters from the panel down to it.
TEST(FormFocus, HiddenFormRemembersTheFocusAndEntersItWhenShown) {
    test::EventLog log;
    Form form;
    auto* pan = make<Panel>(form, nullptr, "pan");
    auto* first = make<Edit>(form, pan, "first");
    auto* second = make<Edit>(form, pan, "second");
    log.watchFocus(*pan);
    log.watchFocus(*first);
    log.watchFocus(*second);
    second->setFocus();
    EXPECT_EQ(form.activeControl(), second);
    EXPECT_TRUE(log.entries.empty()) << "no window focus yet";
    form.show();
    EXPECT_EQ(log.take(), (Log{"pan.enter", "second.enter"}));
    form.hide();
    form.show();
    EXPECT_TRUE(log.entries.empty()) << "hiding and showing again is no focus move";
    EXPECT_EQ(form.activeControl(), second);
}

TEST(FormFocus, DestroyingTheFocusedControlClearsTheFocus) {
    Form form;
    auto* pan = make<Panel>(form, nullptr, "pan");
    auto* edit = make<Edit>(form, pan, "edit");
    auto* other = make<Edit>(form, nullptr, "other");
    form.show();
    edit->setFocus();
    // Deletes the container, not the edit itself; the form must not keep pointing at an edit
    // inside it.
    delete pan;
    EXPECT_EQ(form.activeControl(), nullptr);
    // With no active control, Tab finds the first control that can take the focus.
    form.userTab(false);
    EXPECT_EQ(form.activeControl(), other);
}

// An edit that says when its own part is gone, to catch it being talked to while destroyed.
struct DyingEdit : Edit {
    bool* gone;
    DyingEdit(Component* owner, bool* goneFlag) : Edit(owner), gone(goneFlag) {}
    // A derived destructor runs before those of its bases, so the flag is already set while the
    // Edit part and what lies below it are taken down.
    ~DyingEdit() override { *gone = true; }
};

TEST(FormFocus, AFocusedControlBeingDestroyedIsNotToldOfIt) {
    Form form;
    bool gone = false;
    bool heardWhileGone = false;
    auto* edit = new DyingEdit(&form, &gone);
    edit->setParent(&form);
    form.show();
    edit->setFocus();
    // Notes only a focus notice that arrives after the flag was set; earlier ones are allowed.
    edit->addListener([&](Property p) { heardWhileGone |= p == Property::Focus && gone; });
    // Starts as the edit, so a null at the end proves that the form's notice came and that the
    // form had already let go.
    WinControl* seenByForm = edit;
    form.addListener([&](Property p) {
        if (p == Property::Focus) seenByForm = form.activeControl();
    });
    delete edit;
    EXPECT_FALSE(heardWhileGone) << "only the Component part is usable by then";
    EXPECT_EQ(seenByForm, nullptr) << "the form tells that nothing holds the focus";
}

}  // namespace
}  // namespace vcl
