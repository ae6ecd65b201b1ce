#include "vcl/data/Canvas.h"

namespace vcl {

void Canvas::fillRect(const Rect& rect) { ops_.push_back({CanvasOp::Kind::FillRect, rect, brush.color, 0, 0, {}}); }

void Canvas::textRect(const Rect& clip, int x, int y, std::string text) {
    ops_.push_back({CanvasOp::Kind::TextRect, clip, font.color, x, y, std::move(text)});
}

void Canvas::raisedFrame(const Rect& rect) {
    ops_.push_back({CanvasOp::Kind::RaisedFrame, rect, brush.color, 0, 0, {}});
}

void Canvas::arrow(const Rect& rect, ArrowDirection direction) {
    ops_.push_back({CanvasOp::Kind::Arrow, rect, font.color, 0, 0, {}, direction});
}

std::string Canvas::textIn(const Rect& rect) const {
    std::string shown;
    // Replays the list in order: a fill covering rect wipes the text, and a later text clipped
    // within rect replaces it.
    for (const CanvasOp& op : ops_) {
        if (op.kind == CanvasOp::Kind::FillRect && op.rect.contains(rect)) shown.clear();
        if (op.kind == CanvasOp::Kind::TextRect && rect.contains(op.rect)) shown = op.text;
    }
    return shown;
}

}  // namespace vcl
