/*
 * Mirrors a check box in a QCheckBox. The control owns the state: apply copies caption and state
 * to the widget, and Space goes to the control as userClick. userKey leaves the widget's mark
 * alone; it follows when Checked is applied.
 */
#include "qtws/CheckBoxPeer.h"

#include <QCheckBox>
#include <QKeyEvent>

#include <vcl/CheckBox.h>

#include "qtws/Conversions.h"

namespace qtws {

CheckBoxPeer::CheckBoxPeer(WidgetSet& set, vcl::CheckBox& box, QWidget* parent)
    : Peer(set, box, new QCheckBox(parent)) {
    // Grayed is shown as Qt::PartiallyChecked, the third state of a tristate box.
    check()->setTristate(true);
}

vcl::CheckBox* CheckBoxPeer::box() const { return static_cast<vcl::CheckBox*>(control()); }

QCheckBox* CheckBoxPeer::check() const { return static_cast<QCheckBox*>(widget()); }

void CheckBoxPeer::apply(vcl::Property property) {
    vcl::CheckBox* b = box();
    if (!b) return;
    switch (property) {
        case vcl::Property::Text: check()->setText(toQString(b->caption())); break;
        case vcl::Property::Checked:
            switch (b->state()) {
                case vcl::CheckBoxState::Unchecked: check()->setCheckState(Qt::Unchecked); break;
                case vcl::CheckBoxState::Checked: check()->setCheckState(Qt::Checked); break;
                case vcl::CheckBoxState::Grayed: check()->setCheckState(Qt::PartiallyChecked); break;
            }
            break;
        default: Peer::apply(property);
    }
}

bool CheckBoxPeer::userKey(QKeyEvent& event) {
    // A held Space clicks once, since its repeats are skipped.
    if (event.key() == Qt::Key_Space && !event.isAutoRepeat()) box()->userClick();
    return true;
}

}  // namespace qtws
