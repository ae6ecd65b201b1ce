#pragma once
// Button: a push button; a click gives it the focus, then runs OnClick.
#include "vcl/WinControl.h"

namespace vcl {

class Button : public WinControl {
public:
    explicit Button(Component* owner) : WinControl(owner) { setTabStop(true); }

protected:
    bool takesFocusOnClick() const override { return true; }
};

}  // namespace vcl
