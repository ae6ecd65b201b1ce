#include "vcl/PageControl.h"

#include <algorithm>

#include "vcl/Application.h"
#include "vcl/Exceptions.h"
#include "vcl/Form.h"

namespace vcl {

PageControl* TabSheet::pageControl() const { return dynamic_cast<PageControl*>(parent()); }

void TabSheet::setPageControl(PageControl* pageControl) { setParent(pageControl); }

int TabSheet::pageIndex() const {
    const PageControl* owner = pageControl();
    if (!owner) return -1;
    const auto pages = owner->pages();
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

bool TabSheet::visibleInParent() const {
    const PageControl* owner = pageControl();
    // WinControl::canFocus asks this on its way up to the form, so controls on an inactive page
    // can't take the focus.
    return WinControl::visibleInParent() && (!owner || owner->activePage() == this);
}

PageControl::PageControl(Component* owner) : WinControl(owner) { setTabStop(true); }

std::vector<TabSheet*> PageControl::pages() const {
    std::vector<TabSheet*> list;
    for (Control* c : controls())
        if (auto* page = dynamic_cast<TabSheet*>(c)) list.push_back(page);
    return list;
}

void PageControl::controlInserted(Control& control) {
    auto* page = dynamic_cast<TabSheet*>(&control);
    if (!page) return;
    page->setAlign(Align::Client);
    notify(Property::Items);
    // The first page inserted becomes active; later ones leave the active page alone.
    if (!activePage_) setProperty(activePage_, page, Property::ActivePage);
}

void PageControl::controlRemoved(Control& control) {
    if (&control == activePage_) {
        // WinControl::removeControl has already taken the control out of the list, so pages()
        // holds only the remaining ones.
        const auto rest = pages();
        setProperty(activePage_, rest.empty() ? nullptr : rest.front(), Property::ActivePage);
    }
    notify(Property::Items);
}

void PageControl::setActivePage(TabSheet* page) {
    if (page == activePage_) return;
    if (page && page->pageControl() != this)
        throw EInvalidOperation("The tab sheet is not a page of this page control");
    Form* f = form();
    TabSheet* const leaving = activePage_;
    // Must be found out before the switch, while the focused control is still on a visible page.
    const bool focusOnLeavingPage = f && leaving && f->activeControl() && leaving->containsControl(f->activeControl());
    if (focusOnLeavingPage && f->activeControl() != leaving) {
        // Moving the focus to the page itself first lets the focused control's exit handling run
        // before its page is hidden.
        f->focusControl(*leaving);
        if (f->activeControl() != leaving) return;  // a handler kept the focus on the page
    }
    setProperty(activePage_, page, Property::ActivePage);
    if (focusOnLeavingPage && f->activeControl() == leaving) {
        // The new page can pass canFocus only now that it is active; failing that, the page
        // control takes the focus.
        if (page && page->canFocus())
            f->focusControl(*page);
        else if (canFocus())
            f->focusControl(*this);
    }
}

void PageControl::selectPageForUser(TabSheet& page) {
    if (!showing() || !effectivelyEnabled() || page.pageControl() != this || !page.enabled()) return;
    if (&page == activePage_) return;
    if (tabStop() && !takeFocusForUser()) return;
    bool allowChange = true;
    if (onChanging) onChanging(this, allowChange);
    if (!allowChange) return;
    setActivePage(&page);
    if (activePage_ == &page && onChange) onChange(this);
}

void PageControl::userSelectPage(TabSheet& page) {
    runUserAction(this, [this, &page] { selectPageForUser(page); });
}

TabSheet* PageControl::nextPage(bool forward) const {
    const auto list = pages();
    const auto count = static_cast<std::ptrdiff_t>(list.size());
    const std::ptrdiff_t start = std::find(list.begin(), list.end(), activePage_) - list.begin();
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        const std::ptrdiff_t i = ((forward ? start + step : start - step) % count + count) % count;
        if (list[i]->visible() && list[i]->enabled()) return list[i];
    }
    return nullptr;
}

void PageControl::userSelectNextPage(bool forward) {
    runUserAction(this, [this, forward] {
        TabSheet* page = nextPage(forward);
        Form* f = form();
        if (!page || !f) return;
        const bool onTabs = f->activeControl() == this;
        selectPageForUser(*page);
        // The keyboard stays where the user works: on the tabs, or in the new page's first box.
        if (onTabs || activePage_ != page || (f->activeControl() != this && f->activeControl() != page)) return;
        if (WinControl* first = f->findNextControl(this, true); first && page->containsControl(first))
            f->focusControl(*first, FocusCause::Key);
    });
}

}  // namespace vcl
