#include "qtws/FormPeer.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWheelEvent>
#include <QWidget>

#include <vcl/Form.h>

#include "qtws/Conversions.h"
#include "qtws/MenuPeer.h"
#include "qtws/ScrollBars.h"
#include "qtws/WidgetSet.h"

namespace qtws {
FormPeer::FormPeer(WidgetSet& set, vcl::Form& shown, QWidget*)
    : Peer(set, shown, new QWidget), window_(widget()), bars_(new ScrollBars(*this, widget())) {
    widget()->setAutoFillBackground(true);
    applyWindowKind();
    // Qt moves its focus on its own on some paths: a press gives it to the sub-window around the
    // widget pressed, activating a window or closing a dialog gives it back to the window's last
    // focused widget. Whenever it lands in this form's window elsewhere than the form says, or
    // leaves it empty, it goes back where the form's focus is.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if (!now && before && dialogClosedOverWindow(*before->window())) {
            window_->window()->activateWindow();  // not every platform gives it back on its own
            return;
        }
        QWidget* moved = now ? now : before;
        if (moved && (moved == window_ || window_->isAncestorOf(moved)) &&
            (now || QApplication::activeWindow() == window_->window()))
            syncFocus();
    });
}

void FormPeer::applyWindowKind() {
    const bool mdi = widgetSet().mdiArea() && form()->formStyle() == vcl::FormStyle::MDIChild;
    auto* current = qobject_cast<QMdiSubWindow*>(window_);
    if (mdi == (current != nullptr)) return;
    const bool shown = window_->isVisible();
    if (current) {  // back to a window of its own
        current->setWidget(nullptr);
        widget()->setParent(nullptr);
        window_ = widget();
        current->deleteLater();
    } else {
        auto* sub = new QMdiSubWindow;
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setWidget(widget());
        widget()->show();  // shown with the sub-window, which stays hidden until the form is
        widgetSet().mdiArea()->addSubWindow(sub);
        sub->hide();
        sub->installEventFilter(this);
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, this,
                         [this](Qt::WindowStates before, Qt::WindowStates now) { windowStateChanged(before, now); });
        window_ = sub;
    }
    window_->setWindowTitle(toQString(form()->caption()));
    applyGeometry();
    if (shown) applyWindowState();
}

bool FormPeer::dialogClosedOverWindow(const QWidget& dialog) const {
    const QWidget* owner = dialog.parentWidget();
    return &dialog != window_->window() && dialog.isHidden() && owner && owner->window() == window_->window() &&
           window_->isVisible() && !QApplication::activeWindow();
}

void FormPeer::windowStateChanged(Qt::WindowStates before, Qt::WindowStates now) {
    if (!form()) return;
    if (!(before & Qt::WindowActive) && (now & Qt::WindowActive)) {
        form()->userActivate();
        syncFocus();
        takePageKeys();
    }
    // The user's minimise, maximise and restore buttons change the form's state.
    const auto state = now & Qt::WindowMinimized   ? vcl::WindowState::Minimized
                       : now & Qt::WindowMaximized ? vcl::WindowState::Maximized
                                                   : vcl::WindowState::Normal;
    if (form()->visible()) form()->setWindowState(state);
    if ((before & Qt::WindowMaximized) && state == vcl::WindowState::Normal) bringInsideArea();
}

void FormPeer::bringInsideArea() {
    // Restored from maximised, the window comes back where it was, as far inside the MDI area as
    // its size lets it.
    auto* sub = qobject_cast<QMdiSubWindow*>(window_);
    if (!sub || !sub->mdiArea()) return;
    const QSize area = sub->mdiArea()->viewport()->size();
    const QRect now = sub->geometry();
    const QPoint inside(std::clamp(now.left(), 0, std::max(area.width() - now.width(), 0)),
                        std::clamp(now.top(), 0, std::max(area.height() - now.height(), 0)));
    if (inside != now.topLeft()) form()->setBounds(toBounds(QRect(inside, now.size())));
}

vcl::Form* FormPeer::form() const { return static_cast<vcl::Form*>(control()); }

void FormPeer::apply(vcl::Property property) {
    vcl::Form* f = form();
    if (!f) return;
    switch (property) {
        case vcl::Property::Bounds:
            applyGeometry();
            bars_->apply();
            break;
        case vcl::Property::Scroll: bars_->apply(); break;
        case vcl::Property::Appearance: applyWindowKind(); break;
        case vcl::Property::Text:
            widget()->setWindowTitle(toQString(f->caption()));
            window_->setWindowTitle(toQString(f->caption()));
            break;
        case vcl::Property::Visible:
            if (!f->visible()) {
                window_->hide();
                break;
            }
            applyWindowState();
            syncFocus();
            break;
        case vcl::Property::WindowState:
            if (f->visible()) applyWindowState();
            break;
        case vcl::Property::Focus: syncFocus(); break;
        case vcl::Property::Items: applyMenu(); break;
        default: Peer::apply(property);
    }
}

