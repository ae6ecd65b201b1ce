#pragma once
// PageControlPeer and TabSheetPeer: a row of tabs over the pages. Only the active page is shown;
// a click on a tab (or Left and Right while the page control has the focus) goes to the page
// control's page-choice entry point, which decides whether the page changes.
#include "qtws/Peer.h"

class QTabBar;

namespace vcl {
class PageControl;
class TabSheet;
}

namespace qtws {

class PageControlPeer : public Peer {
public:
    PageControlPeer(WidgetSet& set, vcl::PageControl& pages, QWidget* parent);
    // Re-reads the pages' captions and which page is active.
    void refreshTabs();
    QTabBar* tabBar() const { return tabs_; }

protected:
    void apply(vcl::Property property) override;
    bool userKey(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    vcl::PageControl* pageControl() const;
    void choose(int index);

    QTabBar* tabs_;
};

class TabSheetPeer : public Peer {
public:
    TabSheetPeer(WidgetSet& set, vcl::TabSheet& sheet, QWidget* parent);

protected:
    void apply(vcl::Property property) override;
};

}  // namespace qtws
