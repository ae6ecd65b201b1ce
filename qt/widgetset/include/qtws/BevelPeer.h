#pragma once
// BevelPeer: a drawn box, frame or line.
#include "qtws/Peer.h"

namespace vcl {
class Bevel;
}

namespace qtws {

class BevelPeer : public Peer {
public:
    BevelPeer(WidgetSet& set, vcl::Bevel& bevel, QWidget* parent);

protected:
    void apply(vcl::Property property) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::NoRole; }
};

}  // namespace qtws
