// How a bound grid lays out and draws its cells.
#include "vcl/data/DBGrid.h"

#include <algorithm>

#include "vcl/Application.h"

namespace vcl {

namespace {
constexpr int indicatorWidth = 11;
constexpr int textOffset = 2;
}  // namespace

// Counts whole rows only, and never fewer than one. With rows of 17 pixels, row lines and titles,
// a height of 100 leaves 82 below the titles, which holds 4 rows of 18. The height is a parameter
// because barsShown needs this count to work out the cell area itself; reading cellArea here would
// recurse.
int DBGrid::rowsFitting(int areaHeight) const {
    const int rowLine = options_.has(GridOption::RowLines) ? 1 : 0;
    const int titles = options_.has(GridOption::Titles) ? rowHeight() + rowLine : 0;
    return std::max(1, (areaHeight - titles) / (rowHeight() + rowLine));
}

int DBGrid::visibleRowCount() const {
    DataSet* ds = activeDataSet();
    // A grid without a height shows all its records.
    if (height() <= 0) return ds ? ds->recordCount() : 0;
    return rowsFitting(cellArea().bottom);
}

int DBGrid::columnsLeft() const {
    return options_.has(GridOption::Indicator) ? indicatorWidth + (options_.has(GridOption::ColLines) ? 1 : 0) : 0;
}

// Sums the columns from the given one to the last, lines included, and gives 0 past the end. The
// difference of two calls is therefore the width of the columns between them.
int DBGrid::columnsWidth(int from) const {
    const int colLine = options_.has(GridOption::ColLines) ? 1 : 0;
    int width = 0;
    for (int c = std::max(from, 0); c < columnCount(); ++c) width += column(c).width() + colLine;
    return width;
}

// Gives the cell without its grid lines, relative to the first row and column shown. With an
// indicator, column lines and widths 50, 60 and 70, leftColumn_ 1 puts column 2 at 12 + 132 - 71 =
// 73, and column 0 at 12 + 132 - 183 = -39, out of sight to the left. The column must exist, as
// its width is read.
Rect DBGrid::cellRect(int recNo, int columnIndex) const {
    const int rowLine = options_.has(GridOption::RowLines) ? 1 : 0;
    const int x = columnsLeft() + columnsWidth(leftColumn_) - columnsWidth(columnIndex);
    int y = options_.has(GridOption::Titles) ? rowHeight() + rowLine : 0;
    if (recNo == 0)
        y = 0;  // the title row
    else
        y += (recNo - topRow_) * (rowHeight() + rowLine);
    return {x, y, x + column(columnIndex).width(), y + rowHeight()};
}

void DBGrid::paint() {
    if (showingDrawError_) return;  // the error's window is up: what was drawn stays
    struct Showing {
        bool& flag;
        // Clears the flag however paint ends, so that later paints draw again.
        ~Showing() { flag = false; }
    } showing{showingDrawError_};
    runUserAction(this, [this] {
        try {
            draw();
        } catch (...) {
            // Set before the exception leaves for runUserAction, so a paint asked for while the
            // error is being reported returns at once instead of failing again.
            showingDrawError_ = true;
            throw;
        }
    });
}

void DBGrid::draw() {
    canvas_.clear();
    canvas_.font = font();
    // The columns from the first shown to the last one that starts inside the cell area.
    int lastShown = leftColumn_;
    while (lastShown + 1 < columnCount() && cellRect(0, lastShown + 1).left < cellArea().right) ++lastShown;
    // Without columns this becomes -1, and the loops over the columns do nothing.
    lastShown = std::min(lastShown, columnCount() - 1);
    if (options_.has(GridOption::Titles)) {
        for (int c = leftColumn_; c <= lastShown; ++c) {
            const Rect r = cellRect(0, c);
            canvas_.brush.color = clBtnFace;
            canvas_.fillRect(r);
            canvas_.textRect(r, r.left + textOffset, r.top + textOffset, column(c).title());
        }
    }
    if (DataSet* ds = activeDataSet(); ds && !ds->isEmpty()) drawRows(*ds, lastShown);
    drawTitleFrames();
    drawScrollBars();
    // These lines can come after the scroll bars because they are clipped to the cell area, which
    // leaves the bars out.
    drawGridLines();
}

void DBGrid::drawRows(DataSet& ds, int lastColumn) {
    // Read before the loop, so the test for the selected cell does not depend on the record
    // withActiveRecord is working on.
    const int current = ds.recNo();
    const int last = std::min(ds.recordCount(), topRow_ + visibleRowCount() - 1);
    for (int recNo = topRow_; recNo <= last; ++recNo) {
        // The fields read below belong to this row's record. The index counts from 0 while recNo
        // counts from 1.
        ds.withActiveRecord(static_cast<std::size_t>(recNo - 1), [&] {
            for (int c = leftColumn_; c <= lastColumn; ++c) {
                const Rect r = cellRect(recNo, c);
                GridDrawState state;
                state.selected = recNo == current && c == selectedIndex_;
                // While the cell editor is open, its cell keeps the ordinary colours.
                state.focused = state.selected && focused() && !editorMode_;
                canvas_.brush.color = state.focused ? clHighlight : color();
                canvas_.font.color = state.focused ? clHighlightText : font().color;
                // The colours are set before this test, so a handler finds them ready even without
                // default drawing. With it, the handler draws over the finished cell. A column
                // without a field is filled but has no text.
                if (defaultDrawing_) {
                    Field* f = column(c).field();
                    canvas_.fillRect(r);
                    canvas_.textRect(r, r.left + textOffset, r.top + textOffset, f ? f->displayText() : std::string());
                }
                if (onDrawColumnCell) onDrawColumnCell(this, r, c, column(c), state);
            }
        });
    }
}

// Over the rows' drawing, the titles are raised buttons (under the scroll bars where they reach
// them), each one pixel wider and taller than its cell.
void DBGrid::drawTitleFrames() {
    if (!options_.has(GridOption::Titles)) return;
    for (int c = 0; c < columnCount(); ++c) canvas_.raisedFrame(cellRect(0, c));
}

namespace {

// Rectangles that do not meet give one with its sides crossed, such as left 20 and right 10, so
// callers must test the result with empty().
Rect intersection(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

}  // namespace

// One-pixel lines right of and below each cell of the rows shown, a pixel past its corner, inside
// the cell area.
void DBGrid::drawGridLines() {
    const bool colLines = options_.has(GridOption::ColLines);
    const bool rowLines = options_.has(GridOption::RowLines);
    DataSet* ds = activeDataSet();
    if (!ds || !(colLines || rowLines)) return;
    const Rect area = cellArea();
    const int rows = std::min(visibleRowCount(), ds->recordCount() - topRow_ + 1);
    canvas_.brush.color = clSilver;
    // The loop below also covers columns scrolled out of sight; clipping drops their lines and
    // cuts those that reach a scroll bar.
    auto line = [&](const Rect& r) {
        if (const Rect shown = intersection(r, area); !shown.empty()) canvas_.fillRect(shown);
    };
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < columnCount(); ++c) {
            const Rect r = cellRect(topRow_ + row, c);
            if (colLines) line({r.right, r.top, r.right + 1, r.bottom + 1});
            if (rowLines) line({r.left, r.bottom, r.right + 1, r.bottom + 1});
        }
}

// Each bar: its track, then the arrow buttons and the thumb as raised buttons; the corner between
// two bars in the buttons' colour.
void DBGrid::drawScrollBars() {
    const GridScrollBar vertical = verticalScrollBar();
    const GridScrollBar horizontal = horizontalScrollBar();
    canvas_.font.color = clWindowText;
    for (const GridScrollBar* bar : {&vertical, &horizontal}) {
        if (!bar->shown) continue;
        canvas_.brush.color = clScrollBar;
        canvas_.fillRect(bar->bar);
        canvas_.brush.color = clBtnFace;
        for (const Rect& part : {bar->back, bar->forward, bar->thumb}) {
            // A bar shorter than 42 pixels, two arrows of 17 and the smallest thumb of 8, has no
            // thumb.
            if (part.empty()) continue;
            canvas_.fillRect(part);
            canvas_.raisedFrame(part);
        }
        const bool up = bar == &vertical;
        canvas_.arrow(bar->back, up ? ArrowDirection::Up : ArrowDirection::Left);
        canvas_.arrow(bar->forward, up ? ArrowDirection::Down : ArrowDirection::Right);
    }
    // Each bar ends where the cell area does, so neither of them covers this corner.
    if (vertical.shown && horizontal.shown) {
        canvas_.brush.color = clBtnFace;
        canvas_.fillRect({vertical.bar.left, horizontal.bar.top, vertical.bar.right, horizontal.bar.bottom});
    }
}

// Paints first, so the answer is the text actually drawn, and a cell out of sight is not read from
// the dataset. While a drawing error is being shown, paint does nothing and the earlier drawing is
// read.
std::string DBGrid::cellText(int recNo, int columnIndex) {
    paint();
    return canvas_.textIn(cellRect(recNo, columnIndex));
}

std::string DBGrid::titleText(int columnIndex) {
    paint();
    return canvas_.textIn(cellRect(0, columnIndex));
}

}  // namespace vcl
