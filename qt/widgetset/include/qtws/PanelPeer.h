#pragma once
// PanelPeer: a panel with its outer and inner bevels and its centred caption.
#include "qtws/Peer.h"

namespace vcl {
class Panel;
}

namespace qtws {

class PanelPeer : public Peer {
public:
    PanelPeer(WidgetSet& set, vcl::Panel& panel, QWidget* parent);

protected:
    void apply(vcl::Property property) override;

private:
    void repaintLook();
};

}  // namespace qtws
