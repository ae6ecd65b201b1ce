#pragma once
// PageControl and TabSheet: pages of which one, the active page, is shown. Controls on another
// page cannot take the focus. Setting the active page by code runs no event; the user's choice
// runs OnChanging (which may refuse by clearing AllowChange, or raise: the page then stays) and,
// after the switch, OnChange. When the focus is on the page being left it leaves that page first
// (running its exit events); a handler that keeps it there keeps the page. The page keys (Ctrl+Tab
// and the like, see Form::userKeyDown) choose the next or previous page as a click on its tab
// does, then put the focus on the first control of the new page unless it was on the tabs.
#include <functional>
#include <vector>

#include "vcl/WinControl.h"

namespace vcl {

class PageControl;

class TabSheet : public WinControl {
public:
    using WinControl::WinControl;

    PageControl* pageControl() const;
    // Makes the sheet the last page of the page control (its parent).
    void setPageControl(PageControl* pageControl);
    int pageIndex() const;

protected:
    bool visibleInParent() const override;
};

using TabChangingEvent = std::function<void(Component* sender, bool& allowChange)>;

class PageControl : public WinControl {
public:
    explicit PageControl(Component* owner);

    // Pages in tab order.
    std::vector<TabSheet*> pages() const;
    TabSheet* activePage() const { return activePage_; }
    // Code-level switch: no OnChanging/OnChange; exceptions of exit handlers pass.
    void setActivePage(TabSheet* page);
    int activePageIndex() const { return activePage_ ? activePage_->pageIndex() : -1; }
    // Several rows of tabs instead of scrolling one row.
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool multiLine) { setProperty(multiLine_, multiLine, Property::Appearance); }

    TabChangingEvent onChanging;
    NotifyEvent onChange;
    // The user chooses a page's tab.
    void userSelectPage(TabSheet& page);
    // The user's page key: the next (or previous) page that is shown and enabled, round the end.
    void userSelectNextPage(bool forward);

protected:
    void controlInserted(Control& control) override;
    void controlRemoved(Control& control) override;

private:
    // What a click on the page's tab does: the focus comes to the page control, then the change.
    void selectPageForUser(TabSheet& page);
    TabSheet* nextPage(bool forward) const;

    TabSheet* activePage_ = nullptr;
    bool multiLine_ = false;
};

}  // namespace vcl
