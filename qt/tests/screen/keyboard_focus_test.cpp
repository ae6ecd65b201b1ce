// The keyboard in zta-host's window as a user has it: every press and key goes to the top-level
// window as the platform delivers it, so Qt routes it through its own focus. Whatever the screen
// says has the focus takes the keys after toolbar clicks, page keys, closed search windows and
// picks in a grid cell's search window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <qtws/GridPeer.h>
#include <qtws/PageControlPeer.h>
#include <qtws/TabRows.h>
#include <vcl/Form.h>
#include <vcl/PageControl.h>
#include <vcl/data/DBGrid.h>
#include <vcl/data/DataSet.h>

#include "HostedScreen.h"
#include "ModalHelper.h"

namespace {

// Mouse and keys on the window in front (the main window, or a search window over it).
class Hands {
public:
    // Only a reference is kept, so the screen must outlive this object; the tests declare the
    // screen first.
    explicit Hands(HostedScreen& screen) : screen_(screen) {}

    // The point is in the widget's own coordinates, its centre if none is given, and is mapped to
    // the top-level window that gets the click. Qt then decides which widget is hit and whether
    // the focus moves, which a click sent straight to the widget would partly skip.
    void click(QWidget* widget, std::optional<QPoint> at = std::nullopt) {
        QWidget* top = widget->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(top, at.value_or(widget->rect().center())));
        QCoreApplication::processEvents();
    }
    // The name is that of the sheet in the screen's model; its page control's peer gives the Qt
    // tab row. The tab's rectangle is relative to that row, which is the widget passed to click.
    void clickTab(const std::string& sheet) {
        auto& tab = static_cast<vcl::TabSheet&>(screen_.control(sheet));
        auto* pages = dynamic_cast<qtws::PageControlPeer*>(screen_.host().widgets().peerOf(tab.pageControl()));
        click(pages->tabRows(), pages->tabRows()->tabRect(tab.pageIndex()).center());
    }
    // Static so that a modal handler can send keys to a search window without a Hands of its own.
    // Events are processed before returning, so callers can check the result at once.
    static void key(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window, key, modifiers);
        QCoreApplication::processEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { key(screen_.host().windowHandle(), k, modifiers); }
    // Sends each byte as a key of its own, so the text has to be plain ASCII.
    void type(const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(screen_.host().windowHandle(), *c);
        QCoreApplication::processEvents();
    }

private:
    HostedScreen& screen_;
};

// A column name cannot be a bound parameter, so it becomes part of the statement's text.
std::string stored(HostedScreen& s, const char* column) {
    std::string value;
    s.database() << "SELECT " << column << " FROM CONTROLECQ WHERE CDFILIAL = '0001'", soci::into(value);
    return value;
}

// The widget of the control that the screen's model holds as active. Tests compare it with Qt's
// own focus widget to see that the two sides agree.
QWidget* modelFocus(HostedScreen& s) { return s.host().widgets().widgetOf(s.form().activeControl()); }

TEST(QtKeyboardFocus, AfterAToolbarClickTheBoxClickedTakesTheKeys) {
    HostedScreen s;
    Hands hands(s);
    hands.click(s.widget("sbtAlterar"));
    ASSERT_EQ(modelFocus(s), s.widget("dbeNrDiaMinQua")) << "the command puts the focus in the box";
    hands.click(s.widget("dbeNrDiaMinQua"));  // the box that already has it
    EXPECT_EQ(QApplication::focusWidget(), s.widget("dbeNrDiaMinQua"));
    // Selects the number already loaded, so that "42" replaces it and is not added to it.
    hands.key(Qt::Key_A, Qt::ControlModifier);
    hands.type("42");
    hands.click(s.widget("sbtConfirmar"));
    EXPECT_EQ(stored(s, "NRDIAMINQUA"), "42");
    EXPECT_EQ(QApplication::focusWidget(), modelFocus(s)) << "a toolbar button takes no focus";
}

TEST(QtKeyboardFocus, AfterIncluirTheGridsNewRowTakesTheKeys) {
    HostedScreen s;
    Hands hands(s);
    hands.clickTab("tshPermissao");
    auto* grid = dynamic_cast<qtws::GridPeer*>(s.host().widgets().peerOf(&s.control("dbgPermissao")));
    ASSERT_NE(grid, nullptr);
    // Counted before the insert, to be compared after Escape.
    const int rows = grid->grid()->dataSet()->recordCount();
    // Record 1, column 0; the click goes four pixels inside its corner.
    const vcl::Rect cell = grid->grid()->cellRect(1, 0);
    hands.click(grid->widget(), QPoint(cell.left + 4, cell.top + 4));  // the grid has the focus already
    hands.click(s.widget("sbtIncluir"));
    // No click on the cell comes between Incluir and these keys, so they arrive only if the focus
    // is still in the grid.
    hands.type("01");
    EXPECT_EQ(grid->editor()->text(), "01");
    hands.key(Qt::Key_Tab);
    EXPECT_EQ(grid->grid()->selectedIndex(), 1) << "Tab goes to the next cell";
    hands.key(Qt::Key_Escape);
    EXPECT_EQ(grid->grid()->dataSet()->recordCount(), rows) << "Escape cancels the new row";
}

