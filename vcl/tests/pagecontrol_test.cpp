/*
 * Switches pages by code and by user and checks which events run, what may stop the switch and
 * where the focus goes. A user's choice runs OnChanging, then moves the focus off the old page,
 * then switches and runs OnChange; a refusal, an exception or a kept focus stops it on the way.
 * Code that sets the page skips both events.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "vcl/Exceptions.h"
#include "vcl/PageControl.h"

namespace vcl {
namespace {

using test::make;
using Log = std::vector<std::string>;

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

    PageForm() {
        // Keeps the page control itself out of the tab order, so Tab goes from medFilial straight
        // to the field on the active page.
        pgc->setTabStop(false);
        // The flag is left as it came, which lets the switch go on.
        pgc->onChanging = [this](Component*, bool&) { log.entries.emplace_back("changing"); };
        pgc->onChange = log.record("change");
        log.watchFocus(*dbeParam);
        log.watchFocus(*tshParametros);
        form.show();
    }
};

TEST_F(PageForm, FirstPageIsActiveAndOtherPagesCannotTakeTheFocus) {
    EXPECT_EQ(pgc->activePage(), tshParametros);
    EXPECT_EQ(tshAna->pageIndex(), 1);
    EXPECT_TRUE(dbeParam->canFocus());
    EXPECT_FALSE(dbeAna->canFocus());
    // A control on a page that is not active counts as one that cannot be seen, so focusing it
    // from code raises.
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

TEST_F(PageForm, UsersChoiceRunsChangingThenSwitchesThenChange) {
    // Both handlers log the name of the page active at that moment, which shows that the switch
    // happens between them.
    pgc->onChanging = [this](Component*, bool&) { log.entries.push_back(pgc->activePage()->name() + " changing"); };
    pgc->onChange = [this](Component*) { log.entries.push_back(pgc->activePage()->name() + " change"); };
    pgc->userSelectPage(*tshAna);
    EXPECT_EQ(log.take(), (Log{"tshParametros changing", "tshAna change"}));
    pgc->userSelectPage(*tshAna);
    EXPECT_TRUE(log.take().empty()) << "choosing the active page is no change";
}

TEST_F(PageForm, ChangingMayRefuseOrRaiseAndThePageStays) {
    // Clearing the flag refuses without a message; raising, as below, refuses and shows the text.
    pgc->onChanging = [](Component*, bool& allow) { allow = false; };
    pgc->userSelectPage(*tshAna);
    EXPECT_EQ(pgc->activePage(), tshParametros);

    pgc->onChanging = [](Component*, bool&) { throw Exception("Flial parametrizada"); };
    pgc->userSelectPage(*tshAna);
    EXPECT_EQ(pgc->activePage(), tshParametros);
    EXPECT_EQ(scripted.dialogs.messagesShown(), Log{"Flial parametrizada"});
    EXPECT_EQ(log.take(), Log{}) << "no OnChange";
}

TEST_F(PageForm, FocusOnTheLeftPageLeavesItFirst) {
    dbeParam->setFocus();
    log.take();
    pgc->userSelectPage(*tshAna);
    // The old field and its sheet are exited while the switch is still open, so their checks can
    // stop it. OnChange comes last, when the new page is active.
    EXPECT_EQ(log.take(), (Log{"changing", "dbeParam.exit", "tshParametros.exit", "pgcPadrao.change"}));
    EXPECT_EQ(pgc->activePage(), tshAna);
    // The focus lands on the new sheet itself, not on its field.
    EXPECT_EQ(form.activeControl(), tshAna);
}

TEST_F(PageForm, ExitCheckThatKeepsTheFocusKeepsThePage) {
    dbeParam->setFocus();
    // Taking the focus back during the switch leaves the old page active, although OnChanging had
    // allowed it.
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

TEST_F(PageForm, RemovingTheActivePageActivatesAnother) {
    // Deleting the sheet also has to take it out of the page list, so that the active page never
    // points to a freed one.
    delete tshParametros;
    EXPECT_EQ(pgc->activePage(), tshAna);
    EXPECT_EQ(pgc->pages(), std::vector<TabSheet*>{tshAna});
}

}  // namespace
}  // namespace vcl
