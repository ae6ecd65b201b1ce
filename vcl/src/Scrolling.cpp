// How a container with autoScroll on scrolls its content, and how much room a container's
// content needs.
#include <algorithm>

#include "vcl/Application.h"
#include "vcl/WinControl.h"

namespace vcl {

namespace {

constexpr int wheelStep = 3 * 8;  // a notch scrolls three lines of the platform's 8 pixels

}  // namespace

void WinControl::setAutoScroll(bool on) {
    if (on == autoScroll_) return;
    autoScroll_ = on;
    if (!on) scrollTo(0, 0);
    realign();
    if (!on) {
        horz_ = vert_ = {};
        notify(Property::Scroll);
    }
}

Extent WinControl::minimumSize() const {
    const Bounds client = clientRect();
    const Extent frame{width() - client.width, height() - client.height};
    const Extent content = contentExtent(client);
    return {frame.width + content.width, frame.height + content.height};
}

Extent WinControl::contentExtent(const Bounds& client) const {
    Extent stacked;     // the top and bottom children's heights, the widest of their needs
    Extent sideBySide;  // the left and right children's widths, the tallest of their needs
    Extent filling;     // what the client-aligned children need
    Extent farthest;    // the far edges of the children not aligned
    for (const Control* c : children_) {
        if (!c->visible()) continue;
        const auto* windowed = dynamic_cast<const WinControl*>(c);
        const Extent least = windowed ? windowed->minimumSize() : Extent{};
        switch (c->align()) {
            case Align::Top:
            case Align::Bottom:
                stacked.height += c->height();
                stacked.width = std::max(stacked.width, least.width);
                break;
            case Align::Left:
            case Align::Right:
                sideBySide.width += c->width();
                sideBySide.height = std::max(sideBySide.height, least.height);
                break;
            case Align::Client:
                filling.width = std::max(filling.width, least.width);
                filling.height = std::max(filling.height, least.height);
                break;
            case Align::None:
                farthest.width = std::max(farthest.width, c->left() + c->width() - client.left + shownX_);
                farthest.height = std::max(farthest.height, c->top() + c->height() - client.top + shownY_);
                break;
        }
    }
    // Top and bottom children span the width; the left, right and client ones share what is
    // left of the height.
    return {std::max({farthest.width, stacked.width, sideBySide.width + filling.width}),
            std::max(farthest.height, stacked.height + std::max(sideBySide.height, filling.height))};
}

Bounds WinControl::scrolledArea(Bounds client) {
    const Extent content = contentExtent(client);
    // Each bar takes room from the other's direction, so one can bring the other.
    bool vertical = content.height > client.height;
    bool horizontal = content.width > client.width - (vertical ? scrollBarBreadth : 0);
    vertical = content.height > client.height - (horizontal ? scrollBarBreadth : 0);
    horizontal = content.width > client.width - (vertical ? scrollBarBreadth : 0);
    ScrollRange horz{content.width, std::max(client.width - (vertical ? scrollBarBreadth : 0), 0), horz_.position};
    ScrollRange vert{content.height, std::max(client.height - (horizontal ? scrollBarBreadth : 0), 0), vert_.position};
    horz.position = std::clamp(horz.position, 0, horz.maxPosition());
    vert.position = std::clamp(vert.position, 0, vert.maxPosition());
    const int dx = horz.position - shownX_;
    const int dy = vert.position - shownY_;
    shownX_ = horz.position;
    shownY_ = vert.position;
    if (dx != 0 || dy != 0)
        for (Control* c : children_)
            if (c->align() == Align::None) c->setBounds({c->left() - dx, c->top() - dy, c->width(), c->height()});
    if (horz != horz_ || vert != vert_) {
        horz_ = horz;
        vert_ = vert;
        notify(Property::Scroll);
    }
    return {client.left - horz.position, client.top - vert.position, std::max(horz.page, content.width),
            std::max(vert.page, content.height)};
}

Bounds WinControl::vertScrollBarBounds() const {
    if (!vert_.shown()) return {};
    const Bounds client = clientRect();
    return {client.left + client.width - scrollBarBreadth, client.top, scrollBarBreadth, vert_.page};
}

Bounds WinControl::horzScrollBarBounds() const {
    if (!horz_.shown()) return {};
    const Bounds client = clientRect();
    return {client.left, client.top + client.height - scrollBarBreadth, horz_.page, scrollBarBreadth};
}

void WinControl::scrollTo(int x, int y) {
    if (x == horz_.position && y == vert_.position) return;
    horz_.position = x;
    vert_.position = y;
    realign();  // keeps the positions within the bars and moves the children
    notify(Property::Scroll);
}

void WinControl::userScrollTo(int x, int y) {
    runUserAction(this, [this, x, y] {
        if (autoScroll_) scrollTo(x, y);
    });
}

void WinControl::userWheelScroll(int notches) {
    runUserAction(this, [this, notches] {
        if (autoScroll_ && vert_.shown()) scrollTo(horz_.position, vert_.position - notches * wheelStep);
    });
}

void WinControl::contentChanged() {
    for (WinControl* w = this; w; w = w->parent()) {
        if (w->aligning_) return;  // it is laying its children out and takes their reach then
        if (w->autoScroll_) return w->realign();
    }
}

}  // namespace vcl
