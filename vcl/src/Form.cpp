#include "vcl/Form.h"

#include "vcl/Application.h"
#include "vcl/Exceptions.h"
#include "vcl/PageControl.h"
#include "vcl/Texts.h"

namespace vcl {
namespace {

// The windowed controls of a container in tab order, each followed by its own nested ones.
void collectTabOrder(const WinControl& container, std::vector<WinControl*>& out) {
    for (WinControl* child : container.tabList()) {
        out.push_back(child);
        collectTabOrder(*child, out);
    }
}

}  // namespace

Form::Form(Component* owner) : WinControl(owner) {
    setVisible(false);
    setAutoScroll(true);
}

Form::~Form() {
    // Taken off the release list, which would otherwise delete the form a second time.
    if (releasePending_) application().forgetReleasedForm(this);
    destroyComponents();  // while this is still a form: controls tell it they are going
}

// The new control is stored before anyone is told, so listeners read the new state. A control
// being destroyed is passed as dying and gets no notification.
void Form::setActive(WinControl* control, const WinControl* dying) {
    if (control == activeControl_) return;
    WinControl* previous = activeControl_;
    activeControl_ = control;
    notify(Property::Focus);
    if (previous && previous != dying) previous->notify(Property::Focus);
    if (control) control->notify(Property::Focus);
}

void Form::setActiveControl(WinControl* control) {
    if (!control) {
        setActive(nullptr);
        return;
    }
    if (control->form() != this) throw EInvalidOperation("The control is not on this form");
    // A hidden form takes the control without asking canFocus; activate checks that when the form
    // is shown.
    if (!visible()) {
        setActive(control);
        return;
    }
    focusControl(*control, FocusCause::Code);
}

void Form::focusControl(WinControl& target, FocusCause cause) {
    if (target.form() != this) throw EInvalidOperation("The control is not on this form");
    if (!target.canFocus()) throw EInvalidOperation(std::string(libText(LibText::CannotFocus)));
    if (!visible()) {  // no window focus yet: remembered for when the form is shown
        setActive(&target);
        return;
    }
    // Both must match: a control remembered while the form was hidden is active already but has
    // not been entered.
    if (&target == activeControl_ && &target == focusedControl_) return;

    // A focus move made by a handler raises the counter, and the comparisons after each handler
    // then end this older move.
    const unsigned generation = ++focusGeneration_;
    const FocusCause previousCause = focusCause_;
    focusCause_ = cause;
    struct RestoreCause {
        FocusCause& slot;
        FocusCause value;
        ~RestoreCause() { slot = value; }
    } restoreCause{focusCause_, previousCause};

    WinControl* const origin = activeControl_;
    setActive(&target);
    // Leaves level by level up to a container that also holds the target. From an edit in one
    // panel to an edit in another, the first edit exits, then its panel; the loop below enters the
    // second panel, then its edit.
    while (focusedControl_ && !focusedControl_->containsControl(&target)) {
        WinControl* leaving = focusedControl_;
        // Left before its exit handler runs: a handler putting the focus back enters it again.
        focusedControl_ = leaving->parent() == this ? nullptr : leaving->parent();
        try {
            leaving->doExit();
        } catch (...) {
            if (generation == focusGeneration_) {  // nobody moved it: the move is abandoned
                // The origin gets the focus back without its enter handler running, and containers
                // already left are not entered again either.
                focusedControl_ = origin;
                setActive(origin);
            }
            throw;
        }
        if (generation != focusGeneration_) return;  // a handler moved the focus itself
    }
    while (focusedControl_ != &target) {
        const WinControl* level = focusedControl_ ? focusedControl_ : this;
        // Finds the ancestor of the target directly under the level reached so far, so that
        // containers are entered from the outside in.
        WinControl* entering = &target;
        while (entering->parent() != level) entering = entering->parent();
        focusedControl_ = entering;
        entering->doEnter();  // an exception leaves the focus on the target
        if (generation != focusGeneration_) return;
    }
}

WinControl* Form::findNextControl(const WinControl* from, bool forward) const {
    std::vector<WinControl*> list;
    collectTabOrder(*this, list);
    if (list.empty()) return nullptr;
    const auto count = static_cast<std::ptrdiff_t>(list.size());
    std::ptrdiff_t start = std::find(list.begin(), list.end(), from) - list.begin();
    // A control not in the list starts the search just outside it. With three controls, forward
    // starts at 2 and first tries (2 + 1) % 3 = 0; backward starts at 0 and first tries (0 + 2) %
    // 3 = 2.
    if (start == count) start = forward ? count - 1 : 0;
    std::ptrdiff_t i = start;
    do {
        i = forward ? (i + 1) % count : (i + count - 1) % count;
        // The starting control is tried last, so a lone tab stop finds itself; null means that
        // none can take the focus.
        if (list[i]->canFocus() && list[i]->tabStop()) return list[i];
    } while (i != start);
    return nullptr;
}

void Form::userTab(bool shift) {
    runUserAction(this, [this, shift] {
        if (!visible()) return;
        if (activeControl_ && activeControl_->wantsTab()) return activeControl_->tabPressed(shift);
        if (WinControl* next = findNextControl(activeControl_, !shift)) focusControl(*next, FocusCause::Key);
    });
}

void Form::userFocus(Control& control) {
    runUserAction(&control, [this, &control] {
        auto* target = dynamic_cast<WinControl*>(&control);
        if (!target || target->form() != this || !visible() || !target->canFocus()) return;
        focusControl(*target, FocusCause::Click);
    });
}

bool Form::userClose() {
    bool closed = false;
    runUserAction(this, [this, &closed] { closed = close(); });
    return closed;
}

void Form::userActivate() {
    runUserAction(this, [this] { activate(); });
}

bool Form::userKeyDown(Key key, ShiftState shift) {
    bool used = false;
    runUserAction(this, [&] {
        if (!visible()) return;
        const bool pageKey = key == Key::Tab || key == Key::PageUp || key == Key::PageDown;
        if (pageKey && shift.ctrl && !shift.alt) {
            used = true;
            const bool forward = key == Key::Tab ? !shift.shift : key == Key::PageDown;
            if (PageControl* pages = pageControlForKeys()) pages->userSelectNextPage(forward);
            return;
        }
        used = keyDown(key, shift);
    });
    return used;
}

bool Form::keyDown(Key, ShiftState) { return false; }

PageControl* Form::pageControlForKeys() const {
    for (WinControl* c = activeControl_; c; c = c->parent())
        if (auto* pages = dynamic_cast<PageControl*>(c)) return pages;
    std::vector<WinControl*> list;
    collectTabOrder(*this, list);
    for (WinControl* c : list)
        if (auto* pages = dynamic_cast<PageControl*>(c); pages && pages->showing()) return pages;
    return nullptr;
}

void Form::create() {
    if (onCreate) onCreate(this);
}

void Form::show() {
    const bool wasHidden = !visible();
    setVisible(true);
    // onShow runs before activation, so a control it makes disabled or active is taken into
    // account when the first focus is chosen.
    if (wasHidden && onShow) onShow(this);
    if (!activated_) {
        activated_ = true;
        activate();
    }
}

void Form::activate() {
    if (onActivate) onActivate(this);
    // A focus already held is kept. Otherwise the remembered control is entered if it can take the
    // focus, or else the first tab stop.
    if (focusedControl_ || !visible()) return;
    WinControl* first = activeControl_ && activeControl_->canFocus() ? activeControl_ : findNextControl(nullptr, true);
    if (first) focusControl(*first, FocusCause::Code);
}

bool Form::closeQuery() {
    bool canClose = true;
    if (onCloseQuery) onCloseQuery(this, canClose);
    return canClose;
}

bool Form::close() {
    if (!closeQuery()) return false;
    CloseAction action = formStyle_ == FormStyle::MDIChild ? CloseAction::Minimize : CloseAction::Hide;
    if (onClose) onClose(this, action);
    switch (action) {
        case CloseAction::None: return false;
        case CloseAction::Hide: hide(); return true;
        case CloseAction::Minimize: setWindowState(WindowState::Minimized); return true;
        case CloseAction::Free:
            hide();
            if (owner()) {
                releasePending_ = true;
                application().releaseForm(this);
            }
            return true;
    }
    return false;
}

void Form::hide() {
    if (!visible()) return;
    setVisible(false);
    activated_ = false;  // the focus stays put: showing again enters nothing anew
}

void Form::setWindowState(WindowState state) { setProperty(windowState_, state, Property::WindowState); }

void Form::setFormStyle(FormStyle style) { setProperty(formStyle_, style, Property::Appearance); }

void Form::setMenu(MainMenu* menu) { setProperty(menu_, menu, Property::Items); }

// Covers controls nested inside the one going as well. The focus is dropped without exit handlers,
// and the form is left with no active control.
void Form::forgetControl(const WinControl& control, bool destroying) {
    if (activeControl_ && control.containsControl(activeControl_)) setActive(nullptr, destroying ? &control : nullptr);
    if (focusedControl_ && control.containsControl(focusedControl_)) focusedControl_ = nullptr;
}

}  // namespace vcl
