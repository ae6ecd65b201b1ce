/*
 * Shows a data grid as one painted widget, with a line edit and two buttons laid over the current
 * cell when the grid asks for them. The grid draws into its own canvas from a queued call, and
 * Qt's paint event only replays the operations recorded there. Property changes lead to that
 * queued call, which also places the cell editor again. Keys, clicks, drags and the wheel go to
 * the grid's user entry points. The line edit is for display: the grid's widget receives the
 * clicks over it and works out the character meant.
 */
#include "qtws/GridPeer.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>

#include <vcl/data/DBGrid.h>
#include <vcl/data/DataSet.h>
#include <vcl/data/Field.h>

#include "qtws/Bevels.h"
#include "qtws/Conversions.h"
#include "qtws/LineMirror.h"
#include "qtws/PaintedWidget.h"

namespace qtws {
namespace {

// The library's right and bottom lie just outside the rectangle, while the corners given to QRect
// lie inside it: 0, 0, 10, 5 becomes the corners (0, 0) and (9, 4), 10 wide and 5 high.
QRect toQRect(const vcl::Rect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// A small filled triangle centred in the rectangle, pointing the way of the arrow.
void drawArrow(QPainter& painter, const QRect& rect, vcl::ArrowDirection direction, const QColor& color) {
    // Half the triangle's base is a quarter of the shorter side, but at least 2. In a 16 by 16
    // rectangle that is 4, so the base is 8 long and the tip stands 4 away from it.
    const int half = std::max(std::min(rect.width(), rect.height()) / 4, 2);
    const QPointF c = QRectF(rect).center();
    QPolygonF triangle;
    switch (direction) {
        case vcl::ArrowDirection::Up:
            triangle << c + QPointF(-half, half / 2.0) << c + QPointF(half, half / 2.0) << c + QPointF(0, -half / 2.0);
            break;
        case vcl::ArrowDirection::Down:
            triangle << c + QPointF(-half, -half / 2.0) << c + QPointF(half, -half / 2.0) << c + QPointF(0, half / 2.0);
            break;
        case vcl::ArrowDirection::Left:
            triangle << c + QPointF(half / 2.0, -half) << c + QPointF(half / 2.0, half) << c + QPointF(-half / 2.0, 0);
            break;
        case vcl::ArrowDirection::Right:
            triangle << c + QPointF(-half / 2.0, -half) << c + QPointF(-half / 2.0, half) << c + QPointF(half / 2.0, 0);
            break;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(triangle);
    painter.restore();
}

// Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V go to the open cell editor; false for other keys.
bool clipboardKey(vcl::DBGrid& grid, const QKeyEvent& event) {
    if (event.matches(QKeySequence::SelectAll))
        grid.userSelectAllInEditor();
    else if (event.matches(QKeySequence::Copy))
        grid.userCopy();
    else if (event.matches(QKeySequence::Cut))
        grid.userCut();
    else if (event.matches(QKeySequence::Paste))
        grid.userPaste();
    else
        return false;
    return true;
}

}  // namespace

// The base is built first, so widget() already gives the painted widget here. As their Qt parent
// it deletes the three parts with itself.
GridPeer::GridPeer(WidgetSet& set, vcl::DBGrid& grid, QWidget* parent)
    : Peer(set, grid, new PaintedWidget(parent)),
      editor_(new QLineEdit(widget())),
      pick_(new QToolButton(widget())),
      ellipsis_(new QToolButton(widget())) {
    static_cast<PaintedWidget*>(widget())->setPaint([this](QPainter& painter, const QRect&) { paintGrid(painter); });
    for (QWidget* part : std::initializer_list<QWidget*>{editor_, pick_, ellipsis_}) {
        // A click on a button must not take the keyboard focus away from the grid.
        part->setFocusPolicy(Qt::NoFocus);
        part->hide();
    }
    editor_->setFrame(false);
    editor_->setAttribute(Qt::WA_TransparentForMouseEvents);  // clicks go to the grid's cells
    pick_->setArrowType(Qt::DownArrow);
    ellipsis_->setText(QStringLiteral("..."));
    // The buttons are widgets of their own, so their mouse events do not pass through the grid
    // widget's filter; eventFilter tells them apart by the watched object.
    pick_->installEventFilter(this);
    ellipsis_->installEventFilter(this);
    widget()->setMouseTracking(true);  // the resize cursor over title borders
    redrawLater();
}

vcl::DBGrid* GridPeer::grid() const { return static_cast<vcl::DBGrid*>(control()); }

void GridPeer::apply(vcl::Property property) {
    if (!grid()) return;
    switch (property) {
        case vcl::Property::Items:
        case vcl::Property::Selection:
        case vcl::Property::Text:
        case vcl::Property::Appearance: placeEditor(); break;
        case vcl::Property::Focus:
            break;  // placed with the drawing: a grid being destroyed hears of its focus going after its part is gone
        case vcl::Property::Bounds:
        case vcl::Property::Font:
            // The base class goes first, so that the editor is placed over the widget with its new
            // bounds or font.
            Peer::apply(property);
            placeEditor();
            break;
        default: Peer::apply(property);
    }
    redrawLater();
}

// The grid draws from the event loop, as a posted paint message would: neither in the middle of
// the change that asked for it nor inside Qt's paint event, where the window of a drawing
// handler's error could not open.
void GridPeer::redrawLater() {
    // Several changes before the event loop runs again share one drawing.
    if (redrawPending_) return;
    redrawPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the drawing, so that a change made while the grid paints queues
            // another one instead of being dropped.
            redrawPending_ = false;
            // The control may have been destroyed since the call was queued. If the peer itself is
            // gone, Qt drops the call, because the peer is its context object.
            if (!grid()) return;
            // The order matters: paint() records the canvas, the editor is then placed to match
            // it, and update() asks Qt for the paint event that replays the record.
            grid()->paint();
            placeEditor();
            widget()->update();
        },
        Qt::QueuedConnection);
}

void GridPeer::paintGrid(QPainter& painter) {
    vcl::DBGrid* g = grid();
    if (!g) return;
    // Beyond the rows the grid shows its own colour, as the platform paints it.
    painter.fillRect(widget()->rect(), toQColor(g->color()));
    painter.setFont(widget()->font());
    const QFontMetrics metrics(widget()->font());
    // Replayed in the order recorded, since later operations cover earlier ones. Nothing here
    // changes the grid, so Qt may repaint as often as it likes between two drawings.
    for (const vcl::CanvasOp& op : g->canvas().ops()) {
        const QRect rect = toQRect(op.rect);
        switch (op.kind) {
            case vcl::CanvasOp::Kind::FillRect: painter.fillRect(rect, toQColor(op.color)); break;
            // The frame is drawn one pixel larger to the right and below than the recorded
            // rectangle: 20 by 16 becomes 21 by 17.
            case vcl::CanvasOp::Kind::RaisedFrame: drawBevel(painter, rect.adjusted(0, 0, 1, 1), true); break;
            case vcl::CanvasOp::Kind::Arrow: drawArrow(painter, rect, op.arrow, toQColor(op.color)); break;
            case vcl::CanvasOp::Kind::TextRect:
                painter.save();
                // The clip keeps long text inside its cell; restore() lifts it again for the next
                // operation.
                painter.setClipRect(rect);
                painter.setPen(toQColor(op.color));
                // Qt places text by its baseline, while op.y is the top of the line: with y 4 and
                // an ascent of 10 the baseline is at 14.
                painter.drawText(QPoint(op.x, op.y + metrics.ascent()), toQString(op.text));
                painter.restore();
                break;
        }
    }
}

// Brings the editor and the buttons in line with the grid's current cell. It does not test for a
// destroyed grid itself, so callers must do so first, as apply and redrawLater do.
void GridPeer::placeEditor() {
    vcl::DBGrid* g = grid();
    const vcl::CellButton cellButton = g->cellButton();
    QToolButton* shownButton = cellButton == vcl::CellButton::Ellipsis   ? ellipsis_
                               : cellButton == vcl::CellButton::PickList ? pick_
                                                                         : nullptr;
    // The current cell is looked up only if an editor or a button is to be shown; otherwise the
    // data set is not asked for its record number.
    const bool withEditor = g->cellEditorShown();
    // A cell partly under a scroll bar shows its editor and button up to the bar.
    const QRect cell =
        shownButton || withEditor
            ? toQRect(g->cellRect(g->dataSet()->recNo(), g->selectedIndex())).intersected(toQRect(g->cellArea()))
            : QRect();
    // The button is 17 pixels wide, or as wide as the cell is high in lower rows: a height of 14
    // gives 14.
    const int button = std::min(cell.height(), 17);
    for (QToolButton* b : {ellipsis_, pick_}) b->setVisible(b == shownButton);
    // right() is the last pixel inside the cell, hence the 1 added: for a cell covering x 100 to
    // 179 and a button of 17, the button covers 163 to 179.
    if (shownButton) shownButton->setGeometry(cell.right() - button + 1, cell.top(), button, cell.height());
    editor_->setVisible(withEditor);
    if (editor_->isVisible()) {
        // Leaves one pixel free at the left and top, and the button's width at the right. In a
        // cell covering x 100 to 179 with a button of 17, the editor covers 101 to 162 and ends
        // where the button begins.
        editor_->setGeometry(cell.adjusted(1, 1, shownButton ? -button : 0, 0));
        // The text has to be there before showLine, which sets the caret and selection on the text
        // already shown.
        editor_->setText(toQString(g->editText()));
        showLine(*editor_, g->editorLine());
    }
}

void GridPeer::dropDownPickList() {
    vcl::DBGrid* g = grid();
    // Alt+Down comes here whatever the cell is, so a cell without a pick list is turned away.
    if (!g || g->cellButton() != vcl::CellButton::PickList) return;
    const auto items = g->column(g->selectedIndex()).pickList();
    QMenu list(widget());
    // Each action carries its index, so the choice is not looked up by caption and equal captions
    // stay distinct.
    for (std::size_t i = 0; i < items.size(); ++i) list.addAction(toQString(items[i]))->setData(static_cast<int>(i));
    // Stays -1 when the menu is closed without a choice, and the grid is then left alone.
    int chosen = -1;
    QObject::connect(&list, &QMenu::triggered, [&chosen](QAction* action) { chosen = action->data().toInt(); });
    const QRect cell = editor_->geometry().united(pick_->geometry());
    list.setMinimumWidth(cell.width());
    list.exec(widget()->mapToGlobal(cell.bottomLeft()));
    // exec() ran an event loop of its own in which the grid may have been destroyed, so the
    // control is asked for again instead of using g.
    if (chosen >= 0 && grid()) grid()->userChoosePickItem(chosen);
}

bool GridPeer::userKey(QKeyEvent& event) {
    vcl::DBGrid* g = grid();
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    // This must come before the switch: where the platform has Shift+Delete for cut and
    // Shift+Insert for paste, they would otherwise reach the grid as plain Delete and Insert keys.
    if (clipboardKey(*g, event)) return true;
    switch (event.key()) {
        case Qt::Key_Up: g->userPressKey(vcl::GridKey::Up, ctrl, shift); return true;
        case Qt::Key_Down:
            if (event.modifiers() & Qt::AltModifier)
                dropDownPickList();
            else
                g->userPressKey(vcl::GridKey::Down, ctrl, shift);
            return true;
        case Qt::Key_Insert: g->userPressKey(vcl::GridKey::Insert, ctrl, shift); return true;
        case Qt::Key_Delete: g->userPressKey(vcl::GridKey::Delete, ctrl, shift); return true;
        case Qt::Key_Left: g->userPressKey(vcl::GridKey::Left, ctrl, shift); return true;
        case Qt::Key_Right: g->userPressKey(vcl::GridKey::Right, ctrl, shift); return true;
        case Qt::Key_Home: g->userPressKey(vcl::GridKey::Home, ctrl, shift); return true;
        case Qt::Key_End: g->userPressKey(vcl::GridKey::End, ctrl, shift); return true;
        case Qt::Key_Escape: g->userPressKey(vcl::GridKey::Escape, ctrl, shift); return true;
        // Enter and Backspace are passed as the characters 13 and 8, unlike Escape, which is a
        // grid key.
        case Qt::Key_Return:
        case Qt::Key_Enter: g->userTypeChar(13); return true;
        case Qt::Key_Backspace: g->userTypeChar(8); return true;
        default: break;
    }
    const QString typed = event.text();
    // Only text that begins with a printable character is typed; the other keys are consumed
    // without effect.
    if (!typed.isEmpty() && typed.front().isPrint()) g->userTypeText(toStdString(typed));
    return true;
}

// Follows the drag of a column border from press to release and returns true for the events that
// belong to it. resizing_ holds the border's index during the drag and is negative otherwise.
bool GridPeer::dragBorder(QMouseEvent& event) {
    vcl::DBGrid* g = grid();
    const QPoint at = event.position().toPoint();
    switch (event.type()) {
        case QEvent::MouseButtonPress:
            // The press stores the border under the pointer. Away from a border the result is
            // negative, and the press is left to userMouse as an ordinary click.
            if (event.button() != Qt::LeftButton || (resizing_ = g->columnBorderAt(at.x(), at.y())) < 0) return false;
            return true;
        case QEvent::MouseMove:
            if (resizing_ < 0) {
                // With no drag under way, a move only sets the cursor that shows where a border
                // can be taken hold of.
                widget()->setCursor(g->columnBorderAt(at.x(), at.y()) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
                return false;
            }
            g->userDragColumnBorder(resizing_, at.x());
            return true;
        case QEvent::MouseButtonRelease:
            if (resizing_ < 0) return false;
            resizing_ = -1;
            return true;
        default: return false;
    }
}

bool GridPeer::userMouse(QMouseEvent& event) {
    // The border drag is asked first, so a press on a column border does not also click the title
    // under it. Events of other buttons are consumed here.
    if (dragBorder(event) || event.button() != Qt::LeftButton) return true;
    const QPoint at = event.position().toPoint();
    // Each left release that did not end a border drag is reported, wherever the pointer is, so
    // that the grid can end what the press began.
    if (event.type() == QEvent::MouseButtonRelease) grid()->userReleaseMouse();
    const bool inEditor = editor_->isVisible() && editor_->geometry().contains(at);
    // characterAt measures within the line edit, so the point is moved into its coordinates: with
    // the editor at x 101, a click at x 130 is asked for as 29.
    const int character = inEditor ? characterAt(*editor_, at - editor_->pos()) : 0;
    switch (event.type()) {
        case QEvent::MouseButtonPress:
            if (inEditor)
                grid()->userClickEditorAt(character, event.modifiers() & Qt::ShiftModifier);
            else
                grid()->userClickAt(at.x(), at.y());
            break;
        case QEvent::MouseButtonDblClick:
            if (inEditor)
                grid()->userDoubleClickEditorAt(character);
            else
                grid()->userDoubleClickAt(at.x(), at.y());
            break;
        default: break;
    }
    return true;
}

bool GridPeer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && grid() && event->type() == QEvent::MouseMove) {
        auto& move = static_cast<QMouseEvent&>(*event);
        // A scroll bar thumb being dragged takes the moves first. Otherwise dragBorder decides,
        // and its false lets the event go on to the widget.
        if (!grid()->draggingThumb()) return dragBorder(move);
        grid()->userDragTo(move.position().toPoint().x(), move.position().toPoint().y());
        return true;
    }
    if (watched == widget() && grid() && event->type() == QEvent::Wheel) {
        // Qt counts 120 for one notch of an ordinary wheel and is positive when it turns away from
        // the user: 240 gives 2, -120 gives -1.
        grid()->userWheel(static_cast<QWheelEvent*>(event)->angleDelta().y() / 120);
        return true;
    }
    if ((watched == pick_ || watched == ellipsis_) && grid()) {
        // The press is consumed so that the tool button does not handle it itself; the action
        // follows on release.
        if (event->type() == QEvent::MouseButtonPress) return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            if (watched == pick_)
                dropDownPickList();
            else
                grid()->userPressEditButton();
            return true;
        }
        return false;
    }
    return Peer::eventFilter(watched, event);
}

}  // namespace qtws
