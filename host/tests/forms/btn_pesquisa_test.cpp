/*
 * Tests the search button against a form with a code box and a branch list. The fixture wires the
 * button to both and logs its events; scripted dialogs stand in for the user, choosing a row or
 * cancelling. A test sets the script first, then clicks, and then compares the event log, the
 * dialogs shown and the row the list ends on.
 */
#include <gtest/gtest.h>

#include "BranchList.h"
#include "ScriptedDialogsFixture.h"
#include "host/forms/BtnPesquisa.h"
#include "host/forms/Consiste.h"
#include "vcl/Edit.h"
#include "vcl/data/DBEdit.h"
#include "vcl/Form.h"

namespace {

using namespace host;
using Kind = vcl::ShownDialog::Kind;

// btpFilial beside medFilial, searching the branch list, with a log of its events.
class BtnPesquisaTest : public host::testing::WithScriptedDialogs {
protected:
    void SetUp() override {
        // Must come first: it installs the scripted dialogs that the later clicks rely on.
        WithScriptedDialogs::SetUp();
        code->setParent(&form);
        button->setParent(&form);
        button->setAssociate(code);
        button->setTitle("Filial");
        button->setEmptyError("Não há filial cadastrada.");
        button->setDataSource(&list.source);
        button->OnBeforePesq = [this](vcl::Component*, bool& allow) {
            events.push_back("before");
            // The flag is handed over before the possible abort, so the two ways of stopping a
            // search can be tested apart.
            allow = allowPesq;
            if (abortBefore) Consiste::MensErro("Filial deve ser informada.", true);
        };
        button->OnAfterPesq = [this](vcl::Component*) {
            // Logs the code of the list's current row, which proves that the list had already
            // moved to the chosen row when the event ran.
            events.push_back("after " + list.code());
            code->setText(list.code());
        };
        form.show();
    }

    // Declared before form and so destroyed after it: the button, which the form owns, goes away
    // while the list's data source still exists.
    host::testing::BranchList list;
    vcl::Form form;
    vcl::Edit* code = new vcl::Edit(&form);
    TBtnPesquisa* button = new TBtnPesquisa(&form);
    std::vector<std::string> events;
    bool allowPesq = true;
    bool abortBefore = false;
};

// Choosing row 2 has to leave 0002 both in the log and in the code box, which the after event
// fills.
TEST_F(BtnPesquisaTest, BeforeEventThenTitledWindowThenAfterEventOnTheChosenRow) {
    dialogs.chooseRow(2);
    button->userClick();
    EXPECT_EQ(events, (std::vector<std::string>{"before", "after 0002"}));
    EXPECT_EQ(code->text(), "0002");
    ASSERT_EQ(kindsShown(), std::vector<Kind>{Kind::Search});
    EXPECT_EQ(dialogs.shown()[0].caption, "Filial");
}

TEST_F(BtnPesquisaTest, CancelledWindowRunsNoAfterEvent) {
    dialogs.cancelSearch();
    button->userClick();
    EXPECT_EQ(events, std::vector<std::string>{"before"});
}

// The first click is refused through the flag and shows nothing. The second passes the flag but
// stops at MensErro, whose message is the one dialog expected; the before event ran both times.
TEST_F(BtnPesquisaTest, BeforeEventCancelsByClearingAllowPesqOrByAborting) {
    allowPesq = false;
    button->userClick();
    allowPesq = true;
    abortBefore = true;
    button->userClick();
    EXPECT_EQ(events, (std::vector<std::string>{"before", "before"}));
    EXPECT_EQ(kindsShown(), std::vector<Kind>{Kind::Message});
}

TEST_F(BtnPesquisaTest, EmptyListShowsEmptyErrorInsteadOfTheWindow) {
    // Reopening leaves the list without rows, the condition this test needs.
    list.branches.close();
    list.branches.open();
    button->userClick();
    EXPECT_EQ(dialogs.messagesShown(), std::vector<std::string>{"Não há filial cadastrada."});
    EXPECT_EQ(kindsShown(), std::vector<Kind>{Kind::Message});
    // The before event still runs on an empty list; just the window and the after event are left
    // out.
    EXPECT_EQ(events, std::vector<std::string>{"before"});
}

// The search window opens where the dataset stands when it opens; cancelling goes back there.
TEST_F(BtnPesquisaTest, TheWindowOpensOnTheRowOfTheValueTheBoxHolds) {
    const auto openedOn = [this] {
        button->OnAfterPesq = nullptr;
        dialogs.cancelSearch();
        // Starting from the first row means that any other result comes from the button's own
        // positioning.
        list.branches.first();
        // Dialogs add up over the test, so the helper compares counts to make sure this click
        // opened exactly one.
        const auto before = dialogs.shown().size();
        button->userClick();
        EXPECT_EQ(dialogs.shown().size(), before + 1);
        return list.code();
    };
    code->setText("0003");
    EXPECT_EQ(openedOn(), "0003") << "on by default: the list's first field is the key";
    button->setPesqChave(false);
    // The box still holds 0003, but with the key search off the list stays on the first row, 0001.
    EXPECT_EQ(openedOn(), "0001");
    button->setPesqChave(true);

    // A box bound to the name of a list's field other than the first one finds its row by that field.
    auto* record = new vcl::DataSet(&form);
    record->addStringField("NMFILIAL", 40);
    record->open();
    record->append();
    // Matches the second branch by name, so finding 0002 shows that the search used NMFILIAL and
    // not the code field.
    record->fieldByName("NMFILIAL").setAsString("Filial 0002");
    auto* recordSource = new vcl::DataSource(&form);
    recordSource->setDataSet(record);
    auto* name = new vcl::DBEdit(&form);
    name->setParent(&form);
    name->setDataSource(recordSource);
    name->setDataField("NMFILIAL");
    button->setAssociate(name);
    EXPECT_EQ(openedOn(), "0002");
}

// Without a source the click goes to onClick, and neither search events nor dialogs appear.
TEST_F(BtnPesquisaTest, WithoutDataSourceItIsAPlainButton) {
    int clicks = 0;
    button->setDataSource(nullptr);
    button->onClick = [&](vcl::Component*) { ++clicks; };
    button->userClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(BtnPesquisaTest, FreedDataSourceOrCodeBoxIsForgotten) {
    // A separate source on the same dataset, so that it can be deleted while the fixture's own one
    // lives on.
    auto* source = new vcl::DataSource(&form);
    source->setDataSet(&list.branches);
    button->setDataSource(source);
    delete source;
    EXPECT_EQ(button->DataSource(), nullptr);
    int clicks = 0;
    button->onClick = [&](vcl::Component*) { ++clicks; };
    button->userClick();  // a plain button now
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.empty());

    button->setDataSource(&list.source);
    button->setPesqChave(true);
    // The fixture's handler writes to code, which is deleted next, so it has to be removed before
    // the click.
    button->OnAfterPesq = nullptr;
    // Setting the member to null along with the deletion leaves no dangling pointer in the
    // fixture.
    delete std::exchange(code, nullptr);
    EXPECT_EQ(button->Associate(), nullptr);
    dialogs.chooseRow(2);
    button->userClick();  // searches without a code to start from
    EXPECT_EQ(list.code(), "0002");
}

}  // namespace
