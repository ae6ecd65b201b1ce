/*
 * Checks what a ClientDataSet keeps about edits not yet merged: the rows of its delta, the change
 * count, and what is left after the changes are cancelled or merged. The tests start from the same
 * three loaded groups, and the table tests load them again for each case. A case changes the
 * dataset through edit, append, post and delete. The result is then read back through delta(),
 * changeCount() and data().
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "fixtures.h"
#include "vcl/data/DataSource.h"
#include "wire/Json.h"

namespace vcl {
namespace {

using wire::Null;
using wire::RowStatus;
using wire::Value;
using Change = std::optional<Value>;

Value text(const char* s) { return std::string(s); }

// Three groups "01".."03" named "G1".."G3" with numbers 1..3, cursor on the first.
class ChangeLog : public ::testing::Test {
public:
    void SetUp() override { test::loadGroups(ds, 3); }
    // Works on whichever row the cursor is on, so a caller has to move the cursor first to rename
    // another row.
    void setName(const char* value) {
        ds.edit();
        ds.fieldByName("DSGRUPOPER").setAsString(value);
        ds.post();
    }
    // Leaves the cursor on the new last row, so a setName that follows edits this row. Fields that
    // are not set here stay null.
    void insertRow(const char* code) {
        ds.append();
        ds.fieldByName("CDGRUPOPER").setAsString(code);
        ds.post();
    }
    ClientDataSet ds;
};

TEST_F(ChangeLog, TheDeltaHoldsOneRowPerChangedRecord) {
    struct Case {
        const char* what;
        std::function<void(ChangeLog&)> change;
        std::vector<wire::DeltaRow> rows;
    };
    // Row 01 as loaded, which a modified or deleted delta row must carry as its original. In the
    // expected rows the original comes second and the new values third. There, Change{} means the
    // field was not touched, while Value{Null{}} means it now holds null. The two must not be
    // mixed up, or clearing a field would look like no change.
    const wire::Row first = {text("01"), text("G1"), 1.0};
    const std::vector<Case> cases = {
        {"modified",
         [](ChangeLog& t) { t.setName("Novo"); },
         {{RowStatus::Modified, first, {Change{}, text("Novo"), Change{}}}}},
        {"set to null",
         [](ChangeLog& t) {
             t.ds.edit();
             t.ds.fieldByName("NRAUT").clear();
             t.ds.post();
         },
         {{RowStatus::Modified, first, {Change{}, Change{}, Value{Null{}}}}}},
        {"modified twice keeps the first original",
         [](ChangeLog& t) {
             t.setName("Um");
             t.setName("Dois");
         },
         {{RowStatus::Modified, first, {Change{}, text("Dois"), Change{}}}}},
        {"modified back to the original is no change",
         [](ChangeLog& t) {
             t.setName("Um");
             t.setName("G1");
         },
         {}},
        {"inserted then edited is one inserted row",
         [](ChangeLog& t) {
             t.insertRow("09");
             t.setName("Nove");
         },
         {{RowStatus::Inserted, {}, {text("09"), text("Nove"), Value{Null{}}}}}},
        {"modified then deleted is one deleted row with the original",
         [](ChangeLog& t) {
             t.setName("Um");
             t.ds.deleteRecord();
         },
         {{RowStatus::Deleted, first, {}}}},
        {"inserted then deleted leaves nothing",
         [](ChangeLog& t) {
             t.insertRow("09");
             t.ds.deleteRecord();
         },
         {}},
        {"changes in the order they were made",
         [](ChangeLog& t) {
             // Deletes 03, appends 09, then goes back to rename 01. The delta must list them in
             // that order, although 01 stands first in the dataset.
             t.ds.last();
             t.ds.deleteRecord();
             t.insertRow("09");
             t.ds.first();
             t.setName("Um");
         },
         {{RowStatus::Deleted, {text("03"), text("G3"), 3.0}, {}},
          {RowStatus::Inserted, {}, {text("09"), Value{Null{}}, Value{Null{}}}},
          {RowStatus::Modified, first, {Change{}, text("Um"), Change{}}}}},
        {"a row modified, then deleted, keeps the place of its first change",
         [](ChangeLog& t) {
             // Row 01 is changed before 09 is inserted and deleted after it. The deletion replaces
             // the earlier modification in its place, so it still comes before the insertion.
             t.setName("Um");
             t.insertRow("09");
             t.ds.first();
             t.ds.deleteRecord();
         },
         {{RowStatus::Deleted, first, {}}, {RowStatus::Inserted, {}, {text("09"), Value{Null{}}, Value{Null{}}}}}},
    };
    for (const Case& c : cases) {
        // googletest runs SetUp once per test, not per case, so the groups are loaded again to
        // drop the changes of the case before.
        SetUp();
        c.change(*this);
        const wire::Delta delta = ds.delta();
        EXPECT_EQ(delta.fields, ds.fieldDefs()) << c.what;
        EXPECT_EQ(delta.rows, c.rows) << c.what;
        EXPECT_EQ(wire::decodeDelta(wire::encodeDelta(delta)), delta) << c.what;  // travels unchanged
        // Counts changed records, not operations: two renames of one row count 1, and an insert
        // followed by a delete counts 0.
        EXPECT_EQ(ds.changeCount(), static_cast<int>(c.rows.size())) << c.what;
    }
}

TEST_F(ChangeLog, CancelUpdatesUndoesEachKindOfChange) {
    struct Case {
        const char* what;
        std::function<void(ChangeLog&)> change;
    };
    const std::vector<Case> cases = {
        {"a posted new row", [](ChangeLog& t) { t.insertRow("09"); }},
        {"a modified row", [](ChangeLog& t) { t.setName("Novo"); }},
        {"a deleted row in the middle",
         [](ChangeLog& t) {
             t.ds.setRecNo(2);
             t.ds.deleteRecord();
         }},
        {"a pending edit",
         [](ChangeLog& t) {
             t.ds.edit();
             t.ds.fieldByName("DSGRUPOPER").setAsString("Novo");
         }},
        {"a pending insert", [](ChangeLog& t) { t.ds.insert(); }},
        {"all of them together",
         [](ChangeLog& t) {
             t.setName("Novo");
             t.ds.last();
             t.ds.deleteRecord();
             t.insertRow("09");
             t.ds.first();
             t.ds.deleteRecord();
         }},
    };
    // Taken from a separate dataset that was never edited, so the comparison covers the fields,
    // the values and the row order.
    const wire::DataPacket before = [] {
        ClientDataSet fresh;
        test::loadGroups(fresh, 3);
        return fresh.data();
    }();
    for (const Case& c : cases) {
        SetUp();
        DataSource source;
        source.setDataSet(&ds);
        int shownAgain = 0;
        // A null field stands for the whole record, as opposed to a write to one field. Only those
        // notifications are counted.
        source.onDataChange = [&](Component*, Field* f) { shownAgain += f == nullptr; };
        c.change(*this);
        // Forgets the notifications raised by the change itself, so that the count comes from
        // cancelUpdates alone.
        shownAgain = 0;
        ds.cancelUpdates();
        EXPECT_EQ(ds.state(), DataSetState::Browse) << c.what;
        EXPECT_EQ(ds.data(), before) << c.what;
        EXPECT_EQ(ds.changeCount(), 0) << c.what;
        EXPECT_GE(shownAgain, 1) << c.what;
    }
}

TEST_F(ChangeLog, CancelUpdatesKeepsTheCursorOnTheSameRow) {
    ds.setRecNo(1);
    ds.deleteRecord();  // rows 02, 03; cursor on 02
    EXPECT_EQ(ds.fieldByName("CDGRUPOPER").asString(), "02");
    ds.cancelUpdates();
    // Row 01 is back in first place and pushes 02 from position 1 to 2. The cursor follows the
    // row, not the number.
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.fieldByName("CDGRUPOPER").asString(), "02");
}

TEST_F(ChangeLog, MergeMakesTheCurrentRowsTheNewBase) {
    setName("Novo");
    ds.setRecNo(2);
    ds.deleteRecord();
    insertRow("09");
    ds.mergeChangeLog();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_TRUE(ds.delta().rows.empty());
    // There is nothing left to undo after the merge, so the deleted 02 must stay away and the
    // inserted 09 must stay.
    ds.cancelUpdates();
    EXPECT_EQ(test::codes(ds), (std::vector<std::string>{"01", "03", "09"}));
    ds.first();
    setName("Outro");
    // The original is now the merged name "Novo", not the "G1" that was first loaded.
    EXPECT_EQ(ds.delta().rows.at(0).original, (wire::Row{text("01"), text("Novo"), 1.0}));
}

}  // namespace
}  // namespace vcl
