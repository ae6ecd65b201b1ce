/*
 * Shows a bevel as a painted widget that lets mouse events through. A change of Appearance reads
 * shape and style from the control and hands PaintedWidget a new paint function, which draws with
 * the helpers of Bevels.h. Other properties go to Peer.
 */
#include "qtws/BevelPeer.h"

#include <QPainter>

#include <vcl/Bevel.h>

#include "qtws/Bevels.h"
#include "qtws/PaintedWidget.h"

namespace qtws {

BevelPeer::BevelPeer(WidgetSet& set, vcl::Bevel& bevel, QWidget* parent) : Peer(set, bevel, new PaintedWidget(parent)) {
    widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BevelPeer::apply(vcl::Property property) {
    if (!control()) return;
    if (property != vcl::Property::Appearance) {
        Peer::apply(property);
        return;
    }
    const auto& bevel = static_cast<const vcl::Bevel&>(*control());
    const vcl::BevelShape shape = bevel.shape();
    const bool raised = bevel.style() == vcl::BevelStyle::Raised;
    // The lambda holds copies of shape and raised, so painting never has to reach for the control,
    // which may be gone by then.
    static_cast<PaintedWidget*>(widget())->setPaint([=](QPainter& painter, const QRect& r) {
        switch (shape) {
            case vcl::BevelShape::Box: drawBevel(painter, r, raised); break;
            case vcl::BevelShape::Frame:
                drawBevel(painter, r, raised);
                // The opposite bevel one pixel further in makes the edge a ridge when raised and a
                // groove otherwise.
                drawBevel(painter, r.adjusted(1, 1, -1, -1), !raised);
                break;
            case vcl::BevelShape::TopLine: drawBevelLine(painter, r, Edge::Top, raised); break;
            case vcl::BevelShape::BottomLine: drawBevelLine(painter, r, Edge::Bottom, raised); break;
            case vcl::BevelShape::LeftLine: drawBevelLine(painter, r, Edge::Left, raised); break;
            case vcl::BevelShape::RightLine: drawBevelLine(painter, r, Edge::Right, raised); break;
            case vcl::BevelShape::Spacer: break;
        }
    });
}

}  // namespace qtws
