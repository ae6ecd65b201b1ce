// The operator-group authorisation page: a new row is checked, numbered and saved at once and the
// host's copy of the list refreshed; stored rows are only deleted.
#include "LocalCacheCopies.h"
#include "host/data/DataModule.h"
#include "host/forms/ButtonFlat.h"
#include "permissions_fixture.h"
#include "schema/Schema.h"
#include "vcl/PageControl.h"

using namespace zta07300::testing;

namespace {

using vcl::DataSetState;

// Both helpers hide the fixture's versions of the same name and fix the page and the grid, so the
// tests below state only what is typed.
class Authorisations : public PermissionsTest {
protected:
    TfrmParamZTA& openPage() { return PermissionsTest::openPage("tshPermissao"); }
    void typeNewRow(const Texts& cells) { PermissionsTest::typeNewRow(*form().dbgPermissao, cells); }
    // The host's copy of the list, or null while it was never read.
    const wire::DataPacket* cachedAuthorisations() const {
        return host::LocalCacheCopies::of(host::dtmDBGeral().localCache(), "AUTGRUPOP");
    }
};

// Traces one row through the whole post: 1 becomes 01, 2 becomes 0002 and c is stored as CANA. The
// codes are already adjusted before the confirm, because the Tabs inside typeNewRow leave their
// columns; the type is typed last and not left before the confirm.
TEST_F(Authorisations, ANewRowIsAdjustedCheckedNumberedAndSaved) {
    TfrmParamZTA& form = openPage();

    typeNewRow({"1", "2", "c"});
    // Leaving each code column checked it and took the description.
    EXPECT_EQ(form.cdsPermissoes->fieldByName("CDGRUPOPER").asString(), "01");
    EXPECT_EQ(form.cdsPermissoes->fieldByName("DSGRUPOPER").asString(), "Laboratório");
    EXPECT_EQ(form.cdsPermissoes->fieldByName("CDSETOR").asString(), "0002");
    EXPECT_EQ(form.cdsPermissoes->fieldByName("NMSETOR").asString(), "Almoxarifado");
    user().click("sbtConfirmar");

    EXPECT_TRUE(messages(dialogs).empty());
    EXPECT_EQ(form.cdsPermissoes->state(), DataSetState::Browse);
    EXPECT_EQ(form.cdsPermissoes->changeCount(), 0);
    // 001 is taken by the fixture's row of the same group and type.
    EXPECT_EQ(storedAuthorisations(), (Texts{"01 CANA 001 0001", "01 CANA 002 0002"}));
    EXPECT_EQ(form.cdsPermissoes->fieldByName("NRAUTGRUPOP").asString(), "002");
    EXPECT_EQ(busyKindsShown(), (std::vector<int>{6, 6, 1}));  // duplicate test, numbering, save
    EXPECT_FALSE(dialogs.busyShowing());
    ASSERT_NE(cachedAuthorisations(), nullptr);
    // The fixture's row and the new one: the host's copy is refreshed after the save.
    EXPECT_EQ(cachedAuthorisations()->rows.size(), 2u);
    EXPECT_TRUE(user().usable("medFilial"));
}

// Each refusal keeps the row in insert and stores nothing. The page is opened once, so every pass
// has to cancel its row before the next one is typed.
TEST_F(Authorisations, APostMissingAPartIsRefusedWithTheFocusOnIt) {
    struct Case {
        Texts cells;  // group, sector, type as typed
        const char* message;
        const char* focusedField;
    };
    TfrmParamZTA& form = openPage();
    for (const Case& c : {
             Case{{"", "1", "c"}, "Grupo de operadores deve ser informado.", "CDGRUPOPER"},
             Case{{"1", "", "c"}, "Setor deve ser informado.", "CDSETOR"},
             // The same group, type and sector as the stored row.
             Case{{"01", "0001", "C"}, "Permissão por grupo de operador já cadastrada.", "CDGRUPOPER"},
             // Two letters match no type: the field is emptied and the duplicate test finds nothing.
             Case{{"1", "1", "ac"}, "Tipo de autorização deve ser informado.", "IDAUTGRUPOP"},
         }) {
        SCOPED_TRACE(c.message);
        typeNewRow(c.cells);
        // Cleared after the typing, so only what the confirm shows is compared.
        dialogs.clearShown();

        user().click("sbtConfirmar");

        EXPECT_EQ(messages(dialogs), Texts{c.message});
        EXPECT_EQ(form.cdsPermissoes->state(), DataSetState::Insert);
        EXPECT_EQ(focusedColumn(*form.dbgPermissao), c.focusedField);
        EXPECT_EQ(form.pgcPadrao->activePage(), form.tshPermissao);
        EXPECT_EQ(storedAuthorisations(), Texts{"01 CANA 001 0001"});
        // Cancelling a new row asks first; the answer must be waiting before the click.
        user().answer(vcl::mrYes);
        user().click("sbtCancelar");
    }
    // Neither opening the page nor the refused posts read the host's copy, so it is still null.
    EXPECT_EQ(cachedAuthorisations(), nullptr);
}

// An unknown code holds the focus in its column, while an empty group lets it move on to the
// sector.
TEST_F(Authorisations, LeavingACodeColumnChecksTheCodeAtOnce) {
    struct Case {
        Texts cells;  // typed before the last Tab
        Texts shown;
        const char* focusedField;
    };
    TfrmParamZTA& form = openPage();
    for (const Case& c : {
             Case{{""}, {}, "CDSETOR"},  // an empty group is only refused when posting
             Case{{"9"}, {"Grupo de operadores não cadastrado."}, "CDGRUPOPER"},
             Case{{"1", "9"}, {"Setor não cadastrado."}, "CDSETOR"},
         }) {
        SCOPED_TRACE(c.focusedField);
        typeNewRow(c.cells);

        // typeNewRow presses Tab only between cells, so the last one is left here. For {"1", "9"}
        // the group was checked during the typing and the sector is checked now.
        user().pressTab();

        EXPECT_EQ(messages(dialogs), c.shown);
        EXPECT_EQ(focusedColumn(*form.dbgPermissao), c.focusedField);
        EXPECT_EQ(form.cdsPermissoes->state(), DataSetState::Insert);
        user().answer(vcl::mrYes);
        user().click("sbtCancelar");
        // Messages are compared from the start of the typing here, so the log must be empty before
        // the next row begins.
        dialogs.clearShown();
    }
}

// Typing into each column must neither start an edit nor add a row, hence the check on the state
// and on the count of 1.
TEST_F(Authorisations, AStoredRowCannotBeChanged) {
    TfrmParamZTA& form = openPage();
    for (int column = 0; column < form.dbgPermissao->columnCount(); ++column) {
        SCOPED_TRACE(column);
        form.dbgPermissao->userSelectCell(1, column);
        form.dbgPermissao->userTypeText("2");
    }

    EXPECT_EQ(form.cdsPermissoes->state(), DataSetState::Browse);
    EXPECT_EQ(form.cdsPermissoes->recordCount(), 1);
    EXPECT_EQ(form.cdsPermissoes->changeCount(), 0);
    EXPECT_TRUE(messages(dialogs).empty());
    EXPECT_FALSE(form.sbtAlterar->enabled());
}

TEST_F(Authorisations, ADeleteIsSavedAtOnceFromTheToolbarOrTheGrid) {
    server::schema::insert(database(), "AUTGRUPOP", {"02", "EXCA", "001", "0002"});
    server::schema::insert(database(), "AUTGRUPOP", {"02", "IEIA", "001", "0001"});
    TfrmParamZTA& form = openPage();

    // The toolbar's question is answered with mrYes and the grid's with mrOk, so the two ways need
    // different answers queued.
    user().answer(vcl::mrYes);
    user().click("sbtExcluir");
    EXPECT_EQ(storedAuthorisations(), (Texts{"02 EXCA 001 0002", "02 IEIA 001 0001"}));
    ASSERT_NE(cachedAuthorisations(), nullptr);
    EXPECT_EQ(cachedAuthorisations()->rows.size(), 2u);

    user().answer(vcl::mrOk);
    // The first delete took 01 CANA, which leaves the grid on 02 EXCA; this one takes that row,
    // and three rows have become one.
    form.dbgPermissao->userPressKey(vcl::GridKey::Delete, true);
    EXPECT_EQ(storedAuthorisations(), Texts{"02 IEIA 001 0001"});
    EXPECT_EQ(cachedAuthorisations()->rows.size(), 1u);

    EXPECT_EQ(form.cdsPermissoes->changeCount(), 0);
    // Both queued answers were consumed, so neither way deleted without asking.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// A save refused by the server differs from a failed check: the new row is dropped instead of
// staying in insert, and a deleted row comes back. The host's copy is not read in either case.
TEST_F(Authorisations, ARefusedSaveLeavesTheListAsStoredAndTheCacheUntouched) {
    ScriptedServer& server = scriptServer();
    TfrmParamZTA& form = openPage();
    server.fail("SetPermissoes", "Tabela AUTGRUPOP bloqueada.");

    typeNewRow({"2", "1", "i"});
    user().click("sbtConfirmar");
    EXPECT_EQ(messages(dialogs), Texts{"Tabela AUTGRUPOP bloqueada."});
    EXPECT_EQ(column(*form.cdsPermissoes, "IDAUTGRUPOP"), Texts{"CANA"});

    user().answer(vcl::mrYes);
    // The failure set above still holds, so this deletion is refused too and CANA must be back in
    // the list.
    user().click("sbtExcluir");
    EXPECT_EQ(column(*form.cdsPermissoes, "IDAUTGRUPOP"), Texts{"CANA"});

    EXPECT_EQ(form.cdsPermissoes->state(), DataSetState::Browse);
    EXPECT_EQ(form.cdsPermissoes->changeCount(), 0);
    EXPECT_EQ(storedAuthorisations(), Texts{"01 CANA 001 0001"});
    EXPECT_EQ(cachedAuthorisations(), nullptr);
    EXPECT_FALSE(dialogs.busyShowing());
    EXPECT_TRUE(user().usable("medFilial"));
}

TEST_F(Authorisations, AServerFailureWhileCheckingAbandonsThePost) {
    struct Case {
        const char* method;
        const char* focusedField;
    };
    ScriptedServer& server = scriptServer();
    TfrmParamZTA& form = openPage();
    // Each case makes an earlier step of the post fail too, so the steps are seen from the last.
    for (const Case& c : {Case{"GetMaximo", "IDAUTGRUPOP"}, Case{"GetValidaGrupo", "CDGRUPOPER"},
                          Case{"GetVdGrupoOper", "CDGRUPOPER"}}) {
        SCOPED_TRACE(c.method);
        typeNewRow({"2", "1", "a"});
        // Set after the typing, since leaving the code columns already checks them and could meet
        // the failure before the confirm.
        server.fail(c.method, "Servidor ocupado.");
        dialogs.clearShown();

        user().click("sbtConfirmar");

        EXPECT_EQ(messages(dialogs), Texts{"Servidor ocupado."});
        EXPECT_EQ(form.cdsPermissoes->state(), DataSetState::Insert);
        EXPECT_EQ(focusedColumn(*form.dbgPermissao), c.focusedField);
        EXPECT_FALSE(dialogs.busyShowing());
        EXPECT_EQ(storedAuthorisations(), Texts{"01 CANA 001 0001"});
        user().answer(vcl::mrYes);
        user().click("sbtCancelar");
    }
}

TEST_F(Authorisations, AnEmptyNumberingAnswerKeepsTheRowUnsaved) {
    ScriptedServer& server = scriptServer();
    TfrmParamZTA& form = openPage();
    // A packet with the field but no rows: the call succeeds and still brings no number, which
    // must stop the post as an error would.
    server.answer("GetMaximo", wire::DataPacket{{{"NRAUTGRUPOP", wire::FieldType::Float}}, {}});

    typeNewRow({"2", "1", "p"});
    user().click("sbtConfirmar");

    EXPECT_EQ(messages(dialogs), Texts{"O servidor não informou o número da permissão por grupo de operador."});
    EXPECT_EQ(form.cdsPermissoes->state(), DataSetState::Insert);
    // The typed p had already become AUPA when the numbering was asked for, and the row keeps that
    // value while it stays in insert.
    EXPECT_EQ(form.cdsPermissoes->fieldByName("IDAUTGRUPOP").asString(), "AUPA");
    EXPECT_EQ(storedAuthorisations(), Texts{"01 CANA 001 0001"});
}

}  // namespace
