#pragma once
// DBGrid: a grid of the rows of its data source's dataset, one column per field shown. The current
// row is the dataset's active record; the selected column is selectedIndex(). The columns are the
// ones added, or else one per visible field.
//
// User entry points (each runs as a user action: exceptions go to Application::handleException,
// an abort in a dataset event changes nothing):
//   userSelectCell   moves to the row (the dataset posts or cancels a pending edit) and column.
//   userTypeChar     OnKeyPress first (it may change or discard the key); then, when the editing
//                    option is on and the cell can be written, the dataset goes into edit and the
//                    character goes into the cell's editor at its caret, as in an edit (see
//                    LineEditor; a fresh editor's text is replaced; the field's mask, size and
//                    valid characters apply).
//                    Enter writes the cell and closes the editor, or opens it; Escape is the key.
//   userChoosePickItem  the cell's text becomes the pick-list entry, when the cell shows the
//                    pick-list button (cellButton).
//   userPressEditButton runs OnEditButtonClick when the cell shows the ellipsis button.
//   userPressKey     Left, Right, Home, End move the open editor's caret (Shift extends the
//                    selection, Ctrl moves by words) and Delete deletes at it; without an open
//                    editor Left and Right move to the previous and next column, Home and End to
//                    the first and last. Insert inserts a row (editing on); Down moves down and, past the last row,
//                    appends a row (editing on), an untouched new row at the end stays, one
//                    elsewhere is cancelled; Up moves up (an untouched new row at the end is
//                    cancelled); Escape cancels the row; Ctrl+Delete asks "Excluir registro?" (when
//                    the confirmation option is on) and deletes; Tab and Shift+Tab move between
//                    cells, wrapping to the next or previous row like Down and Up (the form's
//                    Tab does the same while the grid has the focus and the Tab option is on).
//   userClickAt      a click at a point of the grid: on a cell of a shown row it selects that cell
//                    (as userSelectCell); on the titles or beside the cells it only takes the focus.
//   userDoubleClickAt a double click on a cell of a shown row selects it and acts as Enter.
//   userClickEditorAt a click in the open cell editor puts its caret at a character; a double
//                    click there (userDoubleClickEditorAt) selects the word at it.
//   userSelectAllInEditor, userCopy, userCut, userPaste  the open cell editor's Ctrl+A, Ctrl+C,
//                    Ctrl+X and Ctrl+V, as in an edit; pasting types the clipboard's text (its
//                    line breaks and other control characters left out), opening the editor.
//   userWheel        moves between the rows there are, as Up and Down do; it never appends a row.
//   userDragColumnBorder a title border dragged to a position sets its column's width.
//   userClickAt on a scroll bar (it does not move the focus): an arrow moves one row (or
//                    column), the track beside the thumb a page of rows (or of columns), a press
//                    on the thumb grabs it; userDragTo then moves the grabbed thumb (the vertical
//                    one to the row at its place, the horizontal one to the column at its place)
//                    and userReleaseMouse lets it go. None of them appends a row.
//   leaving the grid an untouched new row is cancelled (cancel-on-exit option), else the cell
//                    is written.
// A cell's text goes into the field through the field's set-text when the cell is left (before
// OnColExit), when the row is posted, or when the grid is left. A change of the selected field
// made meanwhile (by code: a search filling the row) drops what was typed, and the editor shows
// the field's new text. OnColExit and OnColEnter run around every change of the selected column.
//
// Scrolling. The rows from topRow() and the columns from leftColumn() are shown in cellArea(),
// the grid less its scroll bars. The vertical bar shows while the rows exceed the rows shown; its
// thumb stands at the current row among all rows (the shown rows follow the current row). The
// horizontal bar shows while the columns are wider than the grid; its thumb stands at the first
// column shown, and moving to a column out of sight scrolls it into view.
//
// What a point falls on (cellAt, columnBorderAt) and what the current cell shows over it (the
// editor and the button of its column: cellEditorShown, cellButton) are the grid's to decide; a
// widget set only places and draws them.
//
// Drawing (paint): each shown cell is filled with the brush (the highlight colour when selected
// and focused) and gets the field's display text 2 pixels in from its top left corner, unless
// defaultDrawing is off; then OnDrawColumnCell runs with the cell's rectangle and drawing state
// and may paint over it through canvas(). The current cell is drawn selected, whether or not the
// grid holds the focus, and focused too (and highlighted) while the grid holds the focus without
// an open editor. An exception of OnDrawColumnCell ends the drawing and goes to
// Application::handleException, as that of any event does; while it is being shown the canvas
// keeps what was drawn. cellText() reads what a cell shows. The titles are then framed as raised
// buttons, the scroll bars drawn, and last the grid lines (silver, one pixel, inside the cell
// area) run along the columns and rows shown: the canvas holds the whole picture, which a widget
// set only replays.
//
// A widget set hears: Items (columns or rows changed), Selection (current cell or editor
// opened or closed), Text (editor text), Appearance (options).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/LineEditor.h"
#include "vcl/WinControl.h"
#include "vcl/data/Canvas.h"
#include "vcl/data/DataLink.h"
#include "vcl/data/GridColumn.h"

