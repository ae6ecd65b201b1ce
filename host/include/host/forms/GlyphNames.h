#pragma once
// The pictures of the host's caption-less buttons, by their icon-theme names: the base form's toolbar
// commands by name, a magnifier on every search button and a letter on the one that sends the
// expiry warnings. Every front end draws the same picture for the same button.
#include <string>

namespace vcl {
class Control;
}

namespace host {

// The icon-theme name of the control's picture; empty for a control that has none.
std::string glyphNameFor(const vcl::Control& control);

}  // namespace host