TEST(QtKeyboardFocus, CtrlTabTurnsThePagesAndTheNewPagesFirstBoxTakesTheKeys) {
    HostedScreen s;
    Hands hands(s);
    // Any sheet leads to the shared page control; the page shown at the start has index 0.
    auto& pages = *static_cast<vcl::TabSheet&>(s.control("tshParametros")).pageControl();
    hands.click(s.widget("sbtAlterar"));
    hands.key(Qt::Key_A, Qt::ControlModifier);  // the box's text selected, in the box with the focus

    hands.key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(pages.activePageIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), modelFocus(s));
    EXPECT_EQ(modelFocus(s), s.widget("dbcIdUtilCtrlAnalUni")) << "the page's first box";
    EXPECT_TRUE(s.widget("dbcIdUtilCtrlAnalUni")->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        << "the check box draws its focus frame";
    EXPECT_FALSE(s.widgetAs<QLineEdit>("dbeNrDiaMinQua")->hasSelectedText()) << "the box left hides its selection";

    // The page index goes 1 to 2 with Ctrl+PageDown, back to 1 with Ctrl+PageUp, then to 0 with
    // Ctrl+Shift+Tab.
    hands.key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(pages.activePageIndex(), 2);
    hands.key(Qt::Key_PageUp, Qt::ControlModifier);
    // Qt reports Tab with Shift held as Key_Backtab, so that key is sent together with the
    // modifier.
    hands.key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(pages.activePageIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), s.widget("dbeNrDiaMinQua"));
    // Typed without Ctrl+A this time: the stored value is exactly 43 only if the digits replace
    // the box's old text.
    hands.type("43");
    hands.click(s.widget("sbtConfirmar"));
    EXPECT_EQ(stored(s, "NRDIAMINQUA"), "43");
}

TEST(QtKeyboardFocus, F2OpensTheBoxsSearchAndOnceClosedTheBoxTakesTheKeys) {
    HostedScreen s;
    Hands hands(s);
    hands.click(s.widget("sbtAlterar"));
    hands.click(s.widget("dbeQuimico"));
    bool opened = false;
    // Set up before F2, as the search is modal and has to be closed from inside. If no window
    // comes up, the flag stays false and the assertion after F2 fails.
    onNextModal([&](QWidget* search) {
        opened = true;
        Hands::key(search->windowHandle(), Qt::Key_Escape);
    });
    hands.key(Qt::Key_F2);
    ASSERT_TRUE(opened) << "F2 opens the chemists' search";
    // The main window is active again once the platform says so.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == s.widget("dbeQuimico"); }, 500));
    hands.key(Qt::Key_A, Qt::ControlModifier);
    hands.type("02");
    // Tab leaves the box, so the typed code is entered before the confirm click, which takes no
    // focus itself.
    hands.key(Qt::Key_Tab);
    hands.click(s.widget("sbtConfirmar"));
    EXPECT_EQ(stored(s, "CDQUIMICO"), "02");
}

TEST(QtKeyboardFocus, AfterAKeyboardPickInACellsSearchTheGridTakesTabEscapeAndAltDown) {
    HostedScreen s;
    Hands hands(s);
    hands.clickTab("tshPermissao");
    auto* grid = dynamic_cast<qtws::GridPeer*>(s.host().widgets().peerOf(&s.control("dbgPermissao")));
    ASSERT_NE(grid, nullptr);
    const int rows = grid->grid()->dataSet()->recordCount();
    hands.click(s.widget("sbtIncluir"));
    hands.type("03");
    hands.key(Qt::Key_Tab);
    // Four steps down and Return must land on sector 0005, so the count depends on the order of
    // the rows in the search.
    onNextModal([](QWidget* search) {
        for (int i = 0; i < 4; ++i) Hands::key(search->windowHandle(), Qt::Key_Down);
        Hands::key(search->windowHandle(), Qt::Key_Return);
    });
    hands.click(grid->ellipsisButton());
    EXPECT_EQ(grid->editor()->text(), "0005") << "the cell shows the sector picked";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == grid->widget(); }, 500))
        << "the window is active again with the keys in the grid";

    hands.key(Qt::Key_Tab);
    ASSERT_EQ(grid->grid()->selectedIndex(), 2);
    bool dropped = false;
    // Started before Alt+Down because an open list may hold up that call; the timer then fires
    // while the list is up and closes it. If nothing dropped down, the flag stays false.
    QTimer::singleShot(50, [&] {
        if (QWidget* list = QApplication::activePopupWidget()) {
            dropped = true;
            list->close();
        }
    });
    hands.key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(dropped) << "Alt+Down drops the authorisation list down";
    // The list is closed by now, so this Escape reaches the grid and cancels the row, not the
    // popup.
    hands.key(Qt::Key_Escape);
    EXPECT_EQ(grid->grid()->dataSet()->recordCount(), rows) << "Escape cancels the new row";
}

}  // namespace
