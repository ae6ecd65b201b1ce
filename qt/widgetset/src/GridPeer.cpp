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
#include <vcl/Form.h>

#include "qtws/Bevels.h"
#include "qtws/Conversions.h"
#include "qtws/PaintedWidget.h"

namespace qtws {
namespace {

QRect toQRect(const vcl::Rect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

const QColor gridLine(0xC0, 0xC0, 0xC0);

}  // namespace

GridPeer::GridPeer(WidgetSet& set, vcl::DBGrid& grid, QWidget* parent)
    : Peer(set, grid, new PaintedWidget(parent)),
      editor_(new QLineEdit(widget())),
      pick_(new QToolButton(widget())),
      ellipsis_(new QToolButton(widget())) {
    static_cast<PaintedWidget*>(widget())->setPaint([this](QPainter& painter, const QRect&) { paintGrid(painter); });
    for (QWidget* part : std::initializer_list<QWidget*>{editor_, pick_, ellipsis_}) {
        part->setFocusPolicy(Qt::NoFocus);
        part->hide();
    }
    editor_->setFrame(false);
    editor_->setAttribute(Qt::WA_TransparentForMouseEvents);  // clicks go to the grid's cells
    pick_->setArrowType(Qt::DownArrow);
    ellipsis_->setText(QStringLiteral("..."));
    pick_->installEventFilter(this);
    ellipsis_->installEventFilter(this);
    widget()->setMouseTracking(true);  // the resize cursor over title borders
}

vcl::DBGrid* GridPeer::grid() const { return static_cast<vcl::DBGrid*>(control()); }

void GridPeer::apply(vcl::Property property) {
    if (!grid()) return;
    switch (property) {
        case vcl::Property::Items:
        case vcl::Property::Selection:
        case vcl::Property::Text:
        case vcl::Property::Appearance:
            placeEditor();
            widget()->update();
            break;
        case vcl::Property::Focus:
            // Later: a grid being destroyed hears of its focus going after its own part is gone.
            QMetaObject::invokeMethod(this, [this] {
                if (!grid()) return;
                placeEditor();
                widget()->update();
            }, Qt::QueuedConnection);
            break;
        case vcl::Property::Bounds:
        case vcl::Property::Font:
            Peer::apply(property);
            placeEditor();
            widget()->update();
            break;
        default:
            Peer::apply(property);
    }
}

void GridPeer::paintGrid(QPainter& painter) {
    vcl::DBGrid* g = grid();
    if (!g) return;
    try {
        g->paint();
    } catch (const std::exception&) {
        // A drawing handler that fails leaves what was drawn before it.
    }
    // Beyond the rows the grid shows its own colour, as the platform paints it.
    painter.fillRect(widget()->rect(), toQColor(g->color()));
    painter.setFont(widget()->font());
    const QFontMetrics metrics(widget()->font());
    for (const vcl::CanvasOp& op : g->canvas().ops()) {
        const QRect rect = toQRect(op.rect);
        if (op.kind == vcl::CanvasOp::Kind::FillRect) {
            painter.fillRect(rect, toQColor(op.color));
            continue;
        }
        painter.save();
        painter.setClipRect(rect);
        painter.setPen(toQColor(op.color));
        painter.drawText(QPoint(op.x, op.y + metrics.ascent()), toQString(op.text));
        painter.restore();
    }
    // Titles are raised buttons; grid lines run along the cells of the shown rows.
    const vcl::GridOptions& options = g->options();
    if (options.has(vcl::GridOption::Titles))
        for (int c = 0; c < g->columnCount(); ++c) drawBevel(painter, toQRect(g->cellRect(0, c)).adjusted(0, 0, 1, 1), true);
    vcl::DataSet* data = g->dataSet();
    const int rows = data && data->active() ? std::min(g->visibleRowCount(), data->recordCount() - g->topRow() + 1) : 0;
    painter.setPen(gridLine);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < g->columnCount(); ++c) {
            const QRect cell = toQRect(g->cellRect(g->topRow() + r, c));
            if (options.has(vcl::GridOption::ColLines)) painter.drawLine(cell.topRight() + QPoint(1, 0), cell.bottomRight() + QPoint(1, 1));
            if (options.has(vcl::GridOption::RowLines)) painter.drawLine(cell.bottomLeft() + QPoint(0, 1), cell.bottomRight() + QPoint(1, 1));
        }
}

void GridPeer::placeEditor() {
    vcl::DBGrid* g = grid();
    vcl::DataSet* data = g->dataSet();
    const bool onCell = data && data->active() && !data->isEmpty() && g->columnCount() > 0 && g->focused();
    const vcl::Column* column = onCell ? &g->column(g->selectedIndex()) : nullptr;
    const bool editable = column && g->options().has(vcl::GridOption::Editing) && !column->readOnly();
    const bool withEllipsis = editable && column->buttonStyle() == vcl::ColumnButtonStyle::Ellipsis;
    const bool withPick = editable && column->buttonStyle() == vcl::ColumnButtonStyle::Auto && !column->pickList().empty();
    QRect cell = onCell ? toQRect(g->cellRect(data->recNo(), g->selectedIndex())) : QRect();
    const int button = std::min(cell.height(), 17);
    QToolButton* shownButton = withEllipsis ? ellipsis_ : withPick ? pick_ : nullptr;
    for (QToolButton* b : {ellipsis_, pick_}) b->setVisible(b == shownButton);
    if (shownButton) shownButton->setGeometry(cell.right() - button + 1, cell.top(), button, cell.height());
    editor_->setVisible(onCell && g->editorMode());
    if (editor_->isVisible()) {
        editor_->setGeometry(cell.adjusted(1, 1, shownButton ? -button : 0, 0));
        editor_->setText(toQString(g->editText()));
        editor_->setCursorPosition(static_cast<int>(editor_->text().size()));
    }
}

void GridPeer::dropDownPickList() {
    vcl::DBGrid* g = grid();
    if (!g || !pick_->isVisible()) return;
    const auto items = g->column(g->selectedIndex()).pickList();
    QMenu list(widget());
    for (std::size_t i = 0; i < items.size(); ++i) list.addAction(toQString(items[i]))->setData(static_cast<int>(i));
    int chosen = -1;
    QObject::connect(&list, &QMenu::triggered, [&chosen](QAction* action) { chosen = action->data().toInt(); });
    const QRect cell = editor_->geometry().united(pick_->geometry());
    list.setMinimumWidth(cell.width());
    list.exec(widget()->mapToGlobal(cell.bottomLeft()));
    if (chosen >= 0 && grid()) grid()->userChoosePickItem(chosen);
}

bool GridPeer::userKey(QKeyEvent& event) {
    vcl::DBGrid* g = grid();
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    switch (event.key()) {
        case Qt::Key_Up: g->userPressKey(vcl::GridKey::Up, ctrl, shift); return true;
        case Qt::Key_Down:
            if (event.modifiers() & Qt::AltModifier) dropDownPickList();
            else g->userPressKey(vcl::GridKey::Down, ctrl, shift);
            return true;
        case Qt::Key_Insert: g->userPressKey(vcl::GridKey::Insert, ctrl, shift); return true;
        case Qt::Key_Delete:
            if (ctrl) g->userPressKey(vcl::GridKey::Delete, ctrl, shift);
            return true;
        case Qt::Key_Escape: g->userPressKey(vcl::GridKey::Escape, ctrl, shift); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: g->userTypeChar(13); return true;
        case Qt::Key_Backspace: g->userTypeChar(8); return true;
        default: break;
    }
    const QString typed = event.text();
    if (!typed.isEmpty() && typed.front().isPrint()) g->userTypeText(toStdString(typed));
    return true;
}

int GridPeer::resizableBorderAt(QPoint point) const {
    const vcl::DBGrid* g = grid();
    if (!g->options().has(vcl::GridOption::ColumnResize) || !g->options().has(vcl::GridOption::Titles)) return -1;
    for (int c = 0; c < g->columnCount(); ++c) {
        const vcl::Rect title = g->cellRect(0, c);
        if (point.y() >= title.top && point.y() < title.bottom && std::abs(point.x() - title.right) <= 2) return c;
    }
    return -1;
}

bool GridPeer::dragBorder(QMouseEvent& event) {
    vcl::DBGrid* g = grid();
    const QPoint at = event.position().toPoint();
    switch (event.type()) {
        case QEvent::MouseButtonPress:
            if (event.button() != Qt::LeftButton || (resizing_ = resizableBorderAt(at)) < 0) return false;
            return true;
        case QEvent::MouseMove:
            if (resizing_ < 0) {
                widget()->setCursor(resizableBorderAt(at) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
                return false;
            }
            g->column(resizing_).setWidth(std::max(at.x() - g->cellRect(0, resizing_).left, 4));
            return true;
        case QEvent::MouseButtonRelease:
            if (resizing_ < 0) return false;
            resizing_ = -1;
            return true;
        default:
            return false;
    }
}

bool GridPeer::userMouse(QMouseEvent& event) {
    vcl::DBGrid* g = grid();
    if (dragBorder(event)) return true;
    if (event.type() == QEvent::MouseButtonDblClick && event.button() == Qt::LeftButton) {
        g->userTypeChar(13);  // opens the cell editor, as Enter does
        return true;
    }
    if (event.type() != QEvent::MouseButtonPress || event.button() != Qt::LeftButton) return true;
    vcl::DataSet* data = g->dataSet();
    const QPoint at = event.position().toPoint();
    if (data && data->active())
        for (int r = 0; r < g->visibleRowCount() && g->topRow() + r <= data->recordCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                if (toQRect(g->cellRect(g->topRow() + r, c)).contains(at)) {
                    g->userSelectCell(g->topRow() + r, c);
                    return true;
                }
    if (vcl::Form* form = g->form()) form->userFocus(*g);  // a click beside the cells only focuses
    return true;
}

bool GridPeer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && grid() && event->type() == QEvent::MouseMove)
        return dragBorder(static_cast<QMouseEvent&>(*event));
    if (watched == widget() && grid() && event->type() == QEvent::Wheel) {
        // The wheel moves between the rows there are, as Up and Down do; it appends none.
        vcl::DataSet* data = grid()->dataSet();
        const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        for (int i = 0; i < std::abs(steps) && data && data->active(); ++i) {
            if (steps < 0 && data->recNo() < data->recordCount()) grid()->userPressKey(vcl::GridKey::Down);
            else if (steps > 0 && data->recNo() > 1) grid()->userPressKey(vcl::GridKey::Up);
        }
        return true;
    }
    if ((watched == pick_ || watched == ellipsis_) && grid()) {
        if (event->type() == QEvent::MouseButtonPress) return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            if (watched == pick_) dropDownPickList();
            else grid()->userPressEditButton();
            return true;
        }
        return false;
    }
    return Peer::eventFilter(watched, event);
}

}  // namespace qtws
