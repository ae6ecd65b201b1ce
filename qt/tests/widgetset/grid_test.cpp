// The grid's peer: clicks and keys reach the grid, the canvas shows in the widget, and the cell
// editor, the pick-list drop-down and the ellipsis button show as the grid's state says.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <vcl/Application.h>
#include <vcl/Clipboard.h>
#include <vcl/Edit.h>
#include <vcl/Form.h>
#include <vcl/data/ClientDataSet.h>
#include <vcl/data/DBGrid.h>
#include <vcl/data/DataSource.h>
#include <vcl/testing/ScriptedDialogs.h>

#include "LinePoint.h"
#include "PlatformInput.h"
#include "qtws/GridPeer.h"
#include "qtws/WidgetSet.h"

namespace {

// Two records and two columns are enough for these tests: row 2 is the last one, so a step down
// from it shows whether a record is appended. The edit above the grid gives the focus somewhere
// else to go.
struct GridForm : vcl::Form {
    vcl::Edit* edtBefore = new vcl::Edit(this);
    vcl::ClientDataSet* cdsRights = new vcl::ClientDataSet(this);
    vcl::DataSource* dtsRights = new vcl::DataSource(this);
    vcl::DBGrid* dbgRights = new vcl::DBGrid(this);
    int ellipsisClicks = 0;

    explicit GridForm(vcl::Component* owner) : vcl::Form(owner) {
        setBounds({0, 0, 420, 240});
        edtBefore->setParent(this);
        edtBefore->setBounds({4, 4, 80, 21});
        cdsRights->addStringField("CDGRUPOPER", 2).setDisplayLabel("Grupo");
        cdsRights->addStringField("IDAUTGRUPOP", 35).setDisplayLabel("Tipo");
        // The fields are added first, because the data is handed over together with the
        // definitions made from them. Each record lists its values in that same order, code and
        // then kind.
        cdsRights->setData({cdsRights->fieldDefs(),
                            {{std::string("01"), std::string("CANA")}, {std::string("02"), std::string("ALTC")}}});
        dtsRights->setDataSet(cdsRights);
        dbgRights->setParent(this);
        dbgRights->setBounds({4, 30, 400, 200});
        dbgRights->setDataSource(dtsRights);
        dbgRights->addColumn("CDGRUPOPER").setWidth(80);
        dbgRights->addColumn("IDAUTGRUPOP").setWidth(200);
        dbgRights->column(1).setPickList({"CANA", "ALTC", "AUPA"});
        dbgRights->onEditButtonClick = [this](vcl::Component*) { ++ellipsisClicks; };
    }
};

struct MirroredGrid {
    vcl::ScriptedDialogs dialogs;
    qtws::WidgetSet widgets;
    GridForm* form;
    qtws::GridPeer* peer;

