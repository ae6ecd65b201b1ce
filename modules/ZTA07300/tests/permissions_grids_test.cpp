// What the two permission grids share: coded cells that store a code and show its text, code cells
// that show a description, editing by column, and the searches of a new row's codes.
#include "permissions_fixture.h"

using namespace zta07300::testing;

namespace {

using DataSetMember = vcl::ClientDataSet* TfrmParamZTA::*;
using GridMember = vcl::DBGrid* TfrmParamZTA::*;

// Describes one of the two grids by its page name and by pointers to the form's members, which
// lets one test body run over both. The pointers are resolved against the open form at each use,
// so the constants below need no form to exist. A test opens the screen once, then each case
// selects its page and either loads rows or starts a new one; new rows are dropped before the next
// case, so the cases do not affect each other.
struct Grid {
    const char* page;
    DataSetMember dataSet;
    GridMember grid;
};
const Grid kAuthorisations{"tshPermissao", &TfrmParamZTA::cdsPermissoes, &TfrmParamZTA::dbgPermissao};
const Grid kReports{"tbsRel", &TfrmParamZTA::cdsPermiRel, &TfrmParamZTA::dbgRel};

class PermissionGrids : public PermissionsTest {
protected:
    // The parentheses are needed because unary * binds tighter than .*; the member pointer must
    // first pick the data set pointer out of the form, which is then dereferenced.
    vcl::ClientDataSet& dataSetOf(const Grid& g) { return *(form().*g.dataSet); }
    vcl::DBGrid& gridOf(const Grid& g) { return *(form().*g.grid); }
    // On the grid's page, a new row with the cell of the column selected.
    void newRowAt(const Grid& g, int column) {
        // The page comes first because both pages share the same include button, and the new row
        // must go to the grid in view.
        user().selectPage(g.page);
        user().click("sbtIncluir");
        // recNo is read after the click, when the new row is the current record.
        gridOf(g).userSelectCell(dataSetOf(g).recNo(), column);
    }
    // Ends the new row without a question.
    void dropNewRow(const Grid& g) { gridOf(g).userPressKey(vcl::GridKey::Escape); }
};

// A letter is accepted in either case and characters that fit no code do not count: "xo1i" gives
// the same as "i". Two fitting letters, as in "ac", match no type and leave the cell empty.
TEST_F(PermissionGrids, ACodedCellStoresTheCodeOfWhatIsTypedOrChosen) {
    struct Case {
        const Grid& grid;
        int column;
        const char* typed;  // null: the pick-list entry is chosen
        // Counted from 0 and read just when typed is null; the typed cases pass 0 as a filler.
        int pickIndex;
        const char* stored;
        const char* shown;
    };
    openScreen();
    // On the report grid "xa" gives Aprovado, as the unusable x does not take up the cell's single
    // character, whereas in "qa" the q does and the a is lost.
    for (const Case& c : {
             Case{kAuthorisations, 2, "e", 0, "EXCA", "Exclusão de Análises não concluídas geradas por NF"},
             Case{kAuthorisations, 2, "P", 0, "AUPA", "Auditoria no Perfil de Análise"},
             Case{kAuthorisations, 2, "a", 0, "ALTC", "Alteração da Análise Concluída"},
             Case{kAuthorisations, 2, "xo1i", 0, "IEIA", "Inclusão/Exclusão de itens em análises não concluídas"},
             Case{kAuthorisations, 2, "ac", 0, "", ""},
             Case{kAuthorisations, 2, nullptr, 0, "CANA", "Conclusão de Análise"},
             Case{kReports, 3, "r", 0, "3", "Reprovado"},
             Case{kReports, 3, "Q", 0, "1", "Quarentena"},
             Case{kReports, 3, "xa", 0, "2", "Aprovado"},
             Case{kReports, 3, "qa", 0, "1", "Quarentena"},  // the cell takes one character
             Case{kReports, 3, nullptr, 1, "2", "Aprovado"},
         }) {
        SCOPED_TRACE(std::string(c.grid.page) + " " + (c.typed ? c.typed : "pick list"));
        newRowAt(c.grid, c.column);
        vcl::DBGrid& grid = gridOf(c.grid);
        if (c.typed)
            grid.userTypeText(c.typed);
        else
            grid.userChoosePickItem(c.pickIndex);

        // Leaving the cell is what turns its text into the code. The step goes backwards because
        // the columns tested are the last of their grids, and so the selection stays in the new
        // row.
        user().pressShiftTab();

        vcl::Field& field = *grid.column(c.column).field();
        // The field holds the code, while the cell shows the text that belongs to it.
        EXPECT_EQ(field.asString(), c.stored);
        EXPECT_EQ(grid.cellText(dataSetOf(c.grid).recNo(), c.column), c.shown);
        // The next case includes a row again, so this one has to be gone; Escape needs no queued
        // answer.
        dropNewRow(c.grid);
    }
    // Even "ac" is emptied without a message; its refusal waits for the post.
    EXPECT_TRUE(messages(dialogs).empty());
}

TEST_F(PermissionGrids, CodeCellsShowTheirDescriptionAndUnknownCodesNothing) {
    struct Case {
        const Grid& grid;
        wire::DataPacket read;
        // What the cells should show, which is not always what was read: group "03" without a
        // description gives an empty cell, not "03".
        std::vector<Texts> cells;  // by row, the columns in order
    };
    TfrmParamZTA& form = openScreen();
    // Taking the data set's own field definitions keeps the packet's layout in step with it. The
    // values of a row follow the order of those definitions, not that of the grid's columns: a
    // report row has its group second, but the grid shows the group third.
    const auto packet = [](const vcl::ClientDataSet& dataSet, std::vector<wire::Row> rows) {
        return wire::DataPacket{dataSet.fieldDefs(), std::move(rows)};
    };
    // The types "ZZZZ" and "9" are in no list, so their cells stay empty instead of showing the
    // raw code.
    for (const Case& c : {
             Case{kAuthorisations,
                  packet(*form.cdsPermissoes, {{"01", "Laboratório", "0001", "Controle de Qualidade", "ZZZZ", "001"},
                                               {"03", "", "0002", "", "CANA", "002"}}),
                  {{"Laboratório", "Controle de Qualidade", ""}, {"", "", "Conclusão de Análise"}}},
             Case{kReports,
                  packet(*form.cdsPermiRel, {{"REL1", "01", "9", "Laudo", "Laboratório", "0001"},
                                             {"REL2", "03", "1", "Ficha", "", "0001"}}),
                  {{"REL1", "Laudo", "Laboratório", ""}, {"REL2", "Ficha", "", "Quarentena"}}},
         }) {
        SCOPED_TRACE(c.grid.page);
        user().selectPage(c.grid.page);
        // Rows as a server might send them: codes outside the list, a code without description.
        dataSetOf(c.grid).setData(c.read);

        // Grid rows count from 1, but columns and the expected vectors count from 0, hence the row
        // - 1 below.
        for (int row = 1; row <= 2; ++row) {
            Texts shown;
            for (int column = 0; column < gridOf(c.grid).columnCount(); ++column)
                shown.push_back(gridOf(c.grid).cellText(row, column));
            EXPECT_EQ(shown, c.cells[static_cast<std::size_t>(row - 1)]) << "row " << row;
        }
    }
}

// The same cell has two texts: the description when it is merely displayed, and the code when it
// can be edited. Leaving and re-entering the column shows both for one row.
TEST_F(PermissionGrids, AGroupCellShowsItsCodeWhileItsEditorIsOpen) {
    struct Case {
        const Grid& grid;
        Texts cells;  // typed up to and into the group column
        int groupColumn;
    };
    openScreen();
    // The group is the third column of the report grid, so the report and its description are
    // typed first to reach it.
    for (const Case& c : {Case{kAuthorisations, {"1"}, 0}, Case{kReports, {"REL2", "Laudo", "1"}, 2}}) {
        SCOPED_TRACE(c.grid.page);
        user().selectPage(c.grid.page);
        typeNewRow(gridOf(c.grid), c.cells);
        user().pressTab();
        const int row = dataSetOf(c.grid).recNo();
        EXPECT_EQ(gridOf(c.grid).cellText(row, c.groupColumn), "Laboratório");

        // Going back reopens the group's editor, which must offer "01", the padded code, and not
        // "Laboratório".
        user().pressShiftTab();

        ASSERT_TRUE(gridOf(c.grid).editorMode());
        EXPECT_EQ(gridOf(c.grid).cellText(row, c.groupColumn), "01");
        dropNewRow(c.grid);
    }
}

TEST_F(PermissionGrids, EditingFollowsTheColumnEntered) {
    struct Case {
        const Grid& grid;
        // On a stored report row just the description, column 1, can be edited. For the
        // authorisations the first two columns keep the option on, though typing there changes
        // nothing in a stored row.
        std::vector<bool> onStoredRow;  // by column; a new row is edited in every column
    };
    openScreen();
    for (const Case& c : {Case{kAuthorisations, {true, true, false}}, Case{kReports, {false, true, false, false}}}) {
        SCOPED_TRACE(c.grid.page);
        user().selectPage(c.grid.page);
        vcl::DBGrid& grid = gridOf(c.grid);
        // In this order every selection moves to another column, and column 0 is entered from
        // elsewhere rather than being the starting point.
        for (int column : {1, 2, 0, 3}) {
            // The authorisation grid has three columns, so column 3 is skipped; its vector has no
            // entry for it either.
            if (column >= grid.columnCount()) continue;
            grid.userSelectCell(1, column);
            EXPECT_EQ(grid.options().has(vcl::GridOption::Editing), c.onStoredRow[static_cast<std::size_t>(column)])
                << "column " << column;
        }
        user().click("sbtIncluir");
        // The walk starts at the last column and leaves the cells empty, which must neither switch
        // editing off nor bring a message.
        for (int column = grid.columnCount() - 1; column >= 0; --column) {
            grid.userSelectCell(dataSetOf(c.grid).recNo(), column);
            EXPECT_TRUE(grid.options().has(vcl::GridOption::Editing)) << "new row, column " << column;
        }
        dropNewRow(c.grid);
    }
    EXPECT_TRUE(messages(dialogs).empty());
}

TEST_F(PermissionGrids, TheSearchesOfANewRowFillItsCodeAndDescription) {
    struct Case {
        const Grid& grid;
        int column;
        // Rows of the search count from 1, which leaves 0 free to mean a cancelled search.
        int chosenRow;  // 0: the search is cancelled
        const char* title;
        const char* codeField;
        const char* code;
        const char* descriptionField;
        const char* description;
    };
    openScreen();
    for (const Case& c : {
             Case{kAuthorisations, 0, 2, "Grupo de Operadores", "CDGRUPOPER", "02", "DSGRUPOPER", "Expedição"},
             Case{kAuthorisations, 0, 0, "Grupo de Operadores", "CDGRUPOPER", "", "DSGRUPOPER", ""},
             Case{kAuthorisations, 1, 2, "Setor", "CDSETOR", "0002", "NMSETOR", "Almoxarifado"},
             Case{kReports, 2, 1, "Grupo de Operadores", "CDGRUPOOPER", "01", "DSGRUPOPER", "Laboratório"},
         }) {
        SCOPED_TRACE(std::string(c.grid.page) + " " + c.codeField);
        newRowAt(c.grid, c.column);
        // The search's outcome is queued first, because pressing the edit button opens the dialog
        // and uses it up.
        if (c.chosenRow)
            dialogs.chooseRow(c.chosenRow);
        else
            dialogs.cancelSearch();

        gridOf(c.grid).userPressEditButton();

        // The search must be the last dialog shown, so neither choosing nor cancelling may bring
        // up a further message. The assertion guards the caption read next.
        ASSERT_EQ(dialogs.shown().back().kind, vcl::ShownDialog::Kind::Search);
        EXPECT_EQ(dialogs.shown().back().caption, c.title);
        // After a cancelled search both the code and the description must still be empty.
        EXPECT_EQ(dataSetOf(c.grid).fieldByName(c.codeField).asString(), c.code);
        EXPECT_EQ(dataSetOf(c.grid).fieldByName(c.descriptionField).asString(), c.description);
        dropNewRow(c.grid);
    }
    EXPECT_TRUE(messages(dialogs).empty());
}

// The typed text is still in the open editor when the search returns. If the editor kept it,
// leaving the cell would write "2" over the chosen "01" and bring the description of the wrong
// group.
TEST_F(PermissionGrids, ASearchReplacesWhatWasTypedIntoTheCell) {
    struct Case {
        const Grid& grid;
        int column;
        const char* codeField;
        const char* code;
        const char* descriptionField;
        const char* description;
    };
    openScreen();
    for (const Case& c : {
             Case{kAuthorisations, 0, "CDGRUPOPER", "01", "DSGRUPOPER", "Laboratório"},
             Case{kAuthorisations, 1, "CDSETOR", "0001", "NMSETOR", "Controle de Qualidade"},
             Case{kReports, 2, "CDGRUPOOPER", "01", "DSGRUPOPER", "Laboratório"},
         }) {
        SCOPED_TRACE(std::string(c.grid.page) + " " + c.codeField);
        newRowAt(c.grid, c.column);
        vcl::DBGrid& grid = gridOf(c.grid);
        grid.userTypeText("2");  // another group or sector than the one chosen below
        // The first row is group "01" or sector "0001", which differs from the "2" typed and so
        // shows which of the two won.
        dialogs.chooseRow(1);

        grid.userPressEditButton();

        ASSERT_TRUE(grid.editorMode());
        EXPECT_EQ(grid.editText(), c.code);
        // The cell still shows the code and not the description, because its editor is open.
        EXPECT_EQ(grid.cellText(dataSetOf(c.grid).recNo(), c.column), c.code);
        user().pressTab();  // leaving the cell checks the code it holds
        // Read after the Tab, so the chosen code has also passed the check made on leaving the
        // cell.
        EXPECT_EQ(dataSetOf(c.grid).fieldByName(c.codeField).asString(), c.code);
        EXPECT_EQ(dataSetOf(c.grid).fieldByName(c.descriptionField).asString(), c.description);
        dropNewRow(c.grid);
    }
    EXPECT_TRUE(messages(dialogs).empty());
}

}  // namespace
