#pragma once
// CheckBoxPeer: a check box with its three states (the undetermined one as Qt's partial state).
// A click or the space bar goes to the box's click entry point, which decides the next state.
#include "qtws/Peer.h"

class QCheckBox;

namespace vcl {
class CheckBox;
}

namespace qtws {

class CheckBoxPeer : public Peer {
public:
    CheckBoxPeer(WidgetSet& set, vcl::CheckBox& box, QWidget* parent);

protected:
    void apply(vcl::Property property) override;
    bool userKey(QKeyEvent& event) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::NoRole; }

private:
    vcl::CheckBox* box() const;
    QCheckBox* check() const;
};

}  // namespace qtws