namespace vcl {

enum class GridOption : unsigned {
    Editing = 1 << 0,
    Titles = 1 << 1,
    Indicator = 1 << 2,
    ColumnResize = 1 << 3,
    ColLines = 1 << 4,
    RowLines = 1 << 5,
    Tabs = 1 << 6,
    ConfirmDelete = 1 << 7,
    CancelOnExit = 1 << 8,
};

class GridOptions {
public:
    GridOptions() = default;
    GridOptions(std::initializer_list<GridOption> options) {
        for (GridOption o : options) set(o, true);
    }
    bool has(GridOption o) const { return (bits_ & static_cast<unsigned>(o)) != 0; }
    GridOptions& set(GridOption o, bool on) {
        bits_ = on ? bits_ | static_cast<unsigned>(o) : bits_ & ~static_cast<unsigned>(o);
        return *this;
    }
    friend bool operator==(GridOptions, GridOptions) = default;

private:
    unsigned bits_ = 0;
};

enum class GridKey { Up, Down, Insert, Delete, Escape, Tab, Left, Right, Home, End };

// A cell: its row (1-based as the dataset's recNo; 0 is the title row) and its column.
struct GridCell {
    int recNo = 0;
    int column = 0;
    friend bool operator==(GridCell, GridCell) = default;
};

// The button the current cell shows at its right: the drop-down of its column's pick list, or
// the ellipsis that runs OnEditButtonClick.
enum class CellButton { None, PickList, Ellipsis };

// A scroll bar of a grid as drawn: the bar, the arrow buttons at its two ends and the thumb on
// the track between them (empty when the bar is too short to hold one). All empty when the bar
// is not shown.
struct GridScrollBar {
    bool shown = false;
    Rect bar;
    Rect back;     // the arrow up, or left
    Rect forward;  // the arrow down, or right
    Rect thumb;
};

struct GridDrawState {
    bool selected = false;
    bool focused = false;
    friend bool operator==(GridDrawState, GridDrawState) = default;
};

using DrawColumnCellEvent =
    std::function<void(Component* sender, const Rect& rect, int dataCol, Column& column, GridDrawState state)>;

class DBGrid : public WinControl {
public:
    explicit DBGrid(Component* owner);
    ~DBGrid() override;

    DataSource* dataSource() const;
    void setDataSource(DataSource* source);
    DataSet* dataSet() const;

    Column& addColumn(std::string fieldName);
    int columnCount() const { return static_cast<int>(columns_.size()); }
    Column& column(int index) const { return *columns_.at(static_cast<std::size_t>(index)); }
    // Index of the column showing the field (letter case ignored), or -1.
    int columnOf(std::string_view fieldName) const;

    // Editing, titles, column resizing, column and row lines, Tab between cells, confirmation
    // before delete and cancel on exit by default; no row indicator.
    const GridOptions& options() const { return options_; }
    void setOptions(GridOptions options);
    void setOption(GridOption option, bool on) { setOptions(GridOptions(options_).set(option, on)); }

    int selectedIndex() const { return selectedIndex_; }
    // Moves to the column, running OnColExit and OnColEnter; code level, exceptions pass.
    void setSelectedIndex(int index);
    Field* selectedField() const;
    void setSelectedField(const Field& field);

    // Whether the cell editor is open, its text, and its caret and selection (opening it selects
    // the whole text).
    bool editorMode() const { return editorMode_; }
    void setEditorMode(bool on);
    const std::string& editText() const { return editText_; }
    const LineEditor& editorLine() const { return editorLine_; }

    bool defaultDrawing() const { return defaultDrawing_; }
    void setDefaultDrawing(bool on) { defaultDrawing_ = on; }
    Canvas& canvas() { return canvas_; }
    // Draws the titles, the shown rows and the scroll bars onto the canvas, after clearing it; an
    // exception of the drawing handler goes to Application::handleException.
    void paint();
    // Rectangle of a cell of the row (1-based, as the dataset's recNo) among the shown rows.
    Rect cellRect(int recNo, int column) const;
    // What the cell shows once painted.
    std::string cellText(int recNo, int column);
    // What the title of the column shows once painted.
    std::string titleText(int column);
    // First row shown (1-based) and how many rows fit the grid's height (all without a height).
    int topRow() const { return topRow_; }
    int visibleRowCount() const;
    int rowHeight() const { return font().sizePx + 6; }
    // First column shown at the left edge; the ones before it are scrolled out of sight.
    int leftColumn() const { return leftColumn_; }
    // The grid less its scroll bars, where titles and cells are drawn (all of it without a size).
    Rect cellArea() const;
    GridScrollBar verticalScrollBar() const;
    GridScrollBar horizontalScrollBar() const;
    // Whether a press on a thumb holds it, so that userDragTo moves it.
    bool draggingThumb() const { return thumbDrag_.has_value(); }
    // The cell under a point of the grid: a title or a cell of a shown row; none beside them.
    std::optional<GridCell> cellAt(int x, int y) const;
    // The column whose title's right border is under the point, when column resizing and titles
    // are on; -1 otherwise.
    int columnBorderAt(int x, int y) const;

