/*
 * Returns fonts by value, so changing one never affects another control's font.
 */
#include "resources/Build.h"

namespace zta07300 {

vcl::Font boldFont() {
    vcl::Font font;
    font.bold = true;
    return font;
}

vcl::Font regularFont() { return vcl::Font{}; }

vcl::Font largeFont() {
    vcl::Font font;
    font.sizePx = 13;
    return font;
}

}  // namespace zta07300
