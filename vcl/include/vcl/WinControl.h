#pragma once
// WinControl: a control that can hold the focus and contain other controls. Keeps its children,
// the tab order of its windowed children, the enter/exit events, and aligns children that ask for
// it (top, bottom, left, right, client) inside its client area.
//
// A container with autoScroll on (forms and scroll boxes) scrolls its content: while the content
// is wider or taller than the client area, a scroll bar shows at the right or the bottom (taking
// its room from the client area) and the children stand where the scroll positions put them.
// The content reaches the far edges of the children that are not aligned and what the aligned
// ones need to show their own content whole (minimumSize); aligned children are laid out over the
// whole content.
#include <vector>

#include "vcl/Control.h"

namespace vcl {

// One scroll bar of a scrolling container, in pixels: the content's length, the length shown and
// the first pixel shown. The bar shows while the content is longer than what is shown.
struct ScrollRange {
    int range = 0;
    int page = 0;
    int position = 0;
    bool shown() const { return range > page; }
    int maxPosition() const { return range > page ? range - page : 0; }
    friend bool operator==(const ScrollRange&, const ScrollRange&) = default;
};

// A width and a height.
struct Extent {
    int width = 0;
    int height = 0;
    friend bool operator==(const Extent&, const Extent&) = default;
};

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

    bool autoScroll() const { return autoScroll_; }
    void setAutoScroll(bool on);
    const ScrollRange& horzScrollBar() const { return horz_; }
    const ScrollRange& vertScrollBar() const { return vert_; }
    // Where the bars stand in this control's coordinates; empty while a bar is not shown.
    Bounds horzScrollBarBounds() const;
    Bounds vertScrollBarBounds() const;
    static constexpr int scrollBarBreadth = 17;
    // Scrolls to the positions, kept within what each bar allows; code level.
    void scrollTo(int x, int y);
    // User entry points: a scroll bar moved to a position; the wheel's notches (positive up),
    // which scroll the content vertically while its bar shows.
    void userScrollTo(int x, int y);
    void userWheelScroll(int notches);
    // The least size that shows the content whole: the frame around the client area and the
    // content. A scrolling container aligned in another that scrolls gets it, so that one pair
    // of bars, the outer one's, scrolls them both; it scrolls by itself where it gets less.
    Extent minimumSize() const;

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
    // How far the children reach from the client area's origin, taken at the scroll offset
    // they stand at.
    Extent contentExtent(const Bounds& client) const;
    // Sets the bars for the client area, moves the children that are not aligned by the change of
    // the scroll offset, and returns the area to align the others in.
    Bounds scrolledArea(Bounds client);
    // A child not aligned moved or changed its size: the scrolling container around it takes
    // its content's new reach.
    void contentChanged();

    std::vector<Control*> children_;
    std::vector<WinControl*> tabList_;
    bool tabStop_ = false;  // edits, boxes, buttons and page controls turn it on
    bool aligning_ = false;
    Insets platformInsets_;
    bool autoScroll_ = false;
    ScrollRange horz_;
    ScrollRange vert_;
    int shownX_ = 0;  // the scroll offset the children stand at
    int shownY_ = 0;
};

}  // namespace vcl
