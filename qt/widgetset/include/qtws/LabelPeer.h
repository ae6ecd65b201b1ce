#pragma once
// LabelPeer: a label drawn on its parent's background. It grows to its text, as the platform's
// auto-sized labels do, since the installed font is not the one the layout was measured with.
#include "qtws/Peer.h"

class QLabel;

namespace vcl {
class Label;
}

namespace qtws {

class LabelPeer : public Peer {
public:
    LabelPeer(WidgetSet& set, vcl::Label& label, QWidget* parent);

protected:
    void apply(vcl::Property property) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::NoRole; }
    void fontChanged() override { fitText(); }

private:
    QLabel* label() const;
    void fitText();
};

}  // namespace qtws
