// Leaving and entering pages, and confirm and cancel on the "Análise" page.
#include <functional>

#include "cli_ZTA07300.h"
#include "harness/ScreenTest.h"
#include "host/forms/ButtonFlat.h"
#include "schema/Schema.h"
#include "vcl/Edit.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBCheckBox.h"
#include "vcl/data/DBEdit.h"
#include "vcl/data/DBGrid.h"

using namespace zta07300::testing;

namespace {

using Texts = std::vector<std::string>;
using vcl::DataSetState;

using PageModes = ScreenTest;

// The second row goes straight into the table while the dataset still holds only CANA, so only a
// fresh read on the next entry can show EXCA. That row is for sector 0002, and the branch changes
// to 0002 as well, yet CANA must still be listed.
TEST_F(PageModes, EnteringThePermissionPageAlwaysReadsTheWholeList) {
    TfrmParamZTA& form = openScreen();
    user().selectPage("tshPermissao");
    ASSERT_EQ(column(*form.cdsPermissoes, "IDAUTGRUPOP"), Texts{"CANA"});
    server::schema::insert(database(), "AUTGRUPOP", {"02", "EXCA", "001", "0002"});

    chooseBranch("0002");
    user().selectPage("tshPermissao");

    // One list for the installation, whatever the branch.
    EXPECT_EQ(column(*form.cdsPermissoes, "IDAUTGRUPOP"), (Texts{"CANA", "EXCA"}));
    EXPECT_FALSE(dialogs.busyShowing());
}

// Both pages go through the same steps: a row stored while another page is showing must appear on
// entry, and the list must be empty for branch 0002, which has no rows of its own.
TEST_F(PageModes, EnteringTheAnalysisOrReportPageReadsTheListOfTheBranch) {
    struct Case {
        const char* page;
        // A pointer to a member of the form, applied as form.*c.dataSet, so one loop body serves
        // the datasets of both pages.
        vcl::ClientDataSet* TfrmParamZTA::*dataSet;
        const char* field;
        const char* table;
        std::vector<wire::Value> newRow;
        Texts withNewRow;
    };
    // The first case lists type 03 for branch 0001, so its code and description are put in
    // TIPOOPERAC before the screen opens.
    database() << "INSERT INTO TIPOOPERAC (CDTIPOOPER, NMTIPOOPER, IDENTRSAIDOP) VALUES ('03', 'Devolução', 'E')";
    TfrmParamZTA& form = openScreen();
    for (const Case& c :
         {Case{"tshAna", &TfrmParamZTA::cdsTipoOperAna, "CDTIPOOPER", "TIPOOPERANA", {"0001", 2.0, "03"}, {"01", "03"}},
          Case{"tbsRel",
               &TfrmParamZTA::cdsPermiRel,
               "CDRELATORIO",
               "PERMIREL",
               {"0001", "REL00002", "02", "1", "Laudo"},
               {"REL00001", "REL00002"}}}) {
        SCOPED_TRACE(c.page);
        // Showing another page first makes the later selectPage a real entry. The row is stored in
        // between, out of the form's sight.
        user().selectPage("tshParametros");
        server::schema::insert(database(), c.table, c.newRow);

        user().selectPage(c.page);
        EXPECT_EQ(column(*(form.*c.dataSet), c.field), c.withNewRow);

        // The dataset holds the rows of 0001 at this point, so an empty list proves that the entry
        // read again for 0002 and kept nothing.
        chooseBranch("0002");
        user().selectPage(c.page);
        EXPECT_TRUE((form.*c.dataSet)->isEmpty());
        // The next case stores its row for 0001 and expects to see it, so the branch goes back
        // before the loop continues.
        chooseBranch("0001");
    }
}

TEST_F(PageModes, EnteringTheControlRecordPagesAppliesItsRules) {
    TfrmParamZTA& form = openScreen();
    user().selectPage("tshPermissao");
    // Delete has to be on here, on the list page; otherwise finding it off below would not show
    // that entering the page switched it.
    ASSERT_TRUE(form.sbtExcluir->enabled());

    for (const char* page : {"tshParametros", "tshReanalise"}) {
        SCOPED_TRACE(page);
        user().selectPage(page);
        EXPECT_FALSE(form.sbtExcluir->enabled());
        EXPECT_FALSE(form.sbtIncluir->enabled());
        EXPECT_TRUE(form.sbtAlterar->enabled());
        // Back to the list's rules, so the second page is also entered with delete on instead of
        // inheriting the state the first page set.
        user().selectPage("tshPermissao");
    }
}

// Nothing is confirmed here: the page change itself posts the edit. Unlike a confirmed post, which
// ends on tshAna, this one must let the user arrive at the page chosen.
TEST_F(PageModes, LeavingAPageWithAPendingControlRecordEditPostsIt) {
    TfrmParamZTA& form = openScreen();
    user().click("sbtAlterar");
    user().fill("dbeNrDiaMinQua", "7");

    user().selectPage("tshPermissao");

    EXPECT_EQ(form.pgcPadrao->activePage(), form.tshPermissao);
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    EXPECT_EQ(form.cdsControle->fieldByName("NRDIAMINQUA").asString(), "7");
}

// Two kinds of pending work on one page end differently when it is left. The new row belongs to
// cdsTipoOperAna and is posted; DBCheckBox2 belongs to cdsControle, whose edit stays open until a
// confirm, a cancel or a later page change settles it.
TEST_F(PageModes, LeavingTheAnalysisPagePostsTheNewOperationTypeButNotAFlagEdit) {
    // An entry type the branch does not list yet: a listed one is refused as a duplicate.
    server::schema::insert(database(), "TIPOOPERAC", {"03", "Devolução", "E"});
    TfrmParamZTA& form = openScreen();
    user().selectPage("tshAna");
    user().click("sbtIncluir");
    form.dbgOper->userTypeText("03");

    user().selectPage("tshReanalise");
    EXPECT_EQ(form.cdsTipoOperAna->state(), DataSetState::Browse);
    EXPECT_EQ(column(*form.cdsTipoOperAna, "CDTIPOOPER"), (Texts{"01", "03"}));

    user().selectPage("tshAna");
    user().click("DBCheckBox2");
    // The click alone puts the control record into edit, without sbtAlterar. If it did not, the
    // same check after the page change would say nothing about leaving the page.
    ASSERT_EQ(form.cdsControle->state(), DataSetState::Edit);
    user().selectPage("tshReanalise");
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
}

// The edit survives the way from tshAna to tshPermissao and is posted on the way from tshPermissao
// to tshParametros. The branch field must stay closed for exactly that stretch.
TEST_F(PageModes, AFlagEditLeftPendingKeepsTheBranchLockedOnTheListPage) {
    // Entering the branch field closes the control record: while a flag edit of the "Análise"
    // page is pending, the list's rules must not open the branch panel, or that edit is lost.
    TfrmParamZTA& form = openScreen();
    user().selectPage("tshAna");
    user().click("DBCheckBox2");
    ASSERT_EQ(form.cdsControle->state(), DataSetState::Edit);
    user().selectPage("tshPermissao");
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
    EXPECT_FALSE(form.medFilial->effectivelyEnabled());
    EXPECT_TRUE(form.sbtIncluir->enabled());  // the list's own commands still follow its rules

    user().selectPage("tshParametros");  // leaving the list page posts the pending edit
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    EXPECT_TRUE(form.medFilial->effectivelyEnabled());
}

// Unlike the new operation type of tshAna, an unsaved row of these two pages is thrown away when
// the page is left. The cases cover a new row in each grid and a change to a stored report row.
TEST_F(PageModes, LeavingAPermissionPageDropsItsUnsavedRow) {
    struct Case {
        const char* page;
        const char* command;
        vcl::ClientDataSet* TfrmParamZTA::*dataSet;
        const char* field;
        // What the column must show after leaving, which is also what it held before the command:
        // one value more or another text means the row was posted.
        Texts stored;
    };
    TfrmParamZTA& form = openScreen();
    for (const Case& c :
         {Case{"tshPermissao", "sbtIncluir", &TfrmParamZTA::cdsPermissoes, "IDAUTGRUPOP", {"CANA"}},
          Case{"tbsRel", "sbtIncluir", &TfrmParamZTA::cdsPermiRel, "CDRELATORIO", {"REL00001"}},
          Case{"tbsRel", "sbtAlterar", &TfrmParamZTA::cdsPermiRel, "DSINFOREL", {"Certificado de análise"}}}) {
        SCOPED_TRACE(std::string(c.page) + " " + c.command);
        user().selectPage(c.page);
        // The grid follows from the dataset: cdsPermiRel is typed into dbgRel, and whatever else
        // into dbgPermissao. A case with a third dataset needs its own grid chosen here.
        vcl::DBGrid& grid = c.dataSet == &TfrmParamZTA::cdsPermiRel ? *form.dbgRel : *form.dbgPermissao;
        user().click(c.command);
        grid.userTypeText("X");

        user().selectPage("tshParametros");

        EXPECT_EQ(form.pgcPadrao->activePage(), form.tshParametros);
        EXPECT_EQ((form.*c.dataSet)->state(), DataSetState::Browse);
        EXPECT_EQ(column(*(form.*c.dataSet), c.field), c.stored);
        // With the row dropped, nothing holds the branch any longer, and the toolbar is back to
        // the control record's rules: alter on, confirm off.
        EXPECT_TRUE(user().usable("medFilial"));
        EXPECT_FALSE(form.sbtConfirmar->enabled());
        EXPECT_TRUE(form.sbtAlterar->enabled());
    }
}

// One confirm button serves two datasets. The first half saves a new operation type and must leave
// the control record alone; the second saves a flag and must leave the list alone.
TEST_F(PageModes, ConfirmOnTheAnalysisPageSavesWhatWasEdited) {
    // An entry type the branch does not list yet: a listed one is refused as a duplicate.
    server::schema::insert(database(), "TIPOOPERAC", {"03", "Devolução", "E"});
    TfrmParamZTA& form = openScreen();
    user().selectPage("tshAna");

    user().click("sbtIncluir");
    form.dbgOper->userTypeText("03");
    user().click("sbtConfirmar");
    EXPECT_EQ(form.cdsTipoOperAna->state(), DataSetState::Browse);
    EXPECT_EQ(form.cdsTipoOperAna->recordCount(), 2);
    // Type 01 plus the new 03 makes the two records above; the control record had no edit, so the
    // confirm must not have given it a change.
    EXPECT_EQ(form.cdsControle->changeCount(), 0);
    EXPECT_FALSE(form.sbtConfirmar->enabled());
    EXPECT_TRUE(form.sbtIncluir->enabled());

    user().click("DBCheckBox2");
    // Taken before the second confirm and compared after it, so the test asks only that saving the
    // flag leaves the list's pending changes as they were, whatever their number.
    const int operationChanges = form.cdsTipoOperAna->changeCount();
    user().click("sbtConfirmar");
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    // DBCheckBox2 turned the field from N to S; the cancel test below starts from the same N.
    EXPECT_EQ(form.cdsControle->fieldByName("IDPARCMATPRIMA").asString(), "S");
    EXPECT_EQ(form.cdsTipoOperAna->changeCount(), operationChanges);
    EXPECT_FALSE(form.sbtConfirmar->enabled());
}

// No answer is queued before the cancel, and the empty message list proves no question came up.
// Cancelling a new authorisation row, by contrast, is answered with mrYes in that page's tests.
TEST_F(PageModes, CancelOnTheAnalysisPageDropsAFlagEditWithoutAsking) {
    TfrmParamZTA& form = openScreen();
    user().selectPage("tshAna");
    user().click("DBCheckBox2");

    user().click("sbtCancelar");

    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    EXPECT_EQ(form.cdsControle->fieldByName("IDPARCMATPRIMA").asString(), "N");
    EXPECT_TRUE(messages(dialogs).empty());
    EXPECT_FALSE(form.sbtCancelar->enabled());
}

// Each case gets one message though both rules could object: in the first, branch 0001 also lists
// operation type 01, yet only the control branch is reported. So the control branch is checked
// first, and the second case has to satisfy that rule to reach the next one.
TEST_F(PageModes, UnifiedAnalysisControlRefusesConfirmUntilItsRulesHold) {
    struct Case {
        const char* controlBranchRecord;  // the control branch's own record, or none
        const char* message;
    };
    // Branch 0001 now uses unified control under 00AB. The screen is opened after this in each
    // pass, so the flag comes from the database and is not part of the user's edit.
    database() << "UPDATE CONTROLECQ SET IDUTILCONTANAUNI = 'S', CDFILICONTANAUNI = '00AB' WHERE CDFILIAL = '0001'";
    for (const Case& c : {Case{"S", "Flial parametrizada já esta relacionada como filial de controle."},
                          Case{nullptr,
                               "Não deverá possuir tipo de operação para geração de análise caso utilize controle de "
                               "análise unificado."}}) {
        SCOPED_TRACE(c.message);
        // The first case leaves a record for 00AB behind; without this the second case would meet
        // the first rule again.
        database() << "DELETE FROM CONTROLECQ WHERE CDFILIAL = '00AB'";
        // Only whether the pointer is null counts; the S of the new record is written in the
        // statement itself.
        if (c.controlBranchRecord)
            database() << "INSERT INTO CONTROLECQ (CDFILIAL, IDUTILCONTANAUNI) VALUES ('00AB', 'S')";
        TfrmParamZTA& form = openScreen();
        dialogs.clearShown();
        user().selectPage("tshAna");
        ASSERT_TRUE(form.dbcIdUtilCtrlAnalUni->checked());
        // Confirm needs a pending edit. This flag supplies one without touching the two fields the
        // rules look at.
        user().click("DBCheckBox2");

        user().click("sbtConfirmar");

        EXPECT_EQ(messages(dialogs), Texts{c.message});
        EXPECT_EQ(user().focused(), "dbcIdUtilCtrlAnalUni");
        // A refusal keeps the edit open with the focus on the flag to correct, and confirm stays
        // on for another try.
        EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
        EXPECT_TRUE(form.sbtConfirmar->enabled());
        user().answer(vcl::mrYes);  // closing discards the refused edit
        closeScreen();
    }
}

// The switch to "Análise" that follows a post of the control record runs no page handler; the
// page still shows the operation types of the branch chosen, read only when the list held is not.
class DirectSwitch : public ScreenTest {
protected:
    // Branch 0002 gets a control record and a list of its own, 03 and 04, while 0001 lists 01. No
    // code is shared, so a list held for the wrong branch shows at once.
    DirectSwitch() {
        server::schema::insert(database(), "TIPOOPERAC", {"03", "Devolução", "E"});
        server::schema::insert(database(), "TIPOOPERAC", {"04", "Transferência recebida", "E"});
        // Copying through a temporary table changes the branch without naming the other columns.
        // The copy keeps the 3 days of 0001, which the failed-read test expects to find unchanged.
        database() << "CREATE TEMP TABLE copied AS SELECT * FROM CONTROLECQ WHERE CDFILIAL = '0001'";
        database() << "UPDATE copied SET CDFILIAL = '0002'";
        database() << "INSERT INTO CONTROLECQ SELECT * FROM copied";
        server::schema::insert(database(), "TIPOOPERANA", {"0002", 1.0, "03"});
        server::schema::insert(database(), "TIPOOPERANA", {"0002", 2.0, "04"});
    }
    // The user types into the days box and confirms on the "Controle de Qualidade" page.
    void confirmAnEdit(const char* days) {
        if (form().pgcPadrao->activePage() != form().tshParametros) user().selectPage("tshParametros");
        // There is no click on sbtAlterar: filling the box is enough to start the edit.
        user().fill("dbeNrDiaMinQua", days);
        // Cleared just before the confirm, so busyKinds and messages tell only what the confirm
        // itself put up.
        dialogs.clearShown();
        user().click("sbtConfirmar");
    }
    // Messages share this log and are skipped. The order is kept, so {6, 1} also proves that the
    // read came before the save.
    std::vector<int> busyKinds() const {
        std::vector<int> kinds;
        for (const vcl::ShownDialog& d : dialogs.shown())
            if (d.kind == vcl::ShownDialog::Kind::BusyShow) kinds.push_back(d.busyKind);
        return kinds;
    }
};

TEST_F(DirectSwitch, ThePageShowsTheChosenBranchsListReadOnlyWhenTheListHeldIsNot) {
    struct Case {
        const char* name;
        std::function<void()> before;  // what the user did since opening the screen on 0001
        const char* branch;
        Texts codes;
        std::vector<int> busyKinds;  // 6 for the read, 1 for the save
    };
    // Each pass saves another number: 1 for branch 0001, 2 for 0002, then 3 for 0001. The database
    // lives on between passes, so a value left by an earlier one cannot satisfy the check.
    int edits = 0;
    for (const Case& c : {
             Case{"never read", [] {}, "0001", {"01"}, {6, 1}},
             Case{"read for another branch",
                  [this] {
                      user().selectPage("tshAna");
                      chooseBranch("0002");
                  },
                  "0002",
                  {"03", "04"},
                  {6, 1}},
             // Not read again: a row stored meanwhile by another screen is not shown yet.
             Case{"read for this branch",
                  [this] {
                      user().selectPage("tshAna");
                      // This row stays in the database. A case that reads the list of 0001
                      // afterwards would get 01 and 03, so "never read", which expects 01 alone,
                      // has to run before it.
                      server::schema::insert(database(), "TIPOOPERANA", {"0001", 2.0, "03"});
                  },
                  "0001",
                  {"01"},
                  {1}},
         }) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so a list held by the previous one cannot count as read.
        TfrmParamZTA& form = openScreen();
        c.before();
        const std::string days = std::to_string(++edits);

        confirmAnEdit(days.c_str());

        EXPECT_TRUE(messages(dialogs).empty());
        EXPECT_EQ(storedControl("NRDIAMINQUA", c.branch), days);
        EXPECT_EQ(form.pgcPadrao->activePage(), form.tshAna);
        EXPECT_EQ(column(*form.cdsTipoOperAna, "CDTIPOOPER"), c.codes);
        EXPECT_EQ(busyKinds(), c.busyKinds);
        EXPECT_FALSE(dialogs.busyShowing());
        // The control record's rules, not the list's: alter on, delete off.
        EXPECT_TRUE(form.sbtAlterar->enabled());
        EXPECT_FALSE(form.sbtExcluir->enabled());
        EXPECT_FALSE(form.sbtConfirmar->enabled());
        closeScreen();
    }
}

