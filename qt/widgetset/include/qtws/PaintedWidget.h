#pragma once
// A widget whose painting is a function: the peers of drawn controls (panels, bevels) use it.
#include <functional>

#include <QWidget>

namespace qtws {

class PaintedWidget : public QWidget {
public:
    using Paint = std::function<void(QPainter&, const QRect&)>;
    explicit PaintedWidget(QWidget* parent) : QWidget(parent) {}
    void setPaint(Paint paint) {
        paint_ = std::move(paint);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Paint paint_;
};

}  // namespace qtws
