#pragma once
// ScrollBox: a container that scrolls its children (autoScroll on), with or without a border.
#include "vcl/WinControl.h"

namespace vcl {

enum class BorderStyle { None, Single };

class ScrollBox : public WinControl {
public:
    explicit ScrollBox(Component* owner) : WinControl(owner) { setAutoScroll(true); }

    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle style) { setProperty(borderStyle_, style, Property::Appearance); }

private:
    BorderStyle borderStyle_ = BorderStyle::Single;
};

}  // namespace vcl
