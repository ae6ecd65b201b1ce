#pragma once
// Canvas: what a grid draws, as a list of operations. The headless build only records them, so a
// test can read what each cell shows; a widget set replays them on its own surface.
#include <string>
#include <vector>

#include "vcl/Graphics.h"

namespace vcl {

inline constexpr Color clHighlight = 0x8000000D;
inline constexpr Color clHighlightText = 0x8000000E;
inline constexpr Color clScrollBar = 0x80000000;

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool contains(const Rect& r) const {
        return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
    }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool empty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class ArrowDirection { Up, Down, Left, Right };

struct CanvasOp {
    // A raised frame is the edge of a button drawn around the rectangle; an arrow is a small
    // triangle centred in it.
    enum class Kind { FillRect, TextRect, RaisedFrame, Arrow };
    Kind kind = Kind::FillRect;
    Rect rect;               // the filled, framed or arrow's area, or the clipping rectangle of the text
    Color color = clWindow;  // brush colour of a fill, font colour of a text or an arrow
    int x = 0;               // text position
    int y = 0;
    std::string text;
    ArrowDirection arrow = ArrowDirection::Up;
};

class Canvas {
public:
    struct Brush {
        Color color = clWindow;
    };

    Brush brush;
    Font font;

    void fillRect(const Rect& rect);
    // Writes the text at (x, y), clipped to the rectangle.
    void textRect(const Rect& clip, int x, int y, std::string text);
    void raisedFrame(const Rect& rect);
    // An arrow in the font's colour.
    void arrow(const Rect& rect, ArrowDirection direction);

    const std::vector<CanvasOp>& ops() const { return ops_; }
    void clear() { ops_.clear(); }
    // The text last written inside the rectangle since it was last filled over ("" if none).
    std::string textIn(const Rect& rect) const;

private:
    std::vector<CanvasOp> ops_;
};

}  // namespace vcl
