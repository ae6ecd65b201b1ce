#pragma once
// DateEditPeer: the host's bound date box, an edit that also names the weekday of the shown date
// (its NomeSemana names) in its tooltip, unless the box has a hint of its own.
#include <qtws/EditPeer.h>

namespace host {
class TDBDateEditPlus;
}

namespace qthost {

class DateEditPeer : public qtws::EditPeer {
public:
    DateEditPeer(qtws::WidgetSet& set, host::TDBDateEditPlus& box, QWidget* parent);

protected:
    void apply(vcl::Property property) override;
};

}  // namespace qthost
