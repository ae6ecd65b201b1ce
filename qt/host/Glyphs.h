#pragma once
// The glyphs of the host's caption-less buttons: the base form's toolbar commands by name, and a
// magnifier on every search button.
#include <QIcon>

namespace vcl {
class Control;
}

namespace qthost {

QIcon glyphFor(const vcl::Control& control);

}  // namespace qthost