    // The dialogs are installed before the form exists, and the form is mirrored before it is
    // shown. The peer comes from a dynamic cast and is null if the grid has a peer of another
    // kind, which the first test checks.
    MirroredGrid() {
        vcl::application().setDialogs(&dialogs);
        form = vcl::application().createForm<GridForm>();
        widgets.mirror(*form, nullptr);
        form->show();
        [[maybe_unused]] bool active = QTest::qWaitForWindowActive(widgets.windowOf(form));
        peer = dynamic_cast<qtws::GridPeer*>(widgets.peerOf(form->dbgRights));
    }
    ~MirroredGrid() {
        // The form goes while the widget set is still alive, then Qt's deferred deletions are
        // carried out, and the dialogs are withdrawn last, just before they are destroyed with
        // this object.
        delete form;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vcl::application().setDialogs(nullptr);
    }
    QWidget* grid() const { return peer->widget(); }
    QPoint cellCentre(int recNo, int column) const {
        // Records count from 1, as row 0 is the title row, while columns count from 0. The point
        // is in the grid widget's own coordinates, so events sent to the window need it mapped
        // first.
        const vcl::Rect r = form->dbgRights->cellRect(recNo, column);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

TEST(QtGrid, AClickSelectsTheCellAndTheWidgetShowsTheGridsDrawing) {
    MirroredGrid m;
    ASSERT_NE(m.peer, nullptr);
    QTest::mouseClick(m.grid(), Qt::LeftButton, {}, m.cellCentre(2, 1));
    EXPECT_EQ(m.form->activeControl(), m.form->dbgRights);
    EXPECT_EQ(m.form->cdsRights->recNo(), 2);
    EXPECT_EQ(m.form->dbgRights->selectedIndex(), 1);
    QCoreApplication::processEvents();  // the grid draws from the event loop
    const QImage shown = m.grid()->grab().toImage();
    // The second column is 200 wide, so a point 40 pixels right of its centre is still inside the
    // cell. The same point one row up must stay white, which shows that the highlight belongs to
    // the current cell.
    EXPECT_EQ(shown.pixelColor(m.cellCentre(2, 1) + QPoint(40, 0)), QColor(0x00, 0x78, 0xD7)) << "the focused cell";
    EXPECT_EQ(shown.pixelColor(m.cellCentre(1, 1) + QPoint(40, 0)), QColor(0xFF, 0xFF, 0xFF));
}

TEST(QtGrid, KeysEditTheCellThroughTheGrid) {
    MirroredGrid m;
    QTest::mouseClick(m.grid(), Qt::LeftButton, {}, m.cellCentre(1, 0));
    QTest::keyClick(m.grid(), Qt::Key_Insert);
    EXPECT_EQ(m.form->cdsRights->state(), vcl::DataSetState::Insert);
    // The first character typed opens the editor and becomes its text. Tab then stores "7" in the
    // field and moves on, while the record is still being inserted.
    QTest::keyClicks(m.grid(), "7");
    EXPECT_TRUE(m.peer->editor()->isVisible());
    EXPECT_EQ(m.peer->editor()->text(), "7");
    QTest::keyClick(m.grid(), Qt::Key_Tab);  // the grid's Tab moves to the next cell
    EXPECT_EQ(m.form->activeControl(), m.form->dbgRights);
    EXPECT_EQ(m.form->dbgRights->selectedIndex(), 1);
    EXPECT_EQ(m.form->cdsRights->fieldByName("CDGRUPOPER").asString(), "7");
    // One Escape drops the whole new record, though its code was already stored, so the count is
    // back at two.
    QTest::keyClick(m.grid(), Qt::Key_Escape);
    EXPECT_EQ(m.form->cdsRights->state(), vcl::DataSetState::Browse);
    EXPECT_EQ(m.form->cdsRights->recordCount(), 2);
}

TEST(QtGrid, ADoubleClickOpensTheCellEditor) {
    MirroredGrid m;
    QTest::mouseDClick(m.grid(), Qt::LeftButton, {}, m.cellCentre(2, 0));
    EXPECT_EQ(m.form->cdsRights->recNo(), 2);
    ASSERT_TRUE(m.peer->editor()->isVisible());
    EXPECT_EQ(m.peer->editor()->text(), "02");
}

TEST(QtGrid, AClickInTheOpenEditorPutsTheCaretUnderThePointer) {
    MirroredGrid m;
    QTest::mouseDClick(m.grid(), Qt::LeftButton, {}, m.cellCentre(2, 0));
    QLineEdit* editor = m.peer->editor();
    ASSERT_TRUE(editor->isVisible());
    // The click is sent to the grid, not to the editor, so the editor's position in the grid is
    // added to a point measured inside the editor. Position 1 is between the "0" and the "2".
    const QPoint between = editor->pos() + pointOf(editor, 1);
    QTest::mouseClick(m.grid(), Qt::LeftButton, {}, between);
    EXPECT_EQ(m.form->dbgRights->editorLine().caret(), 1);
    EXPECT_EQ(editor->cursorPosition(), 1);
    // Backspace takes the "0" before the caret and "5" goes in at the same place, so "02" becomes
    // "52". With the caret left at the end the result would be "05".
    QTest::keyClick(m.grid(), Qt::Key_Backspace);
    QTest::keyClicks(m.grid(), "5");
    EXPECT_EQ(m.form->dbgRights->editText(), "52");
    EXPECT_EQ(editor->text(), "52");
}

TEST(QtGrid, TheOpenEditorTakesADoubleClickOnAWordAndTheClipboardKeys) {
    MirroredGrid m;
    QTest::mouseDClick(m.grid(), Qt::LeftButton, {}, m.cellCentre(1, 1));
    // The double click opens the editor with "CANA" selected, so the typed text replaces it
    // instead of being added to it.
    QTest::keyClicks(m.grid(), "AB CD");
    QLineEdit* editor = m.peer->editor();
    ASSERT_EQ(editor->text(), "AB CD");
    // Position 4 lies between "C" and "D", so the word around it is "CD". A double click that
    // reached the grid as one on the cell could select the whole text again.
    QTest::mouseDClick(m.grid(), Qt::LeftButton, {}, editor->pos() + pointOf(editor, 4));
    ASSERT_TRUE(editor->isVisible()) << "the double click stays in the editor";
    EXPECT_EQ(editor->selectedText(), "CD");
    QTest::keyClick(m.grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(vcl::application().clipboard().text(), "CD");
    // Cutting the whole text leaves the editor empty and the clipboard with "AB CD". Two pastes in
    // a row give it twice, because the first leaves the caret behind what it put in.
    QTest::keyClick(m.grid(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m.grid(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "");
    QTest::keyClick(m.grid(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(m.grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "AB CDAB CD");
}

TEST(QtGrid, AnExceptionOfTheDrawingHandlerIsShownOnceByTheApplication) {
    MirroredGrid m;
    // The handler throws for whichever cell is drawn. The grid has several cells and is painted
    // more than once, yet the list of messages must hold exactly one entry.
    m.form->dbgRights->onDrawColumnCell = [](vcl::Component*, const vcl::Rect&, int, vcl::Column&, vcl::GridDrawState) {
        throw std::runtime_error("Falha ao desenhar a célula.");
    };
    QTest::mouseClick(m.grid(), Qt::LeftButton, {}, m.cellCentre(2, 0));
    QCoreApplication::processEvents();
    m.grid()->repaint();  // Qt's own painting replays what the grid drew
    EXPECT_EQ(m.dialogs.messagesShown(), std::vector<std::string>{"Falha ao desenhar a célula."});
}

TEST(QtGrid, TheWheelMovesBetweenTheRowsWithoutAppending) {
    MirroredGrid m;
    QTest::mouseClick(m.grid(), Qt::LeftButton, {}, m.cellCentre(1, 0));
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(m.cellCentre(1, 0)), m.grid()->mapToGlobal(QPointF(m.cellCentre(1, 0))), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m.grid(), &event);
    };
    wheel(-120);
    EXPECT_EQ(m.form->cdsRights->recNo(), 2);
    // Two notches are sent at once from the last record. The record number stays at 2 and the
    // dataset stays in Browse, whereas the Down key would append here.
    wheel(-240);
    EXPECT_EQ(m.form->cdsRights->recNo(), 2);
    EXPECT_EQ(m.form->cdsRights->state(), vcl::DataSetState::Browse) << "no row appended past the last";
    wheel(120);
    EXPECT_EQ(m.form->cdsRights->recNo(), 1);
}

TEST(QtGrid, TheCellButtonFollowsTheColumnsButtonStyle) {
    MirroredGrid m;
    vcl::Column& kind = m.form->dbgRights->column(1);
    QTest::mouseClick(m.grid(), Qt::LeftButton, {}, m.cellCentre(1, 1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m.peer->pickButton()->isVisible());
    EXPECT_FALSE(m.peer->ellipsisButton()->isVisible());

    // The timer is set before the click because its callback has to run while the list is open. It
    // takes the third entry, index 2, which is "AUPA", and closes the list so that the test can go
    // on.
    QTimer::singleShot(0, [] {
        auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(list, nullptr);
        list->actions().value(2)->trigger();
        list->close();
    });
    QTest::mouseClick(m.peer->pickButton(), Qt::LeftButton);
    EXPECT_EQ(m.form->dbgRights->editText(), "AUPA");
    QTest::keyClick(m.grid(), Qt::Key_Escape);

    // The buttons are checked straight after the style is set, with no events processed between,
    // so the peer has to follow the model at once.
    kind.setButtonStyle(vcl::ColumnButtonStyle::Ellipsis);
    EXPECT_FALSE(m.peer->pickButton()->isVisible());
    ASSERT_TRUE(m.peer->ellipsisButton()->isVisible());
    QTest::mouseClick(m.peer->ellipsisButton(), Qt::LeftButton);
    EXPECT_EQ(m.form->ellipsisClicks, 1);

    kind.setButtonStyle(vcl::ColumnButtonStyle::None);
    EXPECT_FALSE(m.peer->pickButton()->isVisible());
    EXPECT_FALSE(m.peer->ellipsisButton()->isVisible());
    // The click on the edit takes the focus from the grid. The style set afterwards would show the
    // ellipsis button if the peer looked at the column alone.
    QTest::mouseClick(m.widgets.widgetOf(m.form->edtBefore), Qt::LeftButton);
    QCoreApplication::processEvents();
    kind.setButtonStyle(vcl::ColumnButtonStyle::Ellipsis);
    EXPECT_FALSE(m.peer->ellipsisButton()->isVisible()) << "only on the grid that has the focus";
}

TEST(QtGrid, DraggingATitleBorderSetsTheColumnWidth) {
    MirroredGrid m;
    const vcl::Rect title = m.form->dbgRights->cellRect(0, 0);
    const int y = (title.top + title.bottom) / 2;
    QTest::mousePress(m.grid(), Qt::LeftButton, {}, QPoint(title.right, y));
    // The move is 30 pixels to the right with the left button held, so the first column grows from
    // 80 to 110.
    QMouseEvent move(QEvent::MouseMove, QPointF(title.right + 30, y),
                     m.grid()->mapToGlobal(QPointF(title.right + 30, y)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m.grid(), &move);
    QTest::mouseRelease(m.grid(), Qt::LeftButton, {}, QPoint(title.right + 30, y));
    EXPECT_EQ(m.form->dbgRights->column(0).width(), 110);
    EXPECT_EQ(m.form->cdsRights->recNo(), 1) << "a drag on the titles selects no cell";

    m.form->dbgRights->setOption(vcl::GridOption::ColumnResize, false);
    QTest::mousePress(m.grid(), Qt::LeftButton, {}, QPoint(m.form->dbgRights->cellRect(0, 0).right, y));
    QCoreApplication::sendEvent(m.grid(), &move);
    QTest::mouseRelease(m.grid(), Qt::LeftButton);
    EXPECT_EQ(m.form->dbgRights->column(0).width(), 110) << "without the option the border stays";
}

// What the grid's model shows: the current cell, the dataset's state and the open editor.
std::string seen(const GridForm& f) {
    // A typical result is "row 2 col 1 edit 'AB CD' caret 3". Browse adds no word, so editor text
    // without "edit" or "insert" means that the editor is open but the record has not been
    // changed.
    const vcl::DataSetState state = f.cdsRights->state();
    std::string s = "row " + std::to_string(f.cdsRights->recNo()) + " col " +
                    std::to_string(f.dbgRights->selectedIndex()) +
                    (state == vcl::DataSetState::Insert ? " insert"
                     : state == vcl::DataSetState::Edit ? " edit"
                                                        : "");
    if (f.dbgRights->cellEditorShown()) {
        const vcl::LineEditor& line = f.dbgRights->editorLine();
        s += " '" + f.dbgRights->editText() + "' caret " + std::to_string(line.caret());
        // The selection is written only when there is one, so an expected text without "sel" also
        // checks that nothing is selected.
        if (line.selLength() > 0) s += " sel " + std::to_string(line.selLength());
    }
    return s;
}

// Each key the grid's peer handles, delivered to the window, reaches its own grid entry point.
TEST(QtGrid, EachKeyReachesItsGridEntryPoint) {
    enum class Start {
        Code,
        Kind,
        Typed
    };  // on row 2's code or kind cell, or "AB CD" typed in the kind, the caret before "CD"
    struct Case {
        Start start;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* expected;
    };
    // The same key can mean two things: Left changes the column on a plain cell but moves the
    // caret in typed text. Up and Down leave the row in both cases, and with the editor open it
    // opens again on the new row. Down from row 2, the last, starts a third record.
    const Case cases[] = {
        {Start::Kind, Qt::Key_Up, {}, "row 1 col 1"},
        {Start::Kind, Qt::Key_Down, {}, "row 3 col 1 insert"},
        {Start::Kind, Qt::Key_Left, {}, "row 2 col 0"},
        {Start::Code, Qt::Key_Right, {}, "row 2 col 1"},
        {Start::Kind, Qt::Key_Home, {}, "row 2 col 0"},
        {Start::Code, Qt::Key_End, {}, "row 2 col 1"},
        {Start::Kind, Qt::Key_Insert, {}, "row 2 col 1 insert"},
        {Start::Kind, Qt::Key_Delete, Qt::ControlModifier, "row 1 col 1"},
        {Start::Kind, Qt::Key_Return, {}, "row 2 col 1 'ALTC' caret 4 sel 4"},
        {Start::Kind, Qt::Key_Enter, Qt::KeypadModifier, "row 2 col 1 'ALTC' caret 4 sel 4"},
        {Start::Kind, Qt::Key_Z, {}, "row 2 col 1 edit 'z' caret 1"},
        {Start::Typed, Qt::Key_Escape, {}, "row 2 col 1"},
        {Start::Typed, Qt::Key_Backspace, {}, "row 2 col 1 edit 'ABCD' caret 2"},
        {Start::Typed, Qt::Key_Delete, {}, "row 2 col 1 edit 'AB D' caret 3"},
        {Start::Typed, Qt::Key_Left, {}, "row 2 col 1 edit 'AB CD' caret 2"},
        {Start::Typed, Qt::Key_Right, {}, "row 2 col 1 edit 'AB CD' caret 4"},
        {Start::Typed, Qt::Key_Left, Qt::ShiftModifier, "row 2 col 1 edit 'AB CD' caret 2 sel 1"},
        {Start::Typed, Qt::Key_Right, Qt::ControlModifier, "row 2 col 1 edit 'AB CD' caret 5"},
        {Start::Typed, Qt::Key_Home, {}, "row 2 col 1 edit 'AB CD' caret 0"},
        {Start::Typed, Qt::Key_End, {}, "row 2 col 1 edit 'AB CD' caret 5"},
        {Start::Typed, Qt::Key_Up, {}, "row 1 col 1 'CANA' caret 4 sel 4"},
        {Start::Typed, Qt::Key_Down, {}, "row 3 col 1 insert '' caret 0"},
    };
    for (const Case& c : cases) {
        // A new form for each case keeps a deleted or added record from changing the row numbers
        // of the next one.
        MirroredGrid m;
        // Ctrl+Delete asks before it removes a record, so the OK is scripted in advance. With row
        // 2 gone, the current record is row 1.
        m.dialogs.answer(vcl::mrOk);
        platformClick(m.grid(), m.cellCentre(2, c.start == Start::Code ? 0 : 1));
        if (c.start == Start::Typed) {
            // Five characters leave the caret at 5 and two steps left bring it to 3, before "CD".
            // From there Backspace takes the space and gives "ABCD", while Delete takes the "C"
            // and gives "AB D".
            platformType(m.grid(), "AB CD");
            platformKey(m.grid(), Qt::Key_Left);
            platformKey(m.grid(), Qt::Key_Left);
        }
        platformKey(m.grid(), c.key, c.modifiers);
        EXPECT_EQ(seen(*m.form), c.expected) << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
}

// Clicks, double clicks and the wheel, delivered to the window, reach the grid.
TEST(QtGrid, EachMouseEventReachesItsGridEntryPoint) {
    struct Case {
        const char* what;
        std::function<void(MirroredGrid&)> act;
        const char* expected;
    };
    auto wheel = [](MirroredGrid& m, int delta) {
        // The event goes to the window, so the cell's centre is mapped from the grid to the window
        // first. Qt then finds the widget under that point itself.
        const QPoint at = m.grid()->mapTo(m.grid()->window(), m.cellCentre(1, 0));
        QWheelEvent event(QPointF(at), m.grid()->window()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(topLevelOf(m.grid()), &event);
    };
    const std::vector<Case> cases = {
        {"a click on a cell", [](MirroredGrid& m) { platformClick(m.grid(), m.cellCentre(2, 1)); }, "row 2 col 1"},
        {"a double click on a cell", [](MirroredGrid& m) { platformDoubleClick(m.grid(), m.cellCentre(2, 0)); },
         "row 2 col 0 '02' caret 2 sel 2"},
        {"a click in the open editor",
         [](MirroredGrid& m) {
             platformDoubleClick(m.grid(), m.cellCentre(2, 0));
             // The double click leaves "02" selected with the caret at 2. The click that follows
             // moves the caret to 1 and clears the selection, hence no "sel" in the expected text.
             platformClick(m.grid(), m.peer->editor()->pos() + pointOf(m.peer->editor(), 1));
         },
         "row 2 col 0 '02' caret 1"},
        {"the wheel down", [&wheel](MirroredGrid& m) { wheel(m, -120); }, "row 2 col 0"},
        {"the wheel up after it",
         [&wheel](MirroredGrid& m) {
             wheel(m, -120);
             wheel(m, 120);
         },
         "row 1 col 0"},
    };
    for (const Case& c : cases) {
        MirroredGrid m;
        // Each case starts on row 1, column 0, so the click on row 2, column 1 has to change both
        // numbers, and one notch down ends on row 2 in the same column.
        platformClick(m.grid(), m.cellCentre(1, 0));
        c.act(m);
        EXPECT_EQ(seen(*m.form), c.expected) << c.what;
    }
}

}  // namespace
