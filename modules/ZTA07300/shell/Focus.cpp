#include "shell/Focus.h"

#include "vcl/Form.h"

namespace zta07300 {

void focusBack(vcl::WinControl& control) {
    vcl::Form* form = control.form();
    if (!form) return;
    if (!form->visible() || control.canFocus()) form->setActiveControl(&control);
}

FocusBackOnFailure::FocusBackOnFailure(vcl::WinControl& box) : putFocus_([&box] { focusBack(box); }) {}

FocusBackOnFailure::~FocusBackOnFailure() {
    if (std::uncaught_exceptions() <= failuresBefore_) return;
    try {
        putFocus_();
    } catch (...) {
        // the check's own failure is already on its way
    }
}

}  // namespace zta07300
