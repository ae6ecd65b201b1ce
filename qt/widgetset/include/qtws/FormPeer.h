#pragma once
// FormPeer: a form as a window. An MDI child form becomes a sub-window of the widget set's MDI
// area, any other form a top-level window. The client widget is sized to the form's client area.
// Closing the window asks the form (its close event decides), activating it activates the form,
// and the Qt focus follows the form's active control. The form's scroll bars show over the client
// widget (ScrollBars).
#include <QList>

#include "qtws/Peer.h"

class QAction;
class QKeyEvent;

namespace vcl {
class Form;
}

namespace qtws {

class MenuPeer;
class ScrollBars;

class FormPeer : public Peer {
public:
    FormPeer(WidgetSet& set, vcl::Form& form, QWidget* parent);

    vcl::Form* form() const;
    // The sub-window or top-level window around the client widget.
    QWidget* window() const { return window_; }
    // The menus of the form's main menu, for the host's menu bar; empty without a menu.
    QList<QAction*> menuActions() const;
    MenuPeer* menu() const { return menu_; }
    // Puts the Qt focus where the form's focus is.
    void syncFocus();

protected:
    void apply(vcl::Property property) override;
    void controlGone() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An MDI child form lives in a sub-window, any other in a window of its own.
    void applyWindowKind();
    void windowStateChanged(Qt::WindowStates before, Qt::WindowStates now);
    void bringInsideArea();
    void applyGeometry();
    void applyWindowState();
    // Tells the form how much of its bounds the sub-window's frame and caption bar take.
    void applyFrame();

    void applyMenu();
    // Ctrl+Tab and Ctrl+Shift+Tab in the form's window go to the form, whoever else wants them.
    void takePageKeys();
    bool pageKey(QObject* receiver, const QKeyEvent& key);
    // A dialog over the form's window has just closed, and no window is active.
    bool dialogClosedOverWindow(const QWidget& dialog) const;

    QWidget* window_;
    MenuPeer* menu_ = nullptr;
    ScrollBars* bars_;
};

}  // namespace qtws
