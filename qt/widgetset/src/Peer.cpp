/*
 * Ties one control to one widget in both directions. The control's property changes arrive through
 * a listener and are pushed to the widget by apply, while the widget's key and mouse events pass
 * an event filter that hands them to the form or the control. Either side can go first: a null
 * control_ marks a peer whose control is gone.
 */
#include "qtws/Peer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <vcl/Form.h>

#include "qtws/Conversions.h"
#include "qtws/WidgetSet.h"

namespace qtws {

// The widget is the peer's QObject parent, so deleting the widget deletes the peer too.
Peer::Peer(WidgetSet& set, vcl::Control& control, QWidget* widget)
    : QObject(widget), set_(set), control_(&control), widget_(widget) {
    listener_ = control.addListener([this](vcl::Property property) { changed(property); });
    set_.remember(control, *this);
    widget_->setFocusPolicy(Qt::NoFocus);
    widget_->setContextMenuPolicy(Qt::NoContextMenu);
    widget_->installEventFilter(this);
}

// A control still set here means the widget went first; the listener must come off, or the control
// would later call into a deleted peer.
Peer::~Peer() {
    if (!control_) return;
    control_->removeListener(listener_);
    set_.forget(*control_);
}

void Peer::changed(vcl::Property property) {
    if (property != vcl::Property::Destroying) {
        apply(property);
        return;
    }
    // Unregistering needs the control, so it comes before the pointer is cleared; the destructor
    // then finds null and does not do it twice.
    control_->removeListener(listener_);
    set_.forget(*control_);
    control_ = nullptr;
    controlGone();
}

void Peer::controlGone() {
    widget_->hide();
    // The control may be freed from inside one of this widget's own event handlers, so deletion
    // waits for the event loop.
    widget_->deleteLater();
}

void Peer::applyAll() {
    using P = vcl::Property;
    // Visible comes last, so the widget appears with its bounds, text and colours already set.
    for (P property : {P::Bounds, P::Text, P::Enabled, P::Font, P::Color, P::Hint, P::Alignment, P::ReadOnly,
                       P::Selection, P::Checked, P::ActivePage, P::Items, P::Appearance, P::Visible})
        apply(property);
}

void Peer::apply(vcl::Property property) {
    if (!control_) return;
    switch (property) {
        case vcl::Property::Bounds: widget_->setGeometry(toQRect(control_->bounds())); break;
        case vcl::Property::Visible: widget_->setVisible(control_->visible()); break;
        case vcl::Property::Enabled: widget_->setEnabled(control_->enabled()); break;
        case vcl::Property::Font: applyFont(); break;
        case vcl::Property::Color: applyColor(); break;
        case vcl::Property::Parent:
            if (Peer* parent = set_.peerOf(control_->parent())) {
                // QWidget::setParent hides the widget and moves it to (0, 0) of the new parent, so
                // bounds and visibility are set again.
                widget_->setParent(parent->childArea());
                widget_->setGeometry(toQRect(control_->bounds()));
                widget_->setVisible(control_->visible());
            }
            break;
        case vcl::Property::Hint:
            widget_->setToolTip(control_->showHint() ? toQString(control_->hint()) : QString());
            break;
        default: break;
    }
}

void Peer::applyFont() {
    // A control on its parent's font leaves the font unset, so Qt passes the parent's on to it.
    if (control_->parentFont()) {
        widget_->setFont(QFont());
        return;
    }
    const vcl::Font font = control_->font();
    widget_->setFont(toQFont(font));
    QPalette palette = widget_->palette();
    const QColor text = toQColor(font.color);
    // A disabled control keeps the grey text of the disabled palette, as the platform draws it.
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, text);
    widget_->setPalette(palette);
}

void Peer::applyColor() {
    if (backgroundRole() == QPalette::NoRole) return;  // drawn on the parent's background
    QPalette palette = widget_->palette();
    palette.setColor(backgroundRole(), toQColor(control_->color()));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(backgroundRole() == QPalette::Window);
}

bool Peer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_ || !control_) return false;
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto& key = static_cast<QKeyEvent&>(*event);
            vcl::Form* form = control_->form();
            // The form sees the key before the control does, and a key it takes goes no further.
            if (const auto formKey = toKey(key); form && formKey && form->userKeyDown(*formKey, toShiftState(key)))
                return true;
            if (!control_) return true;  // the key's action freed the control
            // Tab is taken here so that Qt does not move the focus itself. Qt reports Shift+Tab as
            // Key_Backtab, so both keys lead here and the shift state gives the direction.
            if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
                if (form) form->userTab(toShiftState(key).shift);
                return true;
            }
            return userKey(key);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: return userMouse(static_cast<QMouseEvent&>(*event));
        case QEvent::FontChange: fontChanged(); return false;
        default: return false;
    }
}

bool Peer::userKey(QKeyEvent&) { return false; }

bool Peer::userMouse(QMouseEvent& event) { return clickOnRelease(event); }

// A click counts when the left button is released inside the widget, so dragging off before
// releasing cancels it. A double-click arrives as press, release, double-click, release and so
// gives two clicks. Returning true keeps the event from the widget's own handling.
bool Peer::clickOnRelease(QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) return true;
    if (event.type() == QEvent::MouseButtonRelease && widget_->rect().contains(event.position().toPoint()))
        control_->userClick();
    return true;
}

}  // namespace qtws
