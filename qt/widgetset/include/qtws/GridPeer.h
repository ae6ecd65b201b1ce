#pragma once
// GridPeer: a bound grid drawn from the grid's own drawing records: the grid paints its titles
// and rows (and its cell-drawing event paints over them) onto its canvas, and the peer replays
// the canvas with Qt, adding the grid lines. A click on a cell, the keys and the typed text go to
// the grid's entry points. Over the selected cell the peer shows the open cell editor with the
// grid's editor text, the drop-down of a column's pick list and the ellipsis button of a column
// that has one; which of them shows is what the grid's state says. With column resizing on, a
// drag of a title's right border sets the column's width. The wheel moves between the rows as Up
// and Down do, without appending one.
#include "qtws/Peer.h"

class QLineEdit;
class QToolButton;

namespace vcl {
class DBGrid;
}

namespace qtws {

class GridPeer : public Peer {
public:
    GridPeer(WidgetSet& set, vcl::DBGrid& grid, QWidget* parent);

    vcl::DBGrid* grid() const;
    // The cell editor, the pick-list drop-down button and the ellipsis button; hidden when the
    // grid's state offers none.
    QLineEdit* editor() const { return editor_; }
    QToolButton* pickButton() const { return pick_; }
    QToolButton* ellipsisButton() const { return ellipsis_; }
    // Shows the pick list of the selected column under its cell; the chosen entry goes to the grid.
    void dropDownPickList();
    // Replays the grid's drawing onto the painter.
    void paintGrid(QPainter& painter);

protected:
    void apply(vcl::Property property) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    bool userKey(QKeyEvent& event) override;
    bool userMouse(QMouseEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeEditor();
    // The title border under the point whose column can be resized by dragging it, or -1.
    int resizableBorderAt(QPoint point) const;
    bool dragBorder(QMouseEvent& event);

    QLineEdit* editor_;
    QToolButton* pick_;
    QToolButton* ellipsis_;
    int resizing_ = -1;  // the column whose width a drag of its title border sets
};

}  // namespace qtws
