#pragma once
// TabRows: the tabs of a page control, wrapped into as many rows as its width needs when several
// rows are allowed (the row of the current tab lies next to the pages, as the platform draws it).
// It only draws and measures; a press on a tab is reported through the chosen callback.
#include <functional>
#include <vector>

#include <QWidget>

namespace qtws {

class TabRows : public QWidget {
public:
    explicit TabRows(QWidget* parent);

    // Lays the tabs out for the given width and resizes to the height their rows take.
    void setTabs(const QStringList& captions, int current, bool multiLine, int width);
    int count() const { return static_cast<int>(captions_.size()); }
    QString tabText(int index) const { return captions_.value(index); }
    int currentIndex() const { return current_; }
    QRect tabRect(int index) const;
    int rowCount() const { return rows_; }
    int tabAt(QPoint point) const;

    std::function<void(int index)> chosen;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int rowHeight() const;

    QStringList captions_;
    std::vector<QRect> rects_;
    int current_ = -1;
    int rows_ = 1;
};

}  // namespace qtws