// The list of 0001 is held first, then the page is reached through the post for 0002. Had it kept
// the old rows, the delete key would act on a row of 0001.
TEST_F(DirectSwitch, AnotherBranchsRowIsNeverDeletedFromThePage) {
    TfrmParamZTA& form = openScreen();
    user().selectPage("tshAna");
    chooseBranch("0002");
    confirmAnEdit("8");

    // Rows count from 1 here, so row 2 of the list 03, 04 is type 04.
    form.dbgOper->userSelectCell(2, 0);
    // Queued before the key press, because the question comes up inside that call.
    user().answer(vcl::mrOk);
    form.dbgOper->userPressKey(vcl::GridKey::Delete, true);

    // Read from the table for both branches, each code with its branch in front, so a deletion in
    // the wrong one cannot pass unseen.
    soci::rowset<std::string> rows = database().prepare
                                     << "SELECT CDFILIAL || ':' || CDTIPOOPER FROM TIPOOPERANA ORDER BY CDFILIAL, "
                                        "CDTIPOOPER";
    EXPECT_EQ(Texts(rows.begin(), rows.end()), (Texts{"0001:01", "0002:03"}));
}

TEST_F(DirectSwitch, AFailedReadOfAnotherBranchsListLeavesItEmpty) {
    struct Case {
        const char* how;
        std::function<void()> show;
        DataSetState record;  // the control record afterwards
    };
    ScriptedServer& server = scriptServer();
    for (const Case& c : {
             // The read is a step of the post: the post stops, the edit stays for another try.
             Case{"post", [this] { confirmAnEdit("8"); }, DataSetState::Edit},
             Case{"entering the page", [this] { user().selectPage("tshAna"); }, DataSetState::Browse},
         }) {
        SCOPED_TRACE(c.how);
        TfrmParamZTA& form = openScreen();
        // Reads the list of 0001 while the server still answers. Without rows already held, an
        // empty list after the failure would prove nothing.
        user().selectPage("tshAna");
        user().selectPage("tshParametros");
        chooseBranch("0002");
        server.fail("GetTipoOperAna", "Servidor ocupado.");
        dialogs.clearShown();

        c.show();

        EXPECT_EQ(messages(dialogs), Texts{"Servidor ocupado."});
        // The page is showing in both cases, so rows kept from 0001 would stand there under branch
        // 0002.
        EXPECT_EQ(form.pgcPadrao->activePage(), form.tshAna);
        EXPECT_TRUE(form.cdsTipoOperAna->isEmpty());
        EXPECT_FALSE(form.sbtExcluir->enabled());
        EXPECT_EQ(form.cdsControle->state(), c.record);
        EXPECT_EQ(form.sbtConfirmar->enabled(), c.record == DataSetState::Edit);
        // The 8 typed in the post case must not have reached the database: the failed read comes
        // before the save.
        EXPECT_EQ(storedControl("NRDIAMINQUA", "0002"), "3");
        EXPECT_FALSE(dialogs.busyShowing());
        // The next case has to read the list of 0001 in its own setup, so the failure is lifted
        // before the loop goes on.
        server.pass("GetTipoOperAna");
        if (c.record == DataSetState::Edit) user().answer(vcl::mrYes);  // closing discards the edit
        closeScreen();
    }
}

}  // namespace