    // Whether the current cell shows the open editor, and which button: only while the grid holds
    // the focus over a row, and a button only where the cell can be edited (editing option on,
    // column not read-only; a pick list with entries under the automatic style).
    bool cellEditorShown() const;
    CellButton cellButton() const;

    void userSelectCell(int recNo, int column);
    void userTypeChar(char32_t key);
    void userTypeText(std::string_view utf8);
    void userChoosePickItem(int index);
    void userPressEditButton();
    void userPressKey(GridKey key, bool ctrl = false, bool shift = false);
    void userClickAt(int x, int y);
    void userDoubleClickAt(int x, int y);
    // A click in the open cell editor at the character position (the widget set maps the
    // pointer to it): puts the editor's caret there; with Shift it extends the selection.
    void userClickEditorAt(int position, bool extend = false);
    void userDoubleClickEditorAt(int position);
    void userSelectAllInEditor();
    void userCopy();
    void userCut();
    void userPaste();
    // Positive notches move up, negative ones down.
    void userWheel(int notches);
    void userDragColumnBorder(int column, int x);
    void userDragTo(int x, int y);
    void userReleaseMouse();

    NotifyEvent onColEnter;
    NotifyEvent onColExit;
    KeyPressEvent onKeyPress;
    NotifyEvent onEditButtonClick;
    DrawColumnCellEvent onDrawColumnCell;

protected:
    void doExit() override;
    void boundsChanged() override;
    bool wantsTab() const override { return options_.has(GridOption::Tabs); }
    void tabPressed(bool shift) override { tab(shift); }

private:
    class Link;
    friend class Column;

    // Whether the selected cell can take text now (does not touch the dataset).
    bool cellWritable() const;
    // Puts the dataset into edit for a change of the selected cell; false when it cannot.
    bool beginCellEdit();
    void typeChar(char32_t key);
    // The user's change of the editor's text, opening the editor when closed.
    void changeCell(const LineEditor::Change& change);
    // Delete and the caret keys in the open editor.
    void editorKey(GridKey key, bool ctrl, bool shift);
    void pressKey(GridKey key, bool ctrl, bool shift);
    // The dataset when it is open.
    DataSet* activeDataSet() const;
    void openEditor();
    void loadEditor();
    void setEditText(std::string text, bool modified);
    // Writes the cell's text into the field when it was changed.
    void writeCell();
    void moveRow(bool down);
    // Moves to the row (1-based among the rows shown) and the column, as a click on the cell does.
    void selectCell(int recNo, int column);
    // Whether the grid holds the focus over a row of an open dataset.
    bool focusedOnRow() const;
    // Draws the titles, rows and scroll bars onto the canvas, after clearing it.
    void draw();
    void drawRows(DataSet& ds, int lastColumn);
    void drawTitleFrames();
    void drawScrollBars();
    void drawGridLines();
    void moveColumn(int index);
    void tab(bool backwards);
    void deleteRow();
    void defaultColumns();
    // Keeps the current row among the shown rows, and the shown rows and columns within the
    // grid's rows and columns.
    void scrollToCurrent();
    void scrollColumnIntoView();
    void columnsChanged();
    // Which scroll bars the rows and columns need at the grid's size.
    struct BarsShown {
        bool vertical = false;
        bool horizontal = false;
    };
    BarsShown barsShown() const;
    int rowsFitting(int areaHeight) const;
    // Where the first column starts (after the row indicator) and the width of the columns from
    // one on.
    int columnsLeft() const;
    int columnsWidth(int from) const;
    // The largest first column shown that still fills the grid's width.
    int lastLeftColumn() const;
    // How many columns from the first shown fit whole (at least one).
    int shownColumns() const;
    GridScrollBar scrollBar(bool vertical) const;
    // A press on a scroll bar; false when the point is on none.
    bool pressScrollBar(int x, int y);
    void setLeftColumn(int column);
    // Moves the current row by a number of rows, staying within the rows there are.
    void scrollRows(int rows);
    void recordChanged(Field* field);
    void focusField(Field& field);

    std::unique_ptr<Link> link_;
    std::vector<std::unique_ptr<Column>> columns_;
    bool columnsFromFields_ = true;
    GridOptions options_{GridOption::Editing,  GridOption::Titles, GridOption::ColumnResize,  GridOption::ColLines,
                         GridOption::RowLines, GridOption::Tabs,   GridOption::ConfirmDelete, GridOption::CancelOnExit};
    int selectedIndex_ = 0;
    bool editorMode_ = false;
    std::string editText_;
    bool cellModified_ = false;  // the editor holds text not yet written into the field
    LineEditor editorLine_;
    bool defaultDrawing_ = true;
    Canvas canvas_;
    int topRow_ = 1;
    int leftColumn_ = 0;
    struct ThumbDrag {
        bool vertical = true;
        int grab = 0;  // pixels from the thumb's start to where it was pressed
    };
    std::optional<ThumbDrag> thumbDrag_;
    bool showingDrawError_ = false;  // an exception of OnDrawColumnCell is being shown
};

}  // namespace vcl
