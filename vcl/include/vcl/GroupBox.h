#pragma once
// GroupBox: a container framed with its caption.
#include "vcl/WinControl.h"

namespace vcl {

class GroupBox : public WinControl {
public:
    using WinControl::WinControl;
};

}  // namespace vcl
