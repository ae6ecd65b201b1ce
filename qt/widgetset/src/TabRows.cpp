#include "qtws/TabRows.h"

#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace qtws {

TabRows::TabRows(QWidget* parent) : QWidget(parent) {}

int TabRows::rowHeight() const { return fontMetrics().height() + 8; }

void TabRows::setTabs(const QStringList& captions, int current, bool multiLine, int width) {
    captions_ = captions;
    current_ = current;
    // Tabs go into rows from the left; a tab that does not fit starts a new row.
    std::vector<int> rowOf(static_cast<std::size_t>(captions.size()));
    std::vector<int> widths(rowOf.size());
    // The style draws a caption inside its tab less this space, centred: a tab narrower would
    // cut the caption on both sides.
    const int padding = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this);
    int row = 0;
    int x = 0;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        widths[k] = fontMetrics().horizontalAdvance(captions[i]) + padding;
        if (multiLine && x > 0 && x + widths[k] > width) {
            ++row;
            x = 0;
        }
        rowOf[k] = row;
        x += widths[k];
    }
    rows_ = row + 1;
    // Several rows fill the width, each tab taking its share of what is left in its row.
    if (rows_ > 1) {
        for (int r = 0; r < rows_; ++r) {
            int used = 0;
            int tabs = 0;
            for (std::size_t k = 0; k < rowOf.size(); ++k)
                if (rowOf[k] == r) used += widths[k], ++tabs;
            int spare = std::max(width - used, 0);
            for (std::size_t k = 0; k < rowOf.size() && tabs > 0; ++k)
                if (rowOf[k] == r) {
                    const int share = spare / tabs--;
                    widths[k] += share;
                    spare -= share;
                }
        }
    }
    // The current tab's row is drawn last, next to the pages; the rows before it move up.
    const int currentRow =
        current >= 0 && current < captions.size() ? rowOf[static_cast<std::size_t>(current)] : rows_ - 1;
    rects_.assign(rowOf.size(), QRect());
    std::vector<int> next(static_cast<std::size_t>(rows_), 0);
    for (std::size_t k = 0; k < rowOf.size(); ++k) {
        const int shownRow = (rowOf[k] - currentRow - 1 + 2 * rows_) % rows_;
        const int left = next[static_cast<std::size_t>(rowOf[k])];
        rects_[k] = QRect(left, shownRow * rowHeight(), widths[k], rowHeight());
        next[static_cast<std::size_t>(rowOf[k])] += widths[k];
    }
    setGeometry(0, 0, width, rows_ * rowHeight());
    update();
}

QRect TabRows::tabRect(int index) const {
    return index >= 0 && index < count() ? rects_[static_cast<std::size_t>(index)] : QRect();
}

int TabRows::tabAt(QPoint point) const {
    for (int i = 0; i < count(); ++i)
        if (tabRect(i).contains(point)) return i;
    return -1;
}

void TabRows::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        option.initFrom(this);
        option.rect = tabRect(i);
        option.text = captions_[i];
        option.shape = QTabBar::RoundedNorth;
        option.position = QStyleOptionTab::Middle;
        // Tabs other than the current one start 2 pixels lower, so the current one stands out.
        if (i == current_)
            option.state |= QStyle::State_Selected;
        else
            option.rect.adjust(0, 2, 0, 0);
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }
}

void TabRows::mousePressEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0 && chosen) chosen(index);
}

}  // namespace qtws
