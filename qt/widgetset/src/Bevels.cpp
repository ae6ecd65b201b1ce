/*
 * Draws three-dimensional edges from two fixed colours, white and grey. Raised puts white on the
 * top and left and grey on the bottom and right; sunken swaps them. drawBevel frames a rectangle,
 * while drawBevelLine sets a two-pixel line along one side.
 */
#include "qtws/Bevels.h"

#include <QPainter>

namespace qtws {
namespace {

const QColor highlight(0xFF, 0xFF, 0xFF);
const QColor shadow(0xA0, 0xA0, 0xA0);

}  // namespace

void drawBevel(QPainter& painter, const QRect& rect, bool raised, int width) {
    const QColor& topLeft = raised ? highlight : shadow;
    const QColor& bottomRight = raised ? shadow : highlight;
    QRect r = rect;
    for (int i = 0; i < width; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        // Drawn second, so the bottom-left and top-right corner pixels, which both pairs of lines
        // cover, take this colour.
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    }
}

void drawBevelLine(QPainter& painter, const QRect& r, Edge edge, bool raised) {
    const QColor& first = raised ? highlight : shadow;
    const QColor& second = raised ? shadow : highlight;
    switch (edge) {
        case Edge::Top:
        case Edge::Bottom: {
            // Both lines must stay inside the rectangle: with top 0 and height 10, bottom() is 9,
            // so they lie at 8 and 9.
            const int y = edge == Edge::Top ? r.top() : r.bottom() - 1;
            painter.setPen(first);
            painter.drawLine(r.left(), y, r.right(), y);
            painter.setPen(second);
            painter.drawLine(r.left(), y + 1, r.right(), y + 1);
            break;
        }
        case Edge::Left:
        case Edge::Right: {
            const int x = edge == Edge::Left ? r.left() : r.right() - 1;
            painter.setPen(first);
            painter.drawLine(x, r.top(), x, r.bottom());
            painter.setPen(second);
            painter.drawLine(x + 1, r.top(), x + 1, r.bottom());
            break;
        }
    }
}

}  // namespace qtws
