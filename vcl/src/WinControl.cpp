#include "vcl/WinControl.h"

#include <algorithm>

#include "vcl/Exceptions.h"
#include "vcl/Form.h"
#include "vcl/Texts.h"

namespace vcl {

WinControl::WinControl(Component* owner) : Control(owner) {}

WinControl::~WinControl() {
    if (Form* f = form()) f->forgetControl(*this, true);
    // The children outlive this control; they are only detached, without the controlRemoved hook.
    for (Control* child : children_) child->parent_ = nullptr;
    children_.clear();
    tabList_.clear();
}

void WinControl::insertControl(Control* control) {
    children_.push_back(control);
    if (auto* windowed = dynamic_cast<WinControl*>(control)) tabList_.push_back(windowed);
    controlInserted(*control);
}

void WinControl::removeControl(Control* control) {
    std::erase(children_, control);
    std::erase(tabList_, control);
    controlRemoved(*control);
}

int WinControl::tabOrder() const {
    if (!parent()) return -1;
    const auto& list = parent()->tabList_;
    // The tab order isn't stored: it is the position in the parent's list, and -1 without a
    // parent.
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void WinControl::setTabOrder(int order) {
    if (!parent()) return;
    auto& list = parent()->tabList_;
    std::erase(list, this);
    // Clamped after the control has left the list: with A, B, C, moving A to 2 gives B, C, A, and
    // so does any larger number.
    const auto position = std::clamp<std::ptrdiff_t>(order, 0, static_cast<std::ptrdiff_t>(list.size()));
    list.insert(list.begin() + position, this);
    notify(Property::TabOrder);
}

void WinControl::setTabStop(bool tabStop) { setProperty(tabStop_, tabStop, Property::TabStop); }

// A control counts as containing itself.
bool WinControl::containsControl(const Control* control) const {
    for (; control; control = control->parent())
        if (control == this) return true;
    return false;
}

bool WinControl::canFocus() const {
    const Form* f = form();
    if (!f) return false;
    // Every control from this one up to the form, the form excluded, has to be visible and
    // enabled.
    for (const Control* c = this; c != f; c = c->parent())
        if (!c->visibleInParent() || !c->enabled()) return false;
    return true;
}

bool WinControl::focused() const {
    const Form* f = form();
    return f && f->activeControl() == this;
}

void WinControl::setFocus() {
    if (!canFocus()) throw EInvalidOperation(std::string(libText(LibText::CannotFocus)));
    form()->focusControl(*this, FocusCause::Code);
}

// The counterpart of setFocus for user actions: it returns false where setFocus throws.
bool WinControl::takeFocusForUser() {
    Form* f = form();
    if (!f || !canFocus()) return false;
    if (!focused()) f->focusControl(*this, FocusCause::Click);
    // Asked again because handlers run by the change may have put the focus elsewhere.
    return focused();
}

void WinControl::doEnter() {
    if (onEnter) onEnter(this);
}

void WinControl::doExit() {
    if (onExit) onExit(this);
}

void WinControl::setPlatformInsets(const Insets& insets) {
    if (insets == platformInsets_) return;
    platformInsets_ = insets;
    realign();
}

Bounds WinControl::clientRect() const {
    const Insets& in = platformInsets_;
    return {in.left, in.top, std::max(width() - in.left - in.right, 0), std::max(height() - in.top - in.bottom, 0)};
}

void WinControl::realign() {
    if (aligning_) return;  // children's own bounds changes during the pass
    struct Pass {
        bool& flag;
        explicit Pass(bool& f) : flag(f) { flag = true; }
        ~Pass() { flag = false; }
    } pass(aligning_);
    Bounds area = autoScroll_ ? scrolledArea(clientRect()) : clientRect();
    auto aligned = [&](Align kind) {
        std::vector<Control*> list;
        for (Control* c : children_)
            if (c->align() == kind && c->visible()) list.push_back(c);
        return list;
    };
    auto sortBy = [](std::vector<Control*> list, auto key) {
        std::stable_sort(list.begin(), list.end(), [&](Control* a, Control* b) { return key(a) < key(b); });
        return list;
    };
    for (Control* c : sortBy(aligned(Align::Top), [](Control* c) { return c->top(); })) {
        c->setBounds({area.left, area.top, area.width, c->height()});
        area.top += c->height();
        area.height -= c->height();
    }
    for (Control* c : sortBy(aligned(Align::Bottom), [](Control* c) { return -(c->top() + c->height()); })) {
        c->setBounds({area.left, area.top + area.height - c->height(), area.width, c->height()});
        area.height -= c->height();
    }
    for (Control* c : sortBy(aligned(Align::Left), [](Control* c) { return c->left(); })) {
        c->setBounds({area.left, area.top, c->width(), area.height});
        area.left += c->width();
        area.width -= c->width();
    }
    for (Control* c : sortBy(aligned(Align::Right), [](Control* c) { return -(c->left() + c->width()); })) {
        c->setBounds({area.left + area.width - c->width(), area.top, c->width(), area.height});
        area.width -= c->width();
    }
    for (Control* c : aligned(Align::Client))
        c->setBounds({area.left, area.top, std::max(area.width, 0), std::max(area.height, 0)});
}

}  // namespace vcl
