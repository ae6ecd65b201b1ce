/*
 * Drives a data grid through simulated typing, keys, clicks, wheel and painting, and checks what
 * reaches the data set behind it. The fixture inherits a scene with two rows, so its tests start
 * from fresh data; the tests that run through a table of cases mostly build a local scene per
 * case, so that one case cannot colour the next. Typed text first waits in the grid's editor, goes
 * into the field when the cell is left or the row is posted, and becomes a stored change with the
 * post. The tests therefore look at editor text, field value, data set state and row count
 * separately. The last test builds a grid without the scene.
 */
#include <gtest/gtest.h>

#include <optional>

#include "../Fixture.h"
#include "fixtures.h"
#include "vcl/Application.h"
#include "vcl/Exceptions.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBGrid.h"
#include "vcl/data/DataSource.h"

namespace vcl {
namespace {

using test::make;

// An authorisation list: group code and name, and a type code shown through its text, in a
// grid with the code and type columns; an edit beside it to leave the grid.
struct GridScene {
    // The order of the members matters, since C++ builds them from the top and destroys them from
    // the bottom. The form goes before the source, and the source before the data set it points
    // to; the two controls below need the form already built, because their initialisers take it.
    test::WithScriptedDialogs scripted;
    ClientDataSet ds;
    DataSource source;
    Form form;
    DBGrid* grid = make<DBGrid>(form, nullptr, "dbgPermissao");
    Edit* other = make<Edit>(form, nullptr, "edtOutro");
    test::EventLog log;

    // Fields are defined first, because the packet copies their definitions, and the values of a
    // row follow that order. The grid gets its source before its columns are added, and the form
    // is shown last, when there is something to show.
    GridScene() {
        ds.addStringField("CDGRUPOPER", 2).setDisplayLabel("Grupo");
        ds.addStringField("DSGRUPOPER", 30);
        Field& type = ds.addStringField("IDAUTGRUPOP", 35);
        // Turns the stored code into the text shown: "CANA" shows as "Conclusão de Análise". A
        // code it does not know, such as the "XXXX" of row 2, gives an empty text while the field
        // keeps its value.
        type.onGetText = [](const Field& f, std::string& text, bool) {
            text = f.asString() == "CANA" ? "Conclusão de Análise" : f.asString() == "ALTC" ? "Alteração" : "";
        };
        // The way back from text to code. It takes the full text or a one-letter shortcut, so
        // typing "a" stores "ALTC"; other text stores an empty string.
        type.onSetText = [](Field& f, const std::string& text) {
            f.setAsString(text == "Conclusão de Análise" || text == "c" ? "CANA"
                          : text == "Alteração" || text == "a"          ? "ALTC"
                                                                        : "");
        };
        wire::DataPacket p;
        p.fields = ds.fieldDefs();
        p.rows = {{std::string("01"), std::string("Compras"), std::string("CANA")},
                  {std::string("02"), std::string("Vendas"), std::string("XXXX")}};
        ds.setData(p);
        source.setDataSet(&ds);
        grid->setDataSource(&source);
        grid->addColumn("CDGRUPOPER");
        grid->addColumn("IDAUTGRUPOP").setPickList({"Conclusão de Análise", "Alteração"});
        form.show();
    }
    Field& field(const char* name) { return ds.fieldByName(name); }
    // Logs the field that is selected at the moment of the event. The exit entry adds the field's
    // value, which tells whether the cell had already been written when the handler ran.
    void watchColumns() {
        grid->onColEnter = [this](Component*) { log.entries.push_back("enter " + grid->selectedField()->fieldName()); };
        grid->onColExit = [this](Component*) {
            log.entries.push_back("exit " + grid->selectedField()->fieldName() + "=" +
                                  grid->selectedField()->asString());
        };
    }
};

struct GridForm : ::testing::Test, GridScene {};

TEST_F(GridForm, TypingGoesIntoTheCellOnlyWhenTheRowCanBeEdited) {
    struct Case {
        const char* what;
        std::function<void(GridScene&)> prepare;
        const char* typed;
        // The value "01" means that the row was left as it was, and the check of the change count
        // relies on it. A case that changes the row must therefore end with another code.
        const char* stored;  // CDGRUPOPER of row 1 after the post
    };
    const std::vector<Case> cases = {
        {"editing on", [](GridScene&) {}, "9", "9"},
        {"cut to the field's size", [](GridScene&) {}, "123", "12"},
        {"backspace", [](GridScene&) {}, "12\b", "1"},
        {"editing off", [](GridScene& t) { t.grid->setOption(GridOption::Editing, false); }, "9", "01"},
        {"read-only column", [](GridScene& t) { t.grid->column(0).setReadOnly(true); }, "9", "01"},
        {"read-only field", [](GridScene& t) { t.field("CDGRUPOPER").setReadOnly(true); }, "9", "01"},
        {"edit refused", [](GridScene& t) { t.ds.beforeEdit = [](DataSet&) { Abort(); }; }, "9", "01"},
        {"key filter",
         [](GridScene& t) {
             // A key set to 0 is swallowed and a replaced key is typed in its place, so "xy"
             // arrives in the cell as "7".
             t.grid->onKeyPress = [](Component*, char32_t& key) {
                 if (key == 'x') key = 0;
                 if (key == 'y') key = '7';
             };
         },
         "xy", "7"},
    };
    for (const Case& c : cases) {
        // A local scene, separate from the one the fixture holds, so an option switched off or a
        // handler set by one case is gone in the next.
        GridScene t;
        c.prepare(t);
        t.grid->userTypeText(c.typed);
        // The cell has not been left here, so it is the post that takes the pending text from the
        // editor. Where the edit never started, the data set is still browsing and there is
        // nothing to post.
        if (isEditing(t.ds.state())) t.ds.post();
        EXPECT_EQ(t.field("CDGRUPOPER").asString(), c.stored) << c.what;
        EXPECT_EQ(t.ds.changeCount(), std::string(c.stored) == "01" ? 0 : 1) << c.what;
        // The case that refuses the edit raises the silent abort from beforeEdit; it must stop the
        // typing without a message.
        EXPECT_TRUE(t.scripted.dialogs.messagesShown().empty()) << c.what;
    }
}

TEST_F(GridForm, ACellIsWrittenThroughSetTextWhenLeftBeforeOnColExit) {
    watchColumns();
    grid->userSelectCell(1, 1);
    grid->userTypeText("a");
    EXPECT_EQ(field("IDAUTGRUPOP").asString(), "CANA");  // not yet written
    // The arguments after the key are Ctrl and Shift, so this is Shift+Tab, back to the code
    // column.
    grid->userPressKey(GridKey::Tab, false, true);
    // The first two entries come from selecting the cell, the last two from Shift+Tab. "ALTC" in
    // the exit entry shows that the typed "a" went through onSetText before the handler was
    // called.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"exit CDGRUPOPER=01", "enter IDAUTGRUPOP", "exit IDAUTGRUPOP=ALTC",
                                                    "enter CDGRUPOPER"}));
    // Moving to another column writes the field but does not post the row.
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(grid->cellText(1, 1), "Alteração");
}

