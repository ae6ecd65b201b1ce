#include "qtws/GroupBoxPeer.h"

#include <QGroupBox>

#include <vcl/GroupBox.h>

#include "qtws/Conversions.h"

namespace qtws {

GroupBoxPeer::GroupBoxPeer(WidgetSet& set, vcl::GroupBox& group, QWidget* parent)
    : Peer(set, group, new QGroupBox(parent)) {}

void GroupBoxPeer::apply(vcl::Property property) {
    if (!control()) return;
    if (property == vcl::Property::Text)
        static_cast<QGroupBox*>(widget())->setTitle(toQString(control()->caption()));
    else
        Peer::apply(property);
}

}  // namespace qtws
