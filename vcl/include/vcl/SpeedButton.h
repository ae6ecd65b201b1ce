#pragma once
// SpeedButton: a flat tool button. It never takes the focus, so clicking it leaves the focus
// (and the focused control's exit checks) where they are.
#include "vcl/Control.h"

namespace vcl {

class SpeedButton : public Control {
public:
    using Control::Control;

    bool flat() const { return flat_; }
    void setFlat(bool flat) { setProperty(flat_, flat, Property::Appearance); }
    // Images in the glyph: 1 (one for every state) or 2 (enabled and disabled).
    int numGlyphs() const { return numGlyphs_; }
    void setNumGlyphs(int count) { setProperty(numGlyphs_, count, Property::Appearance); }

private:
    bool flat_ = false;
    int numGlyphs_ = 1;
};

}  // namespace vcl