TEST_F(GridForm, AFieldChangedByCodeUnderTheEditorDropsWhatWasTyped) {
    grid->userTypeText("9");
    // The typing has already put the row into edit, so code can assign the field directly. The new
    // value replaces the "9" still waiting in the editor.
    field("CDGRUPOPER").setAsString("02");
    EXPECT_EQ(grid->editText(), "02");
    field("DSGRUPOPER").setAsString("Vendas");  // another field leaves the editor alone
    EXPECT_EQ(grid->editText(), "02");
    grid->userTypeText("7");  // typing starts over the shown text
    EXPECT_EQ(grid->editText(), "7");
    // Leaving the cell is what moves the "7" from the editor into the field.
    grid->userPressKey(GridKey::Tab);
    EXPECT_EQ(field("CDGRUPOPER").asString(), "7");

    grid->userPressKey(GridKey::Tab, false, true);
    grid->userTypeText("5");
    grid->setEditorMode(false);  // closed, with the typed text still pending
    // Closing the editor does not discard the "5"; the change of the field must do so. Otherwise
    // the post would write "5" over the "03".
    field("CDGRUPOPER").setAsString("03");
    ds.post();
    EXPECT_EQ(field("CDGRUPOPER").asString(), "03");
}

TEST_F(GridForm, TheOpenEditorMendsALetterAtItsCaret) {
    grid->userSelectCell(2, 0);
    grid->userTypeChar(13);  // opens the editor over "02", all selected
    ASSERT_TRUE(grid->editorMode());
    EXPECT_EQ(grid->editorLine().selLength(), 2);
    grid->userPressKey(GridKey::End);
    // Shift extends the selection from the caret at the end, so the next letter replaces the "2"
    // and "02" becomes "05".
    grid->userPressKey(GridKey::Left, false, true);  // selects the "2"
    grid->userTypeText("5");
    EXPECT_EQ(grid->editText(), "05");
    // Without a selection Delete takes the character after the caret: "05" becomes "5" with the
    // caret still at 0. The "4" typed next goes in front, which gives "45", just the two
    // characters the field can hold.
    grid->userPressKey(GridKey::Home);
    grid->userPressKey(GridKey::Delete);
    EXPECT_EQ(grid->editText(), "5");
    EXPECT_EQ(grid->editorLine().caret(), 0);
    grid->userTypeText("4");
    grid->userTypeChar(13);
    ds.post();
    EXPECT_EQ(field("CDGRUPOPER").asString(), "45");
}

TEST_F(GridForm, AClickInTheOpenEditorPutsItsCaretThere) {
    grid->userSelectCell(1, 1);
    // A click in the editor places a caret but does not open an editor that is closed.
    grid->userClickEditorAt(3);
    EXPECT_FALSE(grid->editorMode()) << "no editor, no caret";
    grid->userTypeChar(13);  // "Conclusão de Análise", all selected
    // Positions count characters, not bytes: 9 is just after "Conclusão", although the "ã" takes
    // two bytes in UTF-8. The second click, with its flag set, extends the selection to 12 and so
    // covers " de", which the typing then replaces.
    grid->userClickEditorAt(9);
    grid->userClickEditorAt(12, true);
    EXPECT_EQ(grid->editorLine().selectedText(grid->editText()), " de");
    grid->userTypeText(" da");
    EXPECT_EQ(grid->editText(), "Conclusão da Análise");
}

