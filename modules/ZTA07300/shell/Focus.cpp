#include "shell/Focus.h"

#include "vcl/Form.h"

namespace zta07300 {

void focusBack(vcl::WinControl& control) {
    vcl::Form* form = control.form();
    if (!form) return;
    if (!form->visible() || control.canFocus())
        form->setActiveControl(&control);
}

}  // namespace zta07300
