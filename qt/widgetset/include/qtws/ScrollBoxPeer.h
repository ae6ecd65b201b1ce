#pragma once
// ScrollBoxPeer: a frame holding the children where the scroll box puts them, with its scroll
// bars over them (ScrollBars); the border is the box's client inset.
#include "qtws/Peer.h"

class QFrame;

namespace vcl {
class ScrollBox;
}

namespace qtws {

class ScrollBars;

class ScrollBoxPeer : public Peer {
public:
    ScrollBoxPeer(WidgetSet& set, vcl::ScrollBox& box, QWidget* parent);
    ScrollBars& scrollBars() const { return *bars_; }

protected:
    void apply(vcl::Property property) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* frame() const;

    ScrollBars* bars_;
};

}  // namespace qtws
