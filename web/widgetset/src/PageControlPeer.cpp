/*
 * Mirrors a page control as rows of tabs and its sheets as elements of which the active one is
 * visible. Both peers answer a change of caption, visibility or active page through sendTabs(),
 * which sends the tabs and the sheets' visibility together. The page reports back the tab chosen
 * and the number of tab rows it laid out, and that number decides how far down the sheets are
 * placed.
 */
#include "webws/PageControlPeer.h"

#include <algorithm>
#include <string>

#include "webws/WidgetSet.h"

namespace webws {

PageControlPeer::PageControlPeer(WidgetSet& set, vcl::PageControl& pages) : Peer(set, pages, "pages") { placeSheets(); }

void PageControlPeer::placeSheets() {
    // With two rows the top inset is 2 * tabRowHeight + pageFrame; the other three sides keep the
    // frame alone.
    pages()->setPlatformInsets({pageFrame, rows_ * tabRowHeight + pageFrame, pageFrame, pageFrame});
}

void PageControlPeer::apply(vcl::Property property) {
    if (!control()) return;
    switch (property) {
        case vcl::Property::Items:
        case vcl::Property::ActivePage:
        case vcl::Property::Appearance: sendTabs(); break;
        default: Peer::apply(property);
    }
}

void PageControlPeer::sendTabs() {
    nlohmann::json tabs = nlohmann::json::array();
    for (vcl::TabSheet* page : pages()->pages()) {
        tabs.push_back({{"text", page->caption()}, {"visible", page->visible()}});
        // A sheet is shown only while it is the active page: tell each sheet again.
        if (Peer* sheet = widgetSet().peerOf(page))
            widgetSet().outbox().set(sheet->id(), "visible", page->visible() && page == pages()->activePage());
    }
    send("tabs", tabs);
    send("active", pages()->activePageIndex());
    send("multiLine", pages()->multiLine());
    send("rows", rows_);
}

void PageControlPeer::choose(int index) {
    const auto all = pages()->pages();
    // An index outside the list is ignored, so ArrowLeft on the first tab (-1) and a "page"
    // message without an index do nothing.
    if (index >= 0 && index < static_cast<int>(all.size()))
        pages()->userSelectPage(*all[static_cast<std::size_t>(index)]);
}

void PageControlPeer::userInput(const nlohmann::json& message) {
    const std::string type = message.value("t", "");
    if (type == "page") return choose(message.value("index", -1));
    if (type != "tabRows") return Peer::userInput(message);
    // One row unless several are allowed; a count no caption list could need is refused.
    const int rows = pages()->multiLine() ? message.value("rows", 1) : 1;
    // With two sheets, 1 and 2 rows pass and 3 is refused; max() still allows one row when there
    // are no sheets.
    if (rows < 1 || rows > std::max(static_cast<int>(pages()->pages().size()), 1))
        throw InputError("the page control " + pages()->name() + " cannot have " + std::to_string(rows) +
                         " rows of tabs");
    if (rows == rows_) return;
    rows_ = rows;
    placeSheets();
    send("rows", rows_);
}

void PageControlPeer::controlKey(const KeyInput& key) {
    if (key.key == "ArrowLeft") choose(pages()->activePageIndex() - 1);
    if (key.key == "ArrowRight") choose(pages()->activePageIndex() + 1);
}

TabSheetPeer::TabSheetPeer(WidgetSet& set, vcl::TabSheet& sheet) : Peer(set, sheet, "sheet") {}

void TabSheetPeer::apply(vcl::Property property) {
    auto* sheet = static_cast<vcl::TabSheet*>(control());
    if (!sheet) return;
    vcl::PageControl* pages = sheet->pageControl();
    switch (property) {
        case vcl::Property::Visible:
        case vcl::Property::Text:
            if (property == vcl::Property::Text) Peer::apply(property);
            // peerOf() gives null for a sheet without a page control, and the sheet then sends its
            // own visibility, which is false.
            if (auto* tabs = dynamic_cast<PageControlPeer*>(widgetSet().peerOf(pages)))
                tabs->sendTabs();
            else
                send("visible", sheet->visible() && pages && pages->activePage() == sheet);
            break;
        default: Peer::apply(property);
    }
}

}  // namespace webws
