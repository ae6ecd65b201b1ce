#pragma once
// The peers of a page control (its rows of tabs, drawn by the page) and of its sheets (shown while
// theirs is the active page). The page measures the captions and wraps the tabs of a page control
// with several rows allowed; it reports the rows it needs, and the sheets move below them.
#include <vcl/PageControl.h>

#include "webws/Peer.h"

namespace webws {

// The height of one row of the page's tabs and the width of the frame around the sheets, in pixels.
inline constexpr int tabRowHeight = 20;
inline constexpr int pageFrame = 2;

class PageControlPeer : public Peer {
public:
    PageControlPeer(WidgetSet& set, vcl::PageControl& pages);
    void userInput(const nlohmann::json& message) override;
    // Sends the tabs, the active page and which sheet shows.
    void sendTabs();

protected:
    void apply(vcl::Property property) override;
    void controlKey(const KeyInput& key) override;

private:
    vcl::PageControl* pages() const { return static_cast<vcl::PageControl*>(control()); }
    void choose(int index);
    void placeSheets();

    int rows_ = 1;  // the rows of tabs the page reported
};

class TabSheetPeer : public Peer {
public:
    TabSheetPeer(WidgetSet& set, vcl::TabSheet& sheet);

protected:
    void apply(vcl::Property property) override;
};

}  // namespace webws
