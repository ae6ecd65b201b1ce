#pragma once
// ScrollBoxPeer: a scroll area whose content holds the children and reaches as far as they do.
#include "qtws/Peer.h"

class QScrollArea;

namespace vcl {
class ScrollBox;
}

namespace qtws {

class ScrollBoxPeer : public Peer {
public:
    ScrollBoxPeer(WidgetSet& set, vcl::ScrollBox& box, QWidget* parent);
    QWidget* childArea() const override { return content_; }

protected:
    void apply(vcl::Property property) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* area() const;
    void fitContent();

    QWidget* content_;
};

}  // namespace qtws