TEST_F(GridForm, TheOpenEditorTakesADoubleClickOnAWordAndTheClipboardKeys) {
    grid->userSelectCell(1, 1);
    grid->userTypeChar(13);  // "Conclusão de Análise"
    // Position 14 lies inside the last word, which starts at 13; the double click selects the
    // whole word, not just from the point clicked.
    grid->userDoubleClickEditorAt(14);
    EXPECT_EQ(grid->editorLine().selectedText(grid->editText()), "Análise");
    ASSERT_TRUE(grid->editorMode()) << "the editor stays open";
    grid->userCopy();
    EXPECT_EQ(application().clipboard().text(), "Análise");
    grid->userSelectAllInEditor();
    grid->userCut();
    EXPECT_EQ(grid->editText(), "");
    EXPECT_EQ(application().clipboard().text(), "Conclusão de Análise");
    // The trailing line break tests that pasted text is not handled as keys: an Enter would write
    // the cell and close the editor. The break is dropped and the text still matches what
    // onSetText knows, so the code stored is "ALTC".
    application().clipboard().setText("Alteração\n");
    grid->userPaste();
    EXPECT_EQ(grid->editText(), "Alteração");
    EXPECT_TRUE(grid->editorMode()) << "the line break is not Enter";
    grid->userTypeChar(13);
    ds.post();
    EXPECT_EQ(field("IDAUTGRUPOP").asString(), "ALTC");

    // Selecting another cell leaves the editor closed. The paste must then open it and replace the
    // "02" as a whole, as a first typed letter would.
    grid->userSelectCell(2, 0);
    application().clipboard().setText("7");
    grid->userPaste();
    EXPECT_EQ(grid->editText(), "7") << "pasting into a closed editor types as the keys do";
}

// The same keys that move the caret or delete a letter in an open editor act on the grid when it
// is closed. The row is not put into edit by them.
TEST_F(GridForm, WithoutAnOpenEditorTheCaretKeysMoveBetweenColumns) {
    grid->userSelectCell(1, 0);
    grid->userPressKey(GridKey::Right);
    EXPECT_EQ(grid->selectedIndex(), 1);
    grid->userPressKey(GridKey::Home);
    EXPECT_EQ(grid->selectedIndex(), 0);
    grid->userPressKey(GridKey::Delete);
    EXPECT_EQ(ds.state(), DataSetState::Browse) << "Delete without an editor changes nothing";
}

TEST_F(GridForm, TheFormsTabMovesBetweenCellsWhileTheTabOptionIsOn) {
    grid->userSelectCell(1, 0);
    // Tab is sent to the form, not to the grid. With the option on, the grid uses it to go to the
    // next cell and keeps the focus; with the option off, the form goes on to the next control.
    form.userTab(false);
    EXPECT_EQ(form.activeControl(), grid);
    EXPECT_EQ(grid->selectedIndex(), 1);
    grid->setOption(GridOption::Tabs, false);
    form.userTab(false);
    EXPECT_EQ(form.activeControl(), other);
}

TEST_F(GridForm, APickListEntryIsStoredWhenTheRowIsPosted) {
    grid->userSelectCell(2, 1);
    EXPECT_EQ(grid->cellText(2, 1), "");  // an unknown code shows empty
    // The chosen entry only fills the editor with its text. The post sends it through onSetText,
    // and the unknown code of row 2 becomes "CANA".
    grid->userChoosePickItem(0);
    EXPECT_EQ(grid->editText(), "Conclusão de Análise");
    ds.post();
    EXPECT_EQ(field("IDAUTGRUPOP").asString(), "CANA");
    // The pick list itself is still there, but without a button it cannot be used: the choice is
    // ignored and the row is not put into edit.
    grid->column(1).setButtonStyle(ColumnButtonStyle::None);  // no drop-down
    grid->userChoosePickItem(1);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
}

