#pragma once
// PageControlPeer and TabSheetPeer: rows of tabs over the pages. Only the active page is shown;
// a click on a tab (or Left and Right while the page control has the focus) goes to the page
// control's page-choice entry point, which decides whether the page changes. The room the tabs
// and the frame take is reported to the page control, whose pages are laid out below them.
#include "qtws/Peer.h"

namespace vcl {
class PageControl;
class TabSheet;
}  // namespace vcl

namespace qtws {

class TabRows;

class PageControlPeer : public Peer {
public:
    PageControlPeer(WidgetSet& set, vcl::PageControl& pages, QWidget* parent);
    // Re-reads the pages' captions and which page is active.
    void refreshTabs();
    TabRows* tabRows() const { return tabs_; }

protected:
    void apply(vcl::Property property) override;
    bool userKey(QKeyEvent& event) override;
    void fontChanged() override { refreshTabs(); }

private:
    vcl::PageControl* pageControl() const;
    void choose(int index);

    TabRows* tabs_;
};

class TabSheetPeer : public Peer {
public:
    TabSheetPeer(WidgetSet& set, vcl::TabSheet& sheet, QWidget* parent);

protected:
    void apply(vcl::Property property) override;
};

}  // namespace qtws
