#include "qtws/ScrollBoxPeer.h"

#include <QChildEvent>
#include <QScrollArea>

#include <vcl/ScrollBox.h>

namespace qtws {

ScrollBoxPeer::ScrollBoxPeer(WidgetSet& set, vcl::ScrollBox& box, QWidget* parent)
    : Peer(set, box, new QScrollArea(parent)), content_(new QWidget) {
    area()->setWidget(content_);
    area()->setWidgetResizable(false);
    content_->installEventFilter(this);
}

QScrollArea* ScrollBoxPeer::area() const { return static_cast<QScrollArea*>(widget()); }

void ScrollBoxPeer::apply(vcl::Property property) {
    if (!control()) return;
    switch (property) {
        case vcl::Property::Appearance: {
            const bool single = static_cast<const vcl::ScrollBox&>(*control()).borderStyle() == vcl::BorderStyle::Single;
            area()->setFrameShape(single ? QFrame::StyledPanel : QFrame::NoFrame);
            fitContent();
            break;
        }
        case vcl::Property::Bounds:
            Peer::apply(property);
            fitContent();
            break;
        default:
            Peer::apply(property);
    }
}

void ScrollBoxPeer::fitContent() {
    // The content fills the visible area and reaches the children's far edges. Children that pass
    // the area by no more than the frame fit: the model counts the frame as client area.
    const QSize view = area()->maximumViewportSize();
    const int slack = 2 * area()->frameWidth();
    QRect extent;
    for (QObject* child : content_->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isHidden()) extent |= w->geometry();
    const int width = extent.right() + 1 > view.width() + slack ? extent.right() + 1 : view.width();
    const int height = extent.bottom() + 1 > view.height() + slack ? extent.bottom() + 1 : view.height();
    content_->resize(width, height);
}

bool ScrollBoxPeer::eventFilter(QObject* watched, QEvent* event) {
    // Children added, moved, resized, shown or hidden change how far the content reaches.
    if (watched == content_) {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) fitContent();
        return false;
    }
    if (watched->parent() == content_) {
        const auto type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide) fitContent();
        return false;
    }
    return Peer::eventFilter(watched, event);
}

}  // namespace qtws
