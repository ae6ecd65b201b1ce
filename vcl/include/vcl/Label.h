#pragma once
// Label: a caption drawn on its parent; it never takes the focus.
#include "vcl/Control.h"

namespace vcl {

class Label : public Control {
public:
    using Control::Control;
};

}  // namespace vcl
