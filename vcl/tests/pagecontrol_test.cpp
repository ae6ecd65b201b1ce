/*
 * Checks how a page control switches pages, by code, by a tab click and by the keyboard, and what
 * that does to events and focus. The fixture's form has an edit outside the pages and one edit on
 * each of two pages, and its log collects the events in the order they run. A user's choice asks
 * OnChanging first, then lets the focused control leave, then switches and runs OnChange; a
 * refusal or exception before the switch keeps the old page. PageKeys adds a hidden and a disabled
 * page to test which ones the keys pass over.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "vcl/Exceptions.h"
#include "vcl/PageControl.h"

namespace vcl {
namespace {

using test::make;
using Log = std::vector<std::string>;

// Members are destroyed in reverse order, so the form goes before the log its handlers write to.
// The controls are created in the order Tab is expected to visit them: medFilial, then the pages.
struct PageForm : ::testing::Test {
    test::WithScriptedDialogs scripted;
    test::EventLog log;
    Form form;
    Edit* medFilial = make<Edit>(form, nullptr, "medFilial");
    PageControl* pgc = make<PageControl>(form, nullptr, "pgcPadrao");
    TabSheet* tshParametros = make<TabSheet>(form, pgc, "tshParametros");
    Edit* dbeParam = make<Edit>(form, tshParametros, "dbeParam");
    TabSheet* tshAna = make<TabSheet>(form, pgc, "tshAna");
    Edit* dbeAna = make<Edit>(form, tshAna, "dbeAna");

    // With its tab stop off the page control takes no focus itself, so Tab goes from medFilial
    // straight to the edit in the page. The OnChanging entry is a bare "changing", whereas
    // log.record puts the sender's name in front, as in "pgcPadrao.change".
    PageForm() {
        pgc->setTabStop(false);
        pgc->onChanging = [this](Component*, bool&) { log.entries.emplace_back("changing"); };
        pgc->onChange = log.record("change");
        log.watchFocus(*dbeParam);
        log.watchFocus(*tshParametros);
        form.show();
    }
};

// The second Tab returns to medFilial because dbeAna, on the page not shown, is passed over.
TEST_F(PageForm, FirstPageIsActiveAndOtherPagesCannotTakeTheFocus) {
    EXPECT_EQ(pgc->activePage(), tshParametros);
    EXPECT_EQ(tshAna->pageIndex(), 1);
    EXPECT_TRUE(dbeParam->canFocus());
    EXPECT_FALSE(dbeAna->canFocus());
    EXPECT_THROW(dbeAna->setFocus(), EInvalidOperation);
    medFilial->setFocus();
    form.userTab(false);
    EXPECT_EQ(form.activeControl(), dbeParam) << "Tab goes into the active page only";
    form.userTab(false);
    EXPECT_EQ(form.activeControl(), medFilial);
}

TEST_F(PageForm, SettingThePageByCodeRunsNoEvent) {
    pgc->setActivePage(tshAna);
    EXPECT_EQ(pgc->activePage(), tshAna);
    EXPECT_TRUE(dbeAna->canFocus());
    EXPECT_TRUE(log.take().empty());
}

// The name logged is that of the active page at the time, which shows that OnChanging still sees
// the old page and OnChange already the new one.
TEST_F(PageForm, UsersChoiceRunsChangingThenSwitchesThenChange) {
    pgc->onChanging = [this](Component*, bool&) { log.entries.push_back(pgc->activePage()->name() + " changing"); };
    pgc->onChange = [this](Component*) { log.entries.push_back(pgc->activePage()->name() + " change"); };
    pgc->userSelectPage(*tshAna);
    EXPECT_EQ(log.take(), (Log{"tshParametros changing", "tshAna change"}));
    pgc->userSelectPage(*tshAna);
    EXPECT_TRUE(log.take().empty()) << "choosing the active page is no change";
}

// Clearing allow refuses silently, while an exception also shows its text as a message. Either way
// the switch and OnChange are skipped.
TEST_F(PageForm, ChangingMayRefuseOrRaiseAndThePageStays) {
    pgc->onChanging = [](Component*, bool& allow) { allow = false; };
    pgc->userSelectPage(*tshAna);
    EXPECT_EQ(pgc->activePage(), tshParametros);

    pgc->onChanging = [](Component*, bool&) { throw Exception("Flial parametrizada"); };
    pgc->userSelectPage(*tshAna);
    EXPECT_EQ(pgc->activePage(), tshParametros);
    EXPECT_EQ(scripted.dialogs.messagesShown(), Log{"Flial parametrizada"});
    EXPECT_EQ(log.take(), Log{}) << "no OnChange";
}

// The first take() drops what focusing the edit logged, leaving just the entries of the switch.
// The edit exits before the sheet that holds it, and the focus ends on the new sheet, not on its
// edit.
TEST_F(PageForm, FocusOnTheLeftPageLeavesItFirst) {
    dbeParam->setFocus();
    log.take();
    pgc->userSelectPage(*tshAna);
    EXPECT_EQ(log.take(), (Log{"changing", "dbeParam.exit", "tshParametros.exit", "pgcPadrao.change"}));
    EXPECT_EQ(pgc->activePage(), tshAna);
    EXPECT_EQ(form.activeControl(), tshAna);
}

// The exit handler takes the focus back and then aborts; the switch has to give up there, or the
// focused edit would sit on a page no longer shown.
TEST_F(PageForm, ExitCheckThatKeepsTheFocusKeepsThePage) {
    dbeParam->setFocus();
    dbeParam->onExit = [this](Component*) {
        dbeParam->setFocus();
        Abort();
    };
    pgc->userSelectPage(*tshAna);
    EXPECT_EQ(pgc->activePage(), tshParametros);
    EXPECT_TRUE(dbeParam->focused());
}

TEST_F(PageForm, DisabledPageControlIgnoresTheUser) {
    pgc->setEnabled(false);
    pgc->userSelectPage(*tshAna);
    EXPECT_EQ(pgc->activePage(), tshParametros);
}

// tshParametros dangles after the delete, so the checks go through tshAna alone.
TEST_F(PageForm, RemovingTheActivePageActivatesAnother) {
    delete tshParametros;
    EXPECT_EQ(pgc->activePage(), tshAna);
    EXPECT_EQ(pgc->pages(), std::vector<TabSheet*>{tshAna});
}

// The page keys, as the form hears them before its focused control: Ctrl+Tab and Ctrl+PageDown
// forward, with Shift or Ctrl+PageUp back, round the ends, skipping hidden and disabled pages.
struct PageKeys : PageForm {
    // The page order is now tshParametros, tshAna, tshHidden, tshRea, tshOff. The hidden page lies
    // between two usable ones and the disabled page at the end, so both a step in the middle and a
    // step round the end have something to skip.
    TabSheet* tshHidden = make<TabSheet>(form, pgc, "tshHidden");
    TabSheet* tshRea = make<TabSheet>(form, pgc, "tshRea");
    Edit* dbeRea = make<Edit>(form, tshRea, "dbeRea");
    TabSheet* tshOff = make<TabSheet>(form, pgc, "tshOff");

    PageKeys() {
        tshHidden->setVisible(false);
        tshOff->setEnabled(false);
    }
};

TEST_F(PageKeys, ChooseTheNextOrPreviousPageAsATabClickDoes) {
    const ShiftState ctrl{.ctrl = true};
    const ShiftState ctrlShift{.shift = true, .ctrl = true};
    struct Case {
        Key key;
        ShiftState shift;
        TabSheet* from;
        TabSheet* to;
    };
    pgc->onChanging = [this](Component*, bool&) { log.entries.push_back(pgc->activePage()->name() + " changing"); };
    pgc->onChange = [this](Component*) { log.entries.push_back(pgc->activePage()->name() + " change"); };
    // From tshAna forward the hidden page is skipped and tshRea comes next; from tshRea forward
    // the disabled one is skipped and the step wraps to tshParametros. Backward from tshParametros
    // wraps to tshRea in the same way.
    for (const Case& c : {Case{Key::Tab, ctrl, tshParametros, tshAna}, Case{Key::Tab, ctrl, tshAna, tshRea},
                          Case{Key::Tab, ctrl, tshRea, tshParametros}, Case{Key::Tab, ctrlShift, tshParametros, tshRea},
                          Case{Key::PageDown, ctrl, tshAna, tshRea}, Case{Key::PageUp, ctrl, tshAna, tshParametros}}) {
        // Setting the page by code runs no event, so the log holds just what the key caused.
        pgc->setActivePage(c.from);
        EXPECT_TRUE(form.userKeyDown(c.key, c.shift));
        EXPECT_EQ(pgc->activePage(), c.to) << "from " << c.from->name();
        EXPECT_EQ(log.take(), (Log{c.from->name() + " changing", c.to->name() + " change"}))
            << "the tab click's handlers run";
    }
}

// The tab stop is turned on so that the page control can hold the focus itself, which the second
// part needs.
TEST_F(PageKeys, TheKeyboardGoesToTheNewPagesFirstBoxUnlessItWasOnTheTabs) {
    pgc->setTabStop(true);
    dbeParam->setFocus();
    form.userKeyDown(Key::Tab, {.ctrl = true});
    EXPECT_EQ(form.activeControl(), dbeAna);

    pgc->setFocus();
    form.userKeyDown(Key::Tab, {.ctrl = true});
    EXPECT_EQ(pgc->activePage(), tshRea);
    EXPECT_EQ(form.activeControl(), pgc) << "on the tabs the keyboard stays on them";

    medFilial->setFocus();  // outside the pages: the form's page control turns
    form.userKeyDown(Key::PageDown, {.ctrl = true});
    EXPECT_EQ(pgc->activePage(), tshParametros);
    EXPECT_EQ(form.activeControl(), dbeParam);
}

// The key counts as handled even when the change is refused, so it does not go on to the focused
// control.
TEST_F(PageKeys, ARefusedChangeOrAFailedExitCheckKeepsThePage) {
    pgc->onChanging = [](Component*, bool& allow) { allow = false; };
    EXPECT_TRUE(form.userKeyDown(Key::Tab, {.ctrl = true}));
    EXPECT_EQ(pgc->activePage(), tshParametros);

    // Without the refusing handler, the exit check is the one thing left that can stop the switch.
    pgc->onChanging = nullptr;
    pgc->setTabStop(true);
    dbeParam->setFocus();
    dbeParam->onExit = [](Component*) { throw EAbort(); };
    form.userKeyDown(Key::Tab, {.ctrl = true});
    EXPECT_EQ(pgc->activePage(), tshParametros);
    EXPECT_EQ(form.activeControl(), dbeParam);
}

// Ctrl is needed for both keys, and Alt added to Ctrl+Tab makes it a different key. A false result
// means the form did not use the key.
TEST_F(PageKeys, OtherKeysAreLeftToTheControl) {
    for (auto [key, shift] : {std::pair{Key::Tab, ShiftState{}}, std::pair{Key::Tab, ShiftState{.shift = true}},
                              std::pair{Key::PageDown, ShiftState{}}, std::pair{Key::F2, ShiftState{}},
                              std::pair{Key::Tab, ShiftState{.ctrl = true, .alt = true}}})
        EXPECT_FALSE(form.userKeyDown(key, shift));
    EXPECT_EQ(pgc->activePage(), tshParametros);
}

}  // namespace
}  // namespace vcl
