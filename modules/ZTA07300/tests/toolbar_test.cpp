// The toolbar: its rules on each page and the commands routed to the active page's dataset.
#include "cli_ZTA07300.h"
#include "harness/ScreenTest.h"
#include "host/forms/ButtonFlat.h"
#include "vcl/Edit.h"
#include "vcl/Menu.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBGrid.h"

using namespace zta07300::testing;

namespace {

using Texts = std::vector<std::string>;
using vcl::DataSetState;

// Clicks the toolbar's commands on the different pages and checks which buttons are offered and
// which dataset each command reaches. The three pages with grid lists share their checks through
// kListPages, which names a page together with its dataset and grid; the pages of the control
// record are checked apart. List pages ask before a delete or a cancel, so user().answer() comes
// before the click that raises the question, and lastQuestion() reads the question back
// afterwards. A loop undoes or finishes its edit before it moves on, because the next page has to
// start without pending changes.
class Toolbar : public ScreenTest {
protected:
    // The last message box shown: its text, type and buttons.
    const vcl::ShownDialog& lastQuestion() const {
        // Searches from the newest dialog back, so other kinds shown after the question do not
        // hide it. The reference points into the recorded list: read it before the list is cleared
        // or grows.
        for (auto it = dialogs.shown().rbegin(); it != dialogs.shown().rend(); ++it)
            if (it->kind == vcl::ShownDialog::Kind::Message) return *it;
        // Throwing ends the test with a clear reason when no question was asked, where a reference
        // to nothing could not be returned.
        throw std::logic_error("no message box was shown");
    }
};

// The pages whose grid lists are edited through the toolbar, with their dataset and the field that
// include focuses.
struct ListPage {
    const char* page;
    // A pointer to a member, not to a dataset: the table exists before any screen does, and
    // form.*p.dataSet picks the dataset of the screen that is open.
    vcl::ClientDataSet* TfrmParamZTA::*dataSet;
    vcl::DBGrid* TfrmParamZTA::*grid;
    // Compared with the grid's selected field after include, so it has to be the column where
    // typing starts.
    const char* focusedField;
};
const ListPage kListPages[] = {
    {"tshAna", &TfrmParamZTA::cdsTipoOperAna, &TfrmParamZTA::dbgOper, "CDTIPOOPER"},
    {"tshPermissao", &TfrmParamZTA::cdsPermissoes, &TfrmParamZTA::dbgPermissao, "CDGRUPOPER"},
    {"tbsRel", &TfrmParamZTA::cdsPermiRel, &TfrmParamZTA::dbgRel, "CDRELATORIO"},
};

TEST_F(Toolbar, IncludeIsOfferedOnlyForABranchWithoutControlRecord) {
    TfrmParamZTA& form = openScreen();
    // The load ends with the rules of the report permissions, which offer include; the control
    // record refuses a second record without a word.
    ASSERT_TRUE(form.sbtIncluir->enabled());
    user().click("sbtIncluir");
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    EXPECT_EQ(form.cdsControle->recordCount(), 1);
    EXPECT_TRUE(messages(dialogs).empty());

    // Leaving the page and coming back runs the page's own rules in place of those left by the
    // load. Branch 0001 has its record, so include is now withdrawn from both the button and the
    // menu.
    user().selectPage("tshReanalise");
    user().selectPage("tshParametros");
    EXPECT_FALSE(form.sbtIncluir->enabled());
    EXPECT_FALSE(form.mnuIncluir->enabled());
    EXPECT_TRUE(form.sbtAlterar->enabled());

    // Branch 0002 has no control record: include is offered, and there is nothing to alter.
    chooseBranch("0002");
    EXPECT_TRUE(form.sbtIncluir->enabled());
    EXPECT_TRUE(form.mnuIncluir->enabled());
    EXPECT_FALSE(form.sbtAlterar->enabled());

    user().click("sbtIncluir");
    ASSERT_EQ(form.cdsControle->state(), DataSetState::Insert);
    user().click("sbtConfirmar");

    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    // The saved record turns the rules round: a second one cannot be included, and the new one can
    // be altered.
    EXPECT_FALSE(form.sbtIncluir->enabled());
    EXPECT_TRUE(form.sbtAlterar->enabled());
    EXPECT_FALSE(form.sbtExcluir->enabled());
    EXPECT_FALSE(form.sbtProcurar->enabled());
    EXPECT_FALSE(form.sbtImprimir->enabled());
}

TEST_F(Toolbar, DeleteIsNeverOfferedWhileThePageOfTheControlRecordIsShown) {
    struct Case {
        const char* name;
        const char* pageBefore;  // the page the branch is chosen from; null: the load of the opening
    };
    TfrmParamZTA& form = openScreen();
    // The load is reached in two ways, by opening the screen and by choosing a branch from another
    // page, and both have to end with delete withdrawn.
    for (const Case& c : {Case{"opening", nullptr}, Case{"branch chosen on Relatórios", "tbsRel"}}) {
        SCOPED_TRACE(c.name);
        if (c.pageBefore) {
            user().selectPage(c.pageBefore);
            // Delete is enabled on this page, so the button has to be switched off by the load
            // that follows and cannot simply have been off before.
            ASSERT_TRUE(form.sbtExcluir->enabled());
            chooseBranch("0001");
        }

        // The load ends with the rules of the report permissions, and branch 0001 has one.
        ASSERT_EQ(form.pgcPadrao->activePage(), form.tshParametros);
        // With an empty list delete would be disabled anyway, and the check below would prove
        // nothing.
        ASSERT_FALSE(form.cdsPermiRel->isEmpty());
        EXPECT_FALSE(form.sbtExcluir->enabled());
        EXPECT_FALSE(form.mnuExcluir->enabled());
        // Every other command keeps those rules.
        for (const char* command : {"sbtIncluir", "sbtAlterar", "sbtProcurar", "sbtVerificar"})
            EXPECT_TRUE(user().usable(command)) << command;
    }
}

TEST_F(Toolbar, TheBranchPanelIsLockedWhileAnyPageEdits) {
    struct Case {
        const char* page;
        const char* command;
        bool askedToCancel;
    };
    TfrmParamZTA& form = openScreen();
    // The last value says whether cancel asks first. It does on the three list pages and does not
    // on the two that edit the control record.
    for (const Case& c : {Case{"tshParametros", "sbtAlterar", false}, Case{"tshAna", "sbtIncluir", true},
                          Case{"tshReanalise", "sbtAlterar", false}, Case{"tshPermissao", "sbtIncluir", true},
                          Case{"tbsRel", "sbtIncluir", true}}) {
        SCOPED_TRACE(c.page);
        user().selectPage(c.page);
        user().click(c.command);

        // Both ways to another branch, the code box and its search, are closed while an edit is
        // pending.
        EXPECT_FALSE(user().usable("medFilial"));
        EXPECT_FALSE(user().usable("btpFilial"));
        EXPECT_TRUE(form.sbtConfirmar->enabled());
        EXPECT_TRUE(form.sbtCancelar->enabled());
        EXPECT_FALSE(form.sbtIncluir->enabled());

        // An answer is queued just where a question is expected. One left over would make the
        // check after the loop fail.
        if (c.askedToCancel) user().answer(vcl::mrYes);
        user().click("sbtCancelar");

        EXPECT_TRUE(user().usable("medFilial"));
        EXPECT_TRUE(user().usable("btpFilial"));
        // The branch's other box stays disabled even when the panel is unlocked.
        EXPECT_FALSE(form.edtFilial->enabled());
        EXPECT_FALSE(form.sbtCancelar->enabled());
    }
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(Toolbar, DeleteAsksAndAppliesThePageRulesWhateverTheAnswer) {
    TfrmParamZTA& form = openScreen();
    for (const ListPage& p : kListPages) {
        SCOPED_TRACE(p.page);
        user().selectPage(p.page);
        vcl::ClientDataSet& dataSet = *(form.*p.dataSet);
        // The single row matters: deleting it empties the list, the case in which the commands
        // have to be withdrawn.
        ASSERT_EQ(dataSet.recordCount(), 1);

        // Answering no keeps the row and leaves delete on offer, so the same command can be given
        // again below.
        user().answer(vcl::mrNo);
        user().click("sbtExcluir");
        EXPECT_EQ(lastQuestion().text, "Confirma a exclusão do registro?");
        EXPECT_EQ(lastQuestion().type, vcl::MsgDlgType::Confirmation);
        EXPECT_EQ(lastQuestion().buttons, (vcl::MsgDlgButtons{vcl::MsgDlgBtn::Yes, vcl::MsgDlgBtn::No}));
        EXPECT_EQ(dataSet.recordCount(), 1);
        EXPECT_TRUE(form.sbtExcluir->enabled());

        user().answer(vcl::mrYes);
        user().click("sbtExcluir");
        EXPECT_TRUE(dataSet.isEmpty());
        // Deleting the last row changes no state; the page's rules still take the commands away.
        EXPECT_FALSE(form.sbtExcluir->enabled());
        // What needs a row goes with the last one, and refresh goes too. Include stays, since it
        // is the way to a new row.
        EXPECT_FALSE(form.sbtProcurar->enabled());
        EXPECT_FALSE(form.sbtVerificar->enabled());
        EXPECT_TRUE(form.sbtIncluir->enabled());
    }
}

TEST_F(Toolbar, CancelAsksAndKeepsTheRowOnNo) {
    TfrmParamZTA& form = openScreen();
    for (const ListPage& p : kListPages) {
        SCOPED_TRACE(p.page);
        user().selectPage(p.page);
        vcl::ClientDataSet& dataSet = *(form.*p.dataSet);
        user().click("sbtIncluir");

        // No leaves the new row in Insert, with confirm enabled and the branch panel still locked.
        user().answer(vcl::mrNo);
        user().click("sbtCancelar");
        EXPECT_EQ(lastQuestion().text, "Deseja cancelar as alterações?");
        EXPECT_EQ(dataSet.state(), DataSetState::Insert);
        EXPECT_TRUE(form.sbtConfirmar->enabled());
        EXPECT_FALSE(user().usable("medFilial"));

        user().answer(vcl::mrYes);
        user().click("sbtCancelar");
        EXPECT_EQ(dataSet.state(), DataSetState::Browse);
        // The stored row alone is left: the inserted one went with the cancel.
        EXPECT_EQ(dataSet.recordCount(), 1);
        EXPECT_TRUE(user().usable("medFilial"));
    }
}

TEST_F(Toolbar, IncludeInsertsIntoThePagesListAndFocusesItsFirstField) {
    TfrmParamZTA& form = openScreen();
    // Switched off here so that the check after the loop proves that include turns editing on
    // again for this grid.
    form.dbgRel->setOption(vcl::GridOption::Editing, false);  // as a column of a stored row leaves it
    for (const ListPage& p : kListPages) {
        SCOPED_TRACE(p.page);
        user().selectPage(p.page);

        user().click("sbtIncluir");

        EXPECT_EQ((form.*p.dataSet)->state(), DataSetState::Insert);
        // The focus is on the grid, and the column within it is checked separately through the
        // selected field.
        EXPECT_EQ(user().focused(), (form.*p.grid)->name());
        // Stops the test before the next line would read through a null field.
        ASSERT_NE((form.*p.grid)->selectedField(), nullptr);
        EXPECT_EQ((form.*p.grid)->selectedField()->fieldName(), p.focusedField);
        // The command went to the page's list and left the control record alone.
        EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
        // Cancels the new row, so the next page can be selected with nothing pending.
        user().answer(vcl::mrYes);
        user().click("sbtCancelar");
    }
    EXPECT_TRUE(form.dbgRel->options().has(vcl::GridOption::Editing));
}

TEST_F(Toolbar, AlterEditsThePagesOwnData) {
    TfrmParamZTA& form = openScreen();

    user().selectPage("tbsRel");
    user().click("sbtAlterar");
    EXPECT_EQ(form.cdsPermiRel->state(), DataSetState::Edit);
    // Alter starts on DSINFOREL, whereas include on the same grid starts on CDRELATORIO.
    EXPECT_EQ(form.dbgRel->selectedField()->fieldName(), "DSINFOREL");
    user().answer(vcl::mrYes);
    user().click("sbtCancelar");

    user().selectPage("tshReanalise");
    user().click("sbtAlterar");
    // The same button now edits the control record, because the active page decides the dataset.
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);

    // The authorisations are never altered: the page's rules do not offer it.
    user().click("sbtCancelar");
    user().selectPage("tshPermissao");
    EXPECT_FALSE(form.sbtAlterar->enabled());
    EXPECT_FALSE(form.mnuAlterar->enabled());
}

TEST_F(Toolbar, SearchOpensTheRecordFinderOverThePagesList) {
    TfrmParamZTA& form = openScreen();
    for (const ListPage& p : kListPages) {
        SCOPED_TRACE(p.page);
        user().selectPage(p.page);
        // Given before the click, since the finder is answered while the click is handled.
        dialogs.cancelFind();

        user().click("sbtProcurar");

        ASSERT_EQ(dialogs.shown().back().kind, vcl::ShownDialog::Kind::FindRecord);
        // The recorded caption is the dataset's name, which shows that the finder was opened over
        // this page's list and not another's.
        EXPECT_EQ(dialogs.shown().back().caption, (form.*p.dataSet)->name());
    }
}

// The finder lists fields as the user knows them: by the page grid's column titles, and on the
// control record's page by the captions of their boxes; never by a field's name.
TEST_F(Toolbar, TheRecordFinderListsTheFieldsByTheirTitles) {
    TfrmParamZTA& form = openScreen();
    // Opens the finder on a page, returns the labels it lists and checks on the way that none
    // looks like a field's name.
    const auto offered = [this](const char* page) {
        user().selectPage(page);
        dialogs.cancelFind();
        user().click("sbtProcurar");
        const std::vector<std::string> choices = dialogs.shown().back().choices;
        // An empty list would pass the loop below without a single check.
        EXPECT_FALSE(choices.empty());
        // A label made up of capitals and underscores, such as CDTIPOOPER, is refused; one
        // lower-case letter or blank is enough to pass. An empty label is refused too, because
        // all_of is true for no characters. The cast is needed because isupper is undefined for
        // negative values, which the bytes of accented letters can have.
        for (const std::string& label : choices)
            EXPECT_FALSE(std::all_of(label.begin(), label.end(),
                                     [](char c) { return std::isupper(static_cast<unsigned char>(c)) || c == '_'; }))
                << label << " is a field's name";
        return choices;
    };
    const auto has = [](const std::vector<std::string>& choices, const std::string& label) {
        return std::find(choices.begin(), choices.end(), label) != choices.end();
    };
    // Asked first, straight after opening, while the load has left search enabled on this page.
    const std::vector<std::string> control = offered("tshParametros");
    EXPECT_TRUE(has(control, "Controla localização de amostras"));
    EXPECT_TRUE(has(control, "E-mail para aviso de reanálise"));
    for (const ListPage& p : kListPages) {
        SCOPED_TRACE(p.page);
        const std::vector<std::string> choices = offered(p.page);
        const vcl::DBGrid& grid = *(form.*p.grid);
        // Columns whose field is hidden are passed over, so the finder is not required to list
        // them.
        for (int c = 0; c < grid.columnCount(); ++c)
            if (grid.column(c).field()->visible()) {
                EXPECT_TRUE(has(choices, grid.column(c).title())) << c;
            }
    }
}

TEST_F(Toolbar, RefreshReadsThePageFromTheServerAgain) {
    struct Case {
        const char* page;
        const char* change;
        vcl::ClientDataSet* TfrmParamZTA::*dataSet;
        const char* field;
        const char* value;
    };
    TfrmParamZTA& form = openScreen();
    // tshReanalise appears twice because a refresh there has to read the control record and the
    // agenda. For the agenda the stored 'N' is expected back as "Inativo", so the field compared
    // is not the column that was changed.
    for (const Case& c : {
             Case{"tshParametros", "UPDATE CONTROLECQ SET NRDIAMINQUA = '9'", &TfrmParamZTA::cdsControle, "NRDIAMINQUA",
                  "9"},
             Case{"tshAna", "UPDATE TIPOOPERAC SET NMTIPOOPER = 'Compra de insumos' WHERE CDTIPOOPER = '01'",
                  &TfrmParamZTA::cdsTipoOperAna, "NMTIPOOPER", "Compra de insumos"},
             Case{"tshReanalise", "UPDATE CONTROLECQ SET DSEMAILAVISO = 'lab@example.com'", &TfrmParamZTA::cdsControle,
                  "DSEMAILAVISO", "lab@example.com"},
             Case{"tshReanalise", "UPDATE AGENDAREANALISE SET IDATIVO = 'N'", &TfrmParamZTA::cdsConsAgenda,
                  "SITUACAOCONSUL", "Inativo"},
             Case{"tshPermissao", "UPDATE SETOR SET NMSETOR = 'Qualidade' WHERE CDSETOR = '0001'",
                  &TfrmParamZTA::cdsPermissoes, "NMSETOR", "Qualidade"},
             Case{"tbsRel", "UPDATE PERMIREL SET DSINFOREL = 'Laudo'", &TfrmParamZTA::cdsPermiRel, "DSINFOREL",
                  "Laudo"},
         }) {
        SCOPED_TRACE(c.change);
        user().selectPage(c.page);
        // Changed after the page is selected, so the new value can come from the refresh alone and
        // not from opening the page.
        database() << c.change;
        dialogs.clearShown();

        user().click("sbtVerificar");

        // One expected value also means one row: a refresh that added rows to the old ones would
        // fail here.
        EXPECT_EQ(column(*(form.*c.dataSet), c.field), Texts{c.value});
        ASSERT_FALSE(dialogs.shown().empty());
        // The list was cleared just before the click, so the first entry shows that the animation
        // starts ahead of any other dialog.
        EXPECT_EQ(dialogs.shown().front().kind, vcl::ShownDialog::Kind::BusyShow);
        EXPECT_EQ(dialogs.shown().front().busyKind, 6);
        EXPECT_FALSE(dialogs.busyShowing());
    }
}

TEST_F(Toolbar, AFailedRefreshKeepsTheListAndHidesTheAnimation) {
    ScriptedServer& server = scriptServer();
    TfrmParamZTA& form = openScreen();
    user().selectPage("tshPermissao");
    // Set once the screen and the page are loaded, so the list holds its row and the failure falls
    // on the refresh.
    server.fail("GetPermissoes", "Servidor ocupado.");

    user().click("sbtVerificar");

    EXPECT_EQ(messages(dialogs), Texts{"Servidor ocupado."});
    // The old row is still there: a failed read does not empty the list.
    EXPECT_EQ(column(*form.cdsPermissoes, "IDAUTGRUPOP"), Texts{"CANA"});
    EXPECT_FALSE(dialogs.busyShowing());
}

}  // namespace

