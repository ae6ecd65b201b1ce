/*
 * Plays text commands against the main window through two timer chains. step takes one line per
 * turn of the event loop, run splits it and sends synchronous Qt events to the widgets, and
 * watchModals looks every 20 ms for a modal window and deals with it from answers_. The chains are
 * separate because a command that opens a modal window may not return until that window is gone,
 * and meanwhile only the watcher's timer keeps firing in the nested loop. An answer must therefore
 * be queued by a line before the one that opens its window. finished_ ends both chains.
 */
#include "HostScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <qtws/Conversions.h>
#include <qtws/PageControlPeer.h>
#include <qtws/TabRows.h>
#include <vcl/Application.h>
#include <vcl/Form.h>
#include <vcl/PageControl.h>

#include "HostWindow.h"

namespace qthost {
namespace {

// One name of the "key" command. The modifiers include those the key itself implies: Qt reports
// Shift+Tab as Key_Backtab with Shift held, so both Backtab rows carry ShiftModifier.
struct NamedKey {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
};
// Names are compared exactly, case included: "tab" is an unknown key.
constexpr NamedKey namedKeys[] = {
    {"Tab", Qt::Key_Tab, Qt::NoModifier},
    {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier},
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"Escape", Qt::Key_Escape, Qt::NoModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
    {"Delete", Qt::Key_Delete, Qt::NoModifier},
    {"Up", Qt::Key_Up, Qt::NoModifier},
    {"Down", Qt::Key_Down, Qt::NoModifier},
    {"Left", Qt::Key_Left, Qt::NoModifier},
    {"Right", Qt::Key_Right, Qt::NoModifier},
    {"Insert", Qt::Key_Insert, Qt::NoModifier},
    {"Home", Qt::Key_Home, Qt::NoModifier},
    {"End", Qt::Key_End, Qt::NoModifier},
    {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier},
    {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
    {"Ctrl+Backtab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
};

// Both events are delivered before this returns, so the next command sees their effect. "keys"
// passes key 0 and a character, which is enough for widgets that insert the event's text; "key"
// passes a key code and no text, so Space toggles a check box but types no blank.
void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

// `at` is in the target's own coordinates. If the click opens a modal window, the release may not
// return until that window closes.
void sendClick(QWidget* target, QPoint at) {
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    // The buttons argument is what is still held after the event, hence NoButton here and
    // LeftButton for the press.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

QString shownText(QWidget* widget) {
    // Must come before the QAbstractButton case: a QCheckBox is one too, and its caption would be
    // returned instead of its state.
    if (auto* check = qobject_cast<QCheckBox*>(widget))
        return check->checkState() == Qt::Checked     ? "checked"
               : check->checkState() == Qt::Unchecked ? "unchecked"
                                                      : "partial";
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    return widget->windowTitle();
}

}  // namespace

// The window becomes the QObject parent, so it deletes the script; timers bound to `this` then no
// longer fire.
HostScript::HostScript(HostWindow& window, std::vector<std::string> lines)
    : QObject(&window), window_(window), lines_(std::move(lines)) {}

// done_ is set first because watchModals may already fail and call it. The first command waits for
// the event loop, so start returns before any line runs.
void HostScript::start(std::function<void(int)> done) {
    done_ = std::move(done);
    watchModals();
    QTimer::singleShot(0, this, &HostScript::step);
}

void HostScript::step() {
    if (finished_) return;
    if (QApplication::activeModalWidget()) {  // the modal watcher answers it first
        QTimer::singleShot(20, this, &HostScript::step);
        return;
    }
    // This is reached only with no modal window active, so an answer still queued here belongs to
    // a window that never came.
    if (next_ >= lines_.size()) {
        if (!answers_.empty()) {
            const Answer& left = answers_.front();
            return fail("no window came for " +
                        (left.grabFile.isEmpty() ? "the answer " + left.button : left.grabFile));
        }
        finished_ = true;
        done_(0);
        return;
    }
    const QString line = qtws::toQString(lines_[next_++]).trimmed();
    if (!line.isEmpty() && !line.startsWith('#')) run(line);
    // Scheduled only after run returns: while a command sits in a nested loop, no further line
    // starts.
    if (!finished_) QTimer::singleShot(0, this, &HostScript::step);
}

void HostScript::watchModals() {
    if (finished_) return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
        if (answers_.empty()) {
            const auto* box = qobject_cast<QMessageBox*>(modal);
            fail("unexpected window \"" + modal->windowTitle() + "\"" + (box ? ": " + box->text() : QString()));
            modal->close();
            return;
        }
        // Each window takes one answer, in the order queued. It is copied and removed before
        // acting, so the next window finds the next answer.
        const Answer answer = answers_.front();
        answers_.pop_front();
        if (!answer.grabFile.isEmpty()) {
            if (!modal->grab().save(answer.grabFile)) return fail("cannot write " + answer.grabFile);
            QTimer::singleShot(0, modal, &QWidget::close);
        } else {
            QAbstractButton* pressed = nullptr;
            // Mnemonic marks are dropped before comparing: "answer Sim" matches a button with the
            // text "&Sim". If several match, the last one found is pressed.
            for (auto* button : modal->findChildren<QAbstractButton*>())
                if (button->text().remove('&') == answer.button) pressed = button;
            if (!pressed) return fail("no button " + answer.button + " on the window \"" + modal->windowTitle() + "\"");
            // Clicked from a timer, not directly: the click may open another modal window and
            // block, and the watcher must have set its next turn by then. With the button as
            // context, nothing happens if it is deleted first.
            QTimer::singleShot(0, pressed, &QAbstractButton::click);
        }
    }
    QTimer::singleShot(20, this, &HostScript::watchModals);
}

// Searches visible forms only, in the application's order; the first form holding the name wins.
// Null when none does.
vcl::Control* HostScript::controlNamed(const QString& name) const {
    for (vcl::Component* component : vcl::application().components()) {
        auto* form = dynamic_cast<vcl::Form*>(component);
        if (!form || !form->visible()) continue;
        if (auto* control = form->find<vcl::Control>(qtws::toStdString(name))) return control;
    }
    return nullptr;
}

// For "expect edName two words" the command is "expect", name is "edName" and rest is "two words".
// The line arrives trimmed, so "keys" cannot end in a blank. The first failure ends the script.
void HostScript::run(const QString& line) {
    const QString command = line.section(' ', 0, 0);
    const QString argument = line.section(' ', 1).trimmed();
    const QString name = argument.section(' ', 0, 0);
    const QString rest = argument.section(' ', 1);
    QWidget* const focus = QApplication::focusWidget();
    if (command == "open") {
        window_.openScreen();
    } else if (command == "keys" || command == "key") {
        if (!focus) return fail("no widget has the focus for " + line);
        if (command == "keys") {
            for (QChar c : argument)  // each key goes where the focus is by then
                if (QWidget* target = QApplication::focusWidget()) sendKey(target, 0, Qt::NoModifier, QString(c));
            return;
        }
        for (const NamedKey& k : namedKeys)
            if (argument == k.name) return sendKey(focus, k.key, k.modifiers, QString());
        fail("unknown key " + argument);
    } else if (command == "click") {
        vcl::Control* control = controlNamed(name);
        QWidget* widget = window_.widgets().widgetOf(control);
        if (!widget) return fail("no control " + name);
        if (auto* tab = dynamic_cast<vcl::TabSheet*>(control)) {
            // A tab sheet is clicked on its tab, which the page control's peer draws, not on the
            // page's own widget.
            auto* pages = dynamic_cast<qtws::PageControlPeer*>(window_.widgets().peerOf(tab->pageControl()));
            if (!pages) return fail("no page control for " + name);
            return sendClick(pages->tabRows(), pages->tabRows()->tabRect(tab->pageIndex()).center());
        }
        // A check box reacts on its indicator and caption only, so the centre of a wide one may
        // miss. The point lies near the left edge instead: (6, 10) when it is 20 high.
        sendClick(widget, qobject_cast<QCheckBox*>(widget) ? QPoint(6, widget->height() / 2) : widget->rect().center());
    } else if (command == "answer") {
        // Just one of the two fields is filled; watchModals takes an empty grabFile to mean a
        // button.
        answers_.push_back({argument, {}});
    } else if (command == "grab-dialog") {
        answers_.push_back({{}, argument});
    } else if (command == "expect") {
        vcl::Control* control = controlNamed(name);
        QWidget* widget = window_.widgets().widgetOf(control);
        if (!widget) return fail("no control " + name);
        QString shown = shownText(widget);
        if (dynamic_cast<vcl::PageControl*>(control)) {  // the caption of its current tab
            const auto* pages = dynamic_cast<qtws::PageControlPeer*>(window_.widgets().peerOf(control));
            if (!pages) return fail("no page control for " + name);
            shown = pages->tabRows()->tabText(pages->tabRows()->currentIndex());
        }
        if (shown != rest) fail(name + " shows \"" + shown + "\", not \"" + rest + "\"");
    } else if (command == "grab") {
        QMdiSubWindow* sub = window_.mdiArea()->activeSubWindow();
        // With no active screen window, the whole host window is saved.
        QWidget* shown = sub ? static_cast<QWidget*>(sub) : static_cast<QWidget*>(&window_);
        if (!shown->grab().save(argument)) fail("cannot write " + argument);
    } else if (command == "grab-host") {
        if (!window_.grab().save(argument)) fail("cannot write " + argument);
    } else if (command == "wait") {
        // A nested loop keeps the window painting and the modal watcher running during the wait.
        // Text that is no number counts as 0 and ends it at once.
        QEventLoop loop;
        QTimer::singleShot(argument.toInt(), &loop, &QEventLoop::quit);
        loop.exec();
    } else if (command == "size") {
        // "size 800 600": the width arrives in name, the height in rest.
        window_.resize(name.toInt(), rest.toInt());
    } else if (command == "maximize") {
        if (QMdiSubWindow* sub = window_.mdiArea()->activeSubWindow()) sub->showMaximized();
    } else if (command == "wheel") {
        QWidget* widget = window_.widgets().widgetOf(controlNamed(name));
        if (!widget) return fail("no control " + name);
        const QPointF at = widget->rect().center();
        // Qt counts 120 units to one wheel notch: "wheel NAME -2" sends -240, two notches towards
        // the user.
        QWheelEvent wheel(at, widget->mapToGlobal(at), {}, {0, 120 * rest.toInt()}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(widget, &wheel);
    } else if (command == "close") {
        if (QMdiSubWindow* sub = window_.mdiArea()->activeSubWindow()) sub->close();
    } else {
        fail("unknown command " + line);
    }
}

// Only the first failure counts. finished_ and failure_ are set before done_ runs, since the
// callback reads failure() and must not be called twice.
void HostScript::fail(const QString& message) {
    if (finished_) return;
    finished_ = true;
    failure_ = message;
    done_(1);
}

}  // namespace qthost