TEST_F(GridForm, KeysInsertAppendCancelAndDeleteRows) {
    struct Case {
        const char* what;
        std::function<void(GridScene&)> keys;
        // The codes of the rows as listed after the keys. A new row not yet posted does not appear
        // here, so the state beside it is what tells that one is open.
        std::vector<std::string> codes;
        DataSetState state;
    };
    auto press = [](GridKey key, bool ctrl = false) {
        // The key and the flag are captured by value, because the function returned runs later,
        // after the arguments of this call are gone.
        return [key, ctrl](GridScene& t) { t.grid->userPressKey(key, ctrl); };
    };
    const std::vector<Case> cases = {
        {"Insert", press(GridKey::Insert), {"01", "02"}, DataSetState::Insert},
        {"Down past the last row appends",
         [](GridScene& t) {
             // The first Down goes from row 1 to row 2, the second appends.
             t.grid->userPressKey(GridKey::Down);
             t.grid->userPressKey(GridKey::Down);
             t.grid->userPressKey(GridKey::Down);  // an untouched new row at the end stays
         },
         {"01", "02"},
         DataSetState::Insert},
        {"Down without editing stops at the last row",
         [](GridScene& t) {
             t.grid->setOption(GridOption::Editing, false);
             t.grid->userPressKey(GridKey::Down);
             t.grid->userPressKey(GridKey::Down);
         },
         {"01", "02"},
         DataSetState::Browse},
        {"Up leaves an untouched new row",
         [](GridScene& t) {
             t.grid->userSelectCell(2, 0);
             t.grid->userPressKey(GridKey::Down);
             t.grid->userPressKey(GridKey::Up);
         },
         {"01", "02"},
         DataSetState::Browse},
        {"a typed new row is posted by Up",
         [](GridScene& t) {
             // Insert opens the new row above the current one, row 1, so "05" comes first once it
             // is posted.
             t.grid->userPressKey(GridKey::Insert);
             t.grid->userTypeText("05");
             t.grid->userPressKey(GridKey::Up);
         },
         {"05", "01", "02"},
         DataSetState::Browse},
        {"Escape cancels a new row",
         [](GridScene& t) {
             t.grid->userPressKey(GridKey::Insert);
             t.grid->userTypeText("05");
             t.grid->userPressKey(GridKey::Escape);
         },
         {"01", "02"},
         DataSetState::Browse},
        {"Escape cancels an edit",
         [](GridScene& t) {
             t.grid->userTypeText("9");
             // A single Escape, sent here as a character, both drops the text in the editor and
             // cancels the edit of the row; a second one is not needed to return to browsing.
             t.grid->userTypeChar(27);
         },
         {"01", "02"},
         DataSetState::Browse},
        {"Ctrl+Delete confirmed",
         [](GridScene& t) {
             // The answer has to be scripted before the key, because the question is asked while
             // the key is handled.
             t.scripted.dialogs.answer(mrOk);
             t.grid->userPressKey(GridKey::Delete, true);
         },
         {"02"},
         DataSetState::Browse},
        {"Ctrl+Delete refused",
         [](GridScene& t) {
             t.scripted.dialogs.answer(mrCancel);
             t.grid->userPressKey(GridKey::Delete, true);
         },
         {"01", "02"},
         DataSetState::Browse},
        {"Ctrl+Delete without confirmation",
         [](GridScene& t) {
             // No answer is scripted: with the option off, the row must go without a question.
             t.grid->setOption(GridOption::ConfirmDelete, false);
             t.grid->userSelectCell(2, 0);
             t.grid->userPressKey(GridKey::Delete, true);
         },
         {"01"},
         DataSetState::Browse},
        {"Delete without Ctrl", press(GridKey::Delete), {"01", "02"}, DataSetState::Browse},
        {"Tab past the last cell appends",
         [](GridScene& t) {
             // Row 2, column 1 is the last cell of the grid, so Tab has no next cell and opens a
             // new row.
             t.grid->userSelectCell(2, 1);
             t.grid->userPressKey(GridKey::Tab);
         },
         {"01", "02"},
         DataSetState::Insert},
    };
    for (const Case& c : cases) {
        GridScene t;
        c.keys(t);
        EXPECT_EQ(test::codes(t.ds), c.codes) << c.what;
        EXPECT_EQ(t.ds.state(), c.state) << c.what;
        // An answer left over would mean that the question was never asked, which the refused
        // delete could not show by its rows alone.
        EXPECT_TRUE(t.scripted.dialogs.allAnswersUsed()) << c.what;
    }
}

TEST_F(GridForm, ChoosingARowPastAnUntouchedNewRowLandsOnTheRowChosen) {
    struct Case {
        const char* what;
        std::function<void(GridScene&)> newRow;
        // Leaving the new row removes it and can shift the rows. With a new row above, "01" is
        // shown as row 2; once the new row is gone it is row 1, and the grid must land there and
        // not on "02", which has then become row 2. A new row at the end shifts nothing.
        int chosen;  // row as the grid shows it, the new row included
        const char* code;
    };
    const std::vector<Case> cases = {
        {"new row above", [](GridScene& t) { t.grid->userPressKey(GridKey::Insert); }, 2, "01"},
        {"new row at the end",
         [](GridScene& t) {
             t.grid->userPressKey(GridKey::Down);
             t.grid->userPressKey(GridKey::Down);
         },
         2, "02"},
    };
    for (const Case& c : cases) {
        GridScene t;
        c.newRow(t);
        ASSERT_EQ(t.ds.state(), DataSetState::Insert) << c.what;
        t.grid->userSelectCell(c.chosen, 0);
        EXPECT_EQ(t.ds.state(), DataSetState::Browse) << c.what;
        EXPECT_EQ(t.field("CDGRUPOPER").asString(), c.code) << c.what;
    }
}

