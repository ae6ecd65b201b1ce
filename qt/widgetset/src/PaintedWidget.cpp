/*
 * Hands each repaint to a replaceable paint function, if one is set.
 */
#include "qtws/PaintedWidget.h"

#include <QPainter>

namespace qtws {

void PaintedWidget::paintEvent(QPaintEvent*) {
    if (!paint_) return;
    QPainter painter(this);
    paint_(painter, rect());
}

}  // namespace qtws
