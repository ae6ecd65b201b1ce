#pragma once
// The check of a code the user typed, against a look-up: the steps the screen's code boxes and
// grid columns share.
#include <functional>
#include <string>

namespace host {
class TMessages;
}

namespace vcl {
class WinControl;
}

namespace zta07300 {

struct LookupCheck {
    // Where the focus goes when the check fails, before the failure goes on.
    std::function<void()> putFocus;
    // Whether a refusal puts the focus there before its message shows (otherwise as it leaves).
    bool focusBeforeMessage = false;
    // The code as typed.
    std::string code;
    // Reported for an empty code when empty codes are refused; otherwise an empty code passes.
    const char* emptyKey = nullptr;
    // The width the code is brought to (Consiste.Ajusta); 0 keeps it as typed.
    int width = 0;
    // Puts the code brought to width where it belongs (the box or the field); null: nowhere.
    std::function<void(const std::string&)> store = nullptr;
    // False when a filled code passes without being looked up (its box is disabled, say).
    bool applies = true;
    // Looks the code up; true when found.
    std::function<bool(const std::string&)> lookUp;
    // Reported when the look-up finds nothing.
    const char* unknownKey = nullptr;
    // Shows what the found code (brought to width) brings, and may refuse it further.
    std::function<void(const std::string&)> fill;

    void run(const host::TMessages& messages, bool refuseEmpty) const;
};

// Puts the focus into the box, as a failed check of its code does.
std::function<void()> focusInto(vcl::WinControl& box);

}  // namespace zta07300