// An untouched new row goes when it is left, wherever it stands; only Down on one at the end
// keeps it (Down is what appended it).
TEST_F(GridForm, LeavingAnUntouchedNewRowCancelsItWhereverItStands) {
    struct Place {
        const char* what;
        std::function<void(GridScene&)> newRow;
        // Counted with the new row in place. After Insert on row 1 the rows are new, "01", "02",
        // so 3 is "02"; after an append they are "01", "02", new, so 1 is "01".
        int otherRow;  // a row of the grid beside the new one
    };
    const std::vector<Place> places = {
        {"first", [](GridScene& t) { t.grid->userPressKey(GridKey::Insert); }, 3},
        {"between",
         [](GridScene& t) {
             t.grid->userSelectCell(2, 0);
             t.grid->userPressKey(GridKey::Insert);
         },
         3},
        {"at the end",
         [](GridScene& t) {
             t.grid->userSelectCell(2, 0);
             t.grid->userPressKey(GridKey::Down);
         },
         1},
    };
    struct Way {
        const char* what;
        // Takes the place as well, because a click needs to know which row is not the new one.
        std::function<void(GridScene&, const Place&)> leave;
    };
    const std::vector<Way> ways = {
        {"Down", [](GridScene& t, const Place&) { t.grid->userPressKey(GridKey::Down); }},
        {"Up", [](GridScene& t, const Place&) { t.grid->userPressKey(GridKey::Up); }},
        {"Shift+Tab", [](GridScene& t, const Place&) { t.grid->userPressKey(GridKey::Tab, false, true); }},
        {"a click on another row", [](GridScene& t, const Place& p) { t.grid->userSelectCell(p.otherRow, 0); }},
        {"leaving the grid", [](GridScene& t, const Place&) { t.other->userClick(); }},
    };
    // Each of the three places is combined with each of the five ways of leaving, in a scene of
    // its own.
    for (const Place& place : places)
        for (const Way& way : ways) {
            GridScene t;
            place.newRow(t);
            ASSERT_EQ(t.ds.state(), DataSetState::Insert) << place.what;
            way.leave(t, place);
            // The single combination in which the new row survives. The codes are the same in all
            // of them, as an untouched row is never posted.
            const bool stays = std::string(place.what) == "at the end" && std::string(way.what) == "Down";
            const std::string what = std::string(place.what) + ", " + way.what;
            EXPECT_EQ(t.ds.state(), stays ? DataSetState::Insert : DataSetState::Browse) << what;
            EXPECT_EQ(test::codes(t.ds), (std::vector<std::string>{"01", "02"})) << what;
        }
}

TEST_F(GridForm, CtrlDeleteAsksTheGridsQuestion) {
    scripted.dialogs.answer(mrOk);
    grid->userPressKey(GridKey::Delete, true);
    // An assertion that ends the test on failure, since the next lines read the first entry.
    ASSERT_EQ(scripted.dialogs.shown().size(), 1u);
    EXPECT_EQ(scripted.dialogs.shown()[0].text, "Excluir registro?");
    EXPECT_EQ(scripted.dialogs.shown()[0].type, MsgDlgType::Confirmation);
}

TEST_F(GridForm, LeavingTheGridCancelsAnUntouchedNewRowAndWritesATypedCell) {
    grid->userPressKey(GridKey::Insert);
    other->userClick();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 2);

    // Once something has been typed, leaving the grid writes the cell but neither cancels nor
    // posts: the row stays open with "07" in its field.
    grid->userPressKey(GridKey::Insert);
    grid->userTypeText("07");
    other->userClick();
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    EXPECT_EQ(field("CDGRUPOPER").asString(), "07");

    grid->setOption(GridOption::CancelOnExit, false);
    // The typed row from above is still open and must be cancelled first, so that the next Insert
    // starts an untouched row. With the option off, that row stays when the grid is left.
    ds.cancel();
    grid->userPressKey(GridKey::Insert);
    other->userClick();
    EXPECT_EQ(ds.state(), DataSetState::Insert);
}

TEST_F(GridForm, TheEllipsisRunsOnEditButtonClick) {
    int clicks = 0;
    grid->onEditButtonClick = [&](Component*) { ++clicks; };
    grid->userPressEditButton();
    EXPECT_EQ(clicks, 0);  // automatic style: no button
    grid->column(0).setButtonStyle(ColumnButtonStyle::Ellipsis);
    grid->userPressEditButton();
    EXPECT_EQ(clicks, 1);
    // This column has a button too, but the automatic style gives it a pick list, and that does
    // not run the click handler.
    grid->userSelectCell(1, 1);
    grid->userPressEditButton();
    EXPECT_EQ(clicks, 1);
}

TEST_F(GridForm, AFieldAskingForTheFocusSelectsItsColumn) {
    watchColumns();
    // The request comes from the field, not from the user. The grid answers by taking the focus,
    // selecting the column and opening its editor, and the column events run as they would for a
    // move by hand.
    field("IDAUTGRUPOP").focusControl();
    EXPECT_EQ(form.activeControl(), grid);
    EXPECT_EQ(grid->selectedIndex(), 1);
    EXPECT_TRUE(grid->editorMode());
    EXPECT_EQ(grid->editText(), "Conclusão de Análise");
    EXPECT_EQ(log.take(), (std::vector<std::string>{"exit CDGRUPOPER=01", "enter IDAUTGRUPOP"}));
}

