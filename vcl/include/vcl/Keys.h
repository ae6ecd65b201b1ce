#pragma once
// The keys a form looks at before its focused control gets them (they type no character), and
// the modifier keys held with a key.
namespace vcl {

enum class Key { Tab, PageUp, PageDown, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12 };

struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    friend bool operator==(const ShiftState&, const ShiftState&) = default;
};

}  // namespace vcl
