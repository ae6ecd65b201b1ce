/*
 * Checks a check box bound to a text field, in both directions. Loading a record or changing the
 * field turns the text into one of three states, and a click puts the dataset into edit and writes
 * the matching text back. The box compares the field with its checked and unchecked values, and a
 * text that matches neither shows as grayed. onClick runs when the state shown changes, whether by
 * a click or by the data.
 */
#include <gtest/gtest.h>

#include "../Fixture.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBCheckBox.h"
#include "vcl/Exceptions.h"
#include "vcl/data/DataSource.h"

namespace vcl {
namespace {

using test::make;
using State = CheckBoxState;

// One flag record bound to a check box; OnClick calls are counted.
struct BoundCheckBox : ::testing::Test {
    // The dataset and source are declared before the form, so they outlive the box bound to them.
    test::WithScriptedDialogs scripted;
    ClientDataSet ds;
    DataSource source;
    Form form;
    DBCheckBox* box = make<DBCheckBox>(form, nullptr, "dbcFlag");
    int clicks = 0;

    BoundCheckBox() {
        ds.addStringField("IDFLAG", 4);
        source.setDataSet(&ds);
        box->setDataSource(&source);
        box->setDataField("IDFLAG");
        box->setValueChecked("S");
        // A list divided by semicolons: each entry shows as unchecked, and the first, N, is the
        // one written when the box is cleared.
        box->setValueUnchecked("N;NULL");
        box->onClick = [this](Component*) { ++clicks; };
        form.show();
    }
    // Replaces the data with a single record, which also discards an edit left open by the test so
    // far.
    void load(const wire::Value& flag) {
        wire::DataPacket p;
        p.fields = ds.fieldDefs();
        p.rows = {{flag}};
        ds.setData(p);
    }
    std::string flag() { return ds.fieldByName("IDFLAG").asString(); }
};

// Builds a std::string first, so that the value holds text and not something converted from a
// pointer.
wire::Value text(const char* s) { return std::string(s); }

// Case is ignored, so "s" counts as S. The text "NULL" is a listed value, while a real null is not
// and shows as grayed, as the empty text does.
TEST_F(BoundCheckBox, ShowsCheckedUncheckedOrUndeterminedFromTheFieldsText) {
    struct Case {
        const char* unchecked;
        wire::Value flag;
        State state;
    };
    const Case cases[] = {
        {"N;NULL", text("S"), State::Checked},   {"N;NULL", text("s"), State::Checked},
        {"N;NULL", text("N"), State::Unchecked}, {"N;NULL", text("NULL"), State::Unchecked},
        {"N;NULL", text(""), State::Grayed},     {"N;NULL", wire::Null{}, State::Grayed},
        {"N;NULL", text("X"), State::Grayed},    {"N", text("NULL"), State::Grayed},
        {"N", text("N"), State::Unchecked},
    };
    for (const Case& c : cases) {
        // Set before the load, so the record is read with this case's list. With "N" alone the
        // text "NULL" matches nothing and turns grayed.
        box->setValueUnchecked(c.unchecked);
        load(c.flag);
        EXPECT_EQ(box->state(), c.state) << c.unchecked << " / " << wire::displayText(c.flag);
    }
    ds.close();
    EXPECT_EQ(box->state(), State::Unchecked) << "no record shown: cleared, not undetermined";
}

TEST_F(BoundCheckBox, AClickPutsTheRecordIntoEditAndWritesTheValue) {
    struct Case {
        wire::Value flag;
        const char* written;
        State state;
    };
    const Case cases[] = {
        {text("S"), "N", State::Unchecked},  {text("N"), "S", State::Checked},
        {text("NULL"), "S", State::Checked}, {wire::Null{}, "S", State::Checked},  // an undetermined box is ticked
        {text(""), "S", State::Checked},
    };
    for (const Case& c : cases) {
        load(c.flag);
        // Loading may itself change the state and run onClick, so the count starts after it.
        clicks = 0;
        box->userClick();
        // The click alone opens the edit; the test does not call edit() first.
        EXPECT_EQ(ds.state(), DataSetState::Edit);
        EXPECT_EQ(flag(), c.written) << wire::displayText(c.flag);
        EXPECT_EQ(box->state(), c.state);
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(BoundCheckBox, OnClickRunsWhenALoadChangesWhatTheBoxShows) {
    std::vector<State> seen;
    box->onClick = [&](Component*) { seen.push_back(box->state()); };
    // The box was cleared with no record loaded, so S is a change and is heard once.
    load(text("S"));
    EXPECT_EQ(seen, (std::vector<State>{State::Checked}));
    load(text("N"));  // closed on the way: cleared, and cleared again is no change
    EXPECT_EQ(seen, (std::vector<State>{State::Checked, State::Unchecked}));
    ds.edit();
    // "NULL" is in the unchecked list, so the field changes from N but the state does not, and
    // onClick stays silent.
    ds.fieldByName("IDFLAG").setAsString("NULL");
    EXPECT_EQ(seen.size(), 2u);  // still cleared
    ds.fieldByName("IDFLAG").setAsString("S");
    EXPECT_EQ(seen.back(), State::Checked);
}

TEST_F(BoundCheckBox, AClickTheDatasetRefusesChangesNothing) {
    load(text("N"));
    clicks = 0;
    // Abort refuses the edit without a message. The box has to ask the dataset before it toggles,
    // or it would show a state the field does not hold.
    ds.beforeEdit = [](DataSet&) { Abort(); };
    box->userClick();
    EXPECT_EQ(box->state(), State::Unchecked);
    EXPECT_EQ(flag(), "N");
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(scripted.dialogs.messagesShown().empty());
}

TEST_F(BoundCheckBox, ACancelShowsTheSavedValueAgain) {
    load(text("N"));
    box->userClick();
    // The click had written S into the open edit. Cancelling restores N, the box follows, and no
    // change is left to count.
    ds.cancel();
    EXPECT_EQ(box->state(), State::Unchecked);
    EXPECT_EQ(ds.changeCount(), 0);
}

}  // namespace
}  // namespace vcl
