#pragma once
// GroupBoxPeer: a frame with its caption; children sit at the group's own coordinates, and those
// aligned in it inside the frame, below the caption (reported to the group as the room the frame takes).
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
    void fontChanged() override { applyFrame(); }

private:
    void applyFrame();
};

}  // namespace qtws