TEST_F(GridForm, CellsShowTheDisplayTextUnlessTheHandlerPaintsOverIt) {
    // A title is the display label, or the field's name where no label was set.
    EXPECT_EQ(grid->titleText(0), "Grupo");
    EXPECT_EQ(grid->titleText(1), "IDAUTGRUPOP");
    EXPECT_EQ(grid->cellText(1, 0), "01");
    EXPECT_EQ(grid->cellText(1, 1), "Conclusão de Análise");
    EXPECT_EQ(grid->cellText(2, 0), "02");

    // The code column shows the name, or the code while its cell is being edited.
    std::vector<GridDrawState> states;
    // Runs after the grid has drawn the cell, so returning early for another column keeps the
    // grid's own text. While a cell is drawn the data set gives the values of that cell's row,
    // which is why the handler can read another field of it.
    grid->onDrawColumnCell = [&](Component*, const Rect& rect, int, Column& column, GridDrawState state) {
        if (column.fieldName() != "CDGRUPOPER") return;
        states.push_back(state);
        // A selected cell without the focus flag has two causes: the grid has lost the focus, or
        // the editor is open over the cell. The check of editorMode tells them apart.
        const bool editing = grid->editorMode() && state.selected && !state.focused;
        const std::string text = ds.fieldByName(editing ? "CDGRUPOPER" : "DSGRUPOPER").asString();
        grid->canvas().fillRect(rect);
        grid->canvas().textRect(rect, rect.left + 3, rect.top + 3, text);
    };
    other->setFocus();
    // Reading a cell's text draws the rows and so calls the handler, which fills states as a side
    // effect.
    EXPECT_EQ(grid->cellText(1, 0), "Compras");
    EXPECT_EQ(grid->cellText(2, 0), "Vendas");
    EXPECT_EQ(states.at(0), (GridDrawState{true, false})) << "without the focus the current cell is selected alone";
    EXPECT_EQ(states.at(1), GridDrawState{});

    grid->userSelectCell(1, 0);
    // Emptied before each comparison, so that the list holds one drawing: one entry per shown row,
    // as the handler records just the code column.
    states.clear();
    grid->paint();
    EXPECT_EQ(states, (std::vector<GridDrawState>{{true, true}, {false, false}}));
    EXPECT_EQ(grid->canvas().textIn(grid->cellRect(1, 0)), "Compras");

    grid->userTypeText("9");  // the editor opens over the cell
    states.clear();
    EXPECT_EQ(grid->cellText(1, 0), "01");  // the code, not yet what was typed
    EXPECT_EQ(states, (std::vector<GridDrawState>{{true, false}, {false, false}}));
    grid->userTypeChar(13);  // Enter writes the cell and closes the editor
    EXPECT_EQ(field("CDGRUPOPER").asString(), "9");
    EXPECT_EQ(grid->cellText(1, 0), "Compras");
}

TEST_F(GridForm, ShownRowsFollowTheCurrentRowWithinTheHeight) {
    for (int i = 0; i < 8; ++i) {
        // Eight rows are added to the two of the scene, with codes "10" to "17", so row 10 holds
        // "17".
        ds.append();
        field("CDGRUPOPER").setAsString(std::to_string(10 + i));
        ds.post();
    }
    grid->setHeight(grid->rowHeight() * 4 + 4);  // titles and three rows, with row lines
    EXPECT_EQ(grid->visibleRowCount(), 3);
    ds.last();
    // Three rows fit, so with row 10 at the bottom the first one shown is 10 - 3 + 1 = 8.
    EXPECT_EQ(grid->topRow(), 8);
    EXPECT_EQ(grid->cellText(10, 0), "17");
    EXPECT_EQ(grid->cellText(1, 0), "");  // scrolled away
    ds.first();
    EXPECT_EQ(grid->topRow(), 1);
}

// ---- the mouse and what the current cell shows ----------------------------------------------------

TEST_F(GridForm, APointFallsOnATitleOrOnACellOfAShownRow) {
    const Rect first = grid->cellRect(1, 0);
    const Rect second = grid->cellRect(2, 1);
    // Row 0 stands for the titles, both here and in the cells that cellAt returns.
    const Rect title = grid->cellRect(0, 1);
    struct Case {
        const char* what;
        int x, y;
        std::optional<GridCell> cell;
    };
    for (const Case& c : {
             // Right and bottom lie just outside a cell: right - 1 still belongs to it, while
             // right itself falls on the line between the columns, which is no cell.
             Case{"top left corner", first.left, first.top, GridCell{1, 0}},
             Case{"bottom right corner", first.right - 1, first.bottom - 1, GridCell{1, 0}},
             Case{"the line between columns", first.right, first.top, std::nullopt},
             Case{"the line between rows", first.left, first.bottom, std::nullopt},
             Case{"second row", second.left + 5, second.top + 5, GridCell{2, 1}},
             Case{"title", title.left + 1, title.top + 1, GridCell{0, 1}},
             Case{"below the last row", second.left + 5, second.bottom + 5, std::nullopt},
             Case{"right of the last column", second.right + 5, second.top + 5, std::nullopt},
         })
        EXPECT_EQ(grid->cellAt(c.x, c.y), c.cell) << c.what;

    // Scrolled to the last row, the first row shown is row 2.
    grid->setHeight(grid->rowHeight() * 2 + 2);
    ds.last();
    ASSERT_EQ(grid->topRow(), 2);
    const Rect shown = grid->cellRect(2, 0);
    EXPECT_EQ(grid->cellAt(shown.left, shown.top), (GridCell{2, 0}));
    grid->setOption(GridOption::Titles, false);
    EXPECT_EQ(grid->cellAt(0, 0), (GridCell{2, 0})) << "without titles the rows start at the top";
}

