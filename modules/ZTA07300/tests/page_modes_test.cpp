// Leaving and entering pages, and confirm and cancel on the "Análise" page.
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

// The list is read once, then a row is written straight into the database, behind the screen. Only
// a new read on entry can show EXCA; a list kept from the first visit would still hold just CANA.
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

TEST_F(PageModes, EnteringTheAnalysisOrReportPageReadsTheListOfTheBranch) {
    // One page with the dataset it shows. newRow is written while another page is showing, and
    // withNewRow is what the field must hold over all rows afterwards. The member pointer lets the
    // same steps run on either dataset.
    struct Case {
        const char* page;
        vcl::ClientDataSet* TfrmParamZTA::*dataSet;
        const char* field;
        const char* table;
        std::vector<wire::Value> newRow;
        Texts withNewRow;
    };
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
        // Moves away before the row is written, so that the selectPage below is a real entry. The
        // report list was already loaded when the screen opened, so REL00002 can only come from a
        // second read.
        user().selectPage("tshParametros");
        server::schema::insert(database(), c.table, c.newRow);

        user().selectPage(c.page);
        EXPECT_EQ(column(*(form.*c.dataSet), c.field), c.withNewRow);

        chooseBranch("0002");
        user().selectPage(c.page);
        EXPECT_TRUE((form.*c.dataSet)->isEmpty());
        // Goes back to the branch that the new rows belong to, so the next case finds its list
        // there.
        chooseBranch("0001");
    }
}

// The permission page has delete enabled, so it is visited before each control record page: a
// button state left over from it would show.
TEST_F(PageModes, EnteringTheControlRecordPagesAppliesItsRules) {
    TfrmParamZTA& form = openScreen();
    user().selectPage("tshPermissao");
    ASSERT_TRUE(form.sbtExcluir->enabled());

    for (const char* page : {"tshParametros", "tshReanalise"}) {
        SCOPED_TRACE(page);
        user().selectPage(page);
        EXPECT_FALSE(form.sbtExcluir->enabled());
        EXPECT_FALSE(form.sbtIncluir->enabled());
        EXPECT_TRUE(form.sbtAlterar->enabled());
        user().selectPage("tshPermissao");
    }
}

// No confirm is clicked: the change of page alone takes the dataset out of edit and keeps the 7.
// The test looks at the form's dataset, not at the stored record.
TEST_F(PageModes, LeavingAPageWithAPendingControlRecordEditPostsIt) {
    TfrmParamZTA& form = openScreen();
    user().click("sbtAlterar");
    user().fill("dbeNrDiaMinQua", "7");

    user().selectPage("tshPermissao");

    EXPECT_EQ(form.pgcPadrao->activePage(), form.tshPermissao);
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    EXPECT_EQ(form.cdsControle->fieldByName("NRDIAMINQUA").asString(), "7");
}

// The page works on two datasets: the operation types in the grid and, through DBCheckBox2, the
// control record. Leaving it posts the first but leaves the second in Edit, so a flag change is
// still pending on the next page.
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
    ASSERT_EQ(form.cdsControle->state(), DataSetState::Edit);
    user().selectPage("tshReanalise");
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
}

// The edit crosses two page changes: leaving tshAna keeps it pending, and leaving tshPermissao
// posts it. The branch field has to be locked in between and open again after.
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

