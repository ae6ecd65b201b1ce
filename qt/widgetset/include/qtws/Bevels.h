#pragma once
// Drawing of the raised and lowered bevels of panels and bevel controls.
#include <QRect>

class QPainter;

namespace qtws {

// A frame of the given width just inside the rectangle: light on the top and left and dark on
// the bottom and right when raised, the other way round when lowered.
void drawBevel(QPainter& painter, const QRect& rect, bool raised, int width = 1);
// A single engraved (lowered) or embossed (raised) line along one edge of the rectangle.
enum class Edge { Top, Bottom, Left, Right };
void drawBevelLine(QPainter& painter, const QRect& rect, Edge edge, bool raised);

}  // namespace qtws
