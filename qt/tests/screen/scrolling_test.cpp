// Scrolling in zta-host's window, driven by mouse and wheel events delivered to the top-level
// window as the platform delivers them: a long grid, a widened grid, and a window smaller than
// the screen's form, maximised and restored.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <qtws/FormPeer.h>
#include <qtws/GridPeer.h>
#include <qtws/PageControlPeer.h>
#include <vcl/Form.h>
#include <vcl/PageControl.h>
#include <vcl/data/DBGrid.h>
#include <vcl/data/DataSet.h>

#include "HostedScreen.h"
#include "TabCaptions.h"

namespace {

// The user's pointer over the host's top-level window: each event goes to its QWindow, which
// hands it to the widget under the point.
struct Pointer {
    HostedScreen& s;
    QWindow* window() const { return s.host().windowHandle(); }
    // Events sent to the top-level window carry its coordinates, so a widget's point is mapped up
    // to the host, anew on each call because scrolling moves widgets.
    QPoint at(QWidget* w, QPoint p) const { return w->mapTo(&s.host(), p); }
    void click(QWidget* w, QPoint p) const {
        QTest::mouseClick(window(), Qt::LeftButton, {}, at(w, p));
        QCoreApplication::processEvents();
    }
    void doubleClick(QWidget* w, QPoint p) const {
        QTest::mouseDClick(window(), Qt::LeftButton, {}, at(w, p));
        QCoreApplication::processEvents();
    }
    void drag(QWidget* w, QPoint from, QPoint to) const {
        QTest::mousePress(window(), Qt::LeftButton, {}, at(w, from));
        QTest::mouseMove(window(), at(w, (from + to) / 2));
        QTest::mouseMove(window(), at(w, to));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at(w, to));
        QCoreApplication::processEvents();
    }
    // Notches of the wheel, positive away from the user (up): a spontaneous event, which Qt
    // passes on to the parents of a widget that leaves it.
    void wheel(QWidget* w, QPoint p, int notches) const {
        const QPoint local = at(w, p);
        // The angle delta counts 120 for a notch, so three notches towards the user make -360. The
        // event can wait in Qt's queue, so it is flushed before the test looks at the result.
        QWindowSystemInterface::handleWheelEvent(window(), local, s.host().mapToGlobal(local), {}, {0, 120 * notches});
        QWindowSystemInterface::flushWindowSystemEvents();
        QCoreApplication::processEvents();
    }
};

QPoint centre(const vcl::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

qtws::PageControlPeer& pagesOf(HostedScreen& s) {
    auto* pages = dynamic_cast<qtws::PageControlPeer*>(s.host().widgets().peerOf(&s.control("pgcPadrao")));
    // The cast gives null for a peer of another kind; throwing ends the test with a message
    // instead of going on with a null pointer.
    if (!pages) throw std::logic_error("no page control");
    return *pages;
}

void choosePage(HostedScreen& s, const std::string& sheet) {
    // The name must be that of a TabSheet, since the static cast does not check it. The page is
    // turned by a real click on the middle of its tab.
    auto& tab = static_cast<vcl::TabSheet&>(s.control(sheet));
    qtws::TabRows* tabs = pagesOf(s).tabRows();
    Pointer{s}.click(tabs, tabs->tabRect(tab.pageIndex()).center());
}

// The branch's operation types that generate analyses grow to 44: 41 more entry types.
void addOperationTypes(HostedScreen& s) {
    // Codes 10 to 50 make 41 pairs: an operation type and the row that refers to it by the same
    // code. With three already there the grid counts 44 records, and 50 is the last code.
    for (int i = 10; i < 51; ++i) {
        const std::string code = std::to_string(i);
        s.database() << "INSERT INTO TIPOOPERAC VALUES ('" + code + "', 'Entrada de teste " + code + "', 'E')";
        s.database() << "INSERT INTO TIPOOPERANA VALUES ('0001', " + std::to_string(i) + ", '" + code + "')";
    }
}

TEST(QtScrolling, ALongGridScrollsWithTheWheelTheTrackAndTheThumb) {
    HostedScreen s;
    addOperationTypes(s);
    choosePage(s, "tshAna");
    auto& grid = static_cast<vcl::DBGrid&>(s.control("dbgOper"));
    QWidget* widget = s.widget("dbgOper");
    vcl::DataSet& rows = *grid.dataSet();
    ASSERT_EQ(rows.recordCount(), 44);
    ASSERT_TRUE(grid.verticalScrollBar().shown);
    const Pointer user{s};
    const int shown = grid.visibleRowCount();

    user.wheel(widget, centre(grid.cellRect(1, 1)), -3);
    EXPECT_EQ(rows.recNo(), 4);
    const vcl::Rect down = grid.verticalScrollBar().forward;
    // Two pixels above the lower arrow is the far end of the track, below the thumb while the grid
    // is near its top. The click moves the record by the number of rows shown.
    user.click(widget, {centre(down).x(), down.top - 2});
    EXPECT_EQ(rows.recNo(), 4 + shown) << "the track below the thumb: a page down";

    // The bar is copied before the drag, as the live one changes while the grid scrolls. The
    // target lies 40 pixels under the bar's end, so the position has to be held to the last
    // record.
    const vcl::GridScrollBar bar = grid.verticalScrollBar();
    user.drag(widget, centre(bar.thumb), {centre(bar.thumb).x(), bar.bar.bottom + 40});
    EXPECT_EQ(rows.recNo(), 44) << "the thumb dragged past the end";
    // On the last page the final record fills the bottom row: if ten rows fit, the top one is 44 -
    // 10 + 1 = 35.
    EXPECT_EQ(grid.topRow(), 44 - shown + 1);
    EXPECT_EQ(grid.verticalScrollBar().thumb.bottom, grid.verticalScrollBar().forward.top);
    EXPECT_EQ(grid.cellText(44, 0), "50");
    // The Down key on the last row appends a record, so a scroll that went past the end in the
    // same way would leave the dataset inserting.
    EXPECT_EQ(rows.state(), vcl::DataSetState::Browse) << "no row appended";
}

TEST(QtScrolling, AColumnMovedToOutOfSightIsScrolledIntoView) {
    HostedScreen s;
    choosePage(s, "tshAna");
    auto& grid = static_cast<vcl::DBGrid&>(s.control("dbgOper"));
    QWidget* widget = s.widget("dbgOper");
    const Pointer user{s};
    const vcl::Rect title = grid.cellRect(0, 0);
    // The first title's right border is pulled to 20 pixels short of the cell area's edge. That
    // column then takes up nearly the whole width, and the next one no longer fits beside it.
    user.drag(widget, {title.right, title.top + 4}, {grid.cellArea().right - 20, title.top + 4});
    ASSERT_TRUE(grid.horizontalScrollBar().shown) << "the first column widened past the grid's width";

    user.click(widget, centre(grid.cellRect(1, 0)));
    QTest::keyClick(user.window(), Qt::Key_Right);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.selectedIndex(), 1);
    EXPECT_EQ(grid.leftColumn(), 1);
    const vcl::Rect cell = grid.cellRect(1, 1);
    EXPECT_LE(cell.right, grid.cellArea().right) << "the cell within the pointer's reach";
    user.click(widget, centre(grid.horizontalScrollBar().back));
    EXPECT_EQ(grid.leftColumn(), 0) << "the bar's arrow scrolls back";
}

