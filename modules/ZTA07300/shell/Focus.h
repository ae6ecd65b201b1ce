#pragma once
// Putting the focus back into a box after a failed check. A form not shown yet (a check run while
// it is being created) takes the box as the control to focus when it is shown.
namespace vcl {
class WinControl;
}

namespace zta07300 {

void focusBack(vcl::WinControl& control);

}  // namespace zta07300
