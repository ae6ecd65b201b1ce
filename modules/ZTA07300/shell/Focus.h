#pragma once
// Putting the focus back where a failed check belongs. A form not shown yet (a check run while it
// is being created) takes the box as the control to focus when it is shown.
#include <exception>
#include <functional>

namespace vcl {
class WinControl;
}

namespace zta07300 {

void focusBack(vcl::WinControl& control);

// Guards a check: when the scope is left by an exception (the check failed), the focus goes back
// into the box, or wherever the action puts it, before the failure goes on. A failure of putting
// the focus back is dropped: the check's own failure is the one that goes on.
class FocusBackOnFailure {
public:
    explicit FocusBackOnFailure(vcl::WinControl& box);
    explicit FocusBackOnFailure(std::function<void()> putFocus) : putFocus_(std::move(putFocus)) {}
    ~FocusBackOnFailure();
    FocusBackOnFailure(const FocusBackOnFailure&) = delete;
    FocusBackOnFailure& operator=(const FocusBackOnFailure&) = delete;

private:
    std::function<void()> putFocus_;
    int failuresBefore_ = std::uncaught_exceptions();
};

}  // namespace zta07300
