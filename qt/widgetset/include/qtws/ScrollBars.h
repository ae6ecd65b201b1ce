#pragma once
// ScrollBars: the two scroll bars of a scrolling container (a form, a scroll box) as Qt scroll
// bars over the widget holding its children, where the container says they stand and with its
// range, page and position. The user's move of a bar goes to the container's userScrollTo, the
// wheel over the widget (or over a child that leaves it) to its userWheelScroll.
#include <QObject>

class QScrollBar;
class QWheelEvent;
class QWidget;

namespace qtws {

class Peer;

class ScrollBars : public QObject {
public:
    // The bars become children of the widget, above the children's widgets.
    ScrollBars(Peer& peer, QWidget* over);

    QScrollBar* horizontal() const { return horz_; }
    QScrollBar* vertical() const { return vert_; }
    // Re-reads the container's bars.
    void apply();
    // A wheel event over the widget: true when the container scrolls with it (its vertical bar
    // shows), else it goes on to the widgets around.
    bool wheel(const QWheelEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void userMoved();

    Peer& peer_;
    QWidget* over_;
    QScrollBar* horz_;
    QScrollBar* vert_;
    bool applying_ = false;
};

}  // namespace qtws