// The first two cases drop a new row, the third a change to an existing one, which has to show its
// old text again. stored holds the fixture's values, so a leftover row or changed text fails the
// comparison.
TEST_F(PageModes, LeavingAPermissionPageDropsItsUnsavedRow) {
    struct Case {
        const char* page;
        const char* command;
        vcl::ClientDataSet* TfrmParamZTA::*dataSet;
        const char* field;
        Texts stored;
    };
    TfrmParamZTA& form = openScreen();
    for (const Case& c :
         {Case{"tshPermissao", "sbtIncluir", &TfrmParamZTA::cdsPermissoes, "IDAUTGRUPOP", {"CANA"}},
          Case{"tbsRel", "sbtIncluir", &TfrmParamZTA::cdsPermiRel, "CDRELATORIO", {"REL00001"}},
          Case{"tbsRel", "sbtAlterar", &TfrmParamZTA::cdsPermiRel, "DSINFOREL", {"Certificado de análise"}}}) {
        SCOPED_TRACE(std::string(c.page) + " " + c.command);
        user().selectPage(c.page);
        vcl::DBGrid& grid = c.dataSet == &TfrmParamZTA::cdsPermiRel ? *form.dbgRel : *form.dbgPermissao;
        user().click(c.command);
        grid.userTypeText("X");

        user().selectPage("tshParametros");

        EXPECT_EQ(form.pgcPadrao->activePage(), form.tshParametros);
        EXPECT_EQ((form.*c.dataSet)->state(), DataSetState::Browse);
        EXPECT_EQ(column(*(form.*c.dataSet), c.field), c.stored);
        // Dropping the row also has to end the editing state of the controls: branch field usable,
        // confirm off, alter on.
        EXPECT_TRUE(user().usable("medFilial"));
        EXPECT_FALSE(form.sbtConfirmar->enabled());
        EXPECT_TRUE(form.sbtAlterar->enabled());
    }
}

// Each confirm has to leave the other dataset alone. First the fixture's one type plus 03 makes 2
// records while the control record shows no changes; then the flag becomes S while the operation
// types keep their change count.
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
    EXPECT_EQ(form.cdsControle->changeCount(), 0);
    EXPECT_FALSE(form.sbtConfirmar->enabled());
    EXPECT_TRUE(form.sbtIncluir->enabled());

    user().click("DBCheckBox2");
    // Taken before the confirm, because only a change in the count matters here, not its value.
    const int operationChanges = form.cdsTipoOperAna->changeCount();
    user().click("sbtConfirmar");
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    EXPECT_EQ(form.cdsControle->fieldByName("IDPARCMATPRIMA").asString(), "S");
    EXPECT_EQ(form.cdsTipoOperAna->changeCount(), operationChanges);
    EXPECT_FALSE(form.sbtConfirmar->enabled());
}

// The flag is back at N, its value before the click, and the empty message list shows that no
// question was asked.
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

// Each case runs into one rule. With 00AB itself marked S, the first message comes. Without a
// record for 00AB that rule is passed, and the operation type the fixture gives 0001 brings the
// second message.
TEST_F(PageModes, UnifiedAnalysisControlRefusesConfirmUntilItsRulesHold) {
    struct Case {
        const char* controlBranchRecord;  // the control branch's own record, or none
        const char* message;
    };
    database() << "UPDATE CONTROLECQ SET IDUTILCONTANAUNI = 'S', CDFILICONTANAUNI = '00AB' WHERE CDFILIAL = '0001'";
    for (const Case& c : {Case{"S", "Flial parametrizada já esta relacionada como filial de controle."},
                          Case{nullptr,
                               "Não deverá possuir tipo de operação para geração de análise caso utilize controle de "
                               "análise unificado."}}) {
        SCOPED_TRACE(c.message);
        // Removes the record a case before may have added, so that each case decides alone whether
        // 00AB has one.
        database() << "DELETE FROM CONTROLECQ WHERE CDFILIAL = '00AB'";
        if (c.controlBranchRecord)
            database() << "INSERT INTO CONTROLECQ (CDFILIAL, IDUTILCONTANAUNI) VALUES ('00AB', 'S')";
        TfrmParamZTA& form = openScreen();
        // Drops what was shown up to now, the case before included, so the comparison below sees
        // only what follows the opening.
        dialogs.clearShown();
        user().selectPage("tshAna");
        ASSERT_TRUE(form.dbcIdUtilCtrlAnalUni->checked());
        // Gives confirm a pending edit to refuse; the dataset must still be in Edit afterwards,
        // with confirm available for another try.
        user().click("DBCheckBox2");

        user().click("sbtConfirmar");

        EXPECT_EQ(messages(dialogs), Texts{c.message});
        EXPECT_EQ(user().focused(), "dbcIdUtilCtrlAnalUni");
        EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
        EXPECT_TRUE(form.sbtConfirmar->enabled());
        closeScreen();
    }
}

}  // namespace
