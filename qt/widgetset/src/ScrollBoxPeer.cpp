/*
 * Shows a scroll box as a frame with scroll bars over it. Property changes are split between the
 * border, the bars and the base peer, and wheel turns go to the bars before anything else.
 */
#include "qtws/ScrollBoxPeer.h"

#include <QFrame>
#include <QWheelEvent>

#include <vcl/ScrollBox.h>

#include "qtws/ScrollBars.h"

namespace qtws {

// The bars need the widget, which exists once the base is constructed; as its children they are
// deleted with it.
ScrollBoxPeer::ScrollBoxPeer(WidgetSet& set, vcl::ScrollBox& box, QWidget* parent)
    : Peer(set, box, new QFrame(parent)), bars_(new ScrollBars(*this, widget())) {}

QFrame* ScrollBoxPeer::frame() const { return static_cast<QFrame*>(widget()); }

void ScrollBoxPeer::apply(vcl::Property property) {
    if (!control()) return;
    switch (property) {
        case vcl::Property::Appearance: {
            auto& box = static_cast<vcl::ScrollBox&>(*control());
            frame()->setFrameShape(box.borderStyle() == vcl::BorderStyle::Single ? QFrame::StyledPanel
                                                                                 : QFrame::NoFrame);
            // The children stand inside the border, which only makes the client area smaller.
            const int border = frame()->frameWidth();
            box.setPlatformInsets({border, border, border, border});
            break;
        }
        case vcl::Property::Bounds:
            // The frame takes its new size before the bars are placed inside it.
            Peer::apply(property);
            bars_->apply();
            break;
        case vcl::Property::Scroll: bars_->apply(); break;
        default: Peer::apply(property);
    }
}

bool ScrollBoxPeer::eventFilter(QObject* watched, QEvent* event) {
    // When no vertical bar is shown, wheel returns false and the event goes on to Qt.
    if (watched == widget() && event->type() == QEvent::Wheel && control())
        return bars_->wheel(static_cast<QWheelEvent&>(*event));
    return Peer::eventFilter(watched, event);
}

}  // namespace qtws
