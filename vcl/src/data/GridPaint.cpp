// How a bound grid lays out and draws its cells.
#include "vcl/data/DBGrid.h"

#include <algorithm>

#include "vcl/Application.h"

namespace vcl {

namespace {
constexpr int indicatorWidth = 11;
constexpr int textOffset = 2;
}  // namespace

int DBGrid::visibleRowCount() const {
    DataSet* ds = activeDataSet();
    const int rows = ds ? ds->recordCount() : 0;
    // A grid with no height counts every record as visible.
    if (height() <= 0) return rows;
    const int rowLine = options_.has(GridOption::RowLines) ? 1 : 0;
    const int titles = options_.has(GridOption::Titles) ? rowHeight() + rowLine : 0;
    // Rows that fit only in part are not counted. With height 120, row height 17, titles and row
    // lines, (120 - 18) / 18 gives 5. The result is at least 1 even when nothing fits.
    return std::max(1, (height() - titles) / (rowHeight() + rowLine));
}

void DBGrid::scrollToCurrent() {
    DataSet* ds = activeDataSet();
    const int current = ds ? std::max(ds->recNo(), 1) : 1;
    const int shown = std::max(visibleRowCount(), 1);
    // Moves topRow_ only as far as needed to show the current record. With 5 rows shown and record
    // 9 current, it must lie from 5 to 9: 2 becomes 5, and 7 stays. Both values being at least 1
    // keeps the lower bound from passing the upper one, which std::clamp requires.
    topRow_ = std::clamp(topRow_, std::max(current - shown + 1, 1), current);
}

Rect DBGrid::cellRect(int recNo, int columnIndex) const {
    const int colLine = options_.has(GridOption::ColLines) ? 1 : 0;
    const int rowLine = options_.has(GridOption::RowLines) ? 1 : 0;
    int x = options_.has(GridOption::Indicator) ? indicatorWidth + colLine : 0;
    for (int c = 0; c < columnIndex; ++c) x += column(c).width() + colLine;
    int y = options_.has(GridOption::Titles) ? rowHeight() + rowLine : 0;
    if (recNo == 0)
        y = 0;  // the title row
    else
        y += (recNo - topRow_) * (rowHeight() + rowLine);
    // The rectangle leaves out the grid lines, so with column lines on, the next cell starts one
    // pixel past this one's right edge.
    return {x, y, x + column(columnIndex).width(), y + rowHeight()};
}

void DBGrid::paint() {
    if (showingDrawError_) return;  // the error's window is up: what was drawn stays
    // Clears the flag on every way out of paint(). It lives outside runUserAction(), so the flag
    // stays set until that call has finished with the error.
    struct Showing {
        bool& flag;
        ~Showing() { flag = false; }
    } showing{showingDrawError_};
    runUserAction(this, [this] {
        try {
            draw();
        } catch (...) {
            // Set before rethrowing, so a repaint while the error is being handled returns at once
            // instead of raising it again.
            showingDrawError_ = true;
            throw;
        }
    });
}

void DBGrid::draw() {
    canvas_.clear();
    canvas_.font = font();
    if (options_.has(GridOption::Titles)) {
        for (int c = 0; c < columnCount(); ++c) {
            const Rect r = cellRect(0, c);
            canvas_.brush.color = clBtnFace;
            canvas_.fillRect(r);
            canvas_.textRect(r, r.left + textOffset, r.top + textOffset, column(c).title());
        }
    }
    DataSet* ds = activeDataSet();
    if (!ds || ds->isEmpty()) return;
    // Read outside withActiveRecord(), so it is the data set's own current row that each drawn row
    // is compared with.
    const int current = ds->recNo();
    const int last = std::min(ds->recordCount(), topRow_ + visibleRowCount() - 1);
    for (int recNo = topRow_; recNo <= last; ++recNo) {
        // Record numbers start at 1 but the index here starts at 0. Drawing happens inside the
        // callback because Field::displayText() takes no row and reads whichever record is active.
        ds->withActiveRecord(static_cast<std::size_t>(recNo - 1), [&] {
            for (int c = 0; c < columnCount(); ++c) {
                const Rect r = cellRect(recNo, c);
                GridDrawState state;
                state.selected = recNo == current && c == selectedIndex_;
                // While the cell editor is open, the current cell loses its highlight but still
                // counts as selected.
                state.focused = state.selected && focused() && !editorMode_;
                canvas_.brush.color = state.focused ? clHighlight : color();
                canvas_.font.color = state.focused ? clHighlightText : font().color;
                if (defaultDrawing_) {
                    Field* f = column(c).field();
                    canvas_.fillRect(r);
                    canvas_.textRect(r, r.left + textOffset, r.top + textOffset, f ? f->displayText() : std::string());
                }
                // Called after the default drawing, so a handler paints over it; with
                // defaultDrawing_ off, the handler alone fills the cell, with the colours already
                // set.
                if (onDrawColumnCell) onDrawColumnCell(this, r, c, column(c), state);
            }
        });
    }
}

std::string DBGrid::cellText(int recNo, int columnIndex) {
    // Painting first makes the answer what is really drawn, including what handlers put there.
    paint();
    return canvas_.textIn(cellRect(recNo, columnIndex));
}

std::string DBGrid::titleText(int columnIndex) {
    paint();
    return canvas_.textIn(cellRect(0, columnIndex));
}

}  // namespace vcl
