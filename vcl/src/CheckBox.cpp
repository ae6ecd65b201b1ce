/*
 * Changes of state meet in setState, which stores the state, notifies and then calls click, so
 * setting Checked from code clicks too, while setting the current state does nothing.
 */
#include "vcl/CheckBox.h"

namespace vcl {

CheckBox::CheckBox(Component* owner) : WinControl(owner) { setTabStop(true); }

void CheckBox::setState(CheckBoxState state) {
    if (state == state_) return;
    state_ = state;
    notify(Property::Checked);
    click();
}

void CheckBox::setChecked(bool checked) { setState(checked ? CheckBoxState::Checked : CheckBoxState::Unchecked); }

void CheckBox::toggle() {
    switch (state_) {
        // With grayed allowed the cycle runs Unchecked, Grayed, Checked and back.
        case CheckBoxState::Unchecked: setState(allowGrayed_ ? CheckBoxState::Grayed : CheckBoxState::Checked); break;
        case CheckBoxState::Checked: setState(CheckBoxState::Unchecked); break;
        case CheckBoxState::Grayed: setState(CheckBoxState::Checked); break;
    }
}

}  // namespace vcl
