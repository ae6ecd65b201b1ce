/*
 * Draws a data grid on the page and feeds the page's mouse, key and clipboard input back to it. A
 * property change only queues the peer with the widget set; settle later has the grid paint and
 * sends the result as one "paint" property, so several changes can share one drawing. A mouse
 * gesture runs through press, drag and release, with resizing_ telling the later two whether the
 * first grabbed a column border.
 */
#include "webws/GridPeer.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <vcl/Application.h>
#include <vcl/data/DataSet.h>

#include "webws/WidgetSet.h"

namespace webws {

namespace {

nlohmann::json rectOf(const vcl::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Cuts one rectangle to the other: a cell from 80 to 140 in an area from 0 to 120 comes out as 80
// to 120.
vcl::Rect intersection(const vcl::Rect& a, const vcl::Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

const char* arrowName(vcl::ArrowDirection direction) {
    switch (direction) {
        case vcl::ArrowDirection::Up: return "up";
        case vcl::ArrowDirection::Down: return "down";
        case vcl::ArrowDirection::Left: return "left";
        case vcl::ArrowDirection::Right: return "right";
    }
    // Reached only by a value outside the four directions; it gives the function a result on every
    // path.
    return "up";
}

// Keys without a grid counterpart give nullopt, which lets controlKey go on to Enter and
// Backspace.
std::optional<vcl::GridKey> gridKeyOf(const std::string& key) {
    if (key == "ArrowUp") return vcl::GridKey::Up;
    if (key == "ArrowDown") return vcl::GridKey::Down;
    if (key == "ArrowLeft") return vcl::GridKey::Left;
    if (key == "ArrowRight") return vcl::GridKey::Right;
    if (key == "Insert") return vcl::GridKey::Insert;
    if (key == "Delete") return vcl::GridKey::Delete;
    if (key == "Home") return vcl::GridKey::Home;
    if (key == "End") return vcl::GridKey::End;
    if (key == "Escape") return vcl::GridKey::Escape;
    return std::nullopt;
}

// The stretches [from, to) of the title row where a press grabs a column's border, as the grid
// decides: the page shows the resizing pointer there.
nlohmann::json bordersOf(const vcl::DBGrid& grid) {
    nlohmann::json borders = nlohmann::json::array();
    if (grid.columnCount() == 0) return borders;
    const int y = grid.cellRect(0, grid.leftColumn()).top;
    int from = -1;
    // Runs one step past the last pixel, where nothing counts as grabbed, so a stretch touching
    // the right edge is closed too: at width 100 with 97 to 99 grabbed, x = 100 adds [97, 100].
    for (int x = 0; x <= grid.width(); ++x) {
        const bool grabbed = x < grid.width() && grid.columnBorderAt(x, y) >= 0;
        if (grabbed && from < 0) from = x;
        // The exchange hands over the start and resets it to -1, ready for the next stretch.
        if (!grabbed && from >= 0) borders.push_back({std::exchange(from, -1), x});
    }
    return borders;
}

}  // namespace

GridPeer::GridPeer(WidgetSet& set, vcl::DBGrid& grid) : Peer(set, grid, "grid") {}

void GridPeer::apply(vcl::Property property) {
    if (!grid()) return;
    if (property != vcl::Property::Text) Peer::apply(property);  // its text is the editor's, drawn with it
    // Text changes are queued as well, since the editor's text travels with the drawing.
    widgetSet().later(*this);
}

void GridPeer::settle() {
    vcl::DBGrid* g = grid();
    if (!g) return;
    // An exception of a drawing handler ends the drawing and is shown, as a paint message's is.
    vcl::runUserAction(g, [g] { g->paint(); });
    // Handlers run during the painting and may destroy the grid; control() is null then, and g
    // must not be used any more.
    if (!grid()) return;
    nlohmann::json ops = nlohmann::json::array();
    // The order of the operations is kept, because later ones paint over earlier ones. The leading
    // letter tells the page which fields follow.
    for (const vcl::CanvasOp& op : g->canvas().ops()) {
        switch (op.kind) {
            case vcl::CanvasOp::Kind::FillRect: ops.push_back({"f", rectOf(op.rect), cssColor(op.color)}); break;
            case vcl::CanvasOp::Kind::TextRect:
                ops.push_back({"t", rectOf(op.rect), cssColor(op.color), op.x, op.y, op.text});
                break;
            case vcl::CanvasOp::Kind::RaisedFrame: ops.push_back({"r", rectOf(op.rect)}); break;
            case vcl::CanvasOp::Kind::Arrow:
                ops.push_back({"a", rectOf(op.rect), cssColor(op.color), arrowName(op.arrow)});
                break;
        }
    }
    nlohmann::json titles = nlohmann::json::array();
    // One rectangle for each column, so a position in the array is the column's index; without the
    // titles option the array stays empty.
    if (g->options().has(vcl::GridOption::Titles))
        for (int c = 0; c < g->columnCount(); ++c) titles.push_back(rectOf(g->cellRect(0, c)));
    vcl::DataSet* data = g->dataSet();
    const bool rowsShown = data && data->active() && !data->isEmpty();
    // The current cell, up to the scroll bars: the page's box for the editor and input methods
    // lies over it, and its button at its right end.
    nlohmann::json cell = nullptr;
    // The cell stays null without an active, filled data set or when the selected index is past
    // the last column.
    if (rowsShown && g->selectedIndex() < g->columnCount())
        cell = rectOf(intersection(g->cellRect(data->recNo(), g->selectedIndex()), g->cellArea()));
    nlohmann::json editor = nullptr;
    if (g->cellEditorShown()) {
        const vcl::LineEditor& line = g->editorLine();
        // The anchor is the end of the selection opposite the caret: with start 2 and length 3, a
        // caret at 2 sends [5, 2] and a caret at 5 sends [2, 5]. With length 0 both are the caret.
        const int anchor = line.caret() == line.selStart() ? line.selStart() + line.selLength() : line.selStart();
        editor = {{"rect", rectOf(g->cellRect(data->recNo(), g->selectedIndex()))},
                  {"text", g->editText()},
                  {"sel", {anchor, line.caret()}}};
    }
    const vcl::CellButton button = g->cellButton();
    send("paint", {{"ops", ops},
                   {"titles", titles},
                   {"cell", cell},
                   {"editor", editor},
                   {"button", button == vcl::CellButton::PickList   ? "pick"
                              : button == vcl::CellButton::Ellipsis ? "ellipsis"
                                                                    : ""},
                   {"borders", bordersOf(*g)}});
}

void GridPeer::dropDown() {
    vcl::DBGrid* g = grid();
    if (g->cellButton() == vcl::CellButton::PickList) send("dropDown", g->column(g->selectedIndex()).pickList());
}

void GridPeer::controlKey(const KeyInput& key) {
    vcl::DBGrid* g = grid();
    if (key.shift.ctrl && (key.key == "a" || key.key == "A")) return g->userSelectAllInEditor();
    // Must come before gridKeyOf, which would take the same arrow as a plain move down.
    if (key.shift.alt && key.key == "ArrowDown") return dropDown();
    if (const auto move = gridKeyOf(key.key)) return g->userPressKey(*move, key.shift.ctrl, key.shift.shift);
    if (key.key == "Enter") g->userTypeChar(13);
    if (key.key == "Backspace") g->userTypeChar(8);
}

void GridPeer::userText(std::string_view text) { grid()->userTypeText(text); }

void GridPeer::userClipboard(ClipboardAction action) {
    switch (action) {
        case ClipboardAction::Copy: grid()->userCopy(); break;
        case ClipboardAction::Cut: grid()->userCut(); break;
        case ClipboardAction::Paste: grid()->userPaste(); break;
    }
}

// A press on a title's right border starts resizing its column, as the grid says; anywhere else
// it is a click.
void GridPeer::press(int x, int y, bool twice) {
    vcl::DBGrid* g = grid();
    // Each press sets this anew, so a drag whose release never arrived does not outlive the next
    // press. A double click never starts a resize, even on a border.
    resizing_ = twice ? -1 : g->columnBorderAt(x, y);
    if (resizing_ >= 0) return;
    twice ? g->userDoubleClickAt(x, y) : g->userClickAt(x, y);
}

void GridPeer::drag(int x, int y) {
    vcl::DBGrid* g = grid();
    // A resize follows x alone. Otherwise a drag reaches the grid only while it holds a scroll bar
    // thumb, so dragging across cells does nothing.
    if (resizing_ >= 0)
        g->userDragColumnBorder(resizing_, x);
    else if (g->draggingThumb())
        g->userDragTo(x, y);
}

void GridPeer::release() {
    // The grid was never told of a press that began a resize, so it is not told of the release
    // either.
    const bool wasResizing = std::exchange(resizing_, -1) >= 0;
    if (!wasResizing) grid()->userReleaseMouse();
}

void GridPeer::userInput(const nlohmann::json& message) {
    const std::string type = message.value("t", "");
    // Missing fields fall back to their defaults, 0 here and -1 for a pick's index; a field of the
    // wrong type makes value throw.
    const int x = message.value("x", 0);
    const int y = message.value("y", 0);
    if (type == "clickAt" || type == "dblclickAt")
        press(x, y, type == "dblclickAt");
    else if (type == "dragTo")
        drag(x, y);
    else if (type == "release")
        release();
    else if (type == "wheel")
        grid()->userWheel(message.value("notches", 0));
    else if (type == "editorClickAt")
        grid()->userClickEditorAt(message.value("pos", 0), message.value("shift", false));
    else if (type == "editorDblclickAt")
        grid()->userDoubleClickEditorAt(message.value("pos", 0));
    else if (type == "dropDown")
        dropDown();
    else if (type == "pick")
        grid()->userChoosePickItem(message.value("index", -1));
    else if (type == "editButton")
        grid()->userPressEditButton();
    else
        Peer::userInput(message);
}

}  // namespace webws
