/*
 * Lets the base edit apply each property, then replaces the tooltip with NomeDia's text when no
 * hint is to be shown.
 */
#include "DateEditPeer.h"

#include <QWidget>

#include <host/forms/DBDateEditPlus.h>
#include <qtws/Conversions.h>

namespace qthost {

DateEditPeer::DateEditPeer(qtws::WidgetSet& set, host::TDBDateEditPlus& box, QWidget* parent)
    : qtws::EditPeer(set, box, parent) {}

void DateEditPeer::apply(vcl::Property property) {
    qtws::EditPeer::apply(property);
    const auto* box = static_cast<const host::TDBDateEditPlus*>(control());
    if (!box || (property != vcl::Property::Text && property != vcl::Property::Hint)) return;
    // This must follow the base call, which would overwrite the tooltip; a hint switched off
    // counts as none.
    if (!box->showHint() || box->hint().empty()) widget()->setToolTip(qtws::toQString(box->NomeDia()));
}

}  // namespace qthost
