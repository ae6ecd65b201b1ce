// The report-permission page: rows of the branch inserted, deleted and changed in their
// description, each post checked against the server and saved at once.
#include "permissions_fixture.h"
#include "vcl/PageControl.h"

using namespace zta07300::testing;

namespace {

using vcl::DataSetState;

// Types rows into the report grid, confirms or deletes them through the toolbar, and compares the
// messages, the form's data set and the PERMIREL table. The tests start from the one stored row in
// kStored, so a refused action must leave exactly that row. Rows are typed after openPage, and a
// scripted server is installed before it.
class ReportPermissions : public PermissionsTest {
protected:
    TfrmParamZTA& openPage() { return PermissionsTest::openPage("tbsRel"); }
    // Report, description, group, situation: the grid's order.
    void typeNewRow(const Texts& cells) { PermissionsTest::typeNewRow(*form().dbgRel, cells); }
    // Written as storedReportPermissions builds it: branch, report, group, situation, description.
    // The grid has the description second, so the typed cells and this text differ in order.
    const std::string kStored = "0001 REL00001 01 2 Certificado de análise";
};

TEST_F(ReportPermissions, ANewRowIsSavedForTheBranchShown) {
    TfrmParamZTA& form = openPage();

    // The branch is not among the cells; the saved row gets "0001" from the page. Leaving the
    // group column pads "2" to "02", while "r" is still in the editor when the row is confirmed
    // and is saved as 3.
    typeNewRow({"REL2", "Laudo de reprovação", "2", "r"});
    EXPECT_EQ(form.cdsPermiRel->fieldByName("CDGRUPOOPER").asString(), "02");
    EXPECT_EQ(form.cdsPermiRel->fieldByName("DSGRUPOPER").asString(), "Expedição");
    user().click("sbtConfirmar");

    EXPECT_TRUE(messages(dialogs).empty());
    EXPECT_EQ(form.cdsPermiRel->state(), DataSetState::Browse);
    EXPECT_EQ(form.cdsPermiRel->changeCount(), 0);
    EXPECT_EQ(storedReportPermissions(), (Texts{kStored, "0001 REL2 02 3 Laudo de reprovação"}));
    // The save is the one step with a busy animation here; no numbering precedes it as on the
    // authorisation page.
    EXPECT_EQ(busyKindsShown(), std::vector<int>{1});
    EXPECT_FALSE(dialogs.busyShowing());
}

TEST_F(ReportPermissions, APostMissingAPartOrRepeatingARowIsRefusedWithTheFocusOnIt) {
    struct Case {
        Texts cells;
        const char* message;
        const char* focusedField;
    };
    TfrmParamZTA& form = openPage();
    // In the fourth case the typing stops in the group column, so the situation is never entered.
    // The last case repeats the stored row with "1" read as "01" and "a" as 2; its different
    // description, "Outro", does not make it a new row.
    for (const Case& c : {
             Case{{"", "Laudo", "1", "q"}, "Código do Relatório deve ser informado.", "CDRELATORIO"},
             Case{{"REL2", "Laudo", "", "q"}, "Grupo de Operadores deve ser informado.", "CDGRUPOOPER"},
             Case{{"REL2", "", "1", "q"}, "Descrição deve ser informada.", "DSINFOREL"},
             Case{{"REL2", "Laudo", "1"}, "Situação da Análise deve ser informada.", "IDSITANALISE"},
             // The stored row's report, group and situation for this branch.
             Case{{"REL00001", "Outro", "1", "a"},
                  "Relatório já cadastrado para o Grupo de Operadores neste tipo de processo.",
                  "CDRELATORIO"},
         }) {
        SCOPED_TRACE(c.message);
        typeNewRow(c.cells);
        // The messages compared below must come from the post alone.
        dialogs.clearShown();

        user().click("sbtConfirmar");

        EXPECT_EQ(messages(dialogs), Texts{c.message});
        EXPECT_EQ(form.cdsPermiRel->state(), DataSetState::Insert);
        EXPECT_EQ(focusedColumn(*form.dbgRel), c.focusedField);
        EXPECT_EQ(storedReportPermissions(), Texts{kStored});
        // The refused row is still in Insert, and cancelling it asks a question that needs this
        // answer.
        user().answer(vcl::mrYes);
        user().click("sbtCancelar");
    }
}

TEST_F(ReportPermissions, AnUnknownGroupIsRefusedWhenItsColumnIsLeft) {
    TfrmParamZTA& form = openPage();
    typeNewRow({"REL2", "Laudo", "7"});

    // The typing ended in the group column, so this Tab leaves it and triggers the check.
    user().pressTab();

    EXPECT_EQ(messages(dialogs), Texts{"Grupo de operadores não cadastrado."});
    EXPECT_EQ(focusedColumn(*form.dbgRel), "CDGRUPOOPER");
    // The code is padded before it is looked up, and the refused value stays in the field to be
    // corrected.
    EXPECT_EQ(form.cdsPermiRel->fieldByName("CDGRUPOOPER").asString(), "07");
    EXPECT_EQ(form.pgcPadrao->activePage(), form.tbsRel);
    EXPECT_EQ(form.cdsPermiRel->state(), DataSetState::Insert);
}

TEST_F(ReportPermissions, ADescriptionTypedIntoAStoredRowIsSaved) {
    TfrmParamZTA& form = openPage();
    // Row 1, column 1 is the description, the one column that can be edited on a stored row.
    form.dbgRel->userSelectCell(1, 1);
    form.dbgRel->userTypeText("Laudo final");
    // Typing alone puts the row into Edit, without the change button. The rest of the test has no
    // meaning otherwise, hence the assertion.
    ASSERT_EQ(form.cdsPermiRel->state(), DataSetState::Edit);

    user().click("sbtConfirmar");

    EXPECT_TRUE(messages(dialogs).empty());
    EXPECT_EQ(form.cdsPermiRel->state(), DataSetState::Browse);
    EXPECT_EQ(storedReportPermissions(), Texts{"0001 REL00001 01 2 Laudo final"});
}

// Insert, change and delete are refused in turn on the same screen. After each one the list must
// again equal the stored row, or the next step would start from wrong data.
TEST_F(ReportPermissions, ARefusedSaveLeavesTheListAsStored) {
    ScriptedServer& server = scriptServer();
    TfrmParamZTA& form = openPage();
    // One call covers all three steps, since the failure stays in force.
    server.fail("SetPermiRel", "Tabela PERMIREL bloqueada.");
    const std::string failure = "Tabela PERMIREL bloqueada.";

    typeNewRow({"REL2", "Laudo", "2", "q"});
    user().click("sbtConfirmar");
    EXPECT_EQ(messages(dialogs), Texts{failure});
    EXPECT_EQ(column(*form.cdsPermiRel, "CDRELATORIO"), Texts{"REL00001"});

    dialogs.clearShown();
    user().click("sbtAlterar");
    // No cell is selected first, so this relies on the change button leaving the selection on a
    // column that accepts typing.
    form.dbgRel->userTypeText("Laudo final");
    user().click("sbtConfirmar");
    EXPECT_EQ(messages(dialogs), Texts{failure});
    // The old description is back, so the refused edit was undone in the list as well.
    EXPECT_EQ(column(*form.cdsPermiRel, "DSINFOREL"), Texts{"Certificado de análise"});

    dialogs.clearShown();
    user().answer(vcl::mrYes);
    user().click("sbtExcluir");
    // The question counts as a message too, so it precedes the failure in the list.
    EXPECT_EQ(messages(dialogs), (Texts{"Confirma a exclusão do registro?", failure}));
    EXPECT_EQ(column(*form.cdsPermiRel, "CDRELATORIO"), Texts{"REL00001"});

    EXPECT_EQ(form.cdsPermiRel->changeCount(), 0);
    EXPECT_EQ(storedReportPermissions(), Texts{kStored});
    EXPECT_FALSE(dialogs.busyShowing());
}

TEST_F(ReportPermissions, ADeleteIsSavedAtOnce) {
    TfrmParamZTA& form = openPage();

    user().answer(vcl::mrYes);
    user().click("sbtExcluir");

    // The fixture's row was the only one, so the list and the table both end up empty.
    EXPECT_TRUE(form.cdsPermiRel->isEmpty());
    EXPECT_EQ(form.cdsPermiRel->changeCount(), 0);
    EXPECT_TRUE(storedReportPermissions().empty());
}

}  // namespace
