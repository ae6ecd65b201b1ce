/*
 * A container whose client area lies inside its border and bevels.
 */
#include "vcl/Panel.h"

namespace vcl {

Panel::Panel(Component* owner) : WinControl(owner) {}

void Panel::setBevelOuter(BevelCut bevel) { setLook(bevelOuter_, bevel); }
void Panel::setBevelInner(BevelCut bevel) { setLook(bevelInner_, bevel); }
void Panel::setBevelWidth(int width) { setLook(bevelWidth_, width); }
void Panel::setBorderWidth(int width) { setLook(borderWidth_, width); }

Bounds Panel::clientRect() const {
    // With border 2, bevel width 1 and both bevels shown, the inset is 4, and a width of 100
    // leaves 92.
    int inset = borderWidth_;
    if (bevelOuter_ != BevelCut::None) inset += bevelWidth_;
    if (bevelInner_ != BevelCut::None) inset += bevelWidth_;
    return {inset, inset, width() - 2 * inset, height() - 2 * inset};
}

}  // namespace vcl
