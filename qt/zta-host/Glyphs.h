#pragma once
// The glyphs of the host's caption-less buttons: the base form's toolbar commands by name, a
// magnifier on every search button and a letter on the one that sends the expiry warnings; each
// from the icon theme, else drawn. And the host's icon.
#include <QIcon>

namespace vcl {
class Control;
}

namespace qthost {

// Has Qt look up the glyphs in the desktop's icon theme, and in Breeze where it has none.
void findIconTheme();
QIcon glyphFor(const vcl::Control& control);
// The host's own icon, on its windows.
QIcon applicationIcon();

}  // namespace qthost
