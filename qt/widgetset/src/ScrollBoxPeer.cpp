/*
 * Mirrors a scroll box as a QScrollArea around a content widget that this peer sizes itself. An
 * event filter on the content and on its children notices when they come, go, move, resize, show
 * or hide, and fitContent() then works out the scrollable size again. A new border or new bounds
 * change the visible area and lead there too.
 */
#include "qtws/ScrollBoxPeer.h"

#include <QChildEvent>
#include <QScrollArea>

#include <vcl/ScrollBox.h>

namespace qtws {

ScrollBoxPeer::ScrollBoxPeer(WidgetSet& set, vcl::ScrollBox& box, QWidget* parent)
    : Peer(set, box, new QScrollArea(parent)), content_(new QWidget) {
    area()->setWidget(content_);
    // Otherwise the scroll area would resize the content itself, against fitContent().
    area()->setWidgetResizable(false);
    content_->installEventFilter(this);
}

QScrollArea* ScrollBoxPeer::area() const { return static_cast<QScrollArea*>(widget()); }

void ScrollBoxPeer::apply(vcl::Property property) {
    if (!control()) return;
    switch (property) {
        case vcl::Property::Appearance: {
            auto& box = static_cast<vcl::ScrollBox&>(*control());
            area()->setFrameShape(box.borderStyle() == vcl::BorderStyle::Single ? QFrame::StyledPanel
                                                                                : QFrame::NoFrame);
            // The children stand inside the border, which only makes the client area smaller.
            const int frame = 2 * area()->frameWidth();
            box.setPlatformInsets({0, 0, frame, frame});
            fitContent();
            break;
        }
        case vcl::Property::Bounds:
            Peer::apply(property);
            fitContent();
            break;
        default: Peer::apply(property);
    }
}

void ScrollBoxPeer::fitContent() {
    // The content fills the visible area and reaches the children's far edges.
    const QSize view = area()->maximumViewportSize();
    QRect extent;
    for (QObject* child : content_->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isHidden()) extent |= w->geometry();
    // In a view of 200 by 100, a child at 10, 20 sized 50 by 200 has right 59 and bottom 219, so
    // the content becomes 200 by 220. With no children the empty extent gives 0 and the view size
    // wins.
    content_->resize(std::max(extent.right() + 1, view.width()), std::max(extent.bottom() + 1, view.height()));
}

bool ScrollBoxPeer::eventFilter(QObject* watched, QEvent* event) {
    // Children added, moved, resized, shown or hidden change how far the content reaches.
    if (watched == content_) {
        // The child needs the filter too, since its moves and resizes are sent to it and not to
        // the content.
        if (event->type() == QEvent::ChildAdded) static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) fitContent();
        return false;
    }
    // A child that has moved to another parent keeps the filter but fails this test, so it no
    // longer counts.
    if (watched->parent() == content_) {
        const auto type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)
            fitContent();
        return false;
    }
    return Peer::eventFilter(watched, event);
}

}  // namespace qtws
