/*
 * Pins down the events of a dataset: which ones each operation fires, in what order, and what an
 * abort inside them leaves behind. The fixture hooks the dataset's events and those of an attached
 * data source into one log, so the order between the two can be compared. A case prepares the
 * dataset, clears the log or picks an event to abort in, and then runs one operation. The
 * remaining tests cover where new rows stand, navigation, and the messages of refused operations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures.h"
#include "vcl/data/DataSource.h"
#include "vcl/data/DatabaseError.h"

namespace vcl {
namespace {

const char* stateName(DataSetState s) {
    switch (s) {
        case DataSetState::Inactive: return "inactive";
        case DataSetState::Browse: return "browse";
        case DataSetState::Edit: return "edit";
        case DataSetState::Insert: return "insert";
    }
    // Reached only by a value outside the four states. It keeps the function from ending without a
    // result.
    return "?";
}

// A dataset of three groups with every event and the data source's state and update events logged.
class DataSetEvents : public ::testing::Test {
public:
    void SetUp() override {
        // Cleared before loading, because on a repeated call the hooks are already in place and a
        // name left by the last case could abort an event during setup.
        abortIn.clear();
        test::loadGroups(ds, 3);
        source.setDataSet(&ds);
        source.onStateChange = [this](Component*) { log.push_back(std::string("state:") + stateName(source.state())); };
        source.onUpdateData = [this](Component*) { log.emplace_back("update"); };
        // Pairs a pointer to an event member with its name, so that one loop can install the same
        // handler on all of them.
        struct Hook {
            DataSetNotifyEvent DataSet::*event;
            const char* name;
        };
        const Hook hooks[] = {{&DataSet::beforeInsert, "BeforeInsert"}, {&DataSet::afterInsert, "AfterInsert"},
                              {&DataSet::onNewRecord, "OnNewRecord"},   {&DataSet::beforeEdit, "BeforeEdit"},
                              {&DataSet::afterEdit, "AfterEdit"},       {&DataSet::beforePost, "BeforePost"},
                              {&DataSet::afterPost, "AfterPost"},       {&DataSet::beforeCancel, "BeforeCancel"},
                              {&DataSet::afterCancel, "AfterCancel"},   {&DataSet::beforeDelete, "BeforeDelete"},
                              {&DataSet::afterDelete, "AfterDelete"},   {&DataSet::beforeScroll, "BeforeScroll"},
                              {&DataSet::afterScroll, "AfterScroll"}};
        // The handler copies h, since the hooks array is gone once SetUp returns while the
        // handlers live on. The name is logged before the abort, so an aborted event still shows
        // in the log.
        for (const Hook& h : hooks)
            ds.*h.event = [this, h](DataSet&) {
                log.emplace_back(h.name);
                if (abortIn == h.name) Abort();
            };
    }
    Field& name() { return ds.fieldByName("DSGRUPOPER"); }

    ClientDataSet ds;
    DataSource source;
    std::vector<std::string> log;
    std::string abortIn;
};

TEST_F(DataSetEvents, EachOperationRunsItsEventsInThePlatformOrder) {
    struct Case {
        const char* what;
        std::function<void(DataSetEvents&)> prepare, run;
        std::vector<std::string> events;
    };
    auto none = [](DataSetEvents&) {};
    auto editModified = [](DataSetEvents& t) {
        // This write is what marks the record as modified. An operation that leaves the edit then
        // posts it, whereas an edit with no write is cancelled.
        t.ds.edit();
        t.name().setAsString("novo");
    };
    // Leaving an edit through insert, append or next logs "update" first, even when nothing was
    // written, because data still held by controls has to arrive before the choice between post
    // and cancel. BeforeInsert and BeforeScroll come before the state change, OnNewRecord after
    // it. A delete during an edit drops the edit without any post or cancel events, while a delete
    // during an insert is nothing but a cancel. A cancel never asks for an update. Calls with
    // nothing to do, such as edit while editing, log nothing.
    const std::vector<Case> cases = {
        {"insert",
         none,
         [](DataSetEvents& t) { t.ds.insert(); },
         {"BeforeInsert", "BeforeScroll", "state:insert", "OnNewRecord", "AfterInsert", "AfterScroll"}},
        {"insert over a modified edit",
         editModified,
         [](DataSetEvents& t) { t.ds.insert(); },
         {"update", "BeforePost", "state:browse", "AfterPost", "BeforeInsert", "BeforeScroll", "state:insert",
          "OnNewRecord", "AfterInsert", "AfterScroll"}},
        {"append over an untouched edit",
         [](DataSetEvents& t) { t.ds.edit(); },
         [](DataSetEvents& t) { t.ds.append(); },
         {"update", "BeforeCancel", "state:browse", "AfterCancel", "BeforeInsert", "BeforeScroll", "state:insert",
          "OnNewRecord", "AfterInsert", "AfterScroll"}},
        {"edit", none, [](DataSetEvents& t) { t.ds.edit(); }, {"BeforeEdit", "state:edit", "AfterEdit"}},
        {"edit while editing", [](DataSetEvents& t) { t.ds.edit(); }, [](DataSetEvents& t) { t.ds.edit(); }, {}},
        {"post",
         editModified,
         [](DataSetEvents& t) { t.ds.post(); },
         {"update", "BeforePost", "state:browse", "AfterPost"}},
        {"cancel",
         editModified,
         [](DataSetEvents& t) { t.ds.cancel(); },
         {"BeforeCancel", "state:browse", "AfterCancel"}},
        {"cancel in browse", none, [](DataSetEvents& t) { t.ds.cancel(); }, {}},
        {"delete",
         none,
         [](DataSetEvents& t) { t.ds.deleteRecord(); },
         {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}},
        {"delete while editing",
         editModified,
         [](DataSetEvents& t) { t.ds.deleteRecord(); },
         {"BeforeDelete", "BeforeScroll", "state:browse", "AfterDelete", "AfterScroll"}},
        {"delete while inserting",
         [](DataSetEvents& t) { t.ds.insert(); },
         [](DataSetEvents& t) { t.ds.deleteRecord(); },
         {"BeforeCancel", "state:browse", "AfterCancel"}},
        {"next over a modified edit",
         editModified,
         [](DataSetEvents& t) { t.ds.next(); },
         {"update", "BeforePost", "state:browse", "AfterPost", "BeforeScroll", "AfterScroll"}},
    };
    for (const Case& c : cases) {
        SetUp();
        c.prepare(*this);
        // SetUp and prepare fire events of their own, which are not part of the expected list.
        log.clear();
        c.run(*this);
        EXPECT_EQ(log, c.events) << c.what;
    }
}

TEST_F(DataSetEvents, AnAbortInABeforeEventCancelsTheOperationAndLeavesTheDatasetAsItWas) {
    struct Case {
        const char* abortIn;
        std::function<void(DataSetEvents&)> prepare, run;
        DataSetState state;
        int rows;
    };
    auto none = [](DataSetEvents&) {};
    auto editModified = [](DataSetEvents& t) {
        t.ds.edit();
        t.name().setAsString("novo");
    };
    // OnNewRecord fires when the dataset is already in insert state, so its abort has to take the
    // new row back and return to browse. In the second BeforePost case, insert first tries to post
    // the edit. The abort stops that post and the insert with it, so the edit stays open.
    const std::vector<Case> cases = {
        {"BeforeInsert", none, [](DataSetEvents& t) { t.ds.insert(); }, DataSetState::Browse, 3},
        {"OnNewRecord", none, [](DataSetEvents& t) { t.ds.append(); }, DataSetState::Browse, 3},
        {"BeforeEdit", none, [](DataSetEvents& t) { t.ds.edit(); }, DataSetState::Browse, 3},
        {"BeforePost", editModified, [](DataSetEvents& t) { t.ds.post(); }, DataSetState::Edit, 3},
        {"BeforePost", editModified, [](DataSetEvents& t) { t.ds.insert(); }, DataSetState::Edit, 3},
        {"BeforeCancel", editModified, [](DataSetEvents& t) { t.ds.cancel(); }, DataSetState::Edit, 3},
        {"BeforeDelete", none, [](DataSetEvents& t) { t.ds.deleteRecord(); }, DataSetState::Browse, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        // The middle row makes a cursor that slipped to either end visible.
        ds.setRecNo(2);
        c.prepare(*this);
        // Read after prepare, so it is "novo" in the cases with an open edit and "G2" in the
        // others.
        const std::string shown = name().asString();
        // Set only now, because the events fired by prepare must run through.
        abortIn = c.abortIn;
        EXPECT_THROW(c.run(*this), EAbort) << c.abortIn;
        EXPECT_EQ(ds.state(), c.state) << c.abortIn;
        EXPECT_EQ(ds.recordCount(), c.rows) << c.abortIn;
        EXPECT_EQ(ds.recNo(), 2) << c.abortIn;
        EXPECT_EQ(name().asString(), shown) << c.abortIn;
        EXPECT_EQ(ds.changeCount(), 0) << c.abortIn;
    }
}

TEST_F(DataSetEvents, ValuesSetByOnNewRecordLeaveTheRowUntouched) {
    // Replaces the logging handler. Default values written here must not count as user input, or
    // leaving the new row would post it.
    ds.onNewRecord = [](DataSet& d) { d.fieldByName("CDGRUPOPER").setAsString("99"); };
    ds.append();
    EXPECT_FALSE(ds.modified());
    EXPECT_EQ(ds.fieldByName("CDGRUPOPER").asString(), "99");
    ds.next();  // an untouched new row is cancelled when the cursor moves
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.changeCount(), 0);
}

TEST_F(DataSetEvents, InsertStandsBeforeTheCurrentRowAndAppendLast) {
    ds.setRecNo(2);
    ds.insert();
    // The new row takes position 2 and moves 02 to position 3. It is counted before it is posted.
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_FALSE(ds.isEmpty());
    ds.fieldByName("CDGRUPOPER").setAsString("AA");
    ds.post();
    ds.append();
    ds.fieldByName("CDGRUPOPER").setAsString("ZZ");
    ds.post();
    EXPECT_EQ(test::codes(ds), (std::vector<std::string>{"01", "AA", "02", "03", "ZZ"}));
    // The appended row goes to the end, but cancelling it must bring the cursor back to row 3,
    // where append was called.
    ds.setRecNo(3);
    ds.append();
    ds.cancel();
    EXPECT_EQ(ds.recNo(), 3);
}

TEST_F(DataSetEvents, EditOnAnEmptyDatasetInserts) {
    ds.setData(test::groupPacket({}));
    ds.edit();
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    // The unposted new row already counts as a row.
    EXPECT_FALSE(ds.isEmpty());
}

TEST_F(DataSetEvents, RefusedOperationsSayWhy) {
    ds.setName("cdsGrupos");
    struct Case {
        std::function<void(ClientDataSet&)> run;
        const char* message;
    };
    // Each message starts with the dataset's name, set above. The state that makes the operation
    // invalid is built inside the case where the loaded groups alone do not give it.
    const Case cases[] = {
        {[](ClientDataSet& d) { d.post(); }, "cdsGrupos: O conjunto de dados não está em modo de edição ou inserção"},
        {[](ClientDataSet& d) {
             d.setData(test::groupPacket({}));
             d.deleteRecord();
         },
         "cdsGrupos: Não é possível executar esta operação em um conjunto de dados vazio"},
        {[](ClientDataSet& d) {
             d.close();
             d.insert();
         },
         "cdsGrupos: Não é possível executar esta operação em um conjunto de dados fechado"},
        {[](ClientDataSet& d) { d.addFloatField("OUTRO"); },
         "cdsGrupos: Não é possível executar esta operação em um conjunto de dados aberto"},
    };
    for (const Case& c : cases) {
        // Loads again because a case may leave the dataset empty or closed, and the last one needs
        // it open.
        test::loadGroups(ds, 3);
        try {
            c.run(ds);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const EDatabaseError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(DataSetEvents, NavigationWalksTheRowsAndSetsTheEdges) {
    std::vector<std::string> seen;
    // Standing on the last row is not yet the end: eof() turns true only when next() is called on
    // 03, which leaves the cursor there. That is why the loop sees all three rows and recNo() is
    // still 3.
    for (ds.first(); !ds.eof(); ds.next()) seen.push_back(ds.fieldByName("CDGRUPOPER").asString());
    EXPECT_EQ(seen, (std::vector<std::string>{"01", "02", "03"}));
    EXPECT_EQ(ds.recNo(), 3);
    ds.prior();
    // Going from 03 to 02 leaves both edges. bof() is set by first(), or by prior() when there is
    // no row before.
    EXPECT_FALSE(ds.bof());
    ds.first();
    EXPECT_TRUE(ds.bof());
    ds.prior();
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.recNo(), 1);
    ds.last();
    // Unlike reaching 03 with next(), last() sets the end mark at once.
    EXPECT_TRUE(ds.eof());
    // The field name ignores case. A search that finds nothing returns false and leaves the cursor
    // where it was, here on row 2.
    EXPECT_TRUE(ds.locate("cdgrupoper", wire::Value{std::string("02")}));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_FALSE(ds.locate("CDGRUPOPER", wire::Value{std::string("77")}));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_TRUE(ds.locate("NRAUT", wire::Value{3.0}));
    EXPECT_EQ(ds.recNo(), 3);
}

}  // namespace
}  // namespace vcl
