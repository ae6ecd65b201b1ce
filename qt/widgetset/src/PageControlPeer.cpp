#include "qtws/PageControlPeer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>

#include <vcl/PageControl.h>

#include "qtws/Bevels.h"
#include "qtws/Conversions.h"
#include "qtws/PaintedWidget.h"
#include "qtws/WidgetSet.h"

namespace qtws {

PageControlPeer::PageControlPeer(WidgetSet& set, vcl::PageControl& pages, QWidget* parent)
    : Peer(set, pages, new PaintedWidget(parent)), tabs_(new QTabBar(widget())) {
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    tabs_->installEventFilter(this);
    static_cast<PaintedWidget*>(widget())->setPaint([this](QPainter& painter, const QRect& r) {
        drawBevel(painter, r.adjusted(0, tabs_->height() - 1, 0, 0), true);
    });
}

vcl::PageControl* PageControlPeer::pageControl() const { return static_cast<vcl::PageControl*>(control()); }

void PageControlPeer::apply(vcl::Property property) {
    if (!control()) return;
    switch (property) {
        case vcl::Property::Items:
        case vcl::Property::ActivePage:
            refreshTabs();
            break;
        case vcl::Property::Bounds:
            Peer::apply(property);
            tabs_->setGeometry(0, 0, widget()->width(), tabs_->sizeHint().height());
            break;
        default:
            Peer::apply(property);
    }
}

void PageControlPeer::refreshTabs() {
    vcl::PageControl* pc = pageControl();
    if (!pc) return;
    const auto pages = pc->pages();
    const QSignalBlocker quiet(tabs_);
    while (tabs_->count() > static_cast<int>(pages.size())) tabs_->removeTab(tabs_->count() - 1);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QString caption = toQString(pages[i]->caption());
        if (static_cast<int>(i) < tabs_->count())
            tabs_->setTabText(static_cast<int>(i), caption);
        else
            tabs_->addTab(caption);
        if (QWidget* sheet = widgetSet().widgetOf(pages[i])) sheet->setVisible(pages[i]->visible() && pages[i] == pc->activePage());
    }
    tabs_->setCurrentIndex(pc->activePageIndex());
    tabs_->setGeometry(0, 0, widget()->width(), tabs_->sizeHint().height());
    tabs_->raise();
}

void PageControlPeer::choose(int index) {
    const auto pages = pageControl()->pages();
    if (index >= 0 && index < static_cast<int>(pages.size())) pageControl()->userSelectPage(*pages[static_cast<std::size_t>(index)]);
}

bool PageControlPeer::userKey(QKeyEvent& event) {
    if (event.key() == Qt::Key_Left) choose(pageControl()->activePageIndex() - 1);
    if (event.key() == Qt::Key_Right) choose(pageControl()->activePageIndex() + 1);
    return true;
}

bool PageControlPeer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != tabs_) return Peer::eventFilter(watched, event);
    if (!control()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto& mouse = static_cast<QMouseEvent&>(*event);
            if (mouse.button() == Qt::LeftButton) choose(tabs_->tabAt(mouse.position().toPoint()));
            return true;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
    }
}

TabSheetPeer::TabSheetPeer(WidgetSet& set, vcl::TabSheet& sheet, QWidget* parent) : Peer(set, sheet, new QWidget(parent)) {}

void TabSheetPeer::apply(vcl::Property property) {
    auto* sheet = static_cast<vcl::TabSheet*>(control());
    if (!sheet) return;
    auto* pages = dynamic_cast<PageControlPeer*>(widgetSet().peerOf(sheet->pageControl()));
    switch (property) {
        case vcl::Property::Text:
        case vcl::Property::Visible:
            if (pages) pages->refreshTabs();
            else Peer::apply(property);
            break;
        default:
            Peer::apply(property);
    }
}

}  // namespace qtws
