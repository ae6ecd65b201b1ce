// How a bound grid scrolls: which rows and columns it shows, its scroll bars' geometry, and what a
// press on a bar and a drag of a thumb do.
#include <algorithm>
#include <cmath>

#include "vcl/Application.h"
#include "vcl/data/DBGrid.h"

namespace vcl {

namespace {

constexpr int barBreadth = 17;  // the platform's scroll bar width, and its arrow buttons' length
constexpr int minimumThumb = 8;

// Where a thumb starts on a track of the given length: at the position's share of the room it
// can move in. The thumb is as long as the shown part's share of the track, at least a minimum.
struct ThumbPlace {
    int start = 0;
    int length = 0;
};

ThumbPlace placeThumb(int track, int position, int maxPosition, double shownShare) {
    if (track < minimumThumb) return {};
    const int length = std::clamp(static_cast<int>(std::lround(track * shownShare)), minimumThumb, track);
    const int room = track - length;
    return {maxPosition > 0 ? room * std::clamp(position, 0, maxPosition) / maxPosition : 0, length};
}

// The position whose thumb starts nearest to the offset on the track.
int positionAt(int offset, int track, int length, int maxPosition) {
    const int room = track - length;
    if (room <= 0) return 0;
    return std::clamp(static_cast<int>(std::lround(static_cast<double>(offset) * maxPosition / room)), 0, maxPosition);
}

}  // namespace

DBGrid::BarsShown DBGrid::barsShown() const {
    if (width() <= 0 || height() <= 0) return {};
    DataSet* ds = activeDataSet();
    const int rows = ds ? ds->recordCount() : 0;
    const int columns = columnsLeft() + columnsWidth(0);
    // Each bar takes room from the other's direction, so one can bring the other.
    BarsShown shown;
    shown.vertical = rows > rowsFitting(height());
    shown.horizontal = columns > width() - (shown.vertical ? barBreadth : 0);
    shown.vertical = rows > rowsFitting(height() - (shown.horizontal ? barBreadth : 0));
    shown.horizontal = columns > width() - (shown.vertical ? barBreadth : 0);
    return shown;
}

Rect DBGrid::cellArea() const {
    constexpr int unbounded = 1 << 24;  // a grid not given a width or height has room for all
    const BarsShown shown = barsShown();
    return {0, 0, width() > 0 ? width() - (shown.vertical ? barBreadth : 0) : unbounded,
            height() > 0 ? height() - (shown.horizontal ? barBreadth : 0) : unbounded};
}

GridScrollBar DBGrid::scrollBar(bool vertical) const {
    const BarsShown shown = barsShown();
    if (!(vertical ? shown.vertical : shown.horizontal)) return {};
    const Rect area = cellArea();
    GridScrollBar bar;
    bar.shown = true;
    bar.bar = vertical ? Rect{area.right, 0, width(), area.bottom} : Rect{0, area.bottom, area.right, height()};
    const int length = vertical ? bar.bar.bottom - bar.bar.top : bar.bar.right - bar.bar.left;
    const int arrow = std::min(barBreadth, length / 2);
    const int track = length - 2 * arrow;
    ThumbPlace thumb;
    if (vertical) {
        DataSet* ds = activeDataSet();
        const int rows = ds ? ds->recordCount() : 0;
        thumb = placeThumb(track, ds ? ds->recNo() - 1 : 0, rows - 1,
                           rows > 0 ? static_cast<double>(visibleRowCount()) / rows : 1);
        bar.back = {bar.bar.left, bar.bar.top, bar.bar.right, bar.bar.top + arrow};
        bar.forward = {bar.bar.left, bar.bar.bottom - arrow, bar.bar.right, bar.bar.bottom};
        if (thumb.length > 0)
            bar.thumb = {bar.bar.left, bar.back.bottom + thumb.start, bar.bar.right,
                         bar.back.bottom + thumb.start + thumb.length};
    } else {
        const int columns = columnsWidth(0);
        thumb = placeThumb(track, leftColumn_, lastLeftColumn(),
                           columns > 0 ? static_cast<double>(area.right - columnsLeft()) / columns : 1);
        bar.back = {bar.bar.left, bar.bar.top, bar.bar.left + arrow, bar.bar.bottom};
        bar.forward = {bar.bar.right - arrow, bar.bar.top, bar.bar.right, bar.bar.bottom};
        if (thumb.length > 0)
            bar.thumb = {bar.back.right + thumb.start, bar.bar.top, bar.back.right + thumb.start + thumb.length,
                         bar.bar.bottom};
    }
    return bar;
}

GridScrollBar DBGrid::verticalScrollBar() const { return scrollBar(true); }
GridScrollBar DBGrid::horizontalScrollBar() const { return scrollBar(false); }

int DBGrid::lastLeftColumn() const {
    const int room = cellArea().right - columnsLeft();
    for (int c = columnCount() - 1; c > 0; --c)
        if (columnsWidth(c - 1) > room) return c;
    return 0;
}

void DBGrid::scrollToCurrent() {
    DataSet* ds = activeDataSet();
    const int rows = ds ? ds->recordCount() : 0;
    const int current = ds ? std::max(ds->recNo(), 1) : 1;
    const int shown = std::max(visibleRowCount(), 1);
    // No room left empty below the last row while rows above are out of sight.
    topRow_ = std::clamp(std::min(topRow_, std::max(rows - shown + 1, 1)), std::max(current - shown + 1, 1), current);
}

void DBGrid::scrollColumnIntoView() {
    // The columns from the first shown to the selected one must fit, unless it is the first.
    const int room = cellArea().right - columnsLeft();
    int left = std::min(leftColumn_, selectedIndex_);
    while (left < selectedIndex_ && columnsWidth(left) - columnsWidth(selectedIndex_ + 1) > room) ++left;
    setLeftColumn(left);
}

int DBGrid::shownColumns() const {
    int shown = 0;
    while (leftColumn_ + shown < columnCount() && cellRect(0, leftColumn_ + shown).right <= cellArea().right) ++shown;
    return std::max(shown, 1);
}

void DBGrid::setLeftColumn(int column) {
    column = std::clamp(column, 0, lastLeftColumn());
    if (column == leftColumn_) return;
    leftColumn_ = column;
    notify(Property::Items);
}

void DBGrid::columnsChanged() {
    setLeftColumn(leftColumn_);
    notify(Property::Items);
}

void DBGrid::boundsChanged() {
    WinControl::boundsChanged();
    scrollToCurrent();
    setLeftColumn(leftColumn_);
}

void DBGrid::scrollRows(int rows) {
    DataSet* ds = activeDataSet();
    if (!ds || ds->isEmpty()) return;
    const int target = std::clamp(ds->recNo() + rows, 1, ds->recordCount());
    if (target != ds->recNo()) selectCell(target, selectedIndex_);
}

bool DBGrid::pressScrollBar(int x, int y) {
    for (const bool vertical : {true, false}) {
        const GridScrollBar bar = scrollBar(vertical);
        if (!bar.shown || !bar.bar.contains(x, y)) continue;
        const int along = vertical ? y : x;
        const int thumbStart = vertical ? bar.thumb.top : bar.thumb.left;
        const int thumbEnd = vertical ? bar.thumb.bottom : bar.thumb.right;
        if (!bar.back.contains(x, y) && !bar.forward.contains(x, y) && along >= thumbStart && along < thumbEnd) {
            thumbDrag_ = ThumbDrag{vertical, along - thumbStart};
            return true;
        }
        const int page = vertical ? visibleRowCount() : shownColumns();
        const int step = bar.back.contains(x, y)      ? -1
                         : bar.forward.contains(x, y) ? 1
                         : along < thumbStart         ? -page
                                                      : page;
        if (vertical)
            scrollRows(step);
        else
            setLeftColumn(leftColumn_ + step);
        return true;
    }
    return false;
}

void DBGrid::userDragTo(int x, int y) {
    runUserAction(this, [this, x, y] {
        if (!thumbDrag_) return;
        const GridScrollBar bar = scrollBar(thumbDrag_->vertical);
        if (!bar.shown || bar.thumb.empty()) return;
        const bool vertical = thumbDrag_->vertical;
        const int offset = (vertical ? y - bar.back.bottom : x - bar.back.right) - thumbDrag_->grab;
        const int track = vertical ? bar.forward.top - bar.back.bottom : bar.forward.left - bar.back.right;
        const int length = vertical ? bar.thumb.bottom - bar.thumb.top : bar.thumb.right - bar.thumb.left;
        if (vertical) {
            DataSet* ds = activeDataSet();
            if (!ds || ds->isEmpty()) return;
            scrollRows(positionAt(offset, track, length, ds->recordCount() - 1) + 1 - ds->recNo());
        } else {
            setLeftColumn(positionAt(offset, track, length, lastLeftColumn()));
        }
    });
}

void DBGrid::userReleaseMouse() { thumbDrag_.reset(); }

}  // namespace vcl
