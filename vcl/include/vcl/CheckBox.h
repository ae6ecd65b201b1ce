#pragma once
// CheckBox: a box with a caption and the states unchecked, checked and undetermined (grayed).
// Every change of the state runs OnClick, whether the user or the code made it, as on the
// original platform. A user's click moves unchecked to checked (or to grayed when allowGrayed),
// checked to unchecked, and grayed to checked.
#include "vcl/WinControl.h"

namespace vcl {

enum class CheckBoxState { Unchecked, Checked, Grayed };

class CheckBox : public WinControl {
public:
    explicit CheckBox(Component* owner);

    CheckBoxState state() const { return state_; }
    void setState(CheckBoxState state);
    bool checked() const { return state_ == CheckBoxState::Checked; }
    void setChecked(bool checked);
    bool allowGrayed() const { return allowGrayed_; }
    void setAllowGrayed(bool allowGrayed) { allowGrayed_ = allowGrayed; }

protected:
    // A user's click: moves to the next state. Data-aware boxes put their dataset into edit first.
    virtual void toggle();
    void userClickAction() override { toggle(); }
    bool takesFocusOnClick() const override { return true; }

private:
    CheckBoxState state_ = CheckBoxState::Unchecked;
    bool allowGrayed_ = false;
};

}  // namespace vcl
