/*
 * Mirrors a panel by painting its bevels, border and caption on a PaintedWidget. A change of look
 * or text installs a new paint function; other properties take the common path.
 */
#include "qtws/PanelPeer.h"

#include <QPainter>

#include <vcl/Panel.h>

#include "qtws/Bevels.h"
#include "qtws/Conversions.h"
#include "qtws/PaintedWidget.h"

namespace qtws {

PanelPeer::PanelPeer(WidgetSet& set, vcl::Panel& panel, QWidget* parent)
    : Peer(set, panel, new PaintedWidget(parent)) {}

void PanelPeer::apply(vcl::Property property) {
    if (!control()) return;
    switch (property) {
        case vcl::Property::Appearance:
        case vcl::Property::Text: repaintLook(); break;
        default: Peer::apply(property);
    }
}

// The paint function runs later and keeps copies of the values, so it never reads the control, but
// each change needs a new one.
void PanelPeer::repaintLook() {
    const auto& panel = static_cast<const vcl::Panel&>(*control());
    const vcl::BevelCut outer = panel.bevelOuter();
    const vcl::BevelCut inner = panel.bevelInner();
    const int bevel = panel.bevelWidth();
    const int border = panel.borderWidth();
    const QString caption = toQString(panel.caption());
    static_cast<PaintedWidget*>(widget())->setPaint([=](QPainter& painter, const QRect& area) {
        QRect r = area;
        if (outer != vcl::BevelCut::None) {
            drawBevel(painter, r, outer == vcl::BevelCut::Raised, bevel);
            r.adjust(bevel, bevel, -bevel, -bevel);
        }
        // With bevel 2 and border 3, an area of 100 by 50 leaves 90 by 40 for the inner bevel. The
        // caption is centred in the full area instead.
        r.adjust(border, border, -border, -border);
        if (inner != vcl::BevelCut::None) drawBevel(painter, r, inner == vcl::BevelCut::Raised, bevel);
        if (!caption.isEmpty()) painter.drawText(area, Qt::AlignCenter, caption);
    });
}

}  // namespace qtws
