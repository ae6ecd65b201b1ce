#pragma once
// The glyphs of the host's caption-less buttons: the base form's toolbar commands by name, and a
// magnifier on every search button; and the host's icon.
#include <QIcon>

namespace vcl {
class Control;
}

namespace qthost {

QIcon glyphFor(const vcl::Control& control);
// The host's own icon, on its windows.
QIcon applicationIcon();

}  // namespace qthost