TEST_F(GridForm, ATitlesRightBorderCanBeDraggedWhileColumnResizingIsOn) {
    const Rect title = grid->cellRect(0, 0);
    // A height inside the title row, because a border can be taken there and not beside the rows.
    const int middle = (title.top + title.bottom) / 2;
    EXPECT_EQ(grid->columnBorderAt(title.right, middle), 0);
    // The border can be taken up to two pixels to either side; at three it is missed and the
    // answer is -1.
    EXPECT_EQ(grid->columnBorderAt(title.right - 2, middle), 0);
    EXPECT_EQ(grid->columnBorderAt(title.right + 2, middle), 0);
    EXPECT_EQ(grid->columnBorderAt(title.right - 3, middle), -1);
    EXPECT_EQ(grid->columnBorderAt(title.right, grid->cellRect(1, 0).top + 2), -1) << "a row's border";

    // The new width is the distance from the column's left edge to the pointer: 40 here. The next
    // drag ends left of that edge, which would give -10, and is held at 4.
    grid->userDragColumnBorder(0, title.left + 40);
    EXPECT_EQ(grid->column(0).width(), 40);
    grid->userDragColumnBorder(0, title.left - 10);
    EXPECT_EQ(grid->column(0).width(), 4) << "a column keeps a few pixels";

    grid->setOption(GridOption::ColumnResize, false);
    // The rectangle is read again because the drags have moved the border; the old one would miss
    // it whatever the option says.
    EXPECT_EQ(grid->columnBorderAt(grid->cellRect(0, 0).right, middle), -1);
}

