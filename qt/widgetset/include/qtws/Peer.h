#pragma once
// Peer: the Qt widget that mirrors one control of the component library. It re-reads the
// property the control names in each change notification and hands every user input (keys,
// clicks) to the control's user entry points; it decides nothing itself. Qt never moves the
// focus on its own: every peer widget has no focus policy, and the form's peer puts the Qt
// focus where the form's active control is.
#include <QObject>
#include <QPalette>

#include <vcl/Control.h>
#include <vcl/Property.h>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace qtws {

class WidgetSet;

class Peer : public QObject {
public:
    // The peer becomes a child of the widget: deleting the widget deletes the peer.
    Peer(WidgetSet& set, vcl::Control& control, QWidget* widget);
    ~Peer() override;

    // Null once the control is destroyed.
    vcl::Control* control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // The widget that holds the keyboard focus while the control has it.
    virtual QWidget* focusWidget() const { return widget_; }
    // The widget the peers of the control's children are placed in.
    virtual QWidget* childArea() const { return widget_; }

    // Re-reads every property; the widget set calls it once the peer is built.
    void applyAll();

protected:
    // Re-reads one property. Overrides handle their own and pass the rest on.
    virtual void apply(vcl::Property property);
    // The control is being destroyed: the widget goes once Qt is back in its event loop, so that
    // no widget is deleted inside a notification.
    virtual void controlGone();
    // The palette role the control's colour paints; NoRole for controls drawn on their parent.
    virtual QPalette::ColorRole backgroundRole() const { return QPalette::Window; }
    // The font Qt resolves for the widget changed (its own, or a parent's passed on to it).
    virtual void fontChanged() {}
    // User input. Returning true consumes the event.
    virtual bool userKey(QKeyEvent& event);
    virtual bool userMouse(QMouseEvent& event);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Runs the control's click entry point when a left button is released over the widget.
    bool clickOnRelease(QMouseEvent& event);
    WidgetSet& widgetSet() const { return set_; }

private:
    void changed(vcl::Property property);
    void applyColor();
    void applyFont();

    WidgetSet& set_;
    vcl::Control* control_;
    QWidget* widget_;
    int listener_ = 0;
};

}  // namespace qtws
