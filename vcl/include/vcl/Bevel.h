#pragma once
// Bevel: a drawn box or line (e.g. a horizontal separator), lowered or raised.
#include "vcl/Control.h"

namespace vcl {

enum class BevelShape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine, Spacer };
enum class BevelStyle { Lowered, Raised };

class Bevel : public Control {
public:
    using Control::Control;

    BevelShape shape() const { return shape_; }
    void setShape(BevelShape shape) { setProperty(shape_, shape, Property::Appearance); }
    BevelStyle style() const { return style_; }
    void setStyle(BevelStyle style) { setProperty(style_, style, Property::Appearance); }

private:
    BevelShape shape_ = BevelShape::Box;
    BevelStyle style_ = BevelStyle::Lowered;
};

}  // namespace vcl
