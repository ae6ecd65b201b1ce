// Where a point of a bound grid falls, what its current cell shows over it, and what the mouse
// does: a click, a double click, the wheel and a title border dragged.
#include <algorithm>
#include <cstdlib>

#include "vcl/Application.h"
#include "vcl/data/DBGrid.h"

namespace vcl {

namespace {

constexpr int borderReach = 2;  // pixels either side of a title's border that grab it
// A dragged column keeps at least this width, so its border can still be grabbed afterwards.
constexpr int minimumWidth = 4;

}  // namespace

// Row 0 in the result stands for the titles, and record numbers start at 1. The rows tried stop at
// the last record: with 10 records, topRow_ 8 and room for 5 rows, only rows 8 to 10 can match. A
// point on a scroll bar, on the indicator or below the last record gives nullopt.
std::optional<GridCell> DBGrid::cellAt(int x, int y) const {
    if (!cellArea().contains(x, y)) return std::nullopt;
    DataSet* ds = activeDataSet();
    const int shownRows = ds ? std::min(visibleRowCount(), ds->recordCount() - topRow_ + 1) : 0;
    for (int c = leftColumn_; c < columnCount(); ++c) {
        if (options_.has(GridOption::Titles) && cellRect(0, c).contains(x, y)) return GridCell{0, c};
        for (int r = topRow_; r < topRow_ + shownRows; ++r)
            if (cellRect(r, c).contains(x, y)) return GridCell{r, c};
    }
    return std::nullopt;
}

int DBGrid::columnBorderAt(int x, int y) const {
    if (!options_.has(GridOption::ColumnResize) || !options_.has(GridOption::Titles)) return -1;
    // The last border may lie on the cell area's edge, so the reach extends past it. With a title
    // ending at 75, x from 73 to 77 grabs it.
    if (x > cellArea().right + borderReach) return -1;
    for (int c = leftColumn_; c < columnCount(); ++c) {
        const Rect title = cellRect(0, c);
        if (y >= title.top && y < title.bottom && std::abs(x - title.right) <= borderReach) return c;
    }
    return -1;
}

bool DBGrid::focusedOnRow() const {
    // The column check lets cellButton read column(selectedIndex_) without a test of its own.
    DataSet* ds = activeDataSet();
    return ds && !ds->isEmpty() && selectedIndex_ < columnCount() && focused();
}

bool DBGrid::cellEditorShown() const { return editorMode_ && focusedOnRow(); }

CellButton DBGrid::cellButton() const {
    if (!focusedOnRow() || !options_.has(GridOption::Editing)) return CellButton::None;
    const Column& c = column(selectedIndex_);
    if (c.readOnly()) return CellButton::None;
    if (c.buttonStyle() == ColumnButtonStyle::Ellipsis) return CellButton::Ellipsis;
    if (c.buttonStyle() == ColumnButtonStyle::Auto && !c.pickList().empty()) return CellButton::PickList;
    return CellButton::None;
}

void DBGrid::userClickAt(int x, int y) {
    runUserAction(this, [this, x, y] {
        // The scroll bars are tried first, so a press on one neither takes the focus nor selects a
        // cell.
        if (pressScrollBar(x, y) || !takeFocusForUser()) return;
        const std::optional<GridCell> cell = cellAt(x, y);
        // A click on a title has already taken the focus here, but leaves the selection alone.
        if (cell && cell->recNo > 0) selectCell(cell->recNo, cell->column);
    });
}

void DBGrid::userDoubleClickAt(int x, int y) {
    runUserAction(this, [this, x, y] {
        const std::optional<GridCell> cell = cellAt(x, y);
        if (!cell || cell->recNo == 0 || !takeFocusForUser()) return;
        selectCell(cell->recNo, cell->column);
        // The character of the Enter key, handled as if it were typed in the cell just selected.
        typeChar(13);
    });
}

void DBGrid::userClickEditorAt(int position, bool extend) {
    runUserAction(this, [this, position, extend] {
        if (!takeFocusForUser() || !editorMode_) return;
        editorLine_.placeCaret(editText_, position, extend);
        notify(Property::Selection);
    });
}

void DBGrid::userWheel(int notches) {
    runUserAction(this, [this, notches] {
        if (!takeFocusForUser()) return;
        for (int i = 0; i < std::abs(notches); ++i) {
            // Looked up again for each notch, since a move can change or close the dataset.
            // Negative notches go towards the last record: -3 at record 9 of 10 moves once and
            // then stays.
            DataSet* ds = activeDataSet();
            if (!ds) return;
            if (notches < 0 && ds->recNo() < ds->recordCount())
                moveRow(true);
            else if (notches > 0 && ds->recNo() > 1)
                moveRow(false);
        }
    });
}

void DBGrid::userDragColumnBorder(int columnIndex, int x) {
    runUserAction(this, [this, columnIndex, x] {
        if (columnIndex < 0 || columnIndex >= columnCount()) return;
        // The border follows the mouse: a column starting at 40 and dragged to 100 becomes 60
        // wide, and dragged to 41 it becomes 4.
        column(columnIndex).setWidth(std::max(x - cellRect(0, columnIndex).left, minimumWidth));
    });
}

}  // namespace vcl
