/*
 * Mirrors a label control onto a QLabel. The widget is refitted whenever the caption or the bounds
 * change, so a text wider than the control is not cut off.
 */
#include "qtws/LabelPeer.h"

#include <QLabel>

#include <vcl/Label.h>

#include "qtws/Conversions.h"

namespace qtws {

LabelPeer::LabelPeer(WidgetSet& set, vcl::Label& label, QWidget* parent) : Peer(set, label, new QLabel(parent)) {
    // Captions that look like markup are shown as written.
    this->label()->setTextFormat(Qt::PlainText);
}

QLabel* LabelPeer::label() const { return static_cast<QLabel*>(widget()); }

void LabelPeer::apply(vcl::Property property) {
    if (!control()) return;
    switch (property) {
        case vcl::Property::Text:
            label()->setText(toQString(control()->caption()));
            fitText();
            break;
        case vcl::Property::Alignment:
            label()->setAlignment((toQAlignment(control()->alignment()) & ~Qt::AlignVCenter) | Qt::AlignTop);
            break;
        case vcl::Property::Bounds:
            Peer::apply(property);
            fitText();
            break;
        default: Peer::apply(property);
    }
}

// Only widens: a label 40 wide whose text wants 60 becomes 60, a wider one stays. The control's
// own bounds are not written back.
void LabelPeer::fitText() {
    const int wanted = label()->sizeHint().width();
    if (wanted > label()->width()) label()->resize(wanted, std::max(label()->height(), label()->sizeHint().height()));
}

}  // namespace qtws