TEST(QtScrolling, ASmallWindowScrollsToTheScreenAndMaximisedTheFormScrollsItsContent) {
    HostedScreen s;
    const Pointer user{s};
    s.host().resize(640, 420);
    QCoreApplication::processEvents();
    QMdiArea* area = s.host().mdiArea();
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible()) << "the child lies partly outside";
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());

    auto* peer = dynamic_cast<qtws::FormPeer*>(s.host().widgets().peerOf(&s.form()));
    auto* sub = qobject_cast<QMdiSubWindow*>(peer->window());
    user.doubleClick(sub, {100, 10});  // on the title bar
    ASSERT_EQ(s.form().windowState(), vcl::WindowState::Maximized);
    expectWholeCaptions(*pagesOf(s).tabRows());

    vcl::Form& form = s.form();
    ASSERT_TRUE(form.vertScrollBar().shown()) << "the form's content is taller than the area";
    QWidget* lowest = s.widget("dbcFichEmer");
    // The box's lower edge, mapped into the form's widget, lies beyond the page, the height in
    // view, so the box starts at least partly hidden.
    EXPECT_GT(lowest->mapTo(peer->widget(), QPoint(0, lowest->height())).y(), form.vertScrollBar().page);
    // Thirty notches are more than the content needs, so the position must stop at its maximum.
    // The pointer is over a box, and the form scrolls because the box leaves the wheel to its
    // parents.
    user.wheel(s.widget("dbcAuditAna"), {5, 5}, -30);
    EXPECT_EQ(form.vertScrollBar().position, form.vertScrollBar().maxPosition());
    EXPECT_LE(lowest->mapTo(peer->widget(), QPoint(0, lowest->height())).y(), form.vertScrollBar().page)
        << "the lowest box scrolled into the window";
    user.wheel(s.widget("dbcAuditAna"), {5, 5}, 30);
    EXPECT_EQ(form.vertScrollBar().position, 0);

    // The restore button of the maximised child sits in the menu bar's corner, between minimise
    // and close.
    QWidget* controls = s.host().menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(controls, nullptr);
    user.click(controls, controls->rect().center());
    ASSERT_EQ(form.windowState(), vcl::WindowState::Normal);
    EXPECT_EQ(sub->pos(), QPoint(0, 0)) << "back inside the area, as far as its size lets it";
}

TEST(QtScrolling, MaximisedInAWideWindowEveryTabKeepsItsCaption) {
    HostedScreen s;
    // At this size the form's content fits, so the tabs need one row and neither scroll bar is
    // shown.
    s.host().resize(1280, 760);
    QCoreApplication::processEvents();
    auto* peer = dynamic_cast<qtws::FormPeer*>(s.host().widgets().peerOf(&s.form()));
    Pointer{s}.doubleClick(peer->window(), {100, 10});
    ASSERT_EQ(s.form().windowState(), vcl::WindowState::Maximized);
    ASSERT_EQ(pagesOf(s).tabRows()->rowCount(), 1);
    expectWholeCaptions(*pagesOf(s).tabRows());
    EXPECT_FALSE(s.form().vertScrollBar().shown());
    EXPECT_FALSE(s.form().horzScrollBar().shown());
}

}  // namespace