TEST_F(Toolbar, ARefusedSaveOfTheOnlyRowLeavesNothingToDeleteOrSearch) {
    struct Case {
        const char* page;
        const char* table;
        const char* saveMethod;
        Texts cells;
    };
    ScriptedServer& server = scriptServer();
    TfrmParamZTA& form = openScreen();
    // The cells are typed from left to right, one for each column visited with Tab, and have to be
    // complete enough for the save to reach the server method that fails.
    for (const Case& c : {Case{"tshAna", "TIPOOPERANA", "SetTipoOperAna", {"01"}},
                          Case{"tshPermissao", "AUTGRUPOP", "SetPermissoes", {"2", "1", "i"}},
                          Case{"tbsRel", "PERMIREL", "SetPermiRel", {"REL2", "Laudo", "2", "q"}}}) {
        SCOPED_TRACE(c.page);
        // Emptied before the page is selected; the assert further down confirms that the page's
        // list then has no row.
        database() << "DELETE FROM " << c.table;
        server.fail(c.saveMethod, "Tabela bloqueada.");
        user().selectPage(c.page);
        // The name is turned into a std::string so that the text is compared; two char pointers
        // would be compared by address.
        const ListPage& p = *std::find_if(std::begin(kListPages), std::end(kListPages),
                                          [&](const ListPage& l) { return l.page == std::string(c.page); });
        ASSERT_TRUE((form.*p.dataSet)->isEmpty());
        dialogs.clearShown();

        user().click("sbtIncluir");
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            // Include already stands on the first column, so Tab is pressed between cells and not
            // before the first: four cells take three Tabs.
            if (i > 0) user().pressTab();
            (form.*p.grid)->userTypeText(c.cells[i]);
        }
        user().click("sbtConfirmar");

        EXPECT_EQ(messages(dialogs), Texts{"Tabela bloqueada."});
        // The refused row is not kept in the list, so the page is as empty as before the include.
        EXPECT_TRUE((form.*p.dataSet)->isEmpty());
        EXPECT_TRUE(form.sbtIncluir->enabled());
        // These commands need a row or a pending edit, and neither is left. Include, checked
        // above, remains the one way on.
        for (const char* command : {"sbtAlterar", "sbtExcluir", "sbtProcurar", "sbtVerificar", "sbtConfirmar"})
            EXPECT_FALSE(user().usable(command)) << command;
    }
}
