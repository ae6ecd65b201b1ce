#include "qtws/GroupBoxPeer.h"

#include <QPainter>

#include <vcl/GroupBox.h>

#include "qtws/Bevels.h"
#include "qtws/Conversions.h"
#include "qtws/PaintedWidget.h"

namespace qtws {

GroupBoxPeer::GroupBoxPeer(WidgetSet& set, vcl::GroupBox& group, QWidget* parent)
    : Peer(set, group, new PaintedWidget(parent)) {}

void GroupBoxPeer::apply(vcl::Property property) {
    if (!control()) return;
    Peer::apply(property);
    if (property == vcl::Property::Text) applyFrame();
}

void GroupBoxPeer::applyFrame() {
    if (!control()) return;
    auto* box = static_cast<PaintedWidget*>(widget());
    const QString caption = toQString(control()->caption());
    // Children aligned in the group stay inside the frame and below the caption.
    const int captionHeight = QFontMetrics(box->font()).height();
    static_cast<vcl::GroupBox*>(control())->setPlatformInsets({2, captionHeight + 2, 2, 2});
    // The platform's look: an etched frame from half the caption's height down, the caption
    // standing on its top line; the children keep the group's own coordinates.
    box->setPaint([box, caption](QPainter& painter, const QRect& area) {
        const QFontMetrics metrics(box->font());
        const QRect frame = area.adjusted(0, metrics.height() / 2, 0, 0);
        drawBevel(painter, frame.adjusted(1, 1, 0, 0), true);
        drawBevel(painter, frame.adjusted(0, 0, -1, -1), false);
        if (caption.isEmpty()) return;
        const QRect text(8, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
        painter.fillRect(text, box->palette().color(QPalette::Window));
        painter.setPen(box->palette().color(QPalette::WindowText));
        painter.drawText(text, Qt::AlignCenter, caption);
    });
}

}  // namespace qtws
