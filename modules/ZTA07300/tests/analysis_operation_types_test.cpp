// The operation types that generate analyses: inserting a row checked against the database and
// the server, numbering and saving it, deleting, and what a refused or failed step leaves.
#include <functional>

#include "PKG_ZTA07300.h"
#include "cli_ZTA07300.h"
#include "harness/ScreenTest.h"
#include "host/data/ADOIBQuery.h"
#include "host/forms/ButtonFlat.h"
#include "schema/Schema.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBGrid.h"

using namespace zta07300::testing;

namespace {

using Texts = std::vector<std::string>;
using vcl::DataSetState;

// Each test drives the real screen as a user would and then looks in three places: the dataset on
// the form, the rows in the database and the dialogs that were recorded. The helpers open the
// page, type a code and read those places back.
class OperationTypes : public ScreenTest {
protected:
    // With these the database has three entry types, 01, 03 and 04, and one exit type, 02. Only 01
    // is listed for the branch at the start, with number 1.
    OperationTypes() {
        // Besides the fixture's entry type 01 (listed for 0001) and exit type 02.
        server::schema::insert(database(), "TIPOOPERAC", {"03", "Devolução de cliente", "E"});
        server::schema::insert(database(), "TIPOOPERAC", {"04", "Transferência recebida", "E"});
    }

