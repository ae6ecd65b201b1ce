#pragma once
// GroupBoxPeer: a frame with its caption; children sit at the group's own coordinates.
#include "qtws/Peer.h"

namespace vcl {
class GroupBox;
}

namespace qtws {

class GroupBoxPeer : public Peer {
public:
    GroupBoxPeer(WidgetSet& set, vcl::GroupBox& group, QWidget* parent);

protected:
    void apply(vcl::Property property) override;
};

}  // namespace qtws
