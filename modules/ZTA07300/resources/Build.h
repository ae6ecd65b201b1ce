#pragma once
// Small helpers for laying out the form's components: each is created owned by the form, named and
// placed in its parent at its bounds. The form's font is the bold 8-point one that labels, check
// boxes and group captions take from it; edit boxes and grids set the regular font.
#include "vcl/Control.h"
#include "vcl/WinControl.h"

namespace zta07300 {

vcl::Font boldFont();
vcl::Font regularFont();
// The regular font 13 pixels high, of the few boxes that are drawn larger.
vcl::Font largeFont();

template <class T>
T* make(vcl::Component* form, const char* name) {
    auto* component = new T(form);
    component->setName(name);
    return component;
}

template <class T>
T* place(vcl::Component* form, const char* name, vcl::WinControl* parent, const vcl::Bounds& bounds) {
    T* control = make<T>(form, name);
    control->setParent(parent);
    control->setBounds(bounds);
    return control;
}

template <class T>
T* placeCaptioned(vcl::Component* form, const char* name, vcl::WinControl* parent, const vcl::Bounds& bounds,
                  std::string_view caption) {
    T* control = place<T>(form, name, parent, bounds);
    control->setCaption(caption);
    return control;
}

}  // namespace zta07300
