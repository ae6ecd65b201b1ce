#pragma once
// WinControl: a control that can hold the focus and contain other controls. Keeps its children,
// the tab order of its windowed children, the enter/exit events, and aligns children that ask for
// it (top, bottom, left, right, client) inside its client area.
#include <vector>

#include "vcl/Control.h"

namespace vcl {

class WinControl : public Control {
public:
    explicit WinControl(Component* owner);
    ~WinControl() override;

    // Children in the order they were placed.
    const std::vector<Control*>& controls() const { return children_; }
    // Windowed children in tab order.
    const std::vector<WinControl*>& tabList() const { return tabList_; }
    // Position among the parent's windowed children; setting it moves the others along.
    int tabOrder() const;
    void setTabOrder(int order);
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool tabStop);

    // True for the control itself and anything nested in it.
    bool containsControl(const Control* control) const;
    // Showing, enabled through all its containers, and on a form.
    bool canFocus() const;
    bool focused() const;
    // Code-level focus move. Throws EInvalidOperation (the library text CannotFocus)
    // when the control cannot take the focus; exceptions of enter/exit handlers pass.
    void setFocus();

    NotifyEvent onEnter;
    NotifyEvent onExit;

    // What the widget set draws inside the bounds around the client area (a window's frame and
    // caption bar, a page control's rows of tabs). None unless a widget set reports it.
    struct Insets {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        friend bool operator==(const Insets&, const Insets&) = default;
    };
    const Insets& platformInsets() const { return platformInsets_; }
    // Re-aligns the children when the insets change.
    void setPlatformInsets(const Insets& insets);

    // The area children are aligned in, relative to this control: the bounds less the insets.
    virtual Bounds clientRect() const;
    // Re-applies the children's alignments; runs by itself on every change that affects them.
    void realign();

protected:
    // Run by the form when the focus enters or leaves this control or a control inside it.
    virtual void doEnter();
    virtual void doExit();
    // Whether the Tab key is this control's own (a grid moving between cells) instead of a
    // focus move; tabPressed then gets it.
    virtual bool wantsTab() const { return false; }
    virtual void tabPressed(bool /*shift*/) {}
    // Takes the focus as a user's click gives it; false when the control cannot take it or a
    // handler moved the focus elsewhere.
    bool takeFocusForUser();
    void boundsChanged() override { realign(); }
    // Called after a child was placed in or taken out of this container.
    virtual void controlInserted(Control&) {}
    virtual void controlRemoved(Control&) {}

private:
    friend class Control;
    friend class Form;
    void insertControl(Control* control);
    void removeControl(Control* control);

    std::vector<Control*> children_;
    std::vector<WinControl*> tabList_;
    bool tabStop_ = false;  // edits, boxes, buttons and page controls turn it on
    bool aligning_ = false;
    Insets platformInsets_;
};

}  // namespace vcl