    // Selecting the page reads the list, so rows stored before this call are on the screen and
    // rows stored after it are not. Dialogs from opening are cleared, so a test sees only what it
    // caused.
    TfrmParamZTA& openAnalysisPage() {
        TfrmParamZTA& form = openScreen();
        user().selectPage("tshAna");
        dialogs.clearShown();
        return form;
    }
    // The branch's stored rows as code:number, in number order.
    Texts stored() {
        // Reads the table itself, not the form's dataset, so it shows what was really saved: type
        // 04 with number 5 comes back as "04:5".
        soci::rowset<std::string> rows = database().prepare
                                         << "SELECT CDTIPOOPER || ':' || NRSEQTPOPANA FROM TIPOOPERANA "
                                            "WHERE CDFILIAL = '0001' ORDER BY NRSEQTPOPANA";
        return Texts(rows.begin(), rows.end());
    }
    // Leaves the cursor in the code cell. Whether the test then confirms or presses Tab decides
    // which check sees the code first.
    void typeNewCode(TfrmParamZTA& form, const std::string& code) {
        user().click("sbtIncluir");
        form.dbgOper->userTypeText(code);
    }
    // Tells that a busy display of this kind appeared at some time; busyShowing tells whether one
    // is still up. Tests use both to show that it came and went.
    bool busyKindShown(int kind) const {
        for (const vcl::ShownDialog& d : dialogs.shown())
            if (d.kind == vcl::ShownDialog::Kind::BusyShow && d.busyKind == kind) return true;
        return false;
    }
};

TEST_F(OperationTypes, ANewCodeIsCompletedNumberedSavedAndTheListReadAgain) {
    TfrmParamZTA& form = openAnalysisPage();
    // Stored by another screen after this one read the list.
    server::schema::insert(database(), "TIPOOPERANA", {"0001", 5.0, "04"});

    // One character, confirmed straight from its cell: the check brings it to "03".
    typeNewCode(form, "3");
    // No Tab first: confirm itself has to take the text out of the cell that is still being
    // edited.
    user().click("sbtConfirmar");

    EXPECT_TRUE(messages(dialogs).empty());
    // The new number is 6, one above the 5 stored meanwhile. Counting from the list on the screen,
    // which held only number 1, would have given 2.
    EXPECT_EQ(stored(), (Texts{"01:1", "04:5", "03:6"}));
    // The number just given, kept as text.
    EXPECT_EQ(prx, "6");
    // The list as the server holds it now, in its order.
    EXPECT_EQ(column(*form.cdsTipoOperAna, "CDTIPOOPER"), (Texts{"01", "04", "03"}));
    EXPECT_EQ(column(*form.cdsTipoOperAna, "NMTIPOOPER"),
              (Texts{"Compra para industrialização", "Transferência recebida", "Devolução de cliente"}));
    EXPECT_EQ(form.cdsTipoOperAna->state(), DataSetState::Browse);
    // After the save and the new read nothing may be left waiting to be sent.
    EXPECT_EQ(form.cdsTipoOperAna->changeCount(), 0);
    EXPECT_TRUE(busyKindShown(1));
    EXPECT_FALSE(dialogs.busyShowing());
    EXPECT_TRUE(form.sbtIncluir->enabled());
}

// Each case types a code, confirms, and must find the row still open with one message and nothing
// saved. The code "3" shows the two paths: confirmed at once it would be completed to "03" and
// accepted, but after Tab it is looked up as typed, not found and blanked, so the complaint is
// about a missing code.
TEST_F(OperationTypes, APostIsRefusedUntilTheCodeNamesAnEntryTypeNotYetListed) {
    struct Case {
        const char* typed;
        bool tabToTheNextColumn;
        const char* message;
    };
    TfrmParamZTA& form = openAnalysisPage();
    for (const Case& c : {
             Case{"", false, "Tipo de Operação deve ser informado."},
             Case{"02", false, "Tipo de Operação não cadastrado."},  // an exit type
             Case{"01", false, "Tipo de Operação já cadastrado."},
             Case{"01", true, "Tipo de Operação já cadastrado."},
             // Leaving the column looks the code up as typed: unknown codes are blanked with the name.
             Case{"99", true, "Tipo de Operação deve ser informado."},
             Case{"3", true, "Tipo de Operação deve ser informado."},
         }) {
        SCOPED_TRACE(std::string(c.typed) + (c.tabToTheNextColumn ? " then Tab" : ""));
        typeNewCode(form, c.typed);
        if (c.tabToTheNextColumn) user().pressTab();

        user().click("sbtConfirmar");

        EXPECT_EQ(messages(dialogs), Texts{c.message});
        // The row must survive the refusal, so that the user can correct it instead of typing it
        // again.
        EXPECT_EQ(form.cdsTipoOperAna->state(), DataSetState::Insert);
        EXPECT_EQ(user().focused(), "dbgOper");
        // Index 0 is the code column. In the Tab cases the cursor had already moved on, so this
        // shows that the refusal brings it back.
        EXPECT_EQ(form.dbgOper->selectedIndex(), 0);
        EXPECT_TRUE(form.sbtConfirmar->enabled());
        EXPECT_EQ(stored(), Texts{"01:1"});
        EXPECT_FALSE(dialogs.busyShowing());

        // The answer is queued before the click, because cancel asks its question at once.
        user().answer(vcl::mrYes);
        user().click("sbtCancelar");
        // An assertion that stops the test: a row left over here would make every later case start
        // from the wrong list.
        ASSERT_EQ(column(*form.cdsTipoOperAna, "CDTIPOOPER"), Texts{"01"});
        dialogs.clearShown();
    }
}

TEST_F(OperationTypes, LeavingTheCodeColumnFillsTheNameOfAKnownCode) {
    TfrmParamZTA& form = openAnalysisPage();
    typeNewCode(form, "04");
    user().pressTab();

    // The name appears while the row is still being inserted, before any confirm.
    EXPECT_EQ(form.cdsTipoOperAna->fieldByName("NMTIPOOPER").asString(), "Transferência recebida");
    EXPECT_EQ(form.cdsTipoOperAna->state(), DataSetState::Insert);
}

TEST_F(OperationTypes, TheSearchOffersEntryTypesOnlyWhileInserting) {
    TfrmParamZTA& form = openAnalysisPage();
    // With no insert going on, the cell's button must not open the search.
    form.dbgOper->userPressEditButton();
    EXPECT_TRUE(dialogs.shown().empty());

    user().click("sbtIncluir");
    // A search that is given up must leave the code empty and the row still open.
    user().cancelSearch();
    form.dbgOper->userPressEditButton();
    EXPECT_EQ(form.cdsTipoOperAna->fieldByName("CDTIPOOPER").asString(), "");

    // Rows are counted from 1: among 01, 03 and 04 the second is 03, the code expected below. Exit
    // type 02 is not offered.
    user().chooseRow(2);
    form.dbgOper->userPressEditButton();

    ASSERT_EQ(dialogs.shown().back().kind, vcl::ShownDialog::Kind::Search);
    EXPECT_EQ(dialogs.shown().back().caption, "Tipo de Operação");
    EXPECT_EQ(column(form.qryTipoOperac->Query(), "CDTIPOOPER"), (Texts{"01", "03", "04"}));
    EXPECT_EQ(form.cdsTipoOperAna->state(), DataSetState::Insert);
    EXPECT_EQ(form.cdsTipoOperAna->fieldByName("CDTIPOOPER").asString(), "03");
    EXPECT_EQ(form.cdsTipoOperAna->fieldByName("NMTIPOOPER").asString(), "Devolução de cliente");
    EXPECT_EQ(form.cdsTipoOperAna->fieldByName("IDENTRSAIDOP").asString(), "E");

    user().click("sbtConfirmar");
    // The highest number stored was 1, so the new row gets 2.
    EXPECT_EQ(stored(), (Texts{"01:1", "03:2"}));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// A stored row refuses the edit silently: no message, and the dataset never leaves Browse.
TEST_F(OperationTypes, TypingIntoAStoredRowChangesNothing) {
    TfrmParamZTA& form = openAnalysisPage();
    form.dbgOper->userSelectCell(1, 0);
    form.dbgOper->userTypeText("4");

    EXPECT_EQ(form.cdsTipoOperAna->state(), DataSetState::Browse);
    EXPECT_EQ(column(*form.cdsTipoOperAna, "CDTIPOOPER"), Texts{"01"});
    EXPECT_TRUE(messages(dialogs).empty());
}

TEST_F(OperationTypes, UnderUnifiedAnalysisControlNotEvenAFirstRowCanBeAdded) {
    // The flag is set and the stored rows removed before the screen opens, so the form reads both
    // as its starting state.
    database() << "UPDATE CONTROLECQ SET IDUTILCONTANAUNI = 'S', CDFILICONTANAUNI = '00AB' WHERE CDFILIAL = '0001'";
    database() << "DELETE FROM TIPOOPERANA";
    TfrmParamZTA& form = openAnalysisPage();
    typeNewCode(form, "03");

    // Leaving the page posts the row without the confirm command's own checks.
    user().selectPage("tshReanalise");

    EXPECT_EQ(messages(dialogs),
              Texts{"Não deverá possuir tipo de operação para geração de análise caso utilize controle de análise "
                    "unificado."});
    EXPECT_EQ(form.pgcPadrao->activePage(), form.tshAna);
    EXPECT_EQ(form.cdsTipoOperAna->state(), DataSetState::Insert);
    EXPECT_TRUE(stored().empty());
}

// Both ways of deleting must save at once. Row 03 is stored after the screen has read its list,
// and so works as a marker: it is in the database at the end, but the list is empty, which it
// would not be had it been read again.
TEST_F(OperationTypes, ADeleteIsSavedAtOnceAndTheListNotReadAgain) {
    struct Case {
        const char* how;
        vcl::ModalResult yes;  // the grid asks its own question, with OK for yes
        std::function<void(TfrmParamZTA&)> remove;
    };
    for (const Case& c : {Case{"toolbar", vcl::mrYes, [this](TfrmParamZTA&) { user().click("sbtExcluir"); }},
                          Case{"grid shortcut", vcl::mrOk,
                               [](TfrmParamZTA& form) { form.dbgOper->userPressKey(vcl::GridKey::Delete, true); }}}) {
        SCOPED_TRACE(c.how);
        // The case before leaves 03 stored, so each case starts from a table with 01 alone.
        database() << "DELETE FROM TIPOOPERANA";
        server::schema::insert(database(), "TIPOOPERANA", {"0001", 1.0, "01"});
        TfrmParamZTA& form = openAnalysisPage();
        server::schema::insert(database(), "TIPOOPERANA", {"0001", 2.0, "03"});

        user().answer(c.yes);
        c.remove(form);

        EXPECT_EQ(stored(), Texts{"03:2"});
        EXPECT_TRUE(form.cdsTipoOperAna->isEmpty());
        EXPECT_EQ(form.cdsTipoOperAna->changeCount(), 0);
        EXPECT_TRUE(busyKindShown(1));
        EXPECT_FALSE(dialogs.busyShowing());
        EXPECT_TRUE(dialogs.allAnswersUsed());
        // The next case has to open a new screen that reads the rows set up for it.
        closeScreen();
    }
}

// Here the failure comes after the row was posted locally. An insert must vanish from the list
// again and a delete must put its row back, so that the screen agrees with the database.
TEST_F(OperationTypes, ARefusedSaveTakesTheChangeBackOutOfTheList) {
    scriptServer();
    TfrmParamZTA& form = openAnalysisPage();
    // Set only once the page is open, so that opening it runs undisturbed.
    scriptServer().fail("SetTipoOperAna", "Banco de dados indisponível.");

    typeNewCode(form, "03");
    user().click("sbtConfirmar");
    EXPECT_EQ(messages(dialogs), Texts{"Banco de dados indisponível."});
    EXPECT_EQ(column(*form.cdsTipoOperAna, "CDTIPOOPER"), Texts{"01"});
    EXPECT_EQ(form.cdsTipoOperAna->state(), DataSetState::Browse);

    dialogs.clearShown();
    user().answer(vcl::mrYes);
    user().click("sbtExcluir");
    // The question is recorded as a message too, hence two texts: the question, then the server's
    // failure.
    EXPECT_EQ(messages(dialogs), (Texts{"Confirma a exclusão do registro?", "Banco de dados indisponível."}));
    EXPECT_EQ(column(*form.cdsTipoOperAna, "CDTIPOOPER"), Texts{"01"});

    // Nothing may stay queued, or a later save would send the refused change again.
    EXPECT_EQ(form.cdsTipoOperAna->changeCount(), 0);
    EXPECT_EQ(stored(), Texts{"01:1"});
    EXPECT_FALSE(dialogs.busyShowing());
}

// Covers no answer at all, a word, and "2x", which starts with a digit: the whole answer has to be
// a number. The row stays open after each refusal, so the loop confirms the same row three times
// without typing it again.
TEST_F(OperationTypes, ARowNumberThatIsNoNumberKeepsTheRowBeingInserted) {
    scriptServer();
    TfrmParamZTA& form = openAnalysisPage();
    typeNewCode(form, "03");
    for (const auto& [answer, shown] : {std::pair<wire::Argument, const char*>{wire::Null{}, ""},
                                        {std::string("doze"), "doze"},
                                        {std::string("2x"), "2x"}}) {
        SCOPED_TRACE(shown);
        scriptServer().answer("GetSeqtpopana", answer);
        dialogs.clearShown();

        user().click("sbtConfirmar");

        EXPECT_EQ(messages(dialogs),
                  Texts{"O servidor não deu um número de sequência válido para o tipo de operação: \"" +
                        std::string(shown) + "\"."});
        EXPECT_EQ(form.cdsTipoOperAna->state(), DataSetState::Insert);
        EXPECT_EQ(stored(), Texts{"01:1"});
    }
}

// Runs once for each server call named at the end, all of them made before the row is posted. Such
// a failure keeps the row open, unlike a refused save, which takes it out of the list.
class FailingCallBeforePost : public OperationTypes, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailingCallBeforePost, KeepsTheRowBeingInserted) {
    scriptServer();
    TfrmParamZTA& form = openAnalysisPage();
    // Must follow the opening of the page: GetTipoOperAna also reads the list there, and would
    // fail too early.
    scriptServer().fail(GetParam(), "Servidor sem conexão com o banco.");

    typeNewCode(form, "03");
    user().click("sbtConfirmar");

    EXPECT_EQ(messages(dialogs), Texts{"Servidor sem conexão com o banco."});
    EXPECT_EQ(form.cdsTipoOperAna->state(), DataSetState::Insert);
    // The typed code is kept, so confirming again is enough once the server answers.
    EXPECT_EQ(form.cdsTipoOperAna->fieldByName("CDTIPOOPER").asString(), "03");
    EXPECT_EQ(stored(), Texts{"01:1"});
    EXPECT_FALSE(dialogs.busyShowing());
}

// The duplicate test and the numbering.
INSTANTIATE_TEST_SUITE_P(OperationTypes, FailingCallBeforePost, ::testing::Values("GetTipoOperAna", "GetSeqtpopana"));

}  // namespace
