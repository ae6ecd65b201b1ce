#pragma once
// ContainerPeer: a plain windowed control (or one of a kind without a peer of its own) as a
// widget its children are placed in.
#include "qtws/Peer.h"

namespace vcl {
class WinControl;
}

namespace qtws {

class ContainerPeer : public Peer {
public:
    ContainerPeer(WidgetSet& set, vcl::WinControl& control, QWidget* parent);
};

}  // namespace qtws