TEST_F(GridForm, AClickSelectsTheCellOfARowAndElsewhereOnlyTakesTheFocus) {
    // The middle of a cell keeps the clicks off the lines between cells. Row 0 gives the middle of
    // a title.
    const auto centre = [this](int recNo, int column) {
        const Rect r = grid->cellRect(recNo, column);
        return std::pair{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    // The focus is moved away first, so that the check after the click proves that the click
    // brought it back.
    other->setFocus();
    const auto [titleX, titleY] = centre(0, 1);
    grid->userClickAt(titleX, titleY);
    EXPECT_EQ(form.activeControl(), grid);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(grid->selectedIndex(), 0);

    const auto [cellX, cellY] = centre(2, 1);
    grid->userClickAt(cellX, cellY);
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(grid->selectedIndex(), 1);

    // Three row heights below row 2 there is no row, so the current cell must stay as it was.
    grid->userClickAt(cellX, cellY + 3 * grid->rowHeight());  // below the rows
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(grid->selectedIndex(), 1);
}

TEST_F(GridForm, ADoubleClickOnACellActsAsEnter) {
    const Rect cell = grid->cellRect(2, 0);
    // The double click first makes the cell current, here row 2, and then acts on it. What it does
    // depends on the editor: closed, it opens; open, as in the second double click, the text is
    // written and it closes.
    grid->userDoubleClickAt(cell.left + 3, cell.top + 3);
    EXPECT_EQ(ds.recNo(), 2);
    ASSERT_TRUE(grid->editorMode()) << "Enter opens the editor";
    EXPECT_EQ(grid->editText(), "02");

    grid->userTypeText("7");
    grid->userDoubleClickAt(cell.left + 3, cell.top + 3);
    EXPECT_FALSE(grid->editorMode()) << "Enter writes the cell and closes the editor";
    EXPECT_EQ(field("CDGRUPOPER").asString(), "7");

    const Rect title = grid->cellRect(0, 0);
    grid->userDoubleClickAt(title.left + 3, title.top + 3);
    EXPECT_FALSE(grid->editorMode()) << "a title opens nothing";
}

TEST_F(GridForm, TheWheelMovesBetweenTheRowsThereAre) {
    struct Case {
        int from;
        int notches;  // positive: up
        int to;
    };
    // The wheel stops at the first and last row: five notches down from row 1 end at row 2. Unlike
    // the Down key it never opens a new row there.
    for (const Case& c : {Case{1, -1, 2}, Case{1, -5, 2}, Case{2, 1, 1}, Case{2, 3, 1}, Case{1, 2, 1}}) {
        GridScene t;
        t.ds.setRecNo(c.from);
        t.grid->userWheel(c.notches);
        EXPECT_EQ(t.ds.recNo(), c.to) << c.from << " by " << c.notches;
        EXPECT_EQ(t.ds.state(), DataSetState::Browse) << "no row appended";
        EXPECT_EQ(t.ds.recordCount(), 2);
    }
}

TEST_F(GridForm, TheCurrentCellShowsTheButtonOfItsColumnWhereItCanBeEdited) {
    struct Case {
        const char* what;
        std::function<void(GridScene&)> prepare;
        int column;  // selected by a click
        CellButton button;
    };
    const std::vector<Case> cases = {
        {"a pick list under the automatic style", [](GridScene&) {}, 1, CellButton::PickList},
        {"the automatic style without a pick list", [](GridScene&) {}, 0, CellButton::None},
        {"the ellipsis style", [](GridScene& t) { t.grid->column(0).setButtonStyle(ColumnButtonStyle::Ellipsis); }, 0,
         CellButton::Ellipsis},
        {"no button style", [](GridScene& t) { t.grid->column(1).setButtonStyle(ColumnButtonStyle::None); }, 1,
         CellButton::None},
        {"a read-only column", [](GridScene& t) { t.grid->column(1).setReadOnly(true); }, 1, CellButton::None},
        {"editing off", [](GridScene& t) { t.grid->setOption(GridOption::Editing, false); }, 1, CellButton::None},
        {"the grid without the focus", [](GridScene& t) { t.other->setFocus(); }, 1, CellButton::None},
        {"no rows",
         [](GridScene& t) {
             // The same fields with no rows, so the column still has its pick list but there is
             // nothing to edit.
             t.ds.setData({t.ds.fieldDefs(), {}});
         },
         1, CellButton::None},
    };
    for (const Case& c : cases) {
        GridScene t;
        // The click comes before the preparation because it gives the grid the focus; the other
        // way round, the case without the focus would lose what it set up.
        t.grid->userSelectCell(1, c.column);
        c.prepare(t);
        EXPECT_EQ(t.grid->cellButton(), c.button) << c.what;
    }
}

TEST_F(GridForm, TheEditorShowsOverTheCurrentCellWhileTheGridHoldsTheFocus) {
    EXPECT_FALSE(grid->cellEditorShown());
    grid->userTypeText("9");
    EXPECT_TRUE(grid->cellEditorShown());
    other->setFocus();  // leaving writes the cell and closes the editor
    EXPECT_FALSE(grid->cellEditorShown());
    // Being open and being shown are separate: the mode can be set from code at any time, but the
    // editor appears only while the grid has the focus.
    grid->setEditorMode(true);
    EXPECT_FALSE(grid->cellEditorShown()) << "open, but the grid has no focus";
}

// A dialog service that repaints the grid while it shows an error, as a window over it makes the
// platform do.
struct RepaintingDialogs : ScriptedDialogs {
    // Has to be set before an error is shown, since the repaint goes through it.
    DBGrid* grid = nullptr;
    void showException(const std::exception& error) override {
        // The message is recorded first; the repaint that follows happens while the grid is still
        // handling the handler's exception.
        ScriptedDialogs::showException(error);
        grid->paint();
    }
};

TEST_F(GridForm, AnExceptionOfTheDrawingHandlerGoesToTheApplicationOnce) {
    RepaintingDialogs repainting;
    repainting.grid = grid;
    application().setDialogs(&repainting);
    int calls = 0;
    grid->onDrawColumnCell = [&calls](Component*, const Rect&, int, Column&, GridDrawState) {
        ++calls;
        throw Exception("Falha ao desenhar a célula.");
    };

    EXPECT_EQ(grid->cellText(1, 0), "01");  // the grid's own drawing of the cell stays

    EXPECT_EQ(repainting.messagesShown(), std::vector<std::string>{"Falha ao desenhar a célula."});
    // Two rows of two columns are shown, yet the handler runs once: after it has thrown, neither
    // the repaint from the dialog nor the cells left to draw call it again.
    EXPECT_EQ(calls, 1) << "no drawing while the error is shown";
    grid->onDrawColumnCell = [](Component*, const Rect&, int, Column&, GridDrawState) { Abort(); };
    grid->paint();
    EXPECT_EQ(repainting.messagesShown().size(), 1u) << "the silent abort shows nothing";
    // Puts the scene's dialogs back before the local service goes out of scope, as the application
    // was given a pointer to it.
    application().setDialogs(&scripted.dialogs);
}

// Uses no scene, since that one adds its columns by hand. Here they come from the fields: the
// hidden one is skipped, so the second field becomes column 0.
TEST(GridColumns, WithoutColumnsEveryVisibleFieldIsShown) {
    ClientDataSet ds;
    ds.addStringField("CDSETOR", 4).setVisible(false);
    ds.addStringField("NMSETOR", 30).setDisplayLabel("Setor");
    ds.open();
    DataSource source;
    source.setDataSet(&ds);
    // Declared after the source and the data set, so it is destroyed before them.
    DBGrid grid(nullptr);
    grid.setDataSource(&source);
    ASSERT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(grid.column(0).title(), "Setor");
    // The width comes from the field's size: 30 characters of 6 pixels and 4 more, 184.
    EXPECT_EQ(grid.column(0).width(), 30 * 6 + 4);
    // The field name is found whatever its case; a field without a column gives -1.
    EXPECT_EQ(grid.columnOf("nmsetor"), 0);
    EXPECT_EQ(grid.columnOf("CDSETOR"), -1);
}

}  // namespace
}  // namespace vcl
