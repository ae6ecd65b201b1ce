/*
 * Lays two scroll bars over a widget and keeps them in step with a container's scroll ranges.
 * Ranges and positions flow from the control to the bars in apply; bar moves and wheel turns flow
 * to the control, after which a bar move reads the position back. The applying_ flag keeps the
 * first flow from setting off the second.
 */
#include "qtws/ScrollBars.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <vcl/WinControl.h>

#include "qtws/Conversions.h"
#include "qtws/Peer.h"

namespace qtws {

ScrollBars::ScrollBars(Peer& peer, QWidget* over)
    : QObject(over),
      peer_(peer),
      over_(over),
      horz_(new QScrollBar(Qt::Horizontal, over)),
      vert_(new QScrollBar(Qt::Vertical, over)) {
    for (QScrollBar* bar : {horz_, vert_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(8);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] { userMoved(); });
    }
    over_->installEventFilter(this);
}

void ScrollBars::apply() {
    auto* control = dynamic_cast<vcl::WinControl*>(peer_.control());
    if (!control) return;
    applying_ = true;
    const auto mirror = [](QScrollBar* bar, const vcl::ScrollRange& range, const vcl::Bounds& bounds) {
        bar->setVisible(range.shown());
        // The range goes before the value, which setValue clips to it: with an old maximum of 100,
        // a new position of 250 would end at 100.
        bar->setRange(0, range.maxPosition());
        bar->setPageStep(range.page);
        bar->setValue(range.position);
        bar->setGeometry(toQRect(bounds));
        bar->raise();
    };
    mirror(horz_, control->horzScrollBar(), control->horzScrollBarBounds());
    mirror(vert_, control->vertScrollBar(), control->vertScrollBarBounds());
    applying_ = false;
}

void ScrollBars::userMoved() {
    auto* control = dynamic_cast<vcl::WinControl*>(peer_.control());
    if (applying_ || !control) return;
    // Both values are sent, as the signal does not tell which bar moved.
    control->userScrollTo(horz_->value(), vert_->value());
    apply();  // the container may have kept its position
}

bool ScrollBars::wheel(const QWheelEvent& event) {
    auto* control = dynamic_cast<vcl::WinControl*>(peer_.control());
    if (!control || !control->vertScrollBar().shown() || event.angleDelta().y() == 0) return false;
    // A wheel notch is 120 units: 120 gives 1, -240 gives -2.
    control->userWheelScroll(event.angleDelta().y() / 120);
    return true;
}

bool ScrollBars::eventFilter(QObject* watched, QEvent* event) {
    // Children's widgets placed later still lie under the bars.
    if (watched == over_ && event->type() == QEvent::ChildAdded) {
        horz_->raise();
        vert_->raise();
    }
    return false;
}

}  // namespace qtws
