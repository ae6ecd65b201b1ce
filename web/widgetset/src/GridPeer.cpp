#include "webws/GridPeer.h"

#include <algorithm>
#include <optional>

#include <vcl/Application.h>
#include <vcl/data/DataSet.h>

#include "webws/WidgetSet.h"

namespace webws {

namespace {

nlohmann::json rectOf(const vcl::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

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

}  // namespace

GridPeer::GridPeer(WidgetSet& set, vcl::DBGrid& grid) : Peer(set, grid, "grid") {}

void GridPeer::apply(vcl::Property property) {
    if (!grid()) return;
    if (property != vcl::Property::Text) Peer::apply(property);  // its text is the editor's, drawn with it
    widgetSet().later(*this);
}

void GridPeer::settle() {
    vcl::DBGrid* g = grid();
    if (!g) return;
    // An exception of a drawing handler ends the drawing and is shown, as a paint message's is.
    vcl::runUserAction(g, [g] { g->paint(); });
    if (!grid()) return;
    nlohmann::json ops = nlohmann::json::array();
    for (const vcl::CanvasOp& op : g->canvas().ops()) {
        if (op.kind == vcl::CanvasOp::Kind::FillRect)
            ops.push_back({"f", rectOf(op.rect), cssColor(op.color)});
        else
            ops.push_back({"t", rectOf(op.rect), cssColor(op.color), op.x, op.y, op.text});
    }
    nlohmann::json titles = nlohmann::json::array();
    if (g->options().has(vcl::GridOption::Titles))
        for (int c = 0; c < g->columnCount(); ++c) titles.push_back(rectOf(g->cellRect(0, c)));
    nlohmann::json cells = nlohmann::json::array();
    vcl::DataSet* data = g->dataSet();
    const int rows = data && data->active() ? std::min(g->visibleRowCount(), data->recordCount() - g->topRow() + 1) : 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < g->columnCount(); ++c) cells.push_back(rectOf(g->cellRect(g->topRow() + r, c)));
    nlohmann::json editor = nullptr;
    if (g->cellEditorShown()) {
        const vcl::LineEditor& line = g->editorLine();
        const int anchor = line.caret() == line.selStart() ? line.selStart() + line.selLength() : line.selStart();
        editor = {{"rect", rectOf(g->cellRect(data->recNo(), g->selectedIndex()))},
                  {"text", g->editText()},
                  {"sel", {anchor, line.caret()}}};
    }
    send("paint", {{"ops", ops}, {"titles", titles}, {"cells", cells}, {"editor", editor}});
}

void GridPeer::controlKey(const KeyInput& key) {
    vcl::DBGrid* g = grid();
    if (key.shift.ctrl && (key.key == "a" || key.key == "A")) return g->userSelectAllInEditor();
    if (const auto move = gridKeyOf(key.key)) return g->userPressKey(*move, key.shift.ctrl, key.shift.shift);
    if (key.key == "Enter") g->userTypeChar(13);
    if (key.key == "Backspace") g->userTypeChar(8);
}

void GridPeer::userText(std::string_view text) { grid()->userTypeText(text); }

void GridPeer::userInput(const nlohmann::json& message) {
    const std::string type = message.value("t", "");
    const int x = message.value("x", 0);
    const int y = message.value("y", 0);
    if (type == "clickAt")
        grid()->userClickAt(x, y);
    else if (type == "dblclickAt")
        grid()->userDoubleClickAt(x, y);
    else if (type == "wheel")
        grid()->userWheel(message.value("notches", 0));
    else
        Peer::userInput(message);
}

}  // namespace webws
