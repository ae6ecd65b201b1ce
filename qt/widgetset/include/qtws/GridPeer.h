#pragma once
// GridPeer: a bound grid drawn from the grid's own drawing records: the grid paints its titles
// and rows (and its cell-drawing event paints over them) onto its canvas from the event loop after
// each change (its scroll bars too), and the peer replays the canvas with Qt, adding the grid
// lines inside the bars. Clicks, double clicks, the wheel, a drag of a title border or of a
// scroll bar's thumb, the keys and the typed text go to the grid's entry points with the point
// where they happened; the grid decides what they do. Over the selected
// cell the peer shows the cell editor with the grid's editor text and the button the grid says
// the cell shows (the pick list's drop-down or the ellipsis).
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
    // Replays the grid's last drawing onto the painter.
    void paintGrid(QPainter& painter);

protected:
    void apply(vcl::Property property) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    bool userKey(QKeyEvent& event) override;
    bool userMouse(QMouseEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeEditor();
    // Has the grid draw its canvas once the event loop runs, then shows it.
    void redrawLater();
    bool dragBorder(QMouseEvent& event);

    QLineEdit* editor_;
    QToolButton* pick_;
    QToolButton* ellipsis_;
    int resizing_ = -1;  // the column whose width a drag of its title border sets
    bool redrawPending_ = false;
};

}  // namespace qtws
