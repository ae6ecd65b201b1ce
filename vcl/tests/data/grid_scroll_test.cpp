/*
 * Tests the scroll bars of a data grid: when each one shows, where its thumb stands, and what
 * clicks, drags and keys on the grid do. The vertical bar is tied to the dataset's current row, so
 * moving it changes the record number and the rows shown follow. The horizontal bar moves only the
 * first column shown and leaves the selected column alone. Expected positions are computed from
 * the rectangles the grid itself reports, so the tests do not depend on font or row sizes. The
 * last test reads the recorded drawing operations to check what is painted and in which order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../Fixture.h"
#include "fixtures.h"
#include "vcl/Edit.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBGrid.h"
#include "vcl/data/DataSource.h"

namespace vcl {
namespace {

using test::make;

// A grid of 41 groups (code, name and number columns) tall enough for its titles and five rows,
// wide enough for its three columns; an edit beside it holds the focus.
struct LongGrid : ::testing::Test {
    test::WithScriptedDialogs scripted;
    ClientDataSet ds;
    DataSource source;
    Form form;
    Edit* other = make<Edit>(form, nullptr, "edtOutro");
    DBGrid* grid = make<DBGrid>(form, nullptr, "dbgOper");

    LongGrid() {
        // Added before loadGroups, which defines its own two-character code field only when the
        // dataset has none. The codes get a "0" in front of the number, so from row 10 on they
        // need three characters.
        ds.addStringField("CDGRUPOPER", 3);  // codes "01" to "041"
        ds.addStringField("DSGRUPOPER", 30);
        ds.addFloatField("NRAUT");
        test::loadGroups(ds, 41);
        source.setDataSet(&ds);
        grid->setDataSource(&source);
        // A row takes its height plus one pixel for the grid line below it.
        const int rowPitch = grid->rowHeight() + 1;
        // Six pitches hold the titles and five rows. The extra 8 pixels (17 / 2) are less than the
        // 17 a horizontal bar takes, so that bar costs the fifth row its room.
        grid->setBounds({0, 0, grid->cellRect(0, 2).right + 40, rowPitch * 6 + 17 / 2});
        form.show();
        other->setFocus();
    }
    int recNo() const { return ds.recNo(); }
    GridScrollBar bar() const { return grid->verticalScrollBar(); }
    static int middle(int from, int to) { return (from + to) / 2; }
    // Asks for the bar anew on each click, as its place changes with the size of the grid.
    void clickVertical(int y) { grid->userClickAt(middle(bar().bar.left, bar().bar.right), y); }
};

TEST_F(LongGrid, EachBarShowsWhileItsRowsOrColumnsExceedTheGrid) {
    struct Case {
        const char* what;
        int rows;
        int widthLeft;  // pixels beside the columns: negative when they are wider than the grid
        bool vertical;
        bool horizontal;
    };
    // The bars depend on each other. With 10 pixels beside the columns, the vertical bar's 17
    // leave them 7 short, so the horizontal one appears too. In the last case it is the horizontal
    // bar that takes the fifth row's room and brings up the vertical one.
    for (const Case& c : {
             Case{"rows and columns fit", 5, 40, false, false},
             Case{"more rows than fit", 41, 40, true, false},
             Case{"the vertical bar takes the room the columns had", 41, 10, true, true},
             Case{"wider columns", 4, -1, false, true},
             Case{"the horizontal bar takes the room of the fifth row", 5, -1, true, true},
         }) {
        test::loadGroups(ds, c.rows);
        // The columns need the right edge of the last one plus the same margin as on the left of
        // the first; widthLeft is what the grid has beyond that.
        grid->setWidth(grid->cellRect(0, 2).right + grid->cellRect(0, 0).left + c.widthLeft);
        const Rect area = grid->cellArea();
        EXPECT_EQ(grid->verticalScrollBar().shown, c.vertical) << c.what;
        EXPECT_EQ(grid->horizontalScrollBar().shown, c.horizontal) << c.what;
        EXPECT_EQ(area.right, grid->width() - (c.vertical ? 17 : 0)) << c.what;
        EXPECT_EQ(area.bottom, grid->height() - (c.horizontal ? 17 : 0)) << c.what;
        if (c.vertical) {
            // The bar ends at the bottom of the cell area, so it never covers the horizontal bar.
            EXPECT_EQ(grid->verticalScrollBar().bar, (Rect{area.right, 0, grid->width(), area.bottom})) << c.what;
        }
    }
}

TEST_F(LongGrid, TheThumbFollowsTheCurrentRowAndTheShownRowsFollowIt) {
    ASSERT_EQ(grid->visibleRowCount(), 5);
    const GridScrollBar atFirst = bar();
    EXPECT_EQ(atFirst.thumb.top, atFirst.back.bottom);
    // The thumb keeps a least length of 8 pixels, however many rows there are.
    EXPECT_GE(atFirst.thumb.bottom - atFirst.thumb.top, 8);

    ds.setRecNo(21);
    const GridScrollBar atMiddle = bar();
    const int track = atMiddle.forward.top - atMiddle.back.bottom;
    const int room = track - (atMiddle.thumb.bottom - atMiddle.thumb.top);
    // Row 21 of 41 is 20 of 40 steps down, so the thumb has moved half of the room left to it in
    // the track.
    EXPECT_EQ(atMiddle.thumb.top, atMiddle.back.bottom + room / 2);
    // The grid scrolls just far enough to show row 21 as the last of five: 21 - 5 + 1 = 17. The
    // last row gives 37 in the same way.
    EXPECT_EQ(grid->topRow(), 17);
    EXPECT_EQ(grid->cellText(21, 0), "021");
    EXPECT_EQ(grid->cellText(17, 0), "017");

    ds.last();
    EXPECT_EQ(bar().thumb.bottom, bar().forward.top);
    EXPECT_EQ(grid->topRow(), 37);
    // The picture has the bar: the thumb drawn as a raised button over the track.
    grid->paint();
    const auto& ops = grid->canvas().ops();
    EXPECT_TRUE(std::any_of(ops.begin(), ops.end(), [&](const CanvasOp& op) {
        return op.kind == CanvasOp::Kind::RaisedFrame && op.rect == bar().thumb;
    }));

    // A taller grid shows the rows above instead of room below the last.
    grid->setHeight(grid->height() + 2 * (grid->rowHeight() + 1));
    // Two more rows fit, so the last seven are shown, from 41 - 7 + 1 = 35.
    EXPECT_EQ(grid->topRow(), 35);
    grid->setHeight((grid->rowHeight() + 1) * 50);
    EXPECT_FALSE(bar().shown);
    EXPECT_EQ(grid->topRow(), 1);
}

TEST_F(LongGrid, ArrowsMoveOneRowAndTheTrackAPageWithoutAppendingOrTakingTheFocus) {
    struct Case {
        const char* what;
        int from;
        int to;
        int (*where)(const GridScrollBar&);  // the point pressed along the bar
    };
    // A click on the track moves by the five rows shown, 1 to 6 or 41 to 36, and stops at the
    // ends: from 39 it reaches 41, not 44.
    for (const Case& c : {
             Case{"arrow down", 1, 2, [](const GridScrollBar& b) { return b.forward.top + 3; }},
             Case{"arrow up", 2, 1, [](const GridScrollBar& b) { return b.back.top + 3; }},
             Case{"arrow up at the first row", 1, 1, [](const GridScrollBar& b) { return b.back.top + 3; }},
             Case{"arrow down at the last row", 41, 41, [](const GridScrollBar& b) { return b.forward.top + 3; }},
             Case{"track below the thumb", 1, 6, [](const GridScrollBar& b) { return b.thumb.bottom + 2; }},
             Case{"track above the thumb", 41, 36, [](const GridScrollBar& b) { return b.thumb.top - 2; }},
             Case{"track below near the end", 39, 41, [](const GridScrollBar& b) { return b.forward.top - 1; }},
         }) {
        ds.setRecNo(c.from);
        // The point is worked out after the record is set, because the thumb has moved with it.
        clickVertical(c.where(bar()));
        EXPECT_EQ(recNo(), c.to) << c.what;
        // Going down from the last row must stop there; the state and the record count show that
        // no new row was begun.
        EXPECT_EQ(ds.state(), DataSetState::Browse) << c.what;
        EXPECT_EQ(ds.recordCount(), 41) << c.what;
        EXPECT_TRUE(other->focused()) << c.what;
    }
}

TEST_F(LongGrid, DraggingTheThumbMovesToTheRowAtItsPlace) {
    // A snapshot taken at row 1. The track and the thumb's length do not change while dragging, so
    // it serves for all the positions below.
    const GridScrollBar start = bar();
    const int x = middle(start.bar.left, start.bar.right);
    grid->userDragTo(x, start.forward.top);
    EXPECT_EQ(recNo(), 1) << "no thumb held";

    // The thumb is held 3 pixels below its top, and that distance is added to each target so that
    // the thumb's top, not the pointer, lands there.
    const int grab = 3;
    clickVertical(start.thumb.top + grab);
    ASSERT_TRUE(grid->draggingThumb());
    EXPECT_EQ(recNo(), 1) << "pressing the thumb moves nothing";
    const int room = (start.forward.top - start.back.bottom) - (start.thumb.bottom - start.thumb.top);
    // Half of the room stands for half of the 40 steps, which is row 21.
    grid->userDragTo(x, start.back.bottom + room / 2 + grab);
    EXPECT_EQ(recNo(), 21);
    EXPECT_EQ(bar().thumb.top, start.back.bottom + room / 2) << "the thumb stays under the pointer";
    // Once held, the thumb follows the pointer even outside the bar; rows beyond either end are
    // cut to 41 and 1.
    grid->userDragTo(x + 200, start.bar.bottom + 500);
    EXPECT_EQ(recNo(), 41) << "past the end";
    EXPECT_EQ(grid->topRow(), 37);
    grid->userDragTo(x, -500);
    EXPECT_EQ(recNo(), 1) << "past the start";

    grid->userReleaseMouse();
    grid->userDragTo(x, start.forward.top);
    EXPECT_EQ(recNo(), 1) << "let go";
}

TEST_F(LongGrid, AColumnOutOfSightIsScrolledIntoView) {
    // Column 0 leaves only 30 pixels, so the others cannot be seen until it is scrolled away.
    grid->column(0).setWidth(grid->cellArea().right - 30);  // widened: the last two columns go beyond the edge
    ASSERT_TRUE(grid->horizontalScrollBar().shown);
    grid->setFocus();
    struct Case {
        const char* what;
        void (*move)(DBGrid&);
        int column;
        int leftColumn;
    };
    // The cases build on each other, each starting from the column the one before left selected;
    // their order matters.
    for (const Case& c : {
             Case{"End", [](DBGrid& g) { g.userPressKey(GridKey::End); }, 2, 1},
             Case{"Left, still in sight", [](DBGrid& g) { g.userPressKey(GridKey::Left); }, 1, 1},
             Case{"Home", [](DBGrid& g) { g.userPressKey(GridKey::Home); }, 0, 0},
             Case{"Tab twice", [](DBGrid& g) { g.userPressKey(GridKey::Tab), g.userPressKey(GridKey::Tab); }, 2, 1},
         }) {
        c.move(*grid);
        EXPECT_EQ(grid->selectedIndex(), c.column) << c.what;
        EXPECT_EQ(grid->leftColumn(), c.leftColumn) << c.what;
        const Rect cell = grid->cellRect(recNo(), c.column);
        EXPECT_LE(cell.right, grid->cellArea().right) << c.what;
        // The cell found at a point must match the rectangle given for that cell, also after
        // scrolling; one pixel inwards keeps the point clear of the edge.
        EXPECT_EQ(grid->cellAt(cell.left + 1, cell.top + 1), (GridCell{recNo(), c.column})) << c.what;
    }
    // Relies on the last case having left column 1 as the first one shown.
    EXPECT_EQ(grid->titleText(0), "") << "the column scrolled out of sight is not drawn";
    EXPECT_EQ(grid->titleText(2), "NRAUT");
}

TEST_F(LongGrid, TheHorizontalBarScrollsTheColumnsAndNotTheSelection) {
    grid->column(0).setWidth(grid->cellArea().right - 30);
    const GridScrollBar start = grid->horizontalScrollBar();
    ASSERT_TRUE(start.shown);
    EXPECT_EQ(start.thumb.left, start.back.right);
    const int y = middle(start.bar.top, start.bar.bottom);
    grid->userClickAt(start.forward.left + 3, y);
    // One step is enough: columns 1 and 2 fill no more than the width, so the thumb is already at
    // its end and a second click changes nothing.
    EXPECT_EQ(grid->leftColumn(), 1);
    EXPECT_EQ(grid->horizontalScrollBar().thumb.right, start.forward.left) << "scrolled as far as it goes";
    grid->userClickAt(start.forward.left + 3, y);
    EXPECT_EQ(grid->leftColumn(), 1) << "the last columns fill the width";
    EXPECT_EQ(grid->selectedIndex(), 0);

    // The thumb has moved since the snapshot, so its place is read again before it is pressed.
    grid->userClickAt(grid->horizontalScrollBar().thumb.left + 2, y);
    grid->userDragTo(start.back.right - 50, y);
    EXPECT_EQ(grid->leftColumn(), 0);
    grid->userReleaseMouse();
}

// The canvas holds the whole picture: raised titles, and last the grid lines beside and below the
// cells shown, kept out of the scroll bars.
TEST_F(LongGrid, TheTitlesAreFramedAndTheGridLinesStayInsideTheCellArea) {
    // Only 30 pixels remain for the last column, and the vertical bar covers 17 of them.
    grid->setWidth(grid->cellRect(0, 2).left + 30);  // the last column runs under the vertical bar
    ASSERT_TRUE(grid->horizontalScrollBar().shown);
    grid->paint();
    const auto& ops = grid->canvas().ops();
    auto drawn = [&](CanvasOp::Kind kind, Color color, const Rect& rect) {
        return std::any_of(ops.begin(), ops.end(), [&](const CanvasOp& op) {
            // The colour counts for filled rectangles alone, which is why the raised frames can be
            // looked up with a colour of 0.
            return op.kind == kind && op.rect == rect && (kind != CanvasOp::Kind::FillRect || op.color == color);
        });
    };
    for (int c = 0; c < grid->columnCount(); ++c)
        EXPECT_TRUE(drawn(CanvasOp::Kind::RaisedFrame, 0, grid->cellRect(0, c))) << "title " << c;
    const Rect cell = grid->cellRect(1, 0);
    // The line beside the cell is one pixel wide and the one below it one pixel high; both reach
    // the pixel at the lower right corner, so no gap is left there.
    EXPECT_TRUE(drawn(CanvasOp::Kind::FillRect, clSilver, {cell.right, cell.top, cell.right + 1, cell.bottom + 1}));
    EXPECT_TRUE(drawn(CanvasOp::Kind::FillRect, clSilver, {cell.left, cell.bottom, cell.right + 1, cell.bottom + 1}));
    const auto firstLine =
        std::find_if(ops.begin(), ops.end(), [](const CanvasOp& op) { return op.color == clSilver; });
    // Without a first line the loop below would have nothing to check and the test would pass.
    ASSERT_NE(firstLine, ops.end());
    // From the first silver operation to the end there must be nothing but lines; a cell or a bar
    // painted later would break the run.
    for (auto op = firstLine; op != ops.end(); ++op) {
        EXPECT_EQ(op->color, clSilver) << "the lines are drawn last";
        EXPECT_TRUE(grid->cellArea().contains(op->rect)) << op->rect.left << "," << op->rect.top;
    }
}

}  // namespace
}  // namespace vcl
