// Opening the screen through IniProc, creating, activating and closing the form.
#include <functional>

#include "cli_ZTA07300.h"
#include "host/Settings.h"
#include "LocalCacheCopies.h"
#include "host/data/DataModule.h"
#include "harness/ScreenTest.h"
#include "schema/Schema.h"
#include "vcl/Application.h"
#include "vcl/Edit.h"
#include "vcl/PageControl.h"
#include "host/forms/ButtonFlat.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBGrid.h"

using namespace zta07300::testing;

namespace {

// Counts the forms among the application's components instead of trusting the exported pointer, so
// a second form that the pointer no longer names would still show up.
int screensOpen() {
    int count = 0;
    for (vcl::Component* component : vcl::application().components())
        if (dynamic_cast<TfrmParamZTA*>(component)) ++count;
    return count;
}

using Texts = std::vector<std::string>;

class Lifecycle : public ScreenTest {
protected:
    // Read straight from the database, not from the screen's data set, so an unsaved row does not
    // appear; the ordering keeps the comparison stable.
    Texts storedOperationTypes() {
        soci::rowset<std::string> rows = database().prepare
                                         << "SELECT CDTIPOOPER FROM TIPOOPERANA WHERE CDFILIAL = '0001' ORDER BY 1";
        return Texts(rows.begin(), rows.end());
    }
};

TEST_F(Lifecycle, CreationConnectsLoadsTheHostBranchAndShowsTheFirstPage) {
    TfrmParamZTA& form = openScreen();

    EXPECT_TRUE(form.visible());
    EXPECT_EQ(form.caption(), "Parâmetros do Controle de Qualidade");
    EXPECT_TRUE(boIdCriado());
    // Polled, because the server may count the connections a little later than the screen opens
    // them.
    EXPECT_TRUE(eventually([&] { return realServer().openConnections() == 3; }));
    EXPECT_EQ(form.medFilial->text(), "0001");
    EXPECT_EQ(form.edtFilial->text(), "Matriz");
    EXPECT_FALSE(form.edtFilial->enabled());  // display only, whatever the toolbar rules did
    EXPECT_EQ(column(*form.cdsControle, "NMQUIMICO"), std::vector<std::string>{"Ana Química"});
    EXPECT_EQ(column(*form.cdsControlEstq, "IDUTILALMOX"), std::vector<std::string>{"S"});
    EXPECT_EQ(column(*form.cdsConsAgenda, "SITUACAOCONSUL"), std::vector<std::string>{"Ativo"});
    EXPECT_EQ(column(*form.cdsPermiRel, "CDRELATORIO"), std::vector<std::string>{"REL00001"});
    // The operation types and the authorisations wait until their page is shown.
    EXPECT_FALSE(form.cdsTipoOperAna->active());
    EXPECT_FALSE(form.cdsPermissoes->active());
    EXPECT_EQ(form.pgcPadrao->activePage(), form.tshParametros);
    EXPECT_TRUE(form.sbtModelo->enabled());
    EXPECT_NE(host::LocalCacheCopies::of(host::dtmDBGeral().localCache(), "TIPOOPERAC"), nullptr);
    EXPECT_FALSE(dialogs.busyShowing());
    EXPECT_TRUE(messages(dialogs).empty());
}

TEST_F(Lifecycle, SecondIniProcShowsTheOneFormAgainInNormalWindowState) {
    TfrmParamZTA& first = openScreen();
    user().selectPage("tshReanalise");
    // Page and window state are both changed first: the page must survive the second IniProc,
    // which shows that the form was not rebuilt, while the minimized state must not.
    first.setWindowState(vcl::WindowState::Minimized);

    openScreen();

    EXPECT_EQ(frmParamZTA(), &first);
    EXPECT_EQ(screensOpen(), 1);
    EXPECT_EQ(first.windowState(), vcl::WindowState::Normal);
    EXPECT_EQ(first.pgcPadrao->activePage(), first.tshReanalise);
    EXPECT_EQ(vcl::screen().cursor(), vcl::Cursor::Default);
}

TEST_F(Lifecycle, AfterCloseIniProcMakesAFreshConnectedFormOnTheHostBranch) {
    openScreen();
    // Moving to 0002 before closing makes the later check meaningful: a fresh form showing 0001
    // took its branch from the host and kept nothing from the closed one.
    user().fill("medFilial", "0002");
    user().pressTab();
    ASSERT_EQ(form().edtFilial->text(), "Filial Norte");

    closeScreen();
    EXPECT_FALSE(boIdCriado());
    EXPECT_EQ(frmParamZTA(), nullptr);
    // The count must fall to zero first; otherwise the three connections expected at the end could
    // include some left over from the closed form.
    EXPECT_TRUE(eventually([&] { return realServer().openConnections() == 0; }));

    TfrmParamZTA& fresh = openScreen();
    EXPECT_EQ(screensOpen(), 1);
    EXPECT_EQ(fresh.medFilial->text(), "0001");
    EXPECT_EQ(fresh.edtFilial->text(), "Matriz");
    EXPECT_EQ(column(*fresh.cdsControle, "CDFILIAL"), std::vector<std::string>{"0001"});
    EXPECT_TRUE(eventually([&] { return realServer().openConnections() == 3; }));
}

// Each case closes the same form twice, first answering No and then Yes. After No the edit must
// still be pending on the screen; after Yes the form is gone and the database holds what it held
// before the change.
TEST_F(Lifecycle, ClosingWithAnUnsavedEditAsksAndOnlyYesDiscardsIt) {
    struct Case {
        const char* name;
        std::function<void(TfrmParamZTA&)> change;
        std::function<void()> close;
        // What the screen holds while it stays open.
        const char* costSharing;
        bool inserting;  // an operation type
    };
    // The fixture has operation types 01 and 02 only, and branch 0001 already uses one of them, so
    // a third is added for the user to type as a new row.
    server::schema::insert(database(), "TIPOOPERAC", {"03", "Devolução", "E"});
    const auto tickCostSharing = [this](TfrmParamZTA&) { user().click("dbcRateiaCusto"); };
    const auto typeOperationType = [this](TfrmParamZTA& form) {
        user().selectPage("tshAna");
        user().click("sbtIncluir");
        // Typed but not confirmed, which leaves the operation type data set in Insert when the
        // window is closed.
        form.dbgOper->userTypeText("03");
    };
    for (const Case& c : {
             // The first two cases make the same change but close by different routes, the button
             // and the window, and both must ask.
             Case{"box ticked, Fechar", tickCostSharing, [this] { user().click("sbtFechar"); }, "S", false},
             Case{"box ticked, window closed", tickCostSharing, [this] { closeScreen(); }, "S", false},
             Case{"operation type typed, window closed", typeOperationType, [this] { closeScreen(); }, "N", true},
         }) {
        SCOPED_TRACE(c.name);
        TfrmParamZTA& form = openScreen();
        c.change(form);
        // Drops the messages shown so far, so the comparison below sees just the question asked on
        // closing.
        dialogs.clearShown();

        // The answer is queued before closing because the question comes up inside the close call.
        user().answer(vcl::mrNo);
        c.close();
        ASSERT_EQ(frmParamZTA(), &form);
        EXPECT_TRUE(form.visible());
        EXPECT_EQ(messages(dialogs), Texts{"Existem alterações não gravadas. Deseja fechar e descartá-las?"});
        EXPECT_TRUE(form.sbtConfirmar->enabled());
        // The ticked box reads S while the edit is pending; in the operation type case the control
        // record was not touched and keeps its stored N.
        EXPECT_EQ(form.cdsControle->fieldByName("IDRATEIACUSTO").asString(), c.costSharing);
        EXPECT_EQ(form.cdsTipoOperAna->state() == vcl::DataSetState::Insert, c.inserting);

        user().answer(vcl::mrYes);
        c.close();
        EXPECT_EQ(frmParamZTA(), nullptr);
        // Checked in the database for both kinds of change: the tick is not stored, so the flag is
        // still N, and 03 did not join 01.
        EXPECT_EQ(storedControl("IDRATEIACUSTO"), "N");
        EXPECT_EQ(storedOperationTypes(), Texts{"01"});
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

TEST_F(Lifecycle, ClosingAfterTheEditIsSavedAsksNothing) {
    openScreen();
    // The same tick as in the discard cases, but confirmed, so closing finds nothing pending and
    // the stored flag changes from N to S.
    user().click("dbcRateiaCusto");
    user().click("sbtConfirmar");
    dialogs.clearShown();

    closeScreen();

    EXPECT_EQ(frmParamZTA(), nullptr);
    EXPECT_TRUE(messages(dialogs).empty());
    EXPECT_EQ(storedControl("IDRATEIACUSTO"), "S");
}

TEST_F(Lifecycle, ClosingWithNothingLoadedStillDisconnects) {
    // Set before the screen opens, because the form loads the host's branch while it is being
    // created.
    host::hostSettings().branch = "9999";
    openScreen();
    ASSERT_FALSE(form().cdsControle->active());
    // The connections exist although no branch was loaded, so closing has to release them without
    // relying on an open control record.
    ASSERT_TRUE(eventually([&] { return realServer().openConnections() == 3; }));

    closeScreen();

    EXPECT_TRUE(eventually([&] { return realServer().openConnections() == 0; }));
}

TEST_F(Lifecycle, UnknownHostBranchOpensTheFormWithItsMessageAndNothingLoaded) {
    host::hostSettings().branch = "9999";

    TfrmParamZTA& form = openScreen();

    EXPECT_TRUE(form.visible());
    // Exactly one message is expected: the failed branch load must not set off further errors from
    // the data sets that stayed closed.
    EXPECT_EQ(messages(dialogs), std::vector<std::string>{"Filial não cadastrada."});
    EXPECT_EQ(user().focused(), "medFilial");
    EXPECT_FALSE(form.cdsControle->active());
    EXPECT_FALSE(form.cdsPermiRel->active());
    EXPECT_EQ(form.edtFilial->text(), "");
}

TEST_F(Lifecycle, PickListsHoldTheAuthorisationTypesAndTheSituationsInOrder) {
    TfrmParamZTA& form = openScreen();

    // Finds the column by its field name, so the test does not depend on where the column stands
    // in the grid.
    const auto pickList = [](vcl::DBGrid& grid, const char* field) {
        return grid.column(grid.columnOf(field)).pickList();
    };
    // Compared as whole lists, so a missing, extra or moved entry fails as well as a changed text.
    EXPECT_EQ(pickList(*form.dbgPermissao, "IDAUTGRUPOP"),
              (std::vector<std::string>{"Conclusão de Análise", "Alteração da Análise Concluída",
                                        "Auditoria no Perfil de Análise",
                                        "Exclusão de Análises não concluídas geradas por NF",
                                        "Inclusão/Exclusão de itens em análises não concluídas"}));
    EXPECT_EQ(pickList(*form.dbgRel, "IDSITANALISE"),
              (std::vector<std::string>{"Quarentena", "Aprovado", "Reprovado"}));
}

}  // namespace
