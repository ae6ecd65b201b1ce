/*
 * Mirrors a page control as a painted frame with a strip of tabs on top, and its sheets as plain
 * widgets of which at most the active one shows. Changes of pages, captions or size all end in
 * refreshTabs(), which sets the tabs, the sheets' visibility and the insets together. Clicks and
 * arrow keys go through choose() to the control, and the strip follows when the control reports
 * its new active page.
 */
#include "qtws/PageControlPeer.h"

#include <QKeyEvent>
#include <QPainter>

#include <vcl/PageControl.h>

#include "qtws/Bevels.h"
#include "qtws/Conversions.h"
#include "qtws/PaintedWidget.h"
#include "qtws/TabRows.h"
#include "qtws/WidgetSet.h"

namespace qtws {
namespace {

constexpr int frameWidth = 2;

}  // namespace

PageControlPeer::PageControlPeer(WidgetSet& set, vcl::PageControl& pages, QWidget* parent)
    : Peer(set, pages, new PaintedWidget(parent)), tabs_(new TabRows(widget())) {
    tabs_->chosen = [this](int index) { choose(index); };
    // The strip's height is read at each paint, so the frame follows when the tabs wrap into more
    // or fewer rows.
    static_cast<PaintedWidget*>(widget())->setPaint([this](QPainter& painter, const QRect& r) {
        drawBevel(painter, r.adjusted(0, tabs_->height(), -1, -1), true, frameWidth);
    });
}

vcl::PageControl* PageControlPeer::pageControl() const { return static_cast<vcl::PageControl*>(control()); }

void PageControlPeer::apply(vcl::Property property) {
    if (!control()) return;
    switch (property) {
        case vcl::Property::Items:
        case vcl::Property::ActivePage:
        case vcl::Property::Appearance: refreshTabs(); break;
        case vcl::Property::Bounds:
            Peer::apply(property);
            // The width decides how the tabs wrap, so a new size lays them out again.
            refreshTabs();
            break;
        default: Peer::apply(property);
    }
}

void PageControlPeer::refreshTabs() {
    vcl::PageControl* pc = pageControl();
    if (!pc) return;
    const auto pages = pc->pages();
    QStringList captions;
    for (vcl::TabSheet* page : pages) {
        // Each page adds a caption, shown or not, so a tab's index is also its index in pages().
        captions << toQString(page->caption());
        if (QWidget* sheet = widgetSet().widgetOf(page)) sheet->setVisible(page->visible() && page == pc->activePage());
    }
    tabs_->setTabs(captions, pc->activePageIndex(), pc->multiLine(), pc->width());
    tabs_->raise();
    // Must follow setTabs(), which gives the strip the height used here.
    pc->setPlatformInsets({frameWidth, tabs_->height() + frameWidth, frameWidth, frameWidth});
    widget()->update();
}

void PageControlPeer::choose(int index) {
    const auto pages = pageControl()->pages();
    // Stepping past either end does nothing: Left on page 0 asks for -1 and is ignored.
    if (index >= 0 && index < static_cast<int>(pages.size()))
        pageControl()->userSelectPage(*pages[static_cast<std::size_t>(index)]);
}

bool PageControlPeer::userKey(QKeyEvent& event) {
    if (event.key() == Qt::Key_Left) choose(pageControl()->activePageIndex() - 1);
    if (event.key() == Qt::Key_Right) choose(pageControl()->activePageIndex() + 1);
    return true;
}

TabSheetPeer::TabSheetPeer(WidgetSet& set, vcl::TabSheet& sheet, QWidget* parent)
    : Peer(set, sheet, new QWidget(parent)) {}

void TabSheetPeer::apply(vcl::Property property) {
    auto* sheet = static_cast<vcl::TabSheet*>(control());
    if (!sheet) return;
    // Null when the page control has no peer; the sheet is then handled like a plain control.
    auto* pages = dynamic_cast<PageControlPeer*>(widgetSet().peerOf(sheet->pageControl()));
    switch (property) {
        case vcl::Property::Text:
        case vcl::Property::Visible:
            // A sheet's visibility also depends on the active page, so the page control's peer
            // decides it. Applying it directly could show two sheets at once.
            if (pages)
                pages->refreshTabs();
            else
                Peer::apply(property);
            break;
        default: Peer::apply(property);
    }
}

}  // namespace qtws