void FormPeer::applyMenu() {
    vcl::MainMenu* menu = form()->menu();
    delete menu_;
    menu_ = menu ? new MenuPeer(*menu, this) : nullptr;
}

QList<QAction*> FormPeer::menuActions() const { return menu_ ? menu_->barActions() : QList<QAction*>(); }

void FormPeer::applyGeometry() {
    vcl::Form* f = form();
    auto* sub = qobject_cast<QMdiSubWindow*>(window_);
    if (!sub) {
        // A top-level window: the window manager draws its frame outside the client widget.
        widget()->setGeometry(f->left(), f->top(), f->width(), f->height());
        return;
    }
    // A sub-window is the form's bounds; its frame and caption bar are the form's window frame,
    // which the form's client area leaves out. The form's children stand in client coordinates,
    // so the frame only makes the client area smaller.
    // A maximised or minimised window keeps the size Qt gives it; its frame still counts.
    if (!sub->isMaximized() && !sub->isMinimized()) sub->setGeometry(f->left(), f->top(), f->width(), f->height());
    if (sub->layout()) sub->layout()->activate();
    applyFrame();
}

void FormPeer::applyFrame() {
    auto* sub = qobject_cast<QMdiSubWindow*>(window_);
    if (!sub || sub->isMinimized() || !form()) return;
    const QSize client = widget()->size();
    form()->setPlatformInsets(
        {0, 0, std::max(sub->width() - client.width(), 0), std::max(sub->height() - client.height(), 0)});
}

void FormPeer::applyWindowState() {
    switch (form()->windowState()) {
        case vcl::WindowState::Minimized: window_->showMinimized(); break;
        case vcl::WindowState::Maximized: window_->showMaximized(); break;
        case vcl::WindowState::Normal: window_->showNormal(); break;
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window_)) {
        sub->mdiArea()->setActiveSubWindow(sub);
        sub->raise();
    } else {
        window_->activateWindow();
    }
    takePageKeys();
}

void FormPeer::takePageKeys() {
    // Installed again, an application filter goes first: before the MDI area's own, which takes
    // Ctrl+Tab to switch sub-windows.
    qApp->installEventFilter(this);
}

bool FormPeer::pageKey(QObject* receiver, const QKeyEvent& key) {
    auto* target = qobject_cast<QWidget*>(receiver);
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    if (!tab || !(key.modifiers() & Qt::ControlModifier) || !form() || !target ||
        !(target == window_ || window_->isAncestorOf(target)))
        return false;
    form()->userKeyDown(vcl::Key::Tab, toShiftState(key));
    return true;
}

void FormPeer::syncFocus() {
    vcl::Form* f = form();
    if (!f || !f->visible()) return;
    // A focus moved by code in a window behind another waits until the window is activated:
    // Qt would bring the window to the front with the focus.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window_); sub && sub->mdiArea()->activeSubWindow() != sub) return;
    Peer* active = widgetSet().peerOf(f->activeControl());
    QWidget* target = active ? active->focusWidget() : widget();
    // The focus is the keyboard's to see: boxes and buttons draw their focus frame.
    target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    target->setFocus(Qt::OtherFocusReason);
}

void FormPeer::controlGone() {
    window_->hide();
    window_->deleteLater();
}

bool FormPeer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && pageKey(watched, static_cast<const QKeyEvent&>(*event))) return true;
    if (watched == window_ && form() && window_ != widget() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // The user moved or resized the sub-window (or maximised it): the form takes the new bounds.
        vcl::Form* f = form();
        const bool minimized = window_->windowState() & Qt::WindowMinimized;
        if (f->visible() && !minimized && toBounds(window_->geometry()) != f->bounds())
            f->setBounds(toBounds(window_->geometry()));
        return false;
    }
    if (watched == widget() && event->type() == QEvent::Resize) applyFrame();  // laid out anew in its window
    if (watched == widget() && event->type() == QEvent::Wheel && form())
        return bars_->wheel(static_cast<QWheelEvent&>(*event));
    if (watched == window_ && form()) {
        if (event->type() == QEvent::Close) {
            event->ignore();  // the form's close event decides what closing does
            form()->userClose();
            return true;
        }
        if (event->type() == QEvent::WindowActivate && window_ == widget()) {
            form()->userActivate();
            syncFocus();
        }
    }
    return watched == widget() && Peer::eventFilter(watched, event);
}

}  // namespace qtws
